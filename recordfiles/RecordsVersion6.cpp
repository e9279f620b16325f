/*
 * Turns one version 6 record at a time into its current form, touching no file or shared state. A
 * material item yields two records, the item and its owner link, so both calls need the same
 * number.
 */
#include "recordfiles/RecordsVersion6.h"

Conditie<char16_t> CarryOver(const Conditie<char>& old) {
  Conditie<char16_t> current(old.GetNummer(), old.GetPersoonNr());
  current.SetSoort(old.GetSoort());
  if (old.GetSoort() == ConditieSoort::Samenstelling) {
    current.SetSamenstelling(old.GetSamenstelling());
    // A composition has no rule to copy, so `Regel` keeps its initial state.
    return current;
  }
  const ConditieRegelT<char>& from = old.GetRegel();
  ConditieRegel& to = current.Regel;
  to.SetRubriek(from.GetRubriek());
  to.SetToken(from.GetToken());
  to.SetOperator(from.GetOperator());
  to.SetWaardeTekst(from.GetWaardeTekst());
  to.SetWaarde(from.GetWaarde());
  to.SetHoofdletterGevoelig(from.IsHoofdletterGevoelig());
  to.SetHeleWoorden(from.IsHeleWoorden());
  return current;
}

MyHeritageValueAdd CarryOver(const MyHeritageValueAddVersie6& old) {
  MyHeritageValueAdd current;
  current.Persoon = old.GetPersoonNr();
  // The getter has already widened the signed byte, so a stored 0xFF arrives as -1 and becomes
  // 0xFFFFFFFF, not 255.
  current.Soort = static_cast<uint32_t>(old.GetSoort());
  current.MatchType = old.GetCategory();
  current.Factor = old.GetFactor();
  current.Modifier = old.GetModifier();
  current.FifthWord = old.GetThirdWord();
  current.Flags = old.Flags;
  return current;
}

ARCHIVE CarryOverMateriaal(const ARCHIVE_UNTIL_61& old, uint32_t materiaalNummer) {
  ARCHIVE item(materiaalNummer);
  item.Path = old.TextId;
  item.Description = old.Description;
  item.SetPublish(old.IsPublish());
  item.MediaKind = old.MediaKind;
  item.RecordNr = old.RecordNr;
  return item;
}

// Persoon and Volgorde survive only here; the description and publish bit go into both records.
ARCHIVE_KOPPELING CarryOverKoppeling(const ARCHIVE_UNTIL_61& old, uint32_t materiaalNummer) {
  ARCHIVE_KOPPELING link;
  link.Id1 = old.Persoon;
  link.ObjectSoort1 = ObjectSoort::Persoon;
  link.Id2 = materiaalNummer;
  link.ObjectSoort2 = ObjectSoort::Materiaal;
  link.Volgorde = old.Volgorde;
  link.OmschrijvingId = old.Description;
  link.SetVlag(old.IsPublish());
  return link;
}
