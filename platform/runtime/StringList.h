#pragma once
// An ordered list of texts, each with an object pointer that the list does not own. Indexes count
// from 0. A sorted list keeps its texts in the list order (the system's text order, digits one by
// one, case ignored unless CaseSensitive) and refuses Insert and SetStrings.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/UnicodeString.h"

// A list operation refused: a duplicate, or a change that would unsort a sorted list. An index
// out of range throws ERangeError.
class EStringListError : public Exception {
 public:
  using Exception::Exception;
};

// What a sorted list does with a text equal to one it holds.
enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
 public:
  // Negative when a comes first, 0 when equal, positive when b comes first.
  using CompareFunction = std::function<int(const UnicodeString& a, const UnicodeString& b)>;

  int Count() const { return static_cast<int>(items_.size()); }
  const UnicodeString& Strings(int index) const;
  const UnicodeString& operator[](int index) const { return Strings(index); }
  void SetStrings(int index, const UnicodeString& text);
  void* Objects(int index) const;
  void SetObjects(int index, void* object);

  // The index the text got; in a sorted list that ignores duplicates, the index of the equal text.
  int Add(const UnicodeString& text);
  int AddObject(const UnicodeString& text, void* object);
  void Insert(int index, const UnicodeString& text);
  void InsertObject(int index, const UnicodeString& text, void* object);
  void Delete(int index);
  void Clear() { items_.clear(); }

  // The first index holding the text (exact, or ignoring case unless CaseSensitive), -1 when none.
  int IndexOf(const UnicodeString& text) const;
  // Binary search of a list in its order (Sorted, or just after Sort): true when found; `index` is
  // the first equal text, or where the text would go.
  bool Find(const UnicodeString& text, int& index) const;

  // Both leave a Sorted list as it is: it is always in its order.
  void Sort();
  void CustomSort(const CompareFunction& compare);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool caseSensitive);
  TDuplicates Duplicates = dupIgnore;  // counts only in a sorted list

  // Every line ends in CR LF; setting splits on CR LF, LF or CR and adds each line.
  UnicodeString Text() const;
  void SetText(const UnicodeString& text);

  // Lines of the form name=value (NameValueSeparator). A line without the separator has an empty
  // name and value.
  char16_t NameValueSeparator = u'=';
  UnicodeString Names(int index) const;
  UnicodeString ValueFromIndex(int index) const;
  int IndexOfName(const UnicodeString& name) const;
  UnicodeString Values(const UnicodeString& name) const;
  // Replaces the line of `name`, adds one when there is none; an empty value deletes the line.
  void SetValues(const UnicodeString& name, const UnicodeString& value);

  // Items joined by Delimiter. An item is quoted (QuoteChar around it, its own QuoteChars doubled)
  // when it holds the delimiter or the quote, or, unless StrictDelimiter, a blank or control
  // character; then blanks also separate items when reading. CommaText is the same with ',' and '"'
  // and StrictDelimiter off, whatever the list's own settings.
  char16_t Delimiter = u',';
  char16_t QuoteChar = u'"';
  bool StrictDelimiter = false;
  UnicodeString DelimitedText() const;
  void SetDelimitedText(const UnicodeString& text);
  UnicodeString CommaText() const;
  void SetCommaText(const UnicodeString& text);

  // Loading replaces the lines; on an error the list stays as it was. Without an encoding, a
  // byte-order mark decides, else valid UTF-8 is UTF-8 and anything else Windows-1252. Saving
  // writes Text through a new copy that replaces the file at once.
  void LoadFromFile(const UnicodeString& path);
  void LoadFromFile(const UnicodeString& path, CodePage::Encoding encoding);
  void SaveToFile(const UnicodeString& path, CodePage::Encoding encoding) const;

 private:
  struct Item {
    UnicodeString text;
    void* object = nullptr;
  };

  void CheckIndex(int index) const;
  void CheckUnsorted() const;
  int CompareTexts(const UnicodeString& a, const UnicodeString& b) const;
  bool SameText(const UnicodeString& a, const UnicodeString& b) const;
  void SortInListOrder();
  void SortItems(const CompareFunction& compare);
  // Replaces every item at once, so that a refused duplicate leaves the list as it was.
  void Assign(std::vector<UnicodeString> texts);
  static std::vector<UnicodeString> Split(std::u16string_view text, char16_t delimiter, char16_t quote,
                                          bool strict);
  UnicodeString Join(char16_t delimiter, char16_t quote, bool strict) const;

  std::vector<Item> items_;
  bool sorted_ = false;
  bool caseSensitive_ = false;
};
