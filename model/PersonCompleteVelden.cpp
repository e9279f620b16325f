// The person's fields by their template tag: texts, numbers and flags of the person, its birth and
// death records and its current relation, each store written through the tree at once.
#include <functional>

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "core/TimeOfDay.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "model/PersonFields.h"
#include "model/fields/TagTable.h"
#include "platform/runtime/ReaderWriterLock.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

// The one-bit person flags that a flag tag stores and reads as they stand.
struct VlagRij {
  int32_t Code;
  PersoonFlag Flag;
};
constexpr VlagRij kVlaggen[] = {
    {TagCode(u"_PERSBOLD"), PersoonFlag::Bold},
    {TagCode(u"_PERSITAL"), PersoonFlag::Italic},
    {TagCode(u"_PERSUNDE"), PersoonFlag::Underline},
    {TagCode(u"_INQUBIRT"), PersoonFlag::ResearchBirth},
    {TagCode(u"_INQURELA"), PersoonFlag::ResearchRelations},
    {TagCode(u"_INQUCHIL"), PersoonFlag::ResearchChildren},
    {TagCode(u"_INQUDEAT"), PersoonFlag::ResearchDeath},
    {TagCode(u"_INQUVAR1"), PersoonFlag::Research1},
    {TagCode(u"_INQUVAR2"), PersoonFlag::Research2},
    {TagCode(u"_INQUVAR3"), PersoonFlag::Research3},
    {TagCode(u"_PRIV"), PersoonFlag::NotPublished},
    {TagCode(u"_RELASORT"), PersoonFlag::PartnersOrdered},
    {TagCode(u"_CHILSORT"), PersoonFlag::ChildrenOrdered},
    {TagCode(u"_EXCLVERI"), PersoonFlag::ExcludedFromChecks},
    {TagCode(u"_PERMCHCK"), PersoonFlag::PublishPermitted},
    {TagCode(u"_PERSCOLO"), PersoonFlag::OwnColour},
};

// Tags that store a code into one byte whatever value they are given.
struct CodeRij {
  int32_t Code;
  uint8_t Waarde;
};
constexpr CodeRij kGeslachten[] = {{TagCode(u"_FEMA"), Geslacht::Vrouw},
                                   {TagCode(u"_MALE"), Geslacht::Man},
                                   {TagCode(u"_SEXUN"), Geslacht::Onbekend}};
constexpr CodeRij kBegrafenissen[] = {{TagCode(u"_CREM"), BegrafenisSoort::Crematie},
                                      {TagCode(u"_BURI"), BegrafenisSoort::Begrafenis},
                                      {TagCode(u"_SCIE"), BegrafenisSoort::Wetenschap},
                                      {TagCode(u"_LOST"), BegrafenisSoort::Vermist},
                                      {TagCode(u"_UNBU"), BegrafenisSoort::Onbekend}};
constexpr CodeRij kRelatieVormen[] = {{TagCode(u"_MARR"), HuwelijkType::Huwelijk},
                                      {TagCode(u"_REGI"), HuwelijkType::Geregistreerd},
                                      {TagCode(u"_TOGE"), HuwelijkType::Samenwonen},
                                      {TagCode(u"_OTHE"), HuwelijkType::Overig},
                                      {TagCode(u"_NORE"), HuwelijkType::GeenRelatie},
                                      {TagCode(u"_UNRE"), HuwelijkType::Onbekend}};

template <size_t N>
const CodeRij* FindCode(const CodeRij (&rows)[N], int32_t code) {
  for (const CodeRij& row : rows) {
    if (row.Code == code) return &row;
  }
  return nullptr;
}

std::function<bool()>& ShiftQuery() {
  static std::function<bool()> query;
  return query;
}
std::function<void()>& MateriaalVensterRefresh() {
  static std::function<void()> refresh;
  return refresh;
}

bool ShiftIngedrukt() { return ShiftQuery() && ShiftQuery()(); }

UnicodeString DecimalOrEmpty(uint32_t value) { return value == 0 ? UnicodeString() : ULongToString(value); }

}  // namespace

void PersonComplete::SetShiftQuery(std::function<bool()> query) { ShiftQuery() = std::move(query); }
void PersonComplete::SetMaterialWindowRefresh(std::function<void()> refresh) {
  MateriaalVensterRefresh() = std::move(refresh);
}

// --- Helpers --------------------------------------------------------------------------------------

UnicodeString PersonComplete::PoolText(int pool, uint32_t id) const {
  return Tree->Teksten().Text(static_cast<orvf>(pool), id);
}

uint32_t PersonComplete::AddPoolText(int pool, const UnicodeString& text) {
  return Tree->Teksten().StoreText(static_cast<orvf>(pool), text);
}

void PersonComplete::SavePersoon() {
  if (!Tree->Personen().SavePersoonIfChanged(Opgeslagen, Persoon)) return;
  // The write gave the record in the list a new change stamp: the working copy takes it, so that
  // the stored copy made from it matches that record at the next write.
  if (const PERSOON_REC* cached = Tree->Personen().FindPersoonInLijst(PersoonNr)) {
    Persoon.ChangedDate = cached->ChangedDate;
    Persoon.ChangedTime = cached->ChangedTime;
  }
}

HUWELIJK& PersonComplete::CurrentHuwelijk() {
  Relatie* relatie = CurrentRelatieRecord();
  return relatie ? relatie->Huwelijk : emptyHuwelijk_;
}

void PersonComplete::SaveHuwelijk() {
  const HUWELIJK& huwelijk = CurrentHuwelijk();
  // A partner link without a relation id has no record to write.
  if (huwelijk.RelationId != 0) Tree->Relaties().SaveHuwelijk(huwelijk);
}

bool PersonComplete::HasDeathData() const {
  if (Persoon.DeathDate || Persoon.DeathPlace || Persoon.BurialDate || Persoon.BurialPlace || Persoon.DeathNote) {
    return true;
  }
  if (Persoon.GetFlag(PersoonFlag::Stillborn)) return true;
  const OVERLIJDEN& o = Overlijden;
  return o.DeathTime || o.CauseOfDeath || o.DeathSource || o.RegistrationDate || o.RegistrationSource ||
         o.BurialSource;
}

// --- Text fields ----------------------------------------------------------------------------------

UnicodeString PersonComplete::TekstVeld(bool store, const UnicodeString& tag, const UnicodeString& value) {
  const int32_t code = LookupTagCode(tag);
  switch (code) {
    case TagCode(u"_CODEINTE"):
      return ULongToString(Persoon.Number);
    case TagCode(u"_AGE"):
      return StamboomPersonen::GetLeeftijdPersoon(Persoon);
    case TagCode(u"_PRIVREAS"): {
      nsOrvelin::ThreadPrivacyScope privacy(true);
      Tree->Publicatie().IsPubliceerbaar(Persoon, false);
      return Persoon.GetPubliceerReden();
    }
    case TagCode(u"_SEX"):
      if (store) {
        Persoon.Sex = value == Tr(u"Vrouw") ? Geslacht::Vrouw : (value == Tr(u"Man") ? Geslacht::Man : Geslacht::Onbekend);
        SavePersoon();
      }
      if (Persoon.Sex == Geslacht::Vrouw) return Tr(u"Vrouw");
      if (Persoon.Sex == Geslacht::Man) return Tr(u"Man");
      return Tr(u"M/V");
    case TagCode(u"_MHVLAD"):
      if (store) {
        Persoon.OnlineValue = static_cast<uint8_t>(value.ToInt());
        SavePersoon();
      }
      return value;
    case TagCode(u"_PHOTTITL"):
      return PhotoTitle(store, value);
    default:
      break;
  }
  const PersonField* row = FindPersonField(code);
  if (!row) return value;
  const PersonRecord waar = row->Record();
  if (waar == PersonRecord::Relation && !HasCurrentRelatie()) return UnicodeString();

  uint32_t* word = nullptr;
  switch (waar) {
    case PersonRecord::Person: word = &(Persoon.*(row->Persoon)); break;
    case PersonRecord::Birth: word = &(Geboorte.*(row->Geboorte)); break;
    case PersonRecord::Death: word = &(Overlijden.*(row->Overlijden)); break;
    case PersonRecord::Relation: word = &(CurrentHuwelijk().*(row->Huwelijk)); break;
  }

  if (store) {
    switch (row->Kind) {
      case PersonFieldKind::Text: *word = AddPoolText(row->Pool, value); break;
      case PersonFieldKind::Date: *word = PackedDate(value).GetValue(); break;
      case PersonFieldKind::Time: *word = objTime(value).GetValue(); break;
      case PersonFieldKind::Number: *word = value.IsEmpty() ? 0u : static_cast<uint32_t>(value.ToInt()); break;
    }
    if (row->MarksDeceased && *word != 0) Persoon.SetFlag(PersoonFlag::Deceased, true);
    switch (waar) {
      case PersonRecord::Person:
        SavePersoon();
        break;
      case PersonRecord::Birth:
        if (row->Geboorte == &GEBOORTE::BirthTime) Persoon.BirthTime = *word;
        Tree->Personen().SaveGeboorte(Geboorte);
        SavePersoon();
        break;
      case PersonRecord::Death:
        Tree->Personen().SaveOverlijden(Overlijden);
        SavePersoon();
        break;
      case PersonRecord::Relation:
        SaveHuwelijk();
        break;
    }
  }

  switch (row->Kind) {
    case PersonFieldKind::Text: return PoolText(row->Pool, *word);
    case PersonFieldKind::Date: return PackedDate::Format(PackedDate(*word), 0, false);
    case PersonFieldKind::Time: return objTime(*word).Format(1);
    case PersonFieldKind::Number: return DecimalOrEmpty(*word);
  }
  return value;
}

UnicodeString PersonComplete::PhotoTitle(bool store, const UnicodeString& value) {
  const ARCHIVE& item = GetCurrentMateriaal();
  if (item.Number == 0) return UnicodeString();
  ARCHIVE_KOPPELING link;
  const bool linked =
      Tree->Materiaal().Links().Find(PersoonNr, ObjectSoort::Persoon, item.Number, ObjectSoort::Materiaal, link);
  if (store) {
    const uint32_t title = AddPoolText(orvfMateriaalTekst, value);
    ARCHIVE_KOPPELING changed;
    changed.Id1 = PersoonNr;
    changed.ObjectSoort1 = ObjectSoort::Persoon;
    changed.Id2 = item.Number;
    changed.ObjectSoort2 = ObjectSoort::Materiaal;
    changed.Volgorde = item.Volgorde;
    changed.OmschrijvingId = title;
    changed.SetVlag(item.IsPublish());
    if (Tree->Materiaal().ChangeLink(changed)) link = changed;
    Materiaal[static_cast<size_t>(GetMateriaalIndex())].Description = title;
    // The item's own title follows while this person is its only owner.
    std::vector<ARCHIVE_KOPPELING> owners;
    Tree->Materiaal().Links().CollectLinks(item.Number, ObjectSoort::Materiaal, owners);
    const ARCHIVE* stored = Tree->Materiaal().List().Get(item.Number);
    if (owners.size() == 1 && stored) {
      ARCHIVE own = *stored;
      own.Description = title;
      if (Tree->Materiaal().UpdateMateriaal(own) == 2 && MateriaalVensterRefresh()) MateriaalVensterRefresh()();
    }
    return PoolText(orvfMateriaalTekst, title);
  }
  return linked ? PoolText(orvfMateriaalTekst, link.OmschrijvingId) : UnicodeString();
}

// --- Number fields --------------------------------------------------------------------------------

uint32_t PersonComplete::GetalVeld(bool store, const UnicodeString& tag, uint32_t value) {
  uint32_t* field = nullptr;
  switch (LookupTagCode(tag)) {
    case TagCode(u"_PERSCOLO"): field = &Persoon.Colour; break;
    case TagCode(u"_MHALL"): field = &Persoon.OnlineResultMark; break;
    default: return value;
  }
  if (store) {
    *field = value;
    SavePersoon();
  }
  return *field;
}

// --- Flags ----------------------------------------------------------------------------------------

bool PersonComplete::VlagVeld(bool store, const UnicodeString& tag, bool value) {
  const int32_t code = LookupTagCode(tag);
  for (const VlagRij& row : kVlaggen) {
    if (row.Code != code) continue;
    if (store) {
      Persoon.SetFlag(row.Flag, value);
      SavePersoon();
    }
    return Persoon.GetFlag(row.Flag);
  }
  if (const CodeRij* sex = FindCode(kGeslachten, code)) {
    if (store) {
      Persoon.Sex = sex->Waarde;
      SavePersoon();
    }
    return Persoon.Sex == sex->Waarde;
  }
  if (const CodeRij* burial = FindCode(kBegrafenissen, code)) {
    if (store) {
      Persoon.BurialKind = burial->Waarde;
      SavePersoon();
    }
    return Persoon.BurialKind == burial->Waarde;
  }
  if (const CodeRij* form = FindCode(kRelatieVormen, code)) return RelatieVorm(store, form->Waarde);

  switch (code) {
    case TagCode(u"_MHSRCH"):
    case TagCode(u"_MHSRCHERR"): {
      // Bookkeeping of the online matching: the working copy only.
      const PersoonFlag flag =
          code == TagCode(u"_MHSRCH") ? PersoonFlag::OnlineMatching : PersoonFlag::OnlineRequestFailed;
      if (store) Persoon.SetFlag(flag, value);
      return Persoon.GetFlag(flag);
    }
    case TagCode(u"_CHILLESS"):
    case TagCode(u"_RELALESS"): {
      // Menu items that toggle with every click.
      const PersoonFlag flag = code == TagCode(u"_CHILLESS") ? PersoonFlag::Childless : PersoonFlag::WithoutRelation;
      if (store) {
        Persoon.SetFlag(flag, !Persoon.GetFlag(flag));
        SavePersoon();
      }
      return Persoon.GetFlag(flag);
    }
    case TagCode(u"_STIL"):
      if (store) {
        Persoon.SetFlag(PersoonFlag::Stillborn, value);
        if (value) Persoon.SetFlag(PersoonFlag::Deceased, true);
        SavePersoon();
      }
      return Persoon.GetFlag(PersoonFlag::Stillborn);
    case TagCode(u"_DEAT"):
      if (!store) return Persoon.GetFlag(PersoonFlag::Deceased);
      // Death data that remains keeps the person deceased.
      if (!value && HasDeathData()) return true;
      Persoon.SetFlag(PersoonFlag::Deceased, value);
      SavePersoon();
      return Persoon.GetFlag(PersoonFlag::Deceased);
    case TagCode(u"_DIVSPOK"):
      return ScheidingSoortVlag(store, ScheidingSoort::Uitgesproken, value);
    case TagCode(u"_DIVREG"):
      return ScheidingSoortVlag(store, ScheidingSoort::Geregistreerd, value);
    case TagCode(u"_PHOTPRIV"):
      return PhotoPrivate(store, value);
    default:
      return value;
  }
}

bool PersonComplete::RelatieVorm(bool store, uint16_t vorm) {
  if (!HasCurrentRelatie()) return false;
  HUWELIJK& huwelijk = CurrentHuwelijk();
  if (store) {
    PEREL& partner = Partners[static_cast<uint32_t>(CurrentRelatieIndex)];
    huwelijk.RelationType = vorm;
    partner.RelationType = vorm;
    if (vorm == HuwelijkType::Huwelijk) {
      huwelijk.RelationId = partner.Relatie.HuwelijkId;
      const bool ditEerst = Persoon.Sex != Geslacht::Vrouw;
      huwelijk.Partner1 = ditEerst ? PersoonNr : partner.Relatie.Verwant;
      huwelijk.Partner2 = ditEerst ? partner.Relatie.Verwant : PersoonNr;
    } else if (vorm == HuwelijkType::GeenRelatie) {
      // No relation: the divorce kind, the childless bit and every date, place, source, reason and
      // note go.
      huwelijk.Flags = static_cast<uint16_t>(huwelijk.Flags & ~0x7u);
      for (uint32_t HUWELIJK::*word :
           {&HUWELIJK::BannsDate, &HUWELIJK::BannsPlace, &HUWELIJK::BannsSource, &HUWELIJK::StartDate,
            &HUWELIJK::StartPlace, &HUWELIJK::StartSource, &HUWELIJK::ChurchDate, &HUWELIJK::ChurchPlace,
            &HUWELIJK::ChurchSource, &HUWELIJK::DivorceDate, &HUWELIJK::DivorcePlace, &HUWELIJK::DivorceReason,
            &HUWELIJK::DivorceSource, &HUWELIJK::Note}) {
        huwelijk.*word = 0;
      }
    }
    SaveHuwelijk();
  }
  return huwelijk.RelationType == vorm;
}

bool PersonComplete::ScheidingSoortVlag(bool store, unsigned soort, bool value) {
  if (!HasCurrentRelatie()) return false;
  HUWELIJK& huwelijk = CurrentHuwelijk();
  if (store) {
    huwelijk.SetDivorceKind(value ? soort : ScheidingSoort::Geen);
    SaveHuwelijk();
  }
  return huwelijk.GetDivorceKind() == soort;
}

bool PersonComplete::PhotoPrivate(bool store, bool value) {
  const ARCHIVE& current = GetCurrentMateriaal();
  if (current.Number == 0) return value;
  if (store) {
    // With Shift held down every item of the person changes the same way.
    std::vector<size_t> positions;
    if (ShiftIngedrukt()) {
      for (size_t i = 0; i < Materiaal.size(); ++i) positions.push_back(i);
    } else {
      positions.push_back(static_cast<size_t>(GetMateriaalIndex()));
    }
    for (size_t i : positions) {
      ARCHIVE& item = Materiaal[i];
      ARCHIVE_KOPPELING link;
      link.Id1 = PersoonNr;
      link.ObjectSoort1 = ObjectSoort::Persoon;
      link.Id2 = item.Number;
      link.ObjectSoort2 = ObjectSoort::Materiaal;
      link.Volgorde = item.Volgorde;
      link.OmschrijvingId = item.Description;
      link.SetVlag(value);
      if (Tree->Materiaal().ChangeLink(link)) item.SetPublish(value);
    }
  }
  ARCHIVE_KOPPELING link;
  if (!Tree->Materiaal().Links().Find(PersoonNr, ObjectSoort::Persoon, current.Number, ObjectSoort::Materiaal, link)) {
    return false;
  }
  return link.GetVlag();
}

// --- Store, then take the working copy as stored ---------------------------------------------------

// A stored field is one change of the tree, its texts with its records: written whole, or kept
// whole in memory when the disk refuses it.
UnicodeString PersonComplete::SetTekstVeld(const UnicodeString& tag, const UnicodeString& value) {
  WriteLock change(Tree->GetLock());
  UnicodeString result = TekstVeld(true, tag, value);
  Opgeslagen = Persoon;
  return result;
}

uint32_t PersonComplete::SetGetalVeld(const UnicodeString& tag, uint32_t value) {
  WriteLock change(Tree->GetLock());
  const uint32_t result = GetalVeld(true, tag, value);
  Opgeslagen = Persoon;
  return result;
}

bool PersonComplete::SetVeld(const UnicodeString& tag, bool value) {
  WriteLock change(Tree->GetLock());
  const bool result = VlagVeld(true, tag, value);
  Opgeslagen = Persoon;
  return result;
}
