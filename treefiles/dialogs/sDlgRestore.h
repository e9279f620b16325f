#pragma once
// The tree-location dialog: where a tree container (and, where it applies, its material folder)
// is to be written, for a new tree, "Opslaan als...", the group window's split and the restore of
// a backup. OK checks the answer (valid name, path lengths, folders that can be made, neither the
// open tree nor a tree open in another instance, the overwrite questions) and keeps the dialog
// open on the first failure. It writes nothing but the folders it makes and the attributes of a
// file the user agreed to replace.
#include "ui/objOrvelinForm.h"

class Stamboom;
class TBevel;
class TButton;
class TCheckBox;
class TEdit;
class TLabel;
class TSaveDialog;

class TDlgRestore : public OrvelinForm {
 public:
  TDlgRestore(TComponent* owner, const Stamboom* openTree);

  void SetStamboom(const UnicodeString& path) { stamboomPath_ = path; }
  void SetMateriaal(const UnicodeString& path) { materiaalPath_ = path; }
  void SetRestoreMode(bool on);
  void SetEnkelBestand(bool on);
  void SetupControls();

  UnicodeString GetStamboom() const { return stamboomPath_; }
  UnicodeString GetMateriaal() const { return materiaalPath_; }
  bool GetStamboomChecked() const { return stamboomChosen_; }
  bool GetMateriaalChecked() const { return materiaalChosen_; }

  TLabel* LblHeader;
  TBevel* Bevel1;
  TCheckBox* chkStamboom;
  TLabel* LblStamboom;
  TEdit* edtStamboom;
  TButton* butStamboom;
  TCheckBox* chkMateriaal;
  TLabel* LblMateriaal;
  TEdit* edtMateriaal;
  TButton* butMateriaal;
  TButton* Button1;
  TButton* Button2;
  TSaveDialog* DlgNew;

  void FormShow(TObject* sender);
  void chkStamboomClick(TObject* sender);
  void chkMateriaalClick(TObject* sender);
  void edtStamboomChange(TObject* sender);
  void butStamboomClick(TObject* sender);
  void butMateriaalClick(TObject* sender);
  void Button1Click(TObject* sender);

 private:
  // The tests of OK in their order; false after the message of the first that fails.
  bool CheckAnswer();

  const Stamboom* openTree_;
  UnicodeString stamboomPath_;
  UnicodeString materiaalPath_;
  bool stamboomChosen_ = false;
  bool materiaalChosen_ = false;
  bool restoreMode_ = false;
  bool enkelBestand_ = false;
};
