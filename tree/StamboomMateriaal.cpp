// The material store (StamboomMateriaal.h): one record per media file in the material file and the
// sorted material list, and one link per owner in the material link file.
#include <algorithm>
#include <memory>
#include <new>

#include "core/MessageBoxes.h"
#include "platform/runtime/FilePaths.h"
#include "tree/MateriaalVolgorde.h"
#include "platform/runtime/ReaderWriterLock.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomLijsten.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPublicatie.h"
#include "tree/TreeTexts.h"

namespace {

// Only the four key fields are filled, with the owner as side 1 and the material as side 2, the
// same way round as AddMateriaal stores a link. VerwijderMateriaalKoppeling deletes by this key,
// so the two must agree.
ARCHIVE_KOPPELING MateriaalLink(uint32_t eigenaar, int32_t eigenaarSoort, uint32_t materiaal) {
  ARCHIVE_KOPPELING link;
  link.Id1 = eigenaar;
  link.ObjectSoort1 = eigenaarSoort;
  link.Id2 = materiaal;
  link.ObjectSoort2 = ObjectSoort::Materiaal;
  return link;
}

// The fields a change of material is judged by; bits 1-7 of the flags take no part.
bool SameMaterial(const ARCHIVE& a, const ARCHIVE& b) {
  // RecordNr takes part, so a copy that carries another slot number counts as changed even when
  // its visible fields are equal.
  return a.Number == b.Number && a.Path == b.Path && a.Description == b.Description &&
         a.IsPublish() == b.IsPublish() && a.MediaKind == b.MediaKind && a.Volgorde == b.Volgorde &&
         a.RecordNr == b.RecordNr;
}

// Judges by the name alone, without opening the file; upper-casing first makes ".jpg" and ".Jpeg"
// match too.
bool IsJpegName(const UnicodeString& name) {
  const UnicodeString extension = ExtractFileExt(name).UpperCase();
  return extension == u".JPG" || extension == u".JPEG";
}

}  // namespace

bool StamboomMateriaal::AddMateriaal(uint32_t eigenaar, int32_t eigenaarSoort, const ARCHIVE& materiaal,
                                     ARCHIVE_KOPPELING& link) {
  // Held from the Contains test to the insert, so two threads adding the same number cannot both
  // append a record.
  WriteLock lock(tree_.GetLock());
  if (materiaal.Number == 0) {
    ShowError(u"Materiaalbestand heeft geen ID");
    return false;
  }
  // A number the list already holds keeps its stored record: the fields of `materiaal` are then
  // ignored and only the link is handled. UpdateMateriaal is the way to change them.
  if (!tree_.MateriaalLijst.Contains(materiaal.Number)) {
    std::unique_ptr<ARCHIVE> record(new (std::nothrow) ARCHIVE(materiaal));
    if (!record) {
      Stamboom::LogCStr("Materiaal toevoegen: [FOUT] Te weinig geheugen.");
      ShowError(u"Te weinig geheugen.");
      return false;
    }
    // Read before the append, when the count equals the slot the new record will get: with 5
    // records in the file it gets 5. UpdateMateriaal and DeleteUnlinked address the file by this
    // number.
    record->RecordNr = tree_.fileMateriaal.Count();
    if (!stamboomlijst::Append(tree_.fileMateriaal, *record, u"Stamboom::AddMateriaal")) {
      Stamboom::LogCStr("Materiaal toevoegen: [FOUT] Orvelin kan record niet schrijven.");
      ShowError(stamboomlijst::WriteFailedText(u"Orvelin kan record niet schrijven"));
      return false;
    }
    // The list takes over ownership here, after the write has succeeded, so a failed append leaves
    // no cached entry and the unique_ptr frees the record.
    tree_.MateriaalLijst.insert(record.release(), MateriaalVolgorde(&tree_));
  }
  link.Id1 = eigenaar;
  link.ObjectSoort1 = eigenaarSoort;
  link.Id2 = materiaal.Number;
  link.ObjectSoort2 = ObjectSoort::Materiaal;
  // A second copy of a stored link would make the material show twice and outlive its removal.
  ARCHIVE_KOPPELING stored;
  if (tree_.fileMateriaalKoppeling.Find(eigenaar, eigenaarSoort, materiaal.Number, ObjectSoort::Materiaal, stored)) {
    // The caller gets the stored title, flag and order back in place of its own. Nothing was
    // written, so the automatic groups need no update.
    link = stored;
    return true;
  }
  if (!tree_.fileMateriaalKoppeling.Add(link)) return false;
  tree_.Groepen().UpdateAutoGroepenVan(eigenaar);
  return true;
}

int StamboomMateriaal::UpdateMateriaal(const ARCHIVE& materiaal) {
  WriteLock lock(tree_.GetLock());
  const ARCHIVE* cached = tree_.MateriaalLijst.Get(materiaal.Number);
  if (!cached) return 0;
  if (SameMaterial(*cached, materiaal)) return 1;
  // A copy, because removeAndFree destroys the object `cached` points to, while the old slot and
  // the rollback below still need its values.
  const ARCHIVE old = *cached;
  tree_.MateriaalLijst.removeAndFree(materiaal.Number);
  ARCHIVE* changed = new ARCHIVE(materiaal);
  // The slot is the material's own, whatever number the caller's copy carries.
  changed->RecordNr = old.RecordNr;
  // Taken out and inserted anew instead of edited in place, since a changed field can move the
  // material to another position in the sorted list.
  tree_.MateriaalLijst.insert(changed, MateriaalVolgorde(&tree_));
  if (!stamboomlijst::Write(tree_.fileMateriaal, *changed, old.RecordNr, true, u"Stamboom::UpdateMateriaal")) {
    // The list was changed before the file, so a failed write has to put the old values back;
    // otherwise the cache would show what the file does not hold.
    tree_.MateriaalLijst.removeAndFree(materiaal.Number);
    tree_.MateriaalLijst.insert(new ARCHIVE(old), MateriaalVolgorde(&tree_));
    ShowError(u"Orvelin kan het record niet schrijven.");
    return 1;
  }
  std::vector<ARCHIVE_KOPPELING> owners;
  tree_.fileMateriaalKoppeling.CollectLinks(materiaal.Number, ObjectSoort::Materiaal, owners);
  for (const ARCHIVE_KOPPELING& owner : owners) {
    // Links collected from the material's side have the owner at the other end, in Id2: person 12
    // linked to material 40 comes back here with Id2 = 12. Owners of another kind are passed over.
    if (owner.ObjectSoort2 == ObjectSoort::Persoon) tree_.Groepen().UpdateAutoGroepenVan(owner.Id2);
  }
  return 2;
}

void StamboomMateriaal::VerwijderMateriaalKoppeling(uint32_t eigenaar, int32_t eigenaarSoort,
                                                    uint32_t materiaalNummer) {
  WriteLock lock(tree_.GetLock());
  tree_.fileMateriaalKoppeling.Del(MateriaalLink(eigenaar, eigenaarSoort, materiaalNummer));
}

void StamboomMateriaal::GetMateriaal(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<ARCHIVE>& items) {
  // Cleared before the privacy decision, so a refused owner yields an empty list and not the
  // caller's earlier contents.
  items.clear();
  if (tree_.Publicatie().MagPubliceren(eigenaar)) GetMaterialUnfiltered(eigenaar, eigenaarSoort, items);
}

void StamboomMateriaal::GetMaterialUnfiltered(uint32_t eigenaar, int32_t eigenaarSoort,
                                                std::vector<ARCHIVE>& items) const {
  items.clear();
  std::vector<ARCHIVE_KOPPELING> links;
  tree_.fileMateriaalKoppeling.CollectLinks(eigenaar, eigenaarSoort, links);
  items.reserve(links.size());
  for (const ARCHIVE_KOPPELING& link : links) {
    ARCHIVE item = tree_.MateriaalLijst.get(link.Id2);
    // From here the item is a mix: number, path and media kind of the material, but title, flag
    // and order of this link. Passing it to UpdateMateriaal would write the link's values into the
    // material's own record.
    item.Description = link.OmschrijvingId;
    item.SetPublish(link.GetVlag());
    item.Volgorde = link.Volgorde;
    items.push_back(item);
  }
  // Stable, so links with an equal order number keep the order in which they were collected.
  std::stable_sort(items.begin(), items.end(),
                   [](const ARCHIVE& a, const ARCHIVE& b) { return a.Volgorde < b.Volgorde; });
}

uint32_t StamboomMateriaal::CountMateriaal(uint32_t persoon) {
  std::vector<ARCHIVE> items;
  GetMateriaal(persoon, ObjectSoort::Persoon, items);
  return static_cast<uint32_t>(items.size());
}

uint32_t StamboomMateriaal::CountFotoMateriaal(uint32_t eigenaar, int32_t eigenaarSoort) {
  std::vector<ARCHIVE> items;
  GetMateriaal(eigenaar, eigenaarSoort, items);
  // The material's own publish flag counts here, not the link's.
  return static_cast<uint32_t>(std::count_if(items.begin(), items.end(), [this](const ARCHIVE& item) {
    // Looked up again because GetMateriaal has put the link's flag over the material's. A link
    // that publishes a photo whose own flag is clear adds nothing; neither does a number missing
    // from the list.
    const ARCHIVE* stored = tree_.MateriaalLijst.Get(item.Number);
    return stored && stored->IsPublish() && stored->MediaKind == MediaSoort::Foto;
  }));
}

// No publish flag is tested, but GetMateriaal's privacy decision still applies: a person who may
// not be published counts 0.
uint32_t StamboomMateriaal::CountFotoMateriaalAlle(uint32_t persoon) {
  std::vector<ARCHIVE> items;
  GetMateriaal(persoon, ObjectSoort::Persoon, items);
  return static_cast<uint32_t>(std::count_if(items.begin(), items.end(), [this](const ARCHIVE& item) {
    const ARCHIVE* stored = tree_.MateriaalLijst.Get(item.Number);
    return stored && stored->MediaKind == MediaSoort::Foto;
  }));
}

bool StamboomMateriaal::GetEersteJpgFoto(uint32_t persoon, ARCHIVE& foto) {
  std::vector<ARCHIVE> items;
  GetMateriaal(persoon, ObjectSoort::Persoon, items);
  for (const ARCHIVE& item : items) {
    // The flag tested is the link's, unlike in CountFotoMateriaal. "First" follows the link order,
    // and `foto` stays untouched when nothing fits.
    if (!item.IsPublish() || item.MediaKind != MediaSoort::Foto) continue;
    if (!IsJpegName(PoolText(&tree_, orvfMateriaalTekst, item.Path))) continue;
    foto = item;
    return true;
  }
  return false;
}

bool StamboomMateriaal::LoadMateriaal() {
  WriteLock lock(tree_.GetLock());
  return stamboomlijst::Load(tree_.fileMateriaal, tree_.MateriaalLijst, &ARCHIVE::RecordNr, MateriaalVolgorde(&tree_));
}

bool StamboomMateriaal::ChangeLink(const ARCHIVE_KOPPELING& link) {
  WriteLock lock(tree_.GetLock());
  return tree_.fileMateriaalKoppeling.Change(link);
}

bool StamboomMateriaal::ChangeLinks(const std::vector<ARCHIVE_KOPPELING>& links) {
  WriteLock lock(tree_.GetLock());
  bool all = true;
  // The call stands before `&& all` so that it is made even after a failure. If the first of three
  // links fails, the other two are still written and the result is false.
  for (const ARCHIVE_KOPPELING& link : links) all = ChangeLink(link) && all;
  return all;
}

void StamboomMateriaal::UnlinkMaterial(uint32_t eigenaar, int32_t eigenaarSoort, uint32_t materiaal,
                                       const std::vector<ARCHIVE_KOPPELING>& shifted) {
  // Held over all steps, while the methods called below take the same lock again; this relies on
  // the lock letting its holder re-enter.
  WriteLock lock(tree_.GetLock());
  ARCHIVE record = List().get(materiaal);
  VerwijderMateriaalKoppeling(eigenaar, eigenaarSoort, record.Number);
  std::vector<ARCHIVE_KOPPELING> remaining;
  Links().CollectLinks(record.Number, ObjectSoort::Materiaal, remaining);
  if (!remaining.empty()) {
    // Computed afresh from what remains, so the flag can also become set: with one publishing and
    // one non-publishing link, removing the latter publishes the material.
    record.SetPublish(std::all_of(remaining.begin(), remaining.end(),
                                  [](const ARCHIVE_KOPPELING& link) { return link.GetVlag(); }));
    UpdateMateriaal(record);
  } else {
    DeleteUnlinked();
  }
  ChangeLinks(shifted);
}

void StamboomMateriaal::SetLinkPublished(uint32_t eigenaar, int32_t eigenaarSoort, uint32_t materiaal, bool publish) {
  WriteLock lock(tree_.GetLock());
  ARCHIVE_KOPPELING link;
  if (Links().Find(eigenaar, eigenaarSoort, materiaal, ObjectSoort::Materiaal, link) && link.GetVlag() != publish) {
    // Written before the links are collected below, so that their flags include the new one.
    link.SetVlag(publish);
    ChangeLink(link);
  }
  ARCHIVE record = List().get(materiaal);
  if (record.Number == 0) return;
  std::vector<ARCHIVE_KOPPELING> links;
  Links().CollectLinks(materiaal, ObjectSoort::Materiaal, links);
  std::vector<bool> bits;
  for (const ARCHIVE_KOPPELING& l : links) bits.push_back(l.GetVlag());
  // With link flags set, set and clear, publishing the first link leaves the material unpublished
  // until the third is set as well.
  record.SetPublish(MaterialPublish(publish, bits));
  UpdateMateriaal(record);
}

bool StamboomMateriaal::MaterialPublish(bool wanted, const std::vector<bool>& linkBits) {
  if (!wanted) return false;
  // A single link decides by `wanted` alone, without a look at its bit: {false} gives true here,
  // where all_of would give false.
  if (linkBits.size() <= 1) return true;
  return std::all_of(linkBits.begin(), linkBits.end(), [](bool bit) { return bit; });
}

void StamboomMateriaal::SortList() {
  WriteLock lock(tree_.GetLock());
  // Inserts place new entries by this same order, so after a change of its settings the whole list
  // must be sorted before the next insert.
  tree_.MateriaalLijst.Sort(MateriaalVolgorde(&tree_));
}

int StamboomMateriaal::DeleteUnlinked() {
  WriteLock lock(tree_.GetLock());
  std::vector<ARCHIVE> unlinked;
  for (uint32_t i = 0; i < tree_.MateriaalLijst.Count(); ++i) {
    const ARCHIVE& item = *tree_.MateriaalLijst[i];
    // Copied first and removed in a second pass: removing entry 2 at once would move entry 3 into
    // its place, and the loop would skip it. The copies also keep the number and slot usable after
    // the cached object is freed.
    if (tree_.fileMateriaalKoppeling.CountLinks(item.Number, ObjectSoort::Materiaal) == 0) unlinked.push_back(item);
  }
  for (const ARCHIVE& item : unlinked) {
    tree_.fileMateriaal.Delete(item.RecordNr, true);
    tree_.MateriaalLijst.removeAndFree(item.Number);
  }
  return static_cast<int>(unlinked.size());
}
