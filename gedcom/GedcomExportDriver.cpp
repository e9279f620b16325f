// The driver of one GEDCOM export: the path checked, the records written in their order into the
// buffer, and the buffer written as a new file beside the target that replaces it only when every
// byte reached the disk.
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/MatchingPause.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "tree/Stamboom.h"

namespace {

UnicodeString Tr(const UnicodeString& text) { return TranslateString(TheTranslate(), text); }

UnicodeString WriteFailure(const Exception& e) {
  return Tr(u"Het GEDCOM-bestand kan niet geschreven worden:") + u"\r\n" + e.Message;
}

uint32_t PoolCount(const Stamboom& tree, orvf kind) {
  const TxtFile<char16_t>* pool = tree.GetTextPool(kind);
  return pool ? pool->Count() : 0;
}

// 0 protected text dropped, 1 kept without its markers, 2 kept with them.
int SecretTextModeOf(const nsOrvelinSettings::PreferencesGedcomSection& settings) {
  if (!settings.ExportSecretText) return 0;
  return settings.ExportSecretTextWithoutMarks ? 1 : 2;
}

}  // namespace

bool GedcomExport::Export(const UnicodeString& path) {
  Error = UnicodeString();
  if (!Tree) return false;
  Settings = nsOrvelinSettings::PreferencesGedcom;
  SecretTextMode = SecretTextModeOf(Settings);
  // The material folder takes the name as the user typed it, before ".ged" is added.
  MateriaalFolder = path + u" (" + Tr(u"Materiaal") + u")";
  UnicodeString target = path;
  if (ExtractFileExt(target).UpperCase() != u".GED") target += u".ged";
  FileName = target;

  const UnicodeString folder = ExtractFilePath(target);
  if (!folder.IsEmpty() && !FileSystem::FolderExists(folder) && !FileSystem::ForceFolders(folder)) {
    Error = Tr(u"De opgegeven padnaam is niet correct.");
    return false;
  }
  if (FileSystem::FileExists(target) &&
      AskQuestion(target + Tr(u" bestaat al.") + u"\r\n" + Tr(u"Wilt u het vervangen?")) != mrYes) {
    return false;
  }

  const MatchingPause pause;
  Sources.clear();
  Notes.clear();
  Families.clear();
  exported_.clear();
  texts_.clear();
  Buffer.clear();
  StopRequested = false;
  const uint32_t persons = Tree->PersonenLijst.CountView();
  ProgressMaximum = persons + PoolCount(*Tree, orvfNotitie) + Tree->RelatieIdx.Count() + PoolCount(*Tree, orvfBronTekst);
  ProgressPosition = 0;
  if (OnProgress) OnProgress(ProgressMaximum, ProgressPosition);

  // The file is written block by block as the records are made: a whole file held in memory would
  // double what a large tree needs. The old file is replaced in one step, only by a complete new one.
  bool written = false;
  Buffer.reserve(kBlockBytes + kBlockBytes / 4);
  try {
    FileSystem::AtomicFileWriter file(target);
    file_ = &file;
    const bool complete = WriteRecords();
    file_ = nullptr;
    if (!complete) {
      Buffer.clear();
      return false;
    }
    file.Write(Buffer);
    file.Commit();
    written = true;
  } catch (const EFCreateError& e) {
    Error = WriteFailure(e);
  } catch (const EWriteError& e) {
    Error = WriteFailure(e);
  }
  file_ = nullptr;
  Buffer.clear();
  Buffer.shrink_to_fit();
  ProgressPosition = ProgressMaximum;
  if (OnProgress) OnProgress(ProgressMaximum, ProgressPosition);
  return written;
}

bool GedcomExport::WriteRecords() {
  const uint32_t persons = Tree->PersonenLijst.CountView();
  DecideExported();
  WriteBom(Settings.CharacterSet);
  WriteHeader();
  for (uint32_t position = 0; position < persons; ++position) {
    if (ProcessMessages) ProcessMessages();
    if (StopRequested) return false;
    WritePerson(position);
    StepProgress();
    FlushBlock();
  }
  ProgressMaximum = persons + static_cast<uint32_t>(Sources.size() + Notes.size() + Families.size());
  WriteFamilies();
  WriteSources();
  WriteNotes();
  WriteTrailer();
  return true;
}

void GedcomExport::FlushBlock() {
  if (file_ == nullptr || Buffer.size() < kBlockBytes) return;
  file_->Write(Buffer);
  Buffer.clear();
}
