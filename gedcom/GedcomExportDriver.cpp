// The driver of one GEDCOM export: the path checked, and the records written in their order, block
// by block, into a new file beside the target that replaces it only when every byte reached the disk.
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/MatchingPause.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Thread.h"
#include "recordfiles/RecordFileSupport.h"
#include "tree/Stamboom.h"

namespace {

UnicodeString Tr(const UnicodeString& text) { return TranslateString(TheTranslate(), text); }

UnicodeString WriteFailure(const std::exception& e) {
  return Tr(u"Het GEDCOM-bestand kan niet geschreven worden:") + u"\r\n" + RecordFileSupport::MessageOf(e);
}

// The export's pointer to the block writer lives only as long as the writer: a failure inside
// the records must not leave it pointing at a writer that is gone.
class BlocksInUse {
 public:
  BlocksInUse(thrGedcomBlocks*& slot, thrGedcomBlocks& blocks) : slot_(slot) { slot_ = &blocks; }
  ~BlocksInUse() { slot_ = nullptr; }
  BlocksInUse(const BlocksInUse&) = delete;
  BlocksInUse& operator=(const BlocksInUse&) = delete;

 private:
  thrGedcomBlocks*& slot_;
};

uint32_t PoolCount(const Stamboom& tree, orvf kind) {
  const TxtFile<char16_t>* pool = tree.GetTextPool(kind);
  return pool ? pool->getCount() : 0;
}

// 0 protected text dropped, 1 kept without its markers, 2 kept with them.
int SecretTextModeOf(const nsOrvelinSettings::PreferencesGedcomSection& settings) {
  if (!settings.ExportSecretText) return 0;
  return settings.ExportSecretTextWithoutMarks ? 1 : 2;
}

}  // namespace

// Copying a block into the file takes about a tenth of a large export; on a thread of its own it
// overlaps with making the next block. One block waits at most, so memory stays two blocks.
class thrGedcomBlocks final : public TThread {
 public:
  explicit thrGedcomBlocks(FileSystem::AtomicFileWriter& file) : file_(file) { Start(); }
  ~thrGedcomBlocks() override {
    End();
    WaitFor();
  }

  // Takes the bytes of `block` once the block before it is written, and leaves `block` empty with
  // the room of a block. Throws the error of a write that failed.
  void Hand(std::string& block) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !full_; });
    if (error_) std::rethrow_exception(error_);
    pending_.swap(block);
    full_ = true;
    changed_.notify_all();
  }
  // Waits until every block handed over is in the file; throws the error of a write that failed.
  void Finish() {
    End();
    WaitFor();
    if (error_) std::rethrow_exception(error_);
  }

 protected:
  void Execute() override {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return full_ || ending_; });
      if (!full_) return;
      lock.unlock();
      std::exception_ptr error;
      try {
        if (!error_) file_.Write(pending_);  // after a failure the rest is dropped
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      if (error) error_ = error;
      pending_.clear();
      full_ = false;
      changed_.notify_all();
    }
  }

 private:
  void End() {
    std::lock_guard lock(mutex_);
    ending_ = true;
    changed_.notify_all();
  }

  FileSystem::AtomicFileWriter& file_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string pending_;  // the block being written; the thread's own while full_
  bool full_ = false;
  bool ending_ = false;
  std::exception_ptr error_;
};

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
  ClearExported();
  decided_ = false;
  texts_.clear();
  ClearRecentNotes();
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
    bool complete = false;
    {
      thrGedcomBlocks blocks(file);
      {
        const BlocksInUse inUse(blocks_, blocks);
        complete = WriteRecords();
      }
      if (complete) {
        blocks.Hand(Buffer);
        blocks.Finish();
      }
    }
    if (!complete) {
      Buffer.clear();
      return false;
    }
    file.Commit();
    written = true;
  } catch (const std::exception& e) {
    // A file that cannot be made or written, or memory or a thread that ran out: reported, with
    // the old file in place.
    Error = WriteFailure(e);
  }
  Buffer.clear();
  Buffer.shrink_to_fit();
  ProgressPosition = ProgressMaximum;
  if (OnProgress) OnProgress(ProgressMaximum, ProgressPosition);
  return written;
}

bool GedcomExport::WriteRecords() {
  const uint32_t persons = Tree->PersonenLijst.CountView();
  DecideExported();
  NumberFamilies();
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
  if (blocks_ == nullptr || Buffer.size() < kBlockBytes) return;
  blocks_->Hand(Buffer);
  if (Buffer.capacity() < kBlockBytes) Buffer.reserve(kBlockBytes + kBlockBytes / 4);
}
