/*
 * Checks how a history entry becomes a display line and how the list returns the entries of one
 * record. An entry picks its value from a number or a text and its label from the field tag.
 * Entries get into the list through Insert, and GetHistorie appends those matching both record and
 * kind to the caller's vector.
 */
#include "model/DataHistorie.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Replaces the current time by a fixed one, so that whole lines can be compared.
DataHistorie At(uint32_t record, uint32_t kind, const UnicodeString& field, int32_t number, const UnicodeString& text) {
  DataHistorie entry(record, kind, field, number, text);
  entry.Time = objDatetime(PackedDate(3, 4, 2025), objTime(objTime::Pack(9, 5, 7, 12)));
  return entry;
}

TEST(DataHistorie, TheLineShowsTimeLabelAndValue) {
  struct Case {
    const char* field;
    int32_t number;
    const char* text;
    const char* value;
    const char* label;
  };
  // A number other than zero wins over the text, so -12 hides "Jansen"; with 0 the text is shown.
  // An unknown tag gives an empty label, but the line keeps its separators.
  const Case cases[] = {
      {"_SURN", 0, "Jansen", "Jansen", "Achternaam"},
      {"_SURN", -12, "Jansen", "-12", "Achternaam"},
      {"_SURN", 40, "", "40", "Achternaam"},
      {"_BIRTDATEX", 0, "1900", "1900", "Geboortedatum"},  // found without its last character
      {"_UNKNOWN", 0, "x", "x", ""},
      {"_AGE", 0, "x", "x", ""},  // a tag without a label
      {"", 0, "x", "x", ""},
  };
  const UnicodeString time = PackedDate::Format(PackedDate(3, 4, 2025), 0) + u" " + objTime(objTime::Pack(9, 5, 7, 12)).Format(3);
  for (const Case& c : cases) {
    const DataHistorie entry = At(1, HistorieSoort::Persoon, UnicodeString(c.field), c.number, UnicodeString(c.text));
    EXPECT_EQ(entry.GetWaardeTekst(), UnicodeString(c.value)) << c.field;
    EXPECT_EQ(entry.GetRegel(), time + u": " + UnicodeString(c.label) + u" -> " + UnicodeString(c.value)) << c.field;
  }
}

TEST(DataHistorie, ANewEntryCarriesTheCurrentDate) {
  PackedDate today;
  today.SetToday();
  const DataHistorie entry(1, HistorieSoort::Persoon, u"_SURN", 0, u"a");
  EXPECT_EQ(entry.Time.Date.GetValue(), today.GetValue());
}

// AddTekst and AddGetal leave the list empty, unlike Insert.
TEST(DataHistorieLijst, RecordingKeepsNothing) {
  DataHistorieLijst list;
  list.AddTekst(1, HistorieSoort::Persoon, u"_SURN", u"Jansen");
  list.AddGetal(1, HistorieSoort::Persoon, u"_BIRTDATE", 5);
  std::vector<DataHistorie> out;
  list.GetHistorie(1, HistorieSoort::Persoon, out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(list.Count(), 0u);
}

TEST(DataHistorieLijst, TheHistoryOfARecordComesInEntryOrderAndAppends) {
  DataHistorieLijst list;
  const struct {
    uint32_t record;
    uint32_t kind;
    const char* field;
  } entries[] = {{2, 1, "_surn"}, {1, 1, "_SURN"}, {2, 2, "_AAA"}, {2, 1, "_BIRTDATE"}, {3, 1, "_AAA"},
                 {2, 1, "_NOTE"}, {0xFFFFFFFFu, 1, "_AAA"}};
  for (const auto& e : entries) list.Insert(At(e.record, e.kind, UnicodeString(e.field), 0, u""));

  // Already present before the call, so it must stay in front.
  std::vector<DataHistorie> out = {At(9, 9, u"kept", 0, u"")};
  list.GetHistorie(2, 1, out);
  std::vector<UnicodeString> fields;
  for (const DataHistorie& entry : out) fields.push_back(entry.Field);
  // Ordered by field: "_surn" was inserted first but comes last.
  EXPECT_EQ(fields, (std::vector<UnicodeString>{u"kept", u"_BIRTDATE", u"_NOTE", u"_surn"}));

  std::vector<DataHistorie> none;
  list.GetHistorie(4, 1, none);
  list.GetHistorie(2, 3, none);
  EXPECT_TRUE(none.empty());
  // The highest record number: a search that ends at record + 1 would wrap to 0 and miss it.
  list.GetHistorie(0xFFFFFFFFu, 1, none);
  EXPECT_EQ(none.size(), 1u);
}

}  // namespace
