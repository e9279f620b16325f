/*
 * Holds the grids of the person window as one constant table and builds the texts that go with
 * them. Grids gives the whole table and Find one row by name; Hint turns a row into its hint
 * string. RoleWord and UnlinkCaption stand apart from the table and make the captions for
 * unlinking a relative. The Dutch hint texts and role words stay untranslated here and pass
 * through Tr at each call.
 */
#include "personeditor/RelativeGrids.h"

#include <string_view>

#include "core/Translate.h"

namespace RelativeGrids {

namespace {

constexpr const char16_t* kWitnessHint = u"Gebruik rechter muisknop voor het (ont)koppelen van getuige";

}  // namespace

const std::vector<Grid>& Grids() {
  static const std::vector<Grid> grids = {
      {"GrdOuder", "PnlOuder", u"_FATH", 3, 0, nullptr, u"Gebruik rechter muisknop voor het koppelen van ouder", 3,
       "dpOuder", 0, false, true},
      {"GrdPartner", "PnlPartner", u"_RELA", 3, 0, nullptr, u"Gebruik rechter muisknop voor het koppelen van partner",
       3, "dpPartner", 0, false, true},
      {"GrdKind", "PnlKinderen", u"_CHIL", 3, 0, nullptr, u"Gebruik rechter muisknop voor het koppelen van kind", 3,
       "dpKinderen", 0, false, true},
      {"GrdGezin", "PnlGezin", u"_FAMI", 3, 0, nullptr, nullptr, 2, nullptr, 0, false, true},
      {"GrdLevensloop", "pnlChronologie", nullptr, 2, 1, nullptr, nullptr, 2, nullptr, 0, true, false},
      {"GrdGetuigen", "pnlGeboorteGetuigen", u"_BIRW", 0, 0, "PupGebGetuigen", kWitnessHint, 3, nullptr, 0, false,
       false},
      {"GrdHuwGetuigen", "pnlHuwelijkGetuigen", u"_MARW", 0, 0, "PupHuwGetuigen", kWitnessHint, 3, nullptr, 0, false,
       false},
      {"GrdOvlGetuigen", "pnlOverlijdenGetuigen", u"_DERW", 0, 0, "PupOvlGetuigen", kWitnessHint, 3, nullptr, 0, false,
       false},
      {"GrdWasGetuige", "pnlFeitGetuige", u"_WITN", 0, 0, nullptr, nullptr, 2, nullptr, 0, false, false},
      {"GrdFeit", "pnlFeitFeit", u"_FACT", 5, 1, "PupFeit",
       u"Gebruik rechter muisknop voor toevoegen, wijzigen of verwijderen van feit", 4, nullptr, 0, false, false},
      {"GrdVerwanten", "Panel3", nullptr, 2, 1, nullptr, nullptr, 2, nullptr, 0, true, false},
      {"GrdVerwantenLeft", "PnlVerwantschapLeft", nullptr, 2, 1, nullptr, nullptr, 2, nullptr, 0, true, false},
      {"GrdVerwantenRight", "PnlVerwantschapRight", nullptr, 2, 1, nullptr, nullptr, 2, nullptr, 1, true, false},
      {"GrdGroep", "pnlGroep", u"_GROU", 1, 0, "PupGroep", u"Gebruik rechter muisknop voor groepopties", 7, nullptr, 0,
       false, false},
      {"GrdGroepPersonen", "pnlGroepPersonen", nullptr, 1, 0, nullptr, nullptr, 2, nullptr, 0, true, false},
  };
  return grids;
}

// Compares the text, not the pointer, and is case-sensitive. The name must not be null. The result
// points into the static table, so it stays valid and must not be deleted; an unknown name gives
// null.
const Grid* Find(const char* name) {
  for (const Grid& grid : Grids())
    if (std::string_view(grid.name) == name) return &grid;
  return nullptr;
}

// The bar and the number are there even without a text: GrdGezin gives "|2".
UnicodeString Hint(const Grid& grid) {
  const UnicodeString text = grid.hintText ? Tr(grid.hintText) : UnicodeString();
  return text + u"|" + IntToStr(grid.hintImage);
}

// A partner gets the same word whatever the sex, so null arises only for parents and children.
const char16_t* RoleWord(UnlinkKind kind, uint8_t sex) {
  switch (kind) {
    case UnlinkKind::Partner: return u"Partner";
    case UnlinkKind::Parent: return sex == 0 ? u"Moeder" : sex == 1 ? u"Vader" : nullptr;
    case UnlinkKind::Child: return sex == 0 ? u"Dochter" : sex == 1 ? u"Zoon" : nullptr;
  }
  return nullptr;
}

// With Tr leaving the words as they are, a child of sex 1 named X gives "Zoon X ontkoppelen..."
// and one of sex 2 gives "X ontkoppelen...", without a leading blank.
UnicodeString UnlinkCaption(UnlinkKind kind, uint8_t sex, const UnicodeString& name) {
  UnicodeString caption;
  if (const char16_t* role = RoleWord(kind, sex)) caption = Tr(role) + u" ";
  return caption + name + u" " + Tr(u"ontkoppelen") + u"...";
}

}  // namespace RelativeGrids
