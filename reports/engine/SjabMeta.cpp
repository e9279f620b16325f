// The meta tags that set up a run (output folder, link definition, privacy mode) and the template-
// for block that writes its body over a selection of persons.
#include "core/Translate.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "reports/engine/PersonSetFill.h"
#include "reports/engine/RunTags.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"

namespace {

// The letter must be passed as a lowercase ASCII letter, because its capital is computed from it:
// u'c' - u'a' + u'A' is u'C'. Strings count from 1, so the length test has to come before text[1]
// is read. The rest of the option is ignored.
bool OptionStartsWith(const Parm& parm, char16_t letter) {
  return parm.kind == Parm::Text && parm.text.Length() > 0 &&
         (parm.text[1] == letter || parm.text[1] == static_cast<char16_t>(letter - u'a' + u'A'));
}

}  // namespace

// Needs count of at least 1, which Evaluate checks, since parms[0] is read without a test. The
// text is evaluated, normalised and tested, and the folder is stored once all tests have passed.
// The options from parms[1] on may come in either order.
void MetaTags::MetaPath(extendedFile& in, const environment& env, int count, const Parms& parms) {
  bool create = false;
  bool empty = false;
  for (int i = 1; i < count; ++i) {
    if (OptionStartsWith(parms[i], u'c')) empty = true;
    if (OptionStartsWith(parms[i], u'g')) create = true;
  }
  UnicodeString path;
  // The path may hold tags of its own, so it is run as a template text first. A parameter that is
  // not text gives an empty path, which leads to the report-output folder itself.
  sjab_.RunText(parms[0].kind == Parm::Text ? parms[0].text : UnicodeString(), path, env, 2);
  path = TrimWideSpace(path);
  // Done before the tests below, so that they have one kind of separator to look for.
  for (int i = 1; i <= path.Length(); ++i) {
    if (path[i] == u'\\') path[i] = u'/';
  }
  // Emptied before the tests: after a refusal no folder from an earlier _METAPATH stays in force,
  // and WritingFolder falls back on the run settings or the root.
  sjab_.outFolder_ = UnicodeString();
  const UnicodeString root = sjab_.ReportOutputRoot();
  const bool absolute = (path.Length() >= 2 && path[2] == u':') || (path.Length() > 0 && path[1] == u'/');
  // Two dots are refused wherever they stand, so a folder called "a..b" is refused as well.
  if (path.Pos(u"..") > 0) {
    sjab_.TemplateError(u"Gebruik .. in het pad niet toegestaan", 2, in);
    return;
  }
  if (path.Length() >= 2 && path[2] == u':') {
    sjab_.TemplateError(u"Schijfspecificatie niet toegestaan", 2, in);
    return;
  }
  // A path with a leading slash is taken as it is, any other is put below the root: "stam/web"
  // becomes the root followed by "stam/web/". The closing delimiter lets callers append a file
  // name directly.
  const UnicodeString folder = IncludeTrailingPathDelimiter(absolute ? path : root + path);
  // An output folder outside the report-output folder would let a template write anywhere.
  if (!sjab_.InsideFolder(folder, root)) {
    sjab_.TemplateError(u"Pad buiten de uitvoermap niet toegestaan", 2, in);
    return;
  }
  // Folders are made after the InsideFolder test, so a refused path creates nothing of its own.
  if (create) {
    if (!FileSystem::ForceFolders(folder)) {
      sjab_.TemplateError(u"Doelmap kan niet gemaakt worden", 2, in);
      return;
    }
  } else if (!FileSystem::FolderExists(folder)) {
    sjab_.TemplateError(u"Doelmap bestaat niet", 2, in);
    return;
  }
  sjab_.outFolder_ = folder;
  // The folder is never emptied: the user only chooses whether the run goes on without that.
  if (empty && sjab_.questionBox_ &&
      !sjab_.questionBox_(folder +
                          TranslateString(TheTranslate(), u" kan niet worden leegmaakt ivm veiligheid. Doorgaan?"))) {
    // A "no" ends the run through reportAbort, which WriteBlock and the person walks test. Without
    // a question box the run simply goes on.
    sjab_.reportAbort = true;
    sjab_.TemplateError(u"Parameter c bij _METAPATH wordt niet meer ondersteund", 1, in);
  }
}

// All cases except _METAPRIVATE finish inside the switch. That one breaks out of it to the
// parameter handling below.
int MetaTags::Evaluate(int32_t code, extendedFile& in, UnicodeString& text, const environment& env, int& count,
                       Parms& parms) {
  switch (code) {
    case TagCode(u"_METAPATH"):
      if (count >= 1) MetaPath(in, env, count, parms);
      return EvalValue;
    case TagCode(u"_METAWINDOW"): sjab_.outFolder_ = UnicodeString(); return EvalValue;
    case TagCode(u"_METALINK"):
      // Stored as an unevaluated pattern. It is run later, when SjabFor or _FILENAME takes it over
      // as the file name, so tags in it see the person of that moment.
      if (count == 1 && parms[0].kind == Parm::Text) sjab_.linkDefinition_ = parms[0].text;
      return EvalValue;
    case TagCode(u"_METAPRIVATE"):
      break;
    default:
      return EvalValue;
  }
  if (count == 0 || count > 2) sjab_.TemplateError(u"Fout in parameters", 2, in);
  const UnicodeString first = count >= 1 && parms[0].kind == Parm::Text ? parms[0].text : UnicodeString();
  const UnicodeString second = count >= 2 && parms[1].kind == Parm::Text ? parms[1].text : UnicodeString();
  if (first == u"levend" || first == u"priv") {
    if (count != 2) {
      sjab_.TemplateError(u"Fout in parameters", 2, in);
      return EvalValue;
    }
    const bool living = first == u"levend";
    // Level "2" includes the bit of level "1" (24 is 8 + 16, 3 is 1 + 2), while any other level
    // sets one separate bit. After "priv" 1 and "levend" 2 the mode holds 1 | 24 = 25.
    // PassesPersonFilter reads bits 2 and 16, so level "2" is what leaves persons out of a set.
    const uint32_t bits = living ? (second == u"1" ? 8u : second == u"2" ? 24u : 32u)
                                 : (second == u"1" ? 1u : second == u"2" ? 3u : 4u);
    // Each call adds its own category's restrictions: a second call never lifts what an earlier
    // one set, so "levend" followed by "priv" keeps the living persons out.
    sjab_.privacyMode_ = (sjab_.privacyMode_ & ~64u) | bits;
    return EvalValue;
  }
  if (first == u"filter") {
    const uint32_t number = env.person ? env.person->Persoon.Number : 0;
    // The person is looked up again by number. A record with number 0 counts as not valid, just
    // like a missing person or tree.
    const bool valid = number != 0 && sjab_.tree_ && sjab_.tree_->Personen().GetPersoonRec(number).Number != 0;
    if (!valid) {
      sjab_.TemplateError(u"Huidige persoon niet geldig ivm privacy", 2, in);
      sjab_.errorCount_ = -1;
      // Both flags are needed: IterateSet sets breakFlag_ back to stopped_ when it leaves its
      // loop, so breakFlag_ alone would end just the innermost walk.
      sjab_.stopped_ = true;
      sjab_.breakFlag_ = true;
      text = u"\n ";
    }
    return EvalValue;
  }
  sjab_.TemplateError(u"Geldige parameters: 'priv', 'levend' of 'filter'", 2, in);
  return EvalValue;
}

int MetaTags::SjabFor(extendedFile& in, const environment& env, Parms& parms) {
  (void)parms;
  // Zeroed so that a block without its own selection or sort tags does not inherit those of an
  // earlier block.
  sjab_.selection_ = 0;
  sjab_.selection2_ = 0;
  sjab_.listSortKeys_[0] = 0;
  // The block is read more than once, first for its configuration and then for its output, so the
  // reader must be able to return here.
  const OrvMark start = in.GetMark();
  UnicodeString dropped;
  extendedFile discard(&dropped, FileMode::InMemory);
  discard.Open("wb");
  // The configuration run: _LIST or _RECO record the selection and _SORT the keys.
  environment configuration = env;
  configuration.mode = environment::Configuration;
  sjab_.ExecuteBlock(in, discard, configuration, false);
  in.GotoMark(start);
  if (!env.sets) return EvalValue;
  sjab_.RemoveSet(*env.sets, u"Orvelin");
  env.sets->AddUSet(u"Orvelin", false);
  auto* report = static_cast<USet*>(env.sets->GetSet(u"Orvelin"));
  Parms selection;
  int count = 0;
  // With no selection recorded count stays 0, and FillPersonSet then adds nothing.
  if (sjab_.selection_ != 0) {
    selection[0].code = sjab_.selection_;
    selection[0].kind = Parm::Tag;
    count = 1;
    if (sjab_.selection2_ != 0) {
      selection[1].code = sjab_.selection2_;
      selection[1].kind = Parm::Tag;
      count = 2;
    }
  }
  sjab_.setFill_->FillPersonSet(*report, count, in, selection, env.person, env);
  // Must follow the fill, which sets a sort key from the preferences. Keys given by the template
  // replace it.
  if (sjab_.listSortKeys_[0] != 0) {
    report->SetSortKey(static_cast<uint32_t>(sjab_.listSortKeys_[0]));
    report->SetSecondKey(static_cast<uint32_t>(sjab_.listSortKeys_[1]));
    report->SetThirdKey(static_cast<uint32_t>(sjab_.listSortKeys_[2]));
  }
  USet persons(false);
  int result = EvalValue;
  if (sjab_.recordMode_) {
    // A copy is walked because RunElement clears the run's sets for each person, and the report
    // set is one of them.
    persons = *report;
    sjab_.outName_ = sjab_.linkDefinition_;
    sjab_.IterateSet(in, discard, env, persons, env.person, false, true, sjab_.kAllElements);
    result = EvalNone;
  } else {
    // The report's persons outlive the run's sets without a copy of each.
    persons.TakeFrom(*report);
    sjab_.ClearSets(*env.sets);
    env.sets->AddUSet(u"Orvelin", false);
    // The earlier pointer belongs to a set that ClearSets has dropped, so it has to be fetched
    // again.
    report = static_cast<USet*>(env.sets->GetSet(u"Orvelin"));
    report->TakeFrom(persons);
    sjab_.SetReportSet(report);
    // A name already set goes before the link definition.
    if (sjab_.outName_.IsEmpty()) sjab_.outName_ = sjab_.linkDefinition_;
    UnicodeString name = sjab_.EvaluateFileName(sjab_.outName_, env);
    if (ExtractFileExt(name).IsEmpty() && !sjab_.outType_.IsEmpty()) name += u"." + sjab_.outType_;
    const UnicodeString folder = sjab_.WritingFolder();
    sjab_.runSettings_.outputName = name;
    sjab_.runSettings_.outputType = sjab_.outType_;
    sjab_.WriteOutputFile(folder + name, in, [&](extendedFile& sink) { sjab_.ExecuteBlock(in, sink, env, false); });
    // The report set belongs to env.sets, so the pointer is withdrawn as soon as the block has
    // been written.
    sjab_.SetReportSet(nullptr);
  }
  sjab_.outName_ = UnicodeString();
  // What follows the block up to a further _SJABEFOR writes nothing.
  for (;;) {
    int index = 0;
    const int32_t code = sjab_.tokens_.NextToken(in, discard, index, false, 0);
    if (index == 0 || code == TagCode(u"_SJABEFOR")) break;
  }
  return result;
}
