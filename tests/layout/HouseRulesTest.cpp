// The house rules on the program's own sources, each with a small planted tree that shows it
// catches what it is for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "HouseRules.h"
#include "SourceTree.h"

namespace fs = std::filesystem;
using namespace layout;

namespace {

// Inclusive: a class with exactly this many passes. The number also stands in the name of a test,
// which a static_assert there ties to this constant.
constexpr int kMaxMemberFunctions = 100;

// Known breaches that work in progress removes; an entry no longer needed fails the test, so the
// list only shrinks.
const std::set<std::string> kWidgetsIncludeExceptions = {};

Layers ProgramLayers() {
  std::ifstream in(ORVELIN_LAYERS_FILE);
  // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot stand
  // in a function that returns one. The caller goes on with whatever the parser makes of the
  // unreadable stream, but the test has already failed.
  EXPECT_TRUE(in) << "no layers file: " << ORVELIN_LAYERS_FILE;
  return ParseLayers(in);
}

// The part of a finding before its first ": " or " (": the file, or the file and the class.
std::string Key(const std::string& finding, const std::string& end) { return finding.substr(0, finding.find(end)); }

// The findings the exceptions do not cover, and the exceptions no finding needs.
void ExpectOnlyKnown(const std::vector<std::string>& findings, const std::set<std::string>& exceptions,
                     const std::string& keyEnd, const std::string& rule) {
  std::vector<std::string> fresh;
  std::set<std::string> used;
  for (const auto& finding : findings) {
    // The key decides how wide an exception is: with ": " as its end, `tree/Tree.cpp: QLabel`
    // gives `tree/Tree.cpp`, so one entry covers every such include of that file. Without the end
    // mark the whole finding is the key.
    const std::string key = Key(finding, keyEnd);
    if (exceptions.count(key)) {
      used.insert(key);
    } else {
      fresh.push_back(finding);
    }
  }
  // The second direction: an entry that matched nothing fails too, so an exception cannot linger
  // and hide a later breach in the same file.
  std::vector<std::string> stale;
  for (const auto& exception : exceptions) {
    if (!used.count(exception)) stale.push_back(exception);
  }
  EXPECT_TRUE(fresh.empty()) << rule << ":\n" << Join(fresh);
  EXPECT_TRUE(stale.empty()) << "known exceptions that no longer break " << rule << " (remove them):\n"
                             << Join(stale);
}

// ORVELIN_HOME must be set, as getenv gives null otherwise and no path can be built from that.
// Give each test a name of its own: the rules walk whole folders, so files from another test's
// tree would add findings.
fs::path PlantedRoot(const std::string& name) { return fs::path(std::getenv("ORVELIN_HOME")) / name; }

// The doors of the tree past its stores, and the floors that may open them: the registry of every
// file stays in the tree; the files as they are go to the repair and the conversion; the text pools
// themselves to the floors that work on them in bulk (conversion, split and backup, the repair, the
// GEDCOM import and export). Every other floor asks the text store.
struct Door {
  // Matched as a whole word in the code, with upper and lower case kept apart.
  const char* name;
  std::vector<std::string> floors;
};
// A floor covers what lies below it but not names that merely begin alike, so `treefiles` has to
// be listed beside `tree`, while `checks/repair` already holds `checks/repair/dialogs`.
const std::vector<Door> kTreeDoors = {
    {"GetRegistry", {"tree"}},
    {"TreeRepairFiles", {"tree", "checks/repair", "treefiles"}},
    {"GetTextPool", {"tree", "treefiles", "checks/repair", "gedcom"}},
};

std::vector<std::string> TranslateFolders(const Layers& layers) {
  // Added by hand so that their files are walked whether or not the layers name them.
  std::set<std::string> tops = {"tests", "bench"};
  // Cuts each folder to its first part: `checks/repair/dialogs` and `checks/repair` both give
  // `checks`, and a name without a slash stays whole. The set then keeps the recursive walk from
  // visiting a folder twice.
  for (const auto& [folder, uses] : layers) tops.insert(folder.substr(0, folder.find('/')));
  return {tops.begin(), tops.end()};
}

}  // namespace

TEST(HouseRules, QtWidgetsHeadersOnlyInTheWindowLayer) {
  const Layers layers = ProgramLayers();
  // If the folder were missing from the layers, the exemption in WidgetsIncludes would no longer
  // stand for a real layer.
  ASSERT_TRUE(layers.count(kWidgetsFolder));
  // A header counts as a Widgets header when it exists in this folder. With a wrong path nearly
  // nothing would be recognised and the test would pass without checking, so one known header is
  // looked for first.
  ASSERT_TRUE(fs::exists(fs::path(ORVELIN_QT_WIDGETS_DIR) / "QWidget")) << ORVELIN_QT_WIDGETS_DIR;
  const auto findings = WidgetsIncludes(ORVELIN_SOURCE_ROOT, layers, ORVELIN_QT_WIDGETS_DIR);
  ExpectOnlyKnown(findings, kWidgetsIncludeExceptions, ": ", "Qt Widgets headers outside " + std::string(kWidgetsFolder));
}

TEST(HouseRules, NoClassOutsideTheWindowLayerHasOver100MemberFunctions) {
  // Fails the build when the constant changes and the name of this test does not.
  static_assert(kMaxMemberFunctions == 100);
  const auto findings = LargeClasses(ORVELIN_SOURCE_ROOT, ProgramLayers(), kMaxMemberFunctions);
  EXPECT_TRUE(findings.empty()) << "classes of over " << kMaxMemberFunctions << " member functions:\n"
                                << Join(findings);
}

TEST(HouseRules, NoQtInTheDataLibraries) {
  const Layers layers = ProgramLayers();
  const std::vector<std::string> data = DataFolders(layers);
  // The rule must see the data layers and leave the window and platform layers alone.
  for (const char* folder : {"core", "tree", "reports/engine", "gedcom"}) {
    // A folder missing here would drop out of the Qt check without a sound, because
    // QtInDataLibraries passes over what DataFolders does not list.
    EXPECT_NE(std::find(data.begin(), data.end(), folder), data.end()) << folder;
  }
  // These drop out in three ways: `ui` by its name, the platform folders by their prefix, and the
  // other two by what the layers say they use.
  for (const char* folder : {"ui", "reports/ui", "settings/dialogs", "platform/runtime", kWidgetsFolder}) {
    EXPECT_EQ(std::find(data.begin(), data.end(), folder), data.end()) << folder;
  }
  const auto findings = QtInDataLibraries(ORVELIN_SOURCE_ROOT, layers);
  EXPECT_TRUE(findings.empty()) << "Qt in a data library:\n" << Join(findings);
}

TEST(HouseRules, TrIsDefinedOnlyInTheTranslationHeader) {
  const Layers layers = ProgramLayers();
  // Walks whole top folders, so the window layer and the tests are held to this rule as well.
  const auto findings = OwnTranslateHelpers(ORVELIN_SOURCE_ROOT, TranslateFolders(layers));
  EXPECT_TRUE(findings.empty()) << "files with a Tr of their own:\n" << Join(findings);
}

TEST(HouseRules, TheTreesDoorsAreOpenedOnlyOnTheirFloors) {
  const Layers layers = ProgramLayers();
  for (const Door& door : kTreeDoors) {
    // Only EXPECT is used in the loop, so a breach at one door does not keep the others from being
    // checked.
    const auto findings = DoorsOutsideFloors(ORVELIN_SOURCE_ROOT, layers, door.name, door.floors);
    EXPECT_TRUE(findings.empty()) << door.name << " outside its floors:\n" << Join(findings);
  }
}

// The open tree is called tree (tree_, Tree) everywhere; the Dutch words of its class and of the
// interface's texts stay in strings and comments.
TEST(HouseRules, TheOpenTreeHasOneName) {
  const Layers layers = ProgramLayers();
  // An underscore is a word character, so a search for `stamboom` does not find `stamboom_`, and
  // both are listed. Case counts too: the class name Stamboom matches none of the four.
  for (const char* other : {"stamboom", "stamboom_", "Boom", "boom"}) {
    // With no floors, every library file is searched.
    const auto findings = DoorsOutsideFloors(ORVELIN_SOURCE_ROOT, layers, other, {});
    EXPECT_TRUE(findings.empty()) << "the open tree named " << other << ":\n" << Join(findings);
  }
}

// A door named in code outside its floors is reported; on a floor, below one, in a comment or a
// string, or as part of a longer name it is not.
TEST(HouseRules, ADoorOutsideItsFloorsIsReported) {
  const fs::path root = PlantedRoot("doors");
  // Each row sets one case: use on a floor, below one and outside; the name in a comment, in a
  // string and inside a longer word; an include only; and the text store as the allowed way to a
  // text.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"tree/Stamboom.h", "class Stamboom { const Registry& GetRegistry() const; };\n"},
      {"checks/repair/Herstel.cpp", "void f(Stamboom& t) { TreeRepairFiles(t).filePersoon.Count(); }\n"},
      {"checks/repair/dialogs/Venster.cpp", "void g(Stamboom& t) { TreeRepairFiles(t).Registry(); }\n"},
      {"lists/Lijst.cpp", "void h(Stamboom& t) { for (auto& f : t.GetRegistry()) {} }\n"},
      {"lists/Vervanging.cpp", "TreeRepairFiles Files() { return TreeRepairFiles(tree_); }\n"},
      {"lists/Namen.cpp", "// TreeRepairFiles(t) and GetRegistry() in a comment\n"
                          "const char* s = \"GetRegistry\";\nint MyGetRegistryCount(); int TreeRepairFilesSeen;\n"},
      {"ui/Venster.h", "#include \"tree/TreeRepairFiles.h\"\n"},
      {"gedcom/Import.cpp", "uint32_t i(Stamboom& t) { return t.GetTextPool(orvfPlaats)->WriteString(u\"x\", true); }\n"},
      {"reports/engine/Tags.cpp", "UnicodeString n(const Stamboom* t) { return t->GetTextPool(orvfPlaats)->getText(1); }\n"},
      {"reports/engine/Teksten.cpp", "UnicodeString p(const Stamboom& t) { return t.Teksten().Text(orvfPlaats, 1); }\n"},
  };
  for (const auto& [path, text] : files) WriteFile(root / path, text);
  // Each line is a folder, a colon and the folders it uses; none are needed here, since only the
  // folder names matter to this rule.
  std::istringstream text("tree:\nchecks/repair:\nchecks/repair/dialogs:\ngedcom:\nlists:\nreports/engine:\nui:\n");
  const Layers layers = ParseLayers(text);
  // Stamboom.h names GetRegistry too but lies in `tree`. Namen.cpp has it in a comment, in a
  // string and within MyGetRegistryCount, none of which is a whole word of code.
  EXPECT_EQ(DoorsOutsideFloors(root, layers, "GetRegistry", {"tree"}),
            std::vector<std::string>{"lists/Lijst.cpp: GetRegistry"});
  // Venster.cpp in `checks/repair/dialogs` is covered by the floor above it. Vervanging.cpp names
  // the door twice and still gives a single finding.
  EXPECT_EQ(DoorsOutsideFloors(root, layers, "TreeRepairFiles", {"tree", "checks/repair"}),
            std::vector<std::string>{"lists/Vervanging.cpp: TreeRepairFiles"});
  // Import.cpp makes the same call but `gedcom` is a floor here; Teksten.cpp reaches its text
  // without naming the door.
  EXPECT_EQ(DoorsOutsideFloors(root, layers, "GetTextPool", {"tree", "checks/repair", "gedcom"}),
            std::vector<std::string>{"reports/engine/Tags.cpp: GetTextPool"});
}

TEST(HouseRules, AWidgetsIncludeOutsideTheWindowLayerIsReported) {
  const fs::path root = PlantedRoot("widgets");
  // Both spellings of the include stand in the window layer, where neither may be reported.
  WriteFile(root / "platform/widgets/Forms.h", "#include <QWidget>\n#include <QtWidgets/QLabel>\n");
  // QFontMetrics is a Qt header but belongs to Qt GUI, so it shows that the rule looks at the
  // module and not at the letter Q. The commented include must stay out as well.
  WriteFile(root / "tree/Tree.cpp",
            "#include <QLabel>\n#include <QtWidgets/QTableView>\n#include <QFontMetrics>\n#include <vector>\n"
            "// #include <QPushButton>\n#include \"tree/Tree.h\"\n");
  WriteFile(root / "tree/Tree.h", "#pragma once\n  #  include <QtWidgets>\n");
  std::istringstream text("platform/widgets:\ntree:\n");
  const auto found = WidgetsIncludes(root, ParseLayers(text), ORVELIN_QT_WIDGETS_DIR);
  // Compared as sets, so the order in which the files are read does not matter.
  const std::set<std::string> got(found.begin(), found.end());
  const std::set<std::string> want = {"tree/Tree.cpp: QLabel", "tree/Tree.cpp: QtWidgets/QTableView",
                                      "tree/Tree.h: QtWidgets"};
  EXPECT_EQ(got, want);
}

TEST(HouseRules, QtInADataLibraryIsReportedOutsideTheWindowAndPlatformLayers) {
  const fs::path root = PlantedRoot("qt");
  WriteFile(root / "tree/Names.h",
            "#pragma once\n#include <QString>\n#include <vector>\nstruct N { QString name; std::vector<int> ids; };\n");
  // Covers the forms Names.h lacks: an include with blanks around its # and a module folder, a
  // scalar type, and the call that hands out a Qt value.
  WriteFile(root / "tree/Bytes.cpp",
            "#include \"tree/Names.h\"\n  #  include <QtCore/QFile>\n"
            "void f(const UnicodeString& s) { QByteArray b; qint64 n = 0; auto q = s.qt(); }\n");
  // Tag words, literals and comments name no Qt type.
  WriteFile(root / "tree/Tags.cpp",
            "// QString in a comment\nconst char16_t* k = u\"QString\";\nint QUAY = X(QUAY) + ttQUAY;\n"
            "int Quantity(); int qt = 0;\n");
  // These three files hold plain Qt and must give nothing, each in a folder that DataFolders
  // leaves out for a different reason: its name, its prefix, or what it uses.
  WriteFile(root / "ui/Form.cpp", "#include <QString>\nQString s;\n");
  WriteFile(root / "platform/runtime/Text.h", "#include <QString>\nclass T { QString s_; };\n");
  WriteFile(root / "reports/ui/Window.cpp", "#include <QByteArray>\nQByteArray b;\n");
  // `tree` uses a platform folder and still counts as a data library; `reports/ui` does not,
  // because it uses `ui`.
  std::istringstream text(
      "platform/runtime:\nplatform/widgets: platform/runtime\ntree: platform/runtime\n"
      "ui: tree platform/widgets\nreports/ui: ui tree\n");
  const auto found = QtInDataLibraries(root, ParseLayers(text));
  const std::set<std::string> got(found.begin(), found.end());
  // An include and a type are separate findings, so Names.h gives two for QString. The std::vector
  // beside them gives none.
  const std::set<std::string> want = {"tree/Names.h: <QString>",        "tree/Names.h: QString",
                                      "tree/Bytes.cpp: <QtCore/QFile>", "tree/Bytes.cpp: QByteArray",
                                      "tree/Bytes.cpp: qint64",         "tree/Bytes.cpp: qt()"};
  EXPECT_EQ(got, want);
}

// What counts as a member function: a table of class bodies and the count each must give.
TEST(HouseRules, MemberFunctionsAreCountedPerClass) {
  struct Case {
    const char* code;
    std::map<std::string, int> counts;
  };
  // How the counts come about: in A the constructor, destructor, f and g make 4; S holds only data
  // that looks like functions, so 0; C declares five and its deleted copy constructor drops out,
  // leaving 4; D has a constructor with an initialiser list and a template, 2; O keeps only z, as
  // its two friends, alias, typedef and enum do not count and In is counted apart; Q has one slot,
  // one signal and one private function; Fwd gets no entry, being only declared.
  const std::vector<Case> cases = {
      {"class A { public: A(); ~A(); void f() const; int g(int x = (1 + 2)) { return x; } };", {{"A", 4}}},
      {"struct S { int a = 0; int b{1}; std::function<void(int)> cb; void (*fp)(int); int arr[3]; };", {{"S", 0}}},
      {"class C { C(const C&) = delete; C& operator=(const C&) = default; bool operator<(const C&) const;"
       " void operator()(int); explicit operator bool() const; };",
       {{"C", 4}}},
      {"class D : public Base<int, char> { D() : a_(1), b_{2} {} template <class T> void t(T); int a_, b_; };",
       {{"D", 2}}},
      {"class O { struct In { void x(); void y(); }; enum class K { A, B }; friend class F; friend void h();"
       " using P = int; typedef int Q; void z(); };",
       {{"O", 1}, {"O::In", 2}}},
      {"class Q { Q_OBJECT\n public slots: void a(); signals: void b(); private: void c() {} };", {{"Q", 3}}},
      {"template <class T, class U> class T2 { void f(); }; class Fwd; struct G { void f(); } g;",
       {{"T2", 1}, {"G", 1}}},
  };
  // The code of the case is printed on failure, since all cases share this one line.
  for (const Case& c : cases) EXPECT_EQ(MemberFunctionCounts(c.code), c.counts) << c.code;
  // Comments, strings and preprocessor lines are not code.
  const std::string code = CodeOnly(
      "class K {\n  // void commented();\n  /* void block(); */\n#define M(x) void x();\n"
      "  const char* s = \"void f(); }\";\n  char c = '}';\n  void real();\n};\n");
  // Only real() is left. Unblanked, the closing brace in the string would end K before real() is
  // reached, and the macro would add a function of its own.
  EXPECT_EQ(MemberFunctionCounts(code), (std::map<std::string, int>{{"K", 1}}));
}

TEST(HouseRules, AClassOverTheLimitIsReportedOutsideTheWindowLayerOnly) {
  // Builds a class with exactly the given number of declarations, F0 to F(n - 1), so the test
  // follows the constant when it changes.
  auto classOf = [](int functions) {
    std::string code = "class Big {\n public:\n";
    for (int i = 0; i < functions; ++i) code += "  void F" + std::to_string(i) + "();\n";
    return code + "};\n";
  };
  const fs::path root = PlantedRoot("classes");
  // One over, exactly at, and far over the limit: 101 is reported, 100 is not, and 140 is passed
  // over because of its folder alone.
  WriteFile(root / "tree/Big.h", classOf(kMaxMemberFunctions + 1));
  WriteFile(root / "tree/Fits.h", classOf(kMaxMemberFunctions));
  WriteFile(root / "platform/widgets/Window.h", classOf(kMaxMemberFunctions + 40));
  std::istringstream text("platform/widgets:\ntree:\n");
  EXPECT_EQ(LargeClasses(root, ParseLayers(text), kMaxMemberFunctions),
            std::vector<std::string>{"tree/Big.h: Big (" + std::to_string(kMaxMemberFunctions + 1) + ")"});
}

TEST(HouseRules, AnOwnTrIsReportedButCallsAreNot) {
  const fs::path root = PlantedRoot("translate");
  // Defines Tr in earnest, and `core` is among the folders searched below, so its absence from the
  // result shows the exemption at work.
  WriteFile(root / "core/Translate.h", "inline UnicodeString Tr(const UnicodeString& t) { return t; }\n");
  // Folder `a` holds one file for each way to define or declare Tr; `b` holds only calls, a
  // comment, a string, member calls through "." and "->", and longer names that merely begin with
  // Tr.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"a/Function.cpp", "static UnicodeString Tr(const char16_t* t)\n{\n  return t;\n}\n"},
      {"a/Reference.h", "const UnicodeString& Tr(const char16_t* t);\n"},
      {"a/Lambda.cpp", "void f() { auto Tr = [](const char16_t* t) { return t; }; }\n"},
      {"a/Macro.h", "#define Tr(x) Translate(x)\n"},
      {"a/Member.h", "class W {\n  UnicodeString Tr(int id) const { return {}; }\n};\n"},
      {"b/Calls.cpp", "void f() { UnicodeString a = Tr(u\"x\"); g(Tr(u\"y\")); if (Tr(a) == b) {} return Tr(c); }\n"
                      "// UnicodeString Tr(const char16_t* t) { }\nconst char* s = \"UnicodeString Tr(x) {\";\n"},
      {"b/Others.cpp", "UnicodeString Translated(int x) { return o.Tr(x) + p->Tr(y); }\nint TrCount();\n"},
  };
  for (const auto& [path, text] : files) WriteFile(root / path, text);
  const auto found = OwnTranslateHelpers(root, {"a", "b", "core"});
  // The order is fixed: the findings come out of a set, sorted by path, so the vectors can be
  // compared directly.
  EXPECT_EQ(found, (std::vector<std::string>{"a/Function.cpp", "a/Lambda.cpp", "a/Macro.h", "a/Member.h",
                                             "a/Reference.h"}));
}
