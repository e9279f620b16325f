// Export and import together: a tree written to GEDCOM and read back into a new tree holds the same
// data (compared through the canonical dump), the exported bytes pass the structural check in every
// character set, and a second export of the imported tree gives the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/Memory.h"
#include "core/TimeOfDay.h"
#include "core/libTextFile.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomTags.h"
#include "tests/gedcom/ExportCheck.h"
#include "tests/gedcom/TreeDump.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomFiles.h"
#include "tree/StamboomTeksten.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/TreeTexts.h"

namespace {

using gedcomtest::CheckGedcomStructure;
using gedcomtest::DumpDifference;
using gedcomtest::DumpTree;
using persontest::Date;
using persontest::U;

// The export settings that keep the most: every kind of data, the program's own tags, private
// material and protected text with its markers.
nsOrvelinSettings::PreferencesGedcomSection KeepEverything(int characterSet) {
  nsOrvelinSettings::PreferencesGedcomSection s;
  s.ExportNonStandardTags = s.ExportSecretText = s.ExportSource = s.ExportCode = s.ExportWitness = true;
  s.ExportChild = s.ExportImage = true;
  s.ImagePublic = s.ImageOne = s.ImageCopy = false;
  s.ExportSecretTextWithoutMarks = false;
  s.ExportNoteBirth = s.ExportNoteDeath = s.ExportNotePerson = s.ExportNotePublish = s.ExportNoteRelation = true;
  s.UseSpfx = true;
  s.ExportFactAddress = s.ExportFactOccupation = s.ExportFactFunction = s.ExportFactLordship = true;
  s.ExportFactDecoration = s.ExportFactEducation = s.ExportFactPredicate = s.ExportFactReligion = true;
  s.ExportFactTitle = s.ExportFactMention = s.ExportFactAdditional = true;
  s.CharacterSet = characterSet;
  return s;
}

std::string Joined(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += f + "\n";
  return out;
}

// The rest of the line from `at` replaced by "-".
void MaskLineFrom(std::string& bytes, size_t at) {
  const size_t end = bytes.find("\r\n", at);
  bytes.replace(at, (end == std::string::npos ? bytes.size() : end) - at, "-");
}

// The HEAD date and time of an export, which change with the clock.
std::string MaskHeaderStamp(const std::string& bytes) {
  std::string out = bytes;
  const size_t date = out.find("\r\n1 DATE ");
  if (date == std::string::npos) return out;
  MaskLineFrom(out, date + 9);
  const size_t time = out.find("\r\n2 TIME ", date);
  if (time != std::string::npos) MaskLineFrom(out, time + 9);
  return out;
}

class RoundTripTest : public persontest::TreeTest {
 protected:
  void SetUp() override {
    persontest::TreeTest::SetUp();
    folder_ = testsupport::ScratchFolder("roundtrip");
  }

  // Writes the whole person list of `from` as GEDCOM (the displayed part with `keepView`); the
  // bytes written.
  std::string Export(Stamboom& from, int characterSet, const std::string& name, bool keepView = false) {
    if (!keepView) from.Personen().List().ResetFilter();
    nsOrvelinSettings::PreferencesGedcom = KeepEverything(characterSet);
    GedcomExport exporter(&from);
    const std::string path = folder_ + "/" + name + ".ged";
    EXPECT_TRUE(exporter.Export(U(path))) << exporter.Error.ToUtf8();
    return testsupport::ReadBytes(path);
  }

  // Reads a GEDCOM file into a new tree with the options that keep the most.
  std::unique_ptr<Stamboom> Import(const std::string& gedcomPath, const std::string& name,
                                   bool convertNameCase = false) {
    const UnicodeString treePath = U(folder_ + "/" + name + ".orvf");
    {
      Stamboom maker(nullptr, true);
      EXPECT_TRUE(maker.CreateNew(treePath, UnicodeString()));
    }
    auto imported = std::make_unique<Stamboom>(nullptr, true);
    EXPECT_TRUE(imported->Open(treePath, false));
    uint32_t count = 0;
    int encoding = -1;
    std::unique_ptr<char16_t, void (*)(void*)> text(ReadTextFileInBuffer(U(gedcomPath), count, encoding), MemFree);
    Gedcom reader;
    reader.SetText(text.get(), text ? count : 0, encoding);
    reader.SeparateParticles = true;
    reader.ConvertNameCase = convertNameCase;
    reader.UnknownToNote = true;
    log_.clear();
    auto log = [this](const UnicodeString& t, int level) { log_ += std::to_string(level) + " " + t.ToUtf8() + "\n"; };
    EXPECT_TRUE(reader.Import(imported.get(), nullptr, log, nullptr, 1)) << log_;
    return imported;
  }

  std::unique_ptr<Stamboom> RoundTrip(Stamboom& from, int characterSet, const std::string& name) {
    const std::string bytes = Export(from, characterSet, name);
    EXPECT_EQ(Joined(CheckGedcomStructure(bytes)), "") << name;
    return Import(folder_ + "/" + name + ".ged", name + "-import");
  }

  // ---- Building the fixture tree.
  uint32_t T(orvf pool, const std::string& text) { return text.empty() ? 0 : Text(pool, U(text).c_str()); }
  // A text with a second spelling linked to it.
  uint32_t Aliased(orvf pool, const std::string& text, const std::string& alias) {
    const uint32_t id = T(pool, text);
    tree->GetTextPool(pool)->SetLink(id, T(pool, alias), false);
    return id;
  }
  uint32_t Add(PERSOON_REC& p) { return p.Number = tree->Personen().AddPersoon(p, true); }
  uint32_t Fact(uint32_t person, int32_t kind, uint32_t value, uint32_t from, uint32_t to) {
    FEIT f;
    f.Kind = kind;
    if (kind == FeitSoort::Beroep) {
      f.Occupation = value;
    } else if (kind == FeitSoort::Religie) {
      f.Religion = value;
    } else {
      f.Value = value;
    }
    f.StartDate = from;
    f.EndDate = to;
    f.Source = T(orvfBronTekst, "Bron van feit " + std::to_string(kind));
    f.Note = T(orvfNotitie, "Notitie bij feit " + std::to_string(kind));
    return tree->Feiten().AddFeit(person, ObjectSoort::Persoon, f, false);
  }
  void Material(uint32_t person, const std::string& file, const std::string& title, uint32_t kind, uint32_t order,
                bool isPublic) {
    ARCHIVE m(tree->Materiaal().List().NewId());
    m.Path = T(orvfMateriaalTekst, file);
    m.Description = T(orvfMateriaalTekst, title);
    m.MediaKind = kind;
    m.Volgorde = order;
    m.SetPublish(isPublic);
    ARCHIVE_KOPPELING link;
    link.Volgorde = order;
    link.OmschrijvingId = m.Description;
    link.SetVlag(isPublic);
    ASSERT_TRUE(tree->Materiaal().AddMateriaal(person, ObjectSoort::Persoon, m, link));
  }
  void Parent(uint32_t child, uint32_t parent, uint32_t relation, int32_t kind, uint32_t quay) {
    RELATIE_IDX link(parent);
    link.Verwant = child;
    link.Type = RelatieType::Kind;
    link.HuwelijkId = relation;
    link.Soort = kind;
    link.Betrouwbaarheid = quay;
    ASSERT_TRUE(tree->Relaties().AddRelatieKoppeling(&link, false));
  }
  void Witness(uint32_t principal, uint32_t witness, int16_t type, int32_t kind, uint32_t relation, uint32_t quay) {
    RELATIE_IDX link(principal);
    link.Verwant = witness;
    link.Type = type;
    link.Soort = kind;
    link.HuwelijkId = relation;
    link.Betrouwbaarheid = quay;
    ASSERT_TRUE(tree->Relaties().AddRelatieKoppeling(&link, false));
  }

  // A tree with one of everything the export writes.
  void BuildRichTree() {
    const uint32_t leiden = Aliased(orvfPlaats, "Leiden", "Leyden");
    const uint32_t denHaag = T(orvfPlaats, "Den Haag");

    PERSOON_REC jan;
    jan.FirstNames = Aliased(orvfVoornaam, "Jan Pieter", "Johannes Petrus");
    jan.NamePrefix = Aliased(orvfTussenvoegsel, "van der", "vander");
    jan.Surname = Aliased(orvfAchternaam, "Berg", "Bergh");
    jan.CallName = Aliased(orvfVoornaam, "Jan", "Johan");
    jan.Code = Aliased(orvfCode, "A-1", "A1");
    jan.Sex = Geslacht::Man;
    jan.BirthDate = Date(12, 3, 1900);
    jan.BirthPlace = leiden;
    jan.BirthTime = objTime::Pack(14, 30, 0, 0);
    jan.BirthNote = T(orvfNotitie, "Geboren\r\nthuis");
    jan.BaptismDate = Date(1, 4, 1900);
    jan.BaptismPlace = leiden;
    jan.SetFlag(PersoonFlag::Deceased, true);
    jan.DeathDate = Date(5, 5, 1970);
    jan.DeathPlace = denHaag;
    jan.DeathNote = T(orvfNotitie, "Overleden na een korte ziekte");
    jan.BurialKind = BegrafenisSoort::Begrafenis;
    jan.BurialDate = Date(9, 5, 1970);
    jan.BurialPlace = denHaag;
    jan.SetFlag(PersoonFlag::Bold, true);
    jan.SetFlag(PersoonFlag::Underline, true);
    jan.SetFlag(PersoonFlag::Research1, true);
    jan.ResearchCategory1 = T(orvfUitzoeken, "Archief Leiden");
    jan.ResearchCategory3 = T(orvfUitzoeken, "Notariële akten");
    jan.SetFlag(PersoonFlag::ResearchBirth, true);
    jan.SetFlag(PersoonFlag::ResearchDeath, true);
    jan.SetFlag(PersoonFlag::ExcludedFromChecks, true);
    jan.SetFlag(PersoonFlag::PartnersOrdered, true);
    jan.SetFlag(PersoonFlag::OwnColour, true);
    jan.Colour = 255;
    // Long enough for continuation lines, with blanks where a cut may fall, a line break, an
    // at sign and protected text.
    std::string note = "@ aan het begin. ";
    for (int i = 0; i < 40; ++i) note += "woord" + std::to_string(i) + "  ";
    note += "\r\nTweede regel met jan@example.nl en [*geheim*] einde.";
    jan.Note = T(orvfNotitie, note);
    jan.Origin = PersoonHerkomst::Ingevoerd;
    jan.CreatedDate = Date(1, 2, 2020);
    jan.CreatedTime = objTime::Pack(10, 11, 12, 0);
    Add(jan);
    tree->GetSettings().Reference = jan.Number;

    GEBOORTE birth(jan.Number);
    birth.Weight = 3500;
    birth.Length = 51;
    birth.BirthTime = jan.BirthTime;
    birth.BirthSource = T(orvfBronTekst, "Geboorteakte 12, Leiden");
    birth.RegistrationDate = Date(13, 3, 1900);
    birth.RegistrationSource = T(orvfBronTekst, "Register Leiden 1900");
    birth.BaptismSource = T(orvfBronTekst, "Doopboek Hooglandse Kerk");
    ASSERT_TRUE(tree->Personen().AddGeboorte(birth));
    OVERLIJDEN death(jan.Number);
    death.DeathTime = objTime::Pack(8, 15, 0, 0);
    death.CauseOfDeath = Aliased(orvfOorzaakOverlijden, "Ouderdom", "Hoge leeftijd");
    death.DeathSource = T(orvfBronTekst, "Overlijdensakte 7");
    death.RegistrationDate = Date(6, 5, 1970);
    death.RegistrationSource = T(orvfBronTekst, "Register Den Haag 1970");
    death.BurialSource = T(orvfBronTekst, "Begraafregister");
    death.BurialKind = BegrafenisSoort::Begrafenis;
    ASSERT_TRUE(tree->Personen().AddOverlijden(death));

    // Every fact kind, with one date or a from-to pair.
    FEIT address;
    address.Kind = FeitSoort::Adres;
    address.Value = Aliased(orvfStraat, "Dorpsstraat 1", "Dorpstraat 1");
    address.SetPostcode(U("1234 AB"));
    address.Place = T(orvfPlaats, "Dorp");
    address.Country = Aliased(orvfLand, "Nederland", "Holland");
    address.StartDate = Date(1, 1, 1920);
    address.EndDate = Date(31, 12, 1930);
    address.Source = T(orvfBronTekst, "Bevolkingsregister");
    address.Note = T(orvfNotitie, "Woonde bij zijn ouders");
    tree->Feiten().AddFeit(jan.Number, ObjectSoort::Persoon, address, false);
    FEIT castle;  // a street of several lines, without postal code
    castle.Kind = FeitSoort::Adres;
    castle.Value = Aliased(orvfStraat, "Kasteel Oud Wassenaer\r\nPoortgebouw\r\nVleugel B\r\nKamer 3", "Slot Wassenaer");
    castle.Place = T(orvfPlaats, "Wassenaar");
    castle.StartDate = Date(1, 1, 1931);
    castle.EndDate = castle.StartDate;
    tree->Feiten().AddFeit(jan.Number, ObjectSoort::Persoon, castle, false);
    Fact(jan.Number, FeitSoort::Beroep, Aliased(orvfBeroep, "Timmerman", "Timmerlieden"), Date(1, 6, 1925),
         Date(1, 6, 1925));
    Fact(jan.Number, FeitSoort::Religie, T(orvfReligie, "Rooms-katholiek"), 0, 0);
    Fact(jan.Number, FeitSoort::Categorie, T(orvfCategorie, "Verhuizing"), Date(3, 3, 1931), Date(3, 3, 1931));
    Fact(jan.Number, FeitSoort::Functie, T(orvfFunctie, "Burgemeester"), Date(32, 13, 1940), Date(32, 13, 1945));
    Fact(jan.Number, FeitSoort::Heerlijkheid, T(orvfHeerlijkheid, "Hof te Zuilen"), 0, 0);
    Fact(jan.Number, FeitSoort::Onderscheiding, T(orvfOnderscheiding, "Ridder"), Date(29, 4, 1950),
         Date(29, 4, 1950));
    Fact(jan.Number, FeitSoort::Opleiding, T(orvfOpleiding, "Lagere school"), Date(32, 13, 1906), Date(32, 13, 1912));
    Fact(jan.Number, FeitSoort::Predikaat, T(orvfPredikaat, "Jonkheer"), 0, 0);
    Fact(jan.Number, FeitSoort::Titel, T(orvfTitel, "Dr."), 0, 0);
    // Periods open at one end.
    Fact(jan.Number, FeitSoort::Titel, T(orvfTitel, "Ir."), Date(5, 5, 1925), 0);
    Fact(jan.Number, FeitSoort::Predikaat, T(orvfPredikaat, "Jhr."), 0, Date(6, 6, 1926));
    Fact(jan.Number, FeitSoort::Vermelding, T(orvfVermeld, "Getuige bij notaris"), Date(7, 7, 1950),
         Date(7, 7, 1950));

    Material(jan.Number, "foto/jan.jpg", "Jan als kind", MediaSoort::Foto, 0, true);
    tree->GetTextPool(orvfMateriaalTekst)->SetLink(T(orvfMateriaalTekst, "Jan als kind"),
                                                   T(orvfMateriaalTekst, "Jan, 1905"), false);
    Material(jan.Number, "akten/geboorte.pdf", "Geboorteakte", MediaSoort::Overig, 1, false);

    // Special date codes: an about-year, an unknown month with a day, an unknown year.
    PERSOON_REC maria;
    maria.FirstNames = T(orvfVoornaam, "Maria");
    maria.Surname = T(orvfAchternaam, "Jansen");
    maria.Sex = Geslacht::Vrouw;
    maria.BirthDate = PackedDate(32, 13, 1902).GetValue() | (PackedDate::About << 26);
    maria.BaptismDate = Date(15, 13, 1902);
    maria.SetFlag(PersoonFlag::Deceased, true);
    maria.DeathDate = Date(15, 5, PackedDate::kYearUnknown);
    maria.BurialKind = BegrafenisSoort::Crematie;
    maria.BurialDate = Date(32, 13, 1980);
    maria.SetFlag(PersoonFlag::PublishPermitted, true);
    maria.PermissionNote = T(orvfNotitie, "Toestemming gegeven door de familie");
    maria.SetFlag(PersoonFlag::ChildrenOrdered, true);
    maria.SetFlag(PersoonFlag::Italic, true);
    maria.SetFlag(PersoonFlag::ResearchRelations, true);
    maria.SetFlag(PersoonFlag::ResearchChildren, true);
    maria.SetFlag(PersoonFlag::Research2, true);
    maria.ResearchCategory2 = T(orvfUitzoeken, "Kerkboeken");
    Add(maria);

    HUWELIJK marriage(tree->Relaties().NewHuwelijkId());
    marriage.Partner1 = jan.Number;
    marriage.Partner2 = maria.Number;
    marriage.RelationType = HuwelijkType::Huwelijk;
    marriage.BannsDate = Date(1, 5, 1925);
    marriage.BannsPlace = leiden;
    marriage.BannsSource = T(orvfBronTekst, "Ondertrouwregister");
    marriage.StartDate = Date(20, 5, 1925);
    marriage.StartPlace = leiden;
    marriage.StartSource = T(orvfBronTekst, "Huwelijksakte 33");
    marriage.ChurchDate = Date(21, 5, 1925);
    marriage.ChurchPlace = leiden;
    marriage.ChurchSource = T(orvfBronTekst, "Trouwboek");
    marriage.SetDivorceKind(ScheidingSoort::Uitgesproken);
    marriage.DivorceDate = Date(2, 2, 1960);
    marriage.DivorcePlace = denHaag;
    marriage.DivorceReason = Aliased(orvfRedenScheiding, "Onenigheid", "Ruzie");
    marriage.DivorceSource = T(orvfBronTekst, "Vonnis");
    marriage.Note = T(orvfNotitie, "Het paar woonde in Leiden");
    ASSERT_TRUE(tree->Relaties().AddHuwelijk(marriage));
    RELATIE_IDX partner(jan.Number);
    partner.Verwant = maria.Number;
    partner.Type = RelatieType::Partner;
    partner.HuwelijkId = marriage.RelationId;
    partner.Betrouwbaarheid = Betrouwbaarheid::Waarschijnlijk;
    ASSERT_TRUE(tree->Relaties().AddRelatieKoppeling(&partner, false));

    // Children: biological with reliabilities, and adopted.
    PERSOON_REC pieter;
    pieter.FirstNames = T(orvfVoornaam, "Pieter");
    pieter.NamePrefix = T(orvfTussenvoegsel, "van der");
    pieter.Surname = T(orvfAchternaam, "Berg");
    pieter.Sex = Geslacht::Man;
    pieter.BirthDate = Date(1, 1, 1930);
    Add(pieter);
    Parent(pieter.Number, jan.Number, marriage.RelationId, RelatieSoort::Biologisch, Betrouwbaarheid::Twijfelachtig);
    Parent(pieter.Number, maria.Number, marriage.RelationId, RelatieSoort::Biologisch,
           Betrouwbaarheid::Onbetrouwbaar);
    PERSOON_REC anna;
    anna.FirstNames = T(orvfVoornaam, "Anna");
    anna.Surname = T(orvfAchternaam, "Smit");
    anna.Sex = Geslacht::Vrouw;
    anna.BirthDate = Date(32, 13, 1935);
    anna.SetFlag(PersoonFlag::Childless, true);
    anna.SetFlag(PersoonFlag::WithoutRelation, true);
    Add(anna);
    Parent(anna.Number, jan.Number, marriage.RelationId, RelatieSoort::Adoptie, Betrouwbaarheid::Zeker);
    Parent(anna.Number, maria.Number, marriage.RelationId, RelatieSoort::Adoptie, Betrouwbaarheid::Zeker);

    // A registered partnership with nothing but its form, and a relationship with only a divorce.
    PERSOON_REC els;
    els.FirstNames = T(orvfVoornaam, "Els");
    els.NamePrefix = T(orvfTussenvoegsel, "de");
    els.Surname = T(orvfAchternaam, "Vries");
    els.Sex = Geslacht::Vrouw;
    els.BirthDate = Date(8, 8, 1932);
    Add(els);
    HUWELIJK registered(tree->Relaties().NewHuwelijkId());
    registered.Partner1 = pieter.Number;
    registered.Partner2 = els.Number;
    registered.RelationType = HuwelijkType::Geregistreerd;
    ASSERT_TRUE(tree->Relaties().AddHuwelijk(registered));
    ASSERT_TRUE(Link(pieter.Number, els.Number, RelatieType::Partner, registered.RelationId));
    PERSOON_REC kees;
    kees.FirstNames = T(orvfVoornaam, "Kees");
    kees.Surname = T(orvfAchternaam, "Bakker");
    kees.Sex = Geslacht::Man;
    kees.BirthDate = Date(2, 2, 1901);
    Add(kees);
    HUWELIJK living(tree->Relaties().NewHuwelijkId());
    living.Partner1 = kees.Number;
    living.Partner2 = els.Number;
    living.RelationType = HuwelijkType::Samenwonen;
    living.DivorceDate = Date(32, 13, 1970);
    ASSERT_TRUE(tree->Relaties().AddHuwelijk(living));
    ASSERT_TRUE(Link(kees.Number, els.Number, RelatieType::Partner, living.RelationId));

    // Kees witnessed the civil marriage and Pieter's birth registration; Anna Pieter's baptism...
    Witness(jan.Number, kees.Number, RelatieType::GetuigeHuwelijk, RelatieSoort::Burgerlijk, marriage.RelationId,
            Betrouwbaarheid::Waarschijnlijk);
    Witness(pieter.Number, kees.Number, RelatieType::GetuigeGeboorte, RelatieSoort::Aangifte, 0,
            Betrouwbaarheid::Zeker);
    Witness(pieter.Number, anna.Number, RelatieType::GetuigeGeboorte, RelatieSoort::DoopOfBegrafenis, 0,
            Betrouwbaarheid::Twijfelachtig);
    // ... and Kees the registered partnership, Jan's death registration and his burial.
    Witness(pieter.Number, kees.Number, RelatieType::GetuigeRegistratie, 0, registered.RelationId,
            Betrouwbaarheid::Zeker);
    Witness(jan.Number, kees.Number, RelatieType::GetuigeOverlijden, RelatieSoort::Aangifte, 0,
            Betrouwbaarheid::Onbetrouwbaar);
    Witness(jan.Number, kees.Number, RelatieType::GetuigeOverlijden, RelatieSoort::DoopOfBegrafenis, 0,
            Betrouwbaarheid::Zeker);

    // Birth state 2 (only a baptism, with the birth note) and a stillborn child without dates.
    PERSOON_REC baptised;
    baptised.FirstNames = T(orvfVoornaam, "Geertruida");
    baptised.Surname = T(orvfAchternaam, "Bakker");
    baptised.Sex = Geslacht::Vrouw;
    baptised.BaptismDate = Date(4, 4, 1850);
    baptised.BaptismPlace = T(orvfPlaats, "Utrecht");
    baptised.BirthNote = T(orvfNotitie, "Alleen de doop is bekend");
    Add(baptised);
    PERSOON_REC stillborn;
    stillborn.Surname = T(orvfAchternaam, "Bakker");
    stillborn.SetFlag(PersoonFlag::Stillborn, true);
    Add(stillborn);

    // The other dispositions of the body, and a person of unknown sex with an objection.
    const uint8_t kinds[] = {BegrafenisSoort::Wetenschap, BegrafenisSoort::Vermist, BegrafenisSoort::Onbekend};
    for (uint8_t kind : kinds) {
      PERSOON_REC p;
      p.FirstNames = T(orvfVoornaam, "Kind" + std::to_string(kind));
      p.Surname = T(orvfAchternaam, "Visser");
      p.SetFlag(PersoonFlag::Deceased, true);
      p.DeathDate = Date(1, 1, 1990 + kind);
      p.BurialKind = kind;
      p.BurialDate = Date(10, 1, 1990 + kind);
      p.BurialPlace = T(orvfPlaats, "Amsterdam");
      Add(p);
      OVERLIJDEN d(p.Number);
      d.BurialKind = static_cast<int8_t>(kind);
      ASSERT_TRUE(tree->Personen().AddOverlijden(d));
    }
    PERSOON_REC unknown;
    unknown.FirstNames = T(orvfVoornaam, "Sam");
    unknown.NamePrefix = T(orvfTussenvoegsel, "d'");
    unknown.Surname = T(orvfAchternaam, "Ancona");
    unknown.Sex = Geslacht::Onbekend;
    unknown.SetFlag(PersoonFlag::NotPublished, true);
    unknown.Note = T(orvfNotitie, "Wil niet vermeld worden");
    Add(unknown);
  }

  // The person of the tree with these first names; fails the test when there is none.
  PERSOON_REC Named(Stamboom& in, const std::string& firstNames) {
    for (uint32_t i = 0; i < in.Personen().List().Count(); ++i) {
      const PERSOON_REC* p = in.Personen().List().GetItem(i);
      if (in.GetTextPool(orvfVoornaam)->getText(p->FirstNames).ToUtf8() == firstNames) return *p;
    }
    ADD_FAILURE() << "no person " << firstNames;
    return PERSOON_REC();
  }
  std::vector<FEIT> Facts(Stamboom& in, uint32_t person) {
    std::vector<FEIT> facts;
    in.Feiten().GetFactsUnfiltered(person, ObjectSoort::Persoon, facts, -1, true);
    return facts;
  }

  // The tree imported from `body`, written to `name`.ged first.
  std::unique_ptr<Stamboom> ImportText(const std::string& body, const std::string& name) {
    const std::string path = folder_ + "/" + name + ".ged";
    testsupport::WriteBytes(path, body);
    return Import(path, name);
  }
  // How often the import's log holds `text`.
  size_t LogCount(const std::string& text) const {
    size_t n = 0;
    for (size_t at = log_.find(text); at != std::string::npos; at = log_.find(text, at + 1)) ++n;
    return n;
  }

  std::string folder_;
  std::string log_;
};

TEST_F(RoundTripTest, RichTreeSurvivesExportAndImport) {
  BuildRichTree();
  const std::string before = DumpTree(*tree);
  std::unique_ptr<Stamboom> imported = RoundTrip(*tree, 4, "rich");
  const std::string after = DumpTree(*imported);
  EXPECT_EQ(DumpDifference(before, after), "") << log_;
}

// The CHIL lines of a FAM record (each with its sub-lines) in text order: children that the tree
// cannot order by their dates keep the order of their numbers, which an import gives out anew.
std::string SortedChildren(const std::string& record) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < record.size();) {
    const size_t end = record.find("\r\n", at);
    const size_t next = end == std::string::npos ? record.size() : end + 2;
    lines.push_back(record.substr(at, next - at));
    at = next;
  }
  std::string out;
  for (size_t i = 0; i < lines.size();) {
    if (lines[i].rfind("1 CHIL ", 0) != 0) {
      out += lines[i++];
      continue;
    }
    std::vector<std::string> children;
    while (i < lines.size() && lines[i].rfind("1 CHIL ", 0) == 0) {
      std::string child = lines[i++];
      while (i < lines.size() && lines[i][0] > '1') child += lines[i++];
      children.push_back(child);
    }
    std::sort(children.begin(), children.end());
    for (const std::string& c : children) out += c;
  }
  return out;
}

// The kind letter and number of a cross-reference "@X123@" at `at`; false when there is none.
bool XrefAt(const std::string& text, size_t at, char& kind, std::string& digits) {
  if (at + 3 >= text.size() || text[at] != '@' || text[at + 1] < 'A' || text[at + 1] > 'Z') return false;
  size_t end = at + 2;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  if (end == at + 2 || end >= text.size() || text[end] != '@') return false;
  kind = text[at + 1];
  digits = text.substr(at + 2, end - at - 2);
  return true;
}

// Cross-references renumbered in the order they first appear, RIN values masked and the header's
// date and time masked: what two exports of equal trees still share. Records of one kind come in
// the order of their numbers in the tree, which an import gives out in its own order, so they are
// sorted by their new numbers. The families keep their numbers with `keepFamilies`: the export
// derives them from the tree, so they survive an import.
std::string CanonicalOnce(const std::string& bytes, bool keepFamilies) {
  const std::string masked = MaskHeaderStamp(bytes);
  std::map<std::string, int> numbers;
  std::map<char, int> next;
  // Numbered where they stand first; repositories where a source points at them first, which the
  // second pass finds in the order of the sources.
  for (const bool definitions : {false, true}) {
    for (size_t i = 0; i < masked.size(); ++i) {
      char kind = 0;
      std::string digits;
      if (!XrefAt(masked, i, kind, digits) || (keepFamilies && kind == 'F')) continue;
      const bool definition = i >= 2 && masked.compare(i - 2, 2, "0 ") == 0 && (i == 2 || masked[i - 3] == '\n');
      if (kind == 'R' ? definition != definitions : definitions) continue;
      auto [found, inserted] = numbers.try_emplace(std::string(1, kind) + digits, 0);
      if (inserted) found->second = ++next[kind];
    }
  }
  std::string out;
  for (size_t i = 0; i < masked.size();) {
    char kind = 0;
    std::string digits;
    if (!XrefAt(masked, i, kind, digits) || (keepFamilies && kind == 'F')) {
      out += masked[i++];
      continue;
    }
    out += "@" + std::string(1, kind) + std::to_string(numbers[std::string(1, kind) + digits]) + "@";
    i += digits.size() + 3;
  }
  std::vector<std::pair<std::pair<char, int>, std::string>> records;
  for (size_t at = 0; at < out.size();) {
    size_t end = out.find("\r\n0 ", at);
    end = end == std::string::npos ? out.size() : end + 2;
    std::string record = out.substr(at, end - at);
    for (size_t rin = record.find("\r\n1 RIN "); rin != std::string::npos; rin = record.find("\r\n1 RIN ", rin + 1)) {
      MaskLineFrom(record, rin + 8);
    }
    char kind = 0;
    std::string digits;
    std::pair<char, int> order{record.rfind("0 TRLR", 0) == 0 ? '~' : ' ', 0};
    if (record.rfind("0 ", 0) == 0 && XrefAt(record, 2, kind, digits)) order = {kind, std::stoi(digits)};
    records.emplace_back(order, SortedChildren(record));
    at = end;
  }
  std::stable_sort(records.begin(), records.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string sorted;
  for (const auto& record : records) sorted += record.second;
  return sorted;
}

// Twice: the first pass puts the records in their order; the second numbers again what the
// records in the file's own order numbered (the repositories, in the order of the sources that
// name them, which come in the order of their numbers in the tree).
std::string Canonical(const std::string& bytes, bool keepFamilies = false) {
  return CanonicalOnce(CanonicalOnce(bytes, keepFamilies), keepFamilies);
}

// A group export writes only the persons of the displayed list: no pointer may lead to a person
// left out, whether witnesses are exported or not.
TEST_F(RoundTripTest, PartOfTheTreeLeavesNoPointerWithoutItsRecord) {
  BuildRichTree();
  // Pieter's birth registration and baptism were witnessed; his parents' marriage too.
  const std::set<uint32_t> leftOut = {Named(*tree, "Pieter").Number};
  for (bool witnesses : {true, false}) {
    SCOPED_TRACE(witnesses ? "witnesses exported" : "witnesses not exported");
    tree->Personen().FilterPersonenLijst(leftOut, {});
    ASSERT_EQ(tree->Personen().List().CountView(), tree->Personen().List().Count() - 1);
    nsOrvelinSettings::PreferencesGedcom = KeepEverything(4);
    nsOrvelinSettings::PreferencesGedcom.ExportWitness = witnesses;
    GedcomExport exporter(tree.get());
    const std::string path = folder_ + (witnesses ? "/part-witnesses.ged" : "/part.ged");
    ASSERT_TRUE(exporter.Export(U(path))) << exporter.Error.ToUtf8();
    const std::string bytes = testsupport::ReadBytes(path);
    EXPECT_EQ(Joined(CheckGedcomStructure(bytes)), "");
    EXPECT_EQ(bytes.find("1 ASSO") != std::string::npos, witnesses);
  }
}

// A kept line's pointer to a person or family that a group export leaves out is not written: the
// baptism's family link goes with the couple, the engagement's witness with its person.
TEST_F(RoundTripTest, AKeptPointerToALeftOutRecordIsNotWritten) {
  std::unique_ptr<Stamboom> imported = Import(std::string(ORVELIN_GEDCOM_FIXTURES) + "/keptpointers.ged", "kept");
  const struct {
    std::vector<std::string> leftOut;
    const char* gone;
    const char* kept;
  } cases[] = {{{"Kees", "Anna"}, "2 FAMC @F", "1 CHRA\r\n2 DATE 7 JAN 1900\r\n2 FAMC @@NERGENS@@"},
               {{"Piet"}, "2 ASSO", "2 FAMC @F"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gone);
    std::set<uint32_t> leftOut;
    for (const std::string& name : c.leftOut) leftOut.insert(Named(*imported, name).Number);
    imported->Personen().FilterPersonenLijst(leftOut, {});
    nsOrvelinSettings::PreferencesGedcom = KeepEverything(4);
    GedcomExport exporter(imported.get());
    const std::string path = folder_ + "/kept-part-" + std::to_string(leftOut.size()) + ".ged";
    ASSERT_TRUE(exporter.Export(U(path))) << exporter.Error.ToUtf8();
    const std::string bytes = testsupport::ReadBytes(path);
    EXPECT_EQ(Joined(CheckGedcomStructure(bytes)), "");
    EXPECT_EQ(bytes.find(c.gone), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(c.kept), std::string::npos) << bytes;
  }
}

// The first lines where two files part, with a few lines of each from there; empty when equal.
std::string FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return std::string();
  size_t line = 1, at = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()) && a[i] == b[i]; ++i) {
    if (a[i] == '\n') line += 1, at = i + 1;
  }
  return "from line " + std::to_string(line) + ":\n" + a.substr(at, 300) + "\n--- against ---\n" + b.substr(at, 300);
}

TEST_F(RoundTripTest, SecondExportOfTheImportedTreeIsTheSameFile) {
  BuildRichTree();
  std::unique_ptr<Stamboom> once = RoundTrip(*tree, 4, "first");
  const std::string first = Export(*once, 4, "second");
  std::unique_ptr<Stamboom> twice = Import(folder_ + "/second.ged", "second-import");
  const std::string second = Export(*twice, 4, "third");
  EXPECT_EQ(FirstDifference(Canonical(first, true), Canonical(second, true)), "");
}

// Every set holds the fixture's texts but for the characters it has no code for; those come back
// as the writer's stand-ins.
TEST_F(RoundTripTest, EveryCharacterSetGivesTheSameTreeBack) {
  BuildRichTree();
  PERSOON_REC polish;
  polish.FirstNames = T(orvfVoornaam, "Łucja");
  polish.Surname = T(orvfAchternaam, "Wałęsa");
  polish.BirthPlace = T(orvfPlaats, "Gdańsk");
  polish.Note = T(orvfNotitie, "Straße, Notariële, Ærø");
  polish.Sex = Geslacht::Vrouw;
  Add(polish);
  const std::string original = DumpTree(*tree);
  const struct {
    int set;
    std::vector<std::pair<std::string, std::string>> standIns;
  } cases[] = {
      {0, {{"Ł", "?"}, {"ł", "?"}, {"ę", "?"}, {"ń", "?"}, {"ß", "sz"}, {"ë", "e"}, {"Æ", "AE"}, {"ø", "o"}}},
      {1, {}},
      {2, {{"Ł", "?"}, {"ł", "?"}, {"ę", "?"}, {"ń", "?"}}},
      {3, {}},
      {4, {}},
      {5, {}},
      {6, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("character set " + std::to_string(c.set));
    std::string expected = original;
    for (const auto& [from, to] : c.standIns) {
      for (size_t at = expected.find(from); at != std::string::npos; at = expected.find(from, at + to.size())) {
        expected.replace(at, from.size(), to);
      }
    }
    std::unique_ptr<Stamboom> imported = RoundTrip(*tree, c.set, "set" + std::to_string(c.set));
    EXPECT_EQ(DumpDifference(expected, DumpTree(*imported)), "") << log_;
  }
}

// What the round trip loses by design: each of these is a choice of the file format or of the
// writer, not a fault.
TEST_F(RoundTripTest, DocumentsWhatDoesNotSurvive) {
  PERSOON_REC p;
  p.FirstNames = T(orvfVoornaam, "Hendrik");
  p.Surname = T(orvfAchternaam, "Mol");
  p.Sex = Geslacht::Man;
  p.BirthDate = Date(1, 1, 1900);
  p.DeathPlace = T(orvfPlaats, "Delft");  // not marked deceased: the death block is not written
  p.Note = T(orvfNotitie, "  met blanks eromheen  ");
  p.BirthTime = objTime::Pack(6, 7, 8, 0);  // seconds: the time is written as hours and minutes
  Add(p);
  GEBOORTE birth(p.Number);
  birth.BirthTime = p.BirthTime;
  ASSERT_TRUE(tree->Personen().AddGeboorte(birth));
  FEIT mention;
  mention.Kind = FeitSoort::Vermelding;
  mention.Value = T(orvfVermeld, "Genoemd");
  mention.Occupation = T(orvfBeroep, "Molenaar");
  tree->Feiten().AddFeit(p.Number, ObjectSoort::Persoon, mention, false);
  Material(p.Number, "brief.txt", "Brief", MediaSoort::Tekst, 0, true);
  PERSOON_REC mother;
  mother.FirstNames = T(orvfVoornaam, "Grietje");
  mother.Surname = T(orvfAchternaam, "Mol");
  mother.Sex = Geslacht::Vrouw;
  mother.BirthDate = Date(32, 13, 1870) | (1u << 28);  // an uncertain date: the mark is not written
  mother.BaptismDate = Date(33, 14, 1870);  // day and month "not given" are written as a bare year
  Add(mother);
  const uint32_t couple = Couple(mother.Number, p.Number);
  PERSOON_REC child;
  child.FirstNames = T(orvfVoornaam, "Klaas");
  child.Surname = T(orvfAchternaam, "Mol");
  child.BirthDate = Date(2, 2, 1930);
  Add(child);
  Parent(child.Number, p.Number, couple, RelatieSoort::Adoptie, 0);
  Parent(child.Number, mother.Number, couple, RelatieSoort::Adoptie, 0);

  PERSOON_REC underscored;
  underscored.FirstNames = T(orvfVoornaam, "Anne_Marie");
  underscored.Surname = T(orvfAchternaam, "Mol");
  underscored.BirthDate = Date(3, 3, 1931);
  Add(underscored);

  std::unique_ptr<Stamboom> back = RoundTrip(*tree, 4, "losses");
  // Not a loss any more: the NAME value's reader takes "_" for a blank, the GIVN line keeps it.
  EXPECT_NE(Named(*back, "Anne_Marie").Number, 0u);
  const PERSOON_REC hendrik = Named(*back, "Hendrik");
  EXPECT_EQ(hendrik.DeathPlace, 0u);
  EXPECT_EQ(back->GetTextPool(orvfNotitie)->getText(hendrik.Note).ToUtf8(), "met blanks eromheen");
  EXPECT_EQ(objTime(hendrik.BirthTime).GetSecond(), 0);
  EXPECT_EQ(objTime(hendrik.BirthTime).Format(1), objTime(p.BirthTime).Format(1));
  for (const FEIT& f : Facts(*back, hendrik.Number)) {
    if (f.Kind == FeitSoort::Vermelding) {
      EXPECT_EQ(f.Occupation, 0u) << "the occupation of a mention";
    }
  }
  std::vector<ARCHIVE> material;
  back->Materiaal().GetMateriaal(hendrik.Number, ObjectSoort::Persoon, material);
  ASSERT_EQ(material.size(), 1u);
  EXPECT_EQ(material[0].MediaKind, MediaSoort::Overig) << "a text document comes back as other material";
  EXPECT_EQ(Named(*back, "Grietje").BirthDate, Date(32, 13, 1870));
  EXPECT_EQ(Named(*back, "Grietje").BaptismDate, Date(32, 13, 1870)) << "read back as unknown day and month";
  // Adopted children are written in a family of their parents and read into one relation per
  // adoptive parent: both links keep their kind, neither keeps the couple's relation.
  const PERSOON_REC klaas = Named(*back, "Klaas");
  std::set<uint32_t> relations;
  for (const RELATIE_IDX& link : back->Relaties().LinksOfPerson(klaas.Number)) {
    if (link.Type != RelatieType::Ouder) continue;
    EXPECT_EQ(link.Soort, RelatieSoort::Adoptie);
    relations.insert(link.HuwelijkId);
  }
  EXPECT_EQ(relations.size(), 2u);
}

// Names as other programs write them, read with the dialog's default options (names converted):
// the export and its import give the same names back, and a name suffix goes out after the
// surname and as NSFX.
TEST_F(RoundTripTest, NamesOfOtherProgramsComeBackTheSame) {
  const std::string body =
      "0 HEAD\r\n1 CHAR UTF-8\r\n"
      "0 @I1@ INDI\r\n1 NAME William Jefferson /Blythe/ II\r\n"
      "0 @I2@ INDI\r\n1 NAME Geva /d'Avranches/\r\n2 SURN d'Avranches\r\n"
      "0 @I3@ INDI\r\n1 NAME Owain /ap Madog I/\r\n"
      "0 @I4@ INDI\r\n1 NAME \xC3\x86lfflaed /of Wessex, Queen of Northumbria/\r\n2 SPFX of\r\n"
      "0 @I5@ INDI\r\n1 NAME Jan /de Boer/\r\n"
      "0 @I6@ INDI\r\n1 NAME Isabel /D'aubigny/\r\n2 SURN D'aubigny\r\n"
      "0 @I7@ INDI\r\n1 NAME Otto /von_Merenberg/\r\n2 SURN von_Merenberg\r\n"
      "0 @I8@ INDI\r\n1 NAME Edward VII\r\n"
      "0 @I9@ INDI\r\n1 NAME Ann /MacDonald/\r\n2 NICK \"Alix\"\r\n"
      "0 @I10@ INDI\r\n1 NAME KEES /VAN DER BERG/\r\n"
      "0 TRLR\r\n";
  const std::string path = folder_ + "/names.ged";
  testsupport::WriteBytes(path, body);
  std::unique_ptr<Stamboom> first = Import(path, "names", true);
  const std::string before = DumpTree(*first);
  const std::string bytes = Export(*first, 4, "names-out");
  EXPECT_NE(bytes.find("1 NAME William Jefferson /Blythe/ II\r\n2 NSFX II\r\n"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("1 TITL II"), std::string::npos);
  EXPECT_NE(bytes.find("1 NAME Geva /d'Avranches/\r\n2 SPFX d'\r\n2 SURN Avranches\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("1 NAME Kees /van der Berg/\r\n"), std::string::npos);
  std::unique_ptr<Stamboom> second = Import(folder_ + "/names-out.ged", "names-again", true);
  EXPECT_EQ(DumpDifference(before, DumpTree(*second)), "") << log_;
}

// Files written by other programs: what the first import kept comes back from our own export.
TEST_F(RoundTripTest, SampleFilesSurviveExportAndImport) {
  const std::filesystem::path root(ORVELIN_GEDCOM_SAMPLES);
  if (std::string(ORVELIN_GEDCOM_SAMPLES).empty() || !std::filesystem::exists(root)) GTEST_SKIP() << "no samples";
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"samples", "torture"}) {
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      std::string ext = entry.path().extension().string();
      for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (ext == ".ged") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  int n = 0;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string name = "sample" + std::to_string(++n);
    std::unique_ptr<Stamboom> first = Import(file.string(), name);
    const std::string before = DumpTree(*first);
    // What the tree cannot hold as it stands in the file: the reader's log says so, line by line.
    std::istringstream logged(log_);
    std::string notHeld;
    for (std::string line; std::getline(logged, line);) {
      if (line.rfind("1 ", 0) == 0) notHeld += "  " + line.substr(2) + "\n";
    }
    std::cout << file.filename().string() << ", not held as in the file:\n" << (notHeld.empty() ? "  -\n" : notHeld);
    std::unique_ptr<Stamboom> second = RoundTrip(*first, 4, name + "-again");
    EXPECT_EQ(DumpDifference(before, DumpTree(*second)), "") << log_;
    // ORVELIN_KEEP_EXPORTS=FOLDER keeps each sample's first export there, for another program to read.
    if (const char* keep = std::getenv("ORVELIN_KEEP_EXPORTS"); keep && *keep) {
      std::filesystem::copy_file(folder_ + "/" + name + "-again.ged",
                                 std::filesystem::path(keep) / file.filename().replace_extension(".ged"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    // From the first export on, every export is the same file.
    const std::string again = Export(*second, 4, name + "-third");
    EXPECT_EQ(FirstDifference(Canonical(testsupport::ReadBytes(folder_ + "/" + name + "-again.ged"), true),
                              Canonical(again, true)),
              "");
    std::unique_ptr<Stamboom> third = Import(folder_ + "/" + name + "-third.ged", name + "-third-import");
    EXPECT_EQ(FirstDifference(Canonical(again, true), Canonical(Export(*third, 4, name + "-fourth"), true)), "");
  }
}

// The records of an export, from the first record after the header on (the header has the date
// and time of the export).
std::string Records(const std::string& bytes) {
  const size_t first = bytes.find("\r\n0 @");
  return first == std::string::npos ? bytes : bytes.substr(first + 2);
}

// Small files of our own, one for each kind of data that went missing once: each imported and
// exported, and the export the one expected (fixtures/NAME.ged gives fixtures/NAME.expected.ged).
// A second export of the imported tree is the same, and so is the export of the export imported.
// ORVELIN_WRITE_FIXTURES=NAME writes that fixture's expected export anew, after an intended change.
TEST_F(RoundTripTest, FixturesComeBackAsExpected) {
  for (const char* name : {"levels", "events", "names", "dates", "address", "links", "ansel", "sources", "programtags",
                           "notes", "eventnotes", "personnotes", "citations", "families", "baptism", "places",
                           "sharedsources", "nomarriage", "familylines",
                           "personlines", "attributes", "emptysources",
                           "weblinks", "keptdates", "calendars",
                           "familyevents", "onepartner", "repeatedevents", "sharednote",
                           "keptpointers", "associations", "mediatext", "lifetypes", "childfamily",
                           "slashnames", "particles", "sourcetitles", "witnesses",
                           "childkinds", "divorces", "dualdates", "ldsordinances"}) {
    SCOPED_TRACE(name);
    const std::string folder = ORVELIN_GEDCOM_FIXTURES;
    std::unique_ptr<Stamboom> imported = Import(folder + "/" + name + ".ged", name);
    const std::string out = std::string(name) + "-out";
    const std::string bytes = Export(*imported, 4, out);
    EXPECT_EQ(Records(bytes), testsupport::ReadBytes(folder + "/" + name + ".expected.ged")) << log_;
    EXPECT_EQ(Records(Export(*imported, 4, std::string(name) + "-again")), Records(bytes));
    std::unique_ptr<Stamboom> back = Import(folder_ + "/" + out + ".ged", std::string(name) + "-back");
    const std::string again = Export(*back, 4, std::string(name) + "-back-out");
    EXPECT_EQ(FirstDifference(Canonical(again, true), Canonical(bytes, true)), "");
    if (const char* keep = std::getenv("ORVELIN_WRITE_FIXTURES"); keep && std::string(keep) == name) {
      testsupport::WriteBytes(folder + "/" + name + ".expected.ged", Records(bytes));
    }
  }
}

// The tag of every line of a GEDCOM text (after the level and any cross-reference).
std::set<std::string> LineTags(const std::string& bytes) {
  std::set<std::string> tags;
  std::istringstream lines(bytes);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string level;
    std::string tag;
    words >> level >> tag;
    if (tag.starts_with("@")) words >> tag;
    if (!tag.empty()) tags.insert(tag);
  }
  return tags;
}

// The export spells every tag as the reader's table spells its member, never by a second spelling
// that the reader takes for it (_COMM for NOTE); a tag the table does not know is one the file had.
TEST_F(RoundTripTest, TheExportSpellsItsTagsAsTheTagTable) {
  for (const char* name : {"programtags", "attributes", "mediatext", "events", "families", "familyevents", "sources",
                           "citations", "childkinds", "witnesses", "places", "ldsordinances", "lifetypes"}) {
    SCOPED_TRACE(name);
    const std::string input = std::string(ORVELIN_GEDCOM_FIXTURES) + "/" + name + ".ged";
    const std::set<std::string> read = LineTags(testsupport::ReadBytes(input));
    std::unique_ptr<Stamboom> imported = Import(input, name);
    for (const std::string& tag : LineTags(Export(*imported, 4, std::string(name) + "-tags"))) {
      const TagType member = GedcomTags::Lookup(U(tag).view());
      if (member == ttNone) {
        EXPECT_TRUE(read.count(tag)) << tag;
      } else {
        EXPECT_EQ(UnicodeString(GedcomTags::Text(member)).ToUtf8(), tag);
      }
    }
  }
}

// A burial keeps its note with the death's, a baptism with the birth's, a divorce with the
// marriage's, and the export writes that note under the earlier event: a date as written of the
// later one, kept in the note, reads back to the same place in it.
TEST_F(RoundTripTest, ANoteSharedByTwoEventsReadsTheSameAfterARoundTrip) {
  std::unique_ptr<Stamboom> first = Import(std::string(ORVELIN_GEDCOM_FIXTURES) + "/sharednote.ged", "shared");
  const std::string before = DumpTree(*first);
  EXPECT_NE(before.find("BURI DATE BET 1760 AND 1761"), std::string::npos) << before;
  std::unique_ptr<Stamboom> second = RoundTrip(*first, 4, "shared-again");
  EXPECT_EQ(DumpDifference(before, DumpTree(*second)), "") << log_;
}

// Without sources in the export, the citations a person's note kept for the name and the links
// stay in the note's text, labelled, rather than going.
TEST_F(RoundTripTest, CitationsOfANoteStayInItsTextWithoutSources) {
  std::unique_ptr<Stamboom> imported = Import(std::string(ORVELIN_GEDCOM_FIXTURES) + "/personnotes.ged", "nosources");
  nsOrvelinSettings::PreferencesGedcom = KeepEverything(4);
  nsOrvelinSettings::PreferencesGedcom.ExportSource = false;
  GedcomExport exporter(imported.get());
  const std::string path = folder_ + "/nosources.ged";
  ASSERT_TRUE(exporter.Export(U(path))) << exporter.Error.ToUtf8();
  const std::string bytes = testsupport::ReadBytes(path);
  EXPECT_EQ(bytes.find(" SOUR @S"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("\r\n1 SOUR TITL"), std::string::npos);
  EXPECT_NE(bytes.find("2 CONT Bron: Bevolkingsregister\r\n2 CONT PAGE: folio 3\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("1 FAMS @F"), std::string::npos);
  EXPECT_NE(bytes.find("2 NOTE huwelijk volgens de akte"), std::string::npos);
}

// What the tree has no place for is told once per kind, with a count at the end; the counters
// of the check count records, not the pointers to them; what a repository record holds beyond its
// name is kept with it.
TEST_F(RoundTripTest, WhatIsNotKeptIsLoggedOncePerKindWithItsCount) {
  const std::string body =
      "0 HEAD\r\n1 SOUR Proef\r\n1 CHAR UTF-8\r\n"
      "0 @I1@ INDI\r\n1 NAME Jan /Smit/\r\n1 BIRT\r\n2 DATE 1 JAN 1900\r\n2 RESN privacy\r\n2 PLAC Leiden\r\n3 FORM Stad\r\n"
      "2 SOUR @S1@\r\n1 DEAT\r\n2 RESN locked\r\n2 PLAC Delft\r\n3 FORM Stad\r\n1 OBJE @O1@\r\n1 FAMS @F1@\r\n"
      "0 @I2@ INDI\r\n1 NAME Marie /Smit/\r\n1 BIRT\r\n2 RESN privacy\r\n2 SOUR @S1@\r\n1 CHR Y\r\n1 FAMS @F1@\r\n"
      "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 MARR\r\n2 DATE 2 FEB 1925\r\n2 HUSB\r\n3 AGE 25y\r\n"
      "0 @S1@ SOUR\r\n1 TITL Doopboek\r\n1 REPO @R1@\r\n"
      "0 @S2@ SOUR\r\n1 TITL Niet gebruikt\r\n"
      "0 @N1@ NOTE Niet gebruikt\r\n"
      "0 @R1@ REPO\r\n1 NAME Archief Leiden\r\n1 ADDR Boisotkade 2a\r\n2 CITY Leiden\r\n1 WWW https://archief.example\r\n"
      "0 @O1@ OBJE\r\n1 FILE foto.jpg\r\n1 FORM jpg\r\n1 SOUR @S1@\r\n"
      "0 TRLR\r\n";
  std::unique_ptr<Stamboom> imported = ImportText(body, "notkept");
  EXPECT_EQ(LogCount("Bronnen: 2\n"), 1u) << log_;
  EXPECT_EQ(LogCount("INDI BIRT RESN niet overgenomen"), 2u) << "the first line and the count";
  EXPECT_EQ(LogCount("INDI BIRT RESN niet overgenomen: 2 keer"), 1u);
  EXPECT_EQ(LogCount("Regel 8: INDI BIRT RESN niet overgenomen"), 1u);
  EXPECT_EQ(LogCount("INDI BIRT PLAC FORM niet overgenomen"), 1u);
  EXPECT_EQ(LogCount("INDI DEAT RESN niet overgenomen"), 1u);
  EXPECT_EQ(LogCount("FAM MARR HUSB niet overgenomen"), 1u);
  EXPECT_EQ(LogCount("OBJE SOUR niet overgenomen"), 1u);
  EXPECT_EQ(LogCount("INDI CHR Y niet overgenomen"), 1u);
  EXPECT_EQ(LogCount("Bronnen waarnaar niets verwijst, niet overgenomen: 1"), 1u);
  EXPECT_EQ(LogCount("Notities waarnaar niets verwijst, niet overgenomen: 1"), 1u);
  const std::string dump = DumpTree(*imported);
  EXPECT_NE(dump.find("https://archief.example"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Boisotkade 2a"), std::string::npos);
}

// The texts of a tree that nothing uses, as "pool: text" lines: what the removal of unused texts
// would take away. The notes tree and the match address prefixes are not counted, as that removal
// leaves them alone, nor the source texts: a source record's own text is found there by the export,
// which writes it once for the citations that extend it.
std::string UnusedTexts(Stamboom& tree) {
  std::string out;
  for (const TextPoolKind& kind : kTextPools) {
    if (kind.Kind == orvfAantekening || kind.Kind == orvfMatchUrlPrefix || kind.Kind == orvfBronTekst) continue;
    TxtFile<char16_t>* pool = tree.GetTextPool(kind.Kind);
    if (pool == nullptr) continue;
    const std::set<uint32_t> used = tree.Teksten().GetGebruikteTekstIds(static_cast<int>(kind.PoolNumber));
    std::set<uint32_t> targets;
    std::vector<uint32_t> ids;
    for (uint32_t k = 0; k < pool->getCount(); ++k) {
      uint32_t id = 0;
      uint32_t link = 0;
      pool->getTextIdLinkByPos(static_cast<int>(k), id, link);
      if (link != 0) targets.insert(link);
      if (id != 0) ids.push_back(id);
    }
    for (const uint32_t id : ids) {
      if (!used.contains(id) && !targets.contains(id)) {
        out += UnicodeString(kind.DisplayName).ToUtf8() + ": " + pool->getText(id).ToUtf8() + "\n";
      }
    }
  }
  return out;
}

// An import stores only texts that the tree uses: person-level citations, surnames of names
// written without slashes and notes nothing points to leave nothing behind to clean up.
TEST_F(RoundTripTest, AnImportLeavesNoUnusedTexts) {
  for (const char* name : {"unusedtexts"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<Stamboom> imported = Import(std::string(ORVELIN_GEDCOM_FIXTURES) + "/" + name + ".ged", name);
    EXPECT_EQ(UnusedTexts(*imported), "") << log_;
  }
  const std::filesystem::path root(ORVELIN_GEDCOM_SAMPLES);
  if (std::string(ORVELIN_GEDCOM_SAMPLES).empty() || !std::filesystem::exists(root)) GTEST_SKIP() << "no samples";
  for (const char* sample : {"bourbon.ged", "kennedy.ged"}) {
    SCOPED_TRACE(sample);
    std::unique_ptr<Stamboom> imported = Import((root / "samples" / sample).string(), std::string("unused-") + sample);
    EXPECT_EQ(UnusedTexts(*imported), "");
  }
}

// A person's citation of a source record that holds nothing would stand in the person's note as a
// bare label ("Bron: TITL:"); it is told once with its count instead. A titled source stays.
TEST_F(RoundTripTest, APersonsCitationOfAnEmptySourceLeavesNoNote) {
  const std::string body =
      "0 HEAD\r\n1 SOUR Proef\r\n1 CHAR UTF-8\r\n"
      "0 @I1@ INDI\r\n1 NAME Jan /Smit/\r\n1 SOUR @S1@\r\n"
      "0 @I2@ INDI\r\n1 NAME Piet /Smit/\r\n1 SOUR @S1@\r\n1 SOUR @S2@\r\n"
      "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 SOUR @S1@\r\n1 SOUR @S2@\r\n"
      "0 @S1@ SOUR\r\n1 TITL\r\n1 CHAN\r\n2 DATE 1 JAN 2020\r\n"
      "0 @S2@ SOUR\r\n1 TITL Doopboek Zwolle\r\n"
      "0 TRLR\r\n";
  std::unique_ptr<Stamboom> imported = ImportText(body, "emptycitations");
  EXPECT_EQ(Named(*imported, "Jan").Note, 0u);
  // The family's own citations: the empty source's is told in the log, not kept as a line.
  const std::vector<RELATIE_IDX> links = imported->Relaties().LinksOfPerson(Named(*imported, "Jan").Number);
  ASSERT_EQ(links.size(), 1u);
  HUWELIJK relation;
  ASSERT_TRUE(imported->Relaties().ReadRelationRecord(links[0].HuwelijkId, relation));
  const std::string family = PoolText(imported.get(), orvfNotitie, relation.Note).ToUtf8();
  EXPECT_EQ(family, "FAM: 1 SOUR TITL: Doopboek Zwolle");
  EXPECT_EQ(LogCount("FAM SOUR naar een lege bron niet overgenomen"), 1u) << log_;
  const std::string piet = PoolText(imported.get(), orvfNotitie, Named(*imported, "Piet").Note).ToUtf8();
  // The note names the source by its title, as a person reads it; the export gives it back
  // to its record's title.
  EXPECT_EQ(piet, "Bron: Doopboek Zwolle");
  EXPECT_EQ(LogCount("INDI SOUR naar een lege bron niet overgenomen: 2 keer"), 1u) << log_;
  const std::string bytes = Export(*imported, 4, "emptycitations-out");
  // The export numbers its sources anew; the empty one, cited by nothing kept, is not among them.
  EXPECT_NE(bytes.find("1 NAME Piet /Smit/\r\n1 SOUR @S1@\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("1 WIFE @I2@\r\n1 SOUR @S1@\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("0 @S1@ SOUR\r\n1 TITL Doopboek Zwolle\r\n"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("0 @S2@ SOUR"), std::string::npos) << bytes;
}

// A titled source with more fields and a citation's page stands in the note from its title on;
// an edited citation that no longer names a stored source goes out as the text it shows.
TEST_F(RoundTripTest, APersonsCitationShowsItsTitleAndGoesBackToItsRecord) {
  const std::string body =
      "0 HEAD\r\n1 SOUR Proef\r\n1 CHAR UTF-8\r\n"
      "0 @I1@ INDI\r\n1 NAME Jan /Smit/\r\n1 SOUR @S1@\r\n2 PAGE folio 3\r\n"
      "0 @S1@ SOUR\r\n1 TITL Bevolkingsregister\r\n1 AUTH Gemeente Zwolle\r\n"
      "0 TRLR\r\n";
  std::unique_ptr<Stamboom> imported = ImportText(body, "titledcitation");
  const uint32_t note = Named(*imported, "Jan").Note;
  EXPECT_EQ(PoolText(imported.get(), orvfNotitie, note).ToUtf8(),
            "Bron: Bevolkingsregister\r\nAUTH: Gemeente Zwolle\r\nPAGE: folio 3");
  const std::string bytes = Export(*imported, 4, "titledcitation-out");
  EXPECT_NE(bytes.find("1 SOUR @S1@\r\n2 PAGE folio 3\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("0 @S1@ SOUR\r\n1 TITL Bevolkingsregister\r\n1 AUTH Gemeente Zwolle\r\n"), std::string::npos)
      << bytes;
  const PERSOON_REC jan = Named(*imported, "Jan");
  PERSOON_REC edit = jan;
  edit.Note = imported->Teksten().StoreText(orvfNotitie, U("Bron: Bevolkingsregister Kampen"));
  ASSERT_TRUE(imported->Personen().WritePersoon(jan, edit, false));
  const std::string edited = Export(*imported, 4, "titledcitation-edited");
  EXPECT_NE(edited.find("1 SOUR Bevolkingsregister Kampen\r\n"), std::string::npos) << edited;
}

// A time of day under an event other than birth and death has no field in the tree: told once
// per kind with its count, as every other line that is not kept.
TEST_F(RoundTripTest, ATimeOfAnEventWithoutATimeFieldIsLoggedOncePerKind) {
  const std::string body =
      "0 HEAD\r\n1 SOUR Proef\r\n1 CHAR UTF-8\r\n"
      "0 @I1@ INDI\r\n1 NAME Jan /Smit/\r\n1 BIRT\r\n2 DATE 1 JAN 1900\r\n3 TIME 06:10\r\n"
      "1 BAPM\r\n2 DATE 2 JAN 1900\r\n3 TIME 10:00\r\n1 BURI\r\n2 DATE 4 FEB 1970\r\n3 TIME 12:00\r\n"
      "0 @I2@ INDI\r\n1 NAME Piet /Smit/\r\n1 BAPM\r\n2 DATE 3 JAN 1900\r\n3 TIME 11:00\r\n"
      "0 TRLR\r\n";
  std::unique_ptr<Stamboom> imported = ImportText(body, "times");
  EXPECT_EQ(LogCount("INDI BAPM DATE TIME niet overgenomen"), 2u) << log_;
  EXPECT_EQ(LogCount("INDI BAPM DATE TIME niet overgenomen: 2 keer"), 1u) << log_;
  EXPECT_EQ(LogCount("INDI BURI DATE TIME niet overgenomen"), 1u) << log_;
  EXPECT_EQ(LogCount("BIRT DATE TIME"), 0u) << "the birth keeps its time";
  EXPECT_EQ(objTime(Named(*imported, "Jan").BirthTime).Format(1), objTime(objTime::Pack(6, 10, 0, 0)).Format(1));
}

}  // namespace
