// Protected sections and path variables in the free texts that outputs write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tree/RecordTreeFixture.h"
#include "tree/StamboomTeksten.h"

namespace {

// Sets folders in the tree's settings and asks the tree to expand texts or list the files they
// name. A test that leaves a variable unset relies on its folder being empty in a new tree.
class PathVariables : public ::testing::Test {
 protected:
  // The folders as the tree's settings hold them (index 0 the material folder, 1-4 the aliases),
  // set here as the person's own choice.
  void Set(int variable, const UnicodeString& folder) {
    // Variable 0 goes to FilesPath and the others shift down by one, so $ORVELIN2 is read from
    // Alias at index 1.
    StamboomSettings& settings = tree->GetSettings();
    (variable == 0 ? settings.FilesPath : settings.Alias.at(variable - 1)) = folder;
    settings.Chosen.Folders.push_back(folder);
  }
  // Keeps the order and the repeats of the tree's answer.
  std::vector<std::string> Files(const UnicodeString& text) {
    std::vector<std::string> files;
    const auto list = tree->Teksten().GetPadVariabeleBestanden(text);
    for (int i = 0; i < list->Count(); ++i) files.push_back((*list)[i].ToUtf8());
    return files;
  }

  recordtest::TreeScope tree;
};

// Mode 0 cuts the sections, 1 keeps their text without the markers, 2 leaves the text alone, and 3
// and -1 give an empty text. Sections nest: in "a[*b[*c*]d*]e" the d still lies inside the outer
// one. An open section runs to the end of the text, and a closing marker without an opening one is
// dropped.
TEST_F(PathVariables, ProtectedSections) {
  struct Case {
    const char16_t* text;
    int mode;
    const char16_t* result;
  } cases[] = {
      {u"a[*b*]c", 0, u"ac"},         {u"a[*b[*c*]d*]e", 0, u"ae"}, {u"a*]b", 0, u"ab"},
      {u"a[*b", 0, u"a"},             {u"a[*b*]c", 1, u"abc"},      {u"a[*b[*c*]d*]e", 1, u"abcde"},
      {u"a[*b*]c", 2, u"a[*b*]c"},    {u"a[*b*]c", 3, u""},         {u"a[*b*]c", -1, u""},
      {u"", 2, u""},                  {u"*]*]x[*", 0, u"x"},        {u"geheim", 1, u"geheim"},
      // A lone "[" or "*" is no marker, in any mode.
      {u"a*b [c] *", 0, u"a*b [c] *"}, {u"[ *", 1, u"[ *"},         {u"*[", 2, u"*["},
      {u"x[**]y", 0, u"xy"},          {u"x[**]y", 1, u"xy"},        {u"[*]", 0, u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tree->Teksten().ExpandPadVariabelen(c.text, c.mode, false), UnicodeString(c.result))
        << UnicodeString(c.text).ToUtf8() << " mode " << c.mode;
  }
}

TEST_F(PathVariables, VariablesReplacedOnce) {
  Set(0, u"/data/Materiaal");
  Set(2, u"/data/twee");
  // This folder contains its own variable name. Scanning the replaced text again would go on
  // without end, so the name has to survive in the result.
  Set(3, u"/data/$ORVELIN3");
  struct Case {
    const char16_t* text;
    bool empty;
    const char16_t* result;
  } cases[] = {
      {u"$MATERIAAL/foto.jpg", false, u"/data/Materiaal/foto.jpg"},
      {u"$MATERIAAL/foto.jpg", true, u"/foto.jpg"},
      {u"$materiaal/foto.jpg", false, u"$materiaal/foto.jpg"},
      {u"$ORVELIN2/a $ORVELIN2/b", false, u"/data/twee/a /data/twee/b"},
      {u"$ORVELIN3/x", false, u"/data/$ORVELIN3/x"},
      {u"$ORVELIN1/x", false, u"/x"},  // unset: removed
      {u"[*$MATERIAAL/geheim.jpg*] open", false, u" open"},
      {u"kost $5, zie $MATERIAAL", false, u"kost $5, zie /data/Materiaal"},
      {u"$ORVELIN $", false, u"$ORVELIN $"},
  };
  // Mode 0 also cuts protected sections, so a variable inside one leaves nothing. The last
  // argument set to true drops the variable instead of filling in its folder.
  for (const Case& c : cases) {
    EXPECT_EQ(tree->Teksten().ExpandPadVariabelen(c.text, 0, c.empty), UnicodeString(c.result))
        << UnicodeString(c.text).ToUtf8();
  }
}

TEST_F(PathVariables, FilesNamedInAText) {
  Set(0, u"/data/Materiaal");
  // Ends in a slash, so none is added and the result is "/data/een/sub/c.png". The material folder
  // has none and gets one, which gives a double slash before "/a.jpg".
  Set(1, u"/data/een/");
  const UnicodeString html =
      u"<img src=\"$MATERIAAL/a.jpg\"><img src=\"$ORVELIN1sub/c.png\"><img src=\"$MATERIAAL/b.jpg\"> "
      u"<img src=\"$MATERIAAL/a.jpg\">";
  // The files come per variable and then by place in the text, so c.png is last although it stands
  // second. A file named twice is listed twice.
  const std::vector<std::string> expected = {"/data/Materiaal//a.jpg", "/data/Materiaal//b.jpg",
                                             "/data/Materiaal//a.jpg", "/data/een/sub/c.png"};
  EXPECT_EQ(Files(html), expected);
  // A text written on Windows; an occurrence without a quote after it names nothing.
  EXPECT_EQ(Files(u"src=\"$MATERIAAL\\map\\d.jpg\" en $MATERIAAL/e.jpg"),
            std::vector<std::string>{"/data/Materiaal//map/d.jpg"});
  EXPECT_TRUE(Files(u"").empty());
}

TEST_F(PathVariables, FilesOutsideTheFolderAreNotListed) {
  Set(0, u"/data/Materiaal");
  const char16_t* refused[] = {
      u"$MATERIAAL/../../home/user/.ssh/id_rsa\"",
      u"$MATERIAAL\\..\\geheim.txt\"",
      u"$MATERIAAL/a/../../b\"",
      u"$MATERIAAL..\"",
      u"$MATERIAAL/..\"",
  };
  // The texts end in a quote because without one they would name nothing for that reason alone.
  // What refuses them is ".." as a whole path part, with either kind of slash; dots inside a name,
  // as in a..b.jpg, are accepted.
  for (const char16_t* text : refused) EXPECT_TRUE(Files(text).empty()) << UnicodeString(text).ToUtf8();
  EXPECT_EQ(Files(u"$MATERIAAL/a..b.jpg\""), std::vector<std::string>{"/data/Materiaal//a..b.jpg"});

  // Without a folder the file part would be a path from the root.
  EXPECT_TRUE(Files(u"$ORVELIN4/etc/passwd\"").empty());
}

}  // namespace
