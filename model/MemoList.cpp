/*
 * Turns a person's material records into media objects and keeps them in a ring of nodes. The
 * three public loaders differ only in the arguments they hand to Load, which reads the records,
 * filters them, builds each path and title and appends the resulting object through Add. Add and
 * Clear both rely on `count_` matching the number of nodes, since the ring has no null link to
 * stop at.
 */
#include "model/MemoList.h"

#include <vector>

#include "core/libFile.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMateriaal.h"
#include "tree/TreeTexts.h"

namespace {

bool Wanted(uint32_t itemKind, uint32_t wanted) { return wanted == itemKind || wanted == MemoList::kAllKinds; }

// The typed object for an item of a wanted kind, or null.
Memo* MakeTyped(const Stamboom* tree, uint32_t kind, uint32_t wanted, const UnicodeString& path,
                const UnicodeString& title) {
  // The caller owns the new object. An unwanted kind gives null, which Load skips, so no node ever
  // holds null from here.
  if (!Wanted(kind, wanted)) return nullptr;
  switch (kind) {
    case MediaSoort::Foto: return new MemoPhoto(tree, path, title);
    case MediaSoort::Tekst: return new MemoText(tree, path);
    case MediaSoort::Film: return new MemoMovie(tree, path);
    case MediaSoort::Geluid: return new MemoSound(tree, path);
    default: return nullptr;
  }
}

}  // namespace

void MemoList::Add(Memo* item) {
  // In a list with nodes these two links are already right for a new last node: next is the head,
  // previous the old tail. Only the neighbours remain to be changed.
  auto* node = new MemoNode{head_, tail_, item};
  ++count_;
  if (!head_) {
    // A single node is its own neighbour on both sides, which keeps the ring closed.
    node->next = node->previous = node;
    head_ = tail_ = node;
    return;
  }
  head_->previous = node;
  tail_->next = node;
  tail_ = node;
}

void MemoList::Clear() {
  MemoNode* node = head_;
  // Walks by count because following `next` would lead back to a deleted head.
  for (uint32_t k = 0; k < count_; ++k) {
    MemoNode* next = node->next;
    delete node->item;
    delete node;
    node = next;
  }
  head_ = tail_ = nullptr;
  count_ = 0;
}

void MemoList::Load(uint32_t persoon, uint32_t mediaKind, bool publish, bool all, Made made) {
  if (!tree_) return;
  std::vector<ARCHIVE> items;
  tree_->Materiaal().GetMateriaal(persoon, ObjectSoort::Persoon, items);
  const UnicodeString folder = MaterialFolder(*tree_);
  for (const ARCHIVE& item : items) {
    // Tested before `all`, so even the loader of everything leaves out kinds above Geluid.
    if (item.MediaKind > MediaSoort::Geluid) continue;
    if (!all && (item.IsPublish() != publish || !Wanted(item.MediaKind, mediaKind))) continue;
    // The stored name follows the folder directly, as everywhere the material is looked up.
    const UnicodeString path = folder + ReplaceForwardSlashes(PoolText(tree_, orvfMateriaalTekst, item.Path));
    const UnicodeString title = PoolText(tree_, orvfMateriaalTekst, item.Description);
    Memo* memo = made == Made::Plain ? new Memo(tree_, path, title)
                                     : MakeTyped(tree_, item.MediaKind, mediaKind, path, title);
    if (memo) Add(memo);
  }
}

void MemoList::LoadForPersoon(uint32_t persoon, uint32_t mediaKind, bool publish) {
  Load(persoon, mediaKind, publish, false, Made::Typed);
}

void MemoList::LoadMemosForPersoon(uint32_t persoon, uint32_t mediaKind, bool publish) {
  Load(persoon, mediaKind, publish, false, Made::Plain);
}

void MemoList::LoadAllMaterialForPersoon(uint32_t persoon) { Load(persoon, kAllKinds, false, true, Made::Plain); }
