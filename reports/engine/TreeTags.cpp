// The one entry for every family of tags that reads the tree.
#include "reports/engine/TagFamilies.h"

// The order of families_ is the order in which Evaluate tries them, and a place in it is what
// tagFamily_ stores.
TreeTags::TreeTags(Sjab& sjab)
    : person_(sjab),
      event_(sjab),
      witness_(sjab),
      relation_(sjab),
      child_(sjab),
      fact_(sjab),
      material_(sjab),
      kinship_(sjab),
      match_(sjab),
      state_(sjab),
      annotation_(sjab),
      families_{&person_,   &event_,   &witness_, &relation_, &child_,     &fact_,
                &material_, &kinship_, &match_,   &state_,    &annotation_} {}

int TreeTags::Evaluate(TagCall& call) {
  // A code outside the table has no slot to remember its family in, so the families are tried anew
  // each time.
  const bool tableCode = call.code >= 0 && static_cast<size_t>(call.code) < tagFamily_.size();
  int8_t* known = tableCode ? &tagFamily_[static_cast<size_t>(call.code)] : nullptr;
  if (known && *known == kNoFamily) return Sjab::kNotInFamily;
  if (known && *known >= 0) return families_[static_cast<size_t>(*known)]->Evaluate(call);
  for (size_t i = 0; i < families_.size(); ++i) {
    if (const int result = families_[i]->Evaluate(call); result != Sjab::kNotInFamily) {
      if (known) *known = static_cast<int8_t>(i);
      return result;
    }
  }
  // Reached only after every family has declined, so the next tag with this code returns at once.
  if (known) *known = kNoFamily;
  return Sjab::kNotInFamily;
}
