/*
 * Fills a package description from key=value lines. ReadDescription splits each line at its first
 * equals sign, trims both halves and lowers the key, and Store hands the value to the member for
 * that key, parsing versions on the way.
 */
#include "plugins/Plugin.h"

#include "platform/runtime/StringList.h"

namespace {

// Trims blanks and control characters at both ends.
UnicodeString TrimControls(const UnicodeString& text) {
  int first = 1;
  int last = text.Length();
  while (first <= last && text[first] <= u' ') ++first;
  while (last >= first && text[last] <= u' ') --last;
  // A blank text leaves first one past last, so the length is 0: for two spaces first is 3 and
  // last is 2.
  return text.SubString(first, last - first + 1);
}

// Lower case for A to Z only, as the keys are compared.
UnicodeString LowerAscii(UnicodeString text) {
  for (int i = 1; i <= text.Length(); ++i) {
    if (text[i] >= u'A' && text[i] <= u'Z') text[i] = static_cast<char16_t>(text[i] + (u'a' - u'A'));
  }
  return text;
}

}  // namespace

Plugin::Plugin(const UnicodeString& name, const UnicodeString& folder)
    : name_(name), orvelinVersion_(OrvVersion::Running()), folder_(folder) {}

bool Plugin::Store(const UnicodeString& key, const UnicodeString& value) {
  if (key == u"version") SetVersion(value);
  else if (key == u"author") author_ = value;
  else if (key == u"versionfile") versionFile_ = value;
  else if (key == u"checkautoupdate") checkAutoUpdate_ = LowerAscii(value) == u"true";
  else if (key == u"pluginname") name_ = value;
  else if (key == u"currentversion") SetCurrentVersion(value);
  else if (key == u"orvelinversion") SetOrvelinVersion(value);
  else if (key == u"download") download_ = value;
  else if (key == u"info") info_ = value;
  else return false;
  return true;
}

bool Plugin::ReadDescription(const TStringList* lines) {
  if (lines == nullptr || lines->Count() == 0) return false;
  for (int i = 0; i < lines->Count(); ++i) {
    const UnicodeString& line = (*lines)[i];
    const int equals = line.Pos(u"=");
    const UnicodeString key = equals == 0 ? UnicodeString() : LowerAscii(TrimControls(line.SubString(1, equals - 1)));
    const UnicodeString value = TrimControls(equals == 0 ? line : line.SubString(equals + 1, line.Length() - equals));
    // A line without an equals sign has an empty key, which Store refuses. Only on the first line
    // does that end the reading. Values stored before a version that throws stay stored.
    if (!Store(key, value) && i == 0) return false;
  }
  return true;
}
