#pragma once
// The monitor of the matching client (test builds with the monitor switched on): the link's state,
// the rate limits, the token's life, the request queue, and a running log of what the client does.
// While it is the active window it drives the request queue from the idle time.
#include "matching/MatchRecords.h"
#include "platform/widgets/Keyboard.h"
#include "ui/objOrvelinForm.h"

class TLabel;
class TMemo;
class TMenuItem;
class TPopupMenu;
class Stamboom;

class TFrmMyHeritageMonitor : public OrvelinForm {
 public:
  explicit TFrmMyHeritageMonitor(TComponent* owner);
  ~TFrmMyHeritageMonitor() override;

  void SetStamboom(Stamboom* tree) { tree_ = tree; }
  void SetStatus(const MyHeritageMonitorStatus& status);
  // Appends a line, after the time of day with hundredths when `timeStamp`; an empty text adds none.
  void AddLine(const UnicodeString& text, bool timeStamp);

  void FormActivate(TObject* sender);
  void FormDeactivate(TObject* sender);
  void IdleHandler(TObject* sender, bool& done);
  // In the window list (kind 18) while shown.
  void FormShow(TObject* sender);
  void FormHide(TObject* sender);
  void MitKnippenClick(TObject* sender);
  void MitKopierenClick(TObject* sender);
  void MitPlakkenClick(TObject* sender);
  void MitVerwijderenClick(TObject* sender);
  void MitSelecterenClick(TObject* sender);

  TLabel* LblStatus = nullptr;
  TLabel* LblStatusMovar = nullptr;
  TLabel* LblWindowsSeconds = nullptr;
  TLabel* LblMaxPerWindow = nullptr;
  TLabel* LblLeftWindow = nullptr;
  TLabel* LblAccessToken = nullptr;
  TLabel* LblStatusRequestQueue = nullptr;
  TLabel* LblQueued = nullptr;
  TMemo* MemoLog = nullptr;
  TPopupMenu* EditMenu = nullptr;

 private:
  TLabel* AddLabel(const char* name, const char16_t* caption, int left, int top);
  void BuildEditMenu();
  TMenuItem* AddMenuItem(const char* name, const UnicodeString& caption, TShortCut shortCut,
                         void (TFrmMyHeritageMonitor::*click)(TObject*));
  Stamboom* tree_ = nullptr;
};

extern TFrmMyHeritageMonitor* FrmMyHeritageMonitor;
