// The controls of the tabs "Geboorte", "Huwelijk" and "Overlijden" of the person window and their
// events, and the splitter of the kinship line.
#include "app/mainwindow/PersoonPanel.h"

#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "personeditor/PersonTabs.h"
#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/FitToContents.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/StamboomGroepen.h"
#include "ui/objStyle.h"

// Builds the tabs' controls first and connects them by name afterwards, so a control must be
// adopted before its handlers are set.
void PersoonPanel::BuildPersonTabs() {
  // Build receives a lookup by name, through which it can reach the controls the panel already
  // has.
  Adopt(PersonTabs::Build(*host_.PartOwner(), [this](const char* name) { return Own<TWinControl>(name); }));
  // The memo is made only when its panel exists and there is no "_NOTE" yet, so a second call adds
  // no second memo.
  if (auto* note = controls_.personNotePanel; note && !Own<TMemo>("_NOTE")) {
    auto* memo = new TMemo(host_.PartOwner());
    memo->SetName(u"_NOTE");
    memo->SetParent(note);
    memo->SetAlign(alClient);
    Adopt({memo});
  }
  for (const PersonTabs::Control& c : PersonTabs::Controls()) ConnectTabField(c.name);
  // The note memo is made above and not by PersonTabs::Build, so it is connected separately.
  ConnectTabField("_NOTE");
  for (const char* name : {"_DIVSPOK", "_DIVREG"})
    if (auto* radio = Own<TRadioButton>(name)) radio->OnClick = [this](TObject* sender) { CheckClick(sender); };
  const std::pair<const char*, TPopupMenu*> images[] = {{"imgBegrafenis", controls_.burialMenu},
                                                        {"imgHuwelijk", controls_.relationMenu}};
  for (const auto& [name, popup] : images) {
    auto* image = Own<TControl>(name);
    if (!image) continue;
    image->SetPopupMenu(popup);
    // Any mouse button opens the menu at the pointer.
    image->OnMouseDown = [menu = popup](TObject*, TMouseButton, TShiftState, int, int) {
      if (menu) {
        const TPoint at = Screen->CursorPos();
        menu->Popup(at.x, at.y);
      }
    };
  }
  // The groups are filled when the tab is entered, not when it is built.
  if (auto* groups = controls_.groupsTab) groups->OnEnter = [this](TObject*) { groups_.FillTabGroepen(); };
  if (auto* splitter = controls_.kinshipSplitter)
    splitter->OnMoved = [this](TObject* sender) { SplitVerwantschapMoved(sender); };
}

void PersoonPanel::ConnectTabField(const char* name) {
  auto* control = Own<TWinControl>(name);
  // UnicodeString counts from 1, so this tests the first character. Only names with a leading
  // underscore are fields: "_NOTE" passes, "imgHuwelijk" does not.
  if (!control || control->Name()[1] != u'_') return;
  control->OnEnter = [this](TObject* sender) { host_.VeldEnter(sender); };
  control->OnExit = [this](TObject* sender) { host_.VeldExit(sender); };
  if (auto* edit = dynamic_cast<TEdit*>(control)) {
    edit->OnKeyUp = [this](TObject* sender, uint16_t& key, TShiftState shift) { _CODEKeyUp(sender, key, shift); };
    edit->OnChange = [this](TObject* sender) { editMenu_.EditChange(sender); };
    // A mouse click can move the caret or the selection without changing the text, in which case
    // OnChange does not run.
    edit->OnMouseUp = [this](TObject* sender, TMouseButton, TShiftState, int, int) { editMenu_.EditChange(sender); };
  } else if (auto* memo = dynamic_cast<TMemo*>(control)) {
    memo->OnChange = [this](TObject* sender) { editMenu_.EditChange(sender); };
  }
}

// Refits the two kinship grids after the splitter moved; each side is handled apart, so a missing
// grid or panel on one side does not stop the other.
void PersoonPanel::SplitVerwantschapMoved(TObject*) {
  const std::pair<TAdvStringGrid*, TControl*> sides[] = {{late_.kinshipLeft, controls_.kinshipLeftPanel},
                                                         {late_.kinshipRight, controls_.kinshipRightPanel}};
  for (const auto& [grid, panel] : sides) {
    if (!grid || !panel || grid->ColCount() < 2) continue;
    // The grid takes its panel's new width first, since the next line reads it back. Column 0
    // keeps its width and column 1 takes the rest: a panel of 180 with a first column of 70 leaves
    // 110.
    grid->SetWidth(panel->Width());
    grid->SetColWidths(1, grid->Width() - grid->ColWidths(0));
  }
}

// The leading :: selects the free function; without it the name would resolve to this method,
// which takes two arguments.
void PersoonPanel::SetNoteImage(const char* tab, const char* memo) { ::SetNoteImage(named_, tab, memo); }
