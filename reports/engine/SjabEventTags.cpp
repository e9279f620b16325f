// The life events of the current person: birth with its registration, baptism, death with its
// registration, and the burial or cremation with the other ways a life can end on record.
#include "reports/engine/TagFamilies.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPublicatie.h"

// Each case picks a field and hands it to one of the small helpers, which store the result and its
// kind. Without a person p is null, and then dates and times become 0, texts empty and tests 0, so
// every use of p must stay behind a check.
int EventTags::Evaluate(TagCall& call) {
  const PersoonData* data = call.env.person;
  const PERSOON_REC* p = data ? &data->Persoon : nullptr;
  const bool deceased = p && p->GetFlag(PersoonFlag::Deceased);
  const auto yesNo = [&](bool value) {
    call.number = value ? 1 : 0;
    call.kind = KindNumber;
    return EvalValue;
  };
  const auto dated = [&](uint32_t value) {
    call.date = value;
    call.kind = KindDate;
    return EvalValue;
  };
  const auto timed = [&](uint32_t value) {
    call.time = value;
    call.kind = KindTimeHm;
    return EvalValue;
  };
  const auto texted = [&](UnicodeString value) {
    // Unlike the number, date and time helpers, this leaves call.kind as the caller set it.
    call.text = std::move(value);
    return EvalValue;
  };
  // The birth and death records, read for the tags that need them; empty for a person that may not
  // be published or has none.
  const auto birth = [&] {
    // The record is returned by value and read again on every call. The temporary lasts until the
    // end of the return statement that uses it, so its fields can be passed straight to FieldText.
    GEBOORTE record(p ? p->Number : 0);
    if (p && sjab_.tree_) sjab_.tree_->Publicatie().GetGeboorte(p->Number, record);
    return record;
  };
  const auto death = [&] {
    OVERLIJDEN record(p ? p->Number : 0);
    if (p && sjab_.tree_) sjab_.tree_->Publicatie().GetOverlijden(p->Number, record);
    return record;
  };
  // The deceased flag is required as well as the kind, so for a living person all five tests give
  // 0, whatever value BurialKind holds.
  const auto burial = [&](uint8_t kind) { return yesNo(deceased && p->BurialKind == kind); };
  switch (call.code) {
    case TagCode(u"_BIRTDATE"): return dated(p ? p->BirthDate : 0);
    case TagCode(u"_BIRTPLAC"):
      // FieldText also receives the address of call.text. The helper assigns the returned text
      // afterwards, so that result replaces whatever the call left there.
      return texted(p ? sjab_.FieldText(orvfPlaats, p->BirthPlace, false, &call.text) : UnicodeString());
    case TagCode(u"_BIRTTIME"): return timed(p ? birth().BirthTime : 0);
    // Length and weight are returned as text, not as numbers. A stored 0 comes out as "0"; only a
    // missing person gives an empty text.
    case TagCode(u"_BIRTLENG"): return texted(p ? IntToStr(birth().Length) : UnicodeString());
    case TagCode(u"_BIRTWEIG"): return texted(p ? IntToStr(birth().Weight) : UnicodeString());
    case TagCode(u"_BIRTSOUR"):
      return texted(p ? sjab_.FieldText(orvfBronTekst, birth().BirthSource) : UnicodeString());
    case TagCode(u"_BIRTNOTE"): return texted(p ? sjab_.FieldText(orvfNotitie, p->BirthNote) : UnicodeString());
    // Reads the same note as _BIRTNOTE; only the third argument of FieldText differs. The death
    // note works the same way.
    case TagCode(u"_BIRTNOTESECRET"):
      return texted(p ? sjab_.FieldText(orvfNotitie, p->BirthNote, true) : UnicodeString());
    case TagCode(u"_STIL"): return yesNo(p && p->GetFlag(PersoonFlag::Stillborn));
    case TagCode(u"_BIRRDATE"): return dated(p ? birth().RegistrationDate : 0);
    case TagCode(u"_BIRRSOUR"):
      return texted(p ? sjab_.FieldText(orvfBronTekst, birth().RegistrationSource) : UnicodeString());
    // Either a date or a place is enough. A baptism source alone does not count, as it sits in the
    // separate birth record, which is not read here.
    case TagCode(u"_BAPT"): return yesNo(p && (p->BaptismDate != 0 || p->BaptismPlace != 0));
    case TagCode(u"_BAPTDATE"): return dated(p ? p->BaptismDate : 0);
    case TagCode(u"_BAPTPLAC"):
      return texted(p ? sjab_.FieldText(orvfPlaats, p->BaptismPlace, false, &call.text) : UnicodeString());
    case TagCode(u"_BAPTSOUR"):
      // The baptism source is kept in the birth record, while the date and place come from the
      // person record.
      return texted(p ? sjab_.FieldText(orvfBronTekst, birth().BaptismSource) : UnicodeString());
    // Rests on the flag alone: a death date without the flag still gives 0.
    case TagCode(u"_DEAT"): return yesNo(deceased);
    case TagCode(u"_DEATDATE"): return dated(p ? p->DeathDate : 0);
    case TagCode(u"_DEATPLAC"):
      return texted(p ? sjab_.FieldText(orvfPlaats, p->DeathPlace, false, &call.text) : UnicodeString());
    case TagCode(u"_DEATTIME"): return timed(p ? death().DeathTime : 0);
    case TagCode(u"_DEATCAUS"):
      return texted(p ? sjab_.FieldText(orvfOorzaakOverlijden, death().CauseOfDeath) : UnicodeString());
    case TagCode(u"_DEATSOUR"):
      return texted(p ? sjab_.FieldText(orvfBronTekst, death().DeathSource) : UnicodeString());
    case TagCode(u"_DEATNOTE"): return texted(p ? sjab_.FieldText(orvfNotitie, p->DeathNote) : UnicodeString());
    case TagCode(u"_DEATNOTESECRET"):
      return texted(p ? sjab_.FieldText(orvfNotitie, p->DeathNote, true) : UnicodeString());
    case TagCode(u"_DEARDATE"): return dated(p ? death().RegistrationDate : 0);
    case TagCode(u"_DEARSOUR"):
      return texted(p ? sjab_.FieldText(orvfBronTekst, death().RegistrationSource) : UnicodeString());
    case TagCode(u"_BURITYPE"):
      // Shifted by one so that 0 is free to mean not deceased; a deceased person with BurialKind 0
      // gives 1.
      call.number = deceased ? p->BurialKind + 1 : 0;
      call.kind = KindNumber;
      return EvalValue;
    case TagCode(u"_CREM"): return burial(BegrafenisSoort::Crematie);
    case TagCode(u"_BURI"): return burial(BegrafenisSoort::Begrafenis);
    case TagCode(u"_SCIE"): return burial(BegrafenisSoort::Wetenschap);
    case TagCode(u"_LOST"): return burial(BegrafenisSoort::Vermist);
    case TagCode(u"_UNBU"): return burial(BegrafenisSoort::Onbekend);
    // Burial and cremation share one date, place and source. The kind is not checked, so both tags
    // give the same value; a template that needs the difference must test _BURI or _CREM first.
    case TagCode(u"_BURIDATE"):
    case TagCode(u"_CREMDATE"): return dated(p ? p->BurialDate : 0);
    case TagCode(u"_BURIPLAC"):
    case TagCode(u"_CREMPLAC"):
      return texted(p ? sjab_.FieldText(orvfPlaats, p->BurialPlace, false, &call.text) : UnicodeString());
    case TagCode(u"_BURISOUR"):
    case TagCode(u"_CREMSOUR"):
      return texted(p ? sjab_.FieldText(orvfBronTekst, death().BurialSource) : UnicodeString());
    // Reports that the code is not one of these tags. Nothing in the call has been changed at this
    // point.
    default: return sjab_.kNotInFamily;
  }
}
