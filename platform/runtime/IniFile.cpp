/*
 * Reads and writes ini files while keeping their comments, blank lines and order. A file is parsed
 * into a Document of sections and lines, which a process-wide Cache holds and parses again when
 * the file's stamp on disk differs. Reading methods search the Document under the Cache's lock;
 * writing methods edit it under the same lock, and the whole file is then written again if
 * something changed. TIniFile objects for the same path share one Cache entry, so each sees what
 * another has written.
 */
#include "platform/runtime/IniFile.h"

#include <sys/stat.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"

namespace {

// Values were always read through a buffer of 2048 characters; longer ones come back cut.
constexpr int kMaxValueLength = 2047;

enum class Encoding { Unknown, Utf8, Utf8Bom, Utf16LE, Cp1252 };

// text is what goes back to the file, while key and value serve the search; a changed line is
// therefore built anew by KeyLine, which keeps the three in step.
struct Line {
  UnicodeString text;   // the line as it stands in the file
  UnicodeString key;    // the trimmed name of a "key=value" line; empty for any other line
  UnicodeString value;  // the trimmed value of a "key=value" line
};

struct Section {
  bool hasHeader = false;  // false only for the lines before the first header
  UnicodeString header;    // the header line as it stands in the file
  UnicodeString name;
  std::vector<Line> lines;
};

struct Document {
  // The first section has no header and takes the lines before the first one, so AddLine finds a
  // section to add to even at the top of a file.
  std::vector<Section> sections{Section{}};
  Encoding encoding = Encoding::Unknown;  // Unknown: the file is missing or empty
  UnicodeString eol = u"\r\n";

  // The first of several sections with the same name wins; later ones stay in the file, but their
  // keys are not found. The pointer holds only until sections are added or removed.
  Section* Find(const UnicodeString& name) {
    for (Section& s : sections) {
      if (s.hasHeader && s.name.EqualsIC(name)) return &s;
    }
    return nullptr;
  }
  const Section* Find(const UnicodeString& name) const { return const_cast<Document*>(this)->Find(name); }
};

// The first of several equal keys wins. Comments, blank lines and other lines without a key are
// passed over.
Line* FindKey(Section& section, const UnicodeString& key) {
  for (Line& line : section.lines) {
    if (!line.key.IsEmpty() && line.key.EqualsIC(key)) return &line;
  }
  return nullptr;
}

const Line* FindKey(const Document& doc, const UnicodeString& section, const UnicodeString& key) {
  const Section* s = doc.Find(section);
  return s ? FindKey(const_cast<Section&>(*s), key) : nullptr;
}

Line KeyLine(const UnicodeString& key, const UnicodeString& value) {
  return Line{key + u"=" + value, key, value};
}

void AddLine(Document& doc, const UnicodeString& text) {
  const UnicodeString trimmed = text.Trim();
  if (trimmed.StartsWith(u"[")) {
    int close = trimmed.Pos(u"]");
    // Positions count from 1, and Pos answers 0 for no match. In "[Main] x" the bracket closes at
    // 6, so 4 characters from position 2 give "Main"; without a closing bracket the rest of the
    // line is the name.
    UnicodeString name = close > 0 ? trimmed.SubString(2, close - 2) : trimmed.SubString(2, trimmed.Length());
    doc.sections.push_back(Section{true, text, name.Trim(), {}});
    return;
  }
  Line line{text, {}, {}};
  const int eq = trimmed.Pos(u"=");
  // A line that begins with "=" has eq 1 and no name, so it stays plain text, as a comment does.
  // The first "=" divides: "a=b=c" gives the key "a" and the value "b=c".
  if (eq > 1 && !trimmed.StartsWith(u";")) {
    line.key = trimmed.SubString(1, eq - 1).TrimRight();
    line.value = trimmed.SubString(eq + 1, trimmed.Length()).TrimLeft();
  }
  doc.sections.back().lines.push_back(std::move(line));
}

Encoding EncodingOf(std::string_view bytes) {
  if (bytes.empty()) return Encoding::Unknown;
  switch (CodePage::DetectBom(bytes)) {
    case CodePage::Bom::Utf8: return Encoding::Utf8Bom;
    case CodePage::Bom::Utf16LE:
    case CodePage::Bom::Utf16BE: return Encoding::Utf16LE;  // rewritten in the form the system uses
    case CodePage::Bom::None: break;
  }
  // Plain ASCII is valid UTF-8 as well, so Cp1252 is chosen only for bytes that cannot be UTF-8.
  return CodePage::IsValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Cp1252;
}

Document Parse(std::string_view bytes) {
  Document doc;
  doc.encoding = EncodingOf(bytes);
  const UnicodeString text = CodePage::DecodeText(bytes);
  const std::u16string_view all = text.view();
  bool eolSeen = false;
  size_t start = 0;
  // A line end at the close of the text leaves start at all.size(), so no empty line is added.
  // Serialize ends each line with one, and so the number of lines stays the same over reading and
  // writing.
  while (start < all.size()) {
    size_t end = all.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) {
      AddLine(doc, UnicodeString(all.substr(start)));
      break;
    }
    // CR LF counts as one line end of two characters, a lone CR or LF as one of a single
    // character.
    const size_t eolLength = all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n' ? 2 : 1;
    // The first line end decides for the whole document: a file with mixed ones comes out uniform
    // at its next write.
    if (!eolSeen) {
      doc.eol = UnicodeString(all.substr(end, eolLength));
      eolSeen = true;
    }
    AddLine(doc, UnicodeString(all.substr(start, end - start)));
    start = end + eolLength;
  }
  return doc;
}

// The bytes of the document, and the encoding they are in.
std::pair<std::string, Encoding> Serialize(const Document& doc, TIniFile::NewFileEncoding newFile) {
  UnicodeString text;
  for (const Section& s : doc.sections) {
    if (s.hasHeader) text += s.header + doc.eol;
    for (const Line& line : s.lines) text += line.text + doc.eol;
  }
  Encoding encoding = doc.encoding;
  // The caller's choice counts only here, for a missing or empty file; an existing text keeps its
  // own encoding.
  if (encoding == Encoding::Unknown) {
    encoding = newFile == TIniFile::NewFileEncoding::Utf16LE ? Encoding::Utf16LE : Encoding::Utf8;
  }
  // A character that code page 1252 lacks moves the whole file to UTF-8. The byte order mark lets
  // the next read recognise that without examining the text.
  if (encoding == Encoding::Cp1252 && !CodePage::FitsCp1252(text)) encoding = Encoding::Utf8Bom;
  switch (encoding) {
    case Encoding::Cp1252: return {CodePage::ToCp1252(text), encoding};
    case Encoding::Utf8Bom: return {"\xEF\xBB\xBF" + text.ToUtf8(), encoding};
    case Encoding::Utf16LE: return {"\xFF\xFE" + text.ToUtf16LE(), encoding};
    default: return {text.ToUtf8(), encoding};
  }
}

// What identifies one state of a file on disk: a rename over it gives a new inode, an edit in place
// new times and as a rule a new size.
struct Stamp {
  bool exists = false;
  bool writable = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t mtime = 0;
  int64_t ctime = 0;
  bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const std::string& nativePath) {
  struct stat st {};
  // Any failure of stat gives the same empty stamp as a missing file. Two such stamps are equal,
  // so the empty document of a missing file stays cached until the file appears.
  if (::stat(nativePath.c_str(), &st) != 0) return {};
  // Writable means that at least one of the write bits for owner, group and others is set. The
  // times are joined into nanoseconds: 2 s and 5 ns give 2000000005.
  return Stamp{true,
               (st.st_mode & 0222) != 0,
               st.st_dev,
               st.st_ino,
               st.st_size,
               st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
               st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
}

// The parsed files of the process. One lock serialises every read and write, so that two writers
// in this process never lose each other's change.
class Cache {
 public:
  static Cache& Instance() {
    static Cache cache;
    return cache;
  }

  template <typename F>
  auto Read(const UnicodeString& fileName, F&& use) {
    // `use` runs under the lock, so it must not call back into the Cache, whose mutex is not
    // recursive. It should return values, not pointers into the document, which a later access may
    // replace.
    std::lock_guard<std::mutex> lock(mutex_);
    return use(static_cast<const Document&>(Current(fileName, false)));
  }

  // `change` edits the document and answers whether anything changed; only then is the file written.
  template <typename F>
  void Write(const UnicodeString& fileName, TIniFile::NewFileEncoding newFile, F&& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string path = FileSystem::NativePath(fileName);
    // Fetched under the same lock that covers the change and the write, so the change starts from
    // the file as it now stands. The reference stays good because no entry is added or dropped
    // before the write is done.
    Document& doc = Current(fileName, true);
    if (!change(doc)) return;
    auto [bytes, encoding] = Serialize(doc, newFile);
    try {
      FileSystem::WriteFileAtomic(fileName, bytes);
    } catch (const Exception&) {
      entries_.erase(path);  // the document holds the change the file did not get
      throw Failure(fileName);
    }
    // The encoding may have changed with this write, for a new file or for text that outgrew code
    // page 1252; the next write has to start from it.
    doc.encoding = encoding;
    // Writing changes the file's stamp. Without taking it again, the next access would hold the
    // entry for outdated and parse the file once more.
    const Stamp written = StampOf(path);
    if (written.exists) {
      entries_[path].stamp = written;
    } else {
      entries_.erase(path);
    }
  }

 private:
  struct Entry {
    Stamp stamp;
    Document doc;
  };

  static Exception Failure(const UnicodeString& fileName) {
    return Exception("Unable to write to " + fileName);
  }

  // The document as the file now stands. For a write, a read-only file, or one that exists but cannot
  // be read, throws: writing over it would lose what it holds.
  Document& Current(const UnicodeString& fileName, bool forWrite) {
    const std::string path = FileSystem::NativePath(fileName);
    // Taken before the file is read: if the file changes in between, the next access finds another
    // stamp and parses again, instead of keeping the old text as current.
    const Stamp stamp = StampOf(path);
    if (forWrite && stamp.exists && !stamp.writable) throw Failure(fileName);
    auto it = entries_.find(path);
    if (it != entries_.end() && it->second.stamp == stamp) return it->second.doc;
    // Entries are only copies of files, so dropping all of them costs no more than parsing again.
    // It has to happen before the reference to the new entry is taken, which clear would leave
    // dangling.
    if (entries_.size() >= kMaxEntries) entries_.clear();
    Entry& entry = entries_[path];
    entry = Entry{stamp, Document{}};
    // A missing file is no error, also for a write: the change goes into the empty document, and
    // writing that creates the file.
    if (!stamp.exists) return entry.doc;
    try {
      entry.doc = Parse(FileSystem::ReadFileBytes(fileName));
    } catch (const Exception&) {
      entries_.erase(path);
      if (forWrite) throw Failure(fileName);
      // No entry is kept, so the next access tries the file again. The member gives the returned
      // reference something to refer to and is emptied each time.
      return unreadable_ = Document{};
    }
    return entry.doc;
  }

  static constexpr size_t kMaxEntries = 64;
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
  Document unreadable_;  // what an unreadable file reads as: empty
};

// A line break inside a value would start a new line in the file, whose text could then read as a
// key or header of its own. Each break character becomes one space, so CR LF turns into two.
UnicodeString OneLine(const UnicodeString& value) {
  if (value.Pos(u"\r") == 0 && value.Pos(u"\n") == 0) return value;
  UnicodeString out = value;
  for (int i = 1; i <= out.Length(); ++i) {
    if (out[i] == u'\r' || out[i] == u'\n') out[i] = u' ';
  }
  return out;
}

// Only reading cuts; the document keeps the full value, and writing another key puts it back
// whole.
UnicodeString Cut(const UnicodeString& value) {
  return value.Length() > kMaxValueLength ? value.SubString(1, kMaxValueLength) : value;
}

// Sets one key; answers whether the document changed.
bool SetValue(Document& doc, const UnicodeString& section, const UnicodeString& key, const UnicodeString& v) {
  Section* s = doc.Find(section);
  if (!s) {
    doc.sections.push_back(Section{true, u"[" + section + u"]", section, {KeyLine(key, v)}});
    return true;
  }
  if (Line* line = FindKey(*s, key)) {
    // An equal value leaves the line as it stands, so "a = 1" keeps its spaces when 1 is written
    // again. Writing 2 turns it into "a=2", with the key spelled as the file has it.
    if (line->value == v) return false;
    *line = KeyLine(line->key, v);
    return true;
  }
  // After the section's last non-blank line, so blank lines before the next header stay there.
  auto at = s->lines.end();
  while (at != s->lines.begin() && (at - 1)->text.Trim().IsEmpty()) --at;
  // In a section of "k=1" and two blank lines, `at` stops right behind "k=1". If all its lines are
  // blank, the new key comes directly under the header.
  s->lines.insert(at, KeyLine(key, v));
  return true;
}

}  // namespace

// The file is not touched here, so a missing or unreadable one shows only when a method is called.
TIniFile::TIniFile(const UnicodeString& fileName, NewFileEncoding newFile)
    : fileName_(fileName), newFile_(newFile) {}

UnicodeString TIniFile::ReadString(const UnicodeString& section, const UnicodeString& key,
                                   const UnicodeString& fallback) const {
  return Cache::Instance().Read(fileName_, [&](const Document& doc) {
    const Line* line = FindKey(doc, section, key);
    // The fallback is for a missing key only; a key that stands there with nothing after the "="
    // answers the empty text.
    return line ? Cut(line->value) : fallback;
  });
}

int TIniFile::ReadInteger(const UnicodeString& section, const UnicodeString& key, int fallback) const {
  // A missing key arrives as the empty text, which is no number, so it ends in the fallback just
  // as a value that does not parse.
  return ReadString(section, key, UnicodeString()).ToIntDef(fallback);
}

bool TIniFile::ReadBool(const UnicodeString& section, const UnicodeString& key, bool fallback) const {
  // Any number other than 0 is true. A word such as "true" is not a number and gives the fallback.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const UnicodeString& section, const UnicodeString& key, double fallback) const {
  return ReadString(section, key, UnicodeString()).ToDoubleDef(fallback);
}

bool TIniFile::SectionExists(const UnicodeString& section) const {
  return Cache::Instance().Read(fileName_, [&](const Document& doc) { return doc.Find(section) != nullptr; });
}

bool TIniFile::ValueExists(const UnicodeString& section, const UnicodeString& key) const {
  return Cache::Instance().Read(fileName_,
                                [&](const Document& doc) { return FindKey(doc, section, key) != nullptr; });
}

std::vector<UnicodeString> TIniFile::ReadSections() const {
  return Cache::Instance().Read(fileName_, [&](const Document& doc) {
    std::vector<UnicodeString> names;
    for (const Section& s : doc.sections) {
      // Of several sections with the same name only the first is listed, the one in which keys are
      // looked up; comparing addresses picks it out.
      if (s.hasHeader && doc.Find(s.name) == &s) names.push_back(s.name);
    }
    return names;
  });
}

std::vector<UnicodeString> TIniFile::ReadSection(const UnicodeString& section) const {
  return Cache::Instance().Read(fileName_, [&](const Document& doc) {
    std::vector<UnicodeString> keys;
    const Section* s = doc.Find(section);
    if (!s) return keys;
    for (const Line& line : s->lines) {
      // A repeated key is listed once, for the line from which ReadString answers.
      if (!line.key.IsEmpty() && FindKey(const_cast<Section&>(*s), line.key) == &line) keys.push_back(line.key);
    }
    return keys;
  });
}

std::vector<UnicodeString> TIniFile::ReadSectionValues(const UnicodeString& section) const {
  return Cache::Instance().Read(fileName_, [&](const Document& doc) {
    std::vector<UnicodeString> values;
    const Section* s = doc.Find(section);
    if (!s) return values;
    for (const Line& line : s->lines) {
      if (!line.key.IsEmpty() && FindKey(const_cast<Section&>(*s), line.key) == &line) {
        // Put together from the trimmed parts, so "a = 1" in the file comes back as "a=1".
        values.push_back(line.key + u"=" + Cut(line.value));
      }
    }
    return values;
  });
}

void TIniFile::WriteString(const UnicodeString& section, const UnicodeString& key, const UnicodeString& value) {
  const UnicodeString v = OneLine(value);
  Cache::Instance().Write(fileName_, newFile_, [&](Document& doc) { return SetValue(doc, section, key, v); });
}

void TIniFile::WriteValues(const std::vector<Value>& values) {
  if (values.empty()) return;
  // All values go in under one lock and one write, so no reader in this process sees only some of
  // them. If the write fails, the Cache drops the document and none of them remain.
  Cache::Instance().Write(fileName_, newFile_, [&](Document& doc) {
    bool changed = false;
    // |= calls SetValue for every value, where a short-circuiting || would stop setting after the
    // first change.
    for (const Value& value : values) changed |= SetValue(doc, value.Section, value.Key, OneLine(value.Text));
    return changed;
  });
}

// Gives the bytes of a new file without touching the disk or the Cache. The document starts with
// an unknown encoding, so `encoding` decides, and its lines end in CR LF. When a key is given
// twice, the later text wins.
std::string TIniFile::FormatNew(const std::vector<Value>& values, NewFileEncoding encoding) {
  Document doc;
  for (const Value& value : values) SetValue(doc, value.Section, value.Key, OneLine(value.Text));
  return Serialize(doc, encoding).first;
}

void TIniFile::WriteInteger(const UnicodeString& section, const UnicodeString& key, int value) {
  WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteBool(const UnicodeString& section, const UnicodeString& key, bool value) {
  WriteString(section, key, value ? u"1" : u"0");
}

void TIniFile::WriteFloat(const UnicodeString& section, const UnicodeString& key, double value) {
  WriteString(section, key, FloatToStr(value));
}

void TIniFile::CreateSection(const UnicodeString& section) {
  Cache::Instance().Write(fileName_, newFile_, [&](Document& doc) {
    if (doc.Find(section)) return false;
    doc.sections.push_back(Section{true, u"[" + section + u"]", section, {}});
    return true;
  });
}

void TIniFile::EraseSection(const UnicodeString& section) {
  Cache::Instance().Write(fileName_, newFile_, [&](Document& doc) {
    // Removes every section of the name, since a later duplicate would otherwise take the place of
    // the erased one. The hasHeader test spares the lines before the first header.
    return std::erase_if(doc.sections, [&](const Section& s) { return s.hasHeader && s.name.EqualsIC(section); }) > 0;
  });
}

void TIniFile::DeleteKey(const UnicodeString& section, const UnicodeString& key) {
  Cache::Instance().Write(fileName_, newFile_, [&](Document& doc) {
    Section* s = doc.Find(section);
    if (!s) return false;
    // Every line with the key goes, so no duplicate comes to light, but only in the first section
    // of that name. The section itself stays, even when no key is left in it.
    return std::erase_if(s->lines, [&](const Line& line) { return !line.key.IsEmpty() && line.key.EqualsIC(key); }) > 0;
  });
}
