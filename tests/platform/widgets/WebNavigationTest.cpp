#include "platform/widgets/WebNavigation.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "tests/support/TestSupport.h"

namespace {

struct AddressCase {
  const char* address;  // "@/" stands for the scratch folder
  NavigationTarget::Kind kind;
  const char* text;
  const char* path;
  const char* fragment;
};

UnicodeString InFolder(const char* text, const std::string& folder) {
  std::string s(text);
  if (const size_t at = s.find("@/"); at != std::string::npos) s.replace(at, 1, folder);
  return UnicodeString::FromUtf8(s);
}

TEST(WebNavigation, TargetOfAddress) {
  const std::string folder = testsupport::ScratchFolder("pages");
  testsupport::WriteBytes(folder + "/info.html", "<p>x</p>");
  testsupport::WriteBytes(folder + "/what?.html", "<p>x</p>");
  const AddressCase cases[] = {
      {"", NavigationTarget::Blank, "about:blank", "", ""},
      {"  ABOUT:BLANK ", NavigationTarget::Blank, "about:blank", "", ""},
      {"https://host/a%20b?q=%5Bx%5D#top", NavigationTarget::WebAddress, "https://host/a b?q=[x]#top", "", ""},
      {"HTTP://host/", NavigationTarget::WebAddress, "http://host/", "", ""},
      {"https://wie:geheim@host:8443/", NavigationTarget::WebAddress, "https://wie:geheim@host:8443/", "", ""},
      {"mailto:someone@host", NavigationTarget::Unsupported, "mailto:someone@host", "", ""},
      {"javascript:alert(1)", NavigationTarget::Unsupported, "javascript:alert(1)", "", ""},
      {"about:config", NavigationTarget::Unsupported, "about:config", "", ""},
      {"@/info.html", NavigationTarget::LocalFile, "@/info.html", "@/info.html", ""},
      // A query or fragment after a path of an existing file.
      {"@/info.html?info=orvelin", NavigationTarget::LocalFile, "@/info.html?info=orvelin", "@/info.html", ""},
      {"@/info.html?info=eigen#deel 2", NavigationTarget::LocalFile, "@/info.html?info=eigen#deel 2", "@/info.html", "deel 2"},
      // A name that holds "?" itself.
      {"@/what?.html", NavigationTarget::LocalFile, "@/what?.html", "@/what?.html", ""},
      {"@/sub/../info.html", NavigationTarget::LocalFile, "@/info.html", "@/info.html", ""},
      {"file://@/a%20b.html", NavigationTarget::LocalFile, "@/a b.html", "@/a b.html", ""},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.address);
    const NavigationTarget target = TargetOfAddress(InFolder(c.address, folder));
    EXPECT_EQ(target.TargetKind, c.kind);
    EXPECT_EQ(target.Text, InFolder(c.text, folder));
    EXPECT_EQ(target.Path, InFolder(c.path, folder));
    EXPECT_EQ(target.Fragment, UnicodeString(c.fragment));
  }
  // A web address keeps its encoded form for the browser it is handed to.
  EXPECT_EQ(TargetOfAddress(u"https://host/a%20b?q=%5Bx%5D").Url, "https://host/a%20b?q=%5Bx%5D");
  // A relative path is taken from the current folder.
  EXPECT_EQ(TargetOfAddress(u"info.html").Path, ExpandFileName(u"info.html"));
}

struct LinkCase {
  const char* href;
  NavigationTarget::Kind kind;
  const char* text;  // "@/" stands for the page's folder
};

TEST(WebNavigation, TargetOfLinkResolvesAgainstThePage) {
  const std::string folder = "/data/rapport 1";
  const UnicodeString page = u"file:///data/rapport%201/page.html";
  const LinkCase cases[] = {
      {"b.html", NavigationTarget::LocalFile, "@/b.html"},
      {"sub/x%20y.html?info=orvelin", NavigationTarget::LocalFile, "@/sub/x y.html?info=orvelin"},
      {"../boven.html", NavigationTarget::LocalFile, "/data/boven.html"},
      {"#bron", NavigationTarget::LocalFile, "@/page.html#bron"},
      {"", NavigationTarget::LocalFile, "@/page.html"},
      // The markers of the window code survive, with what follows them readable.
      {"[JUMP]1234", NavigationTarget::LocalFile, "@/[JUMP]1234"},
      {"[REPORT]Genealogie.qsj", NavigationTarget::LocalFile, "@/[REPORT]Genealogie.qsj"},
      {"[PLUGIN]https://host/p%20q.qplg", NavigationTarget::LocalFile, "@/[PLUGIN]https://host/p q.qplg"},
      {"https://www.example.org/x%5By%5D", NavigationTarget::WebAddress, "https://www.example.org/x[y]"},
      {"http://host", NavigationTarget::WebAddress, "http://host"},
      {"mailto:iemand", NavigationTarget::Unsupported, "mailto:iemand"},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.href);
    const NavigationTarget target = TargetOfLink(UnicodeString::FromUtf8(c.href), page);
    EXPECT_EQ(target.TargetKind, c.kind);
    EXPECT_EQ(target.Text, InFolder(c.text, folder));
  }
  EXPECT_EQ(TargetOfLink(u"#bron", page).Fragment, "bron");
  EXPECT_TRUE(SameDocument(TargetOfLink(u"#bron", page), TargetOfLink(u"page.html", page)));
  EXPECT_FALSE(SameDocument(TargetOfLink(u"page.html?info=eigen", page), TargetOfLink(u"page.html", page)));
  // A page without a file of its own places its links in the current folder.
  EXPECT_EQ(TargetOfLink(u"x.html", u"about:blank").Path,
            IncludeTrailingPathDelimiter(FileSystem::CurrentFolder()) + u"x.html");
}

TEST(WebNavigation, DecodeHtml) {
  const struct {
    std::string bytes;
    const char16_t* text;
  } cases[] = {
      {"<p>caf\xC3\xA9</p>", u"<p>café</p>"},                                 // valid UTF-8
      {"<p>caf\xE9</p>", u"<p>café</p>"},                                     // otherwise Windows-1252
      {"\xEF\xBB\xBF<p>\xC3\xA9</p>", u"<p>é</p>"},                           // byte-order mark
      {std::string("\xFF\xFE<\0p\0>\0", 8), u"<p>"},                          // UTF-16 with its mark
      {"<meta charset=\"windows-1252\"><p>\xC3\xA9</p>", u"<meta charset=\"windows-1252\"><p>Ã©</p>"},
      {"<META http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">\x80",
       u"<META http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">€"},
      {"<meta charset=utf-8><p>\xE9</p>", u"<meta charset=utf-8><p>é</p>"},  // declared UTF-8, but it is not
      {"<meta charset='iso-8859-15'>\xA4", u"<meta charset='iso-8859-15'>€"},   // another code page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(DecodeHtml(c.bytes), UnicodeString(c.text));
  }
}

}  // namespace
