#pragma once
// The check result list "Controle": one row per finding of a check, each naming one or two
// persons and what is wrong. From it the user goes to a person, looks at a person's summary card
// (Ctrl over a person line, Ctrl+Shift for a card of its own), excludes a person from later checks
// and makes the overview "Controlelijst". Every check run gets a window of its own; the rows never
// change once the window is shown.
#include <cstdint>
#include <functional>
#include <vector>

#include "checks/CheckRun.h"
#include "platform/widgets/Keyboard.h"
#include "ui/TreeWindowLink.h"
#include "ui/objOrvelinForm.h"

class TAdvStringGrid;
class THTMLStatusBar;
class TMenuItem;
class TPopupMenu;
class TToolBar;
class TToolButton;

class TfrmControle : public OrvelinForm, public TreeWindowLink {
 public:
  // What the window asks of the main window; each may be left empty.
  struct Services {
    std::function<void(uint32_t)> GotoPersoon;  // make the person current, with history
    std::function<void()> ShowMainWindow;
    std::function<uint32_t()> CurrentPerson;
    std::function<void()> CommitAndRefresh;
  };
  // Every result window made afterwards gets these.
  static void InstallServices(Services services);

  TfrmControle(TComponent* owner, Stamboom* tree);
  ~TfrmControle() override;

  // The findings in the order they were added; the creator appends and then calls RowsAdded.
  std::vector<CONTROLE_REGEL> Regels;
  // The grid gets one row per finding (at least one), each one line taller than its text.
  void RowsAdded();

  // The person of the row part under the pointer (0 = none); records which line was picked.
  uint32_t PersoonOnderMuis();
  // The same for a point in the grid's own coordinates.
  uint32_t PersonAt(TPoint local);

  void FormShow(TObject* sender);
  void FormActivate(TObject* sender);
  void FormResize(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void ListGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void ListKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
  void ListMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void ListClickCell(TObject* sender);
  void popActiePopup(TObject* sender);
  void mitUitsluitenClick(TObject* sender);
  void ButInstellingClick(TObject* sender);
  void IdleHandler(TObject* sender, bool& done);

  TToolBar* ToolBar1 = nullptr;
  TToolButton* ButInstelling = nullptr;
  TAdvStringGrid* List = nullptr;
  THTMLStatusBar* StatusBar1 = nullptr;
  TPopupMenu* popActie = nullptr;
  TMenuItem* mitUitsluiten = nullptr;

 private:
  void BuildControls();
  void InstallIdle();
  void ShowCount();
  const CONTROLE_REGEL* RowAt(int row) const;
  // The HTML of the overview, for the rows first .. last.
  UnicodeString ReportText(size_t first, size_t last, const std::function<void()>& step);

  Services services_;
};

namespace checks {

// The grid text of one finding: the person lines in bold above the finding lines, every line
// escaped.
UnicodeString RowHtml(const CONTROLE_REGEL& entry);
// The lines of a finding's text.
std::vector<UnicodeString> RowLines(const UnicodeString& text);

}  // namespace checks
