#include <gtest/gtest.h>

#include "core/sFrmLog.h"
#include "tests/gedcom/GedcomFixture.h"
#include "tree/TreeTexts.h"

namespace gedcomtest {
namespace {

class UnknownTest : public ReaderTest {
 protected:
  // Reports the line with tag `tag` under `context` into the note `note`; the note id kept.
  uint32_t Report(const std::u16string& tag, int nth, int context, uint32_t note = 0) {
    ReadAt(tag, nth);
    return reader.Notes().ReportUnknownTag(tree->GetTextPool(orvfNotitie), note, context);
  }
  UnicodeString Note(uint32_t id) const { return PoolText(tree.get(), orvfNotitie, id); }
  const std::u16string file_ = File(
      "0 @I1@ INDI\r\n1 EMAIL a@b.nl\r\n1 EMAIL\r\n2 EMAIL c@d.nl\r\n0 @I2@ INDI\r\n1 EMAIL e@f.nl\r\n"
      "1 IMMI\r\n2 MAP x\r\n");
};

TEST_F(UnknownTest, ReportedOncePerContextAndLevelAndKeptInTheNote) {
  Check(file_);
  reader.UnknownToNote = true;
  const uint32_t first = Report(u"EMAIL", 0, ttINDI);
  const uint32_t both = Report(u"EMAIL", 1, ttINDI, first);
  Report(u"EMAIL", 2, ttINDI);
  const uint32_t second = Report(u"EMAIL", 3, ttINDI);
  Report(u"MAP", 0, ttIMMI);
  EXPECT_EQ(CountLogged("5 GEDCOM-tag INDI::EMAIL wordt niet ondersteund"), 1);
  EXPECT_EQ(CountLogged("7 GEDCOM-tag INDI::EMAIL wordt niet ondersteund"), 1);  // level 2
  EXPECT_EQ(CountLogged("9 GEDCOM-tag INDI::EMAIL"), 0);  // the second person's is the same kind
  EXPECT_TRUE(Logged("11 GEDCOM-tag MAP wordt niet ondersteund", 1));
  EXPECT_EQ(Note(first), u"EMAIL a@b.nl");
  EXPECT_EQ(Note(both), u"EMAIL a@b.nl\r\nEMAIL");
  EXPECT_EQ(Note(second), u"EMAIL e@f.nl");
}

TEST_F(UnknownTest, WithoutTheOptionTheNoteStaysAndVerboseLoggingNamesTheLine) {
  Check(file_);
  EXPECT_EQ(Report(u"EMAIL", 0, ttINDI, 7), 7u);
  reader.UnknownToNote = true;
  DebugLogging = true;
  const uint32_t id = Report(u"EMAIL", 3, ttINDI);
  DebugLogging = false;
  EXPECT_EQ(Note(id), u"GEDCOM-tag wordt niet ondersteund [regel 9] EMAIL e@f.nl");
}

// The report at the end tells how much of the file each tag was, not only that it was there.
TEST_F(UnknownTest, TheImportCountsWhatItLeftOutByTag) {
  EXPECT_TRUE(Import(file_));
  EXPECT_TRUE(Logged("GEDCOM-tag INDI::EMAIL: 4 keer niet overgenomen", 1));
  EXPECT_EQ(CountLogged("GEDCOM-tag INDI::EMAIL:"), 1);
  log.clear();
  reader.UnknownToNote = true;
  EXPECT_TRUE(Import(file_));
  EXPECT_TRUE(Logged("GEDCOM-tag INDI::EMAIL: 4 keer in de notities bewaard", 0));
}

}  // namespace
}  // namespace gedcomtest
