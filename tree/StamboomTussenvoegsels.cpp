// Part of the text store (StamboomTeksten.h): name particles split off surnames, the auto-completion
// switch of the value lists, the case check of a value list and the line count of a grid cell.
#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "core/StringTool.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeTexts.h"

namespace {

// Lower case, searched in this order: the first entry that fits wins, so longer particles stand
// before their shorter parts. "by" stands twice.
const char16_t* const kTussenvoegsels[] = {
    u"de die le", u"de van der", u"uijt te de", u"uit te de", u"uyt te de", u"aan den", u"aan der", u"aan de",
    u"aan het", u"aan t", u"aan 't", u"auf dem", u"auf den", u"auf der", u"auf ter", u"aus 'm", u"aus dem",
    u"aus den", u"aus der", u"aus m", u"am de", u"an de", u"bij de", u"bij den", u"bij het", u"bij t",
    u"bij 't", u"by 't", u"by de", u"by den", u"by het", u"by t", u"boven d", u"boven de", u"boven d'",
    u"de die", u"de l'", u"de l", u"de las", u"de la", u"de les", u"de le", u"de los", u"de ls", u"die le",
    u"door t", u"door 't", u"door het", u"dr ht", u"dr t", u"in 't", u"in den", u"in der", u"in de", u"in dn",
    u"in dr", u"in het", u"in ht", u"in t", u"met de", u"onder 't", u"onder den", u"onder de", u"onder het",
    u"onder t", u"op 't", u"op den", u"op de", u"op dn", u"op der", u"op gen", u"op het", u"op ht", u"op ten",
    u"op t", u"over 't", u"over de", u"over den", u"over het", u"over t", u"tussen de", u"tussen t",
    u"tussen 't", u"tussen het", u"uijt 't", u"uijt den", u"uijt der", u"uijt de", u"uijt het", u"uijt ten",
    u"uijt t", u"uit 't", u"uit den", u"uit der", u"uit de", u"uit het", u"uit ten", u"uit t", u"ut de",
    u"ut dn", u"ut dr", u"ut ht", u"ut t", u"uyt 't", u"uyt den", u"uyt der", u"uyt de", u"uyt het", u"uyt t",
    u"uyt ten", u"van van de", u"van den", u"van der", u"van gen", u"van het", u"van de l'", u"van de l",
    u"van de", u"van 't", u"van la", u"van le", u"van s", u"van t", u"van ter", u"vn de", u"vn dn", u"vn dr",
    u"vn ht", u"vn la", u"vn s", u"vn t", u"von 't", u"von dem", u"von den", u"von der", u"von t", u"voor 't",
    u"voor den", u"voor der", u"voor de", u"voor in t", u"voor in 't", u"vor der", u"a d", u"a h", u"a t",
    u"b d", u"b h", u"b t", u"d l", u"i d", u"i h", u"i t", u"o d", u"o h", u"o t", u"u d", u"u h", u"u t",
    u"v d", u"v h", u"v s", u"v t", u"'s", u"'t", u"aan", u"ad", u"af", u"ah", u"al", u"am", u"at", u"auf",
    u"aus", u"au", u"bd", u"bel", u"ben", u"be", u"bh", u"bij", u"bin", u"by", u"bt", u"by", u"d'", u"dalla",
    u"dal'", u"dal", u"da", u"das", u"ddl", u"dc", u"dd", u"dds", u"dh", u"deca", u"dedie", u"degli", u"dei",
    u"della", u"del", u"den", u"der", u"des", u"de", u"di", u"dl", u"dn", u"do", u"don", u"dos", u"dr", u"ds",
    u"du", u"dvd", u"el", u"het", u"ht", u"id", u"ih", u"im", u"in", u"it", u"l'", u"las", u"la", u"les",
    u"le", u"los", u"lo", u"ls", u"mac", u"mc", u"od", u"of", u"og", u"oh", u"onder", u"on", u"op", u"ot",
    u"over", u"ov", u"s'", u"ten", u"ter", u"te", u"thoe", u"tho", u"thor", u"to", u"tn", u"toe", u"tot",
    u"tr", u"ud", u"uh", u"uijt", u"uit", u"unter", u"un", u"utd", u"ut", u"uyt", u"vanden", u"vander",
    u"vande", u"van", u"vd", u"vdl", u"vdm", u"ver", u"vg", u"vh", u"vit", u"vl", u"vn", u"vom", u"von",
    u"voor", u"vor", u"v", u"vs", u"vt", u"vvd", u"zum", u"zur", u"zua", u"b", u"d", u"i", u"l", u"o", u"s",
    u"t", u"u", u"z",
};
static_assert(std::size(kTussenvoegsels) == 298);

// The particles as views, made once: every surname is held against all of them.
const std::vector<std::u16string_view>& Tussenvoegsels() {
  static const std::vector<std::u16string_view> particles(std::begin(kTussenvoegsels), std::end(kTussenvoegsels));
  return particles;
}

// The particles that begin with `first`, in the order above; none when it is not ASCII, as every
// particle begins with an ASCII unit. Only a particle that begins with the surname's first unit can
// stand at its start, so a split that takes leading particles only needs no other.
const std::vector<std::u16string_view>& ParticlesStartingWith(char16_t first) {
  constexpr size_t kAscii = 128;
  static constexpr auto list = [](char16_t unit) { return unit < kAscii ? size_t{unit} : 0; };
  static const std::array<std::vector<std::u16string_view>, kAscii> lists = [] {
    std::array<std::vector<std::u16string_view>, kAscii> byFirst;
    for (const std::u16string_view particle : Tussenvoegsels()) byFirst[list(particle.front())].push_back(particle);
    return byFirst;
  }();
  return lists[list(first)];
}

// Every unit lowered on its own, so that positions in the lowered text are those of the text.
UnicodeString LowerUnits(const UnicodeString& text) {
  UnicodeString lower = text;
  for (int i = 1; i <= lower.Length(); ++i) {
    const char16_t unit = text[i];
    if (unit < 0x80) {
      if (unit >= u'A' && unit <= u'Z') lower[i] = nsStringTool::AsciiLower(unit);
      continue;
    }
    const UnicodeString one = UnicodeString(unit).LowerCase();
    if (one.Length() == 1) lower[i] = one[1];
  }
  return lower;
}

// Where the particle first stands in the lowered surname (1-based), when it stands there as the
// split below can take it: at the start, or at the end after a blank. Any other first place takes
// no split, so that 0 is answered for it without searching the whole surname for each particle.
int ParticlePos(std::u16string_view lower, std::u16string_view particle) {
  if (lower.starts_with(particle)) return 1;
  const size_t n = particle.size();
  if (lower.size() <= n || !lower.ends_with(particle) || lower[lower.size() - n - 1] != u' ') return 0;
  return lower.find(particle) == lower.size() - n ? static_cast<int>(lower.size() - n) + 1 : 0;
}

struct Split {
  UnicodeString Particle;
  UnicodeString Surname;
};

// The particle (empty when none) and the rest of a surname; with `leadingOnly` never a trailing one.
Split SplitSurname(const UnicodeString& surname, bool leadingOnly = false) {
  const int length = surname.Length();
  if (const int p = surname.Pos(u"Tussenvoegsel"); p > 0) {
    const int b = surname.Pos(u" ");
    return {surname.SubString(p, b).Trim(), surname.SubString(p + b, length - b).Trim()};
  }
  // Lowering changes no blank or apostrophe: without either there is no particle to find.
  const std::u16string_view text = surname.view();
  if (text.find(u' ') == text.npos && text.find(u'\'') == text.npos) return {UnicodeString(), surname.Trim()};
  const UnicodeString lowered = LowerUnits(surname);
  const std::u16string_view lower = lowered.view();
  for (const std::u16string_view particle : leadingOnly ? ParticlesStartingWith(lower.front()) : Tussenvoegsels()) {
    const int p = ParticlePos(lower, particle);
    if (p == 0) continue;
    const int n = static_cast<int>(particle.size());
    const bool whole = lower == particle;
    if (p == 1 && (whole || surname[n + 1] == u' ')) {
      return {surname.SubString(1, n).Trim(), surname.SubString(n + 2, length).Trim()};
    }
    if (p == 1 && (whole || particle.back() == u'\'')) {
      return {surname.SubString(1, n).Trim(), surname.SubString(n + 1, length).Trim()};
    }
    if (!leadingOnly && p > 1 && surname[p - 1] == u' ' && p + n - 1 == length) {
      return {surname.SubString(p, n).Trim(), surname.SubString(1, p - 1).Trim()};
    }
  }
  return {UnicodeString(), surname.Trim()};
}

// The value lists whose auto-completion follows the user's switch; _uz, _aa, _ct, _gt and _mu keep
// their own.
constexpr orvf kAutoAanvullen[] = {
    orvfCode,    orvfAchternaam,    orvfVoornaam,       orvfTussenvoegsel, orvfStraat,           orvfPlaats,
    orvfLand,    orvfBeroep,        orvfReligie,        orvfNotitie,       orvfBronTekst,        orvfRedenScheiding,
    orvfOorzaakOverlijden, orvfMateriaalTekst, orvfFunctie, orvfHeerlijkheid, orvfOnderscheiding, orvfOpleiding,
    orvfPredikaat, orvfTitel, orvfVermeld,
};
static_assert(std::size(kAutoAanvullen) == 21);

}  // namespace

void StamboomTeksten::SplitsTussenvoegsel(const UnicodeString& achternaam, uint32_t& achternaamId,
                                          uint32_t& tussenvoegselId) {
  achternaamId = 0;
  tussenvoegselId = 0;
  TxtFile<char16_t>* surnames = tree_.GetTextPool(orvfAchternaam);
  TxtFile<char16_t>* particles = tree_.GetTextPool(orvfTussenvoegsel);
  if (!surnames || !particles) return;
  const Split split = SplitSurname(achternaam);
  achternaamId = surnames->WriteString(split.Surname, true);
  if (!split.Particle.IsEmpty()) tussenvoegselId = particles->WriteString(split.Particle, true);
}

void StamboomTeksten::SplitsVoorvoegsel(const UnicodeString& achternaam, UnicodeString& achternaamRest,
                                        UnicodeString& tussenvoegsel) {
  Split split = SplitSurname(achternaam, true);
  achternaamRest = std::move(split.Surname);
  tussenvoegsel = std::move(split.Particle);
}

void StamboomTeksten::ConverteerTussenvoegsels() {
  if (tree_.GetProgress()) {
    tree_.GetProgress()->SetCaption(u"Tussenvoegsels converteren");
    tree_.GetProgress()->SetText(UnicodeString());
    tree_.GetProgress()->SetRange(static_cast<int>(2 * tree_.PersonenLijst.CountView() + 1), 0);
    tree_.GetProgress()->Show();
  }
  {
    WriteLock lock(tree_.GetLock());
    for (uint32_t i = 0; i < tree_.PersonenLijst.CountView(); ++i) {
      const PERSOON_REC& listed = *tree_.PersonenLijst.GetViewItem(i);
      if (listed.NamePrefix == 0) {
        uint32_t surname = 0;
        uint32_t particle = 0;
        SplitsTussenvoegsel(PoolText(&tree_, orvfAchternaam, listed.Surname), surname, particle);
        // The stored record, never a copy masked for publication: it is written back whole.
        if (particle != 0 && listed.Number != 0) {
          PERSOON record = listed;
          record.Surname = surname;
          record.NamePrefix = particle;
          tree_.filePersoon.Write(record, record.RecordNr, true);
        }
      }
      if (tree_.GetProgress()) tree_.GetProgress()->StepIt();
    }
  }
  tree_.Personen().LoadPersonenLijst(tree_.GetProgress());
  if (tree_.GetProgress()) tree_.GetProgress()->Hide();
}

void StamboomTeksten::SetAutoAanvullen(bool aan) {
  for (orvf kind : kAutoAanvullen) {
    if (TxtFile<char16_t>* pool = tree_.GetTextPool(kind)) pool->SetAutoComplete(aan);
  }
}

bool StamboomTeksten::FindDubbeleTeksten(TxtFile<char16_t>& lijst, UnicodeString& tekst) {
  if (lijst.getCount() == 0 && !lijst.IsCaseSensitive()) return false;
  // The test runs on the texts in memory: the stored list is switched only when no two of its texts
  // would become one, so a failure half-way never leaves a case-insensitive file with duplicates.
  const int count = static_cast<int>(lijst.getCount());
  std::vector<UnicodeString> texts;
  texts.reserve(static_cast<size_t>(count));
  for (int position = 0; position < count; ++position) {
    uint32_t id = 0;
    texts.push_back(lijst.getTextByPos(position, id, false));
  }
  std::stable_sort(texts.begin(), texts.end(), [](const UnicodeString& a, const UnicodeString& b) {
    return nsStringTool::Compare(a, b, nsStringTool::IgnoreCase) < 0;
  });
  // Texts the case-insensitive order takes for one stand in one run of neighbours that compare
  // equal; within a run, equality ignoring case decides.
  std::vector<UnicodeString> run;
  for (const UnicodeString& text : texts) {
    if (!run.empty() && nsStringTool::Compare(run.back(), text, nsStringTool::IgnoreCase) != 0) run.clear();
    for (const UnicodeString& earlier : run) {
      if (earlier.CompareIC(text) != 0) continue;
      tekst = earlier + u" en " + text;
      return true;
    }
    run.push_back(text);
  }
  lijst.SetCaseSensitive(false);
  return false;
}

int StamboomTeksten::TelHtmlRegels(const std::function<int(const UnicodeString&)>& tekstBreedte, int kolomBreedte,
                                   const UnicodeString& tekst) {
  static const UnicodeString kBreak = u"<br />";
  int lines = 0;
  int from = 1;
  while (true) {
    const int at = tekst.Pos(kBreak, from);
    const UnicodeString segment = tekst.SubString(from, at == 0 ? tekst.Length() - from + 1 : at - from);
    const int width = tekstBreedte(segment);
    lines += width >= kolomBreedte ? width / kolomBreedte + 1 : 1;
    if (at == 0) return lines;
    from = at + kBreak.Length();
  }
}
