// The steps of the check and repair that mend what the files break of their formats, where what
// the files hold suffices (the rules are in recordfiles/FormatChecks.h): index entries naming
// records past their data file go, missing link mirrors are added, a pool's torn last record is cut
// off, text ids that name no text are cleared, and of index entries with one key one stays. An index read out of order is sorted in
// memory and a partial entry dropped already; the run's final write puts both in the file. What
// cannot be mended (a pool's framing, an id stored twice, a data file of the wrong size) stays and
// the tree with it read-only.
#include <algorithm>
#include <array>
#include <type_traits>
#include <vector>

#include "checks/repair/thrBestandreparatie.h"
#include "recordfiles/FormatChecks.h"
#include "tree/LinkMirrors.h"
#include "tree/RecordTekstIds.h"
#include "tree/Stamboom.h"

namespace {

UnicodeString Number(uint64_t n) { return IntToStr(static_cast<int64_t>(n)); }

}  // namespace

struct Bestandreparatie::Teksten {
  std::array<formatcheck::PoolIds, kTextPoolCount> Ids;
  std::array<uint64_t, kTextPoolCount> Gewist{};
  bool Present[kTextPoolCount] = {};

  // Clears the id when its pool lacks it; answers whether it did.
  bool Wis(orvf pool, uint32_t& id) {
    const int slot = pool - kFirstTextPool;
    if (id == 0 || !Present[slot] || Ids[slot].Contains(id)) return false;
    id = 0;
    ++Gewist[slot];
    return true;
  }
};

void Bestandreparatie::HerstelFormaat() {
  Log(u"Bestandsreparatie formaat: herstel indexen, koppelingen en tekstverwijzingen");
  VerwijderBuitenBestand(tree_->fileGeboorteIdx, tree_->fileGeboorte.Count());
  VerwijderBuitenBestand(tree_->fileOverlijdenIdx, tree_->fileOverlijden.Count());
  VerwijderBuitenBestand(tree_->fileHuwelijkIdx, tree_->fileHuwelijk.Count());
  VerwijderBuitenBestand(tree_->fileGroepIdx, tree_->fileGroep.Count());
  VerwijderBuitenBestand(tree_->fileConditieIdx, tree_->fileConditie.Count());
  VerwijderBuitenBestand(tree_->fileMatchIdx, tree_->fileMatch.Count());

  const std::vector<RELATIE_IDX> mirrors = MissingRelatieMirrors(tree_->RelatieIdx);
  if (!mirrors.empty() && tree_->RelatieIdx.AddRange(mirrors)) {
    Meld(mirrors.size(), u"Bestandsreparatie formaat: " + tree_->RelatieIdx.DisplayName() + u": " +
                             Number(mirrors.size()) + u" ontbrekende tegenhangers toegevoegd");
  }
  VoegSpiegelsToe(tree_->fileMateriaalKoppeling);
  VoegSpiegelsToe(tree_->fileFeitKoppeling);
  VoegSpiegelsToe(tree_->fileBronKoppeling);
  VoegSpiegelsToe(tree_->fileGroepKoppeling);

  // A pool's last record cut short holds no text: it goes before the ids are looked up.
  for (const TextPoolKind& kind : kTextPools) {
    TxtFile<char16_t>* pool = tree_->GetTextPool(kind.Kind);
    if (pool && pool->DropTornTail()) Meld(1, u"Bestandsreparatie formaat: " + pool->DisplayName() + u": onvolledig laatste record verwijderd");
  }
  WisOntbrekendeTeksten();
}

template <class Idx>
void Bestandreparatie::VerwijderBuitenBestand(IndexFile<Idx>& index, uint32_t slotCount) {
  uint32_t n = 0;
  for (uint32_t i = index.Count(); i-- > 0;) {
    if (index[i]->RecordNr >= slotCount && index.Delete(i, false)) ++n;
  }
  if (n == 0) return;
  index.Write(false);
  Meld(n, u"Bestandsreparatie formaat: " + index.DisplayName() + u": " + Number(n) +
              u" verwijzingen naar records buiten het bestand verwijderd");
}

template <class T>
void Bestandreparatie::VoegSpiegelsToe(JoinFile<T>& links) {
  const std::vector<T> missing = MissingLinkMirrors(links);
  if (missing.empty() || !links.AddUnmirrored(missing)) return;
  Meld(missing.size(), u"Bestandsreparatie formaat: " + links.DisplayName() + u": " + Number(missing.size()) +
                           u" ontbrekende tegenhangers toegevoegd");
}

// ---- Text ids -------------------------------------------------------------------------------------

// Each record's text ids that name no live text of their pool become 0 ("no text"): the record
// stays, without the text that is gone. The lists are read again from the mended files.
void Bestandreparatie::WisOntbrekendeTeksten() {
  Teksten teksten;
  for (const TextPoolKind& kind : kTextPools) {
    TxtFile<char16_t>* pool = tree_->GetTextPool(kind.Kind);
    if (!pool) continue;
    const int slot = kind.Kind - kFirstTextPool;
    teksten.Ids[slot] = formatcheck::ScanPool(pool->GetBuffer(), pool->Size()).Ids;
    teksten.Present[slot] = true;
  }
  if (WisInBestand(tree_->filePersoon, teksten)) HerlaadPersonen();
  if (WisInBestand(tree_->fileFeit, teksten)) HerlaadFeiten();
  if (WisInBestand(tree_->fileBron, teksten)) HerlaadBronnen();
  if (WisInBestand(tree_->fileMateriaal, teksten)) HerlaadMateriaal();
  WisInBestand(tree_->fileGeboorte, teksten);
  WisInBestand(tree_->fileOverlijden, teksten);
  WisInBestand(tree_->fileHuwelijk, teksten);
  WisInBestand(tree_->fileGroep, teksten);
  WisInBestand(tree_->fileMatch, teksten);
  JoinFile<ARCHIVE_KOPPELING>& links = tree_->fileMateriaalKoppeling;
  for (uint32_t i = 0; i < links.Count(); ++i) {
    ARCHIVE_KOPPELING link = *links[i];
    bool changed = false;
    ForEachTekstId(link, [&](orvf pool, uint32_t& id) { changed = teksten.Wis(pool, id) || changed; });
    if (changed) links.Change(link);
  }
  for (const TextPoolKind& kind : kTextPools) {
    const uint64_t n = teksten.Gewist[kind.Kind - kFirstTextPool];
    if (n == 0) continue;
    Meld(n, u"Bestandsreparatie formaat: " + tree_->GetTextPool(kind.Kind)->DisplayName() + u": " + Number(n) +
                u" verwijzingen naar ontbrekende teksten gewist");
  }
}

template <class T>
bool Bestandreparatie::WisInBestand(DataFile<T>& file, Teksten& teksten) {
  bool any = false;
  const uint32_t count = file.Count();
  for (uint32_t slot = 0; slot < count && !stop_; ++slot) {
    T record;
    if (file.LeesRecordUitDataBestand(record, slot) != 1) continue;
    bool changed = false;
    ForEachTekstId(record, [&](orvf pool, uint32_t& id) {
      if (id != kMaskedSurnameId || !std::is_same_v<T, PERSOON>) changed = teksten.Wis(pool, id) || changed;
    });
    if (changed && file.Write(record, slot, true)) any = true;
  }
  return any;
}

// ---- One entry per key ----------------------------------------------------------------------------

// After the passes, which choose between two relation records on their contents: of entries that
// still share a key, the one naming the last written live record stays, and the other records go.
void Bestandreparatie::HerstelDubbeleSleutels() {
  HoudEenPerSleutel(tree_->fileGeboorteIdx, tree_->fileGeboorte, [](const GEBOORTE_IDX& e) { return e.Persoon; });
  HoudEenPerSleutel(tree_->fileOverlijdenIdx, tree_->fileOverlijden, [](const OVERLIJDEN_IDX& e) { return e.Persoon; });
  HoudEenPerSleutel(tree_->fileHuwelijkIdx, tree_->fileHuwelijk, [](const HUWELIJK_IDX& e) { return e.HuwelijkId; });
  HoudEenPerSleutel(tree_->fileGroepIdx, tree_->fileGroep, [](const GROEP_IDX& e) { return e.Groep; });
}

template <class Idx, class T, class Key>
void Bestandreparatie::HoudEenPerSleutel(IndexFile<Idx>& index, DataFile<T>& file, Key key) {
  uint32_t n = 0;
  for (uint32_t first = 0; first < index.Count() && !stop_;) {
    uint32_t end = first + 1;
    while (end < index.Count() && key(*index[end]) == key(*index[first])) ++end;
    if (end - first > 1) {
      // The latest live record; when none is live, the latest.
      uint32_t keep = first;
      bool keepLive = false;
      T record;
      for (uint32_t i = first; i < end; ++i) {
        const bool live = file.LeesRecordUitDataBestand(record, index[i]->RecordNr) == 1;
        if ((live && !keepLive) || (live == keepLive && index[i]->RecordNr > index[keep]->RecordNr)) {
          keep = i;
          keepLive = live;
        }
      }
      const uint32_t kept = index[keep]->RecordNr;
      for (uint32_t i = end; i-- > first;) {
        if (i == keep) continue;
        if (index[i]->RecordNr != kept) file.Delete(index[i]->RecordNr, true);
        index.Delete(i, false);
        ++n;
      }
      end = first + 1;
    }
    first = end;
  }
  if (n == 0) return;
  index.Write(false);
  Meld(n, u"Bestandsreparatie formaat: " + index.DisplayName() + u": " + Number(n) + u" dubbele sleutels verwijderd");
}
