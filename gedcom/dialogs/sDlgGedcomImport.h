#pragma once
// The GEDCOM import dialog, the one road into the reader: the user picks a GEDCOM file and a new
// tree file (or the open tree), sets the reading options and presses Import. The run itself is the
// window-free driver's; the dialog shows its log lines, status and progress, and lets the message
// loop run so that the user can ask to stop.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gedcom/Gedcom.h"
#include "gedcom/GedcomImportRun.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Keyboard.h"

class GedcomImportOwner;
class Stamboom;
class TButton;
class TCheckBox;
class TEdit;
class TLabel;
class TOpenDialog;
class TPanel;
class TProgressBar;
class TRichEdit;
class TSaveDialog;
class TSpeedButton;

class TDlgGedcom : public TForm {
 public:
  // `mainWindow` is the window that opened the dialog; may be null.
  TDlgGedcom(TComponent* owner, GedcomImportOwner* mainWindow);
  ~TDlgGedcom() override;

  TOpenDialog* DlgOpen;
  TButton* butOK;
  TButton* ButImport;
  TPanel* PnlLog;
  TPanel* Bevel4;
  TLabel* LblLog;
  TRichEdit* MemoLog;
  TLabel* LblBar;
  TProgressBar* Bar;
  TPanel* PnlDialog;
  TPanel* Bevel1;
  TCheckBox* ChkHuidig;
  TLabel* LblBestanden;
  TPanel* Bevel3;
  TLabel* LblGEDCOM;
  TEdit* Import;
  TLabel* LblStamboom;
  TEdit* Output;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton2;
  TCheckBox* ChkNaamconversie;
  TPanel* Bevel5;
  TLabel* LblOverig;
  TCheckBox* ChkTussenvoegsel;
  TPanel* Bevel6;
  TLabel* Label1;
  TCheckBox* ChkNotitie;
  TSaveDialog* DlgSave;

  // The state of ChkHuidig at the last press of Import (false before the first).
  bool InCurrentTree = false;
  UnicodeString ImportPath;
  UnicodeString OutputPath;
  GedcomImportOwner* Owner;
  // The target tree: the caller's open tree (or null) before the dialog shows; after an import
  // into a new tree, that tree (handed to the owner when there is one, else kept by the dialog).
  Stamboom* Tree = nullptr;
  uint32_t FirstPersonNo = 0;

  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormHide(TObject* Sender);
  void ImportChange(TObject* Sender);
  void ChkHuidigClick(TObject* Sender);
  void ImportClick(TObject* Sender);
  // Takes `chosen` as the file to import and proposes the new tree beside the trees folder.
  void ChooseImportFile(const UnicodeString& chosen);
  void OutputClick(TObject* Sender);
  void butOKClick(TObject* Sender);
  void ButImportClick(TObject* Sender);
  void MemoLogChange(TObject* Sender);

  bool CanImport();
  bool IsOutputAllowed() const;
  void RunImport();
  void ShowProgress(uint32_t maximum, uint32_t position);
  void AddLog(const UnicodeString& text, int level);
  void ShowStatus(const UnicodeString& text);

  // True while the reader runs.
  bool IsRunning() const { return running_; }
  // The new tree when no owner took it.
  Stamboom* KeptTree() const { return keptTree_.get(); }

  // The number of tree files chosen so far in this program run (the next proposal counts on).
  static int ChosenTreeFiles;

  // The reader object, made with the dialog and reused for every run.
  ::Gedcom Gedcom;

 private:
  void BuildControls();
  void ShowLogPane();
  void ShowFinished();
  // Whether the new tree file may be made: completes the path and asks what must be asked.
  bool PrepareNewTreePath(UnicodeString& out);
  void TakeResult(GedcomImportRun::Result result, const UnicodeString& out, GedcomImportRun& run);
  bool AskToStop();
  // The message loop during a run, at most every few hundredths of a second: the reader asks for it
  // at every record, which would cost more than the import itself.
  void Pump();
  // Brings the bar, the counts of repeated log lines and the log file up to date.
  void FlushPending();
  void FlushLogFile();
  void ForgetLog();

  // A message that comes again (the same text but for its numbers) is listed once, with a count.
  struct LogKind {
    int Line;  // in MemoLog
    uint32_t Count;
    uint32_t Shown;  // the count the line shows
    UnicodeString Text;
  };
  std::unordered_map<std::u16string, size_t> logKindOf_;
  std::vector<LogKind> logKinds_;
  std::vector<size_t> recounted_;        // kinds counted on since their line was last written
  std::vector<UnicodeString> fileLines_;  // the reader's lines not written to the log file yet
  bool batchingLog_ = false;              // while the reader runs
  uint32_t barMaximum_ = 0;
  uint32_t barPosition_ = 0;
  bool barPending_ = false;
  std::chrono::steady_clock::time_point lastPump_;

  std::unique_ptr<Stamboom> keptTree_;
  bool running_ = false;
};
