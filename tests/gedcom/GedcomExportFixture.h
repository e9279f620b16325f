#pragma once
// A writer over a new empty tree, with the export settings at their defaults and UTF-8 output
// without a byte-order mark, and the written lines as text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gedcom/GedcomExport.h"
#include "platform/runtime/CodePage.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"

namespace gedcomtest {

// The physical lines of UTF-8 bytes, without their CR LF; a last piece without CR LF is kept too.
inline std::vector<std::string> PhysicalLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", start)) {
    lines.push_back(bytes.substr(start, at - start));
    start = at + 2;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string folder = testsupport::ScratchFolder("gedcom-export");
    // A profile that does not exist yet: every preference takes its default.
    nsOrvelinSettings::Load(UnicodeString::FromUtf8(folder + "/Orvelin.ini"));
    path_ = UnicodeString::FromUtf8(folder + "/Export.orvf");
    {
      Stamboom maker(nullptr, true);
      ASSERT_TRUE(maker.CreateNew(path_, UnicodeString()));
    }
    tree = std::make_unique<Stamboom>(nullptr, true);
    ASSERT_TRUE(tree->Open(path_, false));
    writer = std::make_unique<GedcomExport>(tree.get());
    writer->Settings = nsOrvelinSettings::PreferencesGedcom;
    writer->Settings.CharacterSet = 4;
    // The writer's lines are shown whole: with the program's own tags, which the person chooses.
    writer->Settings.ExportNonStandardTags = true;
  }

  std::vector<std::string> Lines() const { return PhysicalLines(writer->Buffer); }
  // The lines written by `write` alone.
  template <class F>
  std::vector<std::string> LinesOf(F write) {
    writer->Buffer.clear();
    write();
    return Lines();
  }
  uint32_t Text(orvf pool, const char* text) { return tree->GetTextPool(pool)->WriteString(UnicodeString::FromUtf8(text), false); }

  std::unique_ptr<Stamboom> tree;
  std::unique_ptr<GedcomExport> writer;

 private:
  UnicodeString path_;
};

}  // namespace gedcomtest
