// The driver of one GEDCOM export: the path checked, the records written in their order into the
// buffer, and the buffer written as a new file beside the target that replaces it only when every
// byte reached the disk.
#include <exception>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/MatchingPause.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/LargeMemory.h"
#include "tree/Stamboom.h"

namespace {

UnicodeString Tr(const UnicodeString& text) { return TranslateString(TheTranslate(), text); }

constexpr size_t kBytesPerPerson = 512;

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

  // Room for a typical record per person at once: growing by doubling copies the whole file
  // several times and holds the old and the new copy together at the end.
  Buffer.reserve(static_cast<size_t>(persons) * kBytesPerPerson);
  LargeMemory::AdviseHugePages(Buffer.data(), Buffer.capacity());
  WriteBom(Settings.CharacterSet);
  WriteHeader();
  for (uint32_t position = 0; position < persons; ++position) {
    if (ProcessMessages) ProcessMessages();
    if (StopRequested) {
      Buffer.clear();
      return false;
    }
    WritePerson(position);
    StepProgress();
  }
  ProgressMaximum = persons + static_cast<uint32_t>(Sources.size() + Notes.size() + Families.size());
  WriteFamilies();
  WriteSources();
  WriteNotes();
  WriteTrailer();

  // Every write is checked and the old file is replaced in one step, only by a complete new one.
  bool written = false;
  try {
    FileSystem::WriteFileAtomic(target, Buffer);
    written = true;
  } catch (const std::exception& e) {
    const auto* own = dynamic_cast<const Exception*>(&e);
    Error = Tr(u"Het GEDCOM-bestand kan niet geschreven worden:") + u"\r\n" +
            (own ? own->Message : UnicodeString::FromUtf8(e.what()));
  }
  Buffer.clear();
  Buffer.shrink_to_fit();
  ProgressPosition = ProgressMaximum;
  if (OnProgress) OnProgress(ProgressMaximum, ProgressPosition);
  return written;
}
