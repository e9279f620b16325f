/*
 * Checks where ResolveShortCut leads for plain files, .qlnk text links, binary .lnk shell links
 * and symbolic links, and that a target outside the allowed folders is refused. Catalogue builds
 * the folders and calls the function with a fixed list and extension. ShellLinkBytes turns a
 * ShellLink into the bytes of a .lnk file. A refusal is an empty string whatever its cause, so the
 * shell-link tests also read the messages that DiagnosticTexts collects.
 */
#include "core/libShortcut.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/Diagnostics.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

UnicodeString U(const std::string& path) { return UnicodeString::FromUtf8(path); }

// Report folders as a catalogue has them: templates in Sjablonen, links in Rapporten, and a
// folder outside both.
struct Catalogue {
  std::string root, links, templates, outside;
  std::vector<UnicodeString> allowed;
  Catalogue() {
    // Results are compared as text with resolved paths. If the scratch folder were itself reached
    // through a link, the same file would be spelled in two ways, so the base is resolved first.
    const std::string base = fs::canonical(testsupport::ScratchFolder("catalogue")).string();
    root = base + "/plugins";
    links = root + "/Rapporten";
    templates = root + "/Sjablonen";
    outside = base + "/outside";
    for (const std::string& d : {links, templates, templates + "/sub", outside}) fs::create_directories(d);
    testsupport::WriteBytes(templates + "/x.qsj", "template");
    testsupport::WriteBytes(links + "/y.qsj", "template beside the links");
    testsupport::WriteBytes(templates + "/notes.txt", "no template");
    testsupport::WriteBytes(outside + "/secret.qsj", "not ours");
    // Only root is listed: Rapporten and Sjablonen lie below it and are allowed, while outside is
    // its sibling and is not.
    allowed = {U(root)};
  }
  UnicodeString Resolve(const std::string& path) const { return ResolveShortCut(U(path), allowed, u".qsj"); }
};

// Collects what reaches the diagnostic sink while it lives.
class DiagnosticTexts {
 public:
  DiagnosticTexts() {
    // The sink holds a pointer to this object, and the mutex covers a message that arrives from
    // another thread while all() reads.
    Diag::SetSink([this](const UnicodeString& text) {
      std::lock_guard<std::mutex> lock(mutex_);
      all_ += text + u"\n";
    });
  }
  // The sink must go before the members do, or a later message would write into a dead object. It
  // is emptied, not set back to an earlier one, so two of these must not overlap.
  ~DiagnosticTexts() { Diag::SetSink({}); }
  UnicodeString all() {
    std::lock_guard<std::mutex> lock(mutex_);
    return all_;
  }

 private:
  std::mutex mutex_;
  UnicodeString all_;
};

// Low byte first: 0x1234 becomes 34 12. Put32 keeps that order by writing the low half first.
void Put16(std::string& b, uint16_t v) {
  b.push_back(static_cast<char>(v & 0xFF));
  b.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v & 0xFFFF));
  Put16(b, static_cast<uint16_t>(v >> 16));
}

// An empty path leaves out both its part of the file and its flag; an empty name is still written,
// with a count of 0.
struct ShellLink {
  std::string localBasePath;  // ANSI, in the link information
  std::u16string relativePath;
  std::string name = "Rapport";
  bool idList = true;
};

// A shell link laid out as the shell-link binary format documents it.
std::string ShellLinkBytes(const ShellLink& link) {
  const uint32_t hasIdList = 0x1, hasLinkInfo = 0x2, hasName = 0x4, hasRelativePath = 0x8, isUnicode = 0x80;
  // The reader learns from the flags which parts follow the header, so each flag must agree with
  // what is written below.
  uint32_t flags = isUnicode | hasName;
  if (link.idList) flags |= hasIdList;
  if (!link.localBasePath.empty()) flags |= hasLinkInfo;
  if (!link.relativePath.empty()) flags |= hasRelativePath;
  std::string b;
  // The header states its own size: 4 + 16 + 4 + 4 + 24 + 4 + 4 + 4 + 12 = 76, which is 0x4C.
  Put32(b, 0x4C);
  b += "\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46"s;
  Put32(b, flags);
  Put32(b, 0x20);           // file attributes
  b += std::string(24, 0);  // three time stamps
  Put32(b, 8);              // target size
  Put32(b, 0);              // icon
  Put32(b, 1);              // show normally
  b += std::string(12, 0);  // hot key and reserved words
  if (link.idList) {
    // The 4 covers the item of two bytes and the two zero bytes that end the list, but not this
    // count itself.
    Put16(b, 4);
    b += "\x02\x00\x00\x00"s;  // an item that the reader skips
  }
  if (!link.localBasePath.empty()) {
    const std::string volume = "\x11\x00\x00\x00\x03\x00\x00\x00\x78\x56\x34\x12\x10\x00\x00\x00\x00"s;
    // Offsets run from the start of the link information. Seven 32-bit fields make 28 (0x1C) and
    // the volume part adds 17, so the path starts at 45. With a path of 26 characters the suffix
    // is at 45 + 26 + 1 = 72 and the whole is 73 bytes.
    const uint32_t header = 0x1C, basePath = header + static_cast<uint32_t>(volume.size());
    const uint32_t suffix = basePath + static_cast<uint32_t>(link.localBasePath.size()) + 1;
    Put32(b, suffix + 1);  // the whole link information
    Put32(b, header);
    Put32(b, 1);  // volume and local base path present
    Put32(b, header);
    Put32(b, basePath);
    Put32(b, 0);
    Put32(b, suffix);
    // The first zero ends the path, the second is the empty suffix.
    b += volume + link.localBasePath + '\0' + '\0';
  }
  // Strings here have a count of 16-bit units in front and no closing zero.
  Put16(b, static_cast<uint16_t>(link.name.size()));
  for (char c : link.name) Put16(b, static_cast<unsigned char>(c));
  if (!link.relativePath.empty()) {
    Put16(b, static_cast<uint16_t>(link.relativePath.size()));
    for (char16_t c : link.relativePath) Put16(b, c);
  }
  Put32(b, 0);  // no extra data
  return b;
}

}  // namespace

TEST(libShortcut, PlainFilesAnswerThemselves) {
  const Catalogue c;
  EXPECT_EQ(c.Resolve(c.links + "/missing.qlnk"), u"");
  for (const char* name : {"/empty.qlnk", "/empty.lnk", "/empty.txt"}) {
    testsupport::WriteBytes(c.links + name, "");
    // An empty link file has no target to follow and answers its own path, just as a file that is
    // no link does.
    EXPECT_EQ(c.Resolve(c.links + name), U(c.links + name)) << name;
  }
  EXPECT_EQ(c.Resolve(c.links + "/y.qsj"), U(c.links + "/y.qsj"));
}

TEST(libShortcut, ReportLinks) {
  const Catalogue c;
  struct Case {
    std::string name, content, target;  // target empty: refused
  };
  const std::string x = c.templates + "/x.qsj";
  // Only the first line counts, and it is joined to the folder of the link, even when it starts
  // with a slash. Row e climbs from Rapporten past plugins to the base and so ends in outside.
  const Case cases[] = {
      {"a.qlnk", "..\\Sjablonen\\x.qsj\r\nmore lines\r\n", x},
      {"b.QLNK", "../Sjablonen/x.qsj", x},
      {"c.qlnk", "\\y.qsj", c.links + "/y.qsj"},  // a leading separator joins without doubling
      {"d.qlnk", "..\\Sjablonen\\.\\sub\\..\\x.qsj\nignored", x},
      {"e.qlnk", "..\\..\\outside\\secret.qsj", ""},  // outside the allowed folders
      {"f.qlnk", "..\\Sjablonen\\notes.txt", ""},     // not a template
      {"g.qlnk", "..\\Sjablonen\\gone.qsj", ""},
      {"h.qlnk", "\r\n", ""},                          // the link's own folder is no file
      {"i.qlnk", "/../../outside/secret.qsj", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    testsupport::WriteBytes(c.links + "/" + k.name, k.content);
    EXPECT_EQ(c.Resolve(c.links + "/" + k.name), U(k.target));
  }
}

TEST(libShortcut, LinksThroughTheFileSystemAreCheckedWhereTheyLead) {
  const Catalogue c;
  fs::create_symlink(c.templates + "/x.qsj", c.links + "/sym.qsj");
  fs::create_symlink(c.outside + "/secret.qsj", c.links + "/escape.qsj");
  fs::create_directory_symlink(c.outside, c.links + "/door");
  fs::create_symlink(c.links + "/nowhere", c.links + "/dangling.qsj");
  // The answer is the real path of the target, not that of the link.
  EXPECT_EQ(c.Resolve(c.links + "/sym.qsj"), U(c.templates + "/x.qsj"));
  EXPECT_EQ(c.Resolve(c.links + "/escape.qsj"), u"");
  EXPECT_EQ(c.Resolve(c.links + "/dangling.qsj"), u"");
  // By its spelling door\secret.qsj stays inside Rapporten; only following the link named door
  // shows that it ends outside.
  testsupport::WriteBytes(c.links + "/door.qlnk", "door\\secret.qsj");
  EXPECT_EQ(c.Resolve(c.links + "/door.qlnk"), u"");
  // The same link is accepted once its target's folder is listed, so the refusal above came from
  // the list.
  EXPECT_EQ(ResolveShortCut(U(c.links + "/escape.qsj"), {U(c.outside)}, u".qsj"), U(c.outside + "/secret.qsj"));
}

TEST(libShortcut, ShellLinks) {
  const Catalogue c;
  struct Case {
    ShellLink link;
    std::string target;
    const char* diagnostic;
  };
  // The drive path of the first row does not exist here, and the relative path gives the answer;
  // the fourth row has that drive path alone and fails.
  const Case cases[] = {
      {{"C:\\Orvelin\\Sjablonen\\x.qsj", u"..\\Sjablonen\\x.qsj"}, c.templates + "/x.qsj", nullptr},
      {{"", u".\\y.qsj", "", false}, c.links + "/y.qsj", nullptr},
      {{c.templates + "/x.qsj", u""}, c.templates + "/x.qsj", nullptr},  // a local path of this machine
      {{"C:\\Orvelin\\Sjablonen\\x.qsj", u""}, "", "Unable to resolve IShellLink"},
      {{"\\\\server\\share\\x.qsj", u""}, "", "Unable to resolve IShellLink"},
      {{"", u"..\\..\\outside\\secret.qsj"}, "", "not allowed"},
  };
  int n = 0;
  for (const Case& k : cases) {
    const std::string path = c.links + "/link" + std::to_string(++n) + ".lnk";
    SCOPED_TRACE(path);
    testsupport::WriteBytes(path, ShellLinkBytes(k.link));
    // Made anew for each link, so a message from an earlier one cannot satisfy the check.
    DiagnosticTexts diagnostics;
    EXPECT_EQ(c.Resolve(path), U(k.target));
    if (k.diagnostic) {
      EXPECT_GT(diagnostics.all().Pos(U(k.diagnostic)), 0) << diagnostics.all();
    }
  }
}

TEST(libShortcut, DamagedShellLinksAnswerEmpty) {
  const Catalogue c;
  const std::u16string relative = u"..\\Sjablonen\\x.qsj";
  const std::string good = ShellLinkBytes({"", relative});
  std::string wrongClass = good;
  // The class id fills bytes 4 to 19, so byte 5 breaks it and nothing else.
  wrongClass[5] = 'X';
  std::string hugeCount = good;
  // From the end: 4 bytes of extra data, 36 bytes for 18 characters, then the high byte of their
  // count. The count goes from 0x0012 to 0x7F12, or 32530 characters.
  hugeCount[hugeCount.size() - 4 - 2 * relative.size() - 1] = '\x7F';  // the relative path runs past the end
  // The first input stops inside the 76-byte header; the second loses the extra data and the last
  // three characters of the relative path.
  const std::string inputs[] = {good.substr(0, 40), good.substr(0, good.size() - 10), wrongClass, hugeCount,
                                "not a link at all"};
  int n = 0;
  for (const std::string& bytes : inputs) {
    const std::string path = c.links + "/bad" + std::to_string(++n) + ".Lnk";
    testsupport::WriteBytes(path, bytes);
    DiagnosticTexts diagnostics;
    EXPECT_EQ(c.Resolve(path), u"") << n;
    EXPECT_GT(diagnostics.all().Pos(u"ResolveShortCut (2): "), 0) << n;
  }
}
