// The replacement of one text id by another in every record of the tree.
#include "tree/StamboomTeksten.h"

#include <functional>
#include <vector>

#include "platform/runtime/Exception.h"
#include "recordfiles/abcFile.h"
#include "tree/RecordTekstIds.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/TreeRepairFiles.h"
#include "tree/objFeit.h"

namespace {

// Replaces `old` by `replacement` in every field of the record that names a text of the pool: the fields
// the tree's text usage reads, so that no record keeps the old id. True when one changed.
template <class R>
bool ReplaceIdInRecord(orvf pool, R& record, uint32_t old, uint32_t replacement) {
  bool changed = false;
  ForEachTekstId(record, [&](orvf of, uint32_t& id) {
    if (of != pool || id != old) return;
    id = replacement;
    changed = true;
  });
  return changed;
}

}  // namespace

// One rewrite with what it takes to undo it.
class TextReplacement {
 public:
  TextReplacement(Stamboom& tree, orvf pool, uint32_t old, uint32_t replacement, IProgress* progress)
      : tree_(tree), pool_(pool), old_(old), replacement_(replacement), progress_(progress) {}

  TextReplaceResult Execute() {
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
      if (!change(pool_, record, old_, replacement_)) continue;
      if (!file.Write(record, slot, true)) throw Exception(u"Orvelin kan record niet schrijven");
      fileUndo_.push_back([&file, before, slot] { file.Write(before, slot, true); });
      ++result_.Records;
      T* copy = cached(record);
      if (!copy) continue;
      const T kept = *copy;
      change(pool_, *copy, old_, replacement_);
      cacheUndo_.push_back([copy, kept] { *copy = kept; });
    }
  }

  void RewriteRecords() {
    const uint32_t total = Files().filePersoon.Count() + Files().fileGeboorte.Count() + Files().fileHuwelijk.Count() +
                           Files().fileOverlijden.Count() + Files().fileFeit.Count() + Files().fileBron.Count() +
                           Files().fileMateriaal.Count() + Files().fileGroep.Count() + Files().fileMatch.Count();
    if (progress_) progress_->SetRange(static_cast<int>(total), 0);
    const uint32_t before = result_.Records;
    Walk(Files().filePersoon, ReplaceIdInRecord<PERSOON>,
         [this](const PERSOON& p) -> PERSOON* { return tree_.Personen().FindPersoonInLijst(p.Number); });
    result_.PersonenGewijzigd = result_.Records > before;
    Walk(Files().fileGeboorte, ReplaceIdInRecord<GEBOORTE>, [](const GEBOORTE&) -> GEBOORTE* { return nullptr; });
    Walk(Files().fileHuwelijk, ReplaceIdInRecord<HUWELIJK>, [](const HUWELIJK&) -> HUWELIJK* { return nullptr; });
    Walk(Files().fileOverlijden, ReplaceIdInRecord<OVERLIJDEN>,
         [](const OVERLIJDEN&) -> OVERLIJDEN* { return nullptr; });
    Walk(Files().fileFeit, ReplaceIdInRecord<FEIT>,
         [this](const FEIT& f) { return tree_.Feiten().List().Get(f.Number); });
    Walk(Files().fileBron, ReplaceIdInRecord<BRON>,
         [this](const BRON& b) { return tree_.Feiten().Sources().Get(b.Number); });
    Walk(Files().fileMateriaal, ReplaceIdInRecord<ARCHIVE>,
         [this](const ARCHIVE& a) { return tree_.Materiaal().List().Get(a.Number); });
    Walk(Files().fileGroep, ReplaceIdInRecord<GROEP>, [](const GROEP&) -> GROEP* { return nullptr; });
    Walk(Files().fileMatch, ReplaceIdInRecord<MyHeritageMatch>,
         [](const MyHeritageMatch&) -> MyHeritageMatch* { return nullptr; });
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
      rewritten.OmschrijvingId = replacement_;
      if (!links.Change(rewritten)) throw Exception(u"Orvelin kan record niet schrijven");
      fileUndo_.push_back([&links, link] { links.Change(link); });
      ++result_.Records;
    }
  }

  void RedirectLinks(TxtFile<char16_t>& texts) {
    std::vector<uint32_t> sorters;
    const int count = static_cast<int>(texts.getCount());
    for (int position = 0; position < count; ++position) {
      uint32_t id = 0;
      uint32_t link = 0;
      texts.getTextIdLinkByPos(position, id, link);
      if (link == old_ && id != old_) sorters.push_back(id);
    }
    for (uint32_t id : sorters) {
      // A text cannot sort as itself: the new text loses the link it would get to itself.
      const uint32_t link = id == replacement_ ? 0 : replacement_;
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
  uint32_t replacement_;
  IProgress* progress_;
  TextReplaceResult result_;
  std::vector<std::function<void()>> fileUndo_;
  std::vector<std::function<void()>> cacheUndo_;
};

TextReplaceResult StamboomTeksten::ReplaceTextId(orvf pool, uint32_t old, uint32_t replacement, IProgress* progress) {
  if (old == 0 || old == replacement) throw Exception(u"Onjuiste tekst");
  // The notes tree names its texts in a file of its own, which this rewrite does not reach.
  if (pool == orvfAantekening) throw Exception(u"Onjuiste tekst");
  return TextReplacement(tree_, pool, old, replacement, progress).Execute();
}
