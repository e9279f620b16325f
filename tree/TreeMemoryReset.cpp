#include "tree/StamboomFeiten.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/TreeMemoryReset.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/Exception.h"

namespace {

// Only an open tree in memory mode has images that stand for its files.
Stamboom& InMemory(Stamboom& tree) {
  if (!tree.IsOpen() || tree.IsDirect()) throw Exception(u"TreeMemoryReset: de stamboom is niet open in het geheugen");
  return tree;
}

std::string ImageOf(DataFileBase& file) {
  std::string bytes;
  if (!file.ReadImage(bytes)) throw Exception(u"TreeMemoryReset: geen beeld van " + file.DisplayName());
  return bytes;
}

}  // namespace

TreeMemoryReset::TreeMemoryReset(Stamboom& tree)
    : tree_(InMemory(tree)),
      record_(tree.GetStamboomRecord()),
      settings_(tree.GetSettings()),
      matchQueue_(tree.Matches().GetMatchWachtrij()) {
  const auto copy = [this](auto& file) {
    entryCopies_.push_back([&file, entries = file.Entries()] { return file.ReplaceEntries(entries); });
  };
  tree.ForEachIndexFile(copy);
  tree.ForEachJoinFile(copy);
  for (const auto& [kind, file] : tree.GetRegistry()) {
    if (kind <= orvfValueAdd) {
      auto* data = static_cast<DataFileBase*>(file);
      if (data->IsDirect()) continue;
      dataImages_.emplace_back(data, ImageOf(*data));
    }
    changeMarks_.emplace_back(file, file->GetChangeFlag());
    if (kind >= kFirstTextPool) {
      auto* pool = static_cast<TxtFile<char16_t>*>(file);
      const auto* bytes = reinterpret_cast<const char*>(pool->GetBuffer());
      pools_.push_back({pool, std::string(bytes ? bytes : "", bytes ? pool->Size() : 0), pool->IsCaseSensitive()});
    }
  }
}

bool TreeMemoryReset::Restore() {
  if (tree_.IsDirect() || !RecordFilesMayChange()) return false;
  const bool restored = RestoreFiles();
  tree_.GetStamboomRecord() = record_;
  tree_.GetSettings() = settings_;
  tree_.Matches().GetMatchWachtrij() = matchQueue_;
  return RefillLists() && restored;
}

// Each kind of file through its own replacement of the whole contents; the marks go last, since
// every replacement marks its file changed.
bool TreeMemoryReset::RestoreFiles() {
  bool ok = true;
  for (const auto& [file, image] : dataImages_) ok = file->ReplaceImage(image) && ok;
  for (const auto& restore : entryCopies_) ok = restore() && ok;
  for (const PoolCopy& copy : pools_) {
    // Most runs write into a few pools only; the image of an untouched one is left as it stands.
    if (!IsChanged(copy)) continue;
    ok = copy.Pool->ReplaceImage(copy.Image) && ok;
    // An image without texts has no lead tag to tell the case rule: the pool keeps it in the
    // object, where a change since the copy may have left another one.
    if (copy.Pool->IsCaseSensitive() != copy.CaseSensitive) copy.Pool->SetCaseSensitive(copy.CaseSensitive);
  }
  for (const auto& [file, changed] : changeMarks_) file->SetDirty(changed);
  return ok;
}

// The lists are filled from the images just put back, as the opening fills them from the files.
bool TreeMemoryReset::RefillLists() {
  bool ok = true;
  if (IsCopied(tree_.fileMateriaal)) ok = tree_.Materiaal().LoadMateriaal() && ok;
  if (IsCopied(tree_.fileFeit)) ok = tree_.Feiten().LoadFeiten() && ok;
  if (IsCopied(tree_.fileBron)) ok = tree_.Feiten().LoadBronnen() && ok;
  if (IsCopied(tree_.filePersoon)) ok = tree_.Personen().LoadPersonenLijst() && ok;
  return ok;
}

bool TreeMemoryReset::IsChanged(const PoolCopy& copy) {
  TxtFile<char16_t>& pool = *copy.Pool;
  if (pool.Size() != copy.Image.size() || pool.IsCaseSensitive() != copy.CaseSensitive) return true;
  return !copy.Image.empty() && std::memcmp(pool.GetBuffer(), copy.Image.data(), copy.Image.size()) != 0;
}

bool TreeMemoryReset::IsCopied(const DataFileBase& file) const {
  return std::any_of(dataImages_.begin(), dataImages_.end(), [&](const auto& copy) { return copy.first == &file; });
}
