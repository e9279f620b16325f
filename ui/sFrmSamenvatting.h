#pragma once
// The person summary card: a few lines on one person (name, life events, partners, children,
// parents and family). The shared card FrmSamenvatting is the borderless hover card that the
// person lists show beside the pointer while it rests on a person; a caller may make a card of its
// own instead, a small tool window with a tool bar and an entry in the window registry, which can
// be copied, turned into an HTML overview, and double-clicked to go to a person.
//
// The lines come from BuildPersonSummary (SummaryLines.h), built afresh by every ShowPersoon. The
// card keeps its tree through TreeWindowLink: once the tree is detached, a double-click goes to no
// one, since the persons on the card belong to the closed tree.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/widgets/Application.h"
#include "ui/SummaryLines.h"
#include "ui/TreeWindowLink.h"
#include "ui/objOrvelinForm.h"

class Stamboom;
class TAction;
class TActionList;
class TControlBar;
class TImageList;
class TMenuItem;
class TPaintBox;
class TPopupMenu;
class TToolBar;
class TToolButton;

class TFrmSamenvatting : public OrvelinForm, public TreeWindowLink {
 public:
  // What the card asks of the windows above it; each may be left empty.
  struct Services {
    // The main window, whose edges the card keeps inside and whose half width bounds it; without
    // one, the application's main form.
    std::function<TForm*()> MainWindow;
    // Makes the person current in the main window, with a history entry.
    std::function<void(uint32_t persoon)> GotoPersoon;
    // Whether the relation dialog is showing: a double-click then goes nowhere.
    std::function<bool()> RelationDialogVisible;
    // Shows an internal HTML report (title, window kind, body) in a preview window. Without it the
    // overview button is disabled.
    std::function<void(const UnicodeString& title, int kind, const UnicodeString& body)> ShowReport;
  };
  static void InstallServices(Services services);

  // The shared hover card.
  explicit TFrmSamenvatting(TComponent* owner);
  // A card of the caller's own; with `venster` (every caller sets it) a sizeable tool window with
  // its tool bar. It counts as a window card either way.
  TFrmSamenvatting(TComponent* owner, bool venster);

  TPaintBox* PaintBox;
  TControlBar* Controlbar;
  TToolBar* ToolBar1;
  TToolButton* ButLijst;
  TActionList* ActionList1;
  TAction* Action1;
  TPopupMenu* PopupMenu1;
  TMenuItem* Kopie1;
  TImageList* ImageList1;

  std::vector<Regel> Regels;
  int RegelHoogte = 0;
  int MaxBreedte = 0;  // the widest line so far
  int PosX = 0;        // the requested screen position
  int PosY = 0;
  bool IsVenster = false;
  TIdleEvent IdleHandler;  // the caller's application idle handler
  uint8_t IdleFlag = 0;    // read by the main window's idle handler
  uint32_t GekozenPersoon = 0;  // the person of the line last double-clicked

  // Builds the lines of the person and shows the card with its top-left corner at (x, y) on the
  // screen; a person the tree does not show (or no tree) hides the card instead.
  void ShowPersoon(int x, int y, uint32_t persoon, uint8_t flag, TIdleEvent idleHandler, Stamboom* tree);
  void ShowPersoonDefault(int x, int y, uint32_t persoon, TIdleEvent idleHandler, Stamboom* tree) {
    ShowPersoon(x, y, persoon, 1, std::move(idleHandler), tree);
  }
  // Appends a line and widens the card for it.
  void AddRegel(int32_t soort, int8_t geslacht, const UnicodeString& tekst, int32_t persoon);
  void AddRegel(int32_t soort, const UnicodeString& tekst) { AddRegel(soort, 0, tekst, 0); }

  // RegelHoogte from the font size; the client size from the lines.
  void ScaleControls() override;
  void ScaleClientSize() override;

  // The show step: translation, size, and the place inside the main window.
  void FormShow(TObject* Sender);
  void FormPaint(TObject* Sender);
  // The double-click on the paint box.
  void FormClick(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  // Copies the lines to the clipboard.
  void Action1Execute(TObject* Sender);
  // The HTML overview.
  void ButLijstClick(TObject* Sender);

 private:
  void BuildControls();
  void ApplyCardFont();
  void DrawLine(int index);
  TBounds MainWindowBounds(bool& found) const;

  // Where the last press on the paint box was, in its own coordinates: the double-click's point.
  TPoint pressedAt_;
  bool pressed_ = false;
};

extern TFrmSamenvatting* FrmSamenvatting;
