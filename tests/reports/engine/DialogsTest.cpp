// The dialog tags with a scripted dialog window, and the preference, environment and date-part
// tags over the settings.
#include <gtest/gtest.h>

#include "settings/nsOrvelinSettings.h"
#include "tests/reports/engine/EngineFixture.h"

namespace {

struct DialogRun {
  std::string log;
  int shown = 0;
};

// Runs a template whose dialogs the "user" answers by choosing item `choose` (from 1), or cancels.
DialogRun RunWithDialog(const std::u16string& source, int choose, bool confirm = true) {
  enginetest::Streams streams(source);
  DialogRun run;
  streams.sjab.SetShowDialog([&](DSet& dialog) {
    ++run.shown;
    for (int i = 0; i < static_cast<int>(dialog.Count()); ++i) {
      auto* item = const_cast<SjabDialog*>(dialog.Get(i));
      if (dialog.Value2 == 223) {
        item->Text2 = u"typed";
      } else {
        item->Value = i + 1 == choose ? 1u : 0u;
      }
    }
    return confirm;
  });
  streams.sjab.Run(streams.in);
  run.log = streams.log.ToUtf8();
  return run;
}

const std::u16string kRadio =
    u"_DIALDEF(\"d\",_DIALRADIO,\"Kies\")_DIALADD(\"d\",\"een\")_DIALADD(\"d\",\"twee\")_DIALADD(\"d\",\"drie\")";

TEST(DialogTags, RadioAnswersByPositionAndByIndex) {
  const DialogRun run = RunWithDialog(
      kRadio + u"[_DIALEXP(\"d\")][_DIALEXP(\"d\",2)][_DIALEXP(\"d\",1)][_DIALEXP(\"d\",0)][_DIALEXP(\"d\",5)]", 2);
  // Shown once; index 0 is the last item, an index out of range the first.
  EXPECT_EQ(run.shown, 1);
  EXPECT_EQ(run.log, "[2][1][][][]");
  const DialogRun again = RunWithDialog(kRadio + u"[_DIALEXP(\"d\")]_DIALCLR(\"d\")[_DIALEXP(\"d\")]", 3);
  EXPECT_EQ(again.shown, 2);
  EXPECT_EQ(again.log, "[3][3]");
}

TEST(DialogTags, FieldsNeedAnIndexAndNumbersComeFromTheValue) {
  const DialogRun text = RunWithDialog(
      u"_DIALDEF(\"t\",_DIALEDIT)_DIALADD(\"t\",\"naam\",\"oud\")[_DIALEXP(\"t\",1)]_DIALEXP(\"t\")", 1);
  EXPECT_EQ(text.log.substr(0, 7), "[typed]");
  EXPECT_NE(text.log.find("Dialoog t: Geen index opgegeven"), std::string::npos);
  // Without a dialog window the stored fields stand; a number field without a number reads the
  // first digits of its value.
  const auto numbers = enginetest::RunTemplate(
      u"_DIALDEF(\"n\",_DIALNEDI)_DIALADD(\"n\",\"jaar\",\"15 jaar\")_DIALADD(\"n\",\"x\",\"\",7)[_DIALEXP(\"n\",2)]");
  EXPECT_EQ(numbers.log, "[7]");
}

TEST(DialogTags, CancelStopsTheRunAndErrorsAreReported) {
  const DialogRun cancelled = RunWithDialog(kRadio + u"_DIALEXP(\"d\") after", 1, false);
  EXPECT_EQ(cancelled.log.find("after"), std::string::npos);
  const auto errors = enginetest::RunTemplate(
      u"_DIALDEF(\"d\")_DIALDEF(\"d\",\"x\")_DIALADD(\"nope\",\"a\")_DIALEXP(\"nope\")_DIALDEL(\"nope\")");
  EXPECT_NE(errors.log.find("Dialoogaanroep met onjuiste of geen parameters"), std::string::npos);
  EXPECT_NE(errors.log.find("Tweede parameter niet herkend als token"), std::string::npos);
  EXPECT_NE(errors.log.find("Dialoog nope niet gedefinieerd"), std::string::npos);
  // A second definition keeps the first.
  const auto twice = enginetest::RunTemplate(
      u"_DIALDEF(\"d\",_DIALEDIT)_DIALDEF(\"d\",_DIALRADIO)_DIALADD(\"d\",\"a\",\"v\")[_DIALEXP(\"d\",1)]");
  EXPECT_EQ(twice.log, "[v]");
}

TEST(PreferenceTags, SettingsAsValues) {
  using namespace nsOrvelinSettings;
  PreferencesReportText.PublishImage = true;
  PreferencesReportText.PublishSingleImage = false;
  PreferencesReport.GenerationLimit = false;
  PreferencesReport.GenerationAmount = 9;
  PreferencesReportGraphic.ColorMale = 0x00CCFFFF;
  PreferencesUser.Place = u"Delft";
  PreferencesReport.LineMale = false;
  const auto ran = enginetest::RunTemplate(
      u"[_PREFPHOT][_PREFNUMBGENA][_PREFCOLOMALE][_USERCITY][_PREFMALE]_PREFMALE?_BEGI on _ELSE off _END");
  EXPECT_EQ(ran.log, "[2][][#FFFFCC][Delft][] off ");
  PreferencesReportText.PublishImage = false;
  PreferencesUser.Place = UnicodeString();
  PreferencesReportGraphic.ColorMale = 0;
}

TEST(DateParts, PartsOfTheDateOfADateValue) {
  // A date value's options see its date; _DIFFDATE turns it into the period to another date.
  PersoonData person;
  person.Persoon.Number = 1;
  person.Persoon.CreatedDate = PackedDate(15, 6, 2024).GetValue();
  person.Persoon.ChangedDate = PackedDate(15, 8, 2054).GetValue();
  enginetest::Streams streams(u"_CREADATE([:_D-_M-_Y _WD _W:]) _CREADATE([:_DIFFDATE(_MODIDATE)_Y/_M:])");
  streams.sjab.Run(streams.in, &person);
  EXPECT_EQ(streams.log.ToUtf8(), "15-6-2024 7 24 30/2");
  const auto empty = enginetest::RunTemplate(u"[_Y][_WD]");
  EXPECT_EQ(empty.log, "[][]");
}

}  // namespace
