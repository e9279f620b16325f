// The driver of one GEDCOM export: the path checked, and the records written in their order, block
// by block, into a new file beside the target that replaces it only when every byte reached the disk.
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/MatchingPause.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/ReaderWriterLock.h"
#include "platform/runtime/Thread.h"
#include "recordfiles/RecordFileSupport.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPrivacy.h"
#include "tree/StamboomRelaties.h"

namespace {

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

// The readers of a round of persons: while they run the tree is only read, by them and by the
// writer. Each reads with the privacy state of the thread that started them, under a read of the
// tree's lock, so that a change made meanwhile (from the messages the writer lets through) waits for
// the round. A writer that holds the tree's write reads alone: readers would wait for it. A round
// left unfinished (a stop, or a failure of the writer) is waited for before the export goes on.
class GedcomExport::RoundReader {
 public:
  explicit RoundReader(GedcomExport& exporter)
      : exporter_(exporter),
        filter_(nsPrivacy::ThreadWantsFilter()),
        alone_(exporter.Tree->GetLock().IsWriting()) {}
  ~RoundReader() { Join(); }
  RoundReader(const RoundReader&) = delete;
  RoundReader& operator=(const RoundReader&) = delete;

  // Starts reading the persons at list positions [begin, end) into `reads`, which is not touched
  // until Wait; a small round is read at once.
  void Start(uint32_t begin, uint32_t end, std::vector<PersonReads>& reads) {
    const uint32_t count = end - begin;
    if (reads.size() < count) reads.resize(count);
    const unsigned threads = alone_ ? 1 : ReadThreads(count);
    if (threads <= 1) {
      for (uint32_t i = 0; i < count; ++i) exporter_.ReadWholePerson(begin + i, reads[i]);
      return;
    }
    // The birth and death files serve one reader at a time: one thread reads them for the round,
    // beside the others, which share out the rest.
    failures_.assign(threads + 1, nullptr);
    Run(threads, [this, &reads, begin, count] {
      for (uint32_t i = 0; i < count; ++i) exporter_.ReadWholeLifeRecords(begin + i, reads[i]);
    });
    const uint32_t share = (count + threads - 1) / threads;
    for (unsigned t = 0; t < threads; ++t) {
      const uint32_t from = t * share;
      const uint32_t to = std::min(count, from + share);
      if (from >= to) break;
      Run(t, [this, &reads, begin, from, to] {
        for (uint32_t i = from; i < to; ++i) exporter_.ReadWholePerson(begin + i, reads[i], false);
      });
    }
  }
  // Until the round started last is read; throws what failed in it.
  void Wait() {
    Join();
    for (std::exception_ptr& failure : failures_) {
      if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
    }
  }

 private:
  // `read` on a thread of its own, its failure kept at `slot`.
  template <class Read>
  void Run(unsigned slot, Read read) {
    readers_.emplace_back([this, slot, read] {
      try {
        const nsOrvelin::ThreadPrivacyScope privacy(filter_);
        const ReadLock lock(exporter_.Tree->GetLock());
        read();
      } catch (...) {
        failures_[slot] = std::current_exception();
      }
    });
  }
  void Join() {
    for (std::thread& reader : readers_) reader.join();
    readers_.clear();
  }

  GedcomExport& exporter_;
  const bool filter_;
  const bool alone_;
  std::vector<std::thread> readers_;
  std::vector<std::exception_ptr> failures_;
};

bool GedcomExport::Export(const UnicodeString& path) {
  Error = UnicodeString();
  if (!Tree) return false;
  Settings = nsOrvelinSettings::PreferencesGedcom;
  SecretTextMode = SecretTextModeOf(Settings);
  // The material folder takes the name as the user typed it, before ".ged" is added.
  MaterialCopyFolder = path + u" (" + Tr(u"Materiaal") + u")";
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
  SourceRecords.clear();
  SourceRecordNumbers.clear();
  Notes.clear();
  Families.clear();
  ClearExported();
  decided_ = false;
  texts_.Clear();
  Buffer.clear();
  StopRequested = false;
  const uint32_t persons = Tree->Personen().List().CountView();
  ProgressMaximum =
      persons + PoolCount(*Tree, orvfNotitie) + Tree->Relaties().Links().Count() + PoolCount(*Tree, orvfBronTekst);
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
  const uint32_t persons = Tree->Personen().List().CountView();
  DecideExported();
  families_.NumberFamilies();
  WriteBom(Settings.CharacterSet);
  header_.WriteHeader();
  // Each round's reads are gathered while the round before it is written. The reader goes first
  // when the records end early: it waits for the round it reads into.
  std::vector<PersonReads> current;
  std::vector<PersonReads> next;
  RoundReader reader(*this);
  uint32_t end = RoundEnd(0, persons);
  reader.Start(0, end, current);
  for (uint32_t begin = 0; begin < persons;) {
    reader.Wait();
    std::swap(current, next);
    const uint32_t nextEnd = RoundEnd(end, persons);
    if (end < persons) reader.Start(end, nextEnd, current);
    for (uint32_t position = begin; position < end; ++position) {
      if (ProcessMessages) ProcessMessages();
      if (StopRequested) return false;
      persons_.WritePerson(position, next[position - begin]);
      StepProgress();
      FlushBlock();
    }
    begin = end;
    end = nextEnd;
  }
  ProgressMaximum = persons + static_cast<uint32_t>(Sources.size() + Notes.size() + Families.size());
  families_.WriteFamilies();
  sources_.WriteSources();
  texts_.WriteNotes();
  header_.WriteTrailer();
  return true;
}

uint32_t GedcomExport::RoundEnd(uint32_t begin, uint32_t persons) {
  return persons - begin > kRoundPersons ? begin + kRoundPersons : persons;
}

unsigned GedcomExport::ReadThreads(uint32_t persons) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const uint32_t wanted = (persons + kPersonsPerThread - 1) / kPersonsPerThread;
  return static_cast<unsigned>(std::clamp<uint32_t>(wanted, 1, std::min(cores, kMaxReadThreads)));
}

void GedcomExport::FlushBlock() {
  if (blocks_ == nullptr || Buffer.size() < kBlockBytes) return;
  blocks_->Hand(Buffer);
  if (Buffer.capacity() < kBlockBytes) Buffer.reserve(kBlockBytes + kBlockBytes / 4);
}
