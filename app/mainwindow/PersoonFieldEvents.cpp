// Small handlers of the person window: the twin fields of baptism and burial, the dissolution of a
// relation, the certainty and role of witnesses, the fact and death-witness pop-ups, the pages
// remembered, the burial-kind menu, the relatives drop-down menus and the person-list columns.
#include "app/mainwindow/PersoonLinkCommands.h"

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
#include "app/mainwindow/PersoonPanel.h"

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

int CurrentRow(const TFrmPersoon& w, const char* grid) {
  auto* g = w.Comp<TAdvStringGrid>(grid);
  return g ? g->Row() : -1;
}

constexpr const char* kDeathWitnessItems[] = {"OvlGVerwijderen", "Primairebron8",  "Secundairebron8", "Twijfelachtig8",
                                              "Onbetrouwbaar8",  "OvlGAangifte",   "OvlGBegrafenis"};
constexpr const char* kDeathWitnessCertainty[] = {"Primairebron8", "Secundairebron8", "Twijfelachtig8",
                                                  "Onbetrouwbaar8"};

}  // namespace

void PersoonRelatives::ConnectEditHandlers() {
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
  if (auto* menu = Comp<TPopupMenu>("PupOvlGetuigen")) menu->OnPopup = [this](TObject* s) { PupOvlGetuigenPopup(s); };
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
    imgHuwelijkMouseDown(s, b, sh, x, y);
  };
  for (const char* name : {"imgHuwelijk", "lblHuwelijk"})
    if (auto* control = Comp<TControl>(name)) {
      control->SetHint(u"Klik op muisknop voor wijzigen van relatievorm");
      control->SetPopupMenu(Comp<TPopupMenu>("pupHuwelijk"));
      control->OnMouseDown = relation;
    }
  ConnectEditGrids();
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

void PersoonRelatives::TwinChange(TObject* sender) {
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

void PersoonRelatives::DivMouseUp(TObject* sender, TMouseButton, TShiftState shift, int, int) {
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

void PersoonRelatives::SetWitnessMark(TObject* sender, PERSOON_RELATIE& witnesses, int row) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || !stamboom || row < 0 || static_cast<uint32_t>(row) >= witnesses.Count()) return;
  PEREL& witness = witnesses[static_cast<uint32_t>(row)];
  if (item->Tag >= 0 && item->Tag <= 3) {
    witness.Relatie.Betrouwbaarheid = static_cast<uint32_t>(item->Tag);
    stamboom->Relaties().SetRelatieKoppelingVlaggen(&witness.Relatie);
  } else if (item->Tag >= 4) {
    stamboom->Relaties().SetRelatieKoppelingSoort(&witness.Relatie, item->Tag - 4);
  }
  w_.CommitAndRefresh(false, false, 1);
}

void PersoonRelatives::Primairebron5Click(TObject* sender) {
  if (!persoon) return;
  PERSOON_RELATIE witnesses = persoon->GetRelatieGetuigen();
  SetWitnessMark(sender, witnesses, GetGrdHuwGetuigenRow());
}

void PersoonRelatives::Primairebron7Click(TObject* sender) {
  if (persoon) SetWitnessMark(sender, persoon->GetuigenGeboorte, GetGrdGetuigenRow());
}

void PersoonRelatives::Primairebron8Click(TObject* sender) {
  if (persoon) SetWitnessMark(sender, persoon->GetuigenOverlijden, GetGrdOvlGetuigenRow());
}

void PersoonRelatives::PupOvlGetuigenPopup(TObject*) {
  const int row = GetGrdOvlGetuigenRow();
  const PEREL* witness = nullptr;
  if (persoon && row >= 0 && static_cast<uint32_t>(row) < persoon->GetuigenOverlijden.Count())
    witness = &persoon->GetuigenOverlijden[static_cast<uint32_t>(row)];
  else if (persoon && !persoon->GetuigenOverlijden.IsEmpty())
    witness = &persoon->GetuigenOverlijden[0];
  for (const char* name : kDeathWitnessItems)
    if (auto* item = Comp<TMenuItem>(name)) {
      w_.SetCommandEnabled(item->Name(), witness != nullptr);
      item->SetChecked(false);
    }
  if (!witness) return;
  const char* role = witness->Relatie.Soort != 0 ? "OvlGBegrafenis" : "OvlGAangifte";
  if (auto* item = Comp<TMenuItem>(role)) item->SetChecked(true);
  if (witness->Relatie.Betrouwbaarheid <= 3)
    if (auto* item = Comp<TMenuItem>(kDeathWitnessCertainty[witness->Relatie.Betrouwbaarheid])) item->SetChecked(true);
}

void PersoonRelatives::PupFeitPopup(TObject*) {
  const bool readOnly = ExclusiveAccess.load();
  const bool facts = persoon && !persoon->Feiten.empty();
  if (auto* change = Comp<TMenuItem>("FeitWijzigen")) {
    change->SetCaption(Tr(readOnly ? u"Bekijken" : u"Wijzigen"));
    w_.SetCommandEnabled(change->Name(), facts);
  }
  w_.SetCommandEnabled(u"FeitVerwijderen", facts && !readOnly);
}

void PersoonRelatives::GrdFeitKeyDown(TObject* sender, uint16_t& key, TShiftState) {
  if (key == VK_DELETE) w_.Panel().FeitVerwijderenClick(sender);
}

void PersoonRelatives::PageMainChange(TObject*) {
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

void PersoonRelatives::PageHuwelijkChange(TObject*) {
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

void PersoonRelatives::imgBegrafenisMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  if (auto* menu = Comp<TPopupMenu>("pupBegrafenis")) {
    const TPoint at = Screen->CursorPos();
    menu->Popup(at.x, at.y);
  }
}

UnicodeString PersoonRelatives::VerwantCaption(const PEREL& entry, int kind) {
  if (!stamboom || !persoon) return UnicodeString();
  UnicodeString caption;
  const UnicodeString relation =
      stamboom->Relaties().GetRelatieOmschrijving(persoon->Persoon, entry.Persoon, kind, UnicodeString(), false, false);
  if (!relation.IsEmpty()) caption = relation + u" ";
  return caption + stamboom->Teksten().GetPersoonTekst(entry.Persoon, false);
}

void PersoonRelatives::VulVerwantenMenu(TComponent* owner, TMenuItem* menu, const PERSOON_RELATIE& list,
                                   const TNotifyEvent& click, int kind, int filter) {
  if (!menu) return;
  menu->Clear();
  for (uint32_t i = 0; i < list.Count(); ++i) {
    const PEREL& entry = list[i];
    if (filter != 2 && entry.Persoon.Sex != filter) continue;
    auto* item = new TMenuItem(owner);
    item->SetCaption(VerwantCaption(entry, kind));
    item->Tag = static_cast<int>(i);
    item->OnClick = click;
    menu->Add(item);
  }
}

void PersoonRelatives::VulVerwantenPopup(TComponent* owner, TPopupMenu* menu, const PERSOON_RELATIE& list,
                                    const TNotifyEvent& click, int kind, int filter) {
  if (menu) VulVerwantenMenu(owner, menu->Items(), list, click, kind, filter);
}

void PersoonRelatives::StandaardKolommen() {
  nsProgrammaSettings::ResetPersonsListColumns();
  if (stamboom && !ExclusiveAccess.load() && stamboom->Personen().List().Count() > 0)
    stamboom->Personen().SortPersonenLijst();
}

int PersoonRelatives::GetGrdPartnerRow() const { return CurrentRow(w_, "GrdPartner"); }
int PersoonRelatives::GetGrdKindRow() const { return CurrentRow(w_, "GrdKind"); }
int PersoonRelatives::GetGrdOuderRow() const { return CurrentRow(w_, "GrdOuder"); }
int PersoonRelatives::GetGrdGetuigenRow() const { return CurrentRow(w_, "GrdGetuigen"); }
int PersoonRelatives::GetGrdHuwGetuigenRow() const { return CurrentRow(w_, "GrdHuwGetuigen"); }
int PersoonRelatives::GetGrdOvlGetuigenRow() const { return CurrentRow(w_, "GrdOvlGetuigen"); }
int PersoonRelatives::GetGrdGroepRow() const { return CurrentRow(w_, "GrdGroep"); }
int PersoonRelatives::GetGrdGroepPersonenRow() const { return CurrentRow(w_, "GrdGroepPersonen"); }
