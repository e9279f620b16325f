// The structural check that the round-trip tests run over every export: it must pass a sound file
// and catch each fault it is there for.
#include "tests/gedcom/ExportCheck.h"

#include <gtest/gtest.h>

namespace {

using gedcomtest::CheckGedcomStructure;

std::string Sound(const std::string& charset, const std::string& body) {
  return "0 HEAD\r\n1 CHAR " + charset + "\r\n" + body + "0 TRLR\r\n";
}

// Gives "" for no faults, so a sound file is compared with "" and a failing test prints every
// message.
std::string Joined(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += f + "\n";
  return out;
}

TEST(ExportCheck, PassesSoundFilesInEverySet) {
  // Holds only ASCII, so the same bytes are valid in every set below. The ASSO points back at its
  // own record, which gives the pointer a target.
  const std::string body =
      "0 @I1@ INDI\r\n1 NAME Jan /Berg/\r\n1 NOTE mail@@example.nl\r\n2 CONC  en meer\r\n1 ASSO @I1@\r\n"
      "2 RELA baptize\r\n1 BIRT\r\n2 DATE @#DJULIAN@ 1 JAN 1600\r\n";
  EXPECT_EQ(Joined(CheckGedcomStructure(Sound("ASCII", body))), "");
  EXPECT_EQ(Joined(CheckGedcomStructure(Sound("ANSI", body + "1 NOTE caf\xE9\r\n"))), "");
  // ANSEL puts the combining mark before its letter. The literal is split because "\xE2e" would be
  // read as one longer hex escape.
  EXPECT_EQ(Joined(CheckGedcomStructure(Sound("ANSEL", body + "1 NOTE caf\xE2" "e \xB1\r\n"))), "");
  // The byte-order mark is optional for UTF-8: this file has it, the next one does not.
  EXPECT_EQ(Joined(CheckGedcomStructure("\xEF\xBB\xBF" + Sound("UTF-8", body + "1 NOTE caf\xC3\xA9\r\n"))), "");
  EXPECT_EQ(Joined(CheckGedcomStructure(Sound("UTF-8", body))), "");
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  // Widening by a zero byte is valid UTF-16 because the text is ASCII: "H" (0x48) becomes 48 00 in
  // le and 00 48 in be.
  for (char c : Sound("UNICODE", body)) {
    le += std::string(1, c) + '\0';
    be += std::string(1, '\0') + c;
  }
  EXPECT_EQ(Joined(CheckGedcomStructure(le)), "");
  EXPECT_EQ(Joined(CheckGedcomStructure(be)), "");
}

TEST(ExportCheck, CatchesEachFault) {
  // "0 @N1@ NOTE " takes 12 characters, so the line comes to 12 + 250 = 262, over the limit of
  // 255.
  const std::string longValue(250, 'x');
  const struct {
    std::string bytes;
    std::string fault;
  } cases[] = {
      {"0 HEAD\r\n0 TRLR\r\n", "0 CHAR lines"},
      {Sound("UTF-8", "1 CHAR UTF-8\r\n"), "2 CHAR lines"},
      {Sound("ASCII", "0 @N1@ NOTE caf\xE9\r\n"), "a byte above 0x7F"},
      {Sound("ANSI", "0 @N1@ NOTE \x81\r\n"), "a byte cp1252 leaves undefined"},
      {Sound("ANSEL", "0 @N1@ NOTE \xE2\r\n"), "a combining mark without a letter"},
      {Sound("ANSEL", "0 @N1@ NOTE \xD0\r\n"), "a byte ANSEL leaves undefined"},
      {Sound("UTF-8", "0 @N1@ NOTE caf\xE9\r\n"), "bytes that are not UTF-8"},
      {Sound("UNICODE", ""), "no UTF-16 byte-order mark"},
      {"\xEF\xBB\xBF" + Sound("ANSI", ""), "a byte-order mark"},
      {Sound("IBMPC", "0 @N1@ NOTE \x81\r\n"), "an unknown character set"},
      {Sound("UTF-8", "0 @N1@ NOTE " + longValue + "\r\n"), "262 characters"},
      {Sound("UTF-8", "0 @I1@ INDI\r\n2 NAME Jan\r\n"), "level 2 after level 0"},
      {Sound("UTF-8", "0 @N1@ NOTE a\r\n0 CONC b\r\n"), "CONC at level 0 continues a line of level 0"},
      {Sound("UTF-8", "0 @I1@ INDI\r\n1 FAMS @F1@\r\n"), "@F1@ has no record"},
      {Sound("UTF-8", "0 @I1@ INDI\r\n1 ASSO @I2@\r\n"), "@I2@ has no record"},
      {Sound("UTF-8", "0 @I1@ INDI\r\n0 @I1@ INDI\r\n"), "@I1@ defined twice"},
      {Sound("UTF-8", "0 @N1@ NOTE mail@example.nl\r\n"), "an \"@\" that is not doubled"},
      {Sound("UTF-8", "0 @N1@ NOTE a\rb\r\n"), "no level and tag: \"b\""},
      {"0 HEAD\r\n1 CHAR UTF-8\r\n", "does not end with 0 TRLR"},
  };
  for (const auto& c : cases) {
    const std::string faults = Joined(CheckGedcomStructure(c.bytes));
    // Looks for a part of the message only, so line numbers and further faults of the same file do
    // not matter.
    EXPECT_NE(faults.find(c.fault), std::string::npos) << "expected \"" << c.fault << "\", got:\n" << faults;
  }
}

}  // namespace
