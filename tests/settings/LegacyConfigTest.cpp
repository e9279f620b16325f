/*
 * Feeds images of the older fixed-layout configuration file to the settings code and checks where
 * each value lands. LegacyFields lists the plain fields, MakeFixture fills an image from that list
 * and keeps the expected text of each, and Setting looks the results up in the two settings
 * tables. The first three tests call ApplyLegacyConfig on bytes in memory; the last two put a file
 * on disk and go through LoadSettings. The settings are global, so the fixture restores the
 * defaults before each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Registry.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/settings/SettingsTestSupport.h"
#include "tests/support/TestSupport.h"

using settingstest::CleanSettings;
using settingstest::ValueOf;

namespace {

// One field of the older configuration file and the setting it feeds.
struct Field {
  // Int32 is four bytes, low byte first. Text is code page 1252 in a field of fixed size, ended by
  // a zero byte unless it fills the field. BoolByte counts as set for any value but zero, Bit is
  // one flag in a shared byte, and SignedByte can be negative.
  enum Kind { Int32, Text, BoolByte, Bit, SignedByte } kind;
  size_t offset;
  int sizeOrBit;  // the text's field size, or the flag's bit
  UnicodeString section;
  UnicodeString key;
};

// The file's layout, field by field.
class Layout {
 public:
  // The keys follow each other in the file four bytes apart, so their order here is the order of
  // the file. Each method returns the layout itself so that calls can be chained.
  Layout& Ints(size_t offset, const UnicodeString& section, std::initializer_list<const char16_t*> keys) {
    for (const char16_t* key : keys) {
      fields.push_back({Field::Int32, offset, 0, section, key});
      offset += 4;
    }
    return *this;
  }
  // For the columns of a list, whose keys end in an index: 19 columns from offset 1132 are
  // ColumnVWidth0 to ColumnVWidth18 and take 76 bytes, up to 1207.
  Layout& IntArray(size_t offset, const UnicodeString& section, const UnicodeString& prefix, int count) {
    for (int i = 0; i < count; ++i) fields.push_back({Field::Int32, offset + 4 * i, 0, section, prefix + IntToStr(i)});
    return *this;
  }
  // The texts stand back to back, each taking its full size however short its content:
  // GedcomImport at 1453 puts GedcomExport at 1713.
  Layout& Texts(size_t offset, int size, const UnicodeString& section, std::initializer_list<const char16_t*> keys) {
    for (const char16_t* key : keys) {
      fields.push_back({Field::Text, offset, size, section, key});
      offset += size;
    }
    return *this;
  }
  Layout& Bools(size_t offset, const UnicodeString& section, std::initializer_list<const char16_t*> keys) {
    for (const char16_t* key : keys) fields.push_back({Field::BoolByte, offset++, 0, section, key});
    return *this;
  }
  Layout& Bit(size_t offset, int bit, const UnicodeString& section, const char16_t* key) {
    fields.push_back({Field::Bit, offset, bit, section, key});
    return *this;
  }
  // The offset does not move along with the bits, so a group that crosses a byte needs two calls,
  // as with bits 5 to 7 of byte 288 followed by bit 0 of byte 289.
  Layout& Bits(size_t offset, int firstBit, const UnicodeString& section, std::initializer_list<const char16_t*> keys) {
    for (const char16_t* key : keys) Bit(offset, firstBit++, section, key);
    return *this;
  }
  std::vector<Field> fields;
};

// Offsets and bits that are skipped feed no setting of their own or are tested separately: the
// character set, the matching type and the halved column width in DerivedAndFixedValues. When a
// field is added, its offset and size must fit between its neighbours.
std::vector<Field> LegacyFields() {
  const UnicodeString R = u"PreferencesReport", X = u"PreferencesReportText", S = u"PreferencesScreen",
                      SM = u"PreferencesScreenMain", P = u"PreferencesReportPath", G = u"PreferencesGedcom",
                      RG = u"PreferencesReportGraphic", H = u"PreferencesOnlineServicesMyHeritage", MS = u"MainScreen",
                      GS = u"GroupSelection", PR = u"PreferencesPrivacy", PL = u"PersonsList";
  Layout l;
  l.Texts(24, 260, u"Main", {u"Recent"}).Ints(284, PL, {u"Sort"});
  l.Bits(288, 5, R, {u"NumberingConsecutive", u"NumberingSub", u"NumberingRomain"});
  l.Bits(289, 0, R, {u"LineMale", u"LineFemale"})
      .Bits(289, 2, X, {u"PublishNotePerson", u"PublishNoteBirth", u"PublishNoteMarriage", u"PublishNoteDeath",
                        u"PublishChildren", u"PublishSource"});
  l.Bit(290, 0, X, u"PublishImage").Bit(290, 1, R, u"GenerationLimit").Bit(290, 2, SM, u"ShowHint");
  l.Ints(292, R, {u"GenerationAmount"});
  l.Bit(296, 0, SM, u"ShowReliability")
      .Bits(296, 1, X, {u"PublishReligion", u"PublishOccupation", u"PublishAddress", u"PublishAdditional"})
      .Bit(296, 5, SM, u"ShowGender").Bit(296, 6, X, u"PublishWitness").Bit(296, 7, u"Relationship", u"AutomaticCalculation");
  l.Bit(297, 1, R, u"PublishCode")
      .Bits(297, 2, S, {u"ShowTabNote", u"ShowTabFile", u"ShowTabFact", u"ShowTabTodo", u"ShowListNote", u"ShowListFile"});
  l.Bits(298, 0, S, {u"ShowListFact", u"ShowListTodo", u"ShowPersonNote", u"ShowPersonFile", u"ShowPersonFact",
                     u"ShowPersonTodo"})
      .Bit(298, 7, R, u"PublishIndex");
  l.Bits(299, 0, X, {u"NameOfDay", u"NameOfMonth"}).Bit(299, 3, u"PreferencesBackup", u"BackupOnExit");
  l.Ints(564, u"PreferencesScreenCalendar", {u"BornAfter"}).Ints(572, u"PreferencesScreenCalendar", {u"DiedAfter"});
  l.Ints(576, S, {u"ColorStandard"}).Ints(588, S, {u"ColorAncestors", u"ColorDescendants", u"ColorTreeRoot"});
  l.IntArray(1132, PL, u"ColumnVWidth", 19).IntArray(1212, PL, u"ColumnOrder", 19).IntArray(1372, PL, u"ColumnWidth", 19);
  l.Bools(1452, SM, {u"ShowBaptismAndBurialDate"});
  l.Texts(1453, 260, u"Path", {u"GedcomImport", u"GedcomExport"}).Texts(1973, 260, P, {u"Report"});
  l.Texts(2493, 260, u"Path", {u"FileNew", u"FileOpen"});
  // Added directly because the key is built from the index. FileHistory0 is at 3533 and
  // FileHistory9 at 5873, each 260 bytes long.
  for (int i = 0; i < 10; ++i) l.fields.push_back({Field::Text, size_t(3533 + 260 * i), 260, u"Path", u"FileHistory" + IntToStr(i)});
  l.Texts(6672, 64, R, {u"Font"}).Ints(6736, R, {u"FontSize"});
  l.Texts(6740, 32, R, {u"ReliabilityText0", u"ReliabilityText1", u"ReliabilityText2", u"ReliabilityText3"});
  l.Bit(6869, 5, u"PreferencesMain", u"CheckForUpdates").Bit(6869, 6, R, u"Gendex");
  l.Bits(6870, 2, H, {u"MatchesPending", u"MatchesConfirmed", u"MatchesRejected"});
  l.Ints(6880, MS, {u"MaterialWidth", u"PanelCenterWidth", u"ToolBarFileLeft", u"ToolBarFileTop", u"ToolBarGoToLeft",
                    u"ToolBarGoToTop", u"ToolBarFamilyLeft", u"ToolBarFamilyTop", u"ToolBarReportLeft", u"ToolBarReportTop"});
  l.Texts(6920, 260, u"PreferencesBackup", {u"BackupFolder"});
  l.Ints(7180, X, {u"ImageWidth", u"ImageHeight"}).Ints(7188, RG, {u"ImageWidth"});
  l.IntArray(7196, PL, u"ColumnSort", 19);
  // The order of the four numbers differs by window: MainScreen and PersonsList keep the height
  // before the width, the viewers the width before the height. Making these lists alike would
  // cross the two values.
  l.Ints(7280, MS, {u"ScreenTop", u"ScreenLeft", u"ScreenHeight", u"ScreenWidth"})
      .Ints(7296, PL, {u"ScreenTop", u"ScreenLeft", u"ScreenHeight", u"ScreenWidth"})
      .Ints(7312, u"ImageViewer", {u"ScreenTop", u"ScreenLeft", u"ScreenWidth", u"ScreenHeight"})
      .Ints(7328, u"TextViewer", {u"ScreenTop", u"ScreenLeft", u"ScreenWidth", u"ScreenHeight"});
  l.Ints(7360, u"Maintenance", {u"ScreenTop", u"ScreenLeft", u"ScreenWidth", u"ScreenHeight"})
      .Ints(7376, u"Screens", {u"ScreenTop", u"ScreenLeft", u"ScreenWidth", u"ScreenHeight"})
      .Ints(7392, u"Calendar", {u"ScreenTop", u"ScreenLeft", u"ScreenWidth", u"ScreenHeight"});
  l.Bits(7408, 0, MS, {u"ToolBarFileVisible", u"ToolBarExtraVisible", u"ToolBarPersonVisible", u"ToolBarGotoVisible",
                       u"ToolBarScreenVisible", u"ToolBarReportVisible", u"ToolBarFamilyVisible", u"ToolBarHelpVisible"});
  l.Bits(7409, 4, u"PreferencesBackup", {u"Files", u"Reindex"});
  l.Bits(7410, 0, X, {u"DescendentsGeneration", u"DescendentsBranch"}).Bits(7410, 2, u"Screens", {u"Visible", u"Pin"})
      .Bit(7410, 4, X, u"PublishSingleImage").Bit(7410, 6, u"ReportDialog", u"ShowDetails").Bit(7410, 7, u"Main", u"BigFont");
  l.Bit(7411, 2, PL, u"LockSort").Bit(7411, 3, u"Main", u"NotAutoComplete");
  l.Ints(7452, u"PreferencesBackup", {u"BackupMaximum"});
  l.Ints(7476, u"Check", {u"ScreenTop", u"ScreenLeft", u"ScreenHeight", u"ScreenWidth"});
  l.Ints(7492, u"Note", {u"ScreenTop", u"ScreenLeft", u"ScreenHeight", u"ScreenWidth"});
  l.Texts(7508, 64, u"PreferencesUser",
          {u"Name", u"Street", u"Zip", u"Place", u"County", u"Land", u"Telephone", u"Fax", u"Email", u"WWW"});
  l.Texts(8148, 260, P, {u"TextAncestor", u"TextTreeRoot", u"TextDecendant"});
  // Three single bytes, 8928 to 8930, that hold signed numbers and not flags.
  for (int i = 0; i < 3; ++i) {
    const char16_t* keys[] = {u"TabMarriage", u"TabRegistration", u"TabLivingTogether"};
    l.fields.push_back({Field::SignedByte, size_t(8928 + i), 0, MS, keys[i]});
  }
  l.Texts(8932, 260, P, {u"ReportAndPlugin"}).Texts(9192, 260, u"Path", {u"Translation"});
  l.Ints(9452, u"Check", {u"AgeLimit"}).Bools(9456, X, {u"CheckDeath"}).Ints(9460, X, {u"CheckDeathAge"});
  l.Texts(9464, 256, X, {u"CheckDeathText"}).Bools(9720, SM, {u"ChronologyVisible", u"AutomaticTab"});
  l.Ints(9724, u"Connect", {u"ScreenTop", u"ScreenLeft", u"ScreenWidth", u"ScreenHeight"});
  l.Ints(9740, S, {u"ColorSelection", u"ColorFrame", u"ColorSecondary"}).Ints(9756, S, {u"ColorPrimary"});
  l.Bools(9760, S, {u"ColorIncludeLists"}).Ints(9764, PR, {u"YearsAfterBirth", u"YearsAfterRelation", u"YearsAfterDeath"});
  // A field size of 65 is no slip: 9780 + 65 is 9845, where PublishSecretText follows.
  l.Bools(9776, PR, {u"Active", u"PublishNothing", u"PublishName", u"PublishText"}).Texts(9780, 65, PR, {u"TextToPublish"});
  l.Bools(9845, X, {u"PublishSecretText"});
  l.Ints(9856, u"Relationship",
         {u"ScreenTop", u"ScreenLeft", u"ScreenWidth", u"ScreenHeight", u"SplitHorizontal", u"SplitVertical"});
  l.Ints(9888, u"Group", {u"ScreenTop", u"ScreenLeft", u"ScreenHeight", u"ScreenWidth"});
  l.Bools(9904, GS, {u"Person", u"Ancestor", u"AncestorAndDescendant", u"Descendant", u"PartnerParent", u"Parent",
                     u"Sibling", u"Partner", u"Child", u"ChildPartner", u"ChildPartnerParent", u"SiblingPartner",
                     u"SiblingParentPartner"});
  l.Ints(9924, u"ReportScreen", {u"ScreenTop", u"ScreenLeft", u"ScreenWidth", u"ScreenHeight", u"SplitHorizontal"})
      .Ints(9944, MS, {u"RelationshipWidth"});
  l.Bits(9948, 0, X, {u"PublishLordship", u"PublishFunction", u"PublishEducation", u"PublishDecoration", u"PublishPredicate",
                      u"PublishTitle", u"PublishMention", u"PublishNotePublish"});
  l.Bits(9949, 0, G, {u"ExportFactAddress", u"ExportFactOccupation", u"ExportFactFunction", u"ExportFactLordship",
                      u"ExportFactDecoration", u"ExportFactEducation", u"ExportFactPredicate", u"ExportFactReligion"});
  l.Bits(9950, 0, G, {u"ExportFactTitle", u"ExportFactMention", u"ExportFactAdditional", u"ExportSecretText",
                      u"ExportSource", u"ExportCode", u"ExportWitness", u"ExportChild"});
  l.Bits(9951, 0, G, {u"ExportImage", u"ExportNotePublish", u"ExportNoteBirth", u"ExportNoteDeath", u"ExportNotePerson",
                      u"ExportNoteRelation", u"ExportNonStandardTags"});
  // Starts at bit 2, because bits 0 and 1 of this byte choose the character set, together with bit
  // 7 of byte 9951 and bit 6 of byte 9953.
  l.Bits(9952, 2, R, {u"PresentToPast", u"PastToPresent", u"PublishReliability"}).Bit(9952, 5, X, u"PublishImagePartner")
      .Bit(9952, 6, GS, u"Relationship").Bit(9952, 7, MS, u"ToolBarSearchVisible");
  l.Bit(9953, 0, SM, u"ShowRelationshipWithoutDescription")
      .Bits(9953, 1, RG, {u"PublishPedigreeNumber", u"PublishPedigreeRepeat", u"PublishRegisteredAncestors"})
      .Bit(9953, 7, RG, u"PublishDescendantDateAndPlace");
  // Bits 6 and 7 of this byte and bit 0 of the next form the matching type, so they are absent
  // from the list.
  l.Bits(9954, 0, G, {u"ImageOne", u"ImagePublic", u"ImageCopy", u"UseSpfx"}).Bit(9954, 4, H, u"MyHeritageOffline");
  l.Bit(9955, 1, u"PreferencesOnlineServices", u"PrivacyFilter");
  l.Ints(9956, GS, {u"RelationshipGenerations"});
  l.Ints(9960, MS, {u"ToolBarSearchLeft", u"ToolBarSearchTop", u"RelationshipLeftColumnWidth",
                    u"RelationshipRightColumnWidth", u"ChronologyColumnWidth", u"FactColumn0Width", u"FactColumn1Width"});
  l.Bools(9988, SM, {u"ShowImages", u"ShowNote"}).Bools(9990, GS, {u"Witness", u"Connections"});
  l.Ints(10008, u"Plugin", {u"ScreenTop", u"ScreenLeft", u"ScreenHeight", u"ScreenWidth"});
  l.Texts(10024, 260, P, {u"GraphicAncestor", u"GraphicDecendant"});
  l.Ints(10544, RG, {u"ColorMale", u"ColorFemale", u"ColorUnknown", u"AncestorsGenerations", u"DescendantGenerations"});
  l.Bools(10564, RG, {u"PublishGender"}).Bools(10565, GS, {u"Lineage", u"Matrilineal", u"Genealogy", u"DescendantFemale"});
  l.Ints(10576, u"Maintenance", {u"ListWidth", u"ColumnWidthList", u"ColumnWidthResult"});
  l.Bools(10588, X, {u"PedigreeRepeat"});
  l.Ints(10608, u"Help", {u"ScreenTop", u"ScreenLeft", u"ScreenHeight", u"ScreenWidth"});
  // The last field starts at 10892 and ends before 10896, the least number of bytes that holds all
  // of them.
  l.Ints(10888, H, {u"MinimalConfidence", u"MyHeritageError"});
  return l.fields;
}

// Writes the low byte first whatever the machine's own order. The cast to unsigned comes before
// the shift so that negative values work as well: -301 gives the bytes D3 FE FF FF.
void PutInt32(std::string& bytes, size_t offset, int value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

// A distinct value for each field; booleans all `flags`. Bytes outside the fields are 0xEE, so
// that a field read at the wrong place, or bits that are not read, show.
struct Fixture {
  // 10900 is the one size that LoadSettings accepts, as the last test shows.
  std::string bytes = std::string(10900, '\xEE');
  // Each field with the text that its setting should give, in the form in which the settings file
  // holds it.
  std::vector<std::pair<Field, UnicodeString>> expected;
};

// Builds the image in two passes and records the expected texts along the way. With `flags` false
// the numbers and texts are the same, and just the booleans and bits are clear.
Fixture MakeFixture(bool flags) {
  Fixture f;
  for (const Field& field : LegacyFields()) {
    // A pass of its own, since several flags share a byte: clearing it while filling would wipe
    // bits that were already set. Bits that are not in the list become 0 here too, so no character
    // set or matching type is chosen by accident.
    if (field.kind == Field::Bit) f.bytes[field.offset] = 0;
  }
  for (const Field& field : LegacyFields()) {
    UnicodeString value;
    switch (field.kind) {
      case Field::Int32:
        // Distinct for each offset and of both signs: offset 284 gives -19148, offset 7188 gives
        // 1564.
        value = IntToStr(static_cast<int>(field.offset) * 3 - 20000);
        PutInt32(f.bytes, field.offset, value.ToInt());
        break;
      case Field::Text: {
        // The offset in the text shows which field was read, as in "T6772 é". The é is one byte in
        // code page 1252 and two in UTF-8, so a wrong conversion shows as well.
        value = u"T" + IntToStr(static_cast<int>(field.offset)) + u" é";
        const std::string text = CodePage::ToCp1252(value);
        // The whole field is zeroed first; otherwise the 0xEE filling would follow the text
        // directly, with no zero byte to end it.
        f.bytes.replace(field.offset, field.sizeOrBit, std::string(field.sizeOrBit, '\0'));
        f.bytes.replace(field.offset, text.size(), text);
        break;
      }
      case Field::BoolByte:
        // Gives 1 to 250, never 0, and mostly something other than 1: offset 1452 stores 203. The
        // setting must still come out as "1", so a byte copied as a number fails.
        f.bytes[field.offset] = flags ? static_cast<char>(field.offset % 250 + 1) : '\0';
        value = flags ? u"1" : u"0";
        break;
      case Field::Bit:
        if (flags) f.bytes[field.offset] = static_cast<char>(f.bytes[field.offset] | (1 << field.sizeOrBit));
        value = flags ? u"1" : u"0";
        break;
      case Field::SignedByte:
        // The three bytes become -3, -4 and -5. Read as unsigned, the first would be 253.
        f.bytes[field.offset] = static_cast<char>(-3 - static_cast<int>(field.offset - 8928));
        value = IntToStr(-3 - static_cast<int>(field.offset - 8928));
        break;
    }
    f.expected.push_back({field, value});
  }
  return f;
}

// Sections whose name starts with "Preferences" are in the table of nsOrvelinSettings, the others
// in that of nsProgrammaSettings. The text for an unknown name equals no expected value, so a
// misspelled key in the layout fails its comparison.
UnicodeString Setting(const UnicodeString& section, const UnicodeString& key) {
  const bool preference = section.StartsWith(u"Preferences");
  const SettingTable& table = preference ? nsOrvelinSettings::Table() : nsProgrammaSettings::Table();
  const SettingEntry* entry = FindSetting(table, section, key);
  return entry ? entry->FileValue() : u"<no such setting>";
}

void SetRegistryLanguage(const UnicodeString& value) {
  TRegistry registry;
  // The key is created when it is absent. The registry object is gone when the function returns,
  // before the settings code reads the value.
  ASSERT_TRUE(registry.OpenKey(u"\\Software\\Kolvinger\\Orvelin", true));
  registry.WriteString(u"Language", value);
}

}  // namespace

class LegacyConfig : public CleanSettings {
 protected:
  void SetUp() override {
    CleanSettings::SetUp();
    nsOrvelinSettings::Read(settingstest::SettingsFolder() + u"absent.ini");  // the defaults
  }
};

// The round with the flags clear runs on settings that the first round has set, so it also shows
// that a clear flag writes 0 over an earlier 1.
TEST_F(LegacyConfig, EveryFieldGoesToItsSetting) {
  for (const bool flags : {true, false}) {
    SCOPED_TRACE(flags ? "flags set" : "flags clear");
    const Fixture f = MakeFixture(flags);
    nsProgrammaSettings::ApplyLegacyConfig(f.bytes);
    for (const auto& [field, value] : f.expected) {
      SCOPED_TRACE(IntToStr(static_cast<int>(field.offset)).ToUtf8() + " " + field.section.ToUtf8() + "/" + field.key.ToUtf8());
      EXPECT_EQ(Setting(field.section, field.key), value);
    }
  }
}

// Covers the values that are not copied one to one: those computed from several bits, halved,
// taken from other settings or not stored in the image at all.
TEST_F(LegacyConfig, DerivedAndFixedValues) {
  Fixture f = MakeFixture(false);
  nsProgrammaSettings::ApplyLegacyConfig(f.bytes);
  EXPECT_EQ(nsOrvelinSettings::PreferencesGedcom.CharacterSet, 3);  // no flag set: kept
  EXPECT_EQ(nsOrvelinSettings::PreferencesOnlineServicesMyHeritage.Type, 0);

  struct CharacterSetCase {
    std::vector<std::pair<size_t, int>> bits;
    int expected;
  };
  // The flags are weighed in a fixed order, with values 0 to 3, and their order in this list does
  // not matter: with the flags for 2 and 0 set the result is 2, with those for 3 and 1 it is 3.
  const CharacterSetCase sets[] = {
      {{{9952, 1}}, 0}, {{{9952, 0}}, 1}, {{{9951, 7}}, 2}, {{{9953, 6}}, 3},
      {{{9952, 1}, {9951, 7}}, 2}, {{{9953, 6}, {9952, 0}}, 3},  // the last flag set in the order wins
  };
  for (const CharacterSetCase& c : sets) {
    Fixture g = MakeFixture(false);
    for (const auto& [offset, bit] : c.bits) g.bytes[offset] = static_cast<char>(g.bytes[offset] | (1 << bit));
    // 9 is a value that no flag gives. Without it, the case that expects 3 would also pass if the
    // setting were simply left at its default.
    nsOrvelinSettings::PreferencesGedcom.CharacterSet = 9;
    nsProgrammaSettings::ApplyLegacyConfig(g.bytes);
    EXPECT_EQ(nsOrvelinSettings::PreferencesGedcom.CharacterSet, c.expected);
  }

  // The matching type: bits 6 and 7 of byte 9954 and bit 0 of byte 9955, signed.
  struct TypeCase {
    int low;
    int high;
    int expected;
  };
  // The bit in the second byte is the sign and counts for -4, the two others for 1 and 2. So 0x40
  // gives 1, 0xC0 gives 3, the sign alone -4, and all three bits 3 - 4 = -1.
  for (const TypeCase& c : {TypeCase{0x40, 0, 1}, {0xC0, 0, 3}, {0x00, 1, -4}, {0xC0, 1, -1}}) {
    f.bytes[9954] = static_cast<char>(c.low);
    f.bytes[9955] = static_cast<char>(c.high);
    nsProgrammaSettings::ApplyLegacyConfig(f.bytes);
    EXPECT_EQ(nsOrvelinSettings::PreferencesOnlineServicesMyHeritage.Type, c.expected) << c.low << " " << c.high;
  }

  // Half the fact column width, rounded toward zero, into both of the last two columns.
  for (const auto& [stored, half] : {std::pair{301, 150}, {-301, -150}}) {
    // The negative case tells division from a shift: -301 / 2 is -150, while shifting right gives
    // -151. The field is not in LegacyFields because it feeds two settings.
    PutInt32(f.bytes, 10572, stored);
    nsProgrammaSettings::ApplyLegacyConfig(f.bytes);
    EXPECT_EQ(nsProgrammaSettings::MainScreen.FactColumn2Width, half);
    EXPECT_EQ(nsProgrammaSettings::MainScreen.FactColumn3Width, half);
  }

  // A text without a zero byte fills its field.
  f.bytes.replace(6672, 64, std::string(64, 'V'));
  nsProgrammaSettings::ApplyLegacyConfig(f.bytes);
  // Exactly 64 characters: the next field, FontSize at 6736, must not run into the name.
  EXPECT_EQ(nsOrvelinSettings::PreferencesReport.Font, UnicodeString(64, u'V'));

  using namespace nsProgrammaSettings;
  // From here on come values without a field of their own in the layout, either constants or taken
  // from another setting.
  EXPECT_FALSE(nsOrvelinSettings::PreferencesOnlineServices.UseOnlineServices);
  EXPECT_FALSE(nsOrvelinSettings::PreferencesOnlineServices.UseMyHeritage);
  EXPECT_EQ(MainScreen.PanelLeftWidth, 185);
  EXPECT_EQ(MainScreen.PanelLeftHeight, 900);
  EXPECT_EQ(nsOrvelinSettings::PreferencesReport.IECompatibilityMode, 7);
  EXPECT_EQ(nsOrvelinSettings::PreferencesMain.FontSize, 12);
  // The Material window takes the place and size of the persons list: with this image both have a
  // ScreenTop of 7296 * 3 - 20000 = 1888.
  EXPECT_EQ(Material.ScreenTop, PersonsList.ScreenTop);
  EXPECT_EQ(Material.ScreenLeft, PersonsList.ScreenLeft);
  EXPECT_EQ(Material.ScreenHeight, PersonsList.ScreenHeight);
  EXPECT_EQ(Material.ScreenWidth, PersonsList.ScreenWidth);
  EXPECT_EQ(MaterialList.ColumnOrder, (std::array<int, 8>{3, 4, 2, 1, 5, 6, 0, 7}));
  EXPECT_EQ(MaterialList.ColumnSort[0], 4);
  EXPECT_EQ(MaterialList.ColumnSort[1], 0);
  EXPECT_EQ(System.Dk, 0);
  EXPECT_EQ(ProfileIni, u"Orvelin.ini");
  // The help bar stands 24 to the right of the search bar, whose position does come from the
  // image: 9880 gives 9904.
  EXPECT_EQ(MainScreen.ToolBarHelpLeft, MainScreen.ToolBarSearchLeft + 24);
  EXPECT_EQ(MainScreen.ToolBarHelpTop, 2);

  // One byte short of the end of the last field, so that field cannot be read in full. The call
  // throws and does not fill in what is missing.
  EXPECT_THROW(ApplyLegacyConfig(f.bytes.substr(0, 10895)), Exception);
}

// The steps build on each other and must keep this order: no key at all, a key without the value,
// a text, and then a number under the same name.
TEST_F(LegacyConfig, TheLanguageComesFromTheRegistry) {
  const Fixture f = MakeFixture(true);
  nsProgrammaSettings::ApplyLegacyConfig(f.bytes);
  EXPECT_EQ(nsProgrammaSettings::Language, u"nederlands");  // no key
  {
    // The block ends the registry object's life before the settings are read; opening with `true`
    // is enough to create the empty key.
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(u"\\Software\\Kolvinger\\Orvelin", true));
  }
  nsProgrammaSettings::ApplyLegacyConfig(f.bytes);
  EXPECT_EQ(nsProgrammaSettings::Language, u"");  // a key without the value
  SetRegistryLanguage(u"Français");
  nsProgrammaSettings::ApplyLegacyConfig(f.bytes);
  // The name is made lower case, the F as well as letters outside ASCII being kept readable: the ç
  // comes through the registry unharmed.
  EXPECT_EQ(nsProgrammaSettings::Language, u"français");
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(u"\\Software\\Kolvinger\\Orvelin", false));
    // Replaces the text by a number. A value that is present but is no text gives the default
    // language, not the empty name of a missing value.
    registry.WriteInteger(u"Language", 3);
  }
  nsProgrammaSettings::ApplyLegacyConfig(f.bytes);
  EXPECT_EQ(nsProgrammaSettings::Language, u"nederlands");  // a value of another type
}

// Follows the whole conversion at start-up: the old file is read, both settings files are written
// and the old file is removed, so that the next start does not overwrite newer settings with it.
TEST_F(LegacyConfig, AFileOfTheRightSizeIsCarriedOverOnceAndRemoved) {
  const Fixture f = MakeFixture(true);
  const UnicodeString legacy = nsProgrammaSettings::LegacyConfigFile();
  EXPECT_EQ(legacy, settingstest::SettingsFolder() + u"test_settings.cfg");
  // The layout of older versions, kept in their preferences file.
  testsupport::WriteBytes((settingstest::SettingsFolder() + u"Orvelin.ini").ToUtf8(),
                          "[Relationship]\r\nVisible=1\r\n[Profile]\r\nIni=Ander.ini\r\n");
  testsupport::WriteBytes(legacy.ToUtf8(), f.bytes);
  // Must be set before LoadSettings, since the old file does not hold the language.
  SetRegistryLanguage(u"English");
  nsProgrammaSettings::LoadSettings();

  EXPECT_FALSE(FileSystem::FileExists(legacy));
  // The written files are opened afresh, so the checks below cover what is on disk and not just
  // the settings in memory.
  const TIniFile layout(nsOrvelin::ProgramSettingsPath());
  const TIniFile preferences(settingstest::SettingsFolder() + u"Orvelin.ini");
  // The old preferences file names Ander.ini as its profile; the conversion puts the fixed name in
  // its place.
  EXPECT_EQ(nsProgrammaSettings::ProfileIni, u"Orvelin.ini");
  EXPECT_EQ(layout.ReadString(u"Main", u"Language", u""), u"english");
  EXPECT_TRUE(layout.ReadBool(u"Relationship", u"Visible", false));  // from the old layout
  for (const auto& [field, value] : f.expected) {
    SCOPED_TRACE(field.section.ToUtf8() + "/" + field.key.ToUtf8());
    const bool preference = field.section.StartsWith(u"Preferences");
    // The test controls of the hidden switch are not written, and the next read restores them.
    if (field.key == u"MyHeritageError" || field.key == u"MyHeritageOffline") continue;
    // Both places are compared: the file must hold the value for the next start, and the table for
    // the rest of this run.
    EXPECT_EQ((preference ? preferences : layout).ReadString(field.section, field.key, u"?"), value);
    EXPECT_EQ(Setting(field.section, field.key), value);
  }
  // Preferences the old file does not hold get their defaults, not zeros.
  EXPECT_TRUE(nsOrvelinSettings::PreferencesScreenSource.ShowSources);
  // The second of four texts of 32 bytes from 6740, hence 6772. The é must survive the step from
  // code page 1252 to the new file.
  EXPECT_EQ(preferences.ReadString(u"PreferencesReport", u"ReliabilityText1", u""), u"T6772 é");
  EXPECT_EQ(preferences.ReadInteger(u"PreferencesGedcom", u"CharacterSet", 0), 3);  // no character-set flag set
}

// The size alone decides. At 10899 bytes all fields are still complete, as the last ends before
// 10896, yet the file is not used.
TEST_F(LegacyConfig, AFileOfAnyOtherSizeIsOnlyRemoved) {
  for (const size_t size : {size_t(10899), size_t(10901), size_t(0)}) {
    SCOPED_TRACE(size);
    Fixture f = MakeFixture(true);
    // Cuts the image off or pads it with a zero. Each round needs a new file, because the load
    // before it removed the last one.
    f.bytes.resize(size, '\0');
    testsupport::WriteBytes(nsProgrammaSettings::LegacyConfigFile().ToUtf8(), f.bytes);
    nsProgrammaSettings::LoadSettings();
    EXPECT_FALSE(FileSystem::FileExists(nsProgrammaSettings::LegacyConfigFile()));
    // These are defaults. Had the image been applied, Recent would be "T24 é" and Sort -19148.
    EXPECT_EQ(nsProgrammaSettings::Recent, u"");
    EXPECT_EQ(nsProgrammaSettings::PersonsList.Sort, 1);
    EXPECT_EQ(nsOrvelinSettings::PreferencesReport.Font, u"Verdana");
  }
}
