// The NAME structure of a person: first names, surname, particle and nickname into the name pools,
// name prefix, suffix and aliases as facts, and the conversion of names written in capitals.
#include "gedcom/Gedcom.h"

#include <string>
#include <string_view>

#include "core/StringTool.h"
#include "tree/Stamboom.h"

namespace {

bool EndsWord(char16_t c) { return c == u' ' || c == u'(' || c == u'\'' || c == u'-'; }

// Names are mostly ASCII: those letters are cased here, the rest through the string's own casing.
char16_t Upper(char16_t c) {
  if (c < 0x80) return nsStringTool::AsciiUpper(c);
  return UnicodeString(c).UpperCase()[1];
}

// `c` in lower case (or upper case) appended to `out`.
void AppendCased(std::u16string& out, char16_t c, bool lower) {
  if (c < 0x80) {
    out += lower ? nsStringTool::AsciiLower(c) : nsStringTool::AsciiUpper(c);
    return;
  }
  const UnicodeString one(c);
  out += (lower ? one.LowerCase() : one.UpperCase()).view();
}

// Irish O' keeps its capital, unlike the elided particles (d'Ancona).
bool KeepsCapitalBeforeApostrophe(char16_t c) { return Upper(c) == u'O'; }

// Whether position `i` (1-based) follows a word-initial Mc, after which Scottish and Irish names
// take a capital (McDonald).
bool AfterMc(const UnicodeString& text, int i) {
  if (i < 3 || Upper(text[i - 2]) != u'M' || Upper(text[i - 1]) != u'C') return false;
  return i == 3 || EndsWord(text[i - 3]);
}

}  // namespace

UnicodeString Gedcom::ConvertCase(const UnicodeString& text) const {
  if (!ConvertNameCase || text.IsEmpty()) return text;
  const int n = text.Length();
  std::u16string out;
  out.reserve(static_cast<size_t>(n));
  bool lowerNext = false;
  for (int i = 1; i <= n; ++i) {
    const char16_t c = text[i];
    if (i == 2 && Upper(text[1]) == u'I' && Upper(c) == u'J') {
      lowerNext = false;  // the Dutch IJ at the start keeps its capital J
    } else if (i + 1 < n && text[i + 1] == u'\'' && !KeepsCapitalBeforeApostrophe(c)) {
      lowerNext = true;
    } else if (AfterMc(text, i)) {
      lowerNext = false;
    }
    AppendCased(out, c, lowerNext);
    lowerNext = !EndsWord(c);
  }
  return UnicodeString(std::u16string_view(out));
}

void Gedcom::RemoveParticle(PERSOON_REC& person) {
  if (person.NamePrefix == 0 || person.Surname == 0) return;
  TxtFile<char16_t>* surnames = Pool(orvfAchternaam);
  UnicodeString surname = surnames->getText(person.Surname);
  const UnicodeString particle = Pool(orvfTussenvoegsel)->getText(person.NamePrefix) + u' ';
  const int at = surname.Pos(particle);
  if (at == 0) return;
  surname.Delete(at, particle.Length());
  person.Surname = surnames->WriteString(surname.Trim(), true);
}

void Gedcom::SetSurname(PERSOON_REC& person, const UnicodeString& text, bool split) {
  TxtFile<char16_t>* surnames = Pool(orvfAchternaam);
  if (!split) {
    if (const uint32_t id = surnames->WriteString(ConvertCase(text).Trim(), true)) person.Surname = id;
    return;
  }
  const uint32_t before = surnames->Count();
  uint32_t surname = 0;
  uint32_t particle = 0;
  Boom->SplitsTussenvoegsel(text.Trim(), surname, particle);
  if (surname == 0) return;
  if (surnames->Count() > before) newSurnames_.insert(surname);
  person.Surname = surname;
  person.NamePrefix = particle;
  if (!ConvertNameCase) return;
  const UnicodeString stored = surnames->getText(surname);
  const UnicodeString converted = ConvertCase(stored);
  if (converted == stored) return;
  if (surnames->IsCaseSensitive()) {
    person.Surname = surnames->WriteString(converted, true);
  } else if (newSurnames_.count(surname)) {
    // Respelled in place: the other persons of this import that share the text see it too. A text
    // the tree held before the import keeps its spelling.
    surnames->ChangeText(converted, true);
  }
}

void Gedcom::SetSurnameLine(PERSOON_REC& person, const UnicodeString& text) {
  UnicodeString surname = text;
  // A surname line that repeats the particle would give it twice on the next export. Only a leading
  // one goes, in any case (the case conversion may have respelled it): a double surname may hold
  // the particle further on.
  if (person.NamePrefix != 0) {
    const UnicodeString particle = Pool(orvfTussenvoegsel)->getText(person.NamePrefix) + u' ';
    const int length = particle.Length();
    if (surname.SubString(1, length).UpperCase() == particle.UpperCase()) {
      surname = surname.SubString(length + 1, surname.Length() - length).Trim();
    }
  }
  person.Surname = WriteText(orvfAchternaam, surname);
}

void Gedcom::AddNameFact(PERSOON_REC& person, int32_t kind, int pool, const UnicodeString& value) {
  FEIT fact;
  fact.Kind = kind;
  if (kind == FeitSoort::Categorie) {
    fact.Value = WriteText(orvfCategorie, u"Alias");
    fact.Note = WriteText(orvfNotitie, value);
  } else {
    fact.Value = WriteText(pool, value);
  }
  AddPersonFact(person.Number, fact);
}

void Gedcom::ReadNameLine(PERSOON_REC& person) {
  const UnicodeString name = ConvertCase(CurrentValue()).Trim();
  const UnicodeString value = CurrentValue().Trim();
  switch (Current.Type) {
    case ttSURN: SetSurnameLine(person, name); break;
    case ttGIVN: person.FirstNames = WriteText(orvfVoornaam, name); break;
    case ttNICK:
    case ttFORE: person.CallName = WriteText(orvfVoornaam, name); break;
    case ttSPFX:
      person.NamePrefix = WriteText(orvfTussenvoegsel, name);
      RemoveParticle(person);
      break;
    case ttNPFX: AddNameFact(person, FeitSoort::Predikaat, orvfPredikaat, value); break;
    case ttNSFX: AddNameFact(person, FeitSoort::Titel, orvfTitel, value); break;
    case ttALIA: AddNameFact(person, FeitSoort::Categorie, orvfCategorie, value); break;
    case tt_SURNAS: LinkAlias(Pool(orvfAchternaam), person.Surname, name); break;
    case tt_NAMEFIRSAS: LinkAlias(Pool(orvfVoornaam), person.FirstNames, name); break;
    case tt_NAMEPREFAS:
    case tt_SPFXAS: LinkAlias(Pool(orvfTussenvoegsel), person.NamePrefix, name); break;
    case tt_NICKAS: LinkAlias(Pool(orvfVoornaam), person.CallName, name); break;
    default: person.Note = ReportUnknownTag(Pool(orvfNotitie), person.Note, ttINDI);
  }
}

void Gedcom::ReadName(void* record, uintptr_t, uintptr_t) {
  PERSOON_REC& person = *static_cast<PERSOON_REC*>(record);
  if (person.Surname != 0) {
    SkipStructure();  // a further name of a person who has one; the cursor is past it
    return;
  }
  UnicodeString value = CurrentValue();
  // Most names hold neither mark: the text is only copied for writing when one occurs.
  if (value.view().find_first_of(u"~_") != std::u16string_view::npos) {
    for (int i = 1; i <= value.Length(); ++i) {
      if (value[i] == u'~' || value[i] == u'_') value[i] = u' ';
    }
  }
  const int first = value.Pos(u"/");
  const int second = first == 0 ? 0 : value.Pos(u"/", first + 1);
  auto setFirstNames = [&](const UnicodeString& text) {
    if (const uint32_t id = WriteText(orvfVoornaam, ConvertCase(text).Trim())) person.FirstNames = id;
  };
  if (second != 0) {
    setFirstNames(value.SubString(1, first - 1));
    SetSurname(person, value.SubString(first + 1, second - first - 1), SeparateParticles);
  } else if (first > 1) {
    setFirstNames(value.SubString(1, first - 1));
  } else if (first == 1) {
    SetSurname(person, value.SubString(2, value.Length()), false);
  } else if (!value.Trim().IsEmpty()) {
    SetSurname(person, value, SeparateParticles);
  }

  ReadSubLines(&person, [&] { ReadNameLine(person); });
}
