// The texts of the tree's pools, read and stored for the windows.
#include "tree/StamboomTeksten.h"

#include "core/StringTool.h"
#include "tree/Stamboom.h"
#include "tree/TreeTexts.h"

// Gives the windows access to the texts of a pool by fetching the pool's file from the tree and
// passing the request on to it. Apart from Text and LinkedText, which go through the shared pool
// functions, the methods fetch the file anew on each call, so no file pointer is kept between
// calls. A pool that is not there is no error: lookups then give an empty text, 0 or false, and
// changes do nothing. Completions is the one method with a search of its own, which relies on the
// sort order of the file.
bool StamboomTeksten::HasPool(orvf pool) const { return tree_.GetTextPool(pool) != nullptr; }

UnicodeString StamboomTeksten::Text(orvf pool, uint32_t id) const { return PoolText(&tree_, pool, id); }

UnicodeString StamboomTeksten::LinkedText(orvf pool, uint32_t id) const { return PoolLinkedText(&tree_, pool, id); }

// A 0 can mean an empty pool as well as a missing one; HasPool tells them apart.
uint32_t StamboomTeksten::Count(orvf pool) const {
  const TxtFile<char16_t>* file = tree_.GetTextPool(pool);
  return file ? file->getCount() : 0;
}

// Without a pool `id` is left as the caller passed it, so set it to 0 before the call if it is
// read afterwards.
UnicodeString StamboomTeksten::TextAt(orvf pool, int position, uint32_t& id) const {
  const TxtFile<char16_t>* file = tree_.GetTextPool(pool);
  return file ? file->getTextByPos(position, id, false) : UnicodeString();
}

UnicodeString StamboomTeksten::TextAt(orvf pool, int position, uint32_t& id, uint32_t& sortAs) const {
  const TxtFile<char16_t>* file = tree_.GetTextPool(pool);
  return file ? file->getTextIdLinkByPos(position, id, sortAs) : UnicodeString();
}

std::vector<UnicodeString> StamboomTeksten::Texts(orvf pool) const {
  std::vector<UnicodeString> texts;
  const TxtFile<char16_t>* file = tree_.GetTextPool(pool);
  if (!file) return texts;
  for (uint32_t i = 0; i < file->getCount(); ++i) {
    uint32_t id = 0;
    UnicodeString text(file->getTextByPos(static_cast<int>(i), id, false));
    // Positions without an id or with an empty text are skipped, so an index in the result is not
    // a position for TextAt.
    if (id != 0 && !text.IsEmpty()) texts.push_back(std::move(text));
  }
  return texts;
}

uint32_t StamboomTeksten::FindText(orvf pool, const UnicodeString& text) const {
  const TxtFile<char16_t>* file = tree_.GetTextPool(pool);
  return file ? file->FindTextId(text) : 0;
}

uint32_t StamboomTeksten::FindNearestText(orvf pool, const UnicodeString& text) const {
  const TxtFile<char16_t>* file = tree_.GetTextPool(pool);
  return file ? file->FindNearestId(text) : 0;
}

uint32_t StamboomTeksten::StoreText(orvf pool, const UnicodeString& text, bool markDirty) {
  TxtFile<char16_t>* file = tree_.GetTextPool(pool);
  return file ? file->WriteString(text, markDirty) : 0;
}

uint32_t StamboomTeksten::StoreExactText(orvf pool, const UnicodeString& text) {
  TxtFile<char16_t>* file = tree_.GetTextPool(pool);
  return file ? file->WriteExact(text, true) : 0;
}

bool StamboomTeksten::Respell(orvf pool, const UnicodeString& text) {
  TxtFile<char16_t>* file = tree_.GetTextPool(pool);
  return file && file->ChangeText(text, true);
}

void StamboomTeksten::DeleteText(orvf pool, uint32_t id) {
  if (TxtFile<char16_t>* file = tree_.GetTextPool(pool)) file->DeleteId(id, true);
}

bool StamboomTeksten::IsSortAsTarget(orvf pool, uint32_t id) const {
  const TxtFile<char16_t>* file = tree_.GetTextPool(pool);
  return file && file->IsLinkTarget(id);
}

// False covers both a missing pool and a link the file did not accept.
bool StamboomTeksten::SetSortAs(orvf pool, uint32_t id, uint32_t sortAs) {
  TxtFile<char16_t>* file = tree_.GetTextPool(pool);
  return file && file->SetLink(id, sortAs, true);
}

// The texts that begin with `typed` follow one another from the first text that does not sort
// before it.
std::vector<UnicodeString> StamboomTeksten::Completions(orvf pool, const UnicodeString& typed, size_t most) const {
  std::vector<UnicodeString> found;
  const TxtFile<char16_t>* list = tree_.GetTextPool(pool);
  // An empty `typed` would match as a prefix of every text, so it is stopped here.
  if (!list || typed.IsEmpty() || !list->GetAutoComplete()) return found;
  // The comparison has to follow the order in which the file is sorted; with another one the
  // halving below could drop the wrong half.
  const unsigned order = list->IsCaseSensitive() ? 0u : unsigned{nsStringTool::IgnoreCase};
  const auto textAt = [&](int position) {
    uint32_t id = 0;
    return list->getTextByPos(position, id, false);
  };
  // Texts before `low` sort before `typed`, those from `high` on do not. With Anna, Bert, Jan,
  // Jansen, Piet and "jan", case ignored: middle 2 sets high to 2, middle 0 + 2 / 2 = 1 sets low
  // to 2, and the walk below collects Jan and Jansen and stops at Piet.
  int low = 0;
  int high = static_cast<int>(list->getCount());
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (nsStringTool::CompareView(textAt(middle).view(), typed.view(), order) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  const UnicodeString prefix = typed.UpperCase();
  for (int position = low; position < static_cast<int>(list->getCount()) && found.size() < most; ++position) {
    UnicodeString text = textAt(position);
    // The first text without the prefix ends the walk; the length test keeps a shorter text from
    // being cut beyond its end.
    if (text.Length() < typed.Length() || text.SubString(1, typed.Length()).UpperCase() != prefix) break;
    found.push_back(std::move(text));
  }
  return found;
}

bool StamboomTeksten::IsCaseSensitive(orvf pool) const {
  const TxtFile<char16_t>* file = tree_.GetTextPool(pool);
  return file && file->IsCaseSensitive();
}

bool StamboomTeksten::SetCaseSensitive(orvf pool, bool on) {
  TxtFile<char16_t>* file = tree_.GetTextPool(pool);
  return file && file->SetCaseSensitive(on);
}

bool StamboomTeksten::FindDubbeleTeksten(orvf pool, UnicodeString& tekst) {
  TxtFile<char16_t>* file = tree_.GetTextPool(pool);
  return file && FindDubbeleTeksten(*file, tekst);
}
