/*
 * Checks TIniFile by the exact bytes it leaves on disk as well as by the values it reads back. The
 * tests lay out a file in a scratch folder, change it through the class and compare the result,
 * since encoding, line ends and lines it does not understand have to survive a write. A write is
 * on disk when the call returns, and a read picks up what others changed meanwhile, so several
 * objects can work on one path. A refused write throws and leaves the file as it was.
 */
#include "platform/runtime/IniFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Exception.h"
#include "tests/support/TestSupport.h"

using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

namespace {

// These four functions turn an expected text into the bytes of a file, with the byte order mark in
// front where the encoding carries one. They share one signature so that a test table can hold
// them.
std::string Cp1252(const UnicodeString& text) { return CodePage::ToCp1252(text); }
std::string Utf8(const UnicodeString& text) { return text.ToUtf8(); }
std::string Utf8Bom(const UnicodeString& text) { return "\xEF\xBB\xBF" + text.ToUtf8(); }
std::string Utf16LE(const UnicodeString& text) { return "\xFF\xFE" + text.ToUtf16LE(); }

std::string NewPath(const std::string& name) { return ScratchFolder("ini") + "/" + name; }

UnicodeString U(const std::string& path) { return UnicodeString::FromUtf8(path); }

}  // namespace

TEST(IniFile, Cp1252FileKeepsUnknownLinesAndItsEncoding) {
  const std::string path = NewPath("Orvelin.ini");
  const std::string head =
      "; written by hand\r\n[Main]\r\nLanguage=fran\xE7" "ais\r\nRecent=C:\\Stambomen\\Jansen.qvd\r\n";
  // Reading trims the spaces around a key and its value but keeps those inside the value, while on
  // disk the line stays as typed. The last line has no equals sign and must survive too.
  const std::string tail = "\r\n[Onbekend]\r\n  Iets = blijft  zoals het is \r\ngeen sleutel\r\n";
  WriteBytes(path, head + tail);
  TIniFile ini(U(path));
  EXPECT_EQ(ini.ReadString(u"Main", u"Language", u""), u"français");
  EXPECT_EQ(ini.ReadString(u"Onbekend", u"Iets", u""), u"blijft  zoals het is");

  // A new key goes at the end of its section, before the blank line; every other byte stays.
  ini.WriteString(u"Main", u"Naam", u"José");
  EXPECT_EQ(ReadBytes(path), head + "Naam=Jos\xE9\r\n" + tail);

  // A text that Windows-1252 cannot hold turns the file into UTF-8 with a mark, content unchanged.
  ini.WriteString(u"Onbekend", u"Grieks", u"Ωμέγα");
  const std::string now = ReadBytes(path);
  // Onbekend is the last section, so the new key lands at the very end. The older bytes \xE7 and
  // \xE9 are converted along with the rest, or the file would mix two encodings.
  EXPECT_EQ(now, Utf8Bom(CodePage::FromCp1252(head + "Naam=Jos\xE9\r\n" + tail) + u"Grieks=Ωμέγα\r\n"));
  TIniFile again(U(path));
  EXPECT_EQ(again.ReadString(u"Main", u"Language", u""), u"français");
  EXPECT_EQ(again.ReadString(u"Onbekend", u"Grieks", u""), u"Ωμέγα");
}

TEST(IniFile, Utf16FileKeepsUnknownSectionAndItsEncoding) {
  const std::string path = NewPath("f.ini");
  WriteBytes(path, Utf16LE(u"[Tree]\r\nReference=12\r\n[Extra]\r\nNotitie=één €\r\n"));
  TIniFile ini(U(path));
  EXPECT_EQ(ini.ReadInteger(u"Tree", u"Reference", 0), 12);
  ini.WriteInteger(u"Tree", u"Reference", 13);
  // The section does not exist yet, so it is added at the end of the file together with its key,
  // in the encoding the file already has.
  ini.WriteString(u"Bookmark", u"Caption1", u"Opa Ωmega");
  EXPECT_EQ(ReadBytes(path),
            Utf16LE(u"[Tree]\r\nReference=13\r\n[Extra]\r\nNotitie=één €\r\n[Bookmark]\r\nCaption1=Opa Ωmega\r\n"));
}

TEST(IniFile, RewriteKeepsTheEncodingAndLineEndsOfTheFile) {
  // Pairs an encoding with a line end. The combinations include a lone \n and a lone \r, so the
  // added line cannot pass by using a fixed \r\n.
  struct Case {
    const char* name;
    std::function<std::string(const UnicodeString&)> encode;
    const char16_t* eol;
  };
  const Case cases[] = {
      {"cp1252", Cp1252, u"\r\n"}, {"utf8", Utf8, u"\n"}, {"utf8bom", Utf8Bom, u"\r\n"},
      {"utf16le", Utf16LE, u"\n"}, {"cr", Cp1252, u"\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = NewPath("k.ini");
    const UnicodeString eol(c.eol);
    WriteBytes(path, c.encode(u"[S]" + eol + u"k=é" + eol));
    // The object is a temporary that is gone after this statement, so the bytes compared next were
    // written without a separate save call.
    TIniFile(U(path)).WriteString(u"S", u"n", u"1");
    EXPECT_EQ(ReadBytes(path), c.encode(u"[S]" + eol + u"k=é" + eol + u"n=1" + eol));
  }
}

TEST(IniFile, NewFileEncodingIsTheCallersChoice) {
  const std::string utf8 = NewPath("new.ini");
  TIniFile(U(utf8)).WriteString(u"A", u"b", u"é");
  // A new file gets UTF-8 without a mark and \r\n line ends unless the caller chooses otherwise.
  EXPECT_EQ(ReadBytes(utf8), "[A]\r\nb=\xC3\xA9\r\n");

  const std::string utf16 = NewPath("new16.ini");
  TIniFile(U(utf16), TIniFile::NewFileEncoding::Utf16LE).WriteString(u"A", u"b", u"é");
  EXPECT_EQ(ReadBytes(utf16), Utf16LE(u"[A]\r\nb=é\r\n"));

  // An existing file keeps its own encoding whatever the option says.
  TIniFile(U(utf8), TIniFile::NewFileEncoding::Utf16LE).WriteString(u"A", u"c", u"2");
  EXPECT_EQ(ReadBytes(utf8), "[A]\r\nb=\xC3\xA9\r\nc=2\r\n");
}

TEST(IniFile, SectionsAndKeysIgnoreCaseAndKeepTheirFirstSpelling) {
  const std::string path = NewPath("case.ini");
  WriteBytes(path, "[Main]\nLanguage=engels\n[PersonsList]\nSort=1\nsort=2\n");
  TIniFile ini(U(path));
  EXPECT_EQ(ini.ReadString(u"MAIN", u"language", u""), u"engels");
  EXPECT_EQ(ini.ReadInteger(u"personslist", u"SORT", 0), 1);  // the first of two spellings
  EXPECT_TRUE(ini.SectionExists(u"main"));
  EXPECT_TRUE(ini.ValueExists(u"mAIN", u"LANGUAGE"));
  EXPECT_FALSE(ini.ValueExists(u"Main", u"Recent"));
  // The value is replaced in place and the spelling in the file wins over that of the caller, so
  // no second section or key appears.
  ini.WriteString(u"mAiN", u"LANGUAGE", u"nederlands");
  EXPECT_EQ(ReadBytes(path), "[Main]\nLanguage=nederlands\n[PersonsList]\nSort=1\nsort=2\n");
  EXPECT_EQ(ini.ReadSections(), (std::vector<UnicodeString>{u"Main", u"PersonsList"}));
  // Sort and sort count as one key, listed once under the spelling that comes first.
  EXPECT_EQ(ini.ReadSection(u"PERSONSLIST"), std::vector<UnicodeString>{u"Sort"});
  EXPECT_EQ(ini.ReadSectionValues(u"main"), std::vector<UnicodeString>{u"Language=nederlands"});
}

TEST(IniFile, IntegerBoolAndFloatForms) {
  // The two bool columns are the results of ReadBool with default true and with default false.
  // Where they are equal, the text was read as a number and anything but 0 is true. Where they
  // differ, the text was no number and the default came back.
  struct Case {
    const char* stored;
    int asInteger;  // default -1
    bool asBoolFromTrue, asBoolFromFalse;
  };
  const Case cases[] = {
      {"42", 42, true, true},       {"-7", -7, true, true},       {"0", 0, false, false},
      {"$10", 16, true, true},      {"0x10", 16, true, true},     {"0XfF", 255, true, true},
      {"  12  ", 12, true, true},   {"2", 2, true, true},         {"abc", -1, true, false},
      {"", -1, true, false},        {"1.5", -1, true, false},     {"12a", -1, true, false},
      {"yes", -1, true, false},     {"$", -1, true, false},       {"99999999999", -1, true, false},
  };
  const std::string path = NewPath("forms.ini");
  std::string text = "[S]\r\n";
  for (size_t i = 0; i < std::size(cases); ++i) text += "k" + std::to_string(i) + "=" + cases[i].stored + "\r\n";
  WriteBytes(path, text);
  TIniFile ini(U(path));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const UnicodeString key = u"k" + IntToStr(static_cast<int64_t>(i));
    SCOPED_TRACE(cases[i].stored);
    EXPECT_EQ(ini.ReadInteger(u"S", key, -1), cases[i].asInteger);
    EXPECT_EQ(ini.ReadBool(u"S", key, true), cases[i].asBoolFromTrue);
    EXPECT_EQ(ini.ReadBool(u"S", key, false), cases[i].asBoolFromFalse);
  }
  // k9 is the tenth entry of the table, the empty text. For ReadInteger an empty value does yield
  // the default, as the table shows.
  EXPECT_EQ(ini.ReadString(u"S", u"k9", u"default"), u"");  // present but empty is not the default
  EXPECT_EQ(ini.ReadString(u"S", u"missing", u"default"), u"default");
  EXPECT_EQ(ini.ReadInteger(u"Missing", u"k0", 7), 7);

  ini.WriteBool(u"W", u"on", true);
  ini.WriteBool(u"W", u"off", false);
  ini.WriteInteger(u"W", u"min", INT32_MIN);
  ini.WriteFloat(u"W", u"f", 0.1);
  // Booleans are stored as 1 and 0, and a float with a decimal point. The first write creates [W]
  // and the others follow in the order of the calls.
  EXPECT_NE(ReadBytes(path).find("[W]\r\non=1\r\noff=0\r\nmin=-2147483648\r\nf=0.1\r\n"), std::string::npos);
  EXPECT_DOUBLE_EQ(ini.ReadFloat(u"W", u"f", 0), 0.1);
  // k8 holds "abc", which is no float, so the default is returned.
  EXPECT_DOUBLE_EQ(ini.ReadFloat(u"S", u"k8", 2.5), 2.5);
}

TEST(IniFile, LongValuesReadBackCutTo2047) {
  const std::string path = NewPath("long.ini");
  TIniFile ini(U(path));
  ini.WriteString(u"S", u"long", UnicodeString(3000, u'x'));
  ini.WriteString(u"S", u"exact", UnicodeString(2047, u'y'));
  EXPECT_EQ(ini.ReadString(u"S", u"long", u""), UnicodeString(2047, u'x'));
  EXPECT_EQ(ini.ReadString(u"S", u"exact", u""), UnicodeString(2047, u'y'));
  // The limit applies to the value alone, so the whole entry is five characters longer with
  // "long=" in front.
  EXPECT_EQ(ini.ReadSectionValues(u"S")[0], u"long=" + UnicodeString(2047, u'x'));
  // The cut is made when reading. The file keeps all 3000 characters.
  EXPECT_NE(ReadBytes(path).find("long=" + std::string(3000, 'x') + "\r\n"), std::string::npos);
}

TEST(IniFile, FailedWritesNameTheFileAndChangeNothing) {
  const std::string missingFolder = ScratchFolder("ini") + "/nergens/Orvelin.ini";
  try {
    // The folder nergens does not exist and a write does not create it, so the call fails.
    TIniFile(U(missingFolder)).WriteString(u"S", u"k", u"v");
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Unable to write to " + U(missingFolder));
  }

  // A read-only file refuses every write, even one that would change nothing (as root too).
  const std::string readOnly = NewPath("ro.ini");
  WriteBytes(readOnly, "[S]\r\nk=v\r\n");
  // Mode bits do not keep root from opening a file for writing, so a refusal that holds for root
  // as well cannot rest on a failed open alone.
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  TIniFile ini(U(readOnly));
  // The first value equals the stored one and the second differs. Both must be refused with the
  // same message.
  for (const char16_t* value : {u"v", u"w"}) {
    try {
      ini.WriteString(u"S", u"k", value);
      FAIL() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, "Unable to write to " + U(readOnly));
    }
  }
  EXPECT_THROW(ini.EraseSection(u"S"), Exception);
  EXPECT_EQ(ReadBytes(readOnly), "[S]\r\nk=v\r\n");
  EXPECT_EQ(ini.ReadString(u"S", u"k", u""), u"v");

  // A missing file reads as all defaults and is not created by reading.
  const std::string absent = NewPath("absent.ini");
  EXPECT_EQ(TIniFile(U(absent)).ReadString(u"S", u"k", u"d"), u"d");
  EXPECT_TRUE(TIniFile(U(absent)).ReadSections().empty());
  EXPECT_NE(::access(absent.c_str(), F_OK), 0);
}

TEST(IniFile, EraseDeleteAndCreateSections) {
  const std::string path = NewPath("erase.ini");
  // The section occurs twice, in two spellings and with [Main] in between, so erasing has to go on
  // past the first match.
  WriteBytes(path, "[DefaultAnswer]\r\n3=6\r\n9=7\r\n[Main]\r\nA=1\r\nB=2\r\n[defaultanswer]\r\n4=6\r\n");
  TIniFile ini(U(path));
  ini.EraseSection(u"DEFAULTANSWER");  // every section of that name
  EXPECT_EQ(ReadBytes(path), "[Main]\r\nA=1\r\nB=2\r\n");
  EXPECT_FALSE(ini.SectionExists(u"DefaultAnswer"));
  ini.DeleteKey(u"main", u"a");
  // Deleting a key that is absent, or from a section that is absent, is no error and leaves the
  // bytes alone.
  ini.DeleteKey(u"Main", u"Missing");
  ini.DeleteKey(u"Missing", u"A");
  EXPECT_EQ(ReadBytes(path), "[Main]\r\nB=2\r\n");
  ini.CreateSection(u"Leeg");
  // This matches the section just made, because case is ignored, and adds nothing.
  ini.CreateSection(u"LEEG");
  EXPECT_EQ(ReadBytes(path), "[Main]\r\nB=2\r\n[Leeg]\r\n");
  EXPECT_TRUE(ini.SectionExists(u"leeg"));
  EXPECT_TRUE(ini.ReadSection(u"Leeg").empty());
}

TEST(IniFile, LineBreaksInAValueCannotAddLines) {
  const std::string path = NewPath("breaks.ini");
  TIniFile ini(U(path));
  ini.WriteString(u"Main", u"Recent", u"/home/a\r\n[Evil]\nInjected=1");
  // Each break character becomes one space: \r\n leaves two before [Evil] and the single \n leaves
  // one after it. The text stays on one line and cannot open a section.
  EXPECT_EQ(ini.ReadString(u"Main", u"Recent", u""), u"/home/a  [Evil] Injected=1");
  EXPECT_EQ(ini.ReadSections(), std::vector<UnicodeString>{u"Main"});
}

TEST(IniFile, ChangesByOthersAreSeen) {
  const std::string path = NewPath("shared.ini");
  TIniFile first(U(path));
  TIniFile second(U(path));
  first.WriteInteger(u"S", u"k", 1);
  EXPECT_EQ(second.ReadInteger(u"S", u"k", 0), 1);
  second.WriteInteger(u"S", u"k", 2);
  EXPECT_EQ(first.ReadInteger(u"S", u"k", 0), 2);

  // Another program: an edit in place of another length, and a same-length copy renamed over it.
  WriteBytes(path, "[S]\r\nk=345\r\n");
  EXPECT_EQ(first.ReadInteger(u"S", u"k", 0), 345);
  const std::string copy = path + ".new";
  // The copy is as long as the file it replaces, so a comparison of sizes would miss the change
  // and the old 345 would be returned.
  WriteBytes(copy, "[S]\r\nk=678\r\n");
  ASSERT_EQ(std::rename(copy.c_str(), path.c_str()), 0);
  EXPECT_EQ(first.ReadInteger(u"S", u"k", 0), 678);
  first.WriteInteger(u"S", u"j", 9);
  // The write starts from the content now on disk: k=678 from the other program is kept and not
  // overwritten with an older state.
  EXPECT_EQ(ReadBytes(path), "[S]\r\nk=678\r\nj=9\r\n");
  ASSERT_EQ(std::remove(path.c_str()), 0);
  EXPECT_EQ(first.ReadInteger(u"S", u"k", 0), 0);
}

TEST(IniFile, BatchWriteEqualsSingleWritesAndRewritesOnce) {
  const std::string head = "[Old]\r\nkeep=1\r\n\r\n[S]\r\na=1\r\n\r\n";
  // The set covers a key that exists in another case, a value with a line break, a new section and
  // a return to S after T. Applied to head, S becomes a=2, b=nieuw  regel, d=4, still followed by
  // its blank line, and [T] with c=3 comes last.
  const std::vector<TIniFile::Value> values = {
      {u"S", u"A", u"2"}, {u"S", u"b", u"nieuw\r\nregel"}, {u"T", u"c", u"3"}, {u"s", u"d", u"4"}};
  const std::string single = NewPath("single.ini");
  const std::string batch = NewPath("batch.ini");
  WriteBytes(single, head);
  WriteBytes(batch, head);
  TIniFile one(U(single));
  for (const TIniFile::Value& v : values) one.WriteString(v.Section, v.Key, v.Text);
  TIniFile many(U(batch));
  many.WriteValues(values);
  EXPECT_EQ(ReadBytes(batch), ReadBytes(single));

  // A batch that changes nothing leaves the file itself alone (a rewrite would give a new inode).
  struct stat before {};
  ASSERT_EQ(::stat(batch.c_str(), &before), 0);
  // The values match what the file holds by now, including the one whose line break was turned
  // into spaces, so there is nothing to write.
  many.WriteValues(values);
  struct stat after {};
  ASSERT_EQ(::stat(batch.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);

  // A refused batch writes none of its values.
  ASSERT_EQ(::chmod(batch.c_str(), 0444), 0);
  const std::string kept = ReadBytes(batch);
  // The batch would change one key and add a section. The key still reads 2 afterwards, so the
  // refused value does not linger in the object either.
  EXPECT_THROW(many.WriteValues({{u"S", u"a", u"9"}, {u"U", u"e", u"5"}}), Exception);
  EXPECT_EQ(ReadBytes(batch), kept);
  EXPECT_EQ(many.ReadString(u"S", u"a", u""), u"2");

  // The bytes of a file written elsewhere are those that a first batch gives a new file.
  for (const auto encoding : {TIniFile::NewFileEncoding::Utf8, TIniFile::NewFileEncoding::Utf16LE}) {
    // Each round needs a path where no file exists yet. A file left by the UTF-8 round would keep
    // its encoding and the UTF-16 round would no longer match.
    const std::string fresh = NewPath("fresh.ini");
    TIniFile(U(fresh), encoding).WriteValues(values);
    // FormatNew takes values and an encoding but no path, and its result has to include the byte
    // order mark and the same handling of repeated sections and line breaks.
    EXPECT_EQ(TIniFile::FormatNew(values, encoding), ReadBytes(fresh));
  }
}
