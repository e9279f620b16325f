// The main window's commands connected to their handlers, and the record of the commands whose
// handlers are not built yet: those stay disabled, whatever the interface rules would give them.
#include <algorithm>
#include <memory>
#include <string_view>

#include "app/mainwindow/PersoonPanel.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/Timer.h"
#include "platform/widgets/ToolBars.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonShellCommands.h"
#include "app/mainwindow/PersoonPreferences.h"
#include "app/mainwindow/PersoonPanel.h"
#include "app/mainwindow/PersoonTabDiversen.h"
#include "app/mainwindow/PersoonTabRelatie.h"
#include "app/mainwindow/sFrmPersoonFormTables.h"
#include "app/mainwindow/sFrmPersoonPartControls.h"
#include "app/mainwindow/PersoonGroepen.h"
#include "app/mainwindow/PersoonKinship.h"
#include "app/mainwindow/PersoonMaterial.h"
#include "app/mainwindow/PersoonNavigation.h"
#include "app/mainwindow/PersoonReports.h"
#include "app/mainwindow/PersoonTreeFiles.h"
#include "tree/StamboomGroepen.h"

namespace {

// Items that are no command: the build-kind item only shows which build runs.
constexpr std::string_view kDisplayOnly[] = {"MenuVersieaanduiding"};
// Sub-menus filled at run time: the language menu by this window, "Venster" by the window registry.
constexpr std::string_view kFilledHere[] = {"MenuTaal", "Venster",
                                           // the groups of the tree, by the group commands
                                           "MitSelectieAanBestaandeGroep", "MitToevoegenGroepBestaand",
                                           // "Ga naar": the person's relatives, by the person panel
                                           "PupGotoGezin2", "PupGotoPartner2", "PupGotoKind2"};
// ConnectHandlers uses each name without a check, so a splitter has to exist on the form for its
// name to stand here.
constexpr const char* kSplitters[] = {"Splitter2",           "Splitter3",          "spliPersoonBottom",
                                      "SplitterChronologieEnMateriaal", "splitGeboorteBottom", "splitHuwelijkBottom",
                                      "splitterOverlijdenBottom",       "splitTabFeiten",      "SplitterVerwantschap",
                                      "splitTabGroep"};

template <size_t N>
bool Holds(const std::string_view (&names)[N], std::string_view name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// An item is a sub-menu when some row of either table names it as parent, so Hoofdvenster1 counts
// because of Knoppenbalk1. The comparison is case-sensitive.
bool HasSubItems(const char* name) {
  const auto isChild = [name](const MainForm::MenuRow& row) { return std::string_view(row.parent) == name; };
  return std::any_of(MainForm::MainMenuItems().begin(), MainForm::MainMenuItems().end(), isChild) ||
         std::any_of(MainForm::PopupMenuItems().begin(), MainForm::PopupMenuItems().end(), isChild);
}

bool LessIgnoringCase(const UnicodeString& a, const UnicodeString& b) { return a.CompareIC(b) < 0; }

// The sender is passed on, so one handler shared by several rows can tell which of them was
// chosen. The form is held by plain pointer.
TNotifyEvent Bind(TFrmPersoon* form, MainForm::Command handler) {
  return [form, handler](TObject* sender) { handler(*form, sender); };
}

}  // namespace

// The form's actions, menus, buttons and panels must exist before this runs, since the lookups are
// used unchecked. A row with a handler is connected; a row with neither handler nor action is
// recorded in unavailable_ and disabled, unless it is a sub-menu or a display item. The record is
// cleared first, so a second call starts afresh.
void TFrmPersoon::ConnectHandlers() {
  unavailable_.clear();
  const auto markUnavailable = [this](const char* name) { unavailable_.push_back(UnicodeString(name)); };

  for (const MainForm::ActionRow& row : MainForm::Actions()) {
    auto* action = Comp<TAction>(row.name);
    if (row.handler) {
      action->OnExecute = Bind(this, row.handler);
      continue;
    }
    // ActBestandSjabloonExport has no handler: it is recorded here, and a later SetCommandEnabled
    // with true still leaves it disabled.
    markUnavailable(row.name);
    action->SetEnabled(false);
  }

  const auto connectItems = [&](std::span<const MainForm::MenuRow> rows) {
    for (const MainForm::MenuRow& row : rows) {
      // Separators with a name, such as N6, are caught by their caption.
      if (row.name[0] == '\0' || std::u16string_view(row.caption) == u"-") continue;
      auto* item = Comp<TMenuItem>(row.name);
      // The handler is tested before the sub-items, because MenuBewerken has both and needs its
      // handler connected to refresh the Edit states.
      if (row.handler) {
        item->OnClick = Bind(this, row.handler);
        continue;
      }
      if (row.action) {
        // The item follows its action.
        if (!IsCommandAvailable(UnicodeString(row.action))) markUnavailable(row.name);
        continue;
      }
      // MenuBestand stays enabled through its sub-items and MenuTaal because it is filled later.
      // MitFeiten matches none of the three tests and is disabled.
      if (HasSubItems(row.name) || Holds(kFilledHere, row.name) || Holds(kDisplayOnly, row.name)) continue;
      markUnavailable(row.name);
      item->SetEnabled(false);
    }
  };
  std::sort(unavailable_.begin(), unavailable_.end(), LessIgnoringCase);
  connectItems(MainForm::MainMenuItems());
  connectItems(MainForm::PopupMenuItems());
  std::sort(unavailable_.begin(), unavailable_.end(), LessIgnoringCase);

  for (const MainForm::ToolButtonRow& row : MainForm::ToolButtons()) {
    if (row.style == tbsSeparator) continue;
    auto* button = Comp<TToolButton>(row.name);
    if (row.handler) {
      button->OnClick = Bind(this, row.handler);
      continue;
    }
    if (row.action) {
      if (!IsCommandAvailable(UnicodeString(row.action))) markUnavailable(row.name);
      continue;
    }
    markUnavailable(row.name);
    button->SetEnabled(false);
  }
  // From here on the record is in the order the binary search needs, and MarkCommandUnavailable
  // keeps it so.
  std::sort(unavailable_.begin(), unavailable_.end(), LessIgnoringCase);

  // The callbacks hold only a weak reference to the form's token: it does not prolong the token's
  // life, and once the token is gone they return before touching the form.
  const std::weak_ptr<int> alive = lifeToken_;
  Comp<TMenuItem>("MenuVersieaanduiding")
      ->SetOnDrawItem([this, alive](TObject* sender, TMenuItemLook& look, bool selected) {
        if (!alive.expired()) ShellCommands().DrawBuildKindItem(sender, look, selected);
      });
  Comp<TMenuItem>("MenuDoneer")->SetOnDrawItem([this, alive](TObject* sender, TMenuItemLook& look, bool selected) {
    if (!alive.expired()) ShellCommands().DrawDonationItem(sender, look, selected);
  });
  TimerDoneerknop->OnTimer = [this](TObject* sender) { ShellCommands().TimerDoneerknopTimer(sender); };

  // Every splitter, and the two panels of the person tab whose size the user changes, end in the
  // resize handler.
  const auto resized = [this, alive](TObject* sender) {
    if (!alive.expired()) SplitLeftRightMoved(sender);
  };
  for (const char* name : kSplitters) Comp<TSplitter>(name)->OnMoved = resized;
  Comp<TPanel>("pnlChronologieEnMateriaal")->OnResize = resized;
  Comp<TPanel>("pnlPersoonBottom")->OnResize = resized;
  // The tabs laid out in code follow the size their sheet gets (a sheet takes it when first shown).
  for (const char* sheet : {"TabDiversen", "PnlDiversen", "TabGeboorte", "TabPersHuwelijk", "TabOverlijden"})
    Comp<TControl>(sheet)->OnResize = [this, alive](TObject*) {
      if (!alive.expired()) LayoutTabs();
    };
  Kinship().BuildVerwantenGrids();
  Navigation().ConnectRelationsHandlers();
  TreeFileMenu().ConnectTreeFileMenus(Comp<TPopupMenu>("PupIniFile"), Comp<TMenuItem>("mitReadOnly"));
  Preferences().ConnectPreferences();
  Reports().ConnectReportMenus(WindowReportControls(*this));
  Groepen().ConnectGroepen(WindowGroupControls(*this));
  Material().SetControls(WindowMaterialControls(*this));
}

// A name that is not on record counts as available, even if no component bears it. The search must
// use the comparison the record was sorted with, so case makes no difference.
bool TFrmPersoon::IsCommandAvailable(const UnicodeString& name) const {
  return !std::binary_search(unavailable_.begin(), unavailable_.end(), name, LessIgnoringCase);
}

// Only the record changes; the component itself goes off at the next SetCommandEnabled for this
// name. Inserting at the upper bound keeps the order without sorting again, and a name already
// present is not added twice.
void TFrmPersoon::MarkCommandUnavailable(const UnicodeString& name) {
  if (!IsCommandAvailable(name)) return;
  unavailable_.insert(std::upper_bound(unavailable_.begin(), unavailable_.end(), name, LessIgnoringCase), name);
}

// The request is combined with the record, so callers may ask for true without knowing whether the
// command is built. The result tells whether a component was found that can be enabled, not which
// state it got. An unknown name gives a null component, fails all three casts and returns false.
bool TFrmPersoon::SetCommandEnabled(const UnicodeString& name, bool enabled) {
  TComponent* component = FindComponent(name);
  const bool value = enabled && IsCommandAvailable(name);
  if (auto* action = dynamic_cast<TAction*>(component)) {
    action->SetEnabled(value);
    return true;
  }
  if (auto* item = dynamic_cast<TMenuItem*>(component)) {
    item->SetEnabled(value);
    return true;
  }
  if (auto* control = dynamic_cast<TControl*>(component)) {
    control->SetEnabled(value);
    return true;
  }
  return false;
}
