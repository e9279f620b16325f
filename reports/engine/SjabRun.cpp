// Running a template: the two passes, the block executor, tests, user-tag calls and the structure
// tags of the evaluator.
#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "core/TimeOfDay.h"
#include "reports/engine/RunTags.h"
#include "reports/engine/Sjab.h"
#include "reports/engine/TagFamilies.h"

// Trace texts of known length: a view of a plain pointer counts its units at every call, traced or not.
using namespace std::string_view_literals;

namespace {

constexpr int32_t kBegi = TagCode(u"_BEGI");
constexpr int32_t kElse = TagCode(u"_ELSE");
constexpr int32_t kEnd = TagCode(u"_END");
constexpr int32_t kBrk = TagCode(u"_BRK");
// The end that ParseBlock has to report when the rest of an AND block is passed over.
constexpr int32_t kAndEnd = TagCode(u"&]");
constexpr int32_t kSetExp = TagCode(u"_SETEXP");

// Shared by every engine in the process, and atomic so that two threads starting at once can't
// both get in.
std::atomic<bool> g_running{false};

// User tags are kept out because their row uses Kind for something else: CallUserTag hands it to
// BodyStart to find the body. Read as a tag kind it could look like the start of a block by
// chance.
bool IsBlockBegin(const TagTokens::Row& row) {
  return row.Code != kUserTagCode && (row.Kind == TagKind::BlockBegin || row.Kind == TagKind::ListBlockBegin);
}

// The kind of a tag code, -1 for a code that no row carries.
int KindOfCode(int32_t code) {
  // Built once from the tag table and indexed by code, so a lookup costs no search. Codes outside
  // 0 to kUserTagCode have no place in it and are answered with -1.
  static const std::array<int8_t, kUserTagCode + 1> kinds = [] {
    std::array<int8_t, kUserTagCode + 1> k{};
    k.fill(-1);
    for (const TagEntry& entry : kTagTable) {
      if (entry.Code >= 0 && entry.Code <= kUserTagCode) k[static_cast<size_t>(entry.Code)] = static_cast<int8_t>(entry.Kind);
    }
    return k;
  }();
  return code >= 0 && code <= kUserTagCode ? kinds[static_cast<size_t>(code)] : -1;
}

// Whether a "|" follows, past white space; reads nothing.
bool AlternativeFollows(extendedFile& in) {
  const OrvMark mark = in.GetMark();
  const bool follows = in.SkipSpaces() == u'|';
  in.GotoMark(mark);
  return follows;
}

// Whether a test follows a value: a "?" that does not end a comparison ("?]"); the "?" is read when
// it does. A look ahead serves unless the text ends there or holds a zero unit, which reading steps
// over: then the units are read as they always were.
bool TakeTestMark(extendedFile& in) {
  const char16_t c1 = in.PeekChar(0);
  const char16_t c2 = in.PeekChar(1);
  if (c1 != 0 && c2 != 0) {
    if (c1 != u'?' || c2 == u']') return false;
    in.GetChar();
    return true;
  }
  const char16_t r1 = in.GetChar();
  const char16_t r2 = in.GetChar();
  // Put back in the reverse order of reading, the second unit before the first, so that the text
  // reads the same again.
  in.UngetChar(r2);
  if (r1 == u'?' && r2 != u']') return true;
  in.UngetChar(r1);
  return false;
}

}  // namespace

// Gives the item with this number, counted from 0, out of a list separated by ";". A backslash
// makes the next unit an ordinary one: from "nee;ja\;toch" number 1 gives "ja;toch". A number
// without an item, negative or too high, comes back as its own digits, so 5 with "a;b" gives "5".
UnicodeString ListChoice(const UnicodeString& items, int number) {
  int item = 0;
  UnicodeString current;
  for (int i = 1; i <= items.Length(); ++i) {
    char16_t c = items[i];
    // A backslash as the very last unit has nothing to protect and is kept as an ordinary unit.
    if (c == u'\\' && i < items.Length()) {
      current += items[++i];
      continue;
    }
    if (c == u';') {
      if (item == number) return current;
      ++item;
      current = UnicodeString();
      continue;
    }
    current += c;
  }
  // The last item has no ";" behind it, so it is compared here and not in the loop.
  if (item == number && number >= 0) return current;
  return IntToStr(number);
}

// --- the run -----------------------------------------------------------------------------------------

int Sjab::Run(extendedFile& templ) { return Run(templ, nullptr); }

// Runs the template twice: a check pass that only parses, then the pass that writes. Errors found
// in the first keep the second from starting. A refused or broken-off run returns 0, otherwise the
// result is that of the outermost block.
int Sjab::Run(extendedFile& templ, const PersoonData* start) {
  // One report at a time: the engine keeps process-wide state.
  if (g_running.exchange(true)) {
    report_.Write(u"Er loopt al een rapport\n");
    return 0;
  }
  // Declared only after the flag was taken, so a refused run doesn't clear the flag of the run in
  // progress, while every later return does release it.
  struct Release {
    ~Release() { g_running = false; }
  } release;
  // The engine object can be used for more than one run, so errors, memos, sets and stop flags of
  // the previous one are cleared before the check pass.
  errorCount_ = 0;
  ClearRunMemos();
  sets_.Clear();
  SetReportSet(nullptr);
  stopped_ = false;
  breakFlag_ = false;
  // User tags are called only from the template given to the run (with its libraries joined).
  functionFile_ = &templ;
  environment check;
  check.mode = environment::Skip;
  // In Skip mode ExecuteBlock hands the whole template to ParseBlock with the discard file, so the
  // pass itself sends no template text to the report.
  ExecuteBlock(templ, report_, check, false);
  if (errorCount_ != 0) {
    report_.Write(u"Afgebroken wegens fouten in het sjabloon\n");
    return 0;
  }
  // The check pass has read the template to its end; the writing pass needs it from the start.
  templ.GotoMark(OrvMark{});
  tokens_.PushBack(-1);
  environment writing;
  writing.sets = &sets_;
  writing.dialog = &dialog_;
  PersoonData person;
  // The run works with a copy, which lives as long as the run, so writing.person stays valid.
  // Without a start person the pointer is null and the template runs without a current person.
  if (start) person = *start;
  writing.person = start ? &person : nullptr;
  return ExecuteBlock(templ, report_, writing, false);
}

// --- the block executor --------------------------------------------------------------------------

int Sjab::ExecuteBlock(extendedFile& in, extendedFile& out, environment env, bool andBlock) {
  // Goes through a block tag by tag: read the token, read its options, evaluate it, turn the value
  // into text, then handle alternatives, string functions and a test before writing. The result
  // tells a group whether it holds. Only a block opened with andBlock is an AND block; a block
  // inside one starts as OR again, so the rule doesn't spread inward. Other modes are passed on.
  if (andBlock) {
    env.mode = environment::And;
  } else if (env.mode == environment::And) {
    env.mode = environment::Or;
  }
  const int mode = env.mode;
  DepthGuard guard(blockDepth_);
  // The message is given once: stopped_ is set with it, and all blocks around this one then leave
  // by way of the break flag.
  if (blockDepth_ > kMaxBlockDepth && !stopped_) {
    TemplateError(u"Blokken te diep genest", 2, in);
    stopped_ = true;
  }
  if (stopped_) breakFlag_ = true;
  // A skipped block must still be read to its end, so that the caller goes on behind it. After a
  // stop there is nothing to go on with, and the reading is left out.
  if (mode == environment::Skip || breakFlag_) {
    if (!stopped_) ParseBlock(in, discard_);
    return 0;
  }
  if (runMarker == 255) ChooseRunFolder();
  // The comparison reading applies only to the block of the test itself. A "[?" met at depth 3
  // sets condDepth to 4, and its body runs at 4; a group inside that body runs at 5 and is read in
  // the normal way.
  const int lexMode = mode == environment::ConditionText && env.condDepth == blockDepth_ ? TagTokens::kCompareMode : 0;
  bool allPresent = true;
  bool anyPresent = false;
  // One options array for each block depth, kept between blocks: a block runs for every group of
  // every person, and making the array anew was a good part of a block's cost. Every tag clears it
  // before it reads its options, but a block end that takes none.
  while (blockParms_.size() <= static_cast<size_t>(blockDepth_)) blockParms_.push_back(std::make_unique<Parms>());
  // The reference stays good when a deeper block makes the list longer, because each array is
  // allocated by itself and only its pointer moves.
  Parms& parms = *blockParms_[static_cast<size_t>(blockDepth_)];
  for (;;) {
    if (reportAbort || stopped_) {
      breakFlag_ = true;
      return 0;
    }
    // After a break the block is still read up to its end, but its plain text goes to the discard
    // file.
    extendedFile& current = breakFlag_ ? discard_ : out;
    int index = 0;
    int32_t code = tokens_.NextToken(in, current, index, false, lexMode);
    // Index 0 is the end of the text, which closes the outermost block as one that holds.
    if (index == 0) return 1;
    if (reportAbort || stopped_) {
      breakFlag_ = true;
      return 0;
    }
    if (code == kBrk) breakFlag_ = true;
    Tick();
    // An absent value is acted on only when the next tag comes up. If that tag ends the block, the
    // normal way out below returns the failed result.
    if (!allPresent && mode == environment::And && (tokens_.Entry(index).Flags & TagFlag::EndsBlock) == 0) {
      // An absent value ends an AND block: the rest of it gives nothing.
      tokens_.PushBack(index);
      // The tag was pushed back first, so that ParseBlock meets it again and can pass over it
      // whole if it opens a block.
      const int32_t ended = ParseBlock(in, discard_);
      if (ended == kAndEnd) {
        Trace(u"AND Skip", in);
        in.SkipLineEnd();
        return 0;
      }
      Trace(u"AND skip ERROR", in);
      // The block ended with something other than "&]". The loop goes on with that tag as if it
      // had just read it itself.
      index = tokens_.LastIndex();
      code = ended;
      if (index == 0) return 0;
    }
    const TagTokens::Row& row = tokens_.Entry(index);
    const bool userTag = code == kUserTagCode;
    // A date tag waits with its options until its value is known, because they are evaluated with
    // that date as their context.
    const bool readsOptions = (row.Flags & TagFlag::NoOptions) == 0 && row.Kind != TagKind::Date;
    const bool endsBlock = (row.Flags & TagFlag::EndsBlock) != 0;
    // A block end without options leaves before anything reads them; the next tag of this depth clears them.
    if (readsOptions || !endsBlock) ClearOptions(parms);
    int count = 0;
    if (readsOptions) count = ReadOptions(in, current, parms, 0, env);
    // Takes away the line end behind a block tag, so the layout of the template doesn't put empty
    // lines in the report. A user tag is left out because its Kind is no tag kind.
    if (!userTag && row.Kind >= TagKind::BlockBegin) in.SkipLineEnd();
    // A block without any values holds as an AND block and fails as an OR block.
    if (endsBlock) return mode == environment::Or ? anyPresent : allPresent;
    // Blocks opened after a break are passed over whole; otherwise their end would be taken for
    // the end of this one.
    if (breakFlag_) {
      if (IsBlockBegin(row)) ParseBlock(in, discard_);
      continue;
    }
    UnicodeString text;
    unsigned date = 0;
    int number = 0;
    unsigned time = 0;
    int kind = KindText;
    bool escape = true;
    if (userTag) {
      // In any other file the name is written as ordinary text, since the bodies lie in the
      // template of the run.
      if (&in != functionFile_) {
        out.Write(UnicodeString(row.Name));
        continue;
      }
      Trace(u"FNC begi", in);
      extendedFile sink(&text, FileMode::InMemory);
      sink.Open("wb");
      CallUserTag(in, sink, index, 0, env);
      Trace(u"FNC end", in);
      // A body that produced nothing but white space, such as its own line ends, counts as an
      // absent value.
      if (TrimWideSpace(text).IsEmpty()) text = UnicodeString();
      escape = false;
    }
    // Makes text the target that RunGroup recognises as the value of the tag being written, to
    // which it may lend its buffer instead of copying.
    RunMemo::Lending lending(runMemo_, text);
    const int result = EvaluateTag(kind, in, out, text, date, number, time, code, env, count, parms, escape, blockDepth_);
    lending.Evaluated();
    // Commands and tags without a result neither fail an AND block nor satisfy an OR block.
    if (result == EvalNone || (row.Kind == TagKind::Command && !userTag)) continue;
    if (!userTag && (row.Kind == TagKind::Date || (code == kSetExp && kind == KindDate))) {
      environment dated = env;
      PackedDate value(date);
      // Changes only the date the options see; ValueToText below still gets the date as the tag
      // gave it.
      if (date != 0 && value.YearField() == 0) value = PackedDate(date | (1u << 1) | 1u);
      dated.date = value;
      dated.callType = 1;
      // The environment is a copy made for these options, so _DIFFDATE can replace the date in it
      // for the options behind it without touching the block's own.
      count = ReadOptions(in, out, parms, 0, dated);
    }
    if (kind != KindText) ValueToText(kind, date, number, time, count, parms, text, escape);
    // A result above zero counts as present even with empty text, which is how a group can hold
    // without writing anything.
    if (!text.IsEmpty() || result > 0) {
      anyPresent = true;
      // The alternatives are passed over first, so the string functions and the test that stand
      // behind the whole chain work on whichever value was present.
      if (AlternativeFollows(in)) SkipAlternatives(in, discard_);
      ApplyStringFunctions(in, out, env, text, escape);
      if (TakeTestMark(in)) {
        // Closed before the test, whose blocks evaluate tags with values of their own.
        lending.End();
        RunTest(in, out, true, 0, env);
      } else {
        out.Write(text);
        groupOutputs_.GiveBack(text);
      }
    } else {
      // An absent value with an alternative doesn't count against the block yet. In an AND block
      // with A|B, where A is empty and B gives "x", the block still holds.
      const OrvMark mark = in.GetMark();
      if (in.SkipSpaces() == u'|') continue;  // the alternative after it is the next tag
      in.GotoMark(mark);
      // The functions are applied to the empty text as well, so that their text is read and
      // doesn't end up in the report.
      ApplyStringFunctions(in, out, env, text, false);
      if (TakeTestMark(in)) {
        lending.End();
        RunTest(in, out, false, 0, env);
      } else {
        // The only place where a block loses its AND: the value is absent and has neither an
        // alternative nor a test behind it. A test deals with the absence itself.
        allPresent = false;
      }
    }
  }
}

// After a present value, the alternatives behind "|" are passed over whole.
void Sjab::SkipAlternatives(extendedFile& in, extendedFile& discard) {
  // One round for each alternative: with A|B|C and A present, B and then C are passed over. The
  // mark leads back when no "|" follows, so the white space looked past is kept for the output.
  for (;;) {
    const OrvMark mark = in.GetMark();
    if (in.SkipSpaces() != u'|') {
      in.GotoMark(mark);
      return;
    }
    in.UngetChar(in.SkipSpaces());
    int index = 0;
    tokens_.PeekToken(in, discard, index);
    if (index == 0) {
      in.GotoMark(mark);
      return;
    }
    const TagTokens::Row& row = tokens_.Entry(index);
    if ((row.Flags & TagFlag::NoOptions) == 0) {
      Parms ignored;
      environment skip;
      skip.mode = environment::Skip;
      // Read in Skip mode into a list that is thrown away, because an alternative that is not used
      // should have no effect.
      ReadOptions(in, discard, ignored, 0, skip);
    }
    if (IsBlockBegin(row)) ParseBlock(in, discard);
  }
}

// Turns a value that isn't text into text, with the options deciding its form. Empty text matters
// to the caller: it makes the value absent, unless the tag's result already said that it is
// present.
void Sjab::ValueToText(int kind, unsigned date, int number, unsigned time, int count, Parms& parms, UnicodeString& text,
                       bool& escape) {
  switch (kind) {
    case KindNumber:
      if (count > 0 && parms[0].kind == Parm::Text) {
        // With "nee;ja" the number 0 gives "nee" and so counts as present, where the same 0
        // without options would be absent.
        text = ListChoice(parms[0].text, number);
      } else {
        // Zero is left empty only when there are no options at all; with an option that isn't text
        // it is written as "0".
        text = number == 0 && count == 0 ? UnicodeString() : IntToStr(number);
      }
      break;
    case KindDate:
      if (count > 0) {
        // A text option with a value other than 0 is taken as the finished text. Otherwise its
        // text is the mask for the date, and an option of another kind gives an empty mask.
        if (parms[0].kind == Parm::Text && parms[0].value != 0) {
          text = parms[0].text;
        } else {
          FormatDateMask(PackedDate(date), parms[0].kind == Parm::Text ? parms[0].text : UnicodeString(), text);
        }
        escape = false;
      } else {
        if (date == 0) {
          text = UnicodeString();
        } else {
          PackedDate::FormatInto(PackedDate(date), 0, dateText_);
          text = dateText_;
        }
      }
      break;
    case KindTimeHm: text = objTime(time).Format(1); break;
    case KindTimeHms: text = objTime(time).Format(2); break;
    case KindTimeFull: text = objTime(time).Format(3); break;
    default: break;
  }
}

void Sjab::ClearRunMemos() { runMemo_ = RunMemo(); }

// --- tests and user tags ------------------------------------------------------------------------------

void Sjab::RunTest(extendedFile& in, extendedFile& out, bool condition, int modeFlag, const environment& env) {
  (void)modeFlag;
  // Looks past white space and puts the first other unit back, so that the token read next is the
  // tag that opens the block.
  in.UngetChar(in.SkipSpaces());
  int index = 0;
  tokens_.PeekToken(in, discard_, index);
  in.SkipLineEnd();
  if (condition) {
    Trace(u"?BEGI, true condition", in);
    ExecuteBlock(in, out, env, false);
    // LastCode tells which tag closed the block just run. After _ELSE a second part follows, which
    // has to be read without being run.
    if (tokens_.LastCode() == kElse) {
      Trace(u"ELSE skip", in);
      ParseBlock(in, discard_);
      Trace(u"ELSE end", in);
      in.SkipLineEnd();
    } else {
      Trace(u"?BEGI end", in);
    }
    return;
  }
  Trace(u"?BEGI, false condition", in);
  // The mirror image of the branch above: the first part is only read, and the part behind _ELSE,
  // if there is one, is run.
  ParseBlock(in, discard_);
  if (tokens_.LastCode() == kElse) {
    in.SkipLineEnd();
    Trace(u"ELSE start", in);
    ExecuteBlock(in, out, env, false);
    Trace(u"ELSE end", in);
  } else {
    Trace(u"?BEGI end", in);
    in.SkipLineEnd();
  }
}

void Sjab::CallUserTag(extendedFile& in, extendedFile& out, int index, int modeFlag, const environment& env) {
  (void)modeFlag;
  // The body stands elsewhere in the same file, so the reading place is kept here and restored at
  // the end, also when the call was refused for its depth.
  const OrvMark back = in.GetMark();
  in.GotoMark(tokens_.BodyStart(tokens_.Entry(index).Kind));
  DepthGuard guard(level_);
  // Stops user tags that keep calling themselves or each other. The message is given once, and the
  // flags then end all blocks around the call.
  if (level_ > kMaxCallDepth) {
    if (!stopped_) TemplateError(u"Eigen tags te diep genest", 2, in);
    stopped_ = true;
    breakFlag_ = true;
  } else {
    ExecuteBlock(in, out, env, false);
  }
  Tick();
  in.GotoMark(back);
}

// --- the evaluator's frame and the structure tags ---------------------------------------------------

int Sjab::RunGroup(extendedFile& in, UnicodeString& text, const environment& env, bool andBlock,
                   std::u16string_view name) {
  // Runs the group's body into a buffer and lets the outcome decide whether that text is used. An
  // empty text gets a buffer kept for its group level, so that repeated groups don't each need a
  // new one; a text that already holds something is given to the file directly.
  DepthGuard depth(groupLevel_);
  Trace(name, in, u" begi"sv);
  int ran = 0;
  if (text.IsEmpty()) {
    GroupOutputs::Level& level = groupOutputs_.Start(groupLevel_);
    ran = ExecuteBlock(in, level.sink, env, andBlock);
    if (level.text.IsEmpty()) {
      text = UnicodeString();
    } else if (&text == runMemo_.lendTarget) {
      GroupOutputs::Lend(level, text);  // the value of the tag a block is writing
    } else {
      // The level's buffer is used again by the next group at this level, so a value kept
      // elsewhere needs a copy.
      text = UnicodeString(level.text.view());  // a string of its own length for a value kept elsewhere
    }
  } else {
    extendedFile sink(&text, FileMode::InMemory);
    sink.Open("wb");
    ran = ExecuteBlock(in, sink, env, andBlock);
  }
  // What was already written goes too: when the first value of an AND group is present and the
  // second absent, the group gives nothing.
  if (ran == 0) {
    text = UnicodeString();
    Trace(name, in, u" end, false"sv);
    return EvalValue;
  }
  Trace(name, in, u" end, true"sv);
  return EvalPresent;
}

// Reads the same body again and again from its start; the loop has no limit of its own and ends
// only through the break flag. The rounds are numbered from 1, and the first has an extra flag in
// its environment.
void Sjab::RunLoop(extendedFile& in, extendedFile& out, const environment& env) {
  const OrvMark start = in.GetMark();
  for (uint32_t i = 0;; ++i) {
    in.GotoMark(start);
    environment copy = env;
    if (i == 0) copy.flags |= 2u;
    copy.number = i + 1;
    ExecuteBlock(in, out, copy, false);
    if (breakFlag_) {
      // A break ends this loop and no more, so the flag is cleared for the blocks around it. After
      // a stop it stays set, because those must end as well.
      breakFlag_ = stopped_;
      return;
    }
  }
}

int Sjab::EvaluateTag(int& kind, extendedFile& in, extendedFile& out, UnicodeString& text, unsigned& date, int& number,
                      unsigned& time, int32_t code, const environment& env, int& count, Parms& parms, bool& escape,
                      int depth) {
  if (reportAbort) return EvalNone;
  // The default for every family below, so that only results other than text have to name their
  // kind.
  kind = KindText;
  TagCall call{kind, in, out, text, date, number, time, code, env, count, parms, escape, depth};
  // The tree tags are asked first; kNotInFamily is their sign that the code is for the switch
  // below.
  if (const int result = treeTags_->Evaluate(call); result != kNotInFamily) return result;
  switch (code) {
    case kBegi:
    case kElse:
    case kEnd:
      return EvalNone;
    case TagCode(u"[&"): {
      escape = false;
      return RunGroup(in, text, env, true, u"AND"sv);
    }
    case TagCode(u"[:"): {
      environment copy = env;
      // Set by name, because the environment may carry the mode of a comparison, in which the
      // block would not return the OR result.
      copy.mode = environment::Or;
      escape = false;
      return RunGroup(in, text, copy, false, u"OR"sv);
    }
    case TagCode(u"[?"): {
      environment copy = env;
      copy.callType = 3;
      copy.mode = environment::ConditionText;
      copy.condDepth = depth + 1;
      UnicodeString test;
      extendedFile sink(&test, FileMode::InMemory);
      sink.Open("wb");
      Trace(u"TEST begi", in);
      // The body writes the comparison as plain text into test, with its tags filled in, and
      // Compare judges that text afterwards. The block's own result isn't used.
      ExecuteBlock(in, sink, copy, false);
      if (traceOn) Trace((u"Test string:>>" + test + u" <<").view(), in);
      const bool holds = Compare(test);
      Trace(holds ? u"TEST end, true" : u"TEST end, false", in);
      escape = false;
      // The outcome is only in the return value; no text is given, so a test that holds writes
      // nothing by itself.
      return holds ? EvalPresent : EvalValue;
    }
    case TagCode(u"_LOOPBEGI"):
      RunLoop(in, out, env);
      return EvalValue;
    case TagCode(u"_FUNCBEGI"): {
      // Has to come before the body is passed over, while the file still stands where the body
      // begins. The body itself runs only when the tag is called.
      if (count >= 1 && parms[0].kind == Parm::Text) tokens_.AddUserTag(in, parms[0].text);
      environment skip;
      skip.mode = environment::Skip;
      ExecuteBlock(in, out, skip, false);
      in.SkipLineEnd();
      return EvalValue;
    }
    case TagCode(u"_USES"):
      // Where the check pass found this library: the oldest note of the search record.
      number = 0;
      if (!librarySearch_.IsEmpty()) {
        // Each note is one digit at the end of the record. Every evaluation uses one up, so a
        // record ending in "2" gives 2 now and the note before it next time; an empty record gives
        // 0.
        number = librarySearch_.LastChar() - u'0';
        librarySearch_.SetLength(librarySearch_.Length() - 1);
      }
      kind = KindNumber;
      return EvalValue;
    case TagCode(u"_LEVL"):
      number = level_;
      kind = KindNumber;
      return EvalValue;
    case TagCode(u"_CALLTYPE"):
      number = env.callType;
      kind = KindNumber;
      return EvalValue;
    // ExecuteBlock has already run the body and filled text through CallUserTag, so nothing is
    // left to do but keep it.
    case kUserTagCode:
      escape = false;
      return EvalValue;
    case TagCode(u"_VARDEF"):
    case TagCode(u"_VARDEL"):
    case TagCode(u"_VARIN"):
    case TagCode(u"_VARADD"):
    case TagCode(u"_VARSUB"):
    case TagCode(u"_VARMUL"):
    case TagCode(u"_VARDIV"):
    case TagCode(u"_VARMOD"):
    case TagCode(u"_VARMIN"):
    case TagCode(u"_VARMAX"):
    case TagCode(u"_VARABS"):
    case TagCode(u"_VAROUT"):
      return EvaluateVariableTag(code, in, count, parms, number, kind);
    case TagCode(u"_PERSBEGI"):
    case TagCode(u"_SWAPBEGI"):
    case TagCode(u"_RECO"):
    case TagCode(u"_LIST"):
    case TagCode(u"_HIDENOTE"):
      return EvaluateStructureTag(code, in, out, number, kind, env, count, parms);
    case TagCode(u"_FILEMODE"):
    case TagCode(u"_FILENAME"):
    case TagCode(u"_FILEPATH"):
    case TagCode(u"_WRITBEGI"):
    case TagCode(u"_FILECOPY"):
    case TagCode(u"_FILECOPYBACK"):
    case TagCode(u"_PROGRESS"):
    case TagCode(u"_TRAN"):
    case TagCode(u"_LANG"):
      return EvaluateOutputTag(code, in, out, text, number, kind, env, count, parms, escape);
    case TagCode(u"_METAPATH"):
    case TagCode(u"_METAWINDOW"):
    case TagCode(u"_METALINK"):
    case TagCode(u"_METAPRIVATE"): return metaTags_->Evaluate(code, in, text, env, count, parms);
    case TagCode(u"_DIALDEF"):
    case TagCode(u"_DIALADD"):
    case TagCode(u"_DIALEXP"):
    case TagCode(u"_DIALCLR"):
    case TagCode(u"_DIALDEL"):
    case TagCode(u"_DIALERR"):
    case TagCode(u"_DIALINFO"): return dialogTags_->Evaluate(code, in, text, number, kind, env, count, parms);
    case TagCode(u"_SJABFOR"): return metaTags_->SjabFor(in, env, parms);
    case TagCode(u"_SETDEF"):
    case TagCode(u"_SETDEL"):
    case TagCode(u"_SETCLR"):
    case TagCode(u"_SETADD"):
    case TagCode(u"_SETSUB"):
    case TagCode(u"_SETAMOU"):
    case TagCode(u"_SETORDE"):
    case TagCode(u"_SETORDESORT"):
    case TagCode(u"_SETBEGI"):
    case TagCode(u"_SETSTRI"):
    case TagCode(u"_SETDATE"):
    case TagCode(u"_SETEXP"):
    case TagCode(u"_SETTRUNPREV"):
    case TagCode(u"_SETTRUNNEXT"):
    case TagCode(u"_SETSORT"):
    case TagCode(u"_SETREVSORT"):
    case TagCode(u"_SORT"):
    case TagCode(u"_SETFILL"):
    case TagCode(u"_SETSPLICE"):
      return EvaluateSetTag(code, in, out, text, date, number, time, kind, env, count, parms, escape, depth);
    default:
      // Asked last, after the codes with a case of their own. A code that Covers doesn't know goes
      // on to the tags without a value.
      if (PreferenceTags::Covers(code)) {
        return preferenceTags_->Evaluate(code, in, text, date, number, time, kind, env, count, parms, escape, depth);
      }
      break;
  }
  // Tags that act elsewhere (string functions after a full stop, option words, block ends, the
  // meta tags read by the check pass) have no value of their own.
  const int tagKind = KindOfCode(code);
  const bool actsElsewhere = tagKind == TagKind::StringFunction || tagKind == TagKind::BlockEnd ||
                             code == TagCode(u"_DESC") || code == TagCode(u"_ASCE") || code == TagCode(u"_FAMI") ||
                             code == TagCode(u"_PERS") || code == TagCode(u"_FAMIFILE") ||
                             code == TagCode(u"_FAMITREE") || code == TagCode(u"_METAINFO") ||
                             code == TagCode(u"_METAEND") || code == TagCode(u"_METAHOST") ||
                             code == TagCode(u"_METAHOSTID") || code == TagCode(u"_METAHOSTPW") ||
                             code == TagCode(u"_SJABBEGI") || code == TagCode(u"_SJABEND") ||
                             code == TagCode(u"_SJABINC");
  if (actsElsewhere && code != TagCode(u"_ANNOEND") && code != kBrk) return EvalValue;
  out.Write(u"NogNietKlaar");
  return EvalValue;
}
