/*
 * Runs the check pass and the option reader over small templates and compares the number of
 * errors, the exact report text and the place where reading stopped. Most tests read text held in
 * memory, through Check or through the interpreter and streams that Streams bundles. The last test
 * reads real files from a scratch folder, since it needs a library that a template can find by
 * name.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/runtime/FileSystem.h"
#include "tests/support/TestSupport.h"

using enginetest::Check;

namespace {

// For a source in memory nothing follows "van" in a report, because there is no file name to
// print. Where the input ends too early the found tag is empty as well, which leaves two blanks
// after "een".
struct CheckCase {
  const char16_t* source;
  int errors;
  const char* report;
};

TEST(CheckPass, ReportsEachKindOfSyntaxError) {
  const CheckCase cases[] = {
      {u"_BEGI a _ELSE b _END", 0, ""},
      {u"x\n_BEGI open", 1, "Verwacht een _END maar er kwam een  op regel 2 van \n"},
      {u"_SJABFOR\n_END", 1, "Verwacht een _SJABEFOR maar er kwam een _END op regel 2 van \n"},
      // The wrong end goes back to the enclosing block, which takes it as its own.
      {u"_CHILBEGI _BEGI x _CHILEND _END", 1, "Verwacht een _END maar er kwam een _CHILEND op regel 1 van \n"},
      {u"_BEGI _CHILBEGI x _END _CHILEND", 1, "Verwacht een _CHILEND maar er kwam een _END op regel 1 van \n"},
      {u"_VARDEF _END", 1, "Verplichte optie tussen () niet gevonden, op regel 1 van \n"},
      {u"_SURN? x", 1, "Geen _BEGIN achter een test, op regel 1 van \n"},
      {u"_SURN?\n  _BEGI x _END", 0, ""},
      {u"_SURN ? x", 0, ""},
      {u"[?_SURN?]? _BEGI x _END", 0, ""},
      {u"[?_SURN?]? x", 1, "Geen _BEGIN achter een test, op regel 1 van \n"},
      {u"_CHILBEGI _USES(\"nergens\") _CHILEND", 1, "_USES aangeroepen binnen een loop, op regel 1 van \n"},
      {u"_BEGI _USES(\"nergens\") _END", 0, ""},
      {u"_USES(\"../x\")", 1, "Ongeldige naam van een bibliotheek, op regel 1 van \n"},
      {u"[:a _SURN:]", 0, ""},
      {u"[:a _CHILEND", 1, "Verwacht een :] maar er kwam een _CHILEND op regel 1 van \n"},
      {u"_END na het einde _BEGI", 0, ""},
  };
  for (const CheckCase& c : cases) {
    const auto checked = Check(c.source);
    EXPECT_EQ(checked.errors, c.errors) << UnicodeString(c.source);
    EXPECT_EQ(checked.report, c.report) << UnicodeString(c.source);
  }
}

TEST(CheckPass, DeclaresUserTagsAlsoInSkippedText) {
  // The two declarations differ on purpose: a quoted name with blanks and a line break before the
  // body, and a bare name with its body on the same line.
  enginetest::Streams s(u"_FUNCBEGI(\"groet\")   \n   Dag _NAME _FUNCEND\n_FUNCBEGI(naam2) x _FUNCEND groet");
  Sjab& sjab = s.sjab;
  extendedFile& in = s.in;
  const auto checked = Check(sjab, in);
  EXPECT_EQ(checked.errors, 0);
  const int groet = sjab.Tokens().Find(u"groet");
  // The entry of this index is read next, so an unknown name has to end the test here.
  ASSERT_GE(groet, 0);
  // The body starts on the next line, after its indentation.
  in.GotoMark(sjab.Tokens().BodyStart(sjab.Tokens().Entry(groet).Kind));
  // This is the D of "Dag": the blanks after the declaration, the line break and the three blanks
  // of indentation are not part of the body.
  EXPECT_EQ(in.GetChar(), u'D');
  EXPECT_GE(sjab.Tokens().Find(u"naam2"), 0);
}

TEST(Options, ReadsEveryKindOfOption) {
  // The comma and the brackets inside the quotes belong to the first option and do not split or
  // close the list.
  enginetest::Streams s(u"  (\"a, (b)\" , -12,x ,_FEMA, [:t:],,) rest");
  extendedFile& in = s.in;
  Parms parms;
  ASSERT_EQ(s.sjab.ReadOptions(in, s.scratch, parms, 0, environment{}), 6);
  EXPECT_EQ(parms[0].kind, Parm::Text);
  EXPECT_EQ(parms[0].text, u"a, (b)");
  EXPECT_EQ(parms[1].kind, Parm::Number);
  EXPECT_EQ(parms[1].value, -12);
  EXPECT_EQ(parms[2].text, u"x");
  EXPECT_EQ(parms[3].kind, Parm::Tag);
  EXPECT_EQ(parms[3].code, TagCode(u"_FEMA"));
  EXPECT_EQ(parms[4].kind, Parm::Text);
  EXPECT_EQ(parms[4].value, 1);
  EXPECT_EQ(parms[5].kind, Parm::Tag);  // nothing between two commas: the empty sentinel
  EXPECT_EQ(parms[5].code, 0);
  // Reading stops after the sixth option without taking the separator behind it, so the second of
  // the two adjoining commas is still in the input.
  EXPECT_EQ(in.GetChar(), u',');
}

TEST(Options, SevenOptionsLeaveTheRestAsTextAndNoneLeaveTheBlanks) {
  const struct {
    // A string and not a pointer, because the last source is put together at run time and has to
    // outlive the initialiser.
    std::u16string source;
    int count;
    // 0 stands for the end of the input.
    char16_t next;  // what the input holds after the options
  } cases[] = {
      {u"(1,2,3,4,5,6,7) x", 6, u','},
      {u"  tekst", 0, u' '},
      // An unclosed quote and an endless digit run both stop at the end of the input.
      {u"(\"zonder einde", 1, 0},
      {u"(" + std::u16string(50, u'9') + u")", 1, 0},
  };
  for (const auto& c : cases) {
    enginetest::Streams s(c.source);
    Parms parms;
    EXPECT_EQ(s.sjab.ReadOptions(s.in, s.scratch, parms, 0, environment{}), c.count) << UnicodeString(c.source);
    EXPECT_EQ(s.in.GetChar(), c.next) << UnicodeString(c.source);
  }
}

TEST(CheckPass, JoinsLibrariesOnceAndNamesTheirFilesInErrors) {
  const std::string folder = testsupport::ScratchFolder("libs");
  testsupport::WriteBytes(folder + "/rapport.qsj", "_USES(\"mijnlib\")\n_USES(\"mijnlib\")\nklaar\n");
  // A library that names itself is not joined a second time.
  testsupport::WriteBytes(folder + "/mijnlib.qsjl", "_USES(\"mijnlib\")\n_FUNCBEGI(\"uitlib\") _FUNCEND\n_BEGI\n");
  UnicodeString name = UnicodeString::FromUtf8(folder + "/rapport.qsj");
  UnicodeString report;
  extendedFile log(&report, FileMode::InMemory);
  log.Open("wb");
  // Here name is a path and not the text itself: this mode opens the file that it names.
  extendedFile in(&name, FileMode::Overwrite);
  ASSERT_TRUE(in.Open("rb"));
  Sjab sjab(log);
  const auto checked = Check(sjab, in);
  EXPECT_EQ(sjab.LibrarySearch(), u"111");
  EXPECT_GE(sjab.Tokens().Find(u"uitlib"), 0);
  EXPECT_EQ(checked.errors, 1);
  EXPECT_EQ(report, u"Verwacht een _END maar er kwam een  op regel 4 van mijnlib.qsjl\n");
}

}  // namespace
