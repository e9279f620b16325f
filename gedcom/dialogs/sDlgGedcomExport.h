#pragma once
// The GEDCOM export dialog: the persons of the open tree's displayed list, with the families,
// sources and notes they reach, written to one GEDCOM file. The writing is the window-free
// writer's; the dialog asks for the path, shows the progress and reports the outcome.
#include <functional>

#include "gedcom/GedcomExport.h"
#include "platform/widgets/Forms.h"

class Stamboom;
class TButton;
class TCheckBox;
class TEdit;
class TImage;
class TLabel;
class TPanel;
class TPopupMenu;
class TProgressBar;
class TSaveDialog;
class TSpeedButton;

class TDlgExport : public TForm {
 public:
  explicit TDlgExport(TComponent* owner);
  ~TDlgExport() override;

  TEdit* Edit;
  TSaveDialog* DlgSave;
  TLabel* LblSchrijf;
  TButton* ButExport;
  TPanel* Bevel1;
  TButton* butAnnuleer;
  TSpeedButton* ButPath;
  TButton* ButInstellingen;
  TLabel* Label1;
  TProgressBar* Bar;
  TImage* imgIniFiles;
  // Whether the program's own tags are written (the setting "ExportNonStandardTags").
  TCheckBox* ChkEigenTags;

  // The path last chosen in the save dialog; emptied when the dialog shows.
  UnicodeString FileName;
  // The open tree, set by the caller before showing; not owned.
  Stamboom* Tree = nullptr;
  // The main window's menu of settings profiles, set by the caller; the picture offers it.
  TPopupMenu* ProfileMenu = nullptr;

  // The preferences dialog on its output page, owned by the settings windows: shows it modally
  // and answers whether the user pressed OK (the settings are then stored and applied). Without
  // one the settings button is not offered.
  using PreferencesDialog = std::function<bool(TComponent* owner)>;
  static PreferencesDialog ShowPreferences;

  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void ButExportClick(TObject* Sender);
  void EditChange(TObject* Sender);
  void ButPathClick(TObject* Sender);
  void ButInstellingenClick(TObject* Sender);
  void imgIniFilesClick(TObject* Sender);

  // The driver with the output path; false when nothing was written. A failure has been shown.
  bool Export(const UnicodeString& path);

  bool IsRunning() const { return running_; }

  // The writer, with the tables of the records written so far.
  GedcomExport Writer;

 private:
  void BuildControls();
  bool running_ = false;
};
