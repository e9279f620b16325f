// The clean-up's text step: the texts that no record uses and no other text links to leave each
// pool, and a pool with enough dead records is rewritten without them and without damaged bytes.
//
// Records start at any even offset (a record is 16 bytes and whole UTF-16 units), so the scan past
// damage moves by two bytes, and a tag counts only when its record lies wholly inside the image.
#include <cstring>
#include <string>

#include "checks/repair/thrBestandherstel.h"
#include "core/Translate.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Diagnostics.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"

namespace {

UnicodeString Number(uint64_t n) { return IntToStr(static_cast<int64_t>(n)); }

// The pools in the order of the step, with the name in their log line.
struct PoolStap {
  orvf Kind;
  const char16_t* Naam;
};
constexpr PoolStap kPools[] = {
    {orvfCode, u"Code"},
    {orvfAchternaam, u"Achternaam"},
    {orvfTussenvoegsel, u"tussenvoegsel"},
    {orvfVoornaam, u"Voornaam"},
    {orvfStraat, u"Straat"},
    {orvfPlaats, u"Plaats"},
    {orvfLand, u"Land"},
    {orvfBeroep, u"Beroep"},
    {orvfReligie, u"Religie"},
    {orvfBronTekst, u"Bron"},
    {orvfRedenScheiding, u"Reden"},
    {orvfOorzaakOverlijden, u"Oorzaak"},
    {orvfMateriaalTekst, u"Opmerking"},
    {orvfUitzoeken, u"Uitzoeken"},
    {orvfNotitie, u"Notitie"},
    {orvfHeerlijkheid, u"Heerlijkheid"},
    {orvfOnderscheiding, u"Onderscheiding"},
    {orvfPredikaat, u"Predikaat"},
    {orvfTitel, u"Titel"},
    {orvfOpleiding, u"Opleiding"},
    {orvfFunctie, u"Functie"},
    {orvfVermeld, u"Vermeld"},
    {orvfCategorie, u"Categorie"},
    {orvfGroepNaam, u"Groepsnaam"},
    {orvfMatchUrlPrefix, u"MyHeritage URL prefix"},
    {orvfAantekening, u"Aantekeningen"},
};

// The match URL prefixes are used by the stored matches, which no collection of used texts reads:
// none of them may be taken for unused.
constexpr uint32_t kMatchUrlPool = 25;

struct Record {
  uint32_t Tag, Id, Link, Length;
};

bool IsMagicKey(uint32_t word) {
  return word == txt::kTagCaseInsensitive || word == txt::kTagCaseSensitive || word == txt::kTagNext;
}

// The record at `offset`, when a tag stands there and the record fits inside the image.
bool RecordAt(const uint8_t* image, uint32_t size, uint32_t offset, Record& record) {
  if (size < txt::kHeaderSize || offset > size - txt::kHeaderSize) return false;
  std::memcpy(&record, image + offset, sizeof record);
  if (!IsMagicKey(record.Tag)) return false;
  return record.Length <= size - offset - txt::kHeaderSize;
}

// The scan of a pool: calls `visit` for every whole record, in file order; answers whether damaged
// bytes were passed over.
template <class Visit>
bool ScanRecords(const uint8_t* image, uint32_t size, const std::atomic<bool>& stop, Visit visit) {
  bool damaged = false;
  uint32_t offset = 0;
  Record record{};
  while (offset < size && !stop) {
    if (!RecordAt(image, size, offset, record)) {
      damaged = true;
      offset += 2;
      continue;
    }
    visit(offset, record);
    offset += txt::kHeaderSize + record.Length;
  }
  return damaged;
}

}  // namespace

void Bestandherstel::PackTxtFiles() {
  bool first = true;
  for (const PoolStap& stap : kPools) {
    if (!first && stop_) return;
    first = false;
    Log(u"Bestandsherstel teksten: bestand " + UnicodeString(stap.Naam) + u".");
    TxtFile<char16_t>* pool = tree_->GetTextPool(stap.Kind);
    if (pool) HerstelTxtFile(*pool, pool->GetListKind());
    ++totalPos_;
    ShowTotal();
  }
}

// False when the users of the pool's texts cannot be known: nothing is then removed from it.
bool Bestandherstel::LeesGebruikteTekstIds(uint32_t poolNumber) {
  used_.clear();
  if (poolNumber == kMatchUrlPool) return false;
  try {
    used_ = tree_->Teksten().GetGebruikteTekstIds(static_cast<int>(poolNumber));
    return true;
  } catch (const std::exception& e) {
    Diag::SendException(u"Bestandherstel::LeesGebruikteTekstIds", e);
    return false;
  }
}

void Bestandherstel::HerstelTxtFile(TxtFile<char16_t>& pool, uint32_t poolNumber) {
  const UnicodeString name = pool.DisplayName();
  ShowFile(Tr(name));
  const uint32_t texts = pool.getCount();
  const bool caseSensitive = pool.IsCaseSensitive();
  const uint32_t size = pool.Size();
  fileMax_ = size;
  filePos_ = 0;
  ShowProgress();
  const bool known = LeesGebruikteTekstIds(poolNumber);
  if (!known) Log(u"Bestandsherstel " + name + u": geen controle van het gebruik van de teksten");

  // The texts that another text stands for, gathered once: asking the pool for each unused text
  // would cost a walk over the whole pool every time.
  std::set<uint32_t> linkTargets;
  ScanRecords(pool.GetBuffer(), size, stop_, [&](uint32_t, const Record& r) {
    if (r.Id != 0 && r.Link != 0) linkTargets.insert(r.Link);
  });
  uint32_t dead = 0;
  std::set<uint32_t> remove;
  std::set<uint32_t> seen;
  const bool damaged = ScanRecords(pool.GetBuffer(), size, stop_, [&](uint32_t offset, const Record& r) {
    filePos_ = offset;
    ShowProgress();
    if (r.Id == 0 || !seen.insert(r.Id).second) {
      ++dead;
      return;
    }
    if (known && !used_.contains(r.Id) && !linkTargets.contains(r.Id)) {
      remove.insert(r.Id);
      ++dead;
    }
  });
  if (damaged) {
    if (DebugLogging) Stamboom::Log(name + u": bestand corrupt (herstellen)");
    dead = texts;
  }
  used_.clear();
  for (uint32_t id : remove) {
    if (stop_) break;
    LogFinding(1, u"Tekst (" + Number(id) + u") \"" + pool.getText(id) + u"\" verwijderd (wordt niet meer gebruikt).");
    pool.DeleteId(id, true);
  }
  const uint32_t factor = static_cast<uint32_t>(nsProgrammaSettings::Main.PackFactor);
  if (texts == 0 || dead == 0 || dead * 100u < factor * texts) {
    Log(u"Bestandsherstel " + name + u": geen pack, want " + Number(dead) + u" verwijderde records van de " +
        Number(texts));
    return;
  }
  if (stop_) return;
  PackTxtFile(pool, caseSensitive);
}

// The copy holds the live records only, each once, the lead tag telling the pool's case rule and
// every other record the tag of a later record. The pool takes it as its new image.
void Bestandherstel::PackTxtFile(TxtFile<char16_t>& pool, bool caseSensitive) {
  const uint8_t* image = pool.GetBuffer();
  const uint32_t size = pool.Size();
  std::string packed;
  packed.reserve(size);
  std::set<uint32_t> seen;
  ScanRecords(image, size, stop_, [&](uint32_t offset, const Record& r) {
    if (DebugLogging) {
      Stamboom::Log(pool.DisplayName() + u": pack [magickey " + IntToHex(r.Tag, 8) + u"] [positie " + Number(offset) +
                    u"] [lengte " + Number(r.Length + 16) + u" (tekst " + Number(r.Length) + u")] [id " +
                    Number(r.Id) + u"]");
    }
    if (r.Id == 0 || !seen.insert(r.Id).second) return;
    Record header = r;
    header.Tag = packed.empty() ? (caseSensitive ? txt::kTagCaseSensitive : txt::kTagCaseInsensitive) : txt::kTagNext;
    packed.append(reinterpret_cast<const char*>(&header), sizeof header);
    packed.append(reinterpret_cast<const char*>(image + offset + txt::kHeaderSize), r.Length);
    filePos_ = offset;
    ShowProgress();
  });
  if (stop_) return;
  if (!pool.ReplaceImage(packed)) throw Exception(u"Kan " + pool.DisplayName() + u" niet herschrijven");
  if (DebugLogging) {
    Stamboom::Log(pool.DisplayName() + u": dirty true");
    Stamboom::Log(pool.DisplayName() + u": realdirty true");
  }
}
