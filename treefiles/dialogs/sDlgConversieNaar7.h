#pragma once
// The conversion of a version-6 tree. The opening of a tree (Stamboom::Open) hands a container of
// the version-6 format to this dialog, which reads it and writes a tree of the current format
// beside it under a name of its own (ConvertedPath); the opening then goes on with that tree.
// The old container is only read: it is never changed, moved or deleted, and a zip archive of it
// is made first. A conversion that fails leaves no part of the new tree behind.
//
// Every step is written to the conversion log beside the container (" conversie.log", UTF-16LE,
// CR LF). The converters of the data files, the text lists, the notes, the group lists and the
// tree's properties are members of the dialog (sDlgConversieNaar7*.cpp); they read the unpacked
// old files and store into the new tree through its own record operations. Everything read from
// the old files is outside input: every count, length and offset is checked against the bytes
// that are there, and damage ends the conversion with a message.
#include <cstdint>
#include <memory>

#include "platform/runtime/AppendFile.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/TxtFile.h"
#include "tree/StamboomRecord.h"
#include "ui/objOrvelinForm.h"

class Stamboom;
class TAdvProgressBar;
class TBevel;
class TLabel;

class TDlgConversie : public OrvelinForm {
 public:
  explicit TDlgConversie(TComponent* owner);
  ~TDlgConversie() override;

  TBevel* Bevel1 = nullptr;
  TLabel* lblBestand = nullptr;
  TAdvProgressBar* ProgressBestand = nullptr;
  TLabel* lblTotaal = nullptr;
  TAdvProgressBar* ProgressTotaal = nullptr;
  TLabel* LblLog = nullptr;

  // Converts the version-6 container at `path`: true when the converted tree stands at
  // ConvertedPath(path); false after every failure, the user having been told why.
  bool Execute(const UnicodeString& path);
  // Where the converted tree of a container is written: beside it, "<name> (versie 7).orvf".
  static UnicodeString ConvertedPath(const UnicodeString& containerPath);
  // The files that the conversion leaves beside a container: its log and the backup archive.
  static UnicodeString LogPath(const UnicodeString& containerPath);
  static UnicodeString BackupPath(const UnicodeString& containerPath);

  // One entry of the conversion log; with `stamp` and a text, a line with the date and time first.
  void Log(const UnicodeString& text, bool stamp);
  // A version-6 time of day (milliseconds since midnight) as the packed objTime value.
  static uint32_t ConverteerTijd(uint32_t milliseconds);

  void FormShow(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);

  // ---- Converters (sDlgConversieNaar7Teksten.cpp) ----
  void ConverteerTekstlijst(const UnicodeString& code, uint32_t nummer, const UnicodeString& naam,
                            TxtFile<char16_t>& doel);
  void ConverteerAantekeningen();
  void ConverteerGroeplijst(const UnicodeString& bestand);
  // ---- Converters (sDlgConversieNaar7Records.cpp) ----
  void ConverteerPersonen(const UnicodeString& bestand);
  void ConverteerCondities(const UnicodeString& bestand);
  void ConverteerMateriaal(const UnicodeString& bestand);
  void ConverteerFeiten(const UnicodeString& bestand);
  void ConverteerGeboorte(const UnicodeString& bestand);
  void ConverteerRelaties(const UnicodeString& bestand);
  void ConverteerOverlijden(const UnicodeString& bestand);
  void ConverteerValueAdd(const UnicodeString& bestand);
  // ---- Properties and bookmarks (sDlgConversieNaar7Eigenschappen.cpp) ----
  // The tree record's properties into the new tree's record and settings; writes the settings.
  void StoreProperties(const StamboomRecord& oud);
  void ConverteerBladwijzers();

  // The records of the old tree that could not be stored in the new one.
  uint32_t NotTakenOver() const { return notTakenOver_; }

  // For the converters and their tests: the old files' base path (folder, "/" and tree name) and
  // the new tree, set while a conversion runs.
  void SetBronnen(const UnicodeString& oudeBasis, Stamboom* nieuw) {
    oldBase_ = oudeBasis;
    nieuw_ = nieuw;
  }
  UnicodeString OldFile(const UnicodeString& code) const;

 private:
  struct Run;

  void BuildControls();
  bool OpenLog(const UnicodeString& path);
  void Announce(const UnicodeString& step, bool blankAfter);
  void Pump();
  void StepBestand();
  void StepTotaal();
  void Dropped(uint32_t count = 1) { notTakenOver_ += count; }
  void SetBestandLabel(const UnicodeString& naam);

  // The steps of Execute (sDlgConversieNaar7.cpp).
  bool Refuse(Run& run);
  bool UnpackOldTree(Run& run);
  bool ReadProperties(Run& run);
  bool MaakVeiligheidskopie(Run& run);
  bool CreateNewTree(Run& run);
  void Converteer(Run& run);
  void ConvertTextLists();
  void ConvertDataFiles();
  void CopyOldFile(const UnicodeString& code);
  void NumberMaterialOrder();
  void WriteTree(Run& run);
  bool Failure(Run& run, const UnicodeString& detail, bool diagnostic);

  UnicodeString oldBase_;
  Stamboom* nieuw_ = nullptr;
  AppendFile log_;
  // Every formatted message of the conversion is built here; it keeps the last one.
  UnicodeString Melding;
  uint32_t notTakenOver_ = 0;
};

// Installs the conversion into the opening of trees (Stamboom::SetConverter): the dialog is
// shown while it runs and deleted after it.
void InstallVersion6Conversion();
