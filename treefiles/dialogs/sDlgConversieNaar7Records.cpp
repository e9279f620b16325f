// The converters of the version-6 data files: each reads every live record of its old file slot by
// slot and stores the current record through the new tree's own record operations.
#include <cstddef>
#include <cstring>
#include <vector>

#include "core/Translate.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/FileSystem.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "recordfiles/DataFile.h"
#include "recordfiles/Records.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/TreeRepairFiles.h"
#include "treefiles/dialogs/sDlgConversieNaar7.h"

namespace {

// Put in front of a debug log line when the new tree did not take the record. The loss itself is
// reported through Dropped, whether or not DebugLogging is on.
constexpr const char16_t* kNietWeggeschreven = u"FOUT (record niet weggeschreven) ";

// How one data file is announced: its label and display name, and the log lines around it (none
// for the conditions).
struct Kader {
  // Label goes through TranslateString, so its text doubles as the lookup key of the translation.
  // Begin and Einde go to the log as they stand here.
  const char16_t* Label;
  const char16_t* DisplayName;
  const char16_t* Begin;
  const char16_t* Einde;
};

constexpr Kader kPersonen{u"personen", u"Persoon", u"Personen: begin conversie", u"Personen: einde conversie"};
constexpr Kader kGeboorte{u"geboorte", u"Geboorte", u"Geboorte: begin conversie", u"Geboorte: einde conversie"};
constexpr Kader kOverlijden{u"overlijden", u"Overlijden", u"Overlijden: begin conversie",
                            u"Overlijden: einde conversie"};
constexpr Kader kRelaties{u"relaties", u"Relaties", u"Relaties: begin conversie", u"Relatie: einde conversie"};
constexpr Kader kFeiten{u"feiten", u"Feiten", u"Feiten: begin conversie", u"Feiten: einde conversie"};
constexpr Kader kMateriaal{u"materiaal", u"Materiaal", u"Materiaal: begin conversie", u"Materiaal: einde conversie"};
constexpr Kader kValueAdd{u"MyHeritage Value Add", u"MyHeritage Value Add", u"MyHeritage Value Add: begin conversie",
                          u"MyHeritage Value Add: einde conversie"};
constexpr Kader kCondities{u"condities", u"Conditie", nullptr, nullptr};

// Progress bars take an int while record counts are unsigned 32-bit. A count of 3000000000 gives a
// maximum of 2147483647; the record loop itself still runs on the unclamped count.
int ClampToInt(uint32_t value) { return value > INT32_MAX ? INT32_MAX : static_cast<int>(value); }

}  // namespace

// The frame every converter shares. `store` converts and stores one live record; `after` runs once
// the old file is closed, before the end line.
template <class T, class Store, class After>
static void ConverteerBestand(TDlgConversie& dlg, const UnicodeString& bestand, const Kader& kader, Store store,
                              After after) {
  if (kader.Begin) {
    dlg.Log(UnicodeString(), false);
    dlg.Log(kader.Begin, true);
  }
  dlg.lblBestand->SetCaption(TranslateString(TheTranslate(), u"Bestand") + u": " +
                             TranslateString(TheTranslate(), kader.Label));
  // Lets the window repaint and handle input, since the conversion runs in the same thread as the
  // dialog. Messages handled here and in the loop can run other code of the program between two
  // records.
  if (Application) Application->ProcessMessages();
  DataFile<T> oud(true);
  oud.Init(bestand, kader.DisplayName);
  const uint32_t count = oud.Count();
  dlg.ProgressBestand->SetMax(ClampToInt(count));
  dlg.ProgressBestand->SetPosition(0);
  // The loop walks slots, not live records. A result other than 1 means there is nothing to
  // convert in that slot, so `store` is skipped, but the progress bar still moves and ends at the
  // count.
  for (uint32_t slot = 0; slot < count; ++slot) {
    if (Application) Application->ProcessMessages();
    T record;
    if (oud.LeesRecordUitDataBestand(record, slot) == 1) store(record, slot);
    dlg.ProgressBestand->SetPosition(dlg.ProgressBestand->Position() + 1);
  }
  // An exception from `store` leaves this function before this point: `after`, the end line and
  // the step of the total progress are then all skipped, and the caller has to deal with it.
  oud.Close();
  after();
  if (kader.Einde) dlg.Log(kader.Einde, true);
  dlg.ProgressTotaal->SetPosition(dlg.ProgressTotaal->Position() + 1);
}

// Has to run before the converters that look persons up in the new tree, because its closing step
// loads the person list. NumberMaterialOrder, for one, walks that list.
void TDlgConversie::ConverteerPersonen(const UnicodeString& bestand) {
  ConverteerBestand<PERSOON>(
      *this, bestand, kPersonen,
      [this](PERSOON& persoon, uint32_t) {
        // Both stamps are rewritten by ConverteerTijd before the record is stored, so the new file
        // holds no time in the old form.
        persoon.CreatedTime = ConverteerTijd(persoon.CreatedTime);
        persoon.ChangedTime = ConverteerTijd(persoon.ChangedTime);
        // The slot field names the slot the record lands in, which deleted old slots move.
        persoon.RecordNr = TreeRepairFiles(*nieuw_).filePersoon.Count();
        // Appending puts the record at the end, which is why the count taken just before is its
        // slot. With old slots 0, 1 and 2 and slot 1 deleted, the record from slot 2 is stored
        // with RecordNr 1.
        if (!TreeRepairFiles(*nieuw_).filePersoon.Append(persoon, true)) Dropped();
      },
      [this] { nieuw_->Personen().LoadPersonenLijst(nullptr); });
}

// Births go in through the Personen operations instead of a raw append. The time is converted
// first, because AddGeboorte stores what it is given.
void TDlgConversie::ConverteerGeboorte(const UnicodeString& bestand) {
  ConverteerBestand<GEBOORTE>(
      *this, bestand, kGeboorte,
      [this](GEBOORTE& geboorte, uint32_t) {
        geboorte.BirthTime = ConverteerTijd(geboorte.BirthTime);
        if (!nieuw_->Personen().AddGeboorte(geboorte)) Dropped();
      },
      [] {});
}

// Works as ConverteerGeboorte does, with the time of death as the one field that needs converting.
void TDlgConversie::ConverteerOverlijden(const UnicodeString& bestand) {
  ConverteerBestand<OVERLIJDEN>(
      *this, bestand, kOverlijden,
      [this](OVERLIJDEN& overlijden, uint32_t) {
        overlijden.DeathTime = ConverteerTijd(overlijden.DeathTime);
        if (!nieuw_->Personen().AddOverlijden(overlijden)) Dropped();
      },
      [] {});
}

// The marriage record is handed over unchanged, as no field of it needs converting here.
void TDlgConversie::ConverteerRelaties(const UnicodeString& bestand) {
  ConverteerBestand<HUWELIJK>(
      *this, bestand, kRelaties,
      [this](HUWELIJK& huwelijk, uint32_t) {
        if (!nieuw_->Relaties().AddHuwelijk(huwelijk)) Dropped();
      },
      [] {});
}

// A version-6 fact names its owner at offset 0; the new fact gets a number of its own and a link.
void TDlgConversie::ConverteerFeiten(const UnicodeString& bestand) {
  // Opens a batch that EndAddingFacts has to close on both ways out: after a normal run and,
  // through the catch below, before an exception is passed on to the caller.
  nieuw_->Feiten().BeginAddingFacts();
  try {
    ConverteerBestand<FEIT>(
        *this, bestand, kFeiten,
        [this](FEIT& oud, uint32_t slot) {
          // Starts from a fresh fact and copies field by field, so that the old Number, which
          // holds the owner, does not end up as the number of the new fact.
          FEIT feit(0);
          feit.Kind = oud.Kind;
          feit.StartDate = oud.StartDate;
          // The length is bounded by the size of the field, so a postcode that fills it without a
          // closing zero is not read beyond its end.
          const size_t length = strnlen(oud.Postcode, FEIT::PostcodeSize);
          std::memcpy(feit.Postcode, oud.Postcode, length);
          // Copies everything from RecordNr to the end of the struct in one block. This relies on
          // old and new facts sharing the layout of FEIT from that field on; a field placed before
          // RecordNr has to be copied by hand above.
          std::memcpy(reinterpret_cast<char*>(&feit) + offsetof(FEIT, RecordNr),
                      reinterpret_cast<const char*>(&oud) + offsetof(FEIT, RecordNr), sizeof(FEIT) - offsetof(FEIT, RecordNr));
          const uint32_t eigenaar = oud.Number;
          // The result is the number of the new fact, and 0 means that it was not stored. The log
          // line below pairs old slot, owner and new number, so a fact can be followed across the
          // conversion.
          const uint32_t nummer = nieuw_->Feiten().AddFeit(eigenaar, ObjectSoort::Persoon, feit, false);
          if (nummer == 0) Dropped();
          if (DebugLogging) {
            Log(Format(u"%sBestaand feit-id %d, persoon-id %d, Nieuw feit-id %d",
                       nummer == 0 ? kNietWeggeschreven : u"", slot, eigenaar, nummer),
                false);
          }
        },
        [] {});
  } catch (...) {
    nieuw_->Feiten().EndAddingFacts();
    throw;
  }
  nieuw_->Feiten().EndAddingFacts();
}

void TDlgConversie::ConverteerMateriaal(const UnicodeString& bestand) {
  // Old records point at their file name by TextId, and that id is looked up in the new tree's
  // pool. The text list therefore has to be converted first, with its ids kept, as
  // ConverteerTekstlijst does.
  TxtFile<char16_t>& teksten = *nieuw_->GetTextPool(orvfMateriaalTekst);
  ConverteerBestand<ARCHIVE_UNTIL_61>(
      *this, bestand, kMateriaal,
      [this, &teksten](ARCHIVE_UNTIL_61& oud, uint32_t) {
        const UnicodeString naam = teksten.getText(oud.TextId);
        // A record whose name is empty, or is not found again by FindTextId, is passed over here
        // without a call to Dropped.
        if (naam.IsEmpty()) return;
        // Records that name the same file share one material record.
        const uint32_t nummer = teksten.FindTextId(naam);
        if (nummer == 0) return;
        // One old record is split in two: the material itself and its link to the person. If
        // TextIds 5 and 9 hold the same name and FindTextId gives 5, both records carry material
        // number 5 and differ in their link.
        const ARCHIVE materiaal = CarryOverMateriaal(oud, nummer);
        ARCHIVE_KOPPELING link = CarryOverKoppeling(oud, nummer);
        const bool stored = nieuw_->Materiaal().AddMateriaal(oud.Persoon, ObjectSoort::Persoon, materiaal, link);
        if (!stored) Dropped();
        if (DebugLogging) {
          Log(Format(u"%sMateriaal %s, persoon %d, materiaal %d", stored ? u"" : kNietWeggeschreven, naam,
                     oud.Persoon, nummer),
              false);
        }
      },
      [this] { NumberMaterialOrder(); });
}

// Every person's material links are numbered 0, 1, 2 ... in the order they sort in; a link that
// has its place already is not rewritten.
void TDlgConversie::NumberMaterialOrder() {
  const uint32_t personen = TreeRepairFiles(*nieuw_).PersonenLijst.CountView();
  ProgressBestand->SetMax(ClampToInt(personen));
  ProgressBestand->SetPosition(0);
  for (uint32_t i = 0; i < personen; ++i) {
    const uint32_t persoon = TreeRepairFiles(*nieuw_).PersonenLijst.GetViewItem(i)->Number;
    std::vector<ARCHIVE> items;
    nieuw_->Materiaal().GetMaterialUnfiltered(persoon, ObjectSoort::Persoon, items);
    for (uint32_t plaats = 0; plaats < items.size(); ++plaats) {
      const ARCHIVE& item = items[plaats];
      // With stored places 0, 2 and 5 the first link is left alone and the other two are rewritten
      // as 1 and 2. Running this again on numbered links writes nothing.
      if (item.Volgorde == plaats) continue;
      ARCHIVE_KOPPELING link;
      link.Id1 = persoon;
      link.ObjectSoort1 = ObjectSoort::Persoon;
      link.Id2 = item.Number;
      link.ObjectSoort2 = ObjectSoort::Materiaal;
      link.Volgorde = plaats;
      // Change receives a complete link, so the description and the publish flag are taken over
      // from the item. Leaving them out would hand over a link without the values it had.
      link.OmschrijvingId = item.Description;
      link.SetVlag(item.IsPublish());
      TreeRepairFiles(*nieuw_).fileMateriaalKoppeling.Change(link);
    }
    StepBestand();
  }
}

void TDlgConversie::ConverteerValueAdd(const UnicodeString& bestand) {
  // This file may be absent. The shared frame is then not entered, so the end line and the step of
  // the total progress are done by hand to keep the overall bar in pace.
  if (!FileSystem::FileExists(bestand)) {
    Log(u"MyHeritage Value Add: deelbestand bestaat niet", true);
    Log(kValueAdd.Einde, true);
    StepTotaal();
    return;
  }
  ConverteerBestand<MyHeritageValueAddVersie6>(
      *this, bestand, kValueAdd,
      [this](MyHeritageValueAddVersie6& oud, uint32_t) {
        const MyHeritageValueAdd valueAdd = CarryOver(oud);
        const bool stored = nieuw_->Matches().AddValueAdd(valueAdd, false);
        if (!stored) Dropped();
        if (DebugLogging) {
          Log((stored ? UnicodeString() : UnicodeString(kNietWeggeschreven)) + u"MyHeritage Value Add persoon " +
                  IntToStr(valueAdd.Persoon),
              false);
        }
      },
      [] {});
}

void TDlgConversie::ConverteerCondities(const UnicodeString& bestand) {
  ConverteerBestand<Conditie<char>>(
      *this, bestand, kCondities,
      [this](Conditie<char>& oud, uint32_t) {
        // The condition texts go from 8-bit to 16-bit characters in CarryOver. AddConditie gets a
        // named variable rather than a temporary.
        Conditie<char16_t> conditie = CarryOver(oud);
        if (!nieuw_->Groepen().AddConditie(conditie)) Dropped();
      },
      [] {});
}
