// The preference, environment and date-part tags: the user's report settings, the run's
// surroundings (date, time, tree, template) and the parts of the date the options of a date value
// work on.
#include <variant>

#include "core/StringTool.h"
#include "core/SystemHelpers.h"
#include "core/TimeOfDay.h"
#include "core/sFrmLog.h"
#include "model/Memo.h"
#include "platform/runtime/FilePaths.h"
#include "plugins/OrvVersion.h"
#include "reports/engine/RunTags.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/nsStamboomSettings.h"

namespace {

using namespace nsOrvelinSettings;

// A setting that a tag gives unchanged.
struct Setting {
  // Compared as it stands by FindSetting. Each code has one row here, because the search stops at
  // the first match.
  int32_t code;
  // The address of the setting, not a copy, so a tag gives what the setting holds when the tag is
  // evaluated. The pointer's type also decides the kind of result in Evaluate: a bool or an int
  // becomes a number, a string becomes text.
  std::variant<const bool*, const int*, const UnicodeString*> value;
};

// The table is built at the first call and kept after that. A setting that needs a condition, a
// conversion or a second setting doesn't belong here but in the switch of
// PreferenceTags::Evaluate, with its code in the list of Covers.
const std::vector<Setting>& Settings() {
  static const std::vector<Setting> table = {
      {TagCode(u"_PREFMALE"), &PreferencesReport.LineMale},
      {TagCode(u"_PREFFEMA"), &PreferencesReport.LineFemale},
      {TagCode(u"_PREFDESCSUBN"), &PreferencesReport.NumberingSub},
      {TagCode(u"_PREFDESCORDE"), &PreferencesReport.NumberingConsecutive},
      {TagCode(u"_PREFDESCROMA"), &PreferencesReport.NumberingRomain},
      {TagCode(u"_PREFCODE"), &PreferencesReport.PublishCode},
      {TagCode(u"_PREFINDX"), &PreferencesReport.PublishIndex},
      {TagCode(u"_PREFFONT"), &PreferencesReport.Font},
      {TagCode(u"_PREFFONTSIZE"), &PreferencesReport.FontSize},
      {TagCode(u"_PREFQUAY"), &PreferencesReport.PublishReliability},
      {TagCode(u"_PREFASCEASCE"), &PreferencesReport.PresentToPast},
      {TagCode(u"_PREFASCEDESC"), &PreferencesReport.PastToPresent},
      {TagCode(u"_PREFGNDX"), &PreferencesReport.Gendex},
      {TagCode(u"_PREFCERTAIN"), &PreferencesReport.ReliabilityText[0]},
      {TagCode(u"_PREFPROBABLY"), &PreferencesReport.ReliabilityText[1]},
      {TagCode(u"_PREFDOUBTFULL"), &PreferencesReport.ReliabilityText[2]},
      {TagCode(u"_PREFUNRELIABLE"), &PreferencesReport.ReliabilityText[3]},
      {TagCode(u"_PREFPROT"), &PreferencesReportText.PublishSecretText},
      {TagCode(u"_PREFDESCGENE"), &PreferencesReportText.DescendentsGeneration},
      {TagCode(u"_PREFDESCBRAN"), &PreferencesReportText.DescendentsBranch},
      {TagCode(u"_PREFNOTEPERS"), &PreferencesReportText.PublishNotePerson},
      {TagCode(u"_PREFNOTEBIRT"), &PreferencesReportText.PublishNoteBirth},
      {TagCode(u"_PREFNOTERELA"), &PreferencesReportText.PublishNoteMarriage},
      {TagCode(u"_PREFNOTEDEAT"), &PreferencesReportText.PublishNoteDeath},
      {TagCode(u"_PREFNOTEPERM"), &PreferencesReportText.PublishNotePublish},
      {TagCode(u"_PREFFACTADDR"), &PreferencesReportText.PublishAddress},
      {TagCode(u"_PREFFACTRELI"), &PreferencesReportText.PublishReligion},
      {TagCode(u"_PREFFACTOCCU"), &PreferencesReportText.PublishOccupation},
      {TagCode(u"_PREFFACTMISC"), &PreferencesReportText.PublishAdditional},
      {TagCode(u"_PREFFACTSOCF"), &PreferencesReportText.PublishFunction},
      {TagCode(u"_PREFFACTTITL"), &PreferencesReportText.PublishTitle},
      {TagCode(u"_PREFFACTPROM"), &PreferencesReportText.PublishDecoration},
      {TagCode(u"_PREFFACTPRED"), &PreferencesReportText.PublishPredicate},
      {TagCode(u"_PREFFACTEDUC"), &PreferencesReportText.PublishEducation},
      {TagCode(u"_PREFFACTESTA"), &PreferencesReportText.PublishLordship},
      {TagCode(u"_PREFFACTMENT"), &PreferencesReportText.PublishMention},
      {TagCode(u"_PREFWITN"), &PreferencesReportText.PublishWitness},
      {TagCode(u"_PREFSOUR"), &PreferencesReportText.PublishSource},
      {TagCode(u"_PREFCHIL"), &PreferencesReportText.PublishChildren},
      {TagCode(u"_PREFPHOTPART"), &PreferencesReportText.PublishImagePartner},
      {TagCode(u"_PREFDAYNAME"), &PreferencesReportText.NameOfDay},
      {TagCode(u"_PREFMONTNAME"), &PreferencesReportText.NameOfMonth},
      {TagCode(u"_PREFDEAT"), &PreferencesReportText.CheckDeath},
      {TagCode(u"_PREFTEXTREPE"), &PreferencesReportText.PedigreeRepeat},
      {TagCode(u"_PREFNGRDESCGENA"), &PreferencesReportGraphic.DescendantGenerations},
      {TagCode(u"_PREFNGRASCEGENA"), &PreferencesReportGraphic.AncestorsGenerations},
      {TagCode(u"_PREFGRAPWIDT"), &PreferencesReportGraphic.ImageWidth},
      {TagCode(u"_PREFASCEREGI"), &PreferencesReportGraphic.PublishRegisteredAncestors},
      {TagCode(u"_PREFREPE"), &PreferencesReportGraphic.PublishPedigreeRepeat},
      {TagCode(u"_PREFNUMB"), &PreferencesReportGraphic.PublishPedigreeNumber},
      {TagCode(u"_PREFSEX"), &PreferencesReportGraphic.PublishGender},
      {TagCode(u"_PREFDATA"), &PreferencesReportGraphic.PublishDescendantDateAndPlace},
      {TagCode(u"_PREFGEDCFACTADDR"), &PreferencesGedcom.ExportFactAddress},
      {TagCode(u"_PREFGEDCFACTOCCU"), &PreferencesGedcom.ExportFactOccupation},
      {TagCode(u"_PREFGEDCFACTSOCF"), &PreferencesGedcom.ExportFactFunction},
      {TagCode(u"_PREFGEDCFACTESTA"), &PreferencesGedcom.ExportFactLordship},
      {TagCode(u"_PREFGEDCFACTPROM"), &PreferencesGedcom.ExportFactDecoration},
      {TagCode(u"_PREFGEDCFACTEDUC"), &PreferencesGedcom.ExportFactEducation},
      {TagCode(u"_PREFGEDCFACTPRED"), &PreferencesGedcom.ExportFactPredicate},
      {TagCode(u"_PREFGEDCFACTRELI"), &PreferencesGedcom.ExportFactReligion},
      {TagCode(u"_PREFGEDCFACTTITL"), &PreferencesGedcom.ExportFactTitle},
      {TagCode(u"_PREFGEDCFACTMENT"), &PreferencesGedcom.ExportFactMention},
      {TagCode(u"_PREFGEDCFACTMISC"), &PreferencesGedcom.ExportFactAdditional},
      {TagCode(u"_PREFGEDCPROT"), &PreferencesGedcom.ExportSecretText},
      {TagCode(u"_PREFGEDCSOUR"), &PreferencesGedcom.ExportSource},
      {TagCode(u"_PREFGEDCCODE"), &PreferencesGedcom.ExportCode},
      {TagCode(u"_PREFGEDCWITN"), &PreferencesGedcom.ExportWitness},
      {TagCode(u"_PREFGEDCCHIL"), &PreferencesGedcom.ExportChild},
      {TagCode(u"_PREFGEDCPHOT"), &PreferencesGedcom.ExportImage},
      {TagCode(u"_PREFGEDCNOTEPERM"), &PreferencesGedcom.ExportNotePublish},
      {TagCode(u"_PREFGEDCNOTEBIRT"), &PreferencesGedcom.ExportNoteBirth},
      {TagCode(u"_PREFGEDCNOTEDEAT"), &PreferencesGedcom.ExportNoteDeath},
      {TagCode(u"_PREFGEDCNOTEPERS"), &PreferencesGedcom.ExportNotePerson},
      {TagCode(u"_PREFGEDCNOTERELA"), &PreferencesGedcom.ExportNoteRelation},
      {TagCode(u"_PREFGEDCEXT"), &PreferencesGedcom.ExportNonStandardTags},
      {TagCode(u"_PREFGEDCCHAR"), &PreferencesGedcom.CharacterSet},
      {TagCode(u"_PREFPRIVBIRT"), &PreferencesPrivacy.YearsAfterBirth},
      {TagCode(u"_PREFPRIVRELA"), &PreferencesPrivacy.YearsAfterRelation},
      {TagCode(u"_PREFPRIVDEAT"), &PreferencesPrivacy.YearsAfterDeath},
      {TagCode(u"_PREFPRIVEXCL"), &PreferencesPrivacy.PublishNothing},
      {TagCode(u"_PREFPRIVINDI"), &PreferencesPrivacy.PublishText},
      {TagCode(u"_PREFPRIVNAME"), &PreferencesPrivacy.PublishName},
      {TagCode(u"_USERNAME"), &PreferencesUser.Name},
      {TagCode(u"_USERSTRE"), &PreferencesUser.Street},
      {TagCode(u"_USERZIP"), &PreferencesUser.Zip},
      {TagCode(u"_USERCITY"), &PreferencesUser.Place},
      {TagCode(u"_USERAREA"), &PreferencesUser.County},
      {TagCode(u"_USERCOUN"), &PreferencesUser.Land},
      {TagCode(u"_USERTEL"), &PreferencesUser.Telephone},
      {TagCode(u"_USERFAX"), &PreferencesUser.Fax},
      {TagCode(u"_USERMAIL"), &PreferencesUser.Email},
      {TagCode(u"_USERURL"), &PreferencesUser.WWW},
  };
  return table;
}

// A plain walk over the table. The pointer returned leads into the static table, so it stays
// valid; null means that no row has the code.
const Setting* FindSetting(int32_t code) {
  for (const Setting& setting : Settings()) {
    if (setting.code == code) return &setting;
  }
  return nullptr;
}

}  // namespace

// Sjab::EvaluateTag asks this before it calls Evaluate, so the list below and the switch of
// Evaluate have to be kept equal. A case whose code is not listed is not reached from there, and a
// listed code without a case ends in the default, which gives no value. Codes of the settings
// table need no entry, as the last line looks them up.
bool PreferenceTags::Covers(int32_t code) {
  static constexpr int32_t kOwnRules[] = {
      TagCode(u"_PREFPHOT"),     TagCode(u"_PREFNUMBGENA"), TagCode(u"_PREFDEATAGE"),   TagCode(u"_PREFDEATTEXT"),
      TagCode(u"_PREFPRIVINDITEXT"), TagCode(u"_PREFCOLOMALE"), TagCode(u"_PREFCOLOFEMA"), TagCode(u"_PREFCOLOUNKN"),
      TagCode(u"_PREFPHOTHEIG"), TagCode(u"_PREFPHOTWIDT"), TagCode(u"_PREFKINSDEGR"),  TagCode(u"_PRIVFILT"),
      TagCode(u"_CURRDATE"),     TagCode(u"_CURRTIME"),     TagCode(u"_CURRVERS"),      TagCode(u"_BETAVERS"),
      TagCode(u"_WINDVERS"),     TagCode(u"_DBASNAME"),     TagCode(u"_DBASPATH"),      TagCode(u"_DBASAMOU"),
      TagCode(u"_SJABNAME"),     TagCode(u"_SJABPATH"),     TagCode(u"_CREADATE"),      TagCode(u"_MODIDATE"),
      TagCode(u"_CREATIME"),     TagCode(u"_MODITIME"),     TagCode(u"_MATPATH"),       TagCode(u"_ORVELIN1PATH"),
      TagCode(u"_ORVELIN2PATH"), TagCode(u"_ORVELIN3PATH"), TagCode(u"_ORVELIN4PATH"),  TagCode(u"_PLUGPATH"),
      TagCode(u"_Y"),            TagCode(u"_M"),            TagCode(u"_D"),             TagCode(u"_S"),
      TagCode(u"_E"),            TagCode(u"_WD"),           TagCode(u"_W"),             TagCode(u"_DIFFDATE"),
  };
  for (int32_t own : kOwnRules) {
    if (own == code) return true;
  }
  return FindSetting(code) != nullptr;
}

// Looks in the settings table first and then goes through the tags with a rule of their own. The
// result goes out through the reference parameters, and kind tells the caller which of them
// counts. Sjab::EvaluateTag has set kind to KindText beforehand, so branches that give text leave
// it alone, while those that give a number, date or time must set it.
int PreferenceTags::Evaluate(int32_t code, extendedFile& in, UnicodeString& text, unsigned& date, int& number,
                             unsigned& time, int& kind, const environment& env, int& count, Parms& parms, bool& escape,
                             int depth) {
  if (const Setting* setting = FindSetting(code)) {
    if (const auto* flag = std::get_if<const bool*>(&setting->value)) {
      // Sjab::ValueToText turns 0 without options into empty text, so a setting that is off prints
      // nothing and one that is on prints 1. With an option such as "nee;ja" the same values pick
      // a word: 0 gives "nee", 1 gives "ja".
      number = **flag ? 1 : 0;
      kind = KindNumber;
    } else if (const auto* value = std::get_if<const int*>(&setting->value)) {
      number = **value;
      kind = KindNumber;
    } else {
      // No kind is set here: the KindText of the caller still stands.
      text = *std::get<const UnicodeString*>(setting->value);
    }
    return EvalValue;
  }
  // Null when the run has no current person, so each use below tests it first.
  const PersoonData* person = env.person;
  // A copy, taken before anything else: _DIFFDATE replaces the date in the environment and still
  // needs the old one for its sum.
  const PackedDate context = env.date;
  // Sets number and kind together, since a number without its kind would be passed over as empty
  // text.
  const auto numberExit = [&](int value) {
    number = value;
    kind = KindNumber;
    return EvalValue;
  };
  switch (code) {
    case TagCode(u"_PREFPHOT"):
      // Folds two settings into one number: 0 for no pictures, 1 for a single one, 2 for more. The
      // first setting goes before the second, so with PublishImage off the result is 0 even when
      // PublishSingleImage is on.
      return numberExit(!PreferencesReportText.PublishImage ? 0 : PreferencesReportText.PublishSingleImage ? 1 : 2);
    case TagCode(u"_PREFNUMBGENA"):
      // A stored amount counts only while the limit is on: an amount of 5 with the limit off gives
      // 0.
      return numberExit(PreferencesReport.GenerationLimit ? PreferencesReport.GenerationAmount : 0);
    case TagCode(u"_PREFDEATAGE"):
      return numberExit(PreferencesReportText.CheckDeath ? PreferencesReportText.CheckDeathAge : 0);
    case TagCode(u"_PREFDEATTEXT"):
      // With the check off, text stays as the caller passed it, so the stored wording does not
      // come out.
      if (PreferencesReportText.CheckDeath) text = PreferencesReportText.CheckDeathText;
      return EvalValue;
    case TagCode(u"_PREFPRIVINDITEXT"):
      if (PreferencesPrivacy.PublishText) text = PreferencesPrivacy.TextToPublish;
      return EvalValue;
    case TagCode(u"_PREFCOLOMALE"):
      text = ColorToHtml(static_cast<uint32_t>(PreferencesReportGraphic.ColorMale));
      return EvalValue;
    case TagCode(u"_PREFCOLOFEMA"):
      text = ColorToHtml(static_cast<uint32_t>(PreferencesReportGraphic.ColorFemale));
      return EvalValue;
    case TagCode(u"_PREFCOLOUNKN"):
      text = ColorToHtml(static_cast<uint32_t>(PreferencesReportGraphic.ColorUnknown));
      return EvalValue;
    case TagCode(u"_PREFPHOTHEIG"):
    case TagCode(u"_PREFPHOTWIDT"): {
      // Both tags share one calculation, so that a template asking for the width and then the
      // height gets two sides of the same fit.
      const bool height = code == TagCode(u"_PREFPHOTHEIG");
      const int boxWidth = PreferencesReportText.ImageWidth;
      const int boxHeight = PreferencesReportText.ImageHeight;
      // Without a current picture -1 stands for the size, which the test below treats like a
      // picture whose size is not known.
      const int w = env.media ? env.media->Width() : -1;
      const int h = env.media ? env.media->Height() : -1;
      // Outside a photo block, or for a picture of unknown size, the setting itself.
      if (w <= 0 || h <= 0) return numberExit(height ? boxHeight : boxWidth);
      // Starts from the picture's own size, which remains the answer when the box has no two
      // positive sides. A picture of 800 by 600 with a box of 0 by 300 is therefore given as 800
      // by 600.
      int fitWidth = w;
      int fitHeight = h;
      if (boxWidth > 0 && boxHeight > 0) FitSizeInBox(w, h, boxWidth, boxHeight, fitWidth, fitHeight);
      return numberExit(height ? fitHeight : fitWidth);
    }
    // Without an open tree there are no tree settings to read, and 3 serves as the degree.
    case TagCode(u"_PREFKINSDEGR"): return numberExit(sjab_.tree_ ? sjab_.tree_->GetSettings().MaxMainScreen : 3);
    case TagCode(u"_PRIVFILT"):
      // Gives 1 only when the privacy setting is active and the thread's own value is found and
      // true. A thread that has no value counts as false.
      return numberExit(PreferencesPrivacy.Active && nsOrvelin::ThreadPrivacy.Find().value_or(false) ? 1 : 0);
    case TagCode(u"_CURRDATE"):
      date = PackedDate().GetValue();
      kind = KindDate;
      return EvalValue;
    case TagCode(u"_CURRTIME"):
      time = objTime::Now();
      // ValueToText writes this kind with format 2, where the times of a person's record further
      // down use KindTimeHm and format 1.
      kind = KindTimeHms;
      return EvalValue;
    case TagCode(u"_CURRVERS"):
      text = OrvVersion::Running().GetText(u"-");
      return EvalValue;
    case TagCode(u"_BETAVERS"): {
      const OrvVersion running = OrvVersion::Running();
      // Any version that is not a beta gives 0, which without options prints as nothing.
      return numberExit(running.IsBeta() ? static_cast<int>(running.GetBuild()) : 0);
    }
    case TagCode(u"_WINDVERS"):
      // The program runs on no Windows version.
      text = u"Onbekend";
      return EvalValue;
    case TagCode(u"_DBASNAME"):
      // Without a tree the text is left untouched, here and for _DBASPATH.
      if (sjab_.tree_) text = sjab_.tree_->GetBestandsnaam();
      return EvalValue;
    case TagCode(u"_DBASPATH"):
      if (sjab_.tree_) text = sjab_.tree_->GetMap();
      return EvalValue;
    case TagCode(u"_DBASAMOU"):
      return numberExit(sjab_.tree_ ? static_cast<int>(sjab_.tree_->Personen().PersonRecords().Count()) : 0);
    case TagCode(u"_SJABNAME"):
    case TagCode(u"_SJABPATH"): {
      // A template held in memory has no place on disk. Its path is taken as empty, which makes
      // both the name and the folder empty as well.
      const UnicodeString path = in.Mode() == FileMode::InMemory ? UnicodeString() : in.Name();
      if (code == TagCode(u"_SJABPATH")) {
        text = path.IsEmpty() ? UnicodeString() : ExtractFilePath(path);
      } else {
        const UnicodeString name = ExtractFileName(path);
        const UnicodeString extension = ExtractFileExt(name);
        // Strings count from 1, and the extension includes its full stop. For "lijst.txt" the name
        // has 9 units and the extension 4, so the first 5 remain: "lijst".
        text = name.SubString(1, name.Length() - extension.Length());
      }
      return EvalValue;
    }
    case TagCode(u"_CREADATE"):
    case TagCode(u"_MODIDATE"):
      // Without a person the date keeps the value the caller gave it, which is 0 from
      // ExecuteBlock, and ValueToText makes that empty text when there are no options. The kind is
      // set in both cases.
      if (person) date = code == TagCode(u"_CREADATE") ? person->Persoon.CreatedDate : person->Persoon.ChangedDate;
      kind = KindDate;
      return EvalValue;
    case TagCode(u"_CREATIME"):
    case TagCode(u"_MODITIME"):
      if (person) time = code == TagCode(u"_CREATIME") ? person->Persoon.CreatedTime : person->Persoon.ChangedTime;
      kind = KindTimeHm;
      return EvalValue;
    case TagCode(u"_MATPATH"):
      text = sjab_.tree_ ? sjab_.tree_->GetSettings().GetFilesPath() : UnicodeString();
      return EvalValue;
    case TagCode(u"_ORVELIN1PATH"):
    case TagCode(u"_ORVELIN2PATH"):
    case TagCode(u"_ORVELIN3PATH"):
    case TagCode(u"_ORVELIN4PATH"): {
      // Turns the tags numbered 1 to 4 into the places 0 to 3 of Alias. The last arm needs no
      // test, because the case labels above let no other code in.
      const int index = code == TagCode(u"_ORVELIN1PATH")   ? 0
                        : code == TagCode(u"_ORVELIN2PATH") ? 1
                        : code == TagCode(u"_ORVELIN3PATH") ? 2
                                                            : 3;
      if (sjab_.tree_) text = sjab_.tree_->GetSettings().Alias[static_cast<size_t>(index)];
      return EvalValue;
    }
    case TagCode(u"_PLUGPATH"):
      text = nsOrvelinFolder::GetPluginFolder();
      return EvalValue;
    case TagCode(u"_Y"): {
      // The raw field can hold more than a real year; whatever lies above kMaxYear is given as 0,
      // while kMaxYear itself still passes. Month and day below follow the same pattern.
      const int year = context.YearField();
      return numberExit(year > PackedDate::kMaxYear ? 0 : year);
    }
    case TagCode(u"_M"): {
      const int month = context.MonthField();
      // A field of 12 gives 12, a field of 13 or more gives 0.
      return numberExit(month > 12 ? 0 : month);
    }
    case TagCode(u"_D"): {
      const int day = context.DayField();
      // Checked against 31 only, not against the length of the month, so day 31 comes through with
      // any month.
      return numberExit(day > 31 ? 0 : day);
    }
    case TagCode(u"_S"):
      return numberExit(context.IsNegative());
    case TagCode(u"_E"):
      // An empty date answers 0 at once, without its qualifier being looked at.
      return numberExit(context.GetValue() == 0 ? 0 : context.GetQualifierIndex());
    case TagCode(u"_WD"): {
      // A weekday exists only for a complete date. When day, month or year is missing the answer
      // is 0, and a negative result is brought to 0 too, so a template never sees a negative
      // number here.
      const int weekday = context.GetDay() > 0 && context.GetMonth() > 0 && context.GetYear() > 0 ? context.GetWeekday() : 0;
      return numberExit(weekday < 0 ? 0 : weekday);
    }
    case TagCode(u"_W"): {
      // The same rule as for the weekday: a date with only a month and a year has no week number
      // and gives 0.
      const int week = context.GetDay() > 0 && context.GetMonth() > 0 && context.GetYear() > 0 ? context.GetWeekNumber() : 0;
      return numberExit(week < 0 ? 0 : week);
    }
    // Works by its effect on the options that follow it. It evaluates the tag named in its first
    // option as a date, takes the difference with the context date and puts that in the context's
    // place, so that _Y, _M and _D after it read the parts of the difference.
    case TagCode(u"_DIFFDATE"): {
      // Without an option, or with one that is not a tag, the context date stays as it was.
      if (count == 0 || parms[0].kind != Parm::Tag) return EvalNone;
      // The inner tag gets result variables of its own, so that it can't overwrite those of this
      // call, and an empty option list, so the options of _DIFFDATE are not taken for its own.
      int k = KindText;
      UnicodeString t;
      unsigned d = 0;
      int n = 0;
      unsigned tm = 0;
      int c = 0;
      Parms none;
      bool e = true;
      UnicodeString dropped;
      // Whatever the inner tag writes straight to its output ends in a string that is dropped;
      // only its date is used.
      extendedFile discard(&dropped, FileMode::InMemory);
      discard.Open("wb");
      // The inner tag runs in the same environment and at the same depth. When it gives no date, d
      // stays 0 and the difference is taken with an empty date.
      sjab_.EvaluateTag(k, in, discard, t, d, n, tm, parms[0].code, env, c, none, e, depth);
      // The date context belongs to the executor's own copy of the context of these options.
      auto& context2 = const_cast<environment&>(env);
      PackedDate other(d);
      // The order matters: the context date comes first, the date of the option second.
      context2.date = PackedDate(PackedDate::Difference(context.GetValue(), other.GetValue()));
      (void)escape;
      // EvalNone makes ExecuteBlock go on without writing or counting a value, which suits a tag
      // that only changes the context.
      return EvalNone;
    }
    default:
      // Nothing has been filled in at this point, so a code without a rule gives the values the
      // caller started with.
      return EvalValue;
  }
}
