// The photo and material tags: blocks over the current person's pictures and material, their
// counts, and the item tags (file name after export or without copying, folder, title, size).
#include <vector>

#include "model/Memo.h"
#include "model/MemoList.h"
#include "platform/runtime/FileSystem.h"
#include "reports/engine/TagFamilies.h"

namespace {

// Copies the item pointers, not the items, so the list must outlive the result.
std::vector<Memo*> Items(const MemoList& list) {
  std::vector<Memo*> items;
  // The list is a ring: its count says where it ends.
  MemoNode* node = list.Head();
  // The null check covers a list without a head; the count stops the walk before it goes round
  // again.
  for (uint32_t i = 0; i < list.Count() && node; ++i, node = node->next) items.push_back(node->item);
  return items;
}

}  // namespace

int MaterialTags::Evaluate(TagCall& call) {
  // The block tag and its count share one path, so both see the same selection of items.
  const bool photoBlock = call.code == TagCode(u"_PHOTBEGI") || call.code == TagCode(u"_PHOTAMOU");
  const bool materialBlock = call.code == TagCode(u"_MATBEGI") || call.code == TagCode(u"_MATAMOU");
  const PersoonData* person = call.env.person;
  if (photoBlock || materialBlock) {
    bool publish = true;
    if (call.count > 0 && call.parms[0].kind == Parm::Tag) {
      // Only the option of the tag's own family turns publish off: _MATNOPUB on _PHOTBEGI leaves
      // it on. Whichever tag was given is then dropped from the parameters.
      publish = call.parms[0].code != (photoBlock ? TagCode(u"_PHOTNOPUB") : TagCode(u"_MATNOPUB"));
      DropFirstOption(call.count, call.parms.data());
    }
    MemoList list(sjab_.tree_);
    // Without a person nothing is loaded, so the count is 0 and the block is skipped.
    if (person) {
      if (photoBlock) {
        list.LoadForPersoon(person->Persoon.Number, 0, publish);
      } else {
        list.LoadMemosForPersoon(person->Persoon.Number, MemoList::kAllKinds, publish);
      }
    }
    if (call.code == TagCode(u"_PHOTAMOU") || call.code == TagCode(u"_MATAMOU")) {
      call.number = static_cast<int>(list.Count());
      call.kind = KindNumber;
      return EvalValue;
    }
    // The list stays in scope until the iteration has finished, which keeps the pointers handed to
    // the passes valid.
    const std::vector<Memo*> items = Items(list);
    IterateList(call.in, call.out, call.env, static_cast<uint32_t>(items.size()),
                [&](environment& pass, uint32_t i) { pass.media = items[i]; });
    return EvalNone;
  }
  // These two tables decide whether a code is handled at all. A new case in the switch below needs
  // an entry here too, or the tag returns before reaching it.
  static constexpr int32_t kPhotoTags[] = {TagCode(u"_PHOT"),       TagCode(u"_PHOTNOCY"), TagCode(u"_PHOTASISNOCY"),
                                           TagCode(u"_PHOTFOLDER"), TagCode(u"_PHOTTITL"), TagCode(u"_PHOTHEIG"),
                                           TagCode(u"_PHOTWIDT")};
  static constexpr int32_t kMaterialTags[] = {TagCode(u"_MAT"), TagCode(u"_MATNOCY"), TagCode(u"_MATASISNOCY"),
                                              TagCode(u"_MATFOLDER"), TagCode(u"_MATTITL")};
  const bool photoTag = std::find(std::begin(kPhotoTags), std::end(kPhotoTags), call.code) != std::end(kPhotoTags);
  const bool materialTag =
      std::find(std::begin(kMaterialTags), std::end(kMaterialTags), call.code) != std::end(kMaterialTags);
  if (!photoTag && !materialTag) return sjab_.kNotInFamily;
  // Outside a block the tag works on the first picture, or the first material item of any kind.
  MemoList local(sjab_.tree_);
  // Inside a block the current item is used as it is, so a photo tag in a material block works on
  // that material item.
  Memo* item = call.env.media;
  // The local list is declared outside this branch so that it still exists while the found item is
  // used below.
  if (!item && person)
    item = photoTag ? RelativeLists::FirstPhoto(local, *person) : RelativeLists::FirstMaterialItem(local, *person);
  // With no item the tag still counts as handled, and the result fields are left as they came in.
  if (!item) return EvalValue;
  switch (call.code) {
    case TagCode(u"_PHOT"):
    case TagCode(u"_MAT"): {
      const UnicodeString folder = sjab_.WritingFolder();
      // The folder has to exist before the export writes into it.
      FileSystem::ForceFolders(folder);
      if (call.code == TagCode(u"_PHOT")) {
        item->exprt(folder);
      } else {
        item->exprtMateriaal(folder);
      }
      // The name is read after the export call, as it is in the variants without copying below.
      // Keep that order, since the name belongs to the export just made.
      call.text = item->ExportName();
      break;
    }
    case TagCode(u"_PHOTNOCY"): item->exprtNoCopy(); call.text = item->ExportName(); break;
    case TagCode(u"_PHOTASISNOCY"): item->exprtAsIsNoCopy(); call.text = item->ExportName(); break;
    case TagCode(u"_MATNOCY"): item->exprtMateriaalNoCopy(); call.text = item->ExportName(); break;
    case TagCode(u"_MATASISNOCY"): item->exprtMateriaalAsIsNoCopy(); call.text = item->ExportName(); break;
    case TagCode(u"_PHOTFOLDER"):
    case TagCode(u"_MATFOLDER"): call.text = item->SourceFolder(); break;
    case TagCode(u"_PHOTTITL"):
    // The description is stored text and goes through FinishStoredText; file names and folders are
    // returned unprocessed.
    case TagCode(u"_MATTITL"): call.text = sjab_.FinishStoredText(item->Description(), false); break;
    case TagCode(u"_PHOTHEIG"):
    case TagCode(u"_PHOTWIDT"):
      call.number = call.code == TagCode(u"_PHOTHEIG") ? item->Height() : item->Width();
      call.kind = KindNumber;
      break;
    default: break;
  }
  return EvalValue;
}
