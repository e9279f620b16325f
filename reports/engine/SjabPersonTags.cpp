// The tags of who the current person is (names, code, sex, age, note, numbers and marks), and the
// text-field rule that every text taken from the tree's text pools passes.
#include <algorithm>

#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/runtime/StringList.h"
#include "reports/engine/PersonSetFill.h"
#include "reports/engine/TagFamilies.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeFolderAccess.h"

namespace {

constexpr uint32_t kMaskedSurname = 0xFFFFFFFFu;

// The secret mode of the text-field rule.
int SecretMode(bool secret) {
  const bool publish = nsOrvelinSettings::PreferencesReportText.PublishSecretText;
  if (!publish) return 0;
  return secret ? 2 : 1;
}

// The folders the path variables stand for, resolved; a file is copied only from inside one.
std::vector<UnicodeString> VariableRoots(const Stamboom& tree) {
  std::vector<UnicodeString> roots;
  for (const UnicodeString& folder : TreeFolderAccess::ReadableFolders(tree)) {
    if (folder.IsEmpty()) continue;
    const UnicodeString resolved = FileSystem::CanonicalPath(folder);
    if (!resolved.IsEmpty()) roots.push_back(IncludeTrailingPathDelimiter(resolved));
  }
  return roots;
}

bool ReadableThroughOneOf(const UnicodeString& path, const std::vector<UnicodeString>& roots) {
  return std::any_of(roots.begin(), roots.end(),
                     [&](const UnicodeString& root) { return StandardFolders::MayReadThrough(path, root); });
}

}  // namespace

// --- the text-field rule -----------------------------------------------------------------------------

void Sjab::CopyLinkedFiles(const UnicodeString& stored) {
  // Every path variable starts with "$": the texts of nearly every field hold none.
  if (!tree_ || stored.view().find(u'$') == std::u16string_view::npos) return;
  const std::unique_ptr<TStringList> files = tree_->Teksten().GetPadVariabeleBestanden(stored);
  if (!files || files->Count() == 0) return;
  const std::vector<UnicodeString> roots = VariableRoots(*tree_);
  const UnicodeString target = IncludeTrailingPathDelimiter(WritingFolder());
  for (int i = 0; i < files->Count(); ++i) {
    // Stored texts come from imported and shared trees: only a regular file that, with every link
    // resolved, lies inside its variable's folder goes next to the report.
    const UnicodeString source = FileSystem::CanonicalPath((*files)[i]);
    if (source.IsEmpty() || !FileSystem::FileExists(source) || !ReadableThroughOneOf(source, roots)) continue;
    const UnicodeString copy = target + ExtractFileName(source);
    if (!InsideFolder(copy, target)) continue;
    FileSystem::ForceFolders(target);
    FileSystem::CopyFile(source, copy, true);  // an existing copy is kept; a failed copy is no error
  }
}

UnicodeString Sjab::FinishStoredText(const UnicodeString& stored, bool secret) {
  if (!tree_ || stored.IsEmpty()) return UnicodeString();
  if (!secret) CopyLinkedFiles(stored);
  return tree_->Teksten().ExpandPadVariabelen(stored, SecretMode(secret), true);
}

UnicodeString Sjab::FieldText(int pool, uint32_t id, bool secret, const UnicodeString* target) {
  if (!tree_ || id == 0) return UnicodeString();
  // Names and places repeat across the persons of a report; a text without a marker ("*") or a
  // variable ("$") is finished as it is stored, whatever the secret mode.
  const uint64_t key = (uint64_t{static_cast<uint32_t>(pool)} << 32) | id;
  RunMemo::Entry& known = runMemo_.fields[RunMemo::Slot(key)];
  if (known.key == key) return runMemo_.Give(known, target);
  const StamboomTeksten& texts = tree_->Teksten();
  if (!texts.HasPool(static_cast<orvf>(pool))) return UnicodeString();
  const UnicodeString stored = texts.Text(static_cast<orvf>(pool), id);
  const std::u16string_view units = stored.view();
  if (std::none_of(units.begin(), units.end(), [](char16_t c) { return c == u'*' || c == u'$'; })) {
    runMemo_.Store(known, key, stored);
    return runMemo_.Give(known, target);
  }
  return FinishStoredText(stored, secret);
}

// --- person identity -----------------------------------------------------------------------------------

int PersonTags::Evaluate(TagCall& call) {
  const PersoonData* data = call.env.person;
  const auto yesNo = [&](bool value) {
    call.number = value ? 1 : 0;
    call.kind = KindNumber;
    return EvalValue;
  };
  switch (call.code) {
    case TagCode(u"_CODE"):
    case TagCode(u"_CODEINTE"):
    case TagCode(u"_SURN"):
    case TagCode(u"_NAMEPREF"):
    case TagCode(u"_NAMEFIRS"):
    case TagCode(u"_NAMENICK"):
    case TagCode(u"_NAMESORT"):
    case TagCode(u"_NAME"):
    case TagCode(u"_SEX"):
    case TagCode(u"_MALE"):
    case TagCode(u"_FEMA"):
    case TagCode(u"_SEXUN"):
    case TagCode(u"_AGE"):
    case TagCode(u"_NOTE"):
    case TagCode(u"_NOTESECRET"):
    case TagCode(u"_ASCENUM"):
    case TagCode(u"_DESCNUM"):
    case TagCode(u"_GENENUM"):
    case TagCode(u"_CHILLESS"):
    case TagCode(u"_RELALESS"):
    case TagCode(u"_PRIV"):
    case TagCode(u"_LINK"):
      break;
    default: return sjab_.kNotInFamily;
  }
  if (!data) return EvalValue;
  const PERSOON_REC& p = data->Persoon;
  switch (call.code) {
    case TagCode(u"_CODE"): call.text = sjab_.FieldText(orvfCode, p.Code, false, &call.text); break;
    case TagCode(u"_CODEINTE"): call.text = IntToStr(p.Number); break;
    case TagCode(u"_SURN"):
      call.text = p.Surname == kMaskedSurname ? nsOrvelinSettings::PreferencesPrivacy.TextToPublish
                                              : sjab_.FieldText(orvfAchternaam, p.Surname, false, &call.text);
      break;
    case TagCode(u"_NAMEPREF"): call.text = sjab_.FieldText(orvfTussenvoegsel, p.NamePrefix, false, &call.text); break;
    case TagCode(u"_NAMEFIRS"): call.text = sjab_.FieldText(orvfVoornaam, p.FirstNames, false, &call.text); break;
    case TagCode(u"_NAMENICK"): call.text = sjab_.FieldText(orvfVoornaam, p.CallName, false, &call.text); break;
    case TagCode(u"_NAMESORT"): {
      // Without a surname the text stays as it was.
      if (p.Surname == kMaskedSurname || p.Surname == 0 || !sjab_.tree_) break;
      const StamboomTeksten& texts = sjab_.tree_->Teksten();
      if (texts.HasPool(orvfAchternaam))
        call.text = sjab_.FinishStoredText(texts.LinkedText(orvfAchternaam, p.Surname), false);
      break;
    }
    case TagCode(u"_NAME"):
      call.text = sjab_.FieldText(orvfVoornaam, p.CallName != 0 ? p.CallName : p.FirstNames, false, &call.text);
      break;
    case TagCode(u"_SEX"):
      if (call.count == 0) {
        call.parms[0].SetText(u"M;V;?", 0);
        call.count = 1;
      }
      call.number = p.Sex == Geslacht::Onbekend ? 2 : p.Sex == Geslacht::Man ? 0 : 1;
      call.kind = KindNumber;
      break;
    case TagCode(u"_MALE"): return yesNo(p.Sex == Geslacht::Man);
    case TagCode(u"_FEMA"): return yesNo(p.Sex == Geslacht::Vrouw);
    case TagCode(u"_SEXUN"): return yesNo(p.Sex == Geslacht::Onbekend);
    case TagCode(u"_AGE"): {
      if (call.count == 0) {
        call.text = AgeYears(p);
        break;
      }
      // The reference date is the value of the tag named by the first option.
      if (call.parms[0].kind != Parm::Tag) break;
      int innerKind = KindText;
      UnicodeString innerText;
      unsigned innerDate = 0;
      int innerNumber = 0;
      unsigned innerTime = 0;
      int innerCount = 0;
      Parms none;
      bool innerEscape = true;
      sjab_.EvaluateTag(innerKind, call.in, call.out, innerText, innerDate, innerNumber, innerTime, call.parms[0].code,
                        call.env, innerCount, none, innerEscape, call.depth);
      call.kind = KindText;
      call.text = AgeText(p, PackedDate(innerDate));
      break;
    }
    case TagCode(u"_NOTE"): call.text = sjab_.FieldText(orvfNotitie, p.Note); break;
    case TagCode(u"_NOTESECRET"): call.text = sjab_.FieldText(orvfNotitie, p.Note, true); break;
    case TagCode(u"_ASCENUM"):
      if (call.count == 0) {
        call.text = personentry::AncestorNumber(*data);
      } else if (call.parms[0].kind == Parm::Tag) {
        const int32_t which = call.parms[0].code;
        call.text = which == TagCode(u"_FEMA")   ? data->Text1
                    : which == TagCode(u"_MALE") ? data->Text2
                                                 : personentry::AncestorNumber(*data);
        DropFirstOption(call.count, call.parms.data());
      }
      break;
    case TagCode(u"_DESCNUM"): call.text = DescendantNumber(*data, call.count, call.parms); break;
    case TagCode(u"_GENENUM"):
      call.number = static_cast<int>(data->Generation);
      call.kind = KindNumber;
      break;
    case TagCode(u"_PRIV"): {
      const uint32_t mode = sjab_.PrivacyMode();
      if (mode == 0 || (mode & 7u) != 0) return yesNo(p.GetFlag(PersoonFlag::NotPublished));
      if ((mode & 0x38u) != 0) return yesNo(!p.GetFlag(PersoonFlag::Deceased));
      call.kind = KindNumber;
      break;
    }
    case TagCode(u"_LINK"): {
      const char16_t next = call.in.GetChar();
      call.in.UngetChar(next);
      if (next == u'?' && sjab_.ReportSet()) {
        const uint32_t mode = sjab_.PrivacyMode();
        const bool refused = ((mode & 1u) != 0 && p.GetFlag(PersoonFlag::NotPublished)) ||
                             ((mode & 8u) != 0 && !p.GetFlag(PersoonFlag::Deceased));
        return yesNo(!refused && sjab_.numbering_.EntryOf(*data) != nullptr);
      }
      call.text = sjab_.EvaluateFileName(sjab_.linkDefinition_, call.env);
      break;
    }
    case TagCode(u"_CHILLESS"): return yesNo(p.GetFlag(PersoonFlag::Childless));
    case TagCode(u"_RELALESS"): return yesNo(p.GetFlag(PersoonFlag::WithoutRelation));
    default: break;
  }
  return EvalValue;
}

// The descendant number in the style the first option names, or the preference's style.
UnicodeString PersonTags::DescendantNumber(const PersoonData& data, int& count, Parms& parms) {
  using nsOrvelinSettings::PreferencesReport;
  if (count == 0 || parms[0].kind != Parm::Tag) {
    // The preference's style goes in front; with every place taken the last option gives way.
    const int32_t style = PreferencesReport.NumberingSub            ? TagCode(u"_DESCSUBN")
                          : PreferencesReport.NumberingConsecutive ? TagCode(u"_DESCORDE")
                                                                    : TagCode(u"_DESCROMA");
    for (int i = std::min(count, kMaxOptions - 1); i > 0; --i) parms[static_cast<size_t>(i)] = parms[static_cast<size_t>(i - 1)];
    parms[0] = Parm();
    parms[0].kind = Parm::Tag;
    parms[0].code = style;
    count = std::min(count + 1, kMaxOptions);
  }
  switch (parms[0].code) {
    case TagCode(u"_DESCSUBN"): {
      if (data.Branch[0] == 0) return UnicodeString();
      UnicodeString text = IntToStr(data.Branch[0]);
      for (int i = 1; i < PersoonData::kBranchSteps && data.Branch[i] != 0; ++i) text += u"." + IntToStr(data.Branch[i]);
      return text;
    }
    case TagCode(u"_DESCORDE"):  // the order number of consecutive numbering
      return data.Word2 == 0 ? UnicodeString() : IntToStr(data.Word2);
    default: {
      const UnicodeString separator = count == 2 || parms[1].kind == Parm::Text ? parms[1].text : UnicodeString(u"-");
      return sjab_.SetFill().GenerationText(data.Generation, personentry::Sequence(data), separator, false);
    }
  }
}
