#pragma once
// A small tree to export from: the person fixture's tree, a writer over it with the export settings
// of a new profile and UTF-8 output, and helpers that cut the written lines into records and blocks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "gedcom/GedcomExport.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomPersonen.h"

namespace exporttest {

using persontest::Date;

class ExportTest : public persontest::TreeTest {
 protected:
  void SetUp() override {
    savedPrivacy_ = nsOrvelinSettings::PreferencesPrivacy;
    // A profile that does not exist yet: every preference takes its default.
    nsOrvelinSettings::Load(UnicodeString::FromUtf8(testsupport::ScratchFolder("export-profile") + "/Orvelin.ini"));
    settings = nsOrvelinSettings::PreferencesGedcom;
    settings.CharacterSet = 4;
    // The writer's lines are shown whole: with the program's own tags, which the person chooses.
    settings.ExportNonStandardTags = true;
    persontest::TreeTest::SetUp();
  }
  void TearDown() override {
    nsOrvelinSettings::PreferencesPrivacy = savedPrivacy_;
    nsOrvelin::ThreadPrivacy.Set(false);
    persontest::TreeTest::TearDown();
  }

  // A fresh writer for every export, as the dialog makes one.
  GedcomExport& Writer() {
    writer_ = std::make_unique<GedcomExport>(tree.get());
    writer_->Settings = settings;
    writer_->SecretTextMode = secretTextMode;
    return *writer_;
  }

  // Every person of the view written by one writer, then the FAM pass: the text written.
  std::string ExportAll() {
    GedcomExport& writer = Writer();
    writer.FamilyWriter().NumberFamilies();
    for (uint32_t i = 0; i < tree->Personen().List().CountView(); ++i) writer.WritePerson(i);
    writer.FamilyWriter().WriteFamilies();
    return Lines(writer.Buffer);
  }

  // The INDI record of one person alone, written by a fresh writer.
  std::string Indi(uint32_t number) {
    GedcomExport& writer = Writer();
    for (uint32_t i = 0; i < tree->Personen().List().CountView(); ++i) {
      if (tree->Personen().List().GetViewItem(i)->Number == number) writer.WritePerson(i);
    }
    return Lines(writer.Buffer);
  }

  // The lines of the written bytes, CR LF replaced by "\n".
  static std::string Lines(const std::string& bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
      text += bytes[i];
    }
    return text;
  }

  // From the line `first` up to the next line of its level or higher: a record or one event.
  static std::string Block(const std::string& text, const std::string& first) {
    std::istringstream in(text);
    std::string line, block;
    int level = -1;
    while (std::getline(in, line)) {
      const int lineLevel = line.empty() ? 0 : line[0] - '0';
      if (level < 0) {
        if (line == first) level = lineLevel, block = line + "\n";
        continue;
      }
      if (lineLevel <= level) break;
      block += line + "\n";
    }
    return block;
  }

  static bool HasLine(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
  }

  // A person with names and sex, not yet added.
  PERSOON_REC NewPerson(const char16_t* first, const char16_t* surname, uint8_t sex = Geslacht::Man) {
    PERSOON_REC p;
    if (first) p.FirstNames = Text(orvfVoornaam, first);
    if (surname) p.Surname = Text(orvfAchternaam, surname);
    p.Sex = sex;
    return p;
  }
  // Added without a creation stamp, so that the records end in the same two lines.
  uint32_t Add(PERSOON_REC p) {
    p.Origin = PersoonHerkomst::ZonderStempel;
    return tree->Personen().AddPersoon(p, true);
  }
  uint32_t Add(const char16_t* first, const char16_t* surname, uint8_t sex = Geslacht::Man) {
    return Add(NewPerson(first, surname, sex));
  }

  // Writes a changed copy of the stored person.
  template <class Change>
  void Edit(uint32_t number, Change change) {
    const PERSOON_REC stored = *tree->Personen().FindPersoonInLijst(number);
    PERSOON_REC changed = stored;
    change(changed);
    ASSERT_TRUE(tree->Personen().WritePersoon(stored, changed, false));
  }

  nsOrvelinSettings::PreferencesGedcomSection settings;
  int secretTextMode = 0;

 private:
  std::unique_ptr<GedcomExport> writer_;
  nsOrvelinSettings::PreferencesPrivacySection savedPrivacy_;
};

}  // namespace exporttest
