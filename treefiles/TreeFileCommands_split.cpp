// Writing the persons of the current person view, with their births, deaths, facts, material and
// relations, as a new tree: the group window's split. The open tree stays as it is.
#include <set>

#include "core/libFile.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/FolderFiles.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/StandardFolders.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/RecordTekstIds.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tree/objFeit.h"
#include "treefiles/TreeFileCommands.h"

namespace {

constexpr const char16_t* kStagingPrefix = u".orvelin-splitsen-";

void Log(const UnicodeString& text) { Stamboom::Log(text); }

// Copies texts from the open tree's pools into the new tree's pools of the same kinds.
class TextCopier {
 public:
  TextCopier(const Stamboom& from, const Stamboom& to) : from_(from), to_(to) {}

  // The text with its linked alias text (TxtFile::CopyText); 0 stays 0.
  uint32_t Copy(orvf pool, uint32_t id) const {
    const TxtFile<char16_t>* source = from_.GetTextPool(pool);
    TxtFile<char16_t>* target = to_.GetTextPool(pool);
    if (id == 0 || !source || !target) return 0;
    return TxtFile<char16_t>::CopyText(*target, *source, id);
  }
  // The text alone, without its alias link.
  uint32_t CopyPlain(orvf pool, uint32_t id) const {
    const TxtFile<char16_t>* source = from_.GetTextPool(pool);
    TxtFile<char16_t>* target = to_.GetTextPool(pool);
    if (id == 0 || !source || !target) return 0;
    const UnicodeString text = source->getText(id);
    return text.IsEmpty() ? 0 : target->WriteString(text, true);
  }
  uint32_t Write(orvf pool, const UnicodeString& text) const {
    TxtFile<char16_t>* target = to_.GetTextPool(pool);
    return target && !text.IsEmpty() ? target->WriteString(text, true) : 0;
  }

 private:
  const Stamboom& from_;
  const Stamboom& to_;
};

// Every text id of the record becomes the id of its copy in the new tree.
template <class R>
void CopyTexts(const TextCopier& c, R& record) {
  ForEachTekstId(record, [&c](orvf pool, uint32_t& id) { id = c.Copy(pool, id); });
}

void CopyPersonTexts(const TextCopier& c, PERSOON& p) {
  // The privacy filter's hidden name becomes the text that is published in its place.
  const bool masked = p.Surname == kMaskedSurnameId;
  if (masked) p.Surname = 0;
  CopyTexts(c, p);
  if (masked) p.Surname = c.Write(orvfAchternaam, nsOrvelinSettings::PreferencesPrivacy.TextToPublish);
}

void CopyFactTexts(const TextCopier& c, FEIT& f) {
  f.Source = c.CopyPlain(orvfBronTekst, f.Source);
  f.Note = c.CopyPlain(orvfNotitie, f.Note);
  f.Value = c.Copy(FeitWaardePool(f.Kind), f.Value);
  f.Place = c.Copy(orvfPlaats, f.Place);
  f.Country = c.Copy(orvfLand, f.Country);
  f.Occupation = c.Copy(orvfBeroep, f.Occupation);
  f.Religion = c.Copy(orvfReligie, f.Religion);
}

}  // namespace

bool TreeFileCommands::SchrijfWeergaveAlsStamboom(const UnicodeString& path, const UnicodeString& material) {
  Stamboom* tree = host_.GetStamboom();
  if (!tree || !tree->IsOpen()) return false;
  // The open tree's settings as they stand: the new tree's start, and the open tree's own file.
  // Each tree object holds its own settings, so the new tree never disturbs the open tree's.
  const StamboomSettings settings = tree->GetSettings();
  // Material is copied only from a folder the tree may use, and only from inside it.
  const UnicodeString readableMaterial = MaterialFolder(*tree);
  const UnicodeString sourceMaterial = readableMaterial.IsEmpty() ? UnicodeString()
                                                                  : IncludeTrailingPathDelimiter(readableMaterial);
  const UnicodeString sourceRoot = FileSystem::CanonicalPath(readableMaterial);
  try {
    settings.Save(tree->GetSettingsPath());
  } catch (const std::exception& e) {
    Log(u"Weergave als stamboom: [FOUT] " + UnicodeString::FromUtf8(e.what()));
  }

  // The new tree is made in a folder of its own beside the target and put in place whole.
  const UnicodeString full = ExpandFileName(path);
  FileSystem::ForceFolders(ExtractFilePath(full));
  const UnicodeString staging = CreateUniqueFolder(ExcludeTrailingPathDelimiter(ExtractFilePath(full)), kStagingPrefix);
  if (staging.IsEmpty()) return false;
  const UnicodeString stagedContainer = IncludeTrailingPathDelimiter(staging) + ExtractFileName(full);
  bool saved = false;
  {
    Stamboom target(nullptr, false);
    if (!target.CreateNew(stagedContainer, material) || !target.Open(stagedContainer, false)) {
      FileSystem::DeleteTree(staging);
      return false;
    }
    const TextCopier copier(*tree, target);
    const bool withMaterial = !material.IsEmpty() && FileSystem::ForceFolders(material);

    // Persons of the view that may be published.
    std::set<uint32_t> persons;
    objPersonenLijst& list = tree->Personen().List();
    IProgress* progress = host_.GetProgressbar();
    if (progress) {
      progress->SetCaption(u"Bestand opslaan");
      progress->SetText(u"Bestand opslaan");
      progress->SetRange(
          static_cast<int>(list.CountView() + tree->Feiten().FactRecords().Count() +
                           tree->Materiaal().MaterialRecords().Count() + tree->Relaties().Links().Count()),
          0);
      progress->Show();
    }
    target.Personen().BeginAddingPersons(list.CountView());
    for (uint32_t i = 0; i < list.CountView(); ++i) {
      if (progress) progress->StepIt();
      PERSOON_REC* stored = list.GetViewItem(i);
      if (!stored || !tree->Publicatie().IsPubliceerbaar(*stored, false)) continue;
      PERSOON_REC person = tree->Personen().GetPersoonRec(stored->Number);
      const uint32_t number = person.Number;
      CopyPersonTexts(copier, person);
      if (target.Personen().AddPersoon(person, true) == 0) continue;
      persons.insert(number);
      // The records as the privacy filter gives them, for the persons that have them.
      GEBOORTE birth(number);
      if (tree->Personen().ReadBirthRecord(number, birth)) {
        tree->Publicatie().GetGeboorte(number, birth);
        CopyTexts(copier, birth);
        target.Personen().AddGeboorte(birth);
      }
      OVERLIJDEN death(number);
      if (tree->Personen().ReadDeathRecord(number, death)) {
        tree->Publicatie().GetOverlijden(number, death);
        CopyTexts(copier, death);
        target.Personen().AddOverlijden(death);
      }
    }
    target.Personen().EndAddingPersons();

    // Facts, for each copied person that has them.
    for (uint32_t number : persons) {
      std::vector<FEIT> facts;
      tree->Feiten().GetFactsUnfiltered(number, ObjectSoort::Persoon, facts, -1, false);
      for (FEIT fact : facts) {
        if (progress) progress->StepIt();
        CopyFactTexts(copier, fact);
        target.Feiten().AddFeit(number, ObjectSoort::Persoon, fact, false);
      }
    }

    // Material whose file exists, copied below the new material folder.
    for (uint32_t number : persons) {
      if (!withMaterial) break;
      std::vector<ARCHIVE> items;
      tree->Materiaal().GetMaterialUnfiltered(number, ObjectSoort::Persoon, items);
      for (const ARCHIVE& item : items) {
        if (progress) progress->StepIt();
        const UnicodeString stored = tree->GetTextPool(orvfMateriaalTekst)->getText(item.Path);
        const UnicodeString relative = ReplaceForwardSlashes(stored);
        const UnicodeString file = sourceMaterial + relative;
        if (stored.IsEmpty() || sourceMaterial.IsEmpty() || !ExistsInside(sourceRoot, file) ||
            !StandardFolders::MayReadThrough(file, sourceMaterial) || (u"/" + relative + u"/").Pos(u"/../") != 0) {
          continue;
        }
        ARCHIVE copy = item;
        copy.Path = copier.CopyPlain(orvfMateriaalTekst, item.Path);
        ARCHIVE_KOPPELING link;
        ARCHIVE_KOPPELING source;
        if (tree->Materiaal().Links().Find(number, ObjectSoort::Persoon, item.Number, ObjectSoort::Materiaal, source)) {
          link.OmschrijvingId = copier.CopyPlain(orvfMateriaalTekst, source.OmschrijvingId);
          link.Volgorde = source.Volgorde;
        }
        if (!target.Materiaal().AddMateriaal(number, ObjectSoort::Persoon, copy, link)) continue;
        const UnicodeString targetFile = IncludeTrailingPathDelimiter(material) + relative;
        FileSystem::ForceFolders(ExtractFilePath(targetFile));
        if (!FileSystem::FileExists(targetFile)) CopyFileWithAttributeReset(file, targetFile, true);
      }
    }

    // Relations between two copied persons, with their relation records.
    for (uint32_t i = 0; i < tree->Relaties().Links().Count(); ++i) {
      if (progress) progress->StepIt();
      const RELATIE_IDX entry = *tree->Relaties().Links()[i];
      if (!persons.count(entry.Persoon) || !persons.count(entry.Verwant)) continue;
      target.Relaties().AddRelatieKoppeling(&entry, false);
      if ((entry.Type != 0 && entry.Type != 1) || entry.HuwelijkId == 0) continue;
      HUWELIJK existing;
      if (target.Relaties().ReadRelationRecord(entry.HuwelijkId, existing)) continue;
      HUWELIJK relation;
      if (!tree->Relaties().ReadRelationRecord(entry.HuwelijkId, relation)) continue;
      CopyTexts(copier, relation);
      target.Relaties().AddHuwelijk(relation);
    }
    if (progress) progress->Hide();

    // The open tree's settings go with the new tree, reduced to what it holds.
    StamboomSettings& newSettings = target.GetSettings();
    newSettings = settings;
    if (!material.IsEmpty()) newSettings.SetFilesPath(material);
    if (!persons.count(newSettings.Reference)) newSettings.Reference = 0;
    std::erase_if(newSettings.Bladwijzers, [&](const Bladwijzer& b) { return !persons.count(b.GetPersoonNr()); });
    try {
      target.SetDirecteModus(true, true);
      saved = target.Save();
    } catch (const std::exception& e) {
      Log(u"Weergave als stamboom: [FOUT] " + UnicodeString::FromUtf8(e.what()));
      saved = false;
    }
  }
  if (saved) {
    SetFileAttributesLogged(full, FileSystem::faNormal);
    saved = FileSystem::MoveFileReplacing(stagedContainer, full);
    if (saved) SetFileAttributesLogged(full, FileSystem::faReadOnly);
  }
  FileSystem::DeleteTree(staging);
  return saved;
}
