#pragma once
// The modal window in which one report template runs against the open tree: its name, a progress
// bar, the one action button (Start, Annuleer, OK), the details button and the run log. It starts
// the report thread when shown, lets the user cancel it, and when the run is over shows the
// output: HTML in a new preview window, another document with the desktop's program, text that
// the template kept in memory through a save dialog. The window frees itself when it closes.
#include <memory>

#include "ui/objOrvelinForm.h"

class SjabExp;
class Stamboom;
class TButton;
class TLabel;
class TProgressBar;
class TRichEdit;
class TSaveDialog;
struct PERSOON_REC;

class TRapport : public OrvelinForm {
 public:
  TRapport(TComponent* owner, Stamboom* tree, const UnicodeString& searchFolder, int windowKind, bool privacy);
  ~TRapport() override;

  TLabel* Naam;
  TProgressBar* Voortgang;
  TButton* Afbreken;
  TButton* Details;
  TSaveDialog* SaveDialog1;
  TRichEdit* Log;

  // Prepares the run and shows the window modally; returns when it has closed.
  void Execute(const PERSOON_REC* person, bool libraryFlag, bool keepOpen, const UnicodeString& templatePath);

  void FormShow(TObject* Sender);
  void AfbrekenClick(TObject* Sender);
  void DetailsClick(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void ScaleControls() override;

  // The file to show when the run is over; empty when there is nothing to show.
  const UnicodeString& ResultPath() const { return resultPath_; }
  // Waits until the report thread has ended (the user-interface thread keeps serving it).
  void WaitForRun();
  SjabExp* Thread() const { return thread_.get(); }

 private:
  void Prepare(const PERSOON_REC* person, bool libraryFlag, bool keepOpen, const UnicodeString& templatePath);
  void ApplyDetailsLayout();
  void ThreadDone();
  bool AskSaveAsFile();
  void ShowResult();
  void ShowPreview();
  void CancelAndWait();

  Stamboom* tree_;
  std::unique_ptr<SjabExp> thread_;
  UnicodeString searchFolder_;
  UnicodeString resultPath_;
  bool keepOpen_ = false;
  int windowKind_;
  bool privacy_;
  bool ended_ = false;
};

// The filters of the save dialog for text a template kept in memory, for its output extension
// (without dot): the matching format with its linked formats, then all files. `extensions` gets
// the extension of each filter entry in order (empty for all files).
UnicodeString ReportSaveFilter(const UnicodeString& outputExtension, std::vector<UnicodeString>& extensions);
