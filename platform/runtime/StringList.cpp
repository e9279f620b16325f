/*
 * Holds the items in one vector of text and object pairs and keeps that vector ordered while the
 * list is sorted. Binary search, insertion and sorting in list order share CompareTexts, so they
 * agree on where a text belongs. Single additions find their place with Find, while setters that
 * replace the whole list parse into a separate vector and hand it to Assign. Split and Join are
 * the two directions of the delimited form, and the name=value methods work on ordinary items.
 */
#include "platform/runtime/StringList.h"

#include <algorithm>
#include <string_view>

#include "platform/runtime/Collation.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Format.h"

namespace {

const char16_t kDuplicate[] = u"String list does not allow duplicates";

// Takes in tab, CR, LF and the other control characters along with the space, but not the no-break
// space U+00A0.
bool IsBlank(char16_t c) { return c <= u' '; }

// The quoted item that starts at text[i] (the opening quote); `i` ends after the closing quote.
// Doubled quotes stand for one; an item that is never closed runs to the end.
UnicodeString ReadQuoted(std::u16string_view text, size_t& i, char16_t quote) {
  std::u16string item;
  ++i;
  while (i < text.size()) {
    if (text[i] != quote) {
      item += text[i++];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == quote) {
      item += quote;
      i += 2;
      continue;
    }
    ++i;
    break;
  }
  return UnicodeString(item);
}

// False for an empty item, which has no character to test; Join deals with the one case where that
// matters.
bool NeedsQuotes(std::u16string_view item, char16_t delimiter, char16_t quote, bool strict) {
  return std::any_of(item.begin(), item.end(), [&](char16_t c) {
    return c == delimiter || c == quote || (!strict && IsBlank(c));
  });
}

UnicodeString Quoted(std::u16string_view item, char16_t quote) {
  std::u16string out(1, quote);
  for (char16_t c : item) {
    out += c;
    if (c == quote) out += c;
  }
  out += quote;
  return UnicodeString(out);
}

// An empty line between two breaks is kept, but a break at the very end adds none:
// "a\r\n\r\nb\r\n" gives "a", "" and "b". This makes it the inverse of Text, and empty input gives
// no lines.
std::vector<UnicodeString> SplitLines(std::u16string_view text) {
  std::vector<UnicodeString> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    // Steps onto the LF of a CR LF pair, which would otherwise count as a second break and add an
    // empty line.
    if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ++end;
    start = end + 1;
  }
  return lines;
}

}  // namespace

const UnicodeString& TStringList::Strings(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].text;
}

// The item's object pointer stays with the new text.
void TStringList::SetStrings(int index, const UnicodeString& text) {
  CheckUnsorted();
  CheckIndex(index);
  items_[static_cast<size_t>(index)].text = text;
}

void* TStringList::Objects(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].object;
}

void TStringList::SetObjects(int index, void* object) {
  CheckIndex(index);
  items_[static_cast<size_t>(index)].object = object;
}

int TStringList::Add(const UnicodeString& text) { return AddObject(text, nullptr); }

int TStringList::AddObject(const UnicodeString& text, void* object) {
  if (!sorted_) {
    items_.push_back(Item{text, object});
    return Count() - 1;
  }
  int index = 0;
  if (Find(text, index)) {
    // The text already held wins: its object stays and the one passed in is dropped.
    if (Duplicates == dupIgnore) return index;
    if (Duplicates == dupError) throw EStringListError(kDuplicate);
    // Accepted duplicates go after their equals, so equal texts keep the order they came in.
    while (index < Count() && CompareTexts(items_[static_cast<size_t>(index)].text, text) == 0) ++index;
  }
  items_.insert(items_.begin() + index, Item{text, object});
  return index;
}

void TStringList::Insert(int index, const UnicodeString& text) { InsertObject(index, text, nullptr); }

void TStringList::InsertObject(int index, const UnicodeString& text, void* object) {
  CheckUnsorted();
  // Count() itself is allowed here, as it means appending; CheckIndex would refuse it.
  if (index != Count()) CheckIndex(index);
  items_.insert(items_.begin() + index, Item{text, object});
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
}

int TStringList::IndexOf(const UnicodeString& text) const {
  if (sorted_) {
    int index = 0;
    // Find sets the index even when it fails, to the insertion place, so its result has to decide.
    return Find(text, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i) {
    if (SameText(items_[static_cast<size_t>(i)].text, text)) return i;
  }
  return -1;
}

bool TStringList::Find(const UnicodeString& text, int& index) const {
  const auto before = [this](const Item& item, const UnicodeString& t) { return CompareTexts(item.text, t) < 0; };
  const auto it = std::lower_bound(items_.begin(), items_.end(), text, before);
  index = static_cast<int>(it - items_.begin());
  return it != items_.end() && CompareTexts(it->text, text) == 0;
}

void TStringList::Sort() {
  if (sorted_) return;
  SortInListOrder();
}

void TStringList::CustomSort(const CompareFunction& compare) {
  if (sorted_) return;
  SortItems(compare);
}

void TStringList::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  // Must come before the flag is set, because Sort does nothing on a list already marked sorted.
  // Duplicates is not consulted, so equal texts already held all stay.
  if (sorted) Sort();
  sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive == caseSensitive_) return;
  caseSensitive_ = caseSensitive;
  // The new flag is already in place, since CompareTexts reads it. Without this step the items
  // would stay in the old order and Find's binary search could miss texts. Sort would return at
  // once here.
  if (sorted_) SortInListOrder();
}

UnicodeString TStringList::Text() const {
  std::u16string out;
  for (const Item& item : items_) {
    out += item.text.view();
    out += u"\r\n";
  }
  return UnicodeString(out);
}

void TStringList::SetText(const UnicodeString& text) { Assign(SplitLines(text.view())); }

UnicodeString TStringList::Names(int index) const {
  const UnicodeString& line = Strings(index);
  // Positions count from 1 and 0 means no separator. For "ab=c" p is 3, so the name is the 2
  // characters before it and the value starts at 4. Only the first separator counts, so a value
  // may contain more.
  const int p = line.Pos(UnicodeString(NameValueSeparator));
  return p > 0 ? line.SubString(1, p - 1) : UnicodeString();
}

UnicodeString TStringList::ValueFromIndex(int index) const {
  const UnicodeString& line = Strings(index);
  const int p = line.Pos(UnicodeString(NameValueSeparator));
  return p > 0 ? line.SubString(p + 1, line.Length()) : UnicodeString();
}

int TStringList::IndexOfName(const UnicodeString& name) const {
  const UnicodeString separator(NameValueSeparator);
  for (int i = 0; i < Count(); ++i) {
    const UnicodeString& line = items_[static_cast<size_t>(i)].text;
    const int p = line.Pos(separator);
    // The p > 0 test keeps a line without a separator from matching an empty name, which "=x" does
    // match.
    if (p > 0 && SameText(line.SubString(1, p - 1), name)) return i;
  }
  return -1;
}

UnicodeString TStringList::Values(const UnicodeString& name) const {
  const int index = IndexOfName(name);
  return index < 0 ? UnicodeString() : ValueFromIndex(index);
}

// On a sorted list, changing an existing name throws, as SetStrings refuses it; adding and
// deleting still work.
void TStringList::SetValues(const UnicodeString& name, const UnicodeString& value) {
  const int index = IndexOfName(name);
  if (value.IsEmpty()) {
    if (index >= 0) Delete(index);
    return;
  }
  const UnicodeString line = name + NameValueSeparator + value;
  if (index < 0) {
    Add(line);
    return;
  }
  SetStrings(index, line);
}

UnicodeString TStringList::DelimitedText() const { return Join(Delimiter, QuoteChar, StrictDelimiter); }

void TStringList::SetDelimitedText(const UnicodeString& text) {
  Assign(Split(text.view(), Delimiter, QuoteChar, StrictDelimiter));
}

UnicodeString TStringList::CommaText() const { return Join(u',', u'"', false); }

void TStringList::SetCommaText(const UnicodeString& text) { Assign(Split(text.view(), u',', u'"', false)); }

void TStringList::LoadFromFile(const UnicodeString& path) {
  SetText(CodePage::DecodeText(FileSystem::ReadFileBytes(path)));
}

void TStringList::LoadFromFile(const UnicodeString& path, CodePage::Encoding encoding) {
  const std::string bytes = FileSystem::ReadFileBytes(path);
  UnicodeString text;
  try {
    text = CodePage::DecodeText(bytes, encoding);
  } catch (const EConvertError& e) {
    throw EReadError(Format(u"Cannot read file \"%s\". %s", path, e.Message));
  }
  SetText(text);
}

void TStringList::SaveToFile(const UnicodeString& path, CodePage::Encoding encoding) const {
  // The text is encoded in full before the write begins, so an exception from encoding leaves the
  // file alone.
  FileSystem::WriteFileAtomic(path, CodePage::EncodeText(Text(), encoding));
}

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw ERangeError(Format(u"List index out of bounds (%d)", index));
}

void TStringList::CheckUnsorted() const {
  if (sorted_) throw EStringListError(u"Operation not allowed on sorted list");
}

int TStringList::CompareTexts(const UnicodeString& a, const UnicodeString& b) const {
  // The order decides where a text goes; texts it holds equal are told apart by their code units,
  // so that only the same text (or, ignoring case, its other case) is ever found as equal.
  const int order = Collation::Compare(a, b, caseSensitive_ ? 0u : Collation::IgnoreCase, false);
  if (order != 0) return order;
  return caseSensitive_ ? a.Compare(b) : a.CompareIC(b);
}

// IndexOf uses this on an unsorted list and CompareTexts on a sorted one, so both must hold the
// same texts equal.
bool TStringList::SameText(const UnicodeString& a, const UnicodeString& b) const {
  return caseSensitive_ ? a == b : a.EqualsIC(b);
}

void TStringList::SortInListOrder() {
  SortItems([this](const UnicodeString& a, const UnicodeString& b) { return CompareTexts(a, b); });
}

void TStringList::SortItems(const CompareFunction& compare) {
  // Stable, so items that compare equal keep their relative order, and each object moves with its
  // text.
  std::stable_sort(items_.begin(), items_.end(),
                   [&compare](const Item& a, const Item& b) { return compare(a.text, b.text) < 0; });
}

// The new items start with null objects; the old pointers are dropped without being freed.
void TStringList::Assign(std::vector<UnicodeString> texts) {
  std::vector<Item> items;
  items.reserve(texts.size());
  for (UnicodeString& text : texts) items.push_back(Item{std::move(text), nullptr});
  if (sorted_) {
    const auto less = [this](const Item& a, const Item& b) { return CompareTexts(a.text, b.text) < 0; };
    const auto equal = [this](const Item& a, const Item& b) { return CompareTexts(a.text, b.text) == 0; };
    // Sorting first brings equal texts together, which adjacent_find and unique rely on. Being
    // stable, it also makes unique keep the text that came first in the input.
    std::stable_sort(items.begin(), items.end(), less);
    if (Duplicates == dupError && std::adjacent_find(items.begin(), items.end(), equal) != items.end()) {
      throw EStringListError(kDuplicate);
    }
    if (Duplicates == dupIgnore) items.erase(std::unique(items.begin(), items.end(), equal), items.end());
  }
  // Reached only when no duplicate was refused, so a throw above leaves the old items in place.
  items_ = std::move(items);
}

std::vector<UnicodeString> TStringList::Split(std::u16string_view text, char16_t delimiter, char16_t quote,
                                              bool strict) {
  std::vector<UnicodeString> items;
  size_t i = 0;
  // Does nothing in strict mode, where blanks belong to the item.
  const auto skipBlanks = [&] {
    while (!strict && i < text.size() && IsBlank(text[i])) ++i;
  };
  skipBlanks();
  while (i < text.size()) {
    if (text[i] == quote) {
      items.push_back(ReadQuoted(text, i, quote));
    } else {
      const size_t start = i;
      while (i < text.size() && text[i] != delimiter && (strict || !IsBlank(text[i]))) ++i;
      items.emplace_back(text.substr(start, i - start));
    }
    skipBlanks();
    if (i < text.size() && text[i] == delimiter) {
      ++i;
      // For "a," the loop would end here with one item; this adds the second, so the list "a", ""
      // survives Join and Split.
      if (i == text.size()) items.emplace_back();  // a closing delimiter ends an empty item
      skipBlanks();
    }
  }
  return items;
}

UnicodeString TStringList::Join(char16_t delimiter, char16_t quote, bool strict) const {
  // A lone empty item is written as an empty quoted item, or it would read back as no item.
  if (items_.size() == 1 && items_[0].text.IsEmpty()) return UnicodeString(std::u16string(2, quote));
  std::u16string out;
  for (const Item& item : items_) {
    // Tests for the first item by address, not by whether the output is still empty: "" followed
    // by "a" must give ",a".
    if (&item != &items_.front()) out += delimiter;
    const std::u16string_view text = item.text.view();
    // The string from Quoted lives until the end of this statement, so its view has to be appended
    // here and not kept for later.
    out += NeedsQuotes(text, delimiter, quote, strict) ? Quoted(text, quote).view() : text;
  }
  return UnicodeString(out);
}
