// The main window's panels, the person window's tabs with the panels their fields and grids live
// in, the dock of relatives, the status bar and the timers. The field controls themselves are the
// person editor's; the sizes of these panels are what the layout stores and restores.
#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/DockPanels.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/Timer.h"
#include "app/mainwindow/sFrmPersoon.h"

namespace {

template <class T>
T* Make(TFrmPersoon& form, TWinControl* parent, const char* name, TAlign align) {
  auto* control = new T(&form);
  control->SetName(UnicodeString(name));
  control->SetParent(parent);
  control->SetAlign(align);
  return control;
}

TPanel* MakePanel(TFrmPersoon& form, TWinControl* parent, const char* name, TAlign align) {
  auto* panel = Make<TPanel>(form, parent, name, align);
  panel->SetBevelOuter(bvNone);
  return panel;
}

// A panel with a caption bar; `caption` is its text (markup).
TAdvPanel* MakeCaptionPanel(TFrmPersoon& form, TWinControl* parent, const char* name, TAlign align,
                            const char16_t* caption) {
  auto* panel = Make<TAdvPanel>(form, parent, name, align);
  panel->SetBevelOuter(bvNone);
  panel->Caption().SetText(caption);
  panel->Caption().Font().SetStyle(fsBold);
  return panel;
}

// A splitter between an upper and a lower panel is a few pixels high: with the height it had while
// it stood upright it would be a band between them that belongs to neither.
constexpr int kSplitterThickness = 3;

TSplitter* MakeSplitter(TFrmPersoon& form, TWinControl* parent, const char* name, TAlign align, int minSize) {
  auto* splitter = Make<TSplitter>(form, parent, name, align);
  splitter->MinSize = minSize;
  if (align == alTop || align == alBottom) splitter->SetHeight(kSplitterThickness);
  return splitter;
}

struct TabRow {
  const char* name;
  const char16_t* caption;
  int tag;
  int helpContext;
};

// The pages of PageMain in their order.
constexpr TabRow kTabs[] = {
    {"TabPersoon", u"Persoon", 0, 12100000},   {"TabGeboorte", u"Geboorte", 1, 12200000},
    {"TabPersHuwelijk", u"Huwelijk", 2, 12300000}, {"TabOverlijden", u"Overlijden", 3, 12400000},
    {"TabFeit", u"Feiten", 4, 12500000},       {"TabSheet1", u"Verwanten", 5, 12600000},
    {"TabGroep", u"Groepen", 6, 12700000},     {"TabDiversen", u"Diversen", 7, 12800000},
    {"TabDebug", u"DEBUG", 8, 0},              {"TabOnlineInformatie", u"Online informatie", 9, 0},
};

// A tab whose fields stand above its note: the field panel on top, a splitter, the note panel.
void BuildFieldsAndNote(TFrmPersoon& form, TWinControl* tab, const char* top, int topHeight, const char* splitter,
                        const char* note) {
  MakePanel(form, tab, top, alTop)->SetHeight(topHeight);
  MakeSplitter(form, tab, splitter, alTop, 100);
  MakeCaptionPanel(form, tab, note, alClient, u"Notitie");
}

// Two panels one above the other with a splitter between them.
void BuildUpperAndLower(TFrmPersoon& form, TWinControl* tab, const char* upper, const char16_t* upperCaption,
                        int upperHeight, const char* splitter, const char* lower, const char16_t* lowerCaption) {
  MakeCaptionPanel(form, tab, upper, alTop, upperCaption)->SetHeight(upperHeight);
  MakeSplitter(form, tab, splitter, alTop, 30);
  MakeCaptionPanel(form, tab, lower, alClient, lowerCaption);
}

}  // namespace

void TFrmPersoon::BuildPanels() {
  Font().SetName(u"Tahoma");
  Font().SetHeight(-11);
  FitsToContents = false;  // its size is the one the person left it at
  PnlMainPersoon = MakePanel(*this, this, "PnlMainPersoon", alClient);
  pagTabPersoon = Make<TPageControl>(*this, PnlMainPersoon, "pagTabPersoon", alBottom);
  pagTabPersoon->SetHeight(23);
  pagTabPersoon->SetTabPosition(tpBottom);
  pagTabPersoon->SetPopupMenu(Comp<TPopupMenu>("pupTabPerson"));
  pagTabPersoon->Hide();
  PnlInvisible = MakePanel(*this, PnlMainPersoon, "PnlInvisible", alClient);
  PnlLinks = MakePanel(*this, PnlMainPersoon, "PnlLinks", alLeft);
  PnlLinks->SetWidth(200);
  Splitter2 = MakeSplitter(*this, PnlMainPersoon, "Splitter2", alLeft, 100);
  PnlAlignRechts = MakePanel(*this, PnlMainPersoon, "PnlAlignRechts", alClient);

  PnlMidden = MakePanel(*this, PnlAlignRechts, "PnlMidden", alLeft);
  PnlMidden->SetWidth(350);
  PnlLeftTop = MakePanel(*this, PnlMidden, "PnlLeftTop", alTop);
  PnlLeftTop->SetHeight(160);
  PnlLeftBottom = MakePanel(*this, PnlMidden, "PnlLeftBottom", alClient);
  MakeSplitter(*this, PnlAlignRechts, "Splitter3", alLeft, 100);
  PnlRechts = MakePanel(*this, PnlAlignRechts, "PnlRechts", alClient);

  TimerDoneerknop = new TTimer(this);
  TimerDoneerknop->SetName(u"TimerDoneerknop");
  TimerDoneerknop->SetEnabled(false);
  TimerDoneerknop->SetInterval(60000);
  TimerMovar = new TTimer(this);
  TimerMovar->SetName(u"TimerMovar");
  TimerMovar->SetEnabled(false);
}

void TFrmPersoon::BuildPageMain() {
  PageMain = Make<TPageControl>(*this, PnlRechts, "PageMain", alClient);
  std::vector<TTabSheet*> tabs;
  for (const TabRow& row : kTabs) {
    auto* sheet = new TTabSheet(this);
    sheet->SetName(UnicodeString(row.name));
    sheet->SetPageControl(PageMain);
    sheet->SetCaption(row.caption);
    sheet->Tag = row.tag;
    sheet->HelpContext = row.helpContext;
    tabs.push_back(sheet);
  }

  // Persoon: life course and material side by side above the note.
  auto* chronologieEnMateriaal = MakePanel(*this, tabs[0], "pnlChronologieEnMateriaal", alTop);
  chronologieEnMateriaal->SetHeight(270);
  MakeCaptionPanel(*this, chronologieEnMateriaal, "pnlChronologie", alLeft, u"Leeftijdoverzicht")->SetWidth(239);
  MakeSplitter(*this, chronologieEnMateriaal, "SplitterChronologieEnMateriaal", alLeft, 30);
  auto* materiaal = MakeCaptionPanel(*this, chronologieEnMateriaal, "pnlMateriaal", alClient, u"Materiaal");
  MakePanel(*this, materiaal, "PnlKnoppen", alBottom)->SetHeight(30);
  auto* title = Make<TMemo>(*this, materiaal, "_PHOTTITL", alBottom);
  title->SetHeight(84);
  auto* foto = MakePanel(*this, materiaal, "PnlFoto", alClient);
  foto->SetPopupMenu(Comp<TPopupMenu>("PupFoto"));
  MakeSplitter(*this, tabs[0], "spliPersoonBottom", alTop, 100);
  MakeCaptionPanel(*this, tabs[0], "pnlPersoonBottom", alClient, u"Notitie");

  // Geboorte, Huwelijk, Overlijden: fields above the note, the witnesses among the fields.
  BuildFieldsAndNote(*this, tabs[1], "pnlGeboorteTop", 400, "splitGeboorteBottom", "pnlGeboorteNotitie");
  MakeCaptionPanel(*this, Comp<TPanel>("pnlGeboorteTop"), "pnlGeboorteGetuigen", alNone, u"Getuigen")
      ->SetPopupMenu(Comp<TPopupMenu>("PupGebGetuigen"));
  BuildFieldsAndNote(*this, tabs[2], "PnlTabHuwelijk", 400, "splitHuwelijkBottom", "pnlHuwelijkNotitie");
  BuildRelationPages();
  BuildFieldsAndNote(*this, tabs[3], "pnlOverlijdenTop", 400, "splitterOverlijdenBottom", "pnlOverlijdenNotitie");
  MakeCaptionPanel(*this, Comp<TPanel>("pnlOverlijdenTop"), "pnlOverlijdenGetuigen", alNone, u"Getuigen")
      ->SetPopupMenu(Comp<TPopupMenu>("PupOvlGetuigen"));

  // Feiten, Verwanten, Groepen: an upper and a lower panel.
  BuildUpperAndLower(*this, tabs[4], "pnlFeitFeit", u"Feiten", 233, "splitTabFeiten", "pnlFeitGetuige",
                     u"Getuige bij:");
  Comp<TPanel>("pnlFeitFeit")->SetPopupMenu(Comp<TPopupMenu>("PupFeit"));
  BuildUpperAndLower(*this, tabs[5], "PnlVerwantschap", u"Verwanten", 243, "SplitterVerwantschap",
                     "PnlVerwantschapslijn", u"Verwantschapslijn");
  MakePanel(*this, Comp<TPanel>("PnlVerwantschap"), "Panel3", alClient);
  auto* lijn = Comp<TPanel>("PnlVerwantschapslijn");
  MakePanel(*this, lijn, "PnlVerwantschapLeft", alLeft)->SetWidth(209);
  MakeSplitter(*this, lijn, "SplitVerwantschap", alLeft, 100);
  MakePanel(*this, lijn, "PnlVerwantschapRight", alClient);
  BuildUpperAndLower(*this, tabs[6], "pnlGroep", u"Groepen", 200, "splitTabGroep", "pnlGroepPersonen",
                     u"Personen");
  Comp<TPanel>("pnlGroep")->SetPopupMenu(Comp<TPopupMenu>("PupGroep"));

  MakePanel(*this, tabs[7], "PnlDiversen", alClient);
  PageMain->SetActivePageIndex(0);
}

// The relation tab's own pages: the betrothal or registration, the marriage or contract, the end.
void TFrmPersoon::BuildRelationPages() {
  auto* top = Comp<TPanel>("PnlTabHuwelijk");
  auto* pages = Make<TPageControl>(*this, top, "PageHuwelijk", alNone);
  const struct {
    const char* sheet;
    const char16_t* caption;
    const char* panel;
  } kPages[] = {{"TabTHHOndertrouw", u"Ondertrouw", "PnlOndertrouw"},
                {"TabTHHKHuwelijk", u"Kerkelijk huwelijk", "PnlKerkelijkHuwelijk"},
                {"TabTHHOntbintenis", u"Beëindiging", nullptr}};
  for (const auto& page : kPages) {
    auto* sheet = new TTabSheet(this);
    sheet->SetName(UnicodeString(page.sheet));
    sheet->SetPageControl(pages);
    sheet->SetCaption(page.caption);
    if (page.panel) MakePanel(*this, sheet, page.panel, alClient);
  }
  auto* end = Comp<TTabSheet>("TabTHHOntbintenis");
  MakePanel(*this, end, "pnlBeeindiging", alNone);
  MakePanel(*this, end, "PnlScheiding", alNone);
  MakeCaptionPanel(*this, top, "pnlHuwelijkGetuigen", alNone, u"Getuigen")
      ->SetPopupMenu(Comp<TPopupMenu>("PupHuwGetuigen"));
}

void TFrmPersoon::BuildDockPanels() {
  mdPersonen = Make<TMultiDock>(*this, PnlLeftBottom, "mdPersonen", alClient);
  const struct {
    TDockablePanel** member;
    const char* dock;
    const char* host;
    const char16_t* caption;
    const char* popup;
    int position;
  } kDocks[] = {{&dpPartner, "dpPartner", "PnlPartner", u"Partners", "PupPartnerKop", 0},
                {&dpKinderen, "dpKinderen", "PnlKinderen", u"Kinderen", "PupKindKop", 75},
                {&dpOuder, "dpOuder", "PnlOuder", u"Ouders", "PupOuderKop", 150},
                {&dpGezin, "dpGezin", "PnlGezin", u"Gezin", nullptr, 225}};
  for (const auto& row : kDocks) {
    auto* panel = new TDockablePanel(this);
    panel->SetName(UnicodeString(row.dock));
    panel->SetParent(mdPersonen);
    panel->SetDockPos(row.position);
    panel->SetHeight(75);
    auto* host = MakeCaptionPanel(*this, panel, row.host, alClient, row.caption);
    if (row.popup) host->SetPopupMenu(Comp<TPopupMenu>(row.popup));
    *row.member = panel;
  }
}

void TFrmPersoon::BuildStatusBar() {
  StatusBar = new THTMLStatusBar(this);
  StatusBar->SetName(u"StatusBar");
  StatusBar->SetParent(this);
  StatusBar->SetImages(Images);
  // Nieuw, Wijzig, ID, Interactie (the hint's image), Progress, Info, Online (its state's image).
  const struct {
    TStatusPanelStyle style;
    int width;
  } kPanels[] = {{psHTML, 300}, {psHTML, 200}, {psHTML, 200}, {psImage, 50},
                 {psProgress, 50}, {psHTML, 150}, {psImage, 16}};
  for (const auto& row : kPanels) {
    THTMLStatusPanel& panel = StatusBar->AddPanel();
    panel.SetStyle(row.style);
    panel.SetWidth(row.width);
  }
}
