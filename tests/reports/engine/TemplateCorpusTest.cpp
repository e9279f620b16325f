#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "reports/engine/Sjab.h"
#include "tests/support/TestSupport.h"

namespace {

// Every template of the corpus beside this test runs, and its log equals the file kept beside it.
TEST(TemplateCorpus, EachTemplateWritesItsExpectedLog) {
  int templates = 0;
  for (const auto& entry : std::filesystem::directory_iterator(testsupport::FixturePath("templates"))) {
    if (entry.path().extension() != ".qsj") continue;
    ++templates;
    UnicodeString name = UnicodeString::FromUtf8(entry.path().string());
    UnicodeString log;
    extendedFile out(&log, FileMode::InMemory);
    out.Open("wb");
    extendedFile in(&name, FileMode::Overwrite);
    ASSERT_TRUE(in.Open("rb"));
    Sjab sjab(out);
    sjab.Run(in);
    std::filesystem::path expected = entry.path();
    expected.replace_extension(".expected");
    EXPECT_EQ(log.ToUtf8(), testsupport::ReadBytes(expected.string())) << entry.path();
  }
  EXPECT_GT(templates, 0);
}

}  // namespace
