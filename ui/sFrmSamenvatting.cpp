/*
 * Shows a person's summary as painted lines, either on a borderless card or in a window.
 * ShowPersoon builds the lines, measures them in the drawing font, sizes and places the form and
 * shows it; painting and double-clicks then work from the same Regels and RegelHoogte. IsVenster
 * separates the two uses in captions, registration, idle handling and closing. Links to the rest
 * of the program run through the installed Services, whose entries are tested before they are
 * called.
 */
#include "ui/sFrmSamenvatting.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/Translate.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelinSettings.h"
#include "ui/FreeWindowKeys.h"
#include "ui/WindowRegistration.h"
#include "ui/WindowTranslation.h"
#include "ui/objStyle.h"

TFrmSamenvatting* FrmSamenvatting = nullptr;

namespace {

constexpr int kHelpContext = 11422000;
// The program's custom cursor 2, which the main window loads.
constexpr TCursor kCardCursor = 2;

// A local static is built at first use, so InstallServices does not depend on the order in which
// globals are set up.
TFrmSamenvatting::Services& InstalledServices() {
  static TFrmSamenvatting::Services services;
  return services;
}

// The display preferences that each widen every line by one line height.
int IconColumns() {
  // Each preference that is on counts as 1: with just ShowGender and ShowPersonNote on, the result
  // is 2.
  const auto& main = nsOrvelinSettings::PreferencesScreenMain;
  const auto& screen = nsOrvelinSettings::PreferencesScreen;
  return int{main.ShowReliability} + int{main.ShowGender} + int{screen.ShowPersonNote} + int{screen.ShowPersonFile} +
         int{screen.ShowPersonFact} + int{screen.ShowPersonTodo};
}

}  // namespace

void TFrmSamenvatting::InstallServices(Services services) { InstalledServices() = std::move(services); }

TFrmSamenvatting::TFrmSamenvatting(TComponent* owner) : OrvelinForm(owner), TreeWindowLink(nullptr) {
  BuildControls();
  Controlbar->Hide();
  PaintBox->Canvas().Brush().Color = clInfoBk;
}

// The argument decides about the toolbar and the border; IsVenster is set for either value. What
// BuildControls set for the card is overridden here, so it has to run first.
TFrmSamenvatting::TFrmSamenvatting(TComponent* owner, bool venster) : OrvelinForm(owner), TreeWindowLink(nullptr) {
  BuildControls();
  PaintBox->Canvas().Brush().Color = clBtnFace;
  PaintBox->SetColor(clBtnFace);
  SetColor(clBtnFace);
  if (venster) {
    Controlbar->Show();
    SetBorderStyle(bsSizeToolWin);
    SetFormStyle(fsNormal);
    SetBorderIcons(biSystemMenu);
  } else {
    Controlbar->Hide();
  }
  IsVenster = true;
}

void TFrmSamenvatting::BuildControls() {
  SetName("FrmSamenvatting");
  SetBorderStyle(bsNone);
  SetBorderIcons(0);
  SetFormStyle(fsStayOnTop);
  SetColor(clInfoBk);
  KeyPreview = true;
  HelpContext = kHelpContext;
  SetClientWidth(200);
  SetClientHeight(100);

  ImageList1 = new TImageList(this);
  ImageList1->SetName("ImageList1");
  ActionList1 = new TActionList(this);
  ActionList1->SetName("ActionList1");
  // The action holds caption, shortcut and handler once; the menu item takes them from it.
  Action1 = new TAction(this);
  Action1->SetName("Action1");
  Action1->SetActionList(ActionList1);
  Action1->SetCaption("Kopie");
  Action1->SetShortCut(ShortCut('C', ssCtrl));
  Action1->OnExecute = [this](TObject* sender) { Action1Execute(sender); };
  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  Kopie1 = new TMenuItem(this);
  Kopie1->SetName("Kopie1");
  Kopie1->SetAction(Action1);
  PopupMenu1->Items()->Add(Kopie1);
  SetPopupMenu(PopupMenu1);

  Controlbar = new TControlBar(this);
  Controlbar->SetName("Controlbar");
  Controlbar->SetParent(this);
  Controlbar->SetAlign(alTop);
  ToolBar1 = new TToolBar(this);
  ToolBar1->SetName("ToolBar1");
  ToolBar1->SetImages(ImageList1);
  ToolBar1->SetShowCaptions(true);
  ToolBar1->SetParent(Controlbar);
  ButLijst = new TToolButton(this);
  ButLijst->SetName("ButLijst");
  // No picture of its own: the button shows its caption.
  ButLijst->SetCaption("Overzicht");
  ButLijst->SetHint("Overzicht...");
  ButLijst->SetParent(ToolBar1);
  ButLijst->OnClick = [this](TObject* sender) { ButLijstClick(sender); };

  PaintBox = new TPaintBox(this);
  PaintBox->SetName("PaintBox");
  PaintBox->SetParent(this);
  PaintBox->SetAlign(alClient);
  PaintBox->SetColor(clInfoBk);
  PaintBox->SetPopupMenu(PopupMenu1);
  PaintBox->OnPaint = [this](TObject* sender) { FormPaint(sender); };
  // Despite its name, FormClick runs on a double-click. That event brings no coordinates, so the
  // mouse-down handler below keeps the last pressed point for it.
  PaintBox->OnDblClick = [this](TObject* sender) { FormClick(sender); };
  PaintBox->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
    pressedAt_ = {x, y};
    pressed_ = true;
  };

  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnActivate = [this](TObject* sender) { FormActivate(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnKeyDown = [this](TObject* sender, uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
}

// --- Lines and sizes --------------------------------------------------------------------------------

void TFrmSamenvatting::ApplyCardFont() {
  // The font lines are measured with is the one they are drawn in, from the first line on.
  TFont& font = PaintBox->Canvas().Font();
  font.SetColor(clBlack);
  font.SetName("Tahoma");
  // Converts points to pixels: size 10 at 96 pixels per inch gives 960 / 72 = 13.
  font.SetHeight(GetFontSize() * font.PixelsPerInch() / 72);
}

void TFrmSamenvatting::ShowPersoon(int x, int y, uint32_t persoon, uint8_t flag, TIdleEvent idleHandler,
                                   Stamboom* tree) {
  SetStamboom(tree);
  // Everything kept from the previous person is reset before the early return below, so a person
  // that is not found leaves no old lines or chosen person behind.
  Regels.clear();
  IdleHandler = std::move(idleHandler);
  MaxBreedte = 0;
  PosX = x;
  PosY = y;
  GekozenPersoon = 0;
  const PersonSummary summary = tree ? BuildPersonSummary(*tree, persoon) : PersonSummary();
  if (!summary.Exists) {
    if (Visible()) Hide();
    return;
  }
  if (IsVenster) SetCaption(Tr(u"Samenvatting van") + u" " + summary.Name);
  // AddRegel measures with the canvas font, so the font has to be set before the first line is
  // added.
  ApplyCardFont();
  for (const Regel& regel : summary.Regels) AddRegel(regel.Soort, regel.Geslacht, regel.Tekst, regel.PersoonNr);
  IdleFlag = flag;
  // Called directly because Show raises OnShow just for a hidden window; one that is already
  // visible must be sized and placed for its new lines too.
  FormShow(this);
  Show();
  Repaint();
  // FormClose undoes this for the window; the card is not registered.
  if (IsVenster) WindowRegistration::Register(this, VensterSoort::Samenvatting);
}

// Keeps MaxBreedte as a running maximum, which ScaleClientSize later turns into the client width.
// With text widths giving 120, 180 and 150 it ends at 180.
void TFrmSamenvatting::AddRegel(int32_t soort, int8_t geslacht, const UnicodeString& tekst, int32_t persoon) {
  Regels.push_back({tekst, soort, geslacht, persoon});
  const int width = SummaryLayout::LineWidth(PaintBox->Canvas().TextWidth(tekst), GetFontSize(), LayoutFontSize,
                                             RegelHoogte, IconColumns());
  MaxBreedte = std::max(MaxBreedte, width);
}

// The form has no control bounds to scale: the line height alone drives the painting, the hit test
// and the client size.
void TFrmSamenvatting::ScaleControls() { RegelHoogte = SummaryLayout::LineHeight(GetFontSize()); }

// Needs the finished Regels, MaxBreedte and RegelHoogte, so it runs after the lines are added and
// after ScaleControls. The toolbar's height counts when it is visible in a window, and a main
// width of 0 is passed when there is no main window.
void TFrmSamenvatting::ScaleClientSize() {
  bool found = false;
  const TBounds main = MainWindowBounds(found);
  const int toolBar = IsVenster && Controlbar->Visible() ? Controlbar->Height() : 0;
  const TPoint size = SummaryLayout::ClientSize(static_cast<int>(Regels.size()), RegelHoogte, toolBar, MaxBreedte,
                                                found ? main.Width : 0);
  SetClientWidth(size.x);
  SetClientHeight(size.y);
}

// An installed MainWindow service takes precedence, and if it returns null the application's main
// form is not tried. This form itself does not count as the main window. Callers must check found,
// since the bounds are empty without one.
TBounds TFrmSamenvatting::MainWindowBounds(bool& found) const {
  const Services& services = InstalledServices();
  TForm* main = services.MainWindow ? services.MainWindow() : (Application ? Application->MainForm() : nullptr);
  found = main != nullptr && main != this;
  return found ? main->Bounds() : TBounds{};
}

void TFrmSamenvatting::FormShow(TObject*) {
  TranslateComponent(this);
  // The overview button is usable just when a report service is installed.
  ButLijst->SetEnabled(static_cast<bool>(InstalledServices().ShowReport));
  ScaleControls();
  ScaleClientSize();
  bool found = false;
  const TBounds main = MainWindowBounds(found);
  // Width and Height must be those set by ScaleClientSize above. Without a main window the
  // requested point is used as it is.
  const TPoint at = found ? SummaryLayout::Position({PosX, PosY}, Width(), Height(), main) : TPoint{PosX, PosY};
  PosX = at.x;
  PosY = at.y;
  SetTop(PosY);
  SetLeft(PosX);
}

// --- Painting ---------------------------------------------------------------------------------------

void TFrmSamenvatting::FormPaint(TObject*) {
  // Set again for each paint, so the lines are drawn in the font they were measured in.
  ApplyCardFont();
  for (int i = 0; i < static_cast<int>(Regels.size()); ++i) DrawLine(i);
  // The card has no border of its own, so a black frame is painted for it; a window is done here.
  if (IsVenster) return;
  TCanvas& canvas = PaintBox->Canvas();
  const TColor brush = canvas.Brush().Color;
  canvas.Brush().Color = clBlack;
  canvas.FrameRect({0, 0, PaintBox->Width() - 1, PaintBox->Height() - 1});
  // The brush colour is the background chosen in the constructor, so the black is not left behind
  // for the next paint.
  canvas.Brush().Color = brush;
}

void TFrmSamenvatting::DrawLine(int index) {
  TCanvas& canvas = PaintBox->Canvas();
  const Regel& regel = Regels[static_cast<size_t>(index)];
  const int right = Width() - 4;
  switch (regel.Soort) {
    case RegelSoort::Persoon:
    case RegelSoort::Verwant: {
      // The text starts further right for each of these two columns that is switched on.
      const auto& main = nsOrvelinSettings::PreferencesScreenMain;
      canvas.TextOut(SummaryLayout::TextLeft(RegelHoogte, main.ShowReliability, main.ShowGender),
                     SummaryLayout::TextTop(index, RegelHoogte), regel.Tekst);
      break;
    }
    case RegelSoort::Kop: {
      const TFontStyles style = canvas.Font().Style();
      // ApplyCardFont does not touch the style, so without the restore below the lines after a
      // heading would be bold as well.
      canvas.Font().SetStyle(style | fsBold);
      canvas.TextOut(4, SummaryLayout::TextTop(index, RegelHoogte), regel.Tekst);
      canvas.Font().SetStyle(style);
      break;
    }
    case RegelSoort::Lijn: {
      const int y = SummaryLayout::RuleRow(index, RegelHoogte);
      canvas.MoveTo(4, y);
      canvas.LineTo(right, y);
      break;
    }
    case RegelSoort::DubbeleLijn: {
      const auto [first, second] = SummaryLayout::DoubleRuleRows(index, RegelHoogte);
      for (int y : {first, second}) {
        canvas.MoveTo(4, y);
        canvas.LineTo(right, y);
      }
      break;
    }
    // Other kinds still take up their row, because positions follow from the index, but nothing is
    // drawn in it.
    default:
      break;
  }
}

// --- Events -----------------------------------------------------------------------------------------

void TFrmSamenvatting::FormClick(TObject*) {
  // The card does not react to a double-click, and without a recorded press there is no point to
  // look up.
  if (!IsVenster || !pressed_) return;
  const Services& services = InstalledServices();
  // The chosen person stays as it was while the relation dialog is open.
  if (services.RelationDialogVisible && services.RelationDialogVisible()) return;
  if (pressedAt_.x < 0 || pressedAt_.x >= PaintBox->Width() || pressedAt_.y < 0 || pressedAt_.y >= PaintBox->Height()) {
    return;
  }
  // Uses the same line height as the painting, so the row found is the row seen; a negative result
  // means no line was hit.
  const int line = SummaryLayout::LineAt(pressedAt_.y, RegelHoogte, static_cast<int>(Regels.size()));
  if (line < 0) return;
  GekozenPersoon = static_cast<uint32_t>(Regels[static_cast<size_t>(line)].PersoonNr);
  // A line without a person has number 0, which is stored as the choice but leads to no jump.
  if (GekozenPersoon != 0 && GetStamboom() && services.GotoPersoon) services.GotoPersoon(GekozenPersoon);
  IdleFlag = 1;
}

void TFrmSamenvatting::FormActivate(TObject*) {
  // A window clears the application's idle handler with an empty event; the card installs the one
  // given to ShowPersoon.
  Application->OnIdle = IsVenster ? TIdleEvent() : IdleHandler;
  PaintBox->SetCursor(kCardCursor);
  WindowRegistration::SelectWindow(this);
}

void TFrmSamenvatting::FormClose(TObject*, TCloseAction& action) {
  if (!IsVenster) {
    // The card is hidden and can be shown again for another person, whereas the window is freed
    // and leaves the registry first, so no entry points at a freed form.
    action = caHide;
    return;
  }
  UntranslateComponent(this);
  WindowRegistration::Unregister(this);
  action = caFree;
}

void TFrmSamenvatting::FormKeyDown(TObject*, uint16_t& key, TShiftState) {
  // The shared window keys are tried first; Esc is looked at if they did not handle the key, and
  // is cleared after closing so that nothing else acts on it.
  if (!FreeWindowKeys::HandleKey(*this, key) && FreeWindowKeys::CloseOnEscape(*this, key)) key = 0;
}

void TFrmSamenvatting::Action1Execute(TObject*) {
  // The clipboard can fail, for instance while another program holds it open; the error is
  // reported and the summary stays usable.
  try {
    Clipboard().SetAsText(SummaryCopyText(Regels));
  } catch (const std::exception& e) {
    Diag::SendException(u"TFrmSamenvatting::Action1Execute", e);
  }
}

void TFrmSamenvatting::ButLijstClick(TObject*) {
  const Services& services = InstalledServices();
  // FormShow disables the button without this service; the test here also covers a direct call.
  if (!services.ShowReport) return;
  // The report is made from the lines on screen, not from a fresh look at the tree.
  services.ShowReport(Tr(u"Samenvatting"), VensterSoort::Rapport, SummaryOverviewHtml(Regels));
}
