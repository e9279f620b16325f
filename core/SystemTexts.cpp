/*
 * Turns the English file errors inside a message into Dutch and picks the cause to show for a
 * failed write. DutchSystemTexts works on UTF-8 bytes in three passes, whole sentences first and
 * bare reasons last; one table of reasons supplies both the search pattern and the translation of
 * each match. The tests for a full disk and refused access look for the English wording, so they
 * need the text before it is translated.
 */
#include "core/SystemTexts.h"

#include <regex>
#include <string>
#include <utility>

#include "core/Translate.h"
#include "platform/runtime/FilePaths.h"

namespace {

// The system's reasons (as the C library words them) that a failed file call gives.
constexpr std::pair<const char*, const char16_t*> kReasons[] = {
    {"No space left on device", u"Onvoldoende schijfruimte"},
    {"Disk quota exceeded", u"Onvoldoende schijfruimte"},
    {"File too large", u"Bestand te groot"},
    {"Permission denied", u"Geen toegang"},
    {"Operation not permitted", u"Geen toegang"},
    {"Read-only file system", u"Alleen-lezen bestandssysteem"},
    {"No such file or directory", u"Bestand of map bestaat niet"},
    {"File exists", u"Bestand bestaat al"},
    {"Is a directory", u"Is een map"},
    {"Not a directory", u"Geen map"},
    {"Too many open files", u"Te veel geopende bestanden"},
    {"Input/output error", u"Lees- of schrijffout van het apparaat"},
    {"Too many levels of symbolic links", u"Te veel verwijzingen naar verwijzingen"},
    {"File name too long", u"Bestandsnaam te lang"},
    {"Invalid argument", u"Ongeldige waarde"},
};

// The verbs of the layer's texts, in the Dutch infinitive that follows "niet".
constexpr std::pair<const char*, const char16_t*> kVerbs[] = {
    {"open", u"openen"}, {"create", u"maken"},     {"read", u"lezen"},
    {"write", u"schrijven"}, {"sync", u"vastleggen"}, {"rename", u"hernoemen"},
};

// An exact lookup: the search pattern is built from the same table, so a captured reason is found
// here.
std::string Reason(const std::string& english) {
  for (const auto& [text, dutch] : kReasons) {
    if (english == text) return Tr(dutch).ToUtf8();
  }
  return english;
}

std::string Verb(const std::string& english) {
  for (const auto& [text, dutch] : kVerbs) {
    if (english == text) return Tr(dutch).ToUtf8();
  }
  return english;
}

// Joins the table into one alternation inside a single capture group, which the group numbers used
// in DutchSystemTexts count on. The present entries need no escapes beyond these two; a new one
// holding a sign such as '(' or '.' would.
std::string ReasonPattern() {
  std::string pattern;
  for (const auto& [text, dutch] : kReasons) {
    if (!pattern.empty()) pattern += '|';
    for (const char c : std::string(text)) {
      if (c == '/' || c == '-') pattern += '\\';
      pattern += c;
    }
  }
  return "(" + pattern + ")";
}

// Replaces every match of `pattern` in `text` by what `make` builds from it.
template <class Make>
std::string ReplaceAll(const std::string& text, const std::regex& pattern, Make make) {
  // The matches point into text, so the result grows in a separate string; inserted text is not
  // searched again.
  std::string out;
  auto from = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    out.append(from, (*it)[0].first);
    out += make(*it);
    from = (*it)[0].second;
  }
  out.append(from, text.cend());
  return out;
}

}  // namespace

UnicodeString DutchSystemTexts(const UnicodeString& text) {
  std::string bytes = text.ToUtf8();
  bool quotes = false;
  // Without a known reason the text is returned unchanged, even when it holds a sentence such as
  // "Cannot open file".
  for (const auto& [english, dutch] : kReasons) quotes = quotes || bytes.find(english) != std::string::npos;
  if (!quotes) return text;
  // The patterns hold only English and are built once, on first need; the Dutch words are looked
  // up at each call.
  static const std::regex kQuoted("Cannot (open|create|read|write) file (\"[^\"]*\")\\. " + ReasonPattern());
  // This name has no quotes around it, so it is matched lazily, up to the first colon followed by
  // a known reason. A greedy match could run on into a second message on the same line.
  static const std::regex kNamed("Cannot (sync|rename) (file|folder) ([^\\r\\n]*?): " + ReasonPattern());
  static const std::regex kReason(ReasonPattern());
  const std::string file = Tr(u"Kan bestand").ToUtf8();
  const std::string folder = Tr(u"Kan map").ToUtf8();
  const std::string no = Tr(u"niet").ToUtf8();
  bytes = ReplaceAll(bytes, kQuoted, [&](const std::smatch& m) {
    return file + " " + m[2].str() + " " + no + " " + Verb(m[1].str()) + ": " + Reason(m[3].str());
  });
  // "Cannot rename folder Oud: File exists" becomes "Kan map Oud niet hernoemen: Bestand bestaat
  // al", before any translation of the Dutch.
  bytes = ReplaceAll(bytes, kNamed, [&](const std::smatch& m) {
    return (m[2].str() == "file" ? file : folder) + " " + m[3].str() + " " + no + " " + Verb(m[1].str()) + ": " +
           Reason(m[4].str());
  });
  // Has to come last: with the reasons already replaced, the two sentence patterns would find
  // nothing.
  bytes = ReplaceAll(bytes, kReason, [](const std::smatch& m) { return Reason(m[1].str()); });
  return UnicodeString::FromUtf8(bytes);
}

bool NamesFullDisk(const UnicodeString& text) {
  const std::string bytes = text.ToUtf8();
  return bytes.find("No space left on device") != std::string::npos ||
         bytes.find("Disk quota exceeded") != std::string::npos;
}

bool NamesNoWriteAccess(const UnicodeString& text) {
  const std::string bytes = text.ToUtf8();
  for (const char* reason : {"Permission denied", "Operation not permitted", "Read-only file system"}) {
    if (bytes.find(reason) != std::string::npos) return true;
  }
  return false;
}

UnicodeString WriteFailureCause(const UnicodeString& reason, const UnicodeString& folder) {
  // These two causes replace the whole reason, file name included; any other reason keeps its
  // details.
  if (NamesFullDisk(reason)) return Tr(u"De schijf is vol");
  if (NamesNoWriteAccess(reason)) return Tr(u"Geen schrijfrechten in de map") + u" " + folder;
  return DutchSystemTexts(reason);
}

UnicodeString WriteFailureText(const UnicodeString& path, const UnicodeString& reason) {
  return Tr(u"Kan ") + path + Tr(u" niet schrijven") + u": " + WriteFailureCause(reason, ExtractFilePath(path));
}
