#pragma once
// The monitor of the matching client (test builds with the monitor switched on): the link's state,
// the rate limits, the token's life, the request queue, and a running log of what the client does.
// While it is the active window it drives the request queue from the idle time.
#include "matching/MatchRecords.h"
#include "ui/objOrvelinForm.h"

class TLabel;
class TMemo;
class Stamboom;

class TFrmMyHeritageMonitor : public OrvelinForm {
 public:
  explicit TFrmMyHeritageMonitor(TComponent* owner);

  void SetStamboom(Stamboom* tree) { tree_ = tree; }
  void SetStatus(const MyHeritageMonitorStatus& status);
  // Appends a line, after the time of day with hundredths when `timeStamp`; an empty text adds none.
  void AddLine(const UnicodeString& text, bool timeStamp);

  void FormActivate(TObject* sender);
  void FormDeactivate(TObject* sender);
  void IdleHandler(TObject* sender, bool& done);

  TLabel* LblStatus = nullptr;
  TLabel* LblStatusMovar = nullptr;
  TLabel* LblWindowsSeconds = nullptr;
  TLabel* LblMaxPerWindow = nullptr;
  TLabel* LblLeftWindow = nullptr;
  TLabel* LblAccessToken = nullptr;
  TLabel* LblStatusRequestQueue = nullptr;
  TLabel* LblQueued = nullptr;
  TMemo* MemoLog = nullptr;

 private:
  TLabel* AddLabel(const char* name, const char16_t* caption, int left, int top);
  Stamboom* tree_ = nullptr;
};

extern TFrmMyHeritageMonitor* FrmMyHeritageMonitor;
