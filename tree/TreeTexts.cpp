/*
 * Looks up texts by pool and id for callers that may have no tree, giving an empty string when no
 * pool is found.
 */
#include "tree/TreeTexts.h"

#include "tree/Stamboom.h"

namespace {

// Id 0 stops here, before the tree is asked.
const TxtFile<char16_t>* PoolOf(const Stamboom* tree, orvf pool, uint32_t id) {
  if (!tree || id == 0) return nullptr;
  return tree->GetTextPool(pool);
}

}  // namespace

UnicodeString PoolText(const Stamboom* tree, orvf pool, uint32_t id) {
  const TxtFile<char16_t>* file = PoolOf(tree, pool, id);
  return file ? file->getText(id) : UnicodeString();
}

UnicodeString PoolLinkedText(const Stamboom* tree, orvf pool, uint32_t id) {
  const TxtFile<char16_t>* file = PoolOf(tree, pool, id);
  return file ? file->GetLinkedText(id) : UnicodeString();
}
