// Small handlers of the person window: the twin fields of baptism and burial, the dissolution of a
// relation, the fact pop-up, the pages remembered, the burial-kind menu and the person-list
// columns.
#include "app/mainwindow/PersoonFieldEvents.h"

#include <algorithm>

#include "app/mainwindow/PersoonFieldEventsHost.h"
#include "core/ExclusiveAccess.h"
#include "core/PackedDate.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "personeditor/FactsTab.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"
#include "ui/ControlsBijwerken.h"

// Attach stores the controls and hooks their events to the handlers, which from then on run as the
// user types, clicks or changes pages. What follows from an event goes to the host, the edit menu,
// the relation tab or the fact service, while the chosen pages are kept in
// nsProgrammaSettings::MainScreen. The tree and the person may be absent, so handlers test them
// before use. ControlsBijwerken separates changes made by code from the user's own, and
// ExclusiveAccess marks the read-only state.
PersoonFieldEvents::PersoonFieldEvents(PersoonFieldEventsHost& host, PersoonTabRelatieService& relationTab,
                                       PersoonEditMenuService& editMenu, PersoonTabFeitService& facts,
                                       PointerView<Stamboom> tree, PointerView<PersonComplete> person)
    : host_(host), relationTab_(relationTab), editMenu_(editMenu), facts_(facts), tree_(tree), persoon(person) {}

// The connected handlers capture this object and read controls_, so it has to live as long as
// those controls can raise events. Controls left null are skipped.
void PersoonFieldEvents::Attach(const FieldEventControls& controls) {
  controls_ = controls;
  // The tabs show the window's numbered images (facts, to-do and privacy marks).
  if (controls_.pages) controls_.pages->SetImages(controls_.pageImages);
  // An entry copies one way only, from field to twin; two fields that must follow each other need
  // two entries.
  for (const FieldEventControls::Twin& twin : controls_.twins)
    if (twin.field) twin.field->OnChange = [this](TObject* sender) { TwinChange(sender); };
  for (TRadioButton* radio : controls_.dissolution)
    if (radio) {
      radio->OnMouseUp = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        DivMouseUp(sender, button, shift, x, y);
      };
    }
  if (controls_.factMenu) controls_.factMenu->OnPopup = [this](TObject* s) { PupFeitPopup(s); };
  if (controls_.pages) controls_.pages->OnChange = [this](TObject* s) { PageMainChange(s); };
  if (controls_.relationPages) controls_.relationPages->OnChange = [this](TObject* s) { PageHuwelijkChange(s); };
  const TMouseEvent burial = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    imgBegrafenisMouseDown(s, b, sh, x, y);
  };
  for (TControl* control : controls_.burialKind)
    if (control) {
      control->SetHint(u"Klik op muisknop om te wijzigen");
      control->OnMouseDown = burial;
    }
  // Adding and changing a fact need the fact dialog; without it they are not offered.
  if (!FactsTab::GetDialogMaker()) {
    for (const char* name : {"ActPersoonFeitNieuw", "ActPersoonFeitWijzig", "Feittoevoegen1", "FeitWijzigen",
                             "MenuPersoonFeitToevoegen", "MenuPersoonFeitWijzigen"}) {
      const UnicodeString command(name);
      // The mark keeps later rule runs from turning the command on again; the call after it
      // switches the command off now.
      host_.MarkCommandUnavailable(command);
      host_.SetCommandEnabled(command, false);
    }
  }
}

void PersoonFieldEvents::TwinChange(TObject* sender) {
  if (ControlsBijwerken) return;
  const FieldEventControls::Twin* twin = nullptr;
  for (const FieldEventControls::Twin& t : controls_.twins)
    if (t.field && t.field == sender) twin = &t;
  if (!twin) return;
  {
    // The copy runs quietly, so that the twin's own change handler does not copy back.
    ControlsBijwerkenScope copying;
    const UnicodeString text = twin->field->Text();
    // A date is parsed and formatted again for the twin, while the field being typed in keeps the
    // text as the user entered it.
    if (twin->twin) twin->twin->SetText(twin->date ? PackedDate::Format(PackedDate(text), 0) : text);
  }
  // This must come after the scope above has ended: EditChange returns at once while
  // ControlsBijwerken is set, and the Edit commands would not follow the typing.
  editMenu_.EditChange(sender);
}

// Clicking a radio button cannot uncheck it, so Shift with a click is the way to clear both
// choices. A plain click only passes through the host's VeldEnter and VeldExit, which enclose the
// clearing as well.
void PersoonFieldEvents::DivMouseUp(TObject* sender, TMouseButton, TShiftState shift, int, int) {
  host_.VeldEnter(sender);
  if (shift.Contains(ssShift) && persoon) {
    for (TRadioButton* radio : controls_.dissolution) {
      if (!radio) continue;
      // The control's name is the field's key in SetVeld, so renaming the control breaks the link.
      // The button then shows the value SetVeld returned rather than the false that was asked for.
      const bool value = persoon->SetVeld(radio->Name(), false);
      ControlsBijwerkenScope quiet;
      radio->SetChecked(value);
    }
  }
  host_.VeldExit(sender);
}

// Read-only, a person with two facts keeps the change command enabled under the caption
// "Bekijken", while deleting is off. Without facts both are off.
void PersoonFieldEvents::PupFeitPopup(TObject*) {
  const bool readOnly = ExclusiveAccess.load();
  const bool facts = persoon && !persoon->Feiten.empty();
  if (auto* change = controls_.factChange) {
    change->SetCaption(Tr(readOnly ? u"Bekijken" : u"Wijzigen"));
    host_.SetCommandEnabled(change->Name(), facts);
  }
  host_.SetCommandEnabled(u"FeitVerwijderen", facts && !readOnly);
}

void PersoonFieldEvents::GrdFeitKeyDown(TObject* sender, uint16_t& key, TShiftState) {
  if (key == VK_DELETE) facts_.FeitVerwijderenClick(sender);
}

void PersoonFieldEvents::PageMainChange(TObject*) {
  TPageControl* pages = controls_.pages;
  if (!pages) return;
  TTabSheet* page = pages->ActivePage();
  if (page) {
    pages->HelpContext = page->HelpContext;
    // SetFocus raises an exception on a control that cannot take the focus, hence the test.
    if (page->CanFocus()) page->SetFocus();
  }
  nsProgrammaSettings::MainScreen.TabCurrent = page ? pages->ActivePageIndex() : -1;
  relationTab_.SetRelationTabWanted(false);
  if (tree_) host_.UpdateInterface();
  host_.LayOutPanes();
}

void PersoonFieldEvents::PageHuwelijkChange(TObject*) {
  TPageControl* pages = controls_.relationPages;
  if (!pages) return;
  TTabSheet* page = pages->ActivePage();
  // The stored value is 0 for the banns page, 1 for the church page and 2 for anything else, no
  // page included. With the church page shown and registration checked, TabRegistration becomes 1.
  int shown = 2;
  if (page && page == controls_.bannsPage) shown = 0;
  if (page && page == controls_.churchPage) shown = 1;
  const auto checked = [](const TMenuItem* item) { return item && item->Checked(); };
  auto& layout = nsProgrammaSettings::MainScreen;
  // The first checked kind takes the value; when none is checked, nothing is stored.
  if (checked(controls_.marriage))
    layout.TabMarriage = shown;
  else if (checked(controls_.registration))
    layout.TabRegistration = shown;
  else if (checked(controls_.livingTogether))
    layout.TabLivingTogether = shown;
}

void PersoonFieldEvents::imgBegrafenisMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  if (auto* menu = controls_.burialMenu) {
    // Popup takes screen coordinates, whereas the handler's own x and y are relative to the
    // control clicked.
    const TPoint at = Screen->CursorPos();
    menu->Popup(at.x, at.y);
  }
}

// The columns are reset even without a tree; the sorting is left out when the tree is read-only or
// its list is empty.
void PersoonFieldEvents::StandaardKolommen() {
  nsProgrammaSettings::ResetPersonsListColumns();
  if (tree_ && !ExclusiveAccess.load() && tree_->Personen().List().Count() > 0)
    tree_->Personen().SortPersonenLijst();
}

