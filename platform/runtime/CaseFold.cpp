#include "platform/runtime/CaseFold.h"

#include <QChar>

uint32_t CaseFoldedHash(std::u16string_view text) {
  // FNV-1a over the folded units. CompareIC folds a surrogate half together with its pair, so
  // every half is hashed alike; ASCII folds to lower case without the table.
  uint32_t hash = 2166136261u;
  for (const char16_t unit : text) {
    char16_t folded = unit;
    if (unit < 0x80) {
      if (unit >= u'A' && unit <= u'Z') folded = static_cast<char16_t>(unit + (u'a' - u'A'));
    } else {
      folded = QChar::isSurrogate(unit) ? char16_t{0xD800} : QChar::toCaseFolded(unit);
    }
    hash = (hash ^ folded) * 16777619u;
  }
  return hash;
}
