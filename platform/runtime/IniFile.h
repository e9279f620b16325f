#pragma once
// Ini files as the system's settings code expects them: "[Section]" lines and "key=value" lines,
// sections and keys found without regard to case (the first spelling stays in the file), and every
// line this class does not change (unknown sections and keys, comments, blank lines) kept where it
// is. Each write lands in the file at once: the file is read, changed, written as a new copy and
// renamed over the old one.
//
// Encodings: a file is read as UTF-16LE or UTF-8 by its byte-order mark, else as UTF-8 when it is
// valid UTF-8, else as Windows-1252. A rewrite keeps the file's encoding; a Windows-1252 file that
// receives a text it cannot hold becomes UTF-8 with a byte-order mark, so no text is lost.
//
// Parsed files are cached for the whole process, keyed on the file's identity, size and times, so
// that reading many keys does not parse the file again each time and a change by anyone else is
// still seen. Objects are cheap; one may be used from several threads.
#include <string>
#include <vector>

#include "platform/runtime/UnicodeString.h"

class TIniFile {
 public:
  // The encoding of a file that does not exist yet (or is empty) when the first write creates it.
  enum class NewFileEncoding { Utf8, Utf16LE };

  explicit TIniFile(const UnicodeString& fileName, NewFileEncoding newFile = NewFileEncoding::Utf8);

  const UnicodeString& FileName() const { return fileName_; }

  // A missing or unreadable file, section or key gives `fallback`; a key that is present with an
  // empty value reads as empty text. Texts longer than 2047 characters come back cut to 2047, the
  // length the settings code was written for; the file keeps the whole value.
  UnicodeString ReadString(const UnicodeString& section, const UnicodeString& key,
                           const UnicodeString& fallback) const;
  // Decimal, or hexadecimal after "$" or "0x"; anything else gives `fallback`.
  int ReadInteger(const UnicodeString& section, const UnicodeString& key, int fallback) const;
  // Any integer but 0 is true, 0 is false; anything else gives `fallback`.
  bool ReadBool(const UnicodeString& section, const UnicodeString& key, bool fallback) const;
  double ReadFloat(const UnicodeString& section, const UnicodeString& key, double fallback) const;

  bool SectionExists(const UnicodeString& section) const;
  bool ValueExists(const UnicodeString& section, const UnicodeString& key) const;
  // Names of the sections, and of the keys of one section, in file order.
  std::vector<UnicodeString> ReadSections() const;
  std::vector<UnicodeString> ReadSection(const UnicodeString& section) const;
  // "key=value" for every key of the section, values read as ReadString reads them.
  std::vector<UnicodeString> ReadSectionValues(const UnicodeString& section) const;

  // Writes throw Exception("Unable to write to " + FileName()) when the file cannot be written (its
  // folder is missing, it is read-only, or it exists but cannot be read); the file is then left as
  // it was. A new key goes at the end of its section, a new section at the end of the file.
  // Line breaks inside a value are written as blanks: they would otherwise start new lines.
  void WriteString(const UnicodeString& section, const UnicodeString& key, const UnicodeString& value);
  void WriteInteger(const UnicodeString& section, const UnicodeString& key, int value);
  void WriteBool(const UnicodeString& section, const UnicodeString& key, bool value);  // "1" or "0"
  void WriteFloat(const UnicodeString& section, const UnicodeString& key, double value);

  // One value of a batch: the text as WriteString takes it.
  struct Value {
    UnicodeString Section;
    UnicodeString Key;
    UnicodeString Text;
  };
  // Writes the values in one load-modify-write, as WriteString would write them one after another:
  // the file is rewritten once, or not at all when no value changes; a failure writes none of them.
  // Callers that write hundreds of keys at once use this, since every rewrite is synced to disk.
  void WriteValues(const std::vector<Value>& values);
  // The bytes that WriteValues gives a file that does not exist yet, for a caller that writes the
  // file itself (under a name of its own first, say).
  static std::string FormatNew(const std::vector<Value>& values, NewFileEncoding encoding);
  // Adds an empty section when there is none of that name (a registry key without values).
  void CreateSection(const UnicodeString& section);
  void EraseSection(const UnicodeString& section);  // every section of that name, header included
  void DeleteKey(const UnicodeString& section, const UnicodeString& key);

 private:
  UnicodeString fileName_;
  NewFileEncoding newFile_;
};
