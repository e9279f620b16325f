#pragma once
// The log window: the entries of the program log shown while detailed logging is on, one line per
// entry, on a black page in lime. The log itself (core/sFrmLog.h) writes the files; this window
// attaches to it as its view for as long as it exists, and takes the entries of worker threads on
// the user-interface thread.
#include <vector>

#include "core/sFrmLog.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Keyboard.h"

class TMemo;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TTabSheet;

class TFrmLogWindow : public TForm, public LogView {
 public:
  // The window of `log` (the program's one log, FrmLog, unless a test gives its own).
  TFrmLogWindow(TComponent* owner, TFrmLog& log);

  TPanel* PanelClient;
  TPanel* PanelBottom;
  TPageControl* PageControl;
  TTabSheet* TabLog;
  TMemo* MemoLog;
  // The memo's context menu: Knippen, Kopiëren, Plakken, Verwijderen, a line, Alles selecteren.
  TPopupMenu* EditMenu;
  TMenuItem* MitKnippen;
  TMenuItem* MitKopieren;
  TMenuItem* MitPlakken;
  TMenuItem* MitVerwijderen;
  TMenuItem* N1;
  TMenuItem* MitSelecteren;

  // The edit menu's commands on MemoLog.
  void MitKnippenClick(TObject* Sender);
  void MitKopierenClick(TObject* Sender);
  void MitPlakkenClick(TObject* Sender);
  void MitVerwijderenClick(TObject* Sender);
  void MitSelecterenClick(TObject* Sender);

  void EntriesWaiting() override;
  void AddLines(const std::vector<UnicodeString>& texts) override;

 protected:
  void BeforeDestruction() override;

 private:
  TMenuItem* AddMenuItem(const char* name, const UnicodeString& caption, TShortCut shortCut, int imageIndex,
                         void (TFrmLogWindow::*click)(TObject*));

  TFrmLog& log_;
};
