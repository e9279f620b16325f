/*
 * Walks the header by level: the three header methods each keep the level of their own line, read
 * on while lines lie deeper, and hand back the line that ended the loop, so that the caller's loop
 * meets it again.
 */
#include "gedcom/GedcomHeaderReader.h"

#include "gedcom/GedcomContext.h"

void GedcomHeaderReader::ReadHeader() {
  const uint32_t level = c_.Current.Level;
  while (c_.GetLine() && c_.Current.Level > level) {
    if (c_.Current.Type == ttGEDC) ReadHeaderGedc();
    if (c_.Current.Type == ttSOUR) ReadHeaderSource();
  }
  c_.UngetLine();
}

void GedcomHeaderReader::ReadHeaderSource() {
  c_.Program = c_.Current.Value.empty() ? UnicodeString(u"onbekend programma") : c_.CurrentValue();
  UnicodeString message = u"GEDCOM gemaakt met " + c_.Program;
  const uint32_t level = c_.Current.Level;
  while (c_.GetLine() && c_.Current.Level > level) {
    if (c_.Current.Type == ttVERS) message += u' ' + c_.CurrentValue();
  }
  c_.UngetLine();
  c_.Log(message, 0);
  // The case of the name does not matter, but the whole name must match: "Pro-Gen" passes,
  // "PRO-GEN 3" does not.
  if (c_.Program.UpperCase() != u"PRO-GEN") return;
  // That program writes church marriages as ORDI and cohabitation as _LIV, wherever they stand.
  c_.OrdiIsChurchMarriage = true;
}

void GedcomHeaderReader::ReadHeaderGedc() {
  const uint32_t level = c_.Current.Level;
  while (c_.GetLine() && c_.Current.Level > level) {
    if (c_.Current.Type == ttVERS) c_.Log(u"GEDCOM-versie " + c_.CurrentValue(), 0);
  }
  c_.UngetLine();
}

void GedcomHeaderReader::SkipRecord() { c_.IgnoreStructure(); }
