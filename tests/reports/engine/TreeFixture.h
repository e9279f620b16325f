/*
 * Builds one fixed family in a fresh tree before each test and runs templates held in memory over
 * it. SetUp sets the preferences and folders, then Build stores persons, relations, facts,
 * material, online matches and notes. RunOn and RunWith interpret a template from a chosen person
 * and return what it wrote to the log. The numbers Build gets back are kept as members, so that
 * tests can start from a person or name a relation.
 */
#pragma once
// A small family tree with every kind of data the report tags read, and runs of templates over it.
#include <gtest/gtest.h>

#include <string>

#include "model/AantekeningFile.h"
#include "recordfiles/RecordsFacts.h"
#include "recordfiles/TreeNodes.h"
#include "reports/engine/Sjab.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/support/PersonFixture.h"
#include "tests/support/TestSupport.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace enginetest {

using persontest::Date;

// Tests compare whole output strings, so a changed name, date, relation or order of creation here
// shows up in their expectations.
class ReportTreeTest : public persontest::TreeTest {
 protected:
  void SetUp() override {
    // This goes first, because the lines below already use the tree.
    TreeTest::SetUp();
    // Preferences are shared by the whole process and tests change them, so these values are set
    // anew each time.
    nsOrvelinSettings::PreferencesPrivacy.TextToPublish = u"Niet publiceren";
    nsOrvelinSettings::PreferencesReportText.PublishSecretText = false;
    nsOrvelinSettings::PreferencesReport.NumberingSub = true;
    // The reliability of a link is the index into this list, counted from 0: a link with 2 prints
    // "twijfelachtig".
    nsOrvelinSettings::PreferencesReport.ReliabilityText = {u"zeker", u"waarschijnlijk", u"twijfelachtig",
                                                             u"onbetrouwbaar"};
    reportRoot = testsupport::ScratchFolder("rapportuitvoer");
    nsOrvelinSettings::PreferencesReportPath.Report = U(reportRoot);
    material = testsupport::ScratchFolder("materiaal");
    // A folder merely assigned to FilesPath is not copied from until TreeFolderAccess::Allow names
    // it; one set through this call can be used at once.
    tree->GetSettings().SetFilesPath(U(material));
    testsupport::WriteBytes(material + "/brief.txt", "brief");
    // A failed ASSERT in Build leaves only Build. As the last step of SetUp it leaves nothing half
    // done after it, and gtest then skips the test body.
    Build();
  }

  static UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

  void Build() {
    // The order of these calls matters: templates in the tests name Jan as person 1 and Anna as
    // person 2.
    jan = Person(u"Jan Pieter", u"Smit", Geslacht::Man, Date(1, 1, 1900));
    anna = Person(u"Anna", u"Bos", Geslacht::Vrouw, Date(2, 2, 1902));
    els = Person(u"Els", u"Veen", Geslacht::Vrouw, Date(3, 3, 1905));
    kees = Person(u"Kees", u"Smit", Geslacht::Man, Date(4, 4, 1925));
    piet = Person(u"Piet", u"Smit", Geslacht::Man, Date(5, 5, 1927));
    rik = Person(u"Rik", u"Veen", Geslacht::Onbekend, Date(6, 6, 1930));
    klaas = Person(u"Klaas", u"Wit", Geslacht::Man, Date(7, 7, 1880));

    // The edits go into a copy, because saving takes both the old and the new record.
    PERSOON_REC j = Rec(jan);
    j.CallName = Text(orvfVoornaam, u"Jantje");
    j.Code = Text(orvfCode, u"J1");
    j.NamePrefix = Text(orvfTussenvoegsel, u"van der");
    j.BirthPlace = Text(orvfPlaats, u"Amsterdam");
    j.BaptismDate = Date(3, 1, 1900);
    j.BaptismPlace = Text(orvfPlaats, u"Amstelveen");
    j.DeathDate = Date(1, 2, 1970);
    j.DeathPlace = Text(orvfPlaats, u"Utrecht");
    j.BurialDate = Date(5, 2, 1970);
    j.BurialPlace = Text(orvfPlaats, u"Zeist");
    j.BurialKind = BegrafenisSoort::Begrafenis;
    // Without this flag the burial kind set above would print nothing.
    j.SetFlag(PersoonFlag::Deceased, true);
    j.SetFlag(PersoonFlag::ResearchBirth, true);
    j.ResearchCategory2 = Text(orvfUitzoeken, u"Doopboek zoeken");
    // One note serves several rules: characters that HTML must escape, a part between [* and *]
    // that is published only if the preference allows it, and a $MATERIAAL reference that makes a
    // run copy brief.txt to its output folder.
    j.Note = Text(orvfNotitie, u"Smid <b>&</b> [*geheim*] boer <a href=\"$MATERIAAL/brief.txt\">brief</a>");
    j.BirthNote = Text(orvfNotitie, u"Thuis geboren");
    ASSERT_TRUE(tree->Personen().SavePersoonIfChanged(Rec(jan), j));

    GEBOORTE birth(jan);
    birth.Weight = 3500;
    birth.Length = 51;
    birth.RegistrationDate = Date(2, 1, 1900);
    birth.BirthSource = Text(orvfBronTekst, u"Geboorteakte 12");
    ASSERT_TRUE(tree->Personen().AddGeboorte(birth));
    OVERLIJDEN death(jan);
    death.CauseOfDeath = Text(orvfOorzaakOverlijden, u"Griep");
    death.BurialSource = Text(orvfBronTekst, u"Grafregister");
    ASSERT_TRUE(tree->Personen().AddOverlijden(death));

    // A marriage takes two steps: its own record, and a partner link that carries the number of
    // that record.
    HUWELIJK h(tree->Relaties().NewHuwelijkId());
    h.Partner1 = jan;
    h.Partner2 = anna;
    h.BannsDate = Date(1, 5, 1924);
    h.StartDate = Date(15, 5, 1924);
    h.StartPlace = Text(orvfPlaats, u"Haarlem");
    h.ChurchDate = Date(16, 5, 1924);
    h.DivorceReason = Text(orvfRedenScheiding, u"Onenigheid");
    h.Note = Text(orvfNotitie, u"Groot feest");
    ASSERT_TRUE(tree->Relaties().AddHuwelijk(h));
    marriage = h.RelationId;
    ASSERT_TRUE(Link(jan, anna, RelatieType::Partner, marriage));
    together = Couple(jan, els, HuwelijkType::Samenwonen, Date(1, 1, 1929));
    // Relations of the other forms, each with a partner of its own.
    for (const auto& [name, form] : {std::pair{u"Greet", HuwelijkType::Geregistreerd}, std::pair{u"Hanna", HuwelijkType::Overig},
                                     std::pair{u"Ida", HuwelijkType::GeenRelatie}, std::pair{u"Joke", HuwelijkType::Onbekend}}) {
      Couple(jan, Person(name, u"Laan", Geslacht::Vrouw, Date(1, 1, 1890)), form);
    }

    // Each child is linked to both parents, with the number of the relation it belongs to. Kees
    // and Piet come under the marriage and Rik under the later relation, so Jan's second
    // generation is numbered II-a, II-b and II-c.
    ASSERT_TRUE(Link(jan, kees, RelatieType::Kind, marriage));
    ASSERT_TRUE(Link(anna, kees, RelatieType::Kind, marriage));
    ASSERT_TRUE(Link(jan, piet, RelatieType::Kind, marriage, RelatieSoort::Adoptie));
    ASSERT_TRUE(Link(anna, piet, RelatieType::Kind, marriage, RelatieSoort::Adoptie));
    ASSERT_TRUE(Link(jan, rik, RelatieType::Kind, together));
    ASSERT_TRUE(Link(els, rik, RelatieType::Kind, together));
    // Klaas witnessed Jan's birth and his marriage with Anna.
    ASSERT_TRUE(Link(jan, klaas, RelatieType::GetuigeGeboorte, 0, RelatieSoort::Aangifte));
    // A witness to a marriage needs its number to tell which one; the birth link above has 0, as
    // it concerns no relation. Read from Klaas's side the two links make him a witness twice.
    ASSERT_TRUE(Link(jan, klaas, RelatieType::GetuigeHuwelijk, marriage, RelatieSoort::Burgerlijk));

    FEIT smith;
    smith.Kind = FeitSoort::Beroep;
    smith.StartDate = Date(1, 1, 1920);
    smith.EndDate = Date(1, 1, 1960);
    smith.Occupation = Text(orvfBeroep, u"Smid");
    smith.Place = Text(orvfPlaats, u"Zeist");
    tree->Feiten().AddFeit(jan, ObjectSoort::Persoon, smith, false);
    FEIT address;
    address.Kind = FeitSoort::Adres;
    address.Value = Text(orvfStraat, u"Dorpsstraat 1");
    address.SetPostcode(u"3701 AA");
    address.Place = Text(orvfPlaats, u"Zeist");
    tree->Feiten().AddFeit(jan, ObjectSoort::Persoon, address, false);

    // A fact of every other kind, each with its text in the pool of its kind.
    for (const auto& [kind, pool, text] :
         {std::tuple{FeitSoort::Religie, orvfReligie, u"Doopsgezind"}, std::tuple{FeitSoort::Categorie, orvfCategorie, u"Sport"},
          std::tuple{FeitSoort::Functie, orvfFunctie, u"Wethouder"}, std::tuple{FeitSoort::Heerlijkheid, orvfHeerlijkheid, u"Zuylen"},
          std::tuple{FeitSoort::Onderscheiding, orvfOnderscheiding, u"Lintje"}, std::tuple{FeitSoort::Opleiding, orvfOpleiding, u"Smidse"},
          std::tuple{FeitSoort::Predikaat, orvfPredikaat, u"Jonkheer"}, std::tuple{FeitSoort::Titel, orvfTitel, u"Ir."},
          std::tuple{FeitSoort::Vermelding, orvfVermeld, u"Krant"}}) {
      FEIT fact;
      fact.Kind = kind;
      // Religion has a field of its own, as the occupation above has; the other kinds in this list
      // share Value.
      if (kind == FeitSoort::Religie) {
        fact.Religion = Text(pool, text);
      } else {
        fact.Value = Text(pool, text);
      }
      tree->Feiten().AddFeit(jan, ObjectSoort::Persoon, fact, false);
    }

    ARCHIVE letter(12);
    // The path is relative to the material folder, where SetUp has written this file.
    letter.Path = Text(orvfMateriaalTekst, u"brief.txt");
    letter.Description = Text(orvfMateriaalTekst, u"Brief aan Anna");
    letter.MediaKind = MediaSoort::Tekst;
    letter.SetPublish(true);
    ARCHIVE_KOPPELING link;
    link.SetVlag(true);
    link.OmschrijvingId = letter.Description;
    ASSERT_TRUE(tree->Materiaal().AddMateriaal(jan, ObjectSoort::Persoon, letter, link));

    MyHeritageMatch match;
    match.Persoon = jan;
    match.Soort = 1;
    // The total agrees with the pending numbers below: 2 + 1 = 3.
    match.Count = 3;
    match.SmartPending = 2;
    match.RecordPending = 1;
    match.MatchConfidence = 40;
    ASSERT_TRUE(tree->Matches().AddMatch(match, false));
    for (const auto& [type, factor, modifier] : {std::tuple{1, 1, 0}, std::tuple{2, 3, 1}, std::tuple{2, 2, 0}}) {
      MyHeritageValueAdd add;
      // Person and kind repeat those of the match above, which ties these records to it.
      add.Persoon = jan;
      add.Soort = 1;
      add.MatchType = type;
      add.Factor = factor;
      add.Modifier = modifier;
      ASSERT_TRUE(tree->Matches().AddValueAdd(add, false));
    }

    // Two top notes, of which A has two children and a text. They are saved to a file of their
    // own, which a test can remove to get an empty notes tree.
    NotesTree notes;
    const auto a = notes.AddChild(nullptr);
    notes.SetText(a, u"A");
    notes.SetData(a, Text(orvfAantekening, u"Over A"));
    notes.SetText(notes.AddChild(a), u"A1");
    notes.SetText(notes.AddChild(a), u"A2");
    notes.SetText(notes.AddChild(nullptr), u"B");
    AantekeningFile file(tree.get(), &notes);
    ASSERT_TRUE(file.Save());
  }

  // The text a template writes outside any output file, run with `start` as the current person.
  std::string RunOn(const std::u16string& source, uint32_t start) {
    return RunWith(source, start, [](Sjab&, PersoonData&) {});
  }
  // The same with the interpreter and the start entry prepared by the caller.
  template <typename Prepare>
  std::string RunWith(const std::u16string& source, uint32_t start, Prepare prepare) {
    // Both strings are declared before the streams that use them, so they outlive them.
    UnicodeString text(source);
    UnicodeString log;
    extendedFile in(&text, FileMode::InMemory);
    extendedFile out(&log, FileMode::InMemory);
    in.Open("rb");
    out.Open("wb");
    Sjab sjab(out);
    sjab.SetTree(tree.get());
    // With a kind set here text is escaped for HTML; otherwise the type of the written file
    // decides.
    sjab.SetOutputType(u"html");
    // Runs within one test share this folder, so a later run finds the files of an earlier one.
    sjab.Settings().outputFolder = U(reportRoot + "/uit");
    PersoonData person = sjab.MakePersonEntry(Rec(start));
    // Called after the defaults and just before the run, so the caller can override the settings
    // as well as the start entry.
    prepare(sjab, person);
    sjab.Run(in, &person);
    // Errors go to the same log, so a faulty template returns its messages in between its text.
    return log.ToUtf8();
  }

  // The folder the runs write into.
  std::string RunFolder() const { return reportRoot + "/uit"; }

  std::string reportRoot;
  std::string material;
  uint32_t jan = 0, anna = 0, els = 0, kees = 0, piet = 0, rik = 0, klaas = 0;
  uint32_t marriage = 0, together = 0;
};

}  // namespace enginetest
