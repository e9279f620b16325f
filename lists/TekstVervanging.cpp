#include "lists/TekstVervanging.h"

#include <functional>
#include <vector>

#include "platform/runtime/Exception.h"
#include "recordfiles/abcFile.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/TreeRepairFiles.h"
#include "tree/objFeit.h"

namespace {

// Replaces `old` by `nieuw` in each of the fields; true when one changed.
template <class R>
bool Vervang(R& record, std::initializer_list<uint32_t R::*> velden, uint32_t old, uint32_t nieuw) {
  bool changed = false;
  for (uint32_t R::*veld : velden) {
    if (record.*veld != old) continue;
    record.*veld = nieuw;
    changed = true;
  }
  return changed;
}

// The fields of each record kind that hold texts of the pool: the fields the tree's text-usage
// function reads, so that no record keeps the old id.
bool VervangPersoon(orvf pool, PERSOON& p, uint32_t o, uint32_t n) {
  using P = PERSOON;
  switch (pool) {
    case orvfCode: return Vervang(p, {&P::Code}, o, n);
    case orvfAchternaam: return Vervang(p, {&P::Surname}, o, n);
    case orvfTussenvoegsel: return Vervang(p, {&P::NamePrefix}, o, n);
    case orvfVoornaam: return Vervang(p, {&P::FirstNames, &P::CallName}, o, n);
    case orvfPlaats: return Vervang(p, {&P::BirthPlace, &P::BaptismPlace, &P::DeathPlace, &P::BurialPlace}, o, n);
    case orvfUitzoeken: return Vervang(p, {&P::ResearchCategory1, &P::ResearchCategory2, &P::ResearchCategory3}, o, n);
    case orvfNotitie: return Vervang(p, {&P::Note, &P::BirthNote, &P::DeathNote, &P::PermissionNote}, o, n);
    default: return false;
  }
}

bool VervangFeit(orvf pool, FEIT& f, uint32_t o, uint32_t n) {
  // The value names a text of its kind's pool; the other fields have one pool each, whatever the
  // kind (an imported fact may fill them all).
  bool changed = FeitWaardePool(f.Kind) == pool && Vervang(f, {&FEIT::Value}, o, n);
  switch (pool) {
    case orvfPlaats: return Vervang(f, {&FEIT::Place}, o, n) || changed;
    case orvfLand: return Vervang(f, {&FEIT::Country}, o, n) || changed;
    case orvfBeroep: return Vervang(f, {&FEIT::Occupation}, o, n) || changed;
    case orvfReligie: return Vervang(f, {&FEIT::Religion}, o, n) || changed;
    case orvfNotitie: return Vervang(f, {&FEIT::Note}, o, n) || changed;
    case orvfBronTekst: return Vervang(f, {&FEIT::Source}, o, n) || changed;
    default: return changed;
  }
}

bool VervangHuwelijk(orvf pool, HUWELIJK& h, uint32_t o, uint32_t n) {
  using H = HUWELIJK;
  switch (pool) {
    case orvfPlaats: return Vervang(h, {&H::BannsPlace, &H::StartPlace, &H::ChurchPlace, &H::DivorcePlace}, o, n);
    case orvfRedenScheiding: return Vervang(h, {&H::DivorceReason}, o, n);
    case orvfNotitie: return Vervang(h, {&H::Note}, o, n);
    case orvfBronTekst: return Vervang(h, {&H::BannsSource, &H::StartSource, &H::ChurchSource, &H::DivorceSource}, o, n);
    default: return false;
  }
}

bool VervangGeboorte(orvf pool, GEBOORTE& g, uint32_t o, uint32_t n) {
  using G = GEBOORTE;
  if (pool == orvfPlaats) return Vervang(g, {&G::BaptismPlace}, o, n);
  if (pool == orvfBronTekst) return Vervang(g, {&G::RegistrationSource, &G::BirthSource, &G::BaptismSource}, o, n);
  return false;
}

bool VervangOverlijden(orvf pool, OVERLIJDEN& d, uint32_t o, uint32_t n) {
  using D = OVERLIJDEN;
  if (pool == orvfPlaats) return Vervang(d, {&D::BurialPlace}, o, n);
  if (pool == orvfOorzaakOverlijden) return Vervang(d, {&D::CauseOfDeath}, o, n);
  if (pool == orvfBronTekst) return Vervang(d, {&D::DeathSource, &D::BurialSource, &D::RegistrationSource}, o, n);
  return false;
}

bool VervangBron(orvf pool, BRON& b, uint32_t o, uint32_t n) {
  return pool == orvfNotitie && Vervang(b, {&BRON::Archive, &BRON::Note}, o, n);
}

bool VervangMateriaal(orvf pool, ARCHIVE& a, uint32_t o, uint32_t n) {
  return pool == orvfMateriaalTekst && Vervang(a, {&ARCHIVE::Path, &ARCHIVE::Description}, o, n);
}

bool VervangGroep(orvf pool, GROEP& g, uint32_t o, uint32_t n) {
  return pool == orvfGroepNaam && Vervang(g, {&GROEP::NameId}, o, n);
}

bool VervangMatch(orvf pool, MyHeritageMatch& m, uint32_t o, uint32_t n) {
  return pool == orvfMatchUrlPrefix && Vervang(m, {&MyHeritageMatch::LinkTextId}, o, n);
}

// One rewrite with what it takes to undo it.
class Run {
 public:
  Run(Stamboom& tree, orvf pool, uint32_t old, uint32_t nieuw, IProgress* progress)
      : tree_(tree), pool_(pool), old_(old), nieuw_(nieuw), progress_(progress) {}

  TekstVervangResultaat Execute() {
    TxtFile<char16_t>* texts = tree_.GetTextPool(pool_);
    if (!texts) throw Exception(u"Geen stamboom geopend");
    if (!RecordFilesMayChange()) throw Exception(u"De stamboom kan nu niet gewijzigd worden.");
    const bool wasDirect = tree_.IsDirect();
    if (wasDirect) tree_.SetDirecteModus(false, false);
    try {
      {
        WriteLock lock(tree_.GetLock());
        RewriteRecords();
        RedirectLinks(*texts);
      }
      texts->DeleteId(old_, true);
      if (!texts->getText(old_).IsEmpty()) throw Exception(u"De oude tekst kan niet verwijderd worden.");
      if (wasDirect) tree_.SetDirecteModus(true, true);
    } catch (...) {
      Undo(wasDirect);
      throw;
    }
    if (result_.PersonenGewijzigd) {
      if (progress_) progress_->SetText(u"Bestand inlezen en sorteren");
      tree_.Personen().SortPersonenLijst();
    }
    return result_;
  }

 private:
  // The record files as they are: the replacement rewrites every record that names the text.
  TreeRepairFiles Files() { return TreeRepairFiles(tree_); }

  // Every live slot of the file; a changed record is written back into its slot, and the cached
  // copy (when the tree keeps one) changed with it.
  template <class T, class Change, class Cache>
  void Walk(DataFile<T>& file, Change change, Cache cached) {
    const uint32_t count = file.Count();
    for (uint32_t slot = 0; slot < count; ++slot) {
      Step();
      T record;
      if (file.LeesRecordUitDataBestand(record, slot) != 1) continue;
      const T before = record;
      if (!change(pool_, record, old_, nieuw_)) continue;
      if (!file.Write(record, slot, true)) throw Exception(u"Orvelin kan record niet schrijven");
      fileUndo_.push_back([&file, before, slot] { file.Write(before, slot, true); });
      ++result_.Records;
      T* copy = cached(record);
      if (!copy) continue;
      const T kept = *copy;
      change(pool_, *copy, old_, nieuw_);
      cacheUndo_.push_back([copy, kept] { *copy = kept; });
    }
  }

  void RewriteRecords() {
    const uint32_t total = Files().filePersoon.Count() + Files().fileGeboorte.Count() + Files().fileHuwelijk.Count() +
                           Files().fileOverlijden.Count() + Files().fileFeit.Count() + Files().fileBron.Count() +
                           Files().fileMateriaal.Count() + Files().fileGroep.Count() + Files().fileMatch.Count();
    if (progress_) progress_->SetRange(static_cast<int>(total), 0);
    const uint32_t before = result_.Records;
    Walk(Files().filePersoon, VervangPersoon,
         [this](const PERSOON& p) -> PERSOON* { return tree_.Personen().FindPersoonInLijst(p.Number); });
    result_.PersonenGewijzigd = result_.Records > before;
    Walk(Files().fileGeboorte, VervangGeboorte, [](const GEBOORTE&) -> GEBOORTE* { return nullptr; });
    Walk(Files().fileHuwelijk, VervangHuwelijk, [](const HUWELIJK&) -> HUWELIJK* { return nullptr; });
    Walk(Files().fileOverlijden, VervangOverlijden, [](const OVERLIJDEN&) -> OVERLIJDEN* { return nullptr; });
    Walk(Files().fileFeit, VervangFeit, [this](const FEIT& f) { return tree_.Feiten().List().Get(f.Number); });
    Walk(Files().fileBron, VervangBron, [this](const BRON& b) { return tree_.Feiten().Sources().Get(b.Number); });
    Walk(Files().fileMateriaal, VervangMateriaal,
         [this](const ARCHIVE& a) { return tree_.Materiaal().List().Get(a.Number); });
    Walk(Files().fileGroep, VervangGroep, [](const GROEP&) -> GROEP* { return nullptr; });
    Walk(Files().fileMatch, VervangMatch, [](const MyHeritageMatch&) -> MyHeritageMatch* { return nullptr; });
    if (pool_ == orvfMateriaalTekst) RewriteMaterialLinks();
  }

  // The description of each material link, both directions of a link alike.
  void RewriteMaterialLinks() {
    auto& links = Files().fileMateriaalKoppeling;
    std::vector<ARCHIVE_KOPPELING> changed;
    for (uint32_t i = 0; i < links.Count(); ++i) {
      const ARCHIVE_KOPPELING& link = *links[i];
      if (link.ObjectSoort2 == ObjectSoort::Materiaal && link.OmschrijvingId == old_) changed.push_back(link);
    }
    for (const ARCHIVE_KOPPELING& link : changed) {
      ARCHIVE_KOPPELING rewritten = link;
      rewritten.OmschrijvingId = nieuw_;
      if (!links.Change(rewritten)) throw Exception(u"Orvelin kan record niet schrijven");
      fileUndo_.push_back([&links, link] { links.Change(link); });
      ++result_.Records;
    }
  }

  void RedirectLinks(TxtFile<char16_t>& texts) {
    std::vector<uint32_t> sorteerders;
    const int count = static_cast<int>(texts.getCount());
    for (int position = 0; position < count; ++position) {
      uint32_t id = 0;
      uint32_t link = 0;
      texts.getTextIdLinkByPos(position, id, link);
      if (link == old_ && id != old_) sorteerders.push_back(id);
    }
    for (uint32_t id : sorteerders) {
      // A text cannot sort as itself: the new text loses the link it would get to itself.
      const uint32_t link = id == nieuw_ ? 0 : nieuw_;
      if (!texts.SetLink(id, link, true)) throw Exception(u"Orvelin kan record niet schrijven");
      fileUndo_.push_back([&texts, id, this] { texts.SetLink(id, old_, true); });
    }
  }

  void Undo(bool wasDirect) {
    // Leaving memory mode without flushing drops every change of the run at once; a tree that was
    // in memory mode already gets its records back one by one.
    try {
      if (wasDirect) {
        tree_.SetDirecteModus(true, false);
      } else {
        for (auto it = fileUndo_.rbegin(); it != fileUndo_.rend(); ++it) (*it)();
      }
    } catch (...) {
      Stamboom::Log(u"Fout bij herstellen na het aanpassen van de tekst");
    }
    for (auto it = cacheUndo_.rbegin(); it != cacheUndo_.rend(); ++it) (*it)();
  }

  void Step() {
    if (progress_) progress_->StepIt();
  }

  Stamboom& tree_;
  orvf pool_;
  uint32_t old_;
  uint32_t nieuw_;
  IProgress* progress_;
  TekstVervangResultaat result_;
  std::vector<std::function<void()>> fileUndo_;
  std::vector<std::function<void()>> cacheUndo_;
};

}  // namespace

TekstVervangResultaat VervangTekstId(Stamboom& tree, orvf pool, uint32_t old, uint32_t nieuw, IProgress* progress) {
  if (old == 0 || old == nieuw) throw Exception(u"Onjuiste tekst");
  // The notes tree names its texts in a file of its own, which this rewrite does not reach.
  if (pool == orvfAantekening) throw Exception(u"Onjuiste tekst");
  return Run(tree, pool, old, nieuw, progress).Execute();
}
