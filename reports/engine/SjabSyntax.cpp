// The check pass: the block parser, the option reader and the error lines.
#include <algorithm>
#include <cstdio>

#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Format.h"
#include "reports/engine/PersonSetFill.h"
#include "reports/engine/RunTags.h"
#include "reports/engine/Sjab.h"
#include "reports/engine/TagFamilies.h"
#include "settings/nsOrvelinFolder.h"

namespace {

// Ties the code that opens a block to the code that has to close it; WalkBlock reports any other
// ending through ExpectedError.
struct BlockPair {
  int32_t begin;
  int32_t end;
  bool loop;  // _USES may not stand inside it
};

// A code without a row here is walked as a tag without a body. A new block tag therefore needs its
// pair, or its end tag would end the block around it.
constexpr BlockPair kBlocks[] = {
    {5, 19, false},    {42, 44, true},    {47, 48, true},    {51, 52, true},    {58, 59, true},
    {66, 67, true},    {82, 83, true},    {90, 91, true},    {102, 103, true},  {108, 109, true},
    {110, 111, true},  {116, 117, true},  {118, 119, true},  {135, 136, true},  {137, 138, true},
    {139, 140, true},  {177, 178, true},  {180, 181, false}, {183, 184, true},  {201, 202, true},
    {225, 226, false}, {227, 228, false}, {229, 230, false}, {231, 232, false}, {311, 312, true},
    {387, 388, true},  {391, 392, false}, {544, 545, true},
};

const BlockPair* BlockOf(int32_t code) {
  for (const BlockPair& pair : kBlocks) {
    if (pair.begin == code) return &pair;
  }
  return nullptr;
}

constexpr int32_t kBegi = TagCode(u"_BEGI");
constexpr int32_t kElse = TagCode(u"_ELSE");
constexpr int32_t kFuncBegi = TagCode(u"_FUNCBEGI");
constexpr int32_t kUses = TagCode(u"_USES");
constexpr int32_t kMetaPath = TagCode(u"_METAPATH");
constexpr int32_t kOrGroup = TagCode(u"[:");

// A quoted option or a word option keeps at most this many characters.
constexpr int kMaxOptionText = 3999;

bool IsWordChar(char16_t c) { return c == u'_' || IsLetterOrDigit(c); }

// The next two characters, left unread.
void PeekTwo(extendedFile& in, char16_t& c1, char16_t& c2) {
  // Both reads are undone through the mark. At the end of the text c1 is 0 and no second character
  // is read.
  const OrvMark mark = in.GetMark();
  c1 = in.GetChar();
  c2 = c1 != 0 ? in.GetChar() : 0;
  in.GotoMark(mark);
}

// A library is named by a plain file name: it may not lead into another folder.
bool IsPlainFileName(const UnicodeString& name) {
  if (name.IsEmpty() || name == u"." || name == u"..") return false;
  for (int i = 1; i <= name.Length(); ++i) {
    const char16_t c = name[i];
    if (c == u'/' || c == u'\\' || c == 0) return false;
  }
  return true;
}

}  // namespace

Sjab::Sjab(extendedFile& report)
    : treeTags_(std::make_unique<TreeTags>(*this)),
      report_(report),
      dialogTags_(std::make_unique<DialogTags>(*this)),
      preferenceTags_(std::make_unique<PreferenceTags>(*this)),
      metaTags_(std::make_unique<MetaTags>(*this)),
      setFill_(std::make_unique<PersonSetFill>(*this)) {
  // ParseBlock compares the address of its output with this member: only walks that write here are
  // remembered.
  discard_.Open("wb");
}

Sjab::~Sjab() = default;

// Case does not matter. An unknown or empty type gives Text, for which EscapeForOutput leaves
// values unchanged.
void Sjab::SetOutputType(const UnicodeString& type) {
  const UnicodeString upper = type.UpperCase();
  if (upper == u"HTML" || upper == u"HTM") {
    outputKind_ = OutputKind::Html;
  } else if (upper == u"XML") {
    outputKind_ = OutputKind::Xml;
  } else if (upper == u"RTF") {
    outputKind_ = OutputKind::Rtf;
  } else {
    outputKind_ = OutputKind::Text;
  }
}

// --- error lines -----------------------------------------------------------------------------------

UnicodeString Sjab::ErrorFileName(const extendedFile& in) const {
  UnicodeString file = in.FileOfLine();
  // Text held in memory has no file to fall back on, so its messages can end in an empty file
  // name.
  if (file.IsEmpty() && in.Mode() != FileMode::InMemory) file = in.Name();
  return ExtractFileName(file);
}

void Sjab::TemplateError(const UnicodeString& message, int severity, const extendedFile& in) {
  // Each message counts here, but only severity 2 counts as an error. ParseBlock compares both
  // counters to see whether a walk said something, so a new kind of message has to raise them too.
  ++messageCount_;
  if (severity == 2) ++errorCount_;
  report_.Write(message + u", op regel " + IntToStr(in.LineInFile()) + u" van " + ErrorFileName(in) +
                u"\n");
}

void Sjab::ExpectedError(int32_t expected, int32_t met, int severity, const extendedFile& in) {
  ++messageCount_;
  if (severity == 2) ++errorCount_;
  report_.Write(u"Verwacht een " + tokens_.NameOfCode(expected) + u" maar er kwam een " + tokens_.NameOfCode(met) +
                u" op regel " + IntToStr(in.LineInFile()) + u" van " + ErrorFileName(in) + u"\n");
}

UnicodeString TraceLine(std::u16string_view message, std::u16string_view more, int line, const UnicodeString& file) {
  return Format(u">>%s\tRegel %4d %s\n", UnicodeString(message) + UnicodeString(more), line, file);
}

// --- the block parser ---------------------------------------------------------------------------

Sjab::SkipMemo& Sjab::SkipMemoOf(const extendedFile& in) {
  // One memo is kept per text serial, at most eight, and the one added first is dropped first. A
  // new version of the tag table empties them all, because the same characters may then read as
  // other tags. The returned reference holds only until the next call, which may erase or move
  // entries.
  constexpr size_t kTextsRemembered = 8;
  if (skipTableVersion_ != tokens_.TableVersion()) {
    skipMemos_.clear();
    skipTableVersion_ = tokens_.TableVersion();
  }
  for (SkipMemo& memo : skipMemos_) {
    if (memo.serial == in.TextSerial()) return memo;
  }
  if (skipMemos_.size() >= kTextsRemembered) skipMemos_.erase(skipMemos_.begin());
  skipMemos_.push_back({in.TextSerial(), {}, {}});
  return skipMemos_.back();
}

// Returns the code of the tag that ended the block, or 0 at the end of the text or after a stop. A
// remembered walk is replayed by jumping to its end, which would leave out messages and declared
// tags; that is why a walk with such effects is never stored.
int32_t Sjab::ParseBlock(extendedFile& in, extendedFile& out) {
  // A walk whose output is dropped is remembered by where it started, unless it left a trace
  // (a message, a declared tag, a library, a setting) or depends on a tag pushed back.
  if (&out != &discard_ || stopped_ || tokens_.HasPushBack()) return WalkBlock(in, out);
  const OrvMark start = in.GetMark();
  {
    const SkipMemo& memo = SkipMemoOf(in);
    // A place holds the index into ends plus one, so that 0 can mean unknown: the first stored
    // block is written as 1 and read back as ends[0].
    if (start.position < memo.places.size() && memo.places[start.position] != 0) {
      const SkippedBlock& known = memo.ends[memo.places[start.position] - 1];
      // The stored depth is relative to the start. A block that nests 3 levels deep is skipped
      // only if the current depth plus 3 stays within the bound; otherwise it is walked again, so
      // that the nesting error is still raised.
      if (blockDepth_ + known.depth <= kMaxBlockDepth) {
        in.GotoMark({known.end, start.line + known.lines});
        // CheckTestAfter looks at the last tag read, so a jump has to leave the same last index
        // behind as the walk did.
        tokens_.SetLastIndex(known.lastIndex);
        return known.code;
      }
    }
  }
  const int errors = errorCount_;
  const int messages = messageCount_;
  const int effects = parseEffects_;
  const uint64_t serial = in.TextSerial();
  const uint64_t version = tokens_.TableVersion();
  const int outerDeepest = deepest_;
  // The maximum is restarted to measure this walk alone, and merged with the outer one afterwards,
  // so that the enclosing walk still learns how deep its inner blocks went.
  deepest_ = blockDepth_;
  const int32_t code = WalkBlock(in, out);
  const int depth = deepest_ - blockDepth_;
  deepest_ = std::max(outerDeepest, deepest_);
  if (errors != errorCount_ || messages != messageCount_ || effects != parseEffects_ || stopped_ ||
      tokens_.HasPushBack() || serial != in.TextSerial() || version != tokens_.TableVersion()) {
    return code;
  }
  // Fetched again on purpose: nested ParseBlock calls during the walk may have removed or moved
  // the entry found before.
  SkipMemo& memo = SkipMemoOf(in);
  if (start.position >= memo.places.size()) {
    // Grows to at least double, to keep copying rare: 100 places become 200 for position 120, and
    // 251 for position 250. New places are 0, so unknown.
    memo.places.resize(std::max(size_t{start.position} + 1, memo.places.size() * 2), 0);
  }
  const OrvMark end = in.GetMark();
  memo.ends.push_back({end.position, end.line - start.line, tokens_.LastIndex(), code, depth});
  memo.places[start.position] = static_cast<uint32_t>(memo.ends.size());
  return code;
}

int32_t Sjab::WalkBlock(extendedFile& in, extendedFile& out) {
  // Nesting is bounded, so that a hostile template cannot exhaust the stack: past the bound the
  // parse stops, with one counted error.
  DepthGuard guard(blockDepth_);
  deepest_ = std::max(deepest_, blockDepth_);
  if (blockDepth_ > kMaxBlockDepth && !stopped_) {
    TemplateError(u"Blokken te diep genest", 2, in);
    stopped_ = true;
  }
  Parms parms;
  for (;;) {
    // Once stopped, each level returns 0 at its next turn, and the missing end tags that follow
    // from it are not reported.
    if (stopped_) return 0;
    int index = 0;
    const int32_t code = tokens_.NextToken(in, out, index, false, 0);
    if (code == 0) return 0;
    const TagTokens::Row& row = tokens_.Entry(index);
    ClearOptions(parms);
    int count = 0;
    if ((row.Flags & TagFlag::NoOptions) == 0) {
      environment fresh;
      // Skip mode makes ReadOptionWord walk an option group with ParseBlock instead of executing
      // it.
      fresh.mode = environment::Skip;
      count = ReadOptions(in, out, parms, 0, fresh);
    }
    // This comes after the options are read, so that options behind an end tag are consumed with
    // it and do not stay behind as text.
    if ((row.Flags & TagFlag::EndsBlock) != 0) return code;
    if (count == 0 && (row.Flags & TagFlag::OptionsRequired) != 0) {
      TemplateError(u"Verplichte optie tussen () niet gevonden", 2, in);
    }
    char16_t c1 = 0;
    char16_t c2 = 0;
    PeekTwo(in, c1, c2);
    if ((row.Flags & TagFlag::TestRequired) != 0 && c1 != u'?') {
      TemplateError(u"Geen vraagteken achter Orvelin TAG", 0, in);
    }
    // A question mark directly followed by ] is not taken as a test.
    if (c1 == u'?' && c2 != u']' && (row.Flags & TagFlag::NoTestCheck) == 0) {
      int next = 0;
      const int32_t followed = tokens_.NextToken(in, out, next, false, 0);
      // The tag is only looked at. Pushed back, it is what the next turn of the loop reads, so the
      // block behind the test is still parsed as a block.
      tokens_.PushBack(next);
      if (followed != kBegi) TemplateError(u"Geen _BEGIN achter een test", 2, in);
    }

    if (code == kFuncBegi && count >= 1 && parms[0].kind == Parm::Text) {
      // Declaring a tag changes later parsing, so the counter keeps the walks around it from being
      // remembered.
      ++parseEffects_;
      in.SkipLineEnd();
      tokens_.AddUserTag(in, parms[0].text);
    }
    if (const BlockPair* block = BlockOf(code)) {
      if (block->loop) ++loopDepth;
      int32_t ended = ParseBlock(in, out);
      // An _ELSE ends the first half of the block only; the second call reads on to the real end.
      if (code == kBegi && ended == kElse) ended = ParseBlock(in, out);
      // Lowered before the mismatch can return, so that the loop count stays balanced on each
      // path.
      if (block->loop) --loopDepth;
      if (ended != block->end) {
        if (!stopped_) ExpectedError(block->end, ended, 2, in);
        // The foreign end tag is handed to the caller, because it may be the one the enclosing
        // block waits for. One forgotten inner end then costs one message, and the outer block
        // still closes normally.
        return ended;
      }
    } else if (code == kUses) {
      ++parseEffects_;
      if (loopDepth != 0) TemplateError(u"_USES aangeroepen binnen een loop", 2, in);
      if (count >= 1 && parms[0].kind == Parm::Text) {
        SearchLibrary(in, parms[0].text);
      } else {
        NoteLibrarySearch(u'0');
      }
    } else if (code == kMetaPath) {
      ++parseEffects_;
      runMarker = 0;
    } else if (code != TagCode(u"_SETFILL")) {
      // A tag without a body had its test checked above. The tags that fall through are checked
      // once more, since the reading position may have moved past a whole block.
      continue;
    }
    CheckTestAfter(in, out);
  }
}

void Sjab::CheckTestAfter(extendedFile& in, extendedFile& out) {
  // After a block the last tag read is its end tag, so that tag's flag decides here, not the flag
  // of the opening tag.
  if ((tokens_.Entry(tokens_.LastIndex()).Flags & TagFlag::NoTestCheck) != 0) return;
  char16_t c1 = 0;
  char16_t c2 = 0;
  PeekTwo(in, c1, c2);
  if (c1 != u'?' || c2 == u']') return;
  int next = 0;
  const int32_t followed = tokens_.NextToken(in, out, next, false, 0);
  tokens_.PushBack(next);
  if (followed != kBegi) TemplateError(u"Geen _BEGIN achter een test", 2, in);
}

void Sjab::SearchLibrary(extendedFile& in, const UnicodeString& name) {
  if (!IsPlainFileName(name)) {
    TemplateError(u"Ongeldige naam van een bibliotheek", 2, in);
    NoteLibrarySearch(u'0');
    return;
  }
  struct Candidate {
    UnicodeString path;
    char16_t note;
  };
  // The order is the priority: the folder of the report, the search folder, the user libraries
  // unless libraryFlag_ is set, and last the shared ones. The note records which place delivered.
  std::vector<Candidate> candidates;
  // Text in memory has no folder of its own, so it has no neighbouring files to try.
  if (in.Mode() != FileMode::InMemory) {
    const UnicodeString folder = IncludeTrailingPathDelimiter(ExtractFilePath(in.Name()));
    candidates.push_back({folder + name + u".qsjl", u'1'});
    candidates.push_back({folder + name + u".cfg", u'1'});
  }
  if (!searchFolder_.IsEmpty()) candidates.push_back({IncludeTrailingPathDelimiter(searchFolder_) + name + u".qsjl", u'3'});
  if (!libraryFlag_) {
    candidates.push_back({IncludeTrailingPathDelimiter(nsOrvelinFolder::GetPluginFolder()) + u"lib User/" + name + u".qsjl", u'2'});
  }
  candidates.push_back({IncludeTrailingPathDelimiter(nsOrvelinFolder::GetSjablonenFolder()) + u"lib Orvelin/" + name + u".qsjl", u'4'});
  for (const Candidate& candidate : candidates) {
    if (!FileSystem::FileExists(candidate.path)) continue;
    // A library named again (or naming itself) is joined once: its text is already there.
    const UnicodeString resolved = FileSystem::CanonicalPath(candidate.path);
    // A candidate that exists but cannot be joined does not end the search. Its path is recorded
    // only after success, in canonical form, so that two spellings of one path count as the same
    // library.
    if (joined_.count(resolved) != 0 || in.Join(candidate.path)) {
      joined_.insert(resolved);
      NoteLibrarySearch(candidate.note);
      return;
    }
  }
  NoteLibrarySearch(u'0');
}

// --- options ---------------------------------------------------------------------------------------

int Sjab::ReadOptions(extendedFile& in, extendedFile& out, Parms& parms, int modeFlag, const environment& env) {
  const OrvMark start = in.GetMark();
  char16_t c = in.SkipSpaces();
  if (c != u'(') {
    // Without an opening parenthesis the skipped spaces belong to the text, so the position goes
    // back to before them.
    in.GotoMark(start);
    return 0;
  }
  int count = 0;
  for (;;) {
    c = in.SkipSpaces();
    if (c == u')' || c == 0) break;
    Parm& parm = parms[static_cast<size_t>(count)];
    parm = Parm();
    if (c == u'"') {
      std::u16string text;
      for (char16_t d = in.GetChar(); d != 0 && d != u'"'; d = in.GetChar()) {
        // Characters past the limit are still read but not kept, so that reading resumes behind
        // the closing quote. A quote cannot be escaped inside the text.
        if (text.size() < kMaxOptionText) text += d;
      }
      parm.SetText(UnicodeString(text), 0);
    } else if ((c >= u'0' && c <= u'9') || c == u'-') {
      const bool negative = c == u'-';
      char16_t d = negative ? in.GetChar() : c;
      uint32_t value = 0;  // wraps like a 32-bit word on an endless digit run
      while (d >= u'0' && d <= u'9') {
        value = value * 10u + static_cast<uint32_t>(d - u'0');
        d = in.GetChar();
      }
      in.UngetChar(d);
      // For -12 the digits give 12, and 0 - 12 wraps to 4294967284, which as an int is -12. A
      // minus without digits gives 0.
      if (negative) value = 0u - value;
      parm.SetNumber(static_cast<int>(value));
    } else {
      ReadOptionWord(in, out, c, parm, modeFlag, env);
    }
    ++count;
    c = in.SkipSpaces();
    // The count check keeps the index into parms below kMaxOptions. A trailing comma adds nothing:
    // (1,) gives one option, because the loop then meets the closing parenthesis.
    if (c != u',' || count >= kMaxOptions) break;
  }
  in.UngetChar(c);
  const char16_t close = in.SkipSpaces();
  if (close != u')') in.UngetChar(close);
  return count;
}

void Sjab::ReadOptionWord(extendedFile& in, extendedFile& /*out*/, char16_t first, Parm& parm, int modeFlag,
                          const environment& env) {
  (void)modeFlag;
  std::u16string word;
  if (first == u'[') {
    // A bracket takes exactly one more character along, which is enough to find the group opener
    // [: in the tag table.
    word = {first, in.GetChar()};
  } else if (IsWordChar(first)) {
    char16_t d = first;
    while (d != 0 && IsWordChar(d)) {
      if (word.size() < kMaxOptionText) word += d;
      d = in.GetChar();
    }
    in.UngetChar(d);
  } else {
    in.UngetChar(first);
  }
  const int index = tokens_.Find(word);
  if (index < 0) {
    parm.SetText(UnicodeString(word), 0);
    return;
  }
  const TagTokens::Row& row = tokens_.Entry(index);
  if (row.Code == kOrGroup) {
    // The group's output text becomes the option: walked as in the check pass when the caller
    // skips, run as an OR block otherwise.
    UnicodeString text;
    extendedFile buffer(&text, FileMode::InMemory);
    buffer.Open("wb");
    if (env.mode == environment::Skip) {
      const int32_t ended = ParseBlock(in, buffer);
      if (ended != TagCode(u":]") && !stopped_) ExpectedError(TagCode(u":]"), ended, 2, in);
    } else {
      environment copy = env;
      const bool dateOptions = env.callType == 1;
      if (copy.callType == 0) copy.callType = 4;
      copy.mode = environment::Or;
      // For a caller with callType 1 the group's text counts only if the block returned something
      // other than 0; other callers keep whatever was written.
      if (ExecuteBlock(in, buffer, copy, false) == 0 && dateOptions) text = UnicodeString();
    }
    parm.SetText(text, 1);
    return;
  }
  // A known tag is not evaluated here: the option carries its code and table index, and the caller
  // decides what to do with them.
  parm.code = row.Code;
  parm.SetTagIndex(index);
}
