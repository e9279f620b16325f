#pragma once
// Translation files: a program file "<language>.qtr" and an optional user file "<language>.utr",
// read by the text-file reader in any encoding it knows, the user file's text joined directly after
// the program file's. Translate::Load reads them; this is the parser of the joined text.
//
// Format: an optional header at the very start, "_LANG(" (any case), blanks, the language number,
// blanks, one character (the parenthesis), blanks. Then one pair per line: "Dutch text" anything
// "translation" anything. Texts hold no double quote; there is no escape. Lines end in LF or CR LF;
// text after the last line end is not read.
#include <cstdint>
#include <vector>

#include "core/Translate.h"

struct TranslationParse {
  std::vector<Translate::Pair> Pairs;  // pointing into the parsed text
  uint32_t Language = 0;
  // The line of a malformed pair (the pairs before it plus 2: the header takes line 1 and every
  // later line holds one pair); 0 when the text was well formed.
  int BadLine = 0;
};

// Parses `text`, which must end in a 0 unit, in place: the closing quotes become 0 units, so the
// pairs point into the text. Answers false when no pair is found or a pair lacks a quote; with
// `checkQuotes` also when a pair line does not hold exactly four quotes. Never reads outside the text.
bool ParseTranslationText(std::vector<char16_t>& text, bool checkQuotes, TranslationParse& result);
