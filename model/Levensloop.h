#pragma once
// One line of a person's life course. The person window fills and renders the lines together with
// its relatives computation; the person model only keeps them and empties them on a reload.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"

struct Levensloop {
  uint32_t PersoonNr = 0;  // the person the line refers to
  // What the life-course grid shows of the line: the age at the event, three plain-text parts of
  // its description, the image of its reliability and the kind of line.
  UnicodeString Leeftijd;
  UnicodeString Omschrijving1;
  UnicodeString Omschrijving2;
  UnicodeString Omschrijving3;
  int32_t Image = 0;
  int32_t Soort = 0;

  uint32_t GetPersoonNr() const { return PersoonNr; }
  const UnicodeString& GetLeeftijd() const { return Leeftijd; }
  const UnicodeString& GetOmschrijving1() const { return Omschrijving1; }
  const UnicodeString& GetOmschrijving2() const { return Omschrijving2; }
  const UnicodeString& GetOmschrijving3() const { return Omschrijving3; }
  int32_t GetImage() const { return Image; }
  int32_t GetSoort() const { return Soort; }
};
