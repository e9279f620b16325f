// The check pass: the text split into lines, records numbered and counted, handlers chosen, and the
// relation index grown once for every family link of the file. A large text is read in stretches
// by several threads; the stretches are taken in in file order, so that lines, numbers, messages
// and their order are those of one reading from start to end.
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "core/Translate.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomScanner.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Thread.h"
#include "tree/Stamboom.h"
#include "tree/StamboomRelaties.h"

namespace {

// Pending events are handled this often: once per line would cost more than the reading itself.
constexpr uint32_t kLinesPerPump = 256;
// Below the average record (some 250 characters in generated and real files), so that the
// cross-references are seldom rehashed, yet not so far below that the slots are mostly free.
constexpr uint32_t kCharactersPerRecord = 200;
// More threads gain little: taking the stretches in on one thread is then what the pass waits for.
constexpr unsigned kMostThreads = 8;

// The starts of the stretches of [from, length): each at least `stretch` characters after the one
// before, at the start of a level-0 line (a "0" and a blank, so that its level fits whatever
// the stretch before ended with). The reading of the text passes through every start: a
// line start there follows a line end, except before from + 2, where the text's first line may
// take a leading line end into itself.
std::vector<uint32_t> StretchStarts(const char16_t* text, uint32_t from, uint32_t length, uint32_t stretch) {
  std::vector<uint32_t> starts{from};
  uint64_t target = uint64_t(from) + std::max<uint32_t>(stretch, 2);
  while (target < length) {
    auto p = static_cast<uint32_t>(target);
    while (p + 1 < length && !(text[p] == u'0' && IsLineEnd(text[p - 1]) && (text[p + 1] == u' ' || text[p + 1] == u'\t')))
      ++p;
    if (p + 1 >= length) break;
    starts.push_back(p);
    target = uint64_t(p) + std::max<uint32_t>(stretch, 2);
  }
  return starts;
}

// The most lines that the reading of [from, to) can keep: every kept line ends in a run of line
// ends and zeros that starts at a line end right after another character (or at `from`), no two
// lines share a run, and only a stretch that does not end in a line end can keep one line more.
uint32_t MostLines(const char16_t* text, uint32_t from, uint32_t to) {
  if (from >= to) return 1;
  uint32_t runs = IsLineEnd(text[from]) ? 1 : 0;
  for (uint32_t i = from + 1; i < to; ++i) runs += IsLineEnd(text[i]) && !IsLineEnd(text[i - 1]);
  return IsLineEnd(text[to - 1]) ? runs : runs + 1;
}

}  // namespace

// One check pass: the stretches, the threads that read them, and the reader that takes them in.
class GedcomCheckRun {
 public:
  explicit GedcomCheckRun(Gedcom& reader) : reader_(reader) {}
  GedcomCheckRun(const GedcomCheckRun&) = delete;
  GedcomCheckRun& operator=(const GedcomCheckRun&) = delete;

  // Reads the text from the reader's Position into its lines, counts and cross-references.
  void Read();

 private:
  // The first stretch is read on the reader's own thread, as the whole text would be: with the
  // pending events handled and the progress reported as it goes.
  struct ReaderControl {
    Gedcom& reader;
    bool Stopped() const { return reader.State == 2; }
    void Turn() {
      if (reader.ProcessMessages && ++reader.linesSincePump_ >= kLinesPerPump) {
        reader.linesSincePump_ = 0;
        reader.ProcessMessages();
      }
    }
    void Step(uint32_t position) {
      reader.reportedProgress_ = position;
      if (reader.OnProgress) reader.OnProgress(reader.Length + 1, position);
    }
  };
  // Another stretch keeps its progress steps until it is taken in.
  struct StretchControl {
    const std::atomic<bool>& stop;
    GedcomStretch& out;
    bool Stopped() const { return stop.load(std::memory_order_relaxed); }
    void Turn() {}
    void Step(uint32_t position) { out.Steps.push_back(position); }
  };
  uint32_t StretchCount() const { return static_cast<uint32_t>(starts_.size()); }
  uint32_t StretchEnd(uint32_t k) const { return k + 1 < StretchCount() ? starts_[k + 1] : reader_.Length; }
  // The part of the reader's thread: the bounds, the first stretch, and every stretch taken in.
  void ReadHere();
  // Lets the other threads end once the reading is over or has failed.
  void Stop();
  // The part of the other threads: the stretches' bounds, then the stretches, until none is left.
  void Work();
  void CountNext();
  bool ScanNext();
  void Scan(uint32_t k);
  // Waits until stretch `k` is read, reading unclaimed ones meanwhile.
  void AwaitStretch(uint32_t k);
  // Takes stretch `k` in; false when the reading ends with it.
  bool TakeIn(uint32_t k);
  void TakeInMessages(const GedcomStretch& stretch, size_t& next, uint32_t upTo, uint32_t base);
  void TakeInRecord(GedcomStretch& stretch, const GedcomStretch::Record& record, uint32_t base);

  Gedcom& reader_;
  std::vector<uint32_t> starts_;
  std::vector<uint32_t> bounds_;
  std::vector<GedcomStretch> stretches_;
  std::vector<GedcomLines::Part> parts_;
  bool logging_ = false;
  uint32_t linesTaken_ = 0;  // the lines of the stretches taken in
  uint32_t taken_ = 0;       // the stretches taken in

  std::atomic<uint32_t> nextCount_{0};
  std::atomic<uint32_t> nextScan_{1};  // the first stretch is the reader's own
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  uint32_t boundsDone_ = 0;  // the stretches whose bound is counted
  bool split_ = false;         // the parts exist
  std::vector<char> done_;     // each stretch read (or failed)
  std::vector<std::exception_ptr> errors_;
};

void GedcomCheckRun::Stop() {
  std::lock_guard lock(mutex_);
  stop_ = true;
  changed_.notify_all();
}

void GedcomCheckRun::Work() {
  CountNext();
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return split_ || stop_; });
  }
  while (!stop_ && ScanNext()) {
  }
}

void GedcomCheckRun::CountNext() {
  uint32_t counted = 0;
  for (uint32_t k = nextCount_++; k < StretchCount(); k = nextCount_++, ++counted)
    bounds_[k] = MostLines(reader_.Text, starts_[k], StretchEnd(k));
  std::lock_guard lock(mutex_);
  boundsDone_ += counted;
  changed_.notify_all();
}

bool GedcomCheckRun::ScanNext() {
  const uint32_t k = nextScan_++;
  if (k >= StretchCount()) return false;
  Scan(k);
  return true;
}

void GedcomCheckRun::Scan(uint32_t k) {
  try {
    GedcomScanner scanner(reader_.Text, starts_[k], StretchEnd(k), false, false, logging_, stretches_[k]);
    StretchControl control{stop_, stretches_[k]};
    scanner.Run(control);
  } catch (...) {
    errors_[k] = std::current_exception();
  }
  std::lock_guard lock(mutex_);
  done_[k] = 1;
  changed_.notify_all();
}

void GedcomCheckRun::AwaitStretch(uint32_t k) {
  std::unique_lock lock(mutex_);
  while (!done_[k]) {
    lock.unlock();
    const bool scanned = ScanNext();
    lock.lock();
    if (!scanned) changed_.wait(lock, [&] { return done_[k] != 0; });
  }
}

void GedcomCheckRun::Read() {
  logging_ = static_cast<bool>(reader_.OnLog);
  starts_ = StretchStarts(reader_.Text, reader_.Position, reader_.Length, reader_.StretchChars);
  const uint32_t count = StretchCount();
  bounds_.assign(count, 0);
  stretches_.resize(count);
  done_.assign(count, 0);
  errors_.resize(count);
  const std::thread::id here = std::this_thread::get_id();
  RunOnThreads(std::min(kMostThreads, count), [&] {
    if (std::this_thread::get_id() != here) return Work();
    try {
      ReadHere();
    } catch (...) {
      // The list keeps the lines it held before.
      Stop();
      throw;
    }
    Stop();
  });
  for (uint32_t k = 0; k < count; ++k) parts_[k] = std::move(stretches_[k].Lines);
  reader_.Lines.Join(parts_, taken_);
}

void GedcomCheckRun::ReadHere() {
  const uint32_t count = StretchCount();
  CountNext();
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return boundsDone_ == count; });
  }
  parts_ = reader_.Lines.Split(bounds_);
  for (uint32_t k = 0; k < count; ++k) stretches_[k].Lines = std::move(parts_[k]);
  {
    std::lock_guard lock(mutex_);
    split_ = true;
    changed_.notify_all();
  }
  GedcomScanner first(reader_.Text, starts_[0], StretchEnd(0), reader_.AtEol, reader_.AtEof, logging_, stretches_[0]);
  ReaderControl control{reader_};
  first.Run(control);
  for (uint32_t k = 0; k < count; ++k) {
    if (k > 0) {
      AwaitStretch(k);
      if (errors_[k]) std::rethrow_exception(errors_[k]);
      // Pending events once per stretch: the user may stop the run here too.
      if (reader_.ProcessMessages) reader_.ProcessMessages();
    }
    ++taken_;
    if (!TakeIn(k) || reader_.State == 2) break;
  }
}

bool GedcomCheckRun::TakeIn(uint32_t k) {
  GedcomStretch& stretch = stretches_[k];
  Gedcom& r = reader_;
  const uint32_t base = linesTaken_;
  if (k > 0 && r.OnProgress) {
    for (uint32_t position : stretch.Steps) r.OnProgress(r.Length + 1, position);
  }
  if (!stretch.Steps.empty()) r.reportedProgress_ = stretch.Steps.back();
  size_t message = 0;
  // The slots are looked up far apart: each is asked for some records before it is needed.
  constexpr size_t kAhead = 16;
  const std::vector<GedcomStretch::Record>& records = stretch.Records;
  for (size_t i = 0; i < records.size(); ++i) {
    if (i + kAhead < records.size()) r.Xrefs.Prefetch(records[i + kAhead].Hash);
    TakeInMessages(stretch, message, records[i].Line, base);
    TakeInRecord(stretch, records[i], base);
  }
  TakeInMessages(stretch, message, UINT32_MAX, base);
  if (stretch.Head != GedcomStretch::kNone) r.HeadIndex = base + stretch.Head;
  r.NoteCount += stretch.Notes;
  r.SourceCount += stretch.Sources;
  r.MediaCount += stretch.Media;
  // The members counted before a family record belong to the family before it.
  GedcomStretch::Members open{r.HusbandCount, r.WifeCount, r.ChildCount};
  if (stretch.HasFamily) {
    open.Add(stretch.Leading);
    r.LinkCount += open.Links() + stretch.InnerLinks;
    open = stretch.Trailing;
  } else {
    open.Add(stretch.Trailing);
  }
  r.HusbandCount = open.Husbands;
  r.WifeCount = open.Wives;
  r.ChildCount = open.Children;
  r.Position = stretch.Position;
  r.AtEol = stretch.AtEol;
  r.AtEof = stretch.AtEof;
  linesTaken_ += static_cast<uint32_t>(stretch.Lines.size());
  return !stretch.Trailer;
}

// The messages of the lines before `upTo`, which came before that line's in the reading.
void GedcomCheckRun::TakeInMessages(const GedcomStretch& stretch, size_t& next, uint32_t upTo, uint32_t base) {
  Gedcom& r = reader_;
  for (; next < stretch.Messages.size() && stretch.Messages[next].Line <= upTo; ++next) {
    const GedcomStretch::Message& m = stretch.Messages[next];
    const UnicodeString line = IntToStr(base + m.Line + 1);
    switch (m.Kind) {
      case GedcomStretch::kStructure: {
        const UnicodeString message = u"GEDCOM-structuur onjuist op regel " + line;
        Diag::SendError(message);
        r.Log(message, 1);
        break;
      }
      case GedcomStretch::kLevel:
        r.Log(u"Regel " + line + u": het niveau past niet (hoogstens twee cijfers en hoogstens één dieper dan de regel "
                  u"ervoor); de regel en de regels eronder worden overgeslagen",
              1);
        break;
      case GedcomStretch::kEmptyTag: r.Log(u"Regel " + line + u" is leeg", 1); break;
      case GedcomStretch::kUnknownTag:
        if (r.UnknownTags.insert(UnicodeString(m.Tag)).second)
          r.Log(u"Onbekende tag " + UnicodeString(m.Tag) + u" op regel " + line, 1);
        break;
    }
  }
}

void GedcomCheckRun::TakeInRecord(GedcomStretch& stretch, const GedcomStretch::Record& record, uint32_t base) {
  Gedcom& r = reader_;
  Xreference entry;
  entry.Xref = std::u16string_view(r.Text + record.Xref, record.Length);
  entry.Line = base + record.Line;
  entry.Defined = true;
  entry.Kind = record.Kind;
  if (record.Kind == rkIndi) {
    ++r.PersonCount;
    r.IndiLines.push_back(entry.Line);
    entry.Number = r.NextPersonNo++;
  } else if (record.Kind == rkFam) {
    ++r.FamilyCount;
    r.FamLines.push_back(entry.Line);
    entry.Number = r.Tree->Relaties().NewHuwelijkId();
  } else if (record.Kind == rkSour || record.Kind == rkNote || record.Kind == rkObje || record.Kind == rkRepo) {
    r.OtherRecordLines.push_back(entry.Line);
  }
  if (entry.Number != 0) stretch.Lines.SetNumber(record.Line, entry.Number);
  auto [found, inserted] = r.Xrefs.try_emplace(entry.Xref, record.Hash);
  // Each record keeps the number it was given; pointers resolve to the later one.
  if (!inserted && found->Defined)
    r.Log(u"Dubbele verwijzing " + UnicodeString(entry.Xref) + u" op regel " + IntToStr(entry.Line + 1) +
              u": verwijzingen gaan naar dit laatste record",
          1);
  *found = entry;
}

void Gedcom::CheckFile() {
  static const UnicodeString kTitle = u"GEDCOM-bestand controleren";
  Log(kTitle, 0);
  if (OnStatus) OnStatus(TranslateString(TheTranslate(), kTitle));
  if (OnProgress) OnProgress(Length + 1, Position);
  reportedProgress_ = Position;
  Xrefs.reserve(Length / kCharactersPerRecord + 16);
  GedcomCheckRun(*this).Read();
  if (State == 2) return;
  LinkCount += GedcomStretch::Members{HusbandCount, WifeCount, ChildCount}.Links();
  HusbandCount = WifeCount = ChildCount = 0;
  StamboomRelaties& relations = Tree->Relaties();
  RelationPos = relations.Links().Count();
  if (LinkCount != 0 && !relations.ReserveLinks(RelationPos + LinkCount)) {
    Diag::SendError(u"Onvoldoende geheugen");
    Log(u"Onvoldoende geheugen", 1);
    throw Exception(u"Onvoldoende geheugen");
  }
  Log(kTitle + u" gereed", 0);
  Log(u"Personen: " + IntToStr(PersonCount), 0);
  Log(u"Families: " + IntToStr(FamilyCount), 0);
  Log(u"Notities: " + IntToStr(NoteCount), 0);
  Log(u"Bronnen: " + IntToStr(SourceCount), 0);
  Log(u"Materiaal: " + IntToStr(MediaCount), 0);
  Log(u"Koppelingen: " + IntToStr(LinkCount / 2), 0);
}

// ---- The line list.

namespace {

// Room in `block` for `count` items of `size` bytes; std::bad_alloc when there is none.
void EnsureRoom(LargeMemory::GrowingBlock& block, size_t count, size_t size) {
  if (count > SIZE_MAX / size || !block.Reserve(count * size)) throw std::bad_alloc();
}

}  // namespace

void GedcomLines::reserve(size_t count) { EnsureRoom(lines_, count, sizeof(Stored)); }

void GedcomLines::clear() {
  lines_.Release();
  dates_.Release();
  count_ = dateCount_ = 0;
  rare_.FarValues.clear();
}

uint32_t GedcomLines::OffsetOf(const char16_t* base, std::u16string_view view) {
  return view.data() ? static_cast<uint32_t>(view.data() - base) : kAbsent;
}

std::u16string_view GedcomLines::View(uint32_t offset, uint32_t length) const {
  return offset == kAbsent ? std::u16string_view() : std::u16string_view(base_ + offset, length);
}

// A line keeps what ParseDateValue says of its date in two bits.
static_assert((Gedcom::kDateDualYear | Gedcom::kDateNotHeld) < 4);

bool GedcomLines::Encode(const GedcomLine& line, const char16_t* base, uint32_t index, Rare& rare, Stored& stored) {
  stored = Stored();
  stored.TagOffset = OffsetOf(base, line.TagText);
  stored.TagLength = static_cast<uint8_t>(line.TagText.size());
  const std::u16string_view value = line.HasPointer() ? line.Pointer : line.Value;
  if (value.data()) {
    const uint32_t offset = OffsetOf(base, value);
    const uint64_t start = uint64_t(offset) - stored.TagOffset;  // wraps above the limit for no tag
    if (start < kFarValue && value.size() < UINT16_MAX) {
      stored.ValueStart = static_cast<uint16_t>(start);
      stored.ValueLength = static_cast<uint16_t>(value.size());
    } else {
      stored.ValueStart = kFarValue;
      *rare.FarValues.try_emplace(index).first = {offset, static_cast<uint32_t>(value.size())};
    }
  }
  stored.HasPointer = line.HasPointer();
  stored.IsRecord = line.IsRecord;
  stored.Type = static_cast<uint32_t>(line.Type + kTypeBias);
  stored.Level = line.Level;
  stored.DateRemarks = line.DateRemarks;
  if (line.IsRecord) {
    stored.Extra = line.Number;
    return false;
  }
  return line.Date1 != 0 || line.Date2 != 0;
}

void GedcomLines::push_back(const GedcomLine& line) {
  EnsureRoom(lines_, size_t(count_) + 1, sizeof(Stored));
  Stored& stored = Lines()[count_];
  if (Encode(line, base_, count_, rare_, stored)) {
    EnsureRoom(dates_, size_t(dateCount_) + 1, sizeof(Dates));
    DateTable()[dateCount_] = {line.Date1, line.Date2};
    stored.Extra = ++dateCount_;
  }
  ++count_;
}

void GedcomLines::emplace_back() {
  EnsureRoom(lines_, size_t(count_) + 1, sizeof(Stored));
  Lines()[count_++] = Stored();
}

std::vector<GedcomLines::Part> GedcomLines::Split(const std::vector<uint32_t>& capacities) {
  uint64_t total = 0;
  for (uint32_t capacity : capacities) total += capacity;
  if (count_ + total > UINT32_MAX) throw std::length_error("GedcomLines::Split");
  EnsureRoom(lines_, count_ + total, sizeof(Stored));
  std::vector<Part> parts(capacities.size());
  uint32_t offset = 0;
  for (size_t k = 0; k < parts.size(); ++k) {
    Part& part = parts[k];
    part.lines_ = Lines() + count_ + offset;
    part.capacity_ = capacities[k];
    part.base_ = base_;
    offset += capacities[k];
  }
  return parts;
}

void GedcomLines::Join(std::vector<Part>& parts, size_t count) {
  uint64_t dates = dateCount_;
  for (size_t k = 0; k < count; ++k) dates += parts[k].dates_.size();
  if (dates > UINT32_MAX) throw std::length_error("GedcomLines::Join");
  EnsureRoom(dates_, dates, sizeof(Dates));
  for (size_t k = 0; k < count; ++k) {
    Part& part = parts[k];
    Stored* to = Lines() + count_;
    // A part that kept fewer lines than its room leaves a gap before the next one.
    if (part.lines_ != to) std::memmove(to, part.lines_, size_t(part.count_) * sizeof(Stored));
    for (uint32_t index : part.dateLines_) to[index].Extra += dateCount_;
    if (!part.dates_.empty())
      std::memcpy(DateTable() + dateCount_, part.dates_.data(), part.dates_.size() * sizeof(Dates));
    dateCount_ += static_cast<uint32_t>(part.dates_.size());
    part.rare_.FarValues.ForEach(
        [&](uint32_t index, const FarValue& value) { *rare_.FarValues.try_emplace(count_ + index).first = value; });
    count_ += part.count_;
  }
  parts.clear();
}

GedcomLines::Stored* GedcomLines::Part::Next() {
  if (count_ >= capacity_) throw std::length_error("GedcomLines::Part: more lines than its room");
  return lines_ + count_++;
}

void GedcomLines::Part::push_back(const GedcomLine& line) {
  const uint32_t index = count_;
  Stored& stored = *Next();
  if (Encode(line, base_, index, rare_, stored)) {
    dates_.push_back({line.Date1, line.Date2});
    dateLines_.push_back(index);
    stored.Extra = static_cast<uint32_t>(dates_.size());
  }
}

void GedcomLines::Part::emplace_back() { *Next() = Stored(); }

void GedcomLines::Part::SetNumber(size_t index, uint32_t number) { lines_[index].Extra = number; }

GedcomLine GedcomLines::operator[](size_t index) const {
  const Stored& stored = Line(index);
  GedcomLine line;
  line.Level = stored.Level;
  line.Type = static_cast<int>(stored.Type) - kTypeBias;
  std::u16string_view value;
  if (stored.ValueStart == kFarValue) {
    const FarValue& far = *rare_.FarValues.find(static_cast<uint32_t>(index));
    value = View(far.Offset, far.Length);
  } else if (stored.ValueStart != kNoValue) {
    value = View(stored.TagOffset + stored.ValueStart, stored.ValueLength);
  }
  if (stored.HasPointer) {
    line.Pointer = value;
    line.Value = std::u16string_view(value.data() + value.size(), 0);
  } else {
    line.Value = value;
  }
  line.TagText = View(stored.TagOffset, stored.TagLength);
  line.IsRecord = stored.IsRecord;
  line.DateRemarks = static_cast<uint8_t>(stored.DateRemarks);
  if (stored.IsRecord) {
    line.Number = stored.Extra;
  } else if (stored.Extra != 0) {
    const Dates& dates = reinterpret_cast<const Dates*>(dates_.Data())[stored.Extra - 1];
    line.Date1 = dates.Date1;
    line.Date2 = dates.Date2;
  }
  return line;
}
