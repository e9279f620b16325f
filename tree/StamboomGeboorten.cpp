// Part of the person store (StamboomPersonen.h). Birth and death records (at most one of each per
// person, found by the person number), and what lists, windows and reports derive from a person:
// ages, the last date known alive, names.
#include <exception>
#include <utility>
#include <vector>

#include "core/Translate.h"
#include "platform/runtime/Diagnostics.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

// The surname id that the publication's masking puts in place of the name.
constexpr uint32_t kMaskedSurname = 0xFFFFFFFFu;

// A difference's month or day that is not known.
bool MonthUnknown(const PackedDate& d) { return d.MonthField() > 12; }
// Zero is a real value in a difference (less than one whole month or day), so only a field above
// the calendar range stands for unknown.
bool DayUnknown(const PackedDate& d) { return d.DayField() > 31; }

}  // namespace

// --- Records --------------------------------------------------------------------------------------

template <class Idx, class Rec>
bool StamboomPersonen::AddEventRecord(IndexFile<Idx>& index, DataFile<Rec>& file, const Rec& record) {
  // Number 0 is no person: it is what an add that failed answers, and its record would be an orphan.
  if (record.PersonNumber == 0) return false;
  // The lock spans the count, the existence test and the append, because the entry names its slot
  // before the record is written. With 5 records in the file the entry gets RecordNr 5, the slot
  // the append then fills.
  WriteLock lock(tree_.GetLock());
  Idx entry;
  entry.Persoon = record.PersonNumber;
  entry.RecordNr = file.Count();
  // An existing record counts as success but is left as it stands: the record passed in is not
  // stored. Replacing one is the work of SaveEventRecord.
  if (index.Exists(entry)) return true;
  return AppendEventRecord(index, file, record, entry);
}

// The caller must hold the write lock, must know that the person has no entry yet, and must have
// set entry.RecordNr to file.Count() under that same lock.
template <class Idx, class Rec>
bool StamboomPersonen::AppendEventRecord(IndexFile<Idx>& index, DataFile<Rec>& file, const Rec& record,
                                         const Idx& entry) {
  if (index.Add(entry) < 0) return false;
  bool appended = false;
  // An exception is reported and then handled like a refused append, so that the index entry is
  // withdrawn in both cases.
  try {
    appended = file.Append(record, true);
  } catch (const std::exception& e) {
    Diag::SendException(u"Stamboom::AddGeboorte", e);
  }
  if (!appended) {
    // The entry must not come to point at the slot a later append fills with another person.
    index.Remove(entry, true);
    return false;
  }
  // Only after index and record agree are the rule groups tested again. That call takes the tree's
  // write lock once more while it is already held here, so the lock has to allow nesting.
  tree_.Groepen().UpdateAutoGroepenVan(record.PersonNumber);
  return true;
}

// Adds the record when the person has none and otherwise overwrites it in its own slot, so the
// index changes only in the first case.
template <class Idx, class Rec>
bool StamboomPersonen::SaveEventRecord(IndexFile<Idx>& index, DataFile<Rec>& file, const Rec& record) {
  WriteLock lock(tree_.GetLock());
  Idx key;
  key.Persoon = record.PersonNumber;
  const int position = index.Find(key);
  if (position < 0) {
    // The search just made is the one the add would make first.
    key.RecordNr = file.Count();
    return AppendEventRecord(index, file, record, key);
  }
  const uint32_t recordNr = index[static_cast<uint32_t>(position)]->RecordNr;
  Rec stored;
  // A stored record that cannot be read is not overwritten; the save fails instead.
  if (file.LeesRecordUitDataBestand(stored, recordNr) != 1) return false;
  // An unchanged record costs neither a write nor a new test of the groups.
  if (stored == record) return true;
  bool written = false;
  try {
    written = file.Write(record, recordNr, true);
  } catch (const std::exception& e) {
    Diag::SendException(u"Stamboom::SaveGeboorte", e);
  }
  if (written) tree_.Groepen().UpdateAutoGroepenVan(record.PersonNumber);
  return written;
}

bool StamboomPersonen::AddGeboorte(const GEBOORTE& geboorte) {
  return AddEventRecord(tree_.fileGeboorteIdx, tree_.fileGeboorte, geboorte);
}

bool StamboomPersonen::AddOverlijden(const OVERLIJDEN& overlijden) {
  return AddEventRecord(tree_.fileOverlijdenIdx, tree_.fileOverlijden, overlijden);
}

bool StamboomPersonen::SaveGeboorte(const GEBOORTE& geboorte) {
  return SaveEventRecord(tree_.fileGeboorteIdx, tree_.fileGeboorte, geboorte);
}

bool StamboomPersonen::SaveOverlijden(const OVERLIJDEN& overlijden) {
  return SaveEventRecord(tree_.fileOverlijdenIdx, tree_.fileOverlijden, overlijden);
}

// False covers both a person without a birth record and a record that could not be read; a caller
// cannot tell the two apart.
bool StamboomPersonen::ReadBirthRecord(uint32_t persoon, GEBOORTE& out) {
  GEBOORTE_IDX key;
  key.Persoon = persoon;
  const int position = tree_.fileGeboorteIdx.Find(key);
  if (position < 0) return false;
  const auto& index = std::as_const(tree_.fileGeboorteIdx);  // a read: shared by readers on several threads
  return tree_.fileGeboorte.LeesRecordUitDataBestand(out, index[static_cast<uint32_t>(position)]->RecordNr) == 1;
}

bool StamboomPersonen::ReadDeathRecord(uint32_t persoon, OVERLIJDEN& out) {
  OVERLIJDEN_IDX key;
  key.Persoon = persoon;
  const int position = tree_.fileOverlijdenIdx.Find(key);
  if (position < 0) return false;
  const auto& index = std::as_const(tree_.fileOverlijdenIdx);  // a read: shared by readers on several threads
  return tree_.fileOverlijden.LeesRecordUitDataBestand(out, index[static_cast<uint32_t>(position)]->RecordNr) == 1;
}

// --- Person queries -------------------------------------------------------------------------------

uint8_t StamboomPersonen::GetGeslacht(uint32_t persoon) const {
  const PERSOON_REC record = GetPersoonRec(persoon);
  // A record with Number 0 means the person was not found, and the answer is then 0 rather than
  // whatever Sex the empty record holds.
  return record.Number != 0 ? record.Sex : uint8_t(0);
}

// --- Ages -----------------------------------------------------------------------------------------

UnicodeString StamboomPersonen::GetLeeftijdTekst(PackedDate van, PackedDate tot) {
  // An age is never negative: reversed or future dates have none.
  if (PackedDate::CompareRaw(van.GetValue(), tot.GetValue()) > 0) return UnicodeString();
  // PackedDate() is today, unlike PackedDate(0u), which is the empty date. Here it refuses a start
  // that lies in the future.
  if (PackedDate::CompareRaw(van.GetValue(), PackedDate().GetValue()) > 0) return UnicodeString();
  // The result is a span packed as a date: its year, month and day fields hold the elapsed years,
  // months and days, and its qualifier selects the prefix below.
  const PackedDate d(PackedDate::Difference(van.GetValue(), tot.GetValue()));
  if (d.YearField() > PackedDate::kMaxYear) return UnicodeString();
  static const char16_t* const kPrefixes[] = {u"", u"<", u"\u00B1", u">"};
  const UnicodeString prefix = kPrefixes[d.QualifierField()];
  const int years = d.YearField();
  const int months = d.MonthField();
  const int days = d.DayField();
  // Below one year the largest known unit is shown: 0 months and 12 days gives "12 dagen", 5
  // months gives "5 maanden", and an unknown month leaves a bare "0".
  if (years == 0) {
    if (months == 0 && !DayUnknown(d)) return prefix + IntToStr(days) + u" " + Tr(days == 1 ? u"dag" : u"dagen");
    if (!MonthUnknown(d)) return prefix + IntToStr(months) + u" " + Tr(months == 1 ? u"maand" : u"maanden");
    return prefix + u"0";
  }
  // Without a usable month or day the last birthday may not have been reached, so 30 years without
  // a qualifier becomes "29 of 30". A prefix already says the age is inexact, and then the single
  // number is enough.
  const bool known = (months >= 1 && months <= 12) || (months == 0 && !DayUnknown(d));
  if (known || !prefix.IsEmpty()) return prefix + IntToStr(years);
  return IntToStr(years - 1) + u" " + Tr(u"of") + u" " + IntToStr(years);
}

// A "~" marks an age counted from the baptism for want of a birth date, or one for which the
// caller says that the end date only comes near. An empty age stays empty and gets no mark.
UnicodeString StamboomPersonen::GetLeeftijdOpDatum(const PERSOON& persoon, PackedDate datum, bool onnauwkeurig) {
  if (persoon.GetFlag(PersoonFlag::Stillborn)) return UnicodeString();
  const PackedDate start = GetGeboorteOfDoop(persoon);
  if (start.GetValue() == 0) return UnicodeString();
  const UnicodeString age = GetLeeftijdTekst(start, datum);
  if (!age.IsEmpty() && (persoon.BirthDate == 0 || onnauwkeurig)) return u"~" + age;
  return age;
}

namespace {

// Whether a person without a death date would be older today than the plausibility check allows:
// such a person is taken to have died at an unknown date, and gets no age counted to today.
bool OlderThanPlausible(PackedDate birth) {
  const int limit = nsProgrammaSettings::Check.AgeLimit;
  const int year = birth.GetSignedYear();
  // A limit of zero or less switches the check off, and an unknown birth year never counts as too
  // old.
  if (limit <= 0 || year == 0) return false;
  // Only years are compared, and the limit itself still passes: with a limit of 110 and today in
  // 2020, birth in 1910 is accepted and birth in 1909 is not.
  return PackedDate().GetSignedYear() - year > limit;
}

}  // namespace

// The Deceased flag decides before any date is looked at. A burial date stands in for a missing
// death date and makes the age approximate; a deceased person with neither date has no age.
UnicodeString StamboomPersonen::GetLeeftijdPersoon(const PERSOON& persoon) {
  if (!persoon.GetFlag(PersoonFlag::Deceased)) {
    if (OlderThanPlausible(GetGeboorteOfDoop(persoon))) return UnicodeString();
    return GetLeeftijdOpDatum(persoon, PackedDate(), false);
  }
  if (persoon.DeathDate != 0) return GetLeeftijdOpDatum(persoon, PackedDate(persoon.DeathDate), false);
  if (persoon.BurialDate != 0) return GetLeeftijdOpDatum(persoon, PackedDate(persoon.BurialDate), true);
  return UnicodeString();
}

PackedDate StamboomPersonen::GetGeboorteOfDoop(const PERSOON& persoon) {
  return PackedDate(persoon.BirthDate != 0 ? persoon.BirthDate : persoon.BaptismDate);
}

// Gives today for the living and the death or burial date for the dead when there is one.
// Otherwise it takes the latest date on which a child, partner, fact or witnessed event shows the
// person alive, or the empty date when nothing does.
PackedDate StamboomPersonen::GetLaatstBekendLevend(const PERSOON& persoon) {
  if (!persoon.GetFlag(PersoonFlag::Deceased)) return PackedDate();
  if (persoon.DeathDate != 0) return PackedDate(persoon.DeathDate);
  if (persoon.BurialDate != 0) return PackedDate(persoon.BurialDate);

  // The search must start from the empty date: the default constructor gives today, which past
  // dates would not replace.
  PackedDate latest(0u);
  // Keeps the later of the date so far and the new one. Unknown dates are dropped before days are
  // added, since 0 is no date to count from.
  auto consider = [&latest](uint32_t date, int daysLater) {
    if (date == 0) return;
    PackedDate candidate(date);
    candidate.AddDays(daysLater);
    if (PackedDate::CompareRaw(latest.GetValue(), candidate.GetValue()) < 0) latest = candidate;
  };
  PERSOON_RELATIE relatives;
  // A child shows its father alive until about nine months before the birth, its mother until it.
  tree_.Relaties().Relatives(persoon.Number, RelatieType::Kind, persoon.GetFlag(PersoonFlag::ChildrenOrdered),
                                 relatives);
  if (!relatives.IsEmpty()) {
    // Only the last child in the order that Relatives delivers is used, so the result depends on
    // that order and on the flag passed to it.
    const PERSOON& child = relatives[relatives.Count() - 1].Persoon;
    PackedDate birth = GetGeboorteOfDoop(child);
    // A year back and 91 days forward is about 274 days before the birth: a child born on 1
    // October 1900 gives 31 December 1899. An unknown birth must stay 0 so that consider skips it.
    if (birth.GetValue() != 0 && persoon.Sex == Geslacht::Man) {
      birth.DecrementYear();
      birth.AddDays(91);
    }
    consider(birth.GetValue(), 0);
  }
  tree_.Relaties().Relatives(persoon.Number, RelatieType::Partner, persoon.GetFlag(PersoonFlag::PartnersOrdered),
                                 relatives);
  if (!relatives.IsEmpty()) consider(relatives[relatives.Count() - 1].RelationDate, 1);
  std::vector<FEIT_KOPPELING> facts;
  tree_.fileFeitKoppeling.CollectLinks(persoon.Number, ObjectSoort::Persoon, facts);
  for (const FEIT_KOPPELING& link : facts) {
    const FEIT* fact = tree_.FeitenLijst.Get(link.Id2);
    if (!fact) continue;
    // Both ends of a fact are offered, as either may be missing; the later one wins.
    consider(fact->StartDate, 1);
    consider(fact->EndDate, 1);
  }
  tree_.Relaties().GetGetuigeKoppelingen(persoon.Number, relatives);
  for (const PEREL& witness : relatives) {
    consider(tree_.Relaties().GetGetuigenisDatum(witness.Persoon, witness.Relatie.Type, witness.Relatie.Soort,
                                                 witness.Relatie.HuwelijkId),
             1);
  }
  return latest;
}

// --- Names ----------------------------------------------------------------------------------------

UnicodeString StamboomPersonen::GetPersoonNaam(const PERSOON& persoon, bool achternaamEerst) const {
  // Id 0 and a missing pool both give an empty text, which the joining below treats as a part that
  // is not there.
  auto text = [this](orvf pool, uint32_t id) {
    const TxtFile<char16_t>* texts = tree_.GetTextPool(pool);
    return texts && id != 0 ? texts->getText(id) : UnicodeString();
  };
  const UnicodeString& placeholder = nsOrvelinSettings::PreferencesPrivacy.TextToPublish;
  // The placeholder replaces a masked surname only when one has been filled in; otherwise the
  // masked id goes through the pool lookup like any other.
  const UnicodeString surname =
      persoon.Surname == kMaskedSurname && !placeholder.IsEmpty() ? placeholder : text(orvfAchternaam, persoon.Surname);
  const UnicodeString prefix = text(orvfTussenvoegsel, persoon.NamePrefix);
  const UnicodeString first =
      persoon.FirstNames != 0 ? text(orvfVoornaam, persoon.FirstNames) : text(orvfVoornaam, persoon.CallName);
  UnicodeString name;
  if (achternaamEerst) {
    name = surname;
    // The comma needs something on both sides. Surname "Dijk", first name "Jan" and particle "van"
    // give "Dijk, Jan van", while a surname alone stays "Dijk".
    if (!surname.IsEmpty() && (!first.IsEmpty() || !prefix.IsEmpty())) name += u", ";
    name += first;
    if (!first.IsEmpty() && !prefix.IsEmpty()) name += u" ";
    return name + prefix;
  }
  name = first;
  if (!first.IsEmpty() && (!prefix.IsEmpty() || !surname.IsEmpty())) name += u" ";
  // Characters of a UnicodeString count from 1, so the index Length() used below is the last
  // character of the particle.
  name += prefix;
  // A particle that ends in an apostrophe is written against the surname ("'t Hart").
  if (!prefix.IsEmpty() && !surname.IsEmpty() && prefix[prefix.Length()] != u'\'') name += u" ";
  return name + surname;
}

// Style 1 gives the first names even when empty, 2 prefers the call name, 3 shows both, and 4
// prefers the first names. Other styles give an empty text.
UnicodeString StamboomPersonen::GetVoornamen(const PERSOON& persoon, int stijl) const {
  const TxtFile<char16_t>* names = tree_.GetTextPool(orvfVoornaam);
  if (!names) return UnicodeString();
  const UnicodeString first = persoon.FirstNames != 0 ? names->getText(persoon.FirstNames) : UnicodeString();
  const UnicodeString call = persoon.CallName != 0 ? names->getText(persoon.CallName) : UnicodeString();
  switch (stijl) {
    case 1:
      return first;
    case 2:
      return !call.IsEmpty() ? call : first;
    case 3:
      // The ids are compared, not the texts, so a call name that shares the id of the first names
      // is not repeated. Different ones give "Johannes (Jan)".
      if (persoon.FirstNames != 0 && persoon.CallName != 0 && persoon.FirstNames != persoon.CallName) {
        return first + u" (" + call + u")";
      }
      return !first.IsEmpty() ? first : call;
    case 4:
      return !first.IsEmpty() ? first : call;
    default:
      return UnicodeString();
  }
}
