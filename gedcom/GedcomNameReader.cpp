// The NAME structure of a person: first names, surname, particle and nickname into the name pools,
// name prefix, suffix and aliases as facts, and the conversion of names written in capitals.
#include "gedcom/GedcomNameReader.h"

#include <string>
#include <string_view>

#include "core/StringTool.h"
#include "core/Translate.h"
#include "gedcom/GedcomContext.h"
#include "gedcom/GedcomFactReader.h"
#include "gedcom/GedcomIndividualReader.h"
#include "gedcom/GedcomLabels.h"
#include "gedcom/GedcomNoteStore.h"
#include "gedcom/GedcomTextReader.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"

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

// A capital at the start of the word and after a blank, "(", an apostrophe or "-", lower case
// elsewhere; the Dutch IJ at the start keeps its capital J, a letter before an apostrophe is
// lower case (d'Ancona) but for the Irish O' (O'Brien), and Mc takes a capital after it (McDonald).
void ConvertWord(const UnicodeString& text, std::u16string& out) {
  const int n = text.Length();
  bool lowerNext = false;
  for (int i = 1; i <= n; ++i) {
    const char16_t c = text[i];
    if (i == 2 && Upper(text[1]) == u'I' && Upper(c) == u'J') {
      lowerNext = false;
    } else if (i + 1 < n && text[i + 1] == u'\'' && !KeepsCapitalBeforeApostrophe(c)) {
      lowerNext = true;
    } else if (AfterMc(text, i)) {
      lowerNext = false;
    }
    AppendCased(out, c, lowerNext);
    lowerNext = !EndsWord(c);
  }
}

bool IsLowerCaseLetter(char16_t c) {
  if (c < 0x80) return c >= u'a' && c <= u'z';
  const UnicodeString one(c);
  return one.UpperCase() != one;
}

// The numerals of kings and popes (I to XXXIX), which stay in capitals.
bool IsRomanNumeralWord(std::u16string_view word) {
  size_t i = 0;
  auto run = [&](char16_t letter, size_t most) {
    size_t n = 0;
    while (i < word.size() && word[i] == letter && n < most) ++i, ++n;
    return n;
  };
  run(u'X', 3);
  if (word.substr(i, 2) == u"IX" || word.substr(i, 2) == u"IV") {
    i += 2;
  } else {
    run(u'V', 1);
    run(u'I', 3);
  }
  return !word.empty() && i == word.size();
}

}  // namespace

bool GedcomNameReader::HasLowerCase(std::u16string_view word) {
  for (char16_t c : word) {
    if (IsLowerCaseLetter(c)) return true;
  }
  return false;
}

bool GedcomNameReader::IsRomanNumeral(std::u16string_view word) { return IsRomanNumeralWord(word); }

bool GedcomNameReader::LooksLikeNameSuffix(const UnicodeString& text) {
  static const char16_t* const kWords[] = {u"jr", u"jr.", u"sr", u"sr.", u"jun", u"jun.", u"sen", u"sen."};
  for (const char16_t* word : kWords) {
    if (text.EqualsIC(word)) return true;
  }
  return IsRomanNumeral(text.view());
}

UnicodeString GedcomNameReader::NameSuffixNote() { return TranslateString(TheTranslate(), u"Achtervoegsel van de naam"); }

namespace {

// Whether the word is written as its writer meant it (see ConvertCase): it has a lower-case letter,
// is a numeral (before a comma or stop too: "II,"), capitals in brackets ("(NN)"), or is empty
// (between two blanks).
bool KeepsItsCase(std::u16string_view word) {
  if (word.empty() || GedcomNameReader::HasLowerCase(word)) return true;
  std::u16string_view bare = word;
  while (!bare.empty() && (bare.back() == u',' || bare.back() == u'.' || bare.back() == u';')) bare.remove_suffix(1);
  if (GedcomNameReader::IsRomanNumeral(bare)) return true;
  return bare.size() > 2 && bare.front() == u'(' && bare.back() == u')';
}

// The blank-separated words of `all`, empty ones included, each given to `f`.
template <class F>
void ForEachWord(std::u16string_view all, F&& f) {
  for (size_t from = 0; from < all.size();) {
    const size_t blank = all.find(u' ', from);
    const size_t end = blank == std::u16string_view::npos ? all.size() : blank;
    f(all.substr(from, end - from), end < all.size());
    from = end + 1;
  }
}

}  // namespace

UnicodeString GedcomNameReader::ConvertCase(const UnicodeString& text) const {
  if (!c_.ConvertNameCase || text.IsEmpty()) return text;
  // Word by word: the conversion is for names written wholly in capitals, and a word that has a
  // lower-case letter is written as its writer meant it (MacDonald, Edward, "Alix").
  const std::u16string_view all = text.view();
  // Most names have no word to convert: they are given back as they are, without a copy. The copy
  // starts at the first word that converts, with all before it as written.
  bool converts = false;
  std::u16string out;
  ForEachWord(all, [&](std::u16string_view word, bool blankFollows) {
    const bool keeps = KeepsItsCase(word);
    if (!converts) {
      if (keeps) return;
      converts = true;
      out.reserve(all.size());
      out.assign(all.substr(0, static_cast<size_t>(word.data() - all.data())));
    }
    if (keeps) {
      out += word;
    } else {
      ConvertWord(UnicodeString(word), out);
    }
    if (blankFollows) out += u' ';
  });
  if (!converts) return text;
  return UnicodeString(std::u16string_view(out));
}

namespace {

// GEDCOM separates the given names of a GIVN line by commas; the tree by blanks, as the NAME
// value does ("Joseph, Patrick" is Joseph Patrick).
UnicodeString GivenNames(const UnicodeString& text) {
  if (text.Pos(u",") == 0) return text;
  UnicodeString out;
  for (const char16_t c : text.view()) {
    if (c == u',') {
      out += u' ';
    } else if (c != u' ' || (!out.IsEmpty() && out[out.Length()] != u' ')) {
      out += c;
    }
  }
  return out.Trim();
}

bool IsNameBlank(char16_t c) { return c == u' ' || c == u'_' || c == u'~'; }

// A NAME value reads "_" and "~" as blanks (other programs write them so).
bool HasBlankMark(const UnicodeString& text) { return text.view().find_first_of(u"_~") != std::u16string_view::npos; }

UnicodeString BlankedMarks(UnicodeString text) {
  if (!HasBlankMark(text)) return text;
  for (int i = 1; i <= text.Length(); ++i) {
    if (text[i] == u'_' || text[i] == u'~') text[i] = u' ';
  }
  return text;
}

// How much of `surname` the particle takes when the surname starts with it as a word of its own
// (followed by a blank, or ending in an apostrophe as "d'"), in any case; 0 when it does not.
int LeadingParticleLength(const UnicodeString& surname, const UnicodeString& particle) {
  const int n = particle.Length();
  if (n == 0 || surname.Length() < n || surname.SubString(1, n).CompareIC(particle) != 0) return 0;
  if (particle[n] == u'\'') return n;
  return surname.Length() > n && IsNameBlank(surname[n + 1]) ? n + 1 : 0;
}

}  // namespace

UnicodeString GedcomNameReader::ParticleCase(const UnicodeString& particle) const {
  // Particles are written in lower case; one in capitals comes from a name written wholly so.
  return c_.ConvertNameCase && nameInCapitals_ ? particle.LowerCase() : particle;
}

void GedcomNameReader::RemoveParticle(PERSOON_REC& person) {
  if (person.NamePrefix == 0 || person.Surname == 0) return;
  // Only a particle at the start goes: the same word further on belongs to the surname ("of
  // Wessex, Queen of Northumbria").
  const UnicodeString surname = c_.Pool(orvfAchternaam)->getText(person.Surname);
  const int length = LeadingParticleLength(surname, c_.Pool(orvfTussenvoegsel)->getText(person.NamePrefix));
  if (length == 0) return;
  if (const uint32_t rest = store_.WriteText(orvfAchternaam, surname.SubString(length + 1, surname.Length()).Trim())) {
    person.Surname = rest;
  }
}

void GedcomNameReader::SetSurname(PERSOON_REC& person, const UnicodeString& text, bool split) {
  TxtFile<char16_t>* surnames = c_.Pool(orvfAchternaam);
  UnicodeString surname = text.Trim();
  UnicodeString particle;
  // A particle is taken from the start of the surname only, and a surname that is no more than
  // a particle ("Van") stays a surname.
  if (split) StamboomTeksten::SplitsVoorvoegsel(surname, surname, particle);
  if (surname.IsEmpty()) {
    surname = text.Trim();
    particle = UnicodeString();
  }
  const uint32_t before = surnames->getCount();
  const UnicodeString converted = ConvertCase(surname);
  const uint32_t id = surnames->WriteString(converted, true);
  if (id == 0) return;
  if (surnames->getCount() > before) newSurnames_.insert(id);
  person.Surname = id;
  if (!particle.IsEmpty()) person.NamePrefix = store_.WriteText(orvfTussenvoegsel, ParticleCase(particle));
  if (!c_.ConvertNameCase || converted == surname || surnames->getText(id) == converted) return;
  if (surnames->IsCaseSensitive()) {
    person.Surname = surnames->WriteString(converted, true);
  } else if (newSurnames_.count(id)) {
    // Respelled in place: the other persons of this import that share the text see it too. A text
    // the tree held before the import keeps its spelling.
    surnames->ChangeText(converted, true);
  }
}

namespace {

// The words of a name, commas and blanks between them.
std::vector<std::u16string_view> NameWords(std::u16string_view text) {
  std::vector<std::u16string_view> words;
  for (size_t from = 0; from < text.size();) {
    const size_t end = std::min(text.find_first_of(u" ,", from), text.size());
    if (end > from) words.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return words;
}

// Whether `list` names a part of the surname only: its words stand in `surname` in order, and
// the surname has more (a SURN that lists the surnames of "Garner von Zieliński" as "Garner,
// Zieliński" leaves the particle of the second out).
bool ListsPartsOf(std::u16string_view list, std::u16string_view surname) {
  const std::vector<std::u16string_view> parts = NameWords(list);
  const std::vector<std::u16string_view> words = NameWords(surname);
  if (parts.empty() || parts.size() >= words.size()) return false;
  size_t at = 0;
  for (const std::u16string_view word : words) {
    if (at < parts.size() && word == parts[at]) ++at;
  }
  return at == parts.size();
}

}  // namespace

void GedcomNameReader::SetSurnameLine(PERSOON_REC& person, const UnicodeString& text) {
  if (person.Surname != 0 && ListsPartsOf(text.view(), c_.Pool(orvfAchternaam)->getText(person.Surname).view())) return;
  UnicodeString surname = text;
  // A surname line that repeats the particle would give it twice on the next export. Only a leading
  // one goes, in any case: a double surname may hold the particle further on.
  if (person.NamePrefix != 0) {
    const int length = LeadingParticleLength(surname, c_.Pool(orvfTussenvoegsel)->getText(person.NamePrefix));
    if (length > 0) surname = surname.SubString(length + 1, surname.Length()).Trim();
  }
  if (!surname.IsEmpty()) person.Surname = store_.WriteText(orvfAchternaam, surname);
}

void GedcomNameReader::AddNameFact(PERSOON_REC& person, int32_t kind, int pool, const UnicodeString& value,
                         const char16_t* category) {
  if (value.IsEmpty()) return;
  FEIT fact;
  fact.Kind = kind;
  if (kind == FeitSoort::Categorie) {
    fact.Value = store_.WriteText(orvfCategorie, category);
    fact.Note = store_.WriteText(orvfNotitie, value);
  } else {
    fact.Value = store_.WriteText(pool, value);
  }
  facts_.AddPersonFact(person.Number, fact);
}

void GedcomNameReader::AddNameSuffix(PERSOON_REC& person, const UnicodeString& suffix) {
  if (suffix.IsEmpty()) return;
  FEIT fact;
  fact.Kind = FeitSoort::Titel;
  fact.Value = store_.WriteText(orvfTitel, suffix);
  if (!LooksLikeNameSuffix(suffix)) fact.Note = store_.WriteText(orvfNotitie, NameSuffixNote());
  facts_.AddPersonFact(person.Number, fact);
}

void GedcomNameReader::ReadNameLine(PERSOON_REC& person) {
  const UnicodeString name = ConvertCase(c_.CurrentValue()).Trim();
  const UnicodeString value = c_.CurrentValue().Trim();
  switch (c_.Current.Type) {
    case ttSURN:
      surnameLine_ = true;
      if (value.Pos(u"/") != 0) TakePartsFromLines(person);
      SetSurnameLine(person, name);
      bareName_ = UnicodeString();
      break;
    case ttGIVN:
      givenLine_ = true;
      if (value.Pos(u"/") != 0) {
        TakePartsFromLines(person);
      } else if (HasBlankMark(value)) {
        person.FirstNames = 0;  // the value gave its "_" and "~" as blanks: the line has them as written
      }
      // The NAME value's given names are the whole of them: GIVN only fills a value without any.
      if (person.FirstNames == 0) person.FirstNames = store_.WriteText(orvfVoornaam, GivenNames(name));
      // A value without slashes that GIVN repeats was the given names, not a surname: kept as
      // both it would come back out as "Charles /Charles/".
      if (!bareName_.IsEmpty() && BlankedMarks(GivenNames(name)).CompareIC(ConvertCase(bareName_).Trim()) == 0) {
        person.Surname = 0;
        person.NamePrefix = 0;
      }
      break;
    case ttNICK:
    case ttFORE: person.CallName = store_.WriteText(orvfVoornaam, name); break;
    case ttSPFX:
      person.NamePrefix = store_.WriteText(orvfTussenvoegsel, ParticleCase(value));
      RemoveParticle(person);
      break;
    case ttNPFX: AddNameFact(person, FeitSoort::Predikaat, orvfPredikaat, value); break;
    case ttNSFX:
      suffixLine_ = true;
      AddNameSuffix(person, value);
      break;
    case ttALIA: AddNameFact(person, FeitSoort::Categorie, orvfCategorie, value); break;
    case tt_MARNM: KeepMarriedName(person, value); break;
    // The tree's name has no type: it is kept for the first name, as the further names keep theirs.
    case ttTYPE: texts_.KeepPersonLines(c_.FirstNameLines, 2); break;
    case tt_SURNAS: store_.LinkAlias(c_.Pool(orvfAchternaam), person.Surname, name); break;
    case tt_NAMEFIRSAS: store_.LinkAlias(c_.Pool(orvfVoornaam), person.FirstNames, name); break;
    case tt_NAMEPREFAS:
    case tt_SPFXAS: store_.LinkAlias(c_.Pool(orvfTussenvoegsel), person.NamePrefix, name); break;
    case tt_NICKAS: store_.LinkAlias(c_.Pool(orvfVoornaam), person.CallName, name); break;
    // The name has no note or source of its own: the person's note keeps them, labelled.
    case ttNOTE: {
      uint32_t& part = individual_.NotePart(GedcomLabels::Part::NameNote);
      part = texts_.AppendNoteOf(part, GedcomLabels::PartLabel(GedcomLabels::Part::NameNote));
      break;
    }
    case ttSOUR: {
      uint32_t& part = individual_.NotePart(GedcomLabels::Part::NameSource);
      part = texts_.AppendCitationNoteOf(part, GedcomLabels::PartLabel(GedcomLabels::Part::NameSource));
      break;
    }
    default: person.Note = store_.ReportUnknownTag(c_.Pool(orvfNotitie), person.Note, ttINDI);
  }
}

void GedcomNameReader::KeepMarriedName(const PERSOON_REC& person, const UnicodeString& value) {
  if (value.IsEmpty()) return;
  UnicodeString name = value;
  if (value.Pos(u"/") == 0) {
    const UnicodeString given = c_.Pool(orvfVoornaam)->getText(person.FirstNames);
    name = given.IsEmpty() ? u"/" + value + u"/" : given + u" /" + value + u"/";
  }
  const std::u16string_view label = GedcomLabels::kPersonLine;
  c_.PersonLines += (c_.PersonLines.IsEmpty() ? UnicodeString() : UnicodeString(u"\r\n")) + UnicodeString(label) +
                  u"1 NAME " + name + u"\r\n" + UnicodeString(label) + u"2 TYPE married";
}

void GedcomNameReader::ReadName(PERSOON_REC& person) {
  if (person.Number != 0 && namedPerson_ == person.Number) {
    // The first NAME is the person's name; the tree has no field for a further one (a married
    // name, a name also used), which goes back out as it came, with all its lines.
    texts_.KeepPersonLines(c_.PersonLines);
    return;
  }
  namedPerson_ = person.Number;
  UnicodeString value = c_.CurrentValue();
  // Most names hold neither mark: the text is only copied for writing when one occurs.
  if (value.view().find_first_of(u"~_") != std::u16string_view::npos) {
    for (int i = 1; i <= value.Length(); ++i) {
      if (value[i] == u'~' || value[i] == u'_') value[i] = u' ';
    }
  }
  const int first = value.Pos(u"/");
  const int second = first == 0 ? 0 : value.Pos(u"/", first + 1);
  // A particle of a surname written in capitals is written in lower case.
  nameInCapitals_ = !HasLowerCase(second != 0 ? value.view().substr(first, second - first - 1) : value.view());
  auto setFirstNames = [&](const UnicodeString& text) {
    if (const uint32_t id = store_.WriteText(orvfVoornaam, ConvertCase(text).Trim())) person.FirstNames = id;
  };
  UnicodeString suffix;  // a name suffix written after the surname ("/Blythe/ II")
  if (second != 0) {
    setFirstNames(value.SubString(1, first - 1));
    SetSurname(person, value.SubString(first + 1, second - first - 1), c_.SeparateParticles);
    suffix = value.SubString(second + 1, value.Length()).Trim();
    // A slash that ends the name closes no surname: a surname with a slash of its own
    // ("/Mistress/wife of Richard/") leaves it behind, and readers drop it from the suffix.
    while (suffix.EndsWith(u"/")) suffix = suffix.SubString(1, suffix.Length() - 1).TrimRight();
  } else if (first > 1) {
    setFirstNames(value.SubString(1, first - 1));
  } else if (first == 1) {
    SetSurname(person, value.SubString(2, value.Length()), false);
  } else if (!value.Trim().IsEmpty()) {
    SetSurname(person, value, c_.SeparateParticles);
  }
  bareName_ = first == 0 ? value.Trim() : UnicodeString();

  suffixLine_ = false;
  partsWithSlash_ = givenLine_ = surnameLine_ = false;
  individual_.ReadSubLines(person, [&] { ReadNameLine(person); });
  // NSFX lines give the suffix themselves; without them the text after the surname is the suffix,
  // unless the value's slashes were not those around the surname.
  if (!suffixLine_ && !partsWithSlash_) AddNameSuffix(person, suffix);
}

void GedcomNameReader::TakePartsFromLines(PERSOON_REC& person) {
  if (partsWithSlash_) return;
  partsWithSlash_ = true;
  // What the value gave is dropped: the GIVN and SURN lines of this NAME give the parts anew, and
  // a part without its line is empty (the lines before this one were read already).
  if (!givenLine_ || c_.Current.Type == ttGIVN) person.FirstNames = 0;
  if (!surnameLine_ || c_.Current.Type == ttSURN) person.Surname = 0;
}

void GedcomNameReader::Reset() {
  newSurnames_.clear();
  namedPerson_ = 0;
}
