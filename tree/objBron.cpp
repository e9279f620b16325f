/*
 * Turns source kind codes into translated names and back, completes a kind name while it is typed,
 * and orders sources. Lookup and completion both go through the translated names, so their answers
 * depend on the active translation. Typed text is first completed to a full name, and that name is
 * then looked up as a code.
 */
#include "tree/objBron.h"

#include "core/StringTool.h"
#include "core/Translate.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/TreeTexts.h"

namespace {

// The position in this array is the kind code, so reordering entries changes what a code means;
// kSoortCount and kAlle must follow any change in length.
constexpr const char16_t* kSoortNamen[] = {
    u"Geboorte", u"Geboorteaangifte", u"Doop",     u"Ondertrouw",        u"Relatie", u"Kerkelijk huwelijk",
    u"Scheiding", u"Overlijden",      u"Overlijdenaangifte", u"Begrafenis", u"Feit",    u"Overig",
    u"Alle",
};
constexpr int32_t kSoortCount = 13;
constexpr int32_t kAlle = 12;  // never a completion

UnicodeString T(const char16_t* text) { return TranslateString(TheTranslate(), text); }

int CompareTexts(const Stamboom* tree, uint32_t a, uint32_t b) {
  if (a == b) return 0;
  return nsStringTool::Compare(PoolText(tree, orvfNotitie, a), PoolText(tree, orvfNotitie, b),
                               nsStringTool::IgnoreCase);
}

}  // namespace

UnicodeString GetBronSoortTekst(int32_t soort) {
  if (soort < 0 || soort >= kSoortCount) return T(u"Onbekend");
  return T(kSoortNamen[soort]);
}

int32_t GetBronSoortCode(const UnicodeString& text) {
  for (int32_t soort = 0; soort < kSoortCount; ++soort) {
    if (GetBronSoortTekst(soort) == text) return soort;
  }
  return -1;
}

bool BegintMetTekst(const UnicodeString& a, const UnicodeString& b) {
  if (b.Length() > a.Length()) return false;
  // The length is taken after lowering, so both sides of the comparison are measured in the same
  // form.
  const UnicodeString prefix = b.LowerCase();
  return a.LowerCase().SubString(1, prefix.Length()) == prefix;
}

UnicodeString VulBronSoortAan(const UnicodeString& typed) {
  // The lowest code wins when several names match: with untranslated names "over" gives
  // "Overlijden" (7), and only "overlijdena" reaches 8. Empty input gives the name of kind 0.
  for (int32_t soort = 0; soort < kAlle; ++soort) {
    const UnicodeString name = GetBronSoortTekst(soort);
    if (BegintMetTekst(name, typed)) return name;
  }
  return T(u"Onbekend");
}

int32_t GetBronSoortCodeVanInvoer(const UnicodeString& typed) { return GetBronSoortCode(VulBronSoortAan(typed)); }

CompareBron::CompareBron(const Stamboom* tree) : CompareBron(tree, nsProgrammaSettings::SourceList.ColumnSort) {}

// Only the address of the keys is kept, so the array must outlive this object and its copies.
CompareBron::CompareBron(const Stamboom* tree, const std::array<int, 5>& keys) : tree_(tree), keys_(&keys) {}

bool CompareBron::operator()(const BRON& a, const BRON& b) const {
  for (const int key : *keys_) {
    int c = 0;
    switch (key) {
      case 0:  // the end of the keys: the number decides as when no key did
      case 1:
        return a.Number < b.Number;
      case 2:
        if (a.Kind != b.Kind) {
          // Kinds sort by translated name, not by code; two different codes outside 0-12 both read
          // "Onbekend" and tie here.
          c = nsStringTool::Compare(GetBronSoortTekst(a.Kind), GetBronSoortTekst(b.Kind), nsStringTool::IgnoreCase);
        }
        break;
      case 3:
        c = CompareTexts(tree_, a.Archive, b.Archive);
        break;
      case 4:
        c = a.DeedNumber < b.DeedNumber ? -1 : (a.DeedNumber > b.DeedNumber ? 1 : 0);
        break;
      case 5:
        c = CompareTexts(tree_, a.Note, b.Note);
        break;
      default:
        // An unknown key leaves c at 0, so the next key decides.
        break;
    }
    if (c != 0) return c < 0;
  }
  return a.Number < b.Number;
}
