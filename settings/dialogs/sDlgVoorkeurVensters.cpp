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
#include "settings/dialogs/sDlgVoorkeurPaginas.h"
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

void WindowsPage::Build() {
  TTabSheet* page = d_.Pages[TVoorkeuren::kPageWindows];
  TGroupBox* persons = MakeFrame(&d_, page, "GrpPersonen", u"Personen", 8, 8, 224, 112);
  TGroupBox* other = MakeFrame(&d_, page, "GrpVenstersOverig", u"Overig", 240, 8, 224, 112);
  for (int i = 0; i < TVoorkeuren::kWindowColourCount; ++i) {
    TGroupBox* frame = i < 4 ? persons : other;
    const int top = 20 + (i % 4) * 22;
    TLabel* label = MakeLabel(&d_, frame, kColours[i].Label, kColours[i].Text, 12, top + 3, 140);
    label->OnClick = [this, i](TObject*) { d_.ColourButtonClick(i); };
    label->OnDblClick = [this, i](TObject*) { d_.ColourButtonClick(i); };
    d_.ColourLabels[static_cast<size_t>(i)] = label;
    d_.MakeColourButton(frame, i, kColours[i].Button, 160, top);
  }
  d_.chkLijst = Make<TCheckBox>(&d_, page, "chkLijst", 8, 126, 160, 17);
  d_.chkLijst->SetCaption("inclusief lijsten");
  d_.chkLijst->SetAlignment(taLeftJustify);
  d_.ButStandaard = Make<TButton>(&d_, page, "ButStandaard", 320, 124, 144, 25);
  d_.ButStandaard->SetCaption("Standaardkleuren");
  d_.ButStandaard->OnClick = [this](TObject* sender) { ButStandaardClick(sender); };

  TGroupBox* symbols = MakeFrame(&d_, page, "GrpSymbolen", u"Symbolen", 8, 156, 456, 112);
  const char16_t* const heads[] = {u"Notitie", u"Bestand", u"Feiten", u"Privacy en Uitzoeken"};
  for (int c = 0; c < kMarkerColumnCount; ++c) {
    const std::string name = std::string("LblKolom") + kMarkerColumns[c];
    MakeLabel(&d_, symbols, name.c_str(), heads[c], 90 + c * 90, 18, 88);
  }
  const char16_t* const rowHeads[] = {u"Tab", u"Lijst", u"Persoon"};
  for (int r = 0; r < 3; ++r) {
    const std::string rowName = std::string("LblRij") + kMarkerRows[r];
    MakeLabel(&d_, symbols, rowName.c_str(), rowHeads[r], 12, 41 + r * 22, 70);
    for (int c = 0; c < kMarkerColumnCount; ++c) {
      const std::string name = std::string("ChkAanduiding") + kMarkerColumns[c] + kMarkerRows[r];
      auto* box = Make<TCheckBox>(&d_, symbols, name.c_str(), 110 + c * 90, 40 + r * 22, 17, 17);
      box->OnClick = [this](TObject* sender) { ChkAanduidingRijClick(sender); };
      d_.MarkerBoxes[static_cast<size_t>(r * kMarkerColumnCount + c)] = box;
    }
  }
}

// Each column's head stands centred over its column of boxes, so that a long head may reach
// over the gaps beside it.
void WindowsPage::CentreMarkerHeads() {
  for (int c = 0; c < kMarkerColumnCount; ++c) {
    const UnicodeString name = UnicodeString::FromUtf8(std::string("LblKolom") + kMarkerColumns[c]);
    auto* head = dynamic_cast<TLabel*>(d_.FindComponent(name));
    const TCheckBox* box = d_.MarkerBoxes[static_cast<size_t>(c)];
    if (!head || !head->Parent()) continue;
    const int width = TextWidth(head->Font(), head->Caption());
    const int left = box->Left() + box->Width() / 2 - width / 2;
    head->SetBounds(std::clamp(left, 0, std::max(0, head->Parent()->ClientWidth() - width)), head->Top(), width,
                    head->Height());
  }
}

void WindowsPage::Load() {
  const auto& screen = ns::PreferencesScreen;
  for (int i = 0; i < TVoorkeuren::kWindowColourCount; ++i) {
    d_.WorkingColours[static_cast<size_t>(i)] = screen.*kColours[i].Key;
    d_.ShowColour(i);
  }
  d_.chkLijst->SetChecked(screen.ColorIncludeLists);
  for (int i = 0; i < TVoorkeuren::kMarkerCount; ++i)
    d_.MarkerBoxes[static_cast<size_t>(i)]->SetChecked(screen.*kMarkerKeys[i]);
}

bool WindowsPage::Store(PreferencesWorkingCopy& work, PreferencesFieldError&) {
  for (int i = 0; i < TVoorkeuren::kWindowColourCount; ++i)
    work.Screen.*kColours[i].Key = d_.WorkingColours[static_cast<size_t>(i)];
  work.Screen.ColorIncludeLists = d_.chkLijst->Checked();
  for (int i = 0; i < TVoorkeuren::kMarkerCount; ++i)
    work.Screen.*kMarkerKeys[i] = d_.MarkerBoxes[static_cast<size_t>(i)]->Checked();
  work.ScreenSource.ShowSources = d_.ChkVisBronnenlijst->Checked();
  StoreBoxes(kMainWindowRows, d_.MainWindowBoxes, work.ScreenMain);
  return true;
}

// The report colours of page 3 keep theirs; nothing is stored before "Opslaan".
void WindowsPage::ButStandaardClick(TObject*) {
  for (int i = 0; i < TVoorkeuren::kWindowColourCount; ++i) {
    d_.WorkingColours[static_cast<size_t>(i)] = kColours[i].Standard;
    d_.ShowColour(i);
  }
  d_.chkLijst->SetChecked(false);
}

void WindowsPage::ChkAanduidingRijClick(TObject* sender) {
  const auto* clicked = dynamic_cast<const TCheckBox*>(sender);
  if (ControlsBijwerken || !clicked || !KeyState::IsKeyDown(VK_SHIFT)) return;
  int row = -1;
  for (int i = 0; i < TVoorkeuren::kMarkerCount; ++i)
    if (d_.MarkerBoxes[static_cast<size_t>(i)] == clicked) row = i / kMarkerColumnCount;
  if (row < 0) return;
  const bool state = clicked->Checked();
  for (int c = 0; c < kMarkerColumnCount; ++c)
    d_.MarkerBoxes[static_cast<size_t>(row * kMarkerColumnCount + c)]->SetChecked(state);
}

// ---- Page 6, the main window ---------------------------------------------------------------------

void MainWindowPage::Build() {
  TTabSheet* page = d_.Pages[TVoorkeuren::kPageMainWindow];
  for (int i = 0; i < TVoorkeuren::kMainWindowBoxCount; ++i) {
    auto* box = Make<TCheckBox>(&d_, page, kMainWindowRows[i].Name, 12, 12 + i * 24, 420, 17);
    box->SetCaption(kMainWindowRows[i].Caption);
    box->OnClick = [this](TObject* sender) { d_.ChkHintClick(sender); };
    d_.MainWindowBoxes[static_cast<size_t>(i)] = box;
  }
}

void MainWindowPage::Load() { LoadBoxes(kMainWindowRows, d_.MainWindowBoxes, ns::PreferencesScreenMain); }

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

void CalendarPage::Build() {
  TTabSheet* page = d_.Pages[TVoorkeuren::kPageCalendar];
  MakeLabel(&d_, page, "LblGeboorteNa", u"Alleen geboren na:", 12, 15, 140);
  d_.GeboorteNa = Make<TEdit>(&d_, page, "GeboorteNa", 160, 12, 120, 21);
  MakeLabel(&d_, page, "LblOverlijdenNa", u"Alleen overleden na:", 12, 42, 140);
  d_.OverlijdenNa = Make<TEdit>(&d_, page, "OverlijdenNa", 160, 39, 120, 21);
}

void CalendarPage::Load() {
  d_.GeboorteNa->SetText(DateText(ns::PreferencesScreenCalendar.BornAfter));
  d_.OverlijdenNa->SetText(DateText(ns::PreferencesScreenCalendar.DiedAfter));
}

bool CalendarPage::Store(PreferencesWorkingCopy& work, PreferencesFieldError&) {
  work.Calendar.BornAfter = DateValue(d_.GeboorteNa->Text());
  work.Calendar.DiedAfter = DateValue(d_.OverlijdenNa->Text());
  return true;
}

// ---- Page 14, sources ----------------------------------------------------------------------------

void SourcesPage::Build() {
  d_.ChkVisBronnenlijst =
      Make<TCheckBox>(&d_, d_.Pages[TVoorkeuren::kPageSources], "ChkVisBronnenlijst", 12, 12, 300, 17);
  d_.ChkVisBronnenlijst->SetCaption("Bronnenlijst zichtbaar");
  d_.ChkVisBronnenlijst->OnClick = [this](TObject* sender) { d_.ChkHintClick(sender); };
}

void SourcesPage::Load() { d_.ChkVisBronnenlijst->SetChecked(ns::PreferencesScreenSource.ShowSources); }
