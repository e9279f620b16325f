#pragma once
// The preview of a report: the output file in the HTML view, with back and forward, find, print,
// save (with the companion files of the report), open another HTML file and open in the user's
// browser. Each report gets a window of its own, non-modal, listed in the window list. The links
// of report pages follow the policy of PreviewLinks.h.
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/objOrvelinForm.h"

class TCppWebBrowser;
class TEdit;
class TOpenDialog;
class TPanel;
class TSaveDialog;
class THTMLStatusBar;
class TImageList;
class TToolBar;
class TToolButton;

class TFrmPreview : public OrvelinForm {
 public:
  explicit TFrmPreview(TComponent* owner);

  TPanel* Panel1;
  TToolBar* ToolBar1;
  TToolButton* ButEdit;
  TToolButton* ButBack;
  TToolButton* ButForward;
  TToolButton* ButSave;
  TToolButton* tbOpen;
  TToolButton* ButBrowser;
  TToolButton* ButPrint;
  TEdit* edtURL;
  TCppWebBrowser* Browser;
  TSaveDialog* DlgSave;
  TOpenDialog* dlgOpen;

  // Set by the creator before the window is shown: the kind it registers under in the window list.
  int windowKind = -1;
  // Set by the creator before ShowFile: the material and path-variable folders allowed for the
  // report's tree, from which its pages may show pictures.
  std::vector<UnicodeString> MaterialFolders;

  // Names the window by its report, and the files that save and print propose by the report and
  // `tree` (the tree's name; empty for none). Set before ShowFile; without it the window is named
  // by the file it shows.
  void SetReportName(const UnicodeString& report, const UnicodeString& tree);
  // The name save and print propose, without folder or extension; empty without a report name.
  const UnicodeString& ProposedName() const { return proposedName_; }
  // The name of the tree the reports are made from; installed by the main window.
  static inline std::function<UnicodeString()> CurrentTreeName;

  // Loads the file; callable again on a shown window. The folder is removed on close only when
  // `deleteFolderOnClose` is set and it is a numbered folder of this run under the report output.
  void ShowFile(const UnicodeString& path, const UnicodeString& extension, bool deleteFolderOnClose,
                bool copyCompanionsOnSave, bool namedOutput);

  const UnicodeString& Folder() const { return folder_; }
  const UnicodeString& FileName() const { return fileName_; }
  bool DeletesFolderOnClose() const { return deleteFolder_; }
  const UnicodeString& SaveFilter() const;

  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void BrowserBeforeNavigate2(TObject* Sender, const UnicodeString& URL, bool& Cancel);
  void ButSaveClick(TObject* Sender);
  void tbOpenClick(TObject* Sender);
  void ButBrowserClick(TObject* Sender);
  // A page the view cannot hold (too large to read, or its page process ended): the user is told
  // and offered the file in the desktop's browser.
  void BrowserPageNotShown(TObject* Sender, const UnicodeString& path, bool processEnded);

  // Report files larger than this are offered to the browser without being read into the view:
  // the page engine runs out of memory on pages of a hundred megabytes and ends its page process.
  static constexpr int64_t kLargestPage = 48ll * 1024 * 1024;

  // Moves the main window to a person; installed by the main window.
  static inline std::function<void(uint32_t person)> JumpToPerson;
  // Makes the internal reports (RapportIntern) open in a preview of their own; `images` are the
  // program's numbered images, which every preview's tool bar shows from then on.
  static void InstallAsViewer(TComponent* owner, TImageList* images);

  // The folder of a temporary report may be deleted: a direct subfolder of the report output
  // folder whose name is a number.
  static bool IsRunFolder(const UnicodeString& folder);

 private:
  void SaveTemporaryPage(UnicodeString& target);
  void CopyCompanions(const UnicodeString& target, bool skipShownFile);

  UnicodeString folder_;
  UnicodeString fileName_;
  UnicodeString reportName_;
  UnicodeString proposedName_;
  bool namedOutput_ = false;
  bool deleteFolder_ = false;
  bool copyCompanions_ = false;
};
