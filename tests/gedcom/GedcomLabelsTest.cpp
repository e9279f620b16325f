/*
 * Feeds notes whose lines are parted by "\r\n" to one reordering function and compares the whole
 * result, so a lost line, a changed line break or a wrong order each fails.
 */
#include <gtest/gtest.h>

#include "gedcom/GedcomLabels.h"

namespace {

TEST(GedcomLabels, InWriterOrderPutsLabelledLinesFirstAndKeepsNotesInOrder) {
  const struct {
    const char* note;
    // Equal to `note` where the lines already stand in order. A colon alone makes no label:
    // "tekst: met dubbele punt" stays last, while "Waarde: 3" moves ahead of "Aanleiding: ziekte".
    const char* expected;
  } cases[] = {
      {"eigen tekst", "eigen tekst"},
      {"Plaats: Leiden", "Plaats: Leiden"},
      {"eigen tekst\r\nPlaats: Leiden", "Plaats: Leiden\r\neigen tekst"},
      {"Soort: akte\r\nPlaats: Leiden\r\neigen tekst", "Soort: akte\r\nPlaats: Leiden\r\neigen tekst"},
      {"Plaats: Leiden\r\nSoort: akte", "Soort: akte\r\nPlaats: Leiden"},
      {"Aanleiding: ziekte\r\nWaarde: 3\r\ntekst: met dubbele punt",
       "Waarde: 3\r\nAanleiding: ziekte\r\ntekst: met dubbele punt"},
      // Objects by their event: the life events in their order, the fact's own after them.
      {"OBJE FILE: eigen.jpg\r\nDEAT OBJE FILE: dood.jpg\r\nBIRT OBJE FILE: geboorte.jpg",
       "BIRT OBJE FILE: geboorte.jpg\r\nDEAT OBJE FILE: dood.jpg\r\nOBJE FILE: eigen.jpg"},
      {"BIRT OBJE FILE: a.jpg\r\nBIRT OBJE TITL: a\r\nCHR OBJE FILE: b.jpg",
       "BIRT OBJE FILE: a.jpg\r\nBIRT OBJE TITL: a\r\nCHR OBJE FILE: b.jpg"},
      {"BIRT OBJE FILE: a.jpg\r\nPlaats: Leiden", "Plaats: Leiden\r\nBIRT OBJE FILE: a.jpg"},
  };
  for (const auto& c : cases) {
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch; the note printed
    // tells which row failed.
    EXPECT_EQ(GedcomLabels::InWriterOrder(UnicodeString::FromUtf8(c.note)).ToUtf8(), c.expected) << c.note;
  }
}

}  // namespace
