// Pages 5, 6, 7 and 14 of the preferences: window colours and symbols, the main window, the
// calendar and the sources list.
#include <algorithm>
#include <string>

#include "core/PackedDate.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Keyboard.h"
#include "settings/dialogs/sDlgVoorkeur.h"
#include "settings/dialogs/sDlgVoorkeurIntern.h"
#include "ui/ControlsBijwerken.h"

using namespace voorkeur;

namespace {

namespace ns = nsOrvelinSettings;
using Screen = ns::PreferencesScreenSection;
using ScreenMain = ns::PreferencesScreenMainSection;

struct ColourRow {
  const char* Label;
  const char16_t* Text;
  const char* Button;
  int Screen::*Key;
  TColor Standard;
};
const ColourRow kColours[TVoorkeuren::kWindowColourCount] = {
    {"LblColActief", u"Standaard", "ButActief", &Screen::ColorStandard, 0x000000},
    {"LblColVoorouders", u"Voorouders referentie", "ButVoorouders", &Screen::ColorAncestors, 0x77003C},
    {"LblColReferentie", u"Referentie", "ButReferentie", &Screen::ColorTreeRoot, 0x0000FF},
    {"LblColNageslacht", u"Nageslacht referentie", "ButNageslacht", &Screen::ColorDescendants, 0x008000},
    {"LblSelBack", u"Selectie", "ButSelBack", &Screen::ColorSelection, 0xE8E8E8},
    {"LblSelFront", u"Kaders", "ButSelFront", &Screen::ColorFrame, 0xD3D9DC},
    {"LblColInput", u"Invoer secundair", "ButColInput", &Screen::ColorSecondary, 0xF0FBFF},
    {"LblColEdit", u"Invoer primair", "ButColEdit", &Screen::ColorPrimary, clWindow},
};

const char* const kMarkerRows[] = {"Tab", "Lijst", "Persoon"};
const char* const kMarkerColumns[] = {"Notitie", "Bestand", "Feiten", "Todo"};
constexpr int kMarkerColumnCount = 4;
bool Screen::*const kMarkerKeys[TVoorkeuren::kMarkerCount] = {
    &Screen::ShowTabNote,    &Screen::ShowTabFile,    &Screen::ShowTabFact,    &Screen::ShowTabTodo,
    &Screen::ShowListNote,   &Screen::ShowListFile,   &Screen::ShowListFact,   &Screen::ShowListTodo,
    &Screen::ShowPersonNote, &Screen::ShowPersonFile, &Screen::ShowPersonFact, &Screen::ShowPersonTodo,
};

const voorkeur::BoxRow<ScreenMain> kMainWindowRows[TVoorkeuren::kMainWindowBoxCount] = {
    {"ChkDtbVast", u"Doop- en begrafenisveld altijd zichtbaar", &ScreenMain::ShowBaptismAndBurialDate},
    {"ChkZekerheid", u"Zekerheid zichtbaar", &ScreenMain::ShowReliability},
    {"ChkGeslacht", u"Geslachtsaanduiding zichtbaar", &ScreenMain::ShowGender},
    {"ChkVisLeeftijd", u"Leeftijdsoverzicht zichtbaar", &ScreenMain::ChronologyVisible},
    {"ChkAutoTab", u"Automatisch tabbladen selecteren", &ScreenMain::AutomaticTab},
    {"ChkVerwantGraad", u"Toon verwantschapsgraad indien omschrijving ontbreekt",
     &ScreenMain::ShowRelationshipWithoutDescription},
    {"ChkVisMateriaal", u"Materiaal zichtbaar", &ScreenMain::ShowImages},
    {"ChkVisNotitie", u"Notitie zichtbaar", &ScreenMain::ShowNote},
    {"ChkVisPersonenlijst", u"Personenlijst zichtbaar", &ScreenMain::ShowPersons},
};

UnicodeString DateText(int value) {
  return value == 0 ? UnicodeString() : PackedDate::Format(PackedDate(static_cast<unsigned>(value)));
}

int DateValue(const UnicodeString& text) {
  return text.IsEmpty() ? 0 : static_cast<int>(PackedDate(text).GetValue());
}

}  // namespace

// ---- Page 5, windows -----------------------------------------------------------------------------

void TVoorkeuren::BuildWindowsPage() {
  TTabSheet* page = Pages[kPageWindows];
  TGroupBox* persons = MakeFrame(this, page, "GrpPersonen", u"Personen", 8, 8, 224, 112);
  TGroupBox* other = MakeFrame(this, page, "GrpVenstersOverig", u"Overig", 240, 8, 224, 112);
  for (int i = 0; i < kWindowColourCount; ++i) {
    TGroupBox* frame = i < 4 ? persons : other;
    const int top = 20 + (i % 4) * 22;
    TLabel* label = MakeLabel(this, frame, kColours[i].Label, kColours[i].Text, 12, top + 3, 140);
    label->OnClick = [this, i](TObject*) { ColourButtonClick(i); };
    label->OnDblClick = [this, i](TObject*) { ColourButtonClick(i); };
    ColourLabels[static_cast<size_t>(i)] = label;
    MakeColourButton(frame, i, kColours[i].Button, 160, top);
  }
  chkLijst = Make<TCheckBox>(this, page, "chkLijst", 8, 126, 160, 17);
  chkLijst->SetCaption("inclusief lijsten");
  chkLijst->SetAlignment(taLeftJustify);
  ButStandaard = Make<TButton>(this, page, "ButStandaard", 320, 124, 144, 25);
  ButStandaard->SetCaption("Standaardkleuren");
  ButStandaard->OnClick = [this](TObject* sender) { ButStandaardClick(sender); };

  TGroupBox* symbols = MakeFrame(this, page, "GrpSymbolen", u"Symbolen", 8, 156, 456, 112);
  const char16_t* const heads[] = {u"Notitie", u"Bestand", u"Feiten", u"Privacy en Uitzoeken"};
  for (int c = 0; c < kMarkerColumnCount; ++c) {
    const std::string name = std::string("LblKolom") + kMarkerColumns[c];
    MakeLabel(this, symbols, name.c_str(), heads[c], 90 + c * 90, 18, 88);
  }
  const char16_t* const rowHeads[] = {u"Tab", u"Lijst", u"Persoon"};
  for (int r = 0; r < 3; ++r) {
    const std::string rowName = std::string("LblRij") + kMarkerRows[r];
    MakeLabel(this, symbols, rowName.c_str(), rowHeads[r], 12, 41 + r * 22, 70);
    for (int c = 0; c < kMarkerColumnCount; ++c) {
      const std::string name = std::string("ChkAanduiding") + kMarkerColumns[c] + kMarkerRows[r];
      auto* box = Make<TCheckBox>(this, symbols, name.c_str(), 110 + c * 90, 40 + r * 22, 17, 17);
      box->OnClick = [this](TObject* sender) { ChkAanduidingRijClick(sender); };
      MarkerBoxes[static_cast<size_t>(r * kMarkerColumnCount + c)] = box;
    }
  }
}

// Each column's head stands centred over its column of boxes, so that a long head may reach
// over the gaps beside it.
void TVoorkeuren::CentreMarkerHeads() {
  for (int c = 0; c < kMarkerColumnCount; ++c) {
    const UnicodeString name = UnicodeString::FromUtf8(std::string("LblKolom") + kMarkerColumns[c]);
    auto* head = dynamic_cast<TLabel*>(FindComponent(name));
    const TCheckBox* box = MarkerBoxes[static_cast<size_t>(c)];
    if (!head || !head->Parent()) continue;
    const int width = TextWidth(head->Font(), head->Caption());
    const int left = box->Left() + box->Width() / 2 - width / 2;
    head->SetBounds(std::clamp(left, 0, std::max(0, head->Parent()->ClientWidth() - width)), head->Top(), width,
                    head->Height());
  }
}

void TVoorkeuren::LoadWindows() {
  const auto& screen = ns::PreferencesScreen;
  for (int i = 0; i < kWindowColourCount; ++i) {
    WorkingColours[static_cast<size_t>(i)] = screen.*kColours[i].Key;
    ShowColour(i);
  }
  chkLijst->SetChecked(screen.ColorIncludeLists);
  for (int i = 0; i < kMarkerCount; ++i) MarkerBoxes[static_cast<size_t>(i)]->SetChecked(screen.*kMarkerKeys[i]);
}

bool TVoorkeuren::StoreWindows(VoorkeurWerkkopie& work, VoorkeurVeldfout&) {
  for (int i = 0; i < kWindowColourCount; ++i) work.Screen.*kColours[i].Key = WorkingColours[static_cast<size_t>(i)];
  work.Screen.ColorIncludeLists = chkLijst->Checked();
  for (int i = 0; i < kMarkerCount; ++i) work.Screen.*kMarkerKeys[i] = MarkerBoxes[static_cast<size_t>(i)]->Checked();
  work.ScreenSource.ShowSources = ChkVisBronnenlijst->Checked();
  StoreBoxes(kMainWindowRows, MainWindowBoxes, work.ScreenMain);
  return true;
}

// The report colours of page 3 keep theirs; nothing is stored before "Opslaan".
void TVoorkeuren::ButStandaardClick(TObject*) {
  for (int i = 0; i < kWindowColourCount; ++i) {
    WorkingColours[static_cast<size_t>(i)] = kColours[i].Standard;
    ShowColour(i);
  }
  chkLijst->SetChecked(false);
}

void TVoorkeuren::ChkAanduidingRijClick(TObject* sender) {
  const auto* clicked = dynamic_cast<const TCheckBox*>(sender);
  if (ControlsBijwerken || !clicked || !KeyState::IsKeyDown(VK_SHIFT)) return;
  int row = -1;
  for (int i = 0; i < kMarkerCount; ++i)
    if (MarkerBoxes[static_cast<size_t>(i)] == clicked) row = i / kMarkerColumnCount;
  if (row < 0) return;
  const bool state = clicked->Checked();
  for (int c = 0; c < kMarkerColumnCount; ++c)
    MarkerBoxes[static_cast<size_t>(row * kMarkerColumnCount + c)]->SetChecked(state);
}

// ---- Page 6, the main window ---------------------------------------------------------------------

void TVoorkeuren::BuildMainWindowPage() {
  TTabSheet* page = Pages[kPageMainWindow];
  for (int i = 0; i < kMainWindowBoxCount; ++i) {
    auto* box = Make<TCheckBox>(this, page, kMainWindowRows[i].Name, 12, 12 + i * 24, 420, 17);
    box->SetCaption(kMainWindowRows[i].Caption);
    box->OnClick = [this](TObject* sender) { ChkHintClick(sender); };
    MainWindowBoxes[static_cast<size_t>(i)] = box;
  }
}

void TVoorkeuren::LoadMainWindow() { LoadBoxes(kMainWindowRows, MainWindowBoxes, ns::PreferencesScreenMain); }

void TVoorkeuren::ChkHintClick(TObject* sender) {
  const auto* clicked = dynamic_cast<const TCheckBox*>(sender);
  if (ControlsBijwerken || !clicked || !KeyState::IsKeyDown(VK_SHIFT)) return;
  ControlsBijwerkenScope quiet;
  const bool state = clicked->Checked();
  // The group in its order; the online boxes are set quietly, so their enabling rule does not run.
  TCheckBox* const group[] = {ChkHint,
                              MainWindowBoxes[0],
                              MainWindowBoxes[8],
                              MainWindowBoxes[1],
                              MainWindowBoxes[2],
                              MainWindowBoxes[3],
                              MainWindowBoxes[6],
                              MainWindowBoxes[7],
                              MainWindowBoxes[4],
                              MainWindowBoxes[5],
                              ChkTabOnlineInformatie,
                              ChkStamboomNederland,
                              ChkMovar};
  for (TCheckBox* box : group) box->SetChecked(state);
}

// ---- Page 7, the calendar ------------------------------------------------------------------------

void TVoorkeuren::BuildCalendarPage() {
  TTabSheet* page = Pages[kPageCalendar];
  MakeLabel(this, page, "LblGeboorteNa", u"Alleen geboren na:", 12, 15, 140);
  GeboorteNa = Make<TEdit>(this, page, "GeboorteNa", 160, 12, 120, 21);
  MakeLabel(this, page, "LblOverlijdenNa", u"Alleen overleden na:", 12, 42, 140);
  OverlijdenNa = Make<TEdit>(this, page, "OverlijdenNa", 160, 39, 120, 21);
}

void TVoorkeuren::LoadCalendar() {
  GeboorteNa->SetText(DateText(ns::PreferencesScreenCalendar.BornAfter));
  OverlijdenNa->SetText(DateText(ns::PreferencesScreenCalendar.DiedAfter));
}

bool TVoorkeuren::StoreCalendar(VoorkeurWerkkopie& work, VoorkeurVeldfout&) {
  work.Calendar.BornAfter = DateValue(GeboorteNa->Text());
  work.Calendar.DiedAfter = DateValue(OverlijdenNa->Text());
  return true;
}

// ---- Page 14, sources ----------------------------------------------------------------------------

void TVoorkeuren::BuildSourcesPage() {
  ChkVisBronnenlijst = Make<TCheckBox>(this, Pages[kPageSources], "ChkVisBronnenlijst", 12, 12, 300, 17);
  ChkVisBronnenlijst->SetCaption("Bronnenlijst zichtbaar");
  ChkVisBronnenlijst->OnClick = [this](TObject* sender) { ChkHintClick(sender); };
}

void TVoorkeuren::LoadSources() { ChkVisBronnenlijst->SetChecked(ns::PreferencesScreenSource.ShowSources); }
