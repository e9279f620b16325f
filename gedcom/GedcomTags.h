#pragma once
// The tags the GEDCOM reader knows. Several texts share one member and are read alike (_ALIA and
// ALIA, _COMM and NOTE, _DIV and DIV, _TITL2/_TITL3 and TITL, _WITN and WITN). The numbers are
// internal: no file stores them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#define ORVELIN_GEDCOM_STANDARD_TAGS(X)                                                                            \
  X(ABBR) X(ADDR) X(ADR1) X(ADR2) X(ADR3) X(ADOP) X(AFN) X(AGE) X(AGNC) X(ALIA) X(ANCE) X(ANCI) X(ANUL) X(ASSO)   \
  X(AUTH) X(BAPL) X(BAPM) X(BARM) X(BASM) X(BIRT) X(BLES) X(BLOB) X(BURI) X(CALN) X(CAST) X(CAUS) X(CENS)        \
  X(CHAN) X(CHAR) X(CHIL) X(CHR) X(CHRA) X(CITY) X(COMM) X(CONC) X(CONF) X(CONL) X(CONT) X(COPR) X(CORP)         \
  X(CREM) X(CTRY) X(DATA) X(DATE) X(DEST) X(DEAT) X(DESC) X(DESI) X(DIV) X(DIVF) X(DSCR) X(EDUC) X(EMAI) X(EMAIL)         \
  X(EMIG) X(ENDL) X(ENGA) X(EVEN) X(FACT) X(FAM) X(FAMC) X(FAMF) X(FAMS) X(FAX) X(FCOM) X(FILE) X(FORE) X(FORM) X(GEDC)  \
  X(GIVN) X(GRAD) X(HEAD) X(HIST) X(HUSB) X(IDNO) X(IMMI) X(INDI) X(LANG) X(LATI) X(LEGA) X(LONG) X(MAP) X(MARB) X(MARC) X(MARL)        \
  X(MARR) X(MARS) X(MEDI) X(NAME) X(NATI) X(NATU) X(NCHI) X(NICK) X(NMR) X(NOTE) X(NPFX) X(NSFX) X(OBJE) X(OCCU) \
  X(ORDI) X(ORDN) X(PAGE) X(PEDI) X(PHON) X(PLAC) X(POST) X(PROB) X(PROP) X(PUBL) X(QUAY) X(REFN) X(RELA)        \
  X(RELI) X(REPO) X(RESI) X(RESN) X(RETI) X(RFN) X(RIN) X(ROLE) X(SEX) X(SLGC) X(SLGS) X(SOUR) X(SPFX) X(SSN)    \
  X(STAE) X(STAT) X(SUBM) X(SUBN) X(SURN) X(TEMP) X(TEXT) X(TIME) X(TITL) X(TRLR) X(TYPE) X(VERS) X(WIFE)        \
  X(WILL) X(WITN) X(WWW)

// The program's own tags that have a member of their own, and the kinds of a child's link to the
// father and to the mother that other programs write (_FREL, _MREL).
#define ORVELIN_GEDCOM_OWN_TAGS(X)                                                                                 \
  X(_NEW) X(_MENT) X(_ORVELIN_TIME) X(_ORVELIN_TBS) X(_ORVELIN_VRM) X(_ORVELIN_ONB) X(_ORVELIN_NOREL)             \
  X(_ORVELIN_ID) X(_INQUBIRT) X(_INQURELA) X(_INQUCHIL) X(_INQUDEAT) X(_INQUVAR1) X(_INQUVAR2) X(_INQUVAR3)       \
  X(_INQUVAR1CAT) X(_INQUVAR2CAT) X(_INQUVAR3CAT) X(_HIDENOTE) X(_PRIVACY) X(_PUBLISH) X(_OBJECTION) X(_PRIVATE)  \
  X(_NOCHECK) X(_BOLD) X(_ITALIC) X(_UNDERLINE) X(_COLOR) X(_REFERENCE) X(_WEIGHT) X(_LENGTH) X(_NOCHILD)         \
  X(_NOPARTNER) X(_SORTCHILD) X(_SORTPARTNER) X(_QUAY) X(_QUAYHUSB) X(_QUAYWIFE) X(_EMAI) X(_FAX) X(_WWW)         \
  X(_CHUR) X(_LIV) X(_PATR) X(_DATE) X(_SORTAS) X(_REFNAS) X(_SURNAS) X(_NAMEFIRSAS) X(_NAMEPREFAS) X(_NICKAS)    \
  X(_PLACAS) X(_CAUSAS) X(_ADDRAS) X(_CTRYAS) X(_OCCUAS) X(_RELIAS) X(_EVENAS) X(_TITLAS) X(_PROPAS) X(_EDUCAS)   \
  X(_SPFXAS) X(_ORDER) X(_MARNM)                                                                                 \
  X(_FREL) X(_MREL)

// 0 is no known tag; record lines use the negative kinds of GedcomRecordKind.
enum TagType : int {
  ttNone = 0,
#define ORVELIN_GEDCOM_ENUM(name) tt##name,
  ORVELIN_GEDCOM_STANDARD_TAGS(ORVELIN_GEDCOM_ENUM) ORVELIN_GEDCOM_OWN_TAGS(ORVELIN_GEDCOM_ENUM)
#undef ORVELIN_GEDCOM_ENUM
  ttCount
};

// `Type` of a line that starts a record with a cross-reference.
enum GedcomRecordKind : int {
  rkIndi = -1,
  rkFam = -2,
  rkNote = -3,
  rkSour = -4,
  rkObje = -5,
  rkSubm = -6,
  rkSubn = -7,
  rkRepo = -8,
};

namespace GedcomTags {

// The spelling of every member (its first, where several texts share it), by member: the reader's
// table is made from it, and the export spells every tag it writes from it.
inline constexpr std::u16string_view kSpellings[] = {
    u"",
#define ORVELIN_GEDCOM_TEXT(name) u"" #name,
    ORVELIN_GEDCOM_STANDARD_TAGS(ORVELIN_GEDCOM_TEXT) ORVELIN_GEDCOM_OWN_TAGS(ORVELIN_GEDCOM_TEXT)
#undef ORVELIN_GEDCOM_TEXT
};
static_assert(std::size(kSpellings) == ttCount);

// A string literal as a template argument.
template <size_t N>
struct Literal {
  constexpr Literal(const char16_t (&text)[N]) { std::copy_n(text, N, Text); }  // NOLINT: implicit by design
  static constexpr size_t Length = N - 1;
  char16_t Text[N] = {};
};

namespace detail {
// `before`, the spellings of `tags` with a blank between them, and `after`, ended by a zero.
template <Literal Before, Literal After, TagType... Tags>
struct Joined {
  static constexpr size_t kLength =
      Before.Length + (kSpellings[Tags].size() + ...) + sizeof...(Tags) - 1 + After.Length;
  static constexpr std::array<char16_t, kLength + 1> kText = [] {
    std::array<char16_t, kLength + 1> text{};
    auto at = std::copy_n(Before.Text, Before.Length, text.begin());
    bool first = true;
    for (const std::u16string_view tag : {kSpellings[Tags]...}) {
      if (!first) *at++ = u' ';
      at = std::copy(tag.begin(), tag.end(), at);
      first = false;
    }
    std::copy_n(After.Text, After.Length, at);
    return text;
  }();
};
// "<level> " for a level of one digit, as lines written with a fixed level spell it.
template <int Level>
constexpr Literal<3> LevelOpening() {
  static_assert(Level >= 0 && Level <= 9);
  const char16_t text[3] = {static_cast<char16_t>(u'0' + Level), u' ', 0};
  return Literal<3>(text);
}
}  // namespace detail

// Texts the export writes, made from the spellings when the program is compiled: a line read at
// every record costs no more than the literal it replaces.
// "<level> <TAG><after>": kLine<2, ttPLAC, u" "> is "2 PLAC ".
template <int Level, TagType Tag, Literal After = u"">
inline constexpr const char16_t* kLine = detail::Joined<detail::LevelOpening<Level>(), After, Tag>::kText.data();
// "<before><TAG><after>", a part of a line built from parts: kPart<ttSOUR, u" ", u" @S"> is " SOUR @S".
template <TagType Tag, Literal Before = u"", Literal After = u"">
inline constexpr const char16_t* kPart = detail::Joined<Before, After, Tag>::kText.data();
// The spellings of several members with a blank between them: kTags<ttBURI, ttCREM> is "BURI CREM".
template <TagType... Tags>
inline constexpr const char16_t* kTags = detail::Joined<u"", u"", Tags...>::kText.data();
// A line of several members at a fixed level: kTagLine<2, ttTYPE, ttINDI> is "2 TYPE INDI".
template <int Level, TagType... Tags>
inline constexpr const char16_t* kTagLine = detail::Joined<detail::LevelOpening<Level>(), u"", Tags...>::kText.data();
// The label the reader gives a source's line of those tags: kLabel<ttSOUR, ttPAGE> is "SOUR PAGE: ".
template <TagType... Tags>
inline constexpr const char16_t* kLabel = detail::Joined<u"", u": ", Tags...>::kText.data();

// Tags of other programs that the reader finds by their text alone, so that elsewhere they stay
// unknown lines, kept as they stand: a transcription of an object, and a citation's web link.
inline constexpr std::u16string_view kTranscriptionTag = u"_TEXT";
inline constexpr std::u16string_view kLinkTag = u"_LINK";

// Builds the process-wide table on first use; later calls change nothing.
void Load();
// The member of an upper-case tag text; ttNone when the tag is not known.
TagType Lookup(std::u16string_view tag);
// Number of texts in the table (own tags and shared spellings included).
int RowCount();
// The text of a member (its first spelling); empty for ttNone.
std::u16string_view Text(TagType tag);

// An event, attribute or ordinance that the tree keeps as a fact of a general kind, named by its
// category; the export writes such a fact as its tag again. A family's event is a fact of each
// partner, which a person's record can only hold as EVEN with its category as TYPE.
struct EventTag {
  TagType Tag;
  const char16_t* Category;
  bool Family;
};
// The row of `tag`, or null.
const EventTag* EventTagOf(int tag);
// The row whose category is `category` (ignoring case), or null.
const EventTag* EventTagOfCategory(std::u16string_view category);

// Whether one of the lines of `note` is `line`.
bool HasLine(std::u16string_view note, std::u16string_view line);

// The tree keeps one baptism whatever its tag; one read from BAPM (not CHR) is named by this line
// of the birth note, so that the export writes BAPM again.
inline constexpr std::u16string_view kBaptismAsBapm = u"Doop: BAPM";

// The tree keeps no coordinates: those of an event's place (PLAC.MAP) are a line of the event's
// note, "<label>: <LATI>, <LONG>", which the export writes back under the event's PLAC.
namespace PlaceMap {
inline constexpr std::u16string_view kBirth = u"Coördinaten geboorteplaats";
inline constexpr std::u16string_view kBaptism = u"Coördinaten doopplaats";
inline constexpr std::u16string_view kDeath = u"Coördinaten overlijdensplaats";
inline constexpr std::u16string_view kBurial = u"Coördinaten begraafplaats";
inline constexpr std::u16string_view kMarriage = u"Coördinaten huwelijksplaats";
inline constexpr std::u16string_view kChurch = u"Coördinaten kerkelijk huwelijk";
inline constexpr std::u16string_view kBanns = u"Coördinaten ondertrouwplaats";
inline constexpr std::u16string_view kDivorce = u"Coördinaten scheidingsplaats";
// A fact's note keeps its place as a labelled line (GedcomLabels), translated as the fact's other
// labels are, and the coordinates of that place as the line after it with this label.
inline constexpr std::u16string_view kFact = u"Coördinaten plaats";
std::u16string Line(std::u16string_view label, std::u16string_view latitude, std::u16string_view longitude);
// The coordinates of the first line of `note` with `label`; false when there is none.
bool Find(std::u16string_view note, std::u16string_view label, std::u16string& latitude, std::u16string& longitude);
// The latitude and longitude of a line's value ("N52.1583, E4.4931"; either may be empty, as a
// stored note has no blank at its end); false when it has no comma.
bool Split(std::u16string_view value, std::u16string& latitude, std::u16string& longitude);
// Whether `line` is a line of coordinates with `label`.
bool IsLine(std::u16string_view line, std::u16string_view label);
}  // namespace PlaceMap

}  // namespace GedcomTags
