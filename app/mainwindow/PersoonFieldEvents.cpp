// Small handlers of the person window: the twin fields of baptism and burial, the dissolution of a
// relation, the fact pop-up, the pages remembered, the burial-kind menu and the person-list
// columns.
#include "app/mainwindow/PersoonFieldEvents.h"

#include <algorithm>

#include "core/ExclusiveAccess.h"
#include "core/PackedDate.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "personeditor/FactsTab.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"
#include "ui/ControlsBijwerken.h"
#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonPanel.h"
#include "app/mainwindow/PersoonRelativeGrids.h"

bool RelatieTabGewenst = false;

namespace {

struct Twin {
  const char* name;
  const char* twin;
  bool date;
};
constexpr Twin kTwins[] = {
    {"_BAPTDATE", "_BAPTDATE2", true},   {"_BAPTDATE2", "_BAPTDATE", true}, {"_BAPTPLAC", "_BAPTPLAC2", false},
    {"_BAPTPLAC2", "_BAPTPLAC", false},  {"_BURIDATE", "_BURIDATE2", true}, {"_BURIDATE2", "_BURIDATE", true},
    {"_BURIPLAC", "_BURIPLAC2", false},  {"_BURIPLAC2", "_BURIPLAC", false},
};

const Twin* TwinOf(const UnicodeString& name) {
  for (const Twin& twin : kTwins)
    if (name == UnicodeString(twin.name)) return &twin;
  return nullptr;
}



}  // namespace

void PersoonFieldEvents::ConnectEditHandlers() {
  // The tabs show the window's numbered images (facts, to-do and privacy marks).
  if (w_.PageMain) w_.PageMain->SetImages(w_.Images);
  for (const Twin& twin : kTwins)
    if (auto* edit = Comp<TEdit>(twin.name)) edit->OnChange = [this](TObject* sender) { TwinChange(sender); };
  for (const char* name : {"_DIVSPOK", "_DIVREG"})
    if (auto* radio = Comp<TRadioButton>(name)) {
      radio->OnMouseUp = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        DivMouseUp(sender, button, shift, x, y);
      };
    }
  if (auto* menu = Comp<TPopupMenu>("PupFeit")) menu->OnPopup = [this](TObject* s) { PupFeitPopup(s); };
  if (w_.PageMain) w_.PageMain->OnChange = [this](TObject* s) { PageMainChange(s); };
  if (auto* pages = Comp<TPageControl>("PageHuwelijk")) pages->OnChange = [this](TObject* s) { PageHuwelijkChange(s); };
  const TMouseEvent burial = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    imgBegrafenisMouseDown(s, b, sh, x, y);
  };
  for (const char* name : {"imgBegrafenis", "lblBegrafenis"})
    if (auto* control = Comp<TControl>(name)) {
      control->SetHint(u"Klik op muisknop om te wijzigen");
      control->OnMouseDown = burial;
    }
  const TMouseEvent relation = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    w_.LinkCommands().imgHuwelijkMouseDown(s, b, sh, x, y);
  };
  for (const char* name : {"imgHuwelijk", "lblHuwelijk"})
    if (auto* control = Comp<TControl>(name)) {
      control->SetHint(u"Klik op muisknop voor wijzigen van relatievorm");
      control->SetPopupMenu(Comp<TPopupMenu>("pupHuwelijk"));
      control->OnMouseDown = relation;
    }
  w_.RelativeGrids().ConnectEditGrids();
  // Adding and changing a fact need the fact dialog; without it they are not offered.
  if (!FactsTab::GetDialogMaker()) {
    for (const char* name : {"ActPersoonFeitNieuw", "ActPersoonFeitWijzig", "Feittoevoegen1", "FeitWijzigen",
                             "MenuPersoonFeitToevoegen", "MenuPersoonFeitWijzigen"}) {
      const UnicodeString command(name);
      w_.MarkCommandUnavailable(command);
      w_.SetCommandEnabled(command, false);
    }
  }
}

void PersoonFieldEvents::TwinChange(TObject* sender) {
  if (ControlsBijwerken) return;
  auto* edit = dynamic_cast<TEdit*>(sender);
  const Twin* twin = edit ? TwinOf(edit->Name()) : nullptr;
  if (!twin) return;
  {
    // The copy runs quietly, so that the twin's own change handler does not copy back.
    ControlsBijwerkenScope copying;
    if (auto* other = Comp<TEdit>(twin->twin))
      other->SetText(twin->date ? PackedDate::Format(PackedDate(edit->Text()), 0) : edit->Text());
  }
  w_.Panel().EditChange(sender);
}

void PersoonFieldEvents::DivMouseUp(TObject* sender, TMouseButton, TShiftState shift, int, int) {
  w_.VeldEnter(sender);
  if (shift.Contains(ssShift) && persoon) {
    for (const char* name : {"_DIVSPOK", "_DIVREG"}) {
      const bool value = persoon->SetVeld(UnicodeString(name), false);
      if (auto* radio = Comp<TRadioButton>(name)) {
        ControlsBijwerkenScope quiet;
        radio->SetChecked(value);
      }
    }
  }
  w_.VeldExit(sender);
}

void PersoonFieldEvents::PupFeitPopup(TObject*) {
  const bool readOnly = ExclusiveAccess.load();
  const bool facts = persoon && !persoon->Feiten.empty();
  if (auto* change = Comp<TMenuItem>("FeitWijzigen")) {
    change->SetCaption(Tr(readOnly ? u"Bekijken" : u"Wijzigen"));
    w_.SetCommandEnabled(change->Name(), facts);
  }
  w_.SetCommandEnabled(u"FeitVerwijderen", facts && !readOnly);
}

void PersoonFieldEvents::GrdFeitKeyDown(TObject* sender, uint16_t& key, TShiftState) {
  if (key == VK_DELETE) w_.Panel().FeitVerwijderenClick(sender);
}

void PersoonFieldEvents::PageMainChange(TObject*) {
  if (!w_.PageMain) return;
  TTabSheet* page = w_.PageMain->ActivePage();
  if (page) {
    w_.PageMain->HelpContext = page->HelpContext;
    if (page->CanFocus()) page->SetFocus();
  }
  nsProgrammaSettings::MainScreen.TabCurrent = page ? w_.PageMain->ActivePageIndex() : -1;
  RelatieTabGewenst = false;
  if (stamboom) w_.UpdateInterface();
  w_.SplitLeftRightMoved(&w_);
}

void PersoonFieldEvents::PageHuwelijkChange(TObject*) {
  auto* pages = Comp<TPageControl>("PageHuwelijk");
  if (!pages) return;
  TTabSheet* page = pages->ActivePage();
  int shown = 2;
  if (page && page == Comp<TTabSheet>("TabTHHOndertrouw")) shown = 0;
  if (page && page == Comp<TTabSheet>("TabTHHKHuwelijk")) shown = 1;
  auto checked = [this](const char* name) {
    auto* item = Comp<TMenuItem>(name);
    return item && item->Checked();
  };
  auto& layout = nsProgrammaSettings::MainScreen;
  if (checked("_MARR"))
    layout.TabMarriage = shown;
  else if (checked("_REGI"))
    layout.TabRegistration = shown;
  else if (checked("_TOGE"))
    layout.TabLivingTogether = shown;
}

void PersoonFieldEvents::imgBegrafenisMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  if (auto* menu = Comp<TPopupMenu>("pupBegrafenis")) {
    const TPoint at = Screen->CursorPos();
    menu->Popup(at.x, at.y);
  }
}

void PersoonFieldEvents::StandaardKolommen() {
  nsProgrammaSettings::ResetPersonsListColumns();
  if (stamboom && !ExclusiveAccess.load() && stamboom->PersonenLijst.Count() > 0)
    stamboom->Personen().SortPersonenLijst();
}

