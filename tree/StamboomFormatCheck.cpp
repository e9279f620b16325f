// The format checks of an open tree: the rules of recordfiles/FormatChecks.h applied to every record
// file as the opening read it. What the checks take from the tree is gathered on this thread first
// (counts, the lists' pointers, in memory mode the data files' images); the checks then run on
// several threads over it, the indexes', pools' and lists' contents, which nothing changes while they
// run, and over the data files the lists leave out. An opening may leave them to run behind the
// window that shows the tree, which refuses every change until they end.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Thread.h"
#include "recordfiles/FormatChecks.h"
#include "tree/LinkMirrors.h"
#include "tree/RecordKeys.h"
#include "tree/RecordRanges.h"
#include "tree/RecordTekstIds.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeFolderAccess.h"
#include "tree/TreeFormatChecks.h"

using formatcheck::Finding;
using formatcheck::Rule;

namespace {

using Check = std::function<std::vector<Finding>()>;

constexpr const char16_t* kCrLf = u"\r\n";

void Note(std::vector<Finding>& found, const UnicodeString& file, Rule rule, uint64_t count) {
  if (count > 0) found.push_back({file, rule, count});
}

// The size, header and order of an index or link file: rules IndexSize, IndexHeader and IndexOrder.
template <class File>
void CheckIndexFile(File& file, uint32_t entrySize, std::vector<Finding>& found) {
  const UnicodeString name = file.DisplayName();
  if (!formatcheck::IndexSizeFits(file.Size(), entrySize)) found.push_back({name, Rule::IndexSize, 1});
  if (file.ReadHeaderUsed()) found.push_back({name, Rule::IndexHeader, 1});
  if (file.ReadOutOfOrder()) found.push_back({name, Rule::IndexOrder, 1});
}

// The entry copies are taken by the checks themselves, on their threads: nothing changes an index
// while they run (the opening waits for them, or the tree refuses every change until they end).

// An index that leads from a key to a record number: rules IndexUniqueKey (when `unique`) and
// RecordNumbers (when `data` is given), over a copy of its entries.
template <class T, class Key>
Check KeyedIndexCheck(IndexFile<T>& index, DataFileBase* data, bool unique, Key key) {
  std::vector<Finding> found;
  CheckIndexFile(index, IndexFile<T>::EntrySize, found);
  const uint32_t slotCount = data ? data->Count() : UINT32_MAX;
  return [name = index.DisplayName(), &index, slotCount, unique, key, found]() mutable {
    const std::vector<T> entries = std::as_const(index).Entries();
    if (unique) {
      Note(found, name, Rule::IndexUniqueKey,
           formatcheck::RepeatedKeys(entries, [&](const T& a, const T& b) { return key(a) == key(b); }));
    }
    Note(found, name, Rule::RecordNumbers,
         formatcheck::NumbersOutside(entries, slotCount, [](const T& entry) { return entry.RecordNr; }));
    return found;
  };
}

// The fields out of their range (rule FieldRanges) of the entries of a link file or the relation index.
template <class File>
uint64_t EntriesOutOfRange(const File& file) {
  uint64_t out = 0;
  file.ForEachEntry([&out](const auto& entry) { out += FieldsOutOfRange(entry); });
  return out;
}

// A link file: rules IndexSize, IndexOrder, FieldRanges and LinkMirrors.
template <class T>
Check JoinFileCheck(JoinFile<T>& file) {
  std::vector<Finding> found;
  CheckIndexFile(file, IndexFile<T>::EntrySize, found);
  return [name = file.DisplayName(), &file, found]() mutable {
    Note(found, name, Rule::FieldRanges, EntriesOutOfRange(std::as_const(file)));
    Note(found, name, Rule::LinkMirrors, MissingLinkMirrors(std::as_const(file)).size());
    return found;
  };
}

// The relation index: every link with its mirror.
Check RelatieIdxCheck(IndexFile<RELATIE_IDX>& index) {
  std::vector<Finding> found;
  CheckIndexFile(index, IndexFile<RELATIE_IDX>::EntrySize, found);
  return [name = index.DisplayName(), &index, found]() mutable {
    Note(found, name, Rule::LinkMirrors, MissingRelatieMirrors(std::as_const(index)).size());
    return found;
  };
}

// The relation index's links in range: a check of its own, beside the mirrors, which take longest.
Check RelatieIdxRangesCheck(IndexFile<RELATIE_IDX>& index) {
  return [name = index.DisplayName(), &index] {
    std::vector<Finding> found;
    Note(found, name, Rule::FieldRanges, EntriesOutOfRange(std::as_const(index)));
    return found;
  };
}

// An index against the slots of its data file (rules IndexSlots and IndexComplete), once the
// shares have filled `keys` with the key of every slot.
template <class T>
Check IndexSlotsCheck(IndexFile<T>& index, const std::vector<uint32_t>& keys) {
  return [name = index.DisplayName(), &index, &keys] {
    const formatcheck::SlotMatch match =
        formatcheck::MatchSlots(std::as_const(index).Entries(), keys, [](const T& e) { return IndexKey(e); });
    std::vector<Finding> found;
    Note(found, name, Rule::IndexSlots, match.Wrong);
    Note(found, name, Rule::IndexComplete, match.Missing);
    return found;
  };
}

using PoolIdSets = std::array<formatcheck::PoolIds, kTextPoolCount>;
using Missing = std::array<uint64_t, kTextPoolCount>;

// What one share counted: the text ids (0 = none) that their pool lacks (rule TextIds), and of a
// data file's slots those whose state word is neither live nor deleted (SlotStates), the live
// ones without their number (RecordKeys) and their fields out of range (FieldRanges).
struct Part {
  Missing Texts{};
  uint64_t States = 0;
  uint64_t Keys = 0;
  uint64_t Ranges = 0;
  int File = -1;  // the data file whose slots the share read, an index into kDataFiles
};

struct MissingCounter {
  const PoolIdSets& ids;
  Missing& missing;
  void operator()(orvf pool, uint32_t id) const {
    const int slot = pool - kFirstTextPool;
    if (id != 0 && !ids[slot].Contains(id)) ++missing[slot];
  }
};

// The shares of a check over `count` records, `range(first, last, part)` visiting records first to
// last - 1, in one share per thread; each share counts into a part of its own.
template <class Range>
void AddShares(std::vector<Check>& shares, std::deque<Part>& parts, uint32_t count, unsigned threads, int file,
               Range range) {
  const uint32_t share = count / threads + 1;
  for (uint32_t first = 0; first < count; first += share) {
    Part& part = parts.emplace_back();
    part.File = file;
    shares.push_back([&part, range, first, last = std::min(count, first + share)] {
      range(first, last, part);
      return std::vector<Finding>{};
    });
  }
}

// The records of a list in memory, through a copy of its pointers: the list may be sorted again
// on another thread while the checks run (the records themselves stay).
template <class List>
void AddListShares(std::vector<Check>& shares, std::deque<Part>& parts, const PoolIdSets& ids, const List& list,
                   unsigned threads) {
  using Record = std::remove_cvref_t<decltype(*list[0])>;
  auto records = std::make_shared<std::vector<const Record*>>();
  records->reserve(list.Count());
  for (uint32_t i = 0; i < list.Count(); ++i) records->push_back(&*list[i]);
  AddShares(shares, parts, static_cast<uint32_t>(records->size()), threads, -1,
            [records, &ids](uint32_t first, uint32_t last, Part& part) {
              const MissingCounter counter{ids, part.Texts};
              for (uint32_t i = first; i < last; ++i) ForEachTekstId(*(*records)[i], counter);
            });
}

// The slots among `count` laid out as DataFile.h describes them: their state words, the numbers
// of the live records (each also put in `keys`, by slot) and their fields' ranges, and with `texts`
// (a file that the opening keeps in no list) their text ids.
template <class T>
void VisitSlots(const char* bytes, uint32_t count, bool texts, const PoolIdSets& ids, uint32_t* keys, Part& part) {
  constexpr size_t kSlot = DataFile<T>::SlotSize();
  const MissingCounter counter{ids, part.Texts};
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t info = 0;
    std::memcpy(&info, bytes + i * kSlot, 4);
    if (info != 0) {
      if (info != 1) ++part.States;
      continue;
    }
    T record;
    std::memcpy(static_cast<void*>(&record), bytes + i * kSlot + 4, sizeof(T));
    keys[i] = RecordKey(record);
    if (keys[i] == 0) ++part.Keys;
    if constexpr (requires { FieldsOutOfRange(record); }) part.Ranges += FieldsOutOfRange(record);
    if constexpr (requires { ForEachTekstId(record, counter); }) {
      if (texts) ForEachTekstId(record, counter);
    }
  }
}

// Slots read at once by a share of a data file.
constexpr uint32_t kChunkSlots = 8192;

// Every slot of a data file. In direct mode the file is what the record reads see: each share
// reads its own slots from it in chunks, the file's own stream untouched. In memory mode they are
// read from a copy of the image, taken on this thread (the files may be visible to it alone, a
// repair holding the tree).
template <class T>
void AddDataFileShares(std::vector<Check>& shares, std::deque<Part>& parts, const PoolIdSets& ids, DataFile<T>& file,
                       bool texts, std::string& image, std::vector<uint32_t>& keys, unsigned threads, int index) {
  static constexpr size_t kSlot = DataFile<T>::SlotSize();
  if (!file.IsDirect()) {
    file.ReadImage(image);
    const size_t body = image.size() < DataFileBase::kHeaderSize ? 0 : image.size() - DataFileBase::kHeaderSize;
    const char* base = image.data() + DataFileBase::kHeaderSize;
    keys.assign(body / kSlot, 0);
    AddShares(shares, parts, static_cast<uint32_t>(body / kSlot), threads, index,
              [base, texts, &ids, &keys](uint32_t first, uint32_t last, Part& part) {
                VisitSlots<T>(base + first * kSlot, last - first, texts, ids, keys.data() + first, part);
              });
    return;
  }
  keys.assign(file.Count(), 0);
  AddShares(shares, parts, file.Count(), threads, index,
            [path = file.FileName(), name = file.DisplayName(), texts, &ids, &keys](uint32_t first, uint32_t last,
                                                                                   Part& part) {
              TFileStream stream(path, fmOpenRead | fmShareDenyNone | fmNoFollow);
              std::vector<char> chunk(size_t{kChunkSlots} * kSlot);
              for (uint32_t at = first; at < last; at += kChunkSlots) {
                const uint32_t n = std::min(kChunkSlots, last - at);
                const int64_t bytes = int64_t{n} * kSlot;
                stream.Seek(DataFileBase::kHeaderSize + int64_t{at} * kSlot, soBeginning);
                if (stream.Read(chunk.data(), bytes) != bytes) throw Exception(u"Kan record niet lezen uit " + name);
                VisitSlots<T>(chunk.data(), n, texts, ids, keys.data() + at, part);
              }
            });
}

// The position of a data file's kind in kDataFiles.
int DataFileIndex(orvf kind) {
  for (size_t i = 0; i < kDataFiles.size(); ++i) {
    if (kDataFiles[i].Kind == kind) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// Everything the checks take from the tree, gathered on the opening's thread (counts, the lists'
// pointers, in memory mode the data files' images); the checks then run on any thread.
struct TreeFormatChecks::Plan {
  std::vector<Check> Files;   // the pools first, then the indexes and data files
  std::vector<Check> Shares;  // the text ids, against the pools' ids that the first run fills
  std::vector<Check> Slots;   // the keys that the shares found, per file and against the indexes
  PoolIdSets Ids;
  std::deque<Part> Parts;
  std::array<std::string, kDataFiles.size()> Images;
  std::array<std::vector<uint32_t>, kDataFiles.size()> Keys;  // each slot's key, 0 without a live record
  std::array<UnicodeString, kTextPoolCount> PoolNames;  // empty for a pool that is not open
  std::array<UnicodeString, kDataFiles.size()> DataNames;
};

std::unique_ptr<TreeFormatChecks::Plan> TreeFormatChecks::MakePlan() {
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  auto plan = std::make_unique<Plan>();
  std::vector<Check> checks;
  for (const RecordFileKind& kind : kDataFiles) {
    auto* file = static_cast<DataFileBase*>(tree_.File(kind.Kind));
    if (!file->CheckBestandsGrootte()) checks.push_back([name = file->DisplayName()] {
      return std::vector<Finding>{{name, Rule::DataFileSize, 1}};
    });
  }
  checks.push_back(RelatieIdxCheck(tree_.RelatieIdx));
  checks.push_back(RelatieIdxRangesCheck(tree_.RelatieIdx));
  checks.push_back(KeyedIndexCheck(tree_.fileGeboorteIdx, &tree_.fileGeboorte, true,
                                   [](const GEBOORTE_IDX& e) { return e.Persoon; }));
  checks.push_back(KeyedIndexCheck(tree_.fileOverlijdenIdx, &tree_.fileOverlijden, true,
                                   [](const OVERLIJDEN_IDX& e) { return e.Persoon; }));
  checks.push_back(KeyedIndexCheck(tree_.fileHuwelijkIdx, &tree_.fileHuwelijk, true,
                                   [](const HUWELIJK_IDX& e) { return e.HuwelijkId; }));
  checks.push_back(
      KeyedIndexCheck(tree_.fileGroepIdx, &tree_.fileGroep, true, [](const GROEP_IDX& e) { return e.Groep; }));
  checks.push_back(KeyedIndexCheck(tree_.fileConditieIdx, &tree_.fileConditie, false,
                                   [](const CONDITIE_IDX& e) { return e.Groep; }));
  checks.push_back(KeyedIndexCheck(tree_.fileMatchIdx, &tree_.fileMatch, false,
                                   [](const MyHeritageMatchIndex& e) { return e.Persoon; }));
  checks.push_back(KeyedIndexCheck(tree_.fileMatchValueIdx, &tree_.fileMatchValue, false,
                                   [](const MyHeritageValueAddIndex& e) { return e.Persoon; }));
  checks.push_back(JoinFileCheck(tree_.fileMateriaalKoppeling));
  checks.push_back(JoinFileCheck(tree_.fileFeitKoppeling));
  checks.push_back(JoinFileCheck(tree_.fileBronKoppeling));
  checks.push_back(JoinFileCheck(tree_.fileGroepKoppeling));

  // The pools first: their ids are what the records' text ids are tested against.
  PoolIdSets& ids = plan->Ids;
  for (const TextPoolKind& kind : kTextPools) {
    const TxtFile<char16_t>* pool = tree_.textPools_[kind.Kind - kFirstTextPool].get();
    if (!pool) continue;
    plan->PoolNames[kind.Kind - kFirstTextPool] = pool->DisplayName();
    plan->Files.push_back([pool, &ids, slot = kind.Kind - kFirstTextPool] {
      formatcheck::PoolScan scan =
          formatcheck::ScanPool(pool->GetBuffer(), const_cast<TxtFile<char16_t>*>(pool)->Size());
      std::vector<Finding> found;
      Note(found, pool->DisplayName(), Rule::PoolFraming, scan.FramingBreaks);
      Note(found, pool->DisplayName(), Rule::PoolIds, scan.DuplicateIds);
      Note(found, pool->DisplayName(), Rule::PoolUnits, scan.InnerZeros);
      Note(found, pool->DisplayName(), Rule::PoolTail, scan.TornTail >= 0 ? 1 : 0);
      ids[slot] = std::move(scan.Ids);
      return found;
    });
  }
  plan->Files.insert(plan->Files.end(), checks.begin(), checks.end());

  // Every record's text ids: the lists in memory, and the data files that the opening keeps in no
  // list, read in shares as well.
  std::deque<Part>& parts = plan->Parts;
  std::vector<Check>& shares = plan->Shares;
  auto persons = std::make_shared<std::vector<const PERSOON_REC*>>();
  persons->reserve(tree_.PersonenLijst.Count());
  for (uint32_t i = 0; i < tree_.PersonenLijst.Count(); ++i) persons->push_back(tree_.PersonenLijst.GetItem(i));
  AddShares(shares, parts, static_cast<uint32_t>(persons->size()), threads, -1,
            [persons, &ids](uint32_t first, uint32_t last, Part& part) {
              const MissingCounter counter{ids, part.Texts};
              for (uint32_t i = first; i < last; ++i) {
                ForEachTekstId(*(*persons)[i], [&counter](orvf pool, uint32_t id) {
                  if (id != kMaskedSurnameId) counter(pool, id);
                });
              }
            });
  AddListShares(shares, parts, ids, tree_.FeitenLijst, threads);
  AddListShares(shares, parts, ids, tree_.BronnenLijst, threads);
  AddListShares(shares, parts, ids, tree_.MateriaalLijst, threads);
  // Through the const side, which reads the links without merging any that wait.
  AddListShares(shares, parts, ids, std::as_const(tree_.fileMateriaalKoppeling), threads);
  // Every data file's slots; the text ids too of those the opening keeps in no list.
  // With `unique`, no number of the file in two live slots (rule UniqueRecords).
  const auto addSlots = [&](auto& file, orvf kind, bool texts, bool unique) -> std::vector<uint32_t>& {
    const int index = DataFileIndex(kind);
    plan->DataNames[index] = file.DisplayName();
    std::vector<uint32_t>& keys = plan->Keys[index];
    AddDataFileShares(shares, parts, ids, file, texts, plan->Images[index], keys, threads, index);
    if (unique) {
      plan->Slots.push_back([name = file.DisplayName(), &keys] {
        std::vector<Finding> found;
        Note(found, name, Rule::UniqueRecords, formatcheck::RepeatedNumbers(keys));
        return found;
      });
    }
    return keys;
  };
  addSlots(tree_.filePersoon, orvfPersoon, false, true);
  std::vector<Check>& bySlots = plan->Slots;
  bySlots.push_back(IndexSlotsCheck(tree_.fileGeboorteIdx, addSlots(tree_.fileGeboorte, orvfGeboorte, true, true)));
  bySlots.push_back(IndexSlotsCheck(tree_.fileHuwelijkIdx, addSlots(tree_.fileHuwelijk, orvfHuwelijk, true, true)));
  bySlots.push_back(
      IndexSlotsCheck(tree_.fileOverlijdenIdx, addSlots(tree_.fileOverlijden, orvfOverlijden, true, true)));
  addSlots(tree_.fileFeit, orvfFeit, false, true);
  addSlots(tree_.fileMateriaal, orvfMateriaal, false, true);
  bySlots.push_back(IndexSlotsCheck(tree_.fileGroepIdx, addSlots(tree_.fileGroep, orvfGroep, true, true)));
  bySlots.push_back(IndexSlotsCheck(tree_.fileConditieIdx, addSlots(tree_.fileConditie, orvfConditie, false, false)));
  bySlots.push_back(IndexSlotsCheck(tree_.fileMatchIdx, addSlots(tree_.fileMatch, orvfMatch, true, false)));
  bySlots.push_back(
      IndexSlotsCheck(tree_.fileMatchValueIdx, addSlots(tree_.fileMatchValue, orvfValueAdd, false, false)));
  addSlots(tree_.fileBron, orvfBron, false, true);
  return plan;
}

std::vector<Finding> TreeFormatChecks::Run(Plan& plan) {
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<Finding> found = formatcheck::RunChecks(plan.Files, threads);
  formatcheck::RunChecks(plan.Shares, threads);
  const std::vector<Finding> bySlot = formatcheck::RunChecks(plan.Slots, threads);
  found.insert(found.end(), bySlot.begin(), bySlot.end());
  for (const TextPoolKind& kind : kTextPools) {
    const int slot = kind.Kind - kFirstTextPool;
    uint64_t count = 0;
    for (const Part& part : plan.Parts) count += part.Texts[slot];
    if (count > 0 && !plan.PoolNames[slot].IsEmpty()) found.push_back({plan.PoolNames[slot], Rule::TextIds, count});
  }
  for (size_t file = 0; file < kDataFiles.size(); ++file) {
    uint64_t states = 0;
    uint64_t keys = 0;
    uint64_t ranges = 0;
    for (const Part& part : plan.Parts) {
      if (part.File != static_cast<int>(file)) continue;
      states += part.States;
      keys += part.Keys;
      ranges += part.Ranges;
    }
    Note(found, plan.DataNames[file], Rule::SlotStates, states);
    Note(found, plan.DataNames[file], Rule::RecordKeys, keys);
    Note(found, plan.DataNames[file], Rule::FieldRanges, ranges);
  }
  return found;
}

void TreeFormatChecks::LogFindings(const std::vector<Finding>& found) {
  for (const Finding& finding : found) {
    Stamboom::Log(u"Formaatcontrole: " + finding.File + u": " + formatcheck::RuleText(finding.Broken) + u" (" +
        IntToStr(static_cast<int64_t>(finding.Count)) + u")");
  }
}

std::vector<Finding> Stamboom::CheckFormats() {
  const std::unique_ptr<TreeFormatChecks::Plan> plan = TreeFormatChecks(*this).MakePlan();
  std::vector<Finding> found = TreeFormatChecks::Run(*plan);
  TreeFormatChecks::LogFindings(found);
  return found;
}

namespace {

std::atomic<uint32_t>& BehindFromSetting() {
  static std::atomic<uint32_t> persons{Stamboom::kFormatChecksBehindFrom};
  return persons;
}

std::atomic<bool>& Held() {
  static std::atomic<bool> held{false};
  return held;
}

// The checks of an opening, run behind the window over what the opening gathered for them.
class FormatCheckThread final : public TThread {
 public:
  FormatCheckThread(std::unique_ptr<TreeFormatChecks::Plan> plan,
                    std::function<std::vector<Finding>(TreeFormatChecks::Plan&)> run)
      : plan_(std::move(plan)), run_(std::move(run)) {}
  const std::vector<Finding>& Found() const { return found_; }

 protected:
  void Execute() override {
    while (Held() && !Terminated()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!Terminated()) found_ = run_(*plan_);
  }

 private:
  std::unique_ptr<TreeFormatChecks::Plan> plan_;
  std::function<std::vector<Finding>(TreeFormatChecks::Plan&)> run_;
  std::vector<Finding> found_;
};

UnicodeString FailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return UnicodeString::FromUtf8(e.what());
  } catch (...) {
    return UnicodeString();
  }
}

}  // namespace

uint32_t TreeFormatChecks::BehindFrom() { return BehindFromSetting(); }

void Stamboom::SetFormatChecksBehindFrom(uint32_t persons) { BehindFromSetting() = persons; }

void Stamboom::HoldFormatChecks(bool hold) { Held() = hold; }

void Stamboom::SetFormatChecksBehind(std::function<void()> done) {
  checksBehind_ = true;
  checksDone_ = std::move(done);
}

void TreeFormatChecks::Start() {
  auto thread = std::make_unique<FormatCheckThread>(MakePlan(), &TreeFormatChecks::Run);
  tree_.readOnlyBeforeChecks_ = ExclusiveAccess;
  ExclusiveOwnerThread = 0;
  ExclusiveAccess = true;
  tree_.checksRunning_ = true;
  thread->SetOnTerminate([tree = &tree_](TThread* sender) {
    TreeFormatChecks(*tree).Apply(static_cast<FormatCheckThread*>(sender)->Found(), sender->FatalException());
  });
  thread->Start();
  tree_.checkThread_ = std::move(thread);
}

// A check that could not read what it checks is reported as such a failure of the opening is,
// and the tree is then kept from use as a damaged one is: its content is not known to be whole.
void TreeFormatChecks::Apply(const std::vector<Finding>& found, const std::exception_ptr& failure) {
  Stamboom& tree = tree_;
  tree.checksRunning_ = false;
  if (failure) {
    ShowError(FailureText(failure));
    tree.OpenReadOnly();
  } else if (!found.empty()) {
    LogFindings(found);
    ShowInformation(Stamboom::DamagedTreeMessage(found));
    tree.OpenReadOnly();
  } else {
    ExclusiveAccess = tree.readOnlyBeforeChecks_;
    if (tree.direct_) tree.editMark_.Attach(tree.datamap_);
    // What the opening left for a whole tree: a reused working folder's work, the folders' question.
    if (tree.reusedWorkFolder_ && !tree.readOnlyBeforeChecks_) tree.SetModified(true);
    if (Stamboom::GetCurrent() == &tree) {
      if (tree.settings_.CheckFolders(tree.map_)) tree.record_.Modified = 1;
      TreeFolderAccess::AskAboutFolders(tree);
    }
  }
  if (tree.checksDone_) tree.checksDone_();
}

// A close while the checks run waits for them; their outcome is not applied.
void TreeFormatChecks::Stop() {
  Stamboom& tree = tree_;
  if (!tree.checkThread_) return;
  tree.checkThread_->SetOnTerminate(nullptr);
  tree.checkThread_->Terminate();
  tree.checkThread_->WaitFor();
  tree.checkThread_.reset();
  if (!tree.checksRunning_) return;
  tree.checksRunning_ = false;
  ExclusiveAccess = tree.readOnlyBeforeChecks_;
}

UnicodeString Stamboom::DamagedTreeMessage(const std::vector<Finding>& findings) {
  constexpr size_t kNamed = 8;
  UnicodeString list;
  for (size_t i = 0; i < findings.size() && i < kNamed; ++i) {
    if (i > 0) list += u"; ";
    list += findings[i].File + u": " + Tr(formatcheck::RuleText(findings[i].Broken));
  }
  if (findings.size() > kNamed) list += u"; ...";
  return Tr(u"Dit bestand is de vorige keer niet goed opgeslagen") + u". " + Tr(u"Beschadigd") + u": " + list + u"." +
         kCrLf + kCrLf + Tr(u"De stamboom is alleen-lezen geopend. Herstel de stamboom met") + u" " +
         Tr(u"Bestandscontrole en -reparatie") + u" " + Tr(u"of zet de laatste veiligheidskopie terug") + u".";
}


bool Stamboom::LeaveDamagedReadOnly() {
  if (!readOnly_) return true;
  if (const auto damage = CheckFormats(); !damage.empty()) {
    ShowInformation(Tr(u"De bestandscontrole en -reparatie heeft niet alles kunnen herstellen.") + u" " +
                    DamagedTreeMessage(damage));
    OpenReadOnly();
    return false;
  }
  readOnly_ = false;
  if (direct_) editMark_.Attach(datamap_);
  return true;
}
