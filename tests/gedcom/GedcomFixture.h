#pragma once
// A reader over a GEDCOM text of the test's own, with a new empty tree to import into and the log
// lines it sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Memory.h"
#include "core/libTextFile.h"
#include "gedcom/Gedcom.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"

namespace gedcomtest {

inline UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

// A GEDCOM text from lines given with "\n" between them: a header declaring `charset`, the body and
// the trailer.
inline std::u16string File(const std::string& body, const std::string& charset = "UTF-8") {
  return U("0 HEAD\r\n1 SOUR Proef\r\n1 CHAR " + charset + "\r\n" + body + "0 TRLR\r\n").ToU16();
}

// The same with every byte widened to one unit, as an 8-bit decoding of ANSEL bytes leaves them.
inline std::u16string Widened(const std::string& body, const std::string& charset) {
  const std::string bytes = "0 HEAD\r\n1 SOUR Proef\r\n1 CHAR " + charset + "\r\n" + body + "0 TRLR\r\n";
  std::u16string units;
  for (unsigned char b : bytes) units += static_cast<char16_t>(b);
  return units;
}

// The GEDCOM files among the samples (.ged or .GED), in the order the folder lists them; none
// without the sample folder.
inline std::vector<std::filesystem::path> SampleGedcomFiles() {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path folder(ORVELIN_GEDCOM_SAMPLES);
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".ged" || ext == ".GED") files.push_back(entry.path());
  }
  return files;
}

// A file's text as the import reads it, with its encoding; empty when it cannot be read.
inline std::u16string SampleText(const std::filesystem::path& path, int& encoding) {
  uint32_t count = 0;
  encoding = -1;
  char16_t* text = ReadTextFileInBuffer(U(path.string()), count, encoding);
  if (!text) return {};
  std::u16string copy(text, count);
  MemFree(text);
  return copy;
}

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = U(testsupport::ScratchFolder("gedcom") + "/Import.orvf");
    {
      Stamboom maker(nullptr, true);
      ASSERT_TRUE(maker.CreateNew(path_, UnicodeString()));
    }
    tree = std::make_unique<Stamboom>(nullptr, true);
    ASSERT_TRUE(tree->Open(path_, false));
    reader.OnLog = [this](const UnicodeString& text, int level) { log.push_back({text.ToUtf8(), level}); };
  }

  // Gives the reader `text` (kept by the test) as decoded with `encoding`.
  void Load(const std::u16string& text, int encoding = teUtf8NoBom) {
    text_ = text;
    reader.SetText(text_.data(), static_cast<uint32_t>(text_.size()), encoding);
    reader.Tree = tree.get();
  }
  // The character-set check and the check pass, leaving the lines for the test to look at.
  void Check(const std::u16string& text, int encoding = teUtf8NoBom) {
    Load(text, encoding);
    reader.CheckCharacterSet();
    reader.CheckFile();
  }
  // The whole run; the log callback stays the fixture's.
  bool Import(const std::u16string& text, int encoding = teUtf8NoBom) {
    Load(text, encoding);
    return reader.Import(tree.get(), nullptr, reader.OnLog, nullptr, 1);
  }

  // The index in the line list of the `nth` line whose tag text is `tag`.
  uint32_t IndexWithTag(const std::u16string& tag, int nth = 0) const {
    for (uint32_t k = 0; k < reader.Lines.size(); ++k) {
      if (reader.Lines[k].TagText == tag && nth-- == 0) return k;
    }
    ADD_FAILURE() << "no such line";
    return static_cast<uint32_t>(reader.Lines.size());
  }

  GedcomLine LineWithTag(const std::u16string& tag, int nth = 0) const {
    const uint32_t index = IndexWithTag(tag, nth);
    return index < reader.Lines.size() ? reader.Lines[index] : GedcomLine();
  }

  // Puts the line cursor on the line whose tag text is `tag` and reads it into Current.
  void ReadAt(const std::u16string& tag, int nth = 0) {
    reader.Cursor = IndexWithTag(tag, nth);
    ASSERT_TRUE(reader.GetLine());
  }

  // Hands every structure of the record `xref` that has a reader of its own to that reader with
  // one person record, as the process pass does with a person record
  // (the birth and death records that its events filled stored at the end).
  PERSOON_REC ReadPerson(const std::u16string& xref) {
    ReadAt(xref);
    PERSOON_REC person(reader.Current.Number);
    const uint32_t level = reader.Current.Level;
    reader.RecordKind = rkIndi;
    while (reader.GetLine() && reader.Current.Level > level) {
      if (reader.Current.Handler) reader.Individuals().ReadStructure(person);
    }
    reader.UngetLine();
    reader.Individuals().StoreHeldRecords();
    reader.RecordKind = 0;
    return person;
  }
  std::string PoolString(orvf pool, uint32_t id) const { return tree->GetTextPool(pool)->getText(id).ToUtf8(); }

  bool Logged(const std::string& text, int level = -1) const {
    for (const auto& [t, l] : log) {
      if (t == text && (level < 0 || l == level)) return true;
    }
    return false;
  }
  int CountLogged(const std::string& prefix) const {
    int n = 0;
    for (const auto& entry : log) n += entry.first.rfind(prefix, 0) == 0;
    return n;
  }

  std::unique_ptr<Stamboom> tree;
  Gedcom reader;
  std::vector<std::pair<std::string, int>> log;

 private:
  UnicodeString path_;
  std::u16string text_;
};

}  // namespace gedcomtest
