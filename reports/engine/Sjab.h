#pragma once
// The report-template interpreter: the check pass and the option reader (SjabSyntax.cpp), value
// shaping and escaping (SjabValues.cpp), numbers and comparisons (SjabNumbers.cpp), variables, sets,
// output files and the run. The tags that read the tree are families of their own (TagFamilies.h),
// as are the dialog, preference and meta tags (RunTags.h), the relatives' lists (RelativeLists.h)
// and the fill of person sets (PersonSetFill.h). Some routines are known by a second name in older
// notes; that name is given beside each.
#include <array>
#include <atomic>
#include <functional>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/PackedDate.h"
#include "recordfiles/RecordSets.h"
#include "reports/engine/ExtendedFile.h"
#include "reports/engine/GroupOutputs.h"
#include "reports/engine/RelativeLists.h"
#include "reports/engine/ReportNumbering.h"
#include "reports/engine/RunMemo.h"
#include "reports/engine/TagTokens.h"

// One option of a tag, as written between the parentheses after it.
struct Parm {
  enum Kind : int { Tag = 0, Text = 1, Number = 2, Absent = 3 };

  int code = 0;  // the tag code, for a tag
  UnicodeString text;
  int kind = Absent;
  // A tag: its table index. A text: 1 when it is the output of an OR group. A number: its value.
  int value = 0;

  void SetNumber(int number) {
    kind = Number;
    value = number;
  }
  void SetTagIndex(int index) {
    kind = Tag;
    value = index;
  }
  void SetText(const UnicodeString& t, int fromGroup) {
    kind = Text;
    text = t;
    value = fromGroup;
  }
};

inline constexpr int kMaxOptions = 6;
inline constexpr int kMaxStringFunctionOptions = 4;
using Parms = std::array<Parm, kMaxOptions>;
// Every option back to absent: a block's tag loop reuses one array, as making a fresh one for
// each tag showed in the time of long reports.
inline void ClearOptions(Parms& parms) {
  for (Parm& parm : parms) {
    // One test for the four fields: most options are absent, and four branches cost more.
    const int used = (parm.kind ^ Parm::Absent) | parm.code | parm.value | static_cast<int>(!parm.text.IsEmpty());
    if (used != 0) parm = Parm();
  }
}

// The items of the tree that a block can be iterating.
struct FEIT;
class Memo;
struct NotesNode;
// What a block, test or amount tag of relatives does with its set.
enum class SetUse { Block, Test, Amount };

// The context in which a block runs, passed by value into every nested block. Only the fields
// that the built tags read are held yet.
struct environment {
  enum Mode : int { And = 0, Or = 1, Skip = 2, ConditionText = 3, Normal = 4, Configuration = 5 };
  int mode = Normal;
  // How the block was entered: 0 plain, 1 options of a date value, 3 inside [?, 4 inside a [: option.
  int callType = 0;
  uint32_t flags = 0;   // bit 0 last iteration, bit 1 first iteration
  uint32_t number = 0;  // iteration number, from 1
  int condDepth = 0;    // block depth of the enclosing [? block
  PackedDate date{0u};  // the date the date-part options work on

  // --- persons and sets ---
  // The current person of the block (null in the check pass). Carried in the context so that
  // every nested block and every tag case sees the person it runs for.
  PersoonData* person = nullptr;
  PersoonData* owner = nullptr;       // the person whose related persons a set iteration runs through
  PersoonData* swapPerson = nullptr;  // the enclosing person inside an iteration over persons
  RELATIE_IDX relation{};             // the current partner link, when `hasRelation`
  bool hasRelation = false;
  uint32_t typeCode = 0;  // tag code classifying the current element (relation form, link type, witness type)
  uint32_t amount = 0;    // elements of the current iteration
  uint32_t quality = 0;   // certainty of the current relation link
  SetSymbol* sets = nullptr;    // the named sets of the run
  SetSymbol* dialog = nullptr;  // the dialog controls of the run
  UnicodeString setText;        // the current element of a text or event set
  uint32_t setValue = 0;
  uint32_t setDate = 0;

  // --- the current item of a fact, material or notes block ---
  const FEIT* fact = nullptr;
  Memo* media = nullptr;
  const NotesNode* note = nullptr;
};

class Stamboom;
struct HUWELIJK;
class Memo;
class MemoList;

// The engine's names for the words of a person entry that the record-set class leaves to it.
namespace personentry {
inline uint32_t& Sequence(PersoonData& p) { return p.Word1; }  // place within its generation over a walk
inline uint32_t Sequence(const PersoonData& p) { return p.Word1; }
inline uint32_t& KindTag(PersoonData& p) { return p.Word4; }  // child type, relation form or witness kind tag
inline uint32_t KindTag(const PersoonData& p) { return p.Word4; }
inline uint32_t& EndDate(PersoonData& p) { return p.Word3; }  // partners: the relation's end date
// The ancestor number (decimal, any length) is the sort text, so that ancestor sets sort by it;
// the mother's and father's numbers are set only on pedigree collapse.
inline UnicodeString& AncestorNumber(PersoonData& p) { return p.SortText; }
inline const UnicodeString& AncestorNumber(const PersoonData& p) { return p.SortText; }
inline UnicodeString& MotherNumber(PersoonData& p) { return p.Text1; }
inline UnicodeString& FatherNumber(PersoonData& p) { return p.Text2; }
}  // namespace personentry

// The tag codes of the stored kinds (also: ChildTypeCode, RelationFormCode, RelationWitnessCode,
// WitnessTypeCode); 0 for a value without a tag.
uint32_t ChildTypeTag(int32_t type);
uint32_t RelationTypeTag(int32_t form);
uint32_t WeddingKindTag(int32_t kind);
uint32_t WitnessKindTag(int32_t linkKind, int32_t subKind);

// What EvaluateTag answers.
enum EvalResult : int { EvalNone = -1, EvalValue = 0, EvalPresent = 1 };
// The kind of a tag's value.
enum ValueKind : int { KindNumber = 0, KindDate = 1, KindTimeHm = 2, KindText = 3, KindTimeHms = 4, KindTimeFull = 5 };

// Raises a depth counter for the life of a nested call.
struct DepthGuard {
  int& depth;
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

enum class OutputKind { Text, Html, Xml, Rtf };

// Everything one evaluation of a tag works with, so that each tag family is one member.
struct TagCall {
  int& kind;
  extendedFile& in;
  extendedFile& out;
  UnicodeString& text;
  unsigned& date;
  int& number;
  unsigned& time;
  int32_t code;
  const environment& env;
  int& count;
  Parms& parms;
  bool& escape;
  int depth;
};

class TreeTags;
class DialogTags;
class PreferenceTags;
class MetaTags;
class PersonSetFill;

// A trace line of the report log: the message, its line and its file.
UnicodeString TraceLine(std::u16string_view message, std::u16string_view more, int line, const UnicodeString& file);

class Sjab {
 public:
  // Error and trace lines go to `report`.
  explicit Sjab(extendedFile& report);
  ~Sjab();
  Sjab(const Sjab&) = delete;
  Sjab& operator=(const Sjab&) = delete;

  TagTokens& Tokens() { return tokens_; }
  int ErrorCount() const { return errorCount_; }
  // True when the check pass gave up (nesting beyond its bound).
  bool Stopped() const { return stopped_; }
  static constexpr int kMaxBlockDepth = 512;
  const UnicodeString& LibrarySearch() const { return librarySearch_; }

  // Where libraries are looked for besides the template's own folder, and whether the user's
  // library folder is left out.
  void SetSearchFolder(const UnicodeString& folder) { searchFolder_ = folder; }
  void SetLibraryFlag(bool set) { libraryFlag_ = set; }
  // The extension of the report being written ("html", "xml", "rtf", anything else is text).
  void SetOutputType(const UnicodeString& type);
  // The same from a file name's extension; a name without a plain extension changes nothing.
  void SetOutputTypeFromName(const UnicodeString& fileName);
  OutputKind Output() const { return outputKind_; }

  // --- running -----------------------------------------------------------------------------------
  // The check pass over the whole template and, when it counted no error, the writing pass; text
  // outside any output file goes to the log. Answers the writing pass's result, 0 after errors.
  int Run(extendedFile& templ);
  // Runs one block up to its end tag: 1 at the end of the template; 0 when skipped, cut short or
  // cancelled; at a block end whether its values were present (any of them in an OR block).
  int ExecuteBlock(extendedFile& in, extendedFile& out, environment env, bool andBlock);
  // The value of one tag: one case per tag code.
  int EvaluateTag(int& kind, extendedFile& in, extendedFile& out, UnicodeString& text, unsigned& date, int& number,
                  unsigned& time, int32_t code, const environment& env, int& count, Parms& parms, bool& escape,
                  int depth);
  // The branches after a "?" (also: ConditionalBlock).
  void RunTest(extendedFile& in, extendedFile& out, bool condition, int modeFlag, const environment& env);
  // Runs a user-defined tag's body and comes back after the call (also: CallFunction).
  void CallUserTag(extendedFile& in, extendedFile& out, int index, int modeFlag, const environment& env);
  // One step of work (also: CountToken); the progress moves once per 5,000. Counted for every tag,
  // so it is inline; one report runs at a time, so the count needs no locked increment.
  void Tick() {
    if (!withProgress_) return;
    const uint32_t ticks = tickCount_.load(std::memory_order_relaxed) + 1;
    tickCount_.store(ticks, std::memory_order_relaxed);
    if (ticks % 5000 == 0 && progressStep_) progressStep_();
  }
  // Called at every progress step.
  void SetProgressStep(std::function<void()> step) { progressStep_ = std::move(step); }
  // Called when a template takes the progress over (_PROGRESS with a total): the bar starts at 0.
  void SetProgressReset(std::function<void()> reset) { progressReset_ = std::move(reset); }
  void SetWithProgress(bool on) { withProgress_ = on; }
  static constexpr int kMaxCallDepth = 1000;
  // What a tag family answers for a code that is not its own.
  static constexpr int kNotInFamily = -2;

  // --- syntax -------------------------------------------------------------------------------------
  // Walks a block without running it (also: SkipBlock): checks its structure, declares the user
  // tags and joins the libraries it names. Answers the code of the tag that ended it, 0 at the end.
  int32_t ParseBlock(extendedFile& in, extendedFile& out);
  // The options after a tag (also: ParseOptions); the count read, 0 to `capacity`.
  int ReadOptions(extendedFile& in, extendedFile& out, Parms& parms, int modeFlag, const environment& env);
  // Error lines (also: ReportError). Severity 2 counts as an error, 0 is a warning.
  void TemplateError(const UnicodeString& message, int severity, const extendedFile& in);
  void ExpectedError(int32_t expected, int32_t met, int severity, const extendedFile& in);
  // Trace lines cost nothing while tracing is off: the parts are joined only when it is on.
  void Trace(std::u16string_view message, const extendedFile& in, std::u16string_view more = {}) {
    if (traceOn) report_.Write(TraceLine(message, more, in.LineInFile(), ErrorFileName(in)));
  }
  void NoteLibrarySearch(char16_t where) { librarySearch_ = UnicodeString(where) + librarySearch_; }

  // --- values -------------------------------------------------------------------------------------
  // The string functions chained after a value (also: FinishValue), then the escape for the output.
  void ApplyStringFunctions(extendedFile& in, extendedFile& out, const environment& env, UnicodeString& value,
                            bool escape);
  // The chain itself, read from a "." at the read position.
  void RunStringFunctions(extendedFile& in, extendedFile& out, const environment& env, UnicodeString& value);

  // --- numbers ------------------------------------------------------------------------------------
  // A number from an option (also: GetNumericParm); the error text, empty when there is none.
  UnicodeString NumericOperand(int& count, const Parm& parm, int& number) const;
  // The same, reporting a bad option itself and answering 0 then (also: NumberOfParm).
  int NumericValue(const Parm& parm, const extendedFile& in);
  // The truth of the text of a comparison group (also: EvalCondition).
  static bool Compare(const UnicodeString& text);
  // The template's variables (AllVariables).
  std::map<UnicodeString, int>& Variables() { return variables_; }

  // --- persons, relative lists and set iteration --------------------------------------------------
  // The open tree the run reads; none for a template without persons.
  void SetTree(Stamboom* tree);
  Stamboom* Tree() const { return tree_; }
  // A report entry of a stored person, with the tree that its texts come from.
  PersoonData MakePersonEntry(const PERSOON_REC& record) const { return relatives_.MakePersonEntry(record); }
  // The whole run with `start` as the current person of the writing pass.
  int Run(extendedFile& templ, const PersoonData* start);
  // The relatives' lists of the run's tree.
  RelativeLists& Relatives() { return relatives_; }
  LentUSets relativeSets_;  // the sets of the relatives' tags, one per level of nesting
  // The named set of that type (also: GetSetOfType); an empty set of another type is made anew.
  BSet* SetOfType(const environment& env, const UnicodeString& name, uint32_t type);
  // Runs the block once per element, each pass reading the body from the same place. `index` is
  // the smallest int for every element, else a position from 1. With `inPlace` the passes work on
  // the set's own records: only for a set that no template name reaches and that goes after the walk.
  static constexpr int kAllElements = INT32_MIN;
  void IterateSet(extendedFile& in, extendedFile& out, const environment& env, USet& set, PersoonData* parent,
                  bool noNumbering, bool filePerElement, int index, bool inPlace = false);
  // The set that numbering is taken from while it is set (also: reportSet).
  void SetReportSet(USet* set) { numbering_.SetReportSet(set); }
  USet* ReportSet() const { return numbering_.ReportSet(); }
  SetSymbol& Sets() { return sets_; }

  // --- person sets and numbering ---
  PersonSetFill& SetFill() { return *setFill_; }

  // --- dialogs ------------------------------------------------------------------------------------
  // Shows a template's dialog and writes the answers into its items; false when the user cancels.
  // Without it no dialog is shown and the stored answers are used.
  void SetShowDialog(std::function<bool(DSet&)> show) { showDialog_ = std::move(show); }
  // Shows an error box (true) or an information box.
  void SetMessageBox(std::function<void(const UnicodeString&, bool)> box) { messageBox_ = std::move(box); }
  // Asks the user a yes-or-no question; true for yes. Without it nothing is asked.
  void SetQuestionBox(std::function<bool(const UnicodeString&)> ask) { questionBox_ = std::move(ask); }
  SetSymbol& Dialogs() { return dialog_; }

  // --- output files, translation and meta tags ----------------------------------------------------
  // What the run shares with the report window: the window gives the output folder and the extra
  // template folder, and reads the rest after the run.
  struct RunSettings {
    UnicodeString outputFolder;  // empty: the report-output folder
    UnicodeString outputName;
    UnicodeString outputType;
    UnicodeString resultText;  // the text of _WRITBEGI blocks without a file name
  };
  RunSettings& Settings() { return runSettings_; }
  const UnicodeString& OutFolder() const { return outFolder_; }
  bool IndexWritten() const { return indexFlag_; }
  uint32_t PrivacyMode() const { return privacyMode_; }
  int FileModeSetting() const { return fileMode_; }
  // The file name a pattern of template text gives for the current person (also: LinkText): lower
  // case, every character but letters, digits, "." and "-" turned into "_".
  UnicodeString EvaluateFileName(const UnicodeString& pattern, const environment& env);
  // True when `path`, once every link of the part that exists is resolved, lies inside `folder`.
  static bool InsideFolder(const UnicodeString& path, const UnicodeString& folder);
  // The folder every file of a run must stay inside, with its trailing "/".
  static UnicodeString ReportOutputRoot();

  // Process-wide state of the one report that runs at a time.
  static inline int loopDepth = 0;
  static inline bool traceOn = false;
  static inline uint8_t runMarker = 0;
  // Set by the report window to cancel; every active block ends at its next tag.
  static inline std::atomic<bool> reportAbort{false};

 private:
  void CheckTestAfter(extendedFile& in, extendedFile& out);
  // The walk of ParseBlock itself.
  int32_t WalkBlock(extendedFile& in, extendedFile& out);
  // Where a walk over a block without output ended, by where it began: the writing pass passes
  // over the same blocks (empty lists, false tests, AND blocks cut short) for every person.
  struct SkippedBlock {
    uint32_t end;
    uint32_t lines;
    int lastIndex;
    int32_t code;
    int depth;  // the nesting the walk went down to
  };
  struct SkipMemo {
    uint64_t serial = 0;
    std::vector<uint32_t> places;  // by read position: 1 + the place in `ends`, 0 for none
    std::vector<SkippedBlock> ends;
  };
  SkipMemo& SkipMemoOf(const extendedFile& in);
  std::vector<SkipMemo> skipMemos_;
  uint64_t skipTableVersion_ = 0;
  int messageCount_ = 0;
  int parseEffects_ = 0;
  int deepest_ = 0;
  int EvaluateVariableTag(int32_t code, extendedFile& in, int& count, Parms& parms, int& number, int& kind);

  // --- tags that read the tree ---
  friend class TagFamily;
  friend class PersonTags;
  friend class EventTags;
  friend class WitnessTags;
  friend class RelationTags;
  friend class ChildTags;
  friend class FactTags;
  friend class MaterialTags;
  friend class KinshipTags;
  friend class MatchTags;
  friend class StateTags;
  friend class AnnotationTags;
  std::unique_ptr<TreeTags> treeTags_;
  RelativeLists relatives_;
  // The text-field rule: a stored text with its referenced files copied next to the report, its
  // protected parts as the preference says and its path variables removed. The secret variant
  // copies nothing and keeps the protected parts with their markers when they are published.
  // `target` is where the caller puts the text: the value of the tag a block is writing takes it lent.
  UnicodeString FieldText(int pool, uint32_t id, bool secret = false, const UnicodeString* target = nullptr);
  UnicodeString FinishStoredText(const UnicodeString& stored, bool secret);
  // Copies the files a text names through its path variables into the report's folder (also:
  // CopyReferencedFiles); only files that lie inside those folders, never over an existing file.
  void CopyLinkedFiles(const UnicodeString& stored);
  void SkipAlternatives(extendedFile& in, extendedFile& discard);
  int RunGroup(extendedFile& in, UnicodeString& text, const environment& env, bool andBlock, std::u16string_view name);
  int groupLevel_ = 0;
  std::vector<std::unique_ptr<Parms>> blockParms_;  // by block depth, for ExecuteBlock; each stays in place
  GroupOutputs groupOutputs_;     // by group nesting level
  void RunLoop(extendedFile& in, extendedFile& out, const environment& env);
  void ClearRunMemos();
  // The memo of names and places of a run (reports/engine/RunMemo.h).
  RunMemo runMemo_;
  void ValueToText(int kind, unsigned date, int number, unsigned time, int count, Parms& parms, UnicodeString& text,
                   bool& escape);
  void ReadOptionWord(extendedFile& in, extendedFile& out, char16_t first, Parm& parm, int modeFlag,
                      const environment& env);
  void SearchLibrary(extendedFile& in, const UnicodeString& name);
  bool LookUpVariable(const UnicodeString& text, int& number, UnicodeString& error) const;
  UnicodeString ErrorFileName(const extendedFile& in) const;

  extendedFile& report_;
  // Where passed-over text goes: an output in memory without a target drops every write.
  extendedFile discard_{nullptr, FileMode::InMemory};
  // The text of the last date a tag gave, which the tag's value shares until it is written: its
  // room serves the next one (a report writes a date for every event it shows).
  UnicodeString dateText_;
  TagTokens tokens_;
  int errorCount_ = 0;
  int blockDepth_ = 0;
  bool stopped_ = false;
  bool breakFlag_ = false;
  int level_ = 0;  // user-tag call depth
  const extendedFile* functionFile_ = nullptr;  // the template whose user tags may be called
  bool withProgress_ = true;
  static inline std::atomic<uint32_t> tickCount_{0};  // over every run of the process
  std::function<void()> progressStep_;
  std::function<void()> progressReset_;
  UnicodeString librarySearch_;
  UnicodeString searchFolder_;
  bool libraryFlag_ = false;
  OutputKind outputKind_ = OutputKind::Text;
  std::map<UnicodeString, int> variables_;
  std::set<UnicodeString> joined_;  // libraries already joined, by resolved path

  // --- dialogs, preferences and environment ---
  friend class DialogTags;
  friend class PreferenceTags;
  friend class MetaTags;
  std::unique_ptr<DialogTags> dialogTags_;
  std::unique_ptr<PreferenceTags> preferenceTags_;
  std::unique_ptr<MetaTags> metaTags_;
  std::function<bool(DSet&)> showDialog_;
  std::function<void(const UnicodeString&, bool)> messageBox_;
  std::function<bool(const UnicodeString&)> questionBox_;

  // --- output files, translation and meta tags ---
  int EvaluateOutputTag(int32_t code, extendedFile& in, extendedFile& out, UnicodeString& text, int& number, int& kind,
                        const environment& env, int& count, Parms& parms, bool& escape);
  int EvaluateStructureTag(int32_t code, extendedFile& in, extendedFile& out, int& number, int& kind,
                           const environment& env, int& count, Parms& parms);
  int WriteBlock(extendedFile& in, const environment& env);
  void CopyFileTag(int32_t code, const extendedFile& in, int count, const Parms& parms);
  void ChooseRunFolder();
  // The folder output files go to now: the run's folder, else the report-output folder.
  UnicodeString WritingFolder();
  // Writes one output file after the containment check; false (with an error line) when refused.
  bool WriteOutputFile(const UnicodeString& path, const UnicodeString& text, const extendedFile& in);
  // The same for output that `write` makes straight into the file, so that it is never held whole.
  bool WriteOutputFile(const UnicodeString& path, const extendedFile& in, const std::function<void(extendedFile&)>& write);
  // Runs `body` as template text in memory into `result`.
  void RunText(const UnicodeString& body, UnicodeString& result, const environment& env, int callType);
  RunSettings runSettings_;
  UnicodeString outFolder_;
  UnicodeString outName_;
  UnicodeString outType_;
  UnicodeString linkDefinition_ = u"_SURN[&_&]_NAME[&_&]_CODEINTE[&.&]_FILEMODE";
  int fileMode_ = 1;
  bool indexFlag_ = false;
  uint32_t privacyMode_ = 64;
  bool templateProgress_ = false;
  int progressTotal_ = 0;
  int progressCount_ = 0;
  int32_t selection_ = 0;
  int32_t selection2_ = 0;
  bool recordMode_ = false;
  std::array<int32_t, 3> listSortKeys_{};

  // --- persons and sets ---
  void RunElement(extendedFile& in, extendedFile& out, environment& env, PersoonData& element, bool filePerElement,
                  const USet& iterated);
  // The order of a set being iterated. The records are the set's own until the set is about to
  // lose some; then the snapshot takes copies of them.
  struct Snapshot {
    Snapshot(Sjab& owner, BSet& of);
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    void Refresh();
    Sjab& sjab;
    BSet* set;
    bool setDeleted = false;  // the set went during the walk, which must not touch it again
    std::vector<const void*> order;
    std::vector<std::unique_ptr<PersoonData>> persons;
    std::vector<std::unique_ptr<OrvEvent>> events;
  };
  // Starts, before the walk comes to element `at` of the snapshot, the reads of the elements after
  // it in stages: each later one a stage further on (their records, their links, their relatives
  // and the relatives' numbering in the report set).
  void ReadAhead(const Snapshot& snapshot, uint32_t at, uint32_t end);
  // `deleted`: the set goes right after.
  void DetachSnapshots(const BSet* set, bool deleted = false);
  void DetachAllSnapshots(bool deleted);
  bool RemoveSet(SetSymbol& sets, const UnicodeString& name);
  void ClearSets(SetSymbol& sets);
  int SetKeyForm(extendedFile& in, const environment& env, int count, Parms& parms, OrvEvent& key, int depth);
  int EvaluateSetTag(int32_t code, extendedFile& in, extendedFile& out, UnicodeString& text, unsigned& date,
                     int& number, unsigned& time, int& kind, const environment& env, int& count, Parms& parms,
                     bool& escape, int depth);
  int IterateNamedSet(extendedFile& in, extendedFile& out, const environment& env, const UnicodeString& name,
                      int count, Parms& parms);
  void IterateTextSet(extendedFile& in, extendedFile& out, const environment& env, ESet& set, int index);
  int SetElementValue(extendedFile& in, extendedFile& out, UnicodeString& text, unsigned& date, int& number,
                      unsigned& time, int& kind, const environment& env, int& count, Parms& parms, bool& escape,
                      int depth);
  void SortSetTag(int32_t code, extendedFile& in, SetSymbol& sets, const UnicodeString& name, int count,
                  const Parms& parms);
  void FillSetTag(int32_t code, extendedFile& in, const environment& env, const UnicodeString& name, int count,
                  Parms& parms);
  void CopySetTag(extendedFile& in, const environment& env, const UnicodeString& name, const UnicodeString& source);
  void AddGroupNames(ESet& target);
  friend class PersonSetFill;
  std::unique_ptr<PersonSetFill> setFill_;
  std::vector<Snapshot*> snapshots_;
  // The order arrays of ended snapshots, for the next ones: a walk over relatives starts one for
  // every person.
  std::vector<std::vector<const void*>> spareOrders_;
  // The relatives' numbers of a child or parent tag, checked for a person linked twice.
  std::vector<uint32_t> linkedNumbers_;
  std::vector<uint32_t> genCounters_ = std::vector<uint32_t>(64, 0);
  Stamboom* tree_ = nullptr;
  std::unique_ptr<SetTextSource> textSource_;  // the tree's text pools, for the person keys of sets
  SetSymbol sets_;
  SetSymbol dialog_;
  // The numbering every walk takes from the report set.
  ReportNumbering numbering_;
};

// The string functions of a value, each shaping the value in place (the chain after a value calls
// them), and the escape of a value for the kind of output.
void EscapeForOutput(UnicodeString& value, OutputKind kind);
void PadLeft(UnicodeString& value, char16_t fill, int width);
void PadRight(UnicodeString& value, int width, char16_t fill);
void Substring(UnicodeString& value, int start, int end);
void NormaliseSpaces(UnicodeString& value);
void Initials(UnicodeString& value);
void QuoteBackslashes(UnicodeString& value);
void PathName(UnicodeString& value);
void RomanNumeral(UnicodeString& value);
void AhnentafelChild(UnicodeString& value);
void AhnentafelMother(UnicodeString& value);
void AhnentafelFather(UnicodeString& value);

// --- age, kinship and match values of the report tags ---
class Relation;
struct PERSOON;
// The age text from the person's birth to `date`; empty when either is not set (also: AgeAt).
UnicodeString AgeText(const PERSOON& person, PackedDate date);
// The age in whole years with its marks, up to death or burial, or up to today for the living
// (also: the evaluator's AgeText).
UnicodeString AgeYears(const PERSOON& person);
// The degrees of the relation's n-th kinship code (also: GetKinDegreeCivil, GetKinDegreeCanonical);
// throw "Geen verwantschap tussen de personen." for a relation without codes.
int CivilDegree(const Relation& relation, uint32_t n);
int CanonicalDegree(const Relation& relation, uint32_t n);
// The generation of an Ahnentafel number: its highest set bit; 0 for numbers below 2.
int AhnentafelGeneration(uint64_t number);
// The person's stored online-match values (also: GetMatchNumber, GetMatchDate, GetMatchTime,
// GetMatchText). MatchValue is false when the person has no match record or the code no value.
bool MatchValue(Stamboom& tree, const PERSOON& person, int32_t code, int& value);
unsigned MatchDate(Stamboom& tree, const PERSOON& person, int32_t code);
unsigned MatchTime(Stamboom& tree, const PERSOON& person, int32_t code);
UnicodeString MatchText(Stamboom& tree, const PERSOON& person, int32_t code);

// The date written by a mask of D, M and Y runs (also: FormatDate).
void FormatDateMask(const PackedDate& date, const UnicodeString& mask, UnicodeString& out);
// The output file mode of its name (also: FileModeFromText); "ifNewer" for an unknown name.
int FileModeCode(const UnicodeString& name);
// Item `number` of a list of items separated by ";" (a backslash keeps the next character); the
// number itself past the last item.
UnicodeString ListChoice(const UnicodeString& items, int number);
// Drops the first option (also: ShiftParms).
void DropFirstOption(int& count, Parm* parms);
// True for a whole number of 0 or more.
bool ReadWholeNumber(const UnicodeString& text, int& number);
// Ahnentafel numbers as decimal digit strings of any length.
UnicodeString HalveNumber(const UnicodeString& digits);
UnicodeString DoubleNumber(const UnicodeString& digits, int carry);
// -1, 0 or 1 for two decimal numbers of any length.
int CompareNumbers(const UnicodeString& a, const UnicodeString& b);
// The place an option names in a set of `elements` (also: GetSetIndex): from 1; 0 and below count
// from the end; out of range 1; Sjab::kAllElements for none.
int ParmIndex(int count, const Parm& parm, int elements);
// The parts of a text as dated texts without a date (also: SplitTextIntoSet).
void SplitText(ESet& target, UnicodeString text, int minimum, int maximum, const UnicodeString& separators,
               bool fill);
