// Opening a file from the File menu, the recent-files list, and the one open routine that every
// opener of a tree goes through.
#include <algorithm>
#include <exception>
#include <new>
#include <set>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/ProgramInfo.h"
#include "platform/runtime/Progress.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "tree/WorkFolderState.h"
#include "treefiles/LastViewedPerson.h"
#include "treefiles/TreeFileCommands.h"

std::atomic<bool> TreeClosing{false};

namespace {

constexpr const char16_t* kCrLf = u"\r\n";
constexpr const char16_t* kNotOpened = u"0";
constexpr int kLockedBookmarkImage = 26;

// The last-search condition of a freshly opened tree: "Alle gegevens", "Minimaal één van de
// tekstvelden", "bevat", no value.
constexpr int32_t kZoekRubriek = -980;
constexpr int32_t kZoekVeld = -983;
constexpr int16_t kZoekOperator = -1991;

void Log(const UnicodeString& text) { Stamboom::Log(text); }

bool IsOverzicht(const UnicodeString& extension) {
  return extension == u".HTM" || extension == u".HTML" || extension == u".SHTM" || extension == u".SHTML";
}

bool IsTreeExtension(const UnicodeString& extension) { return extension == u".QVD" || extension == u".ORVF"; }

}  // namespace

bool TreeFileCommands::Refused(const UnicodeString& what) const {
  if (!busy_) return false;
  Log(what + u": [FOUT] een andere stamboomopdracht is nog bezig");
  return true;
}

// --- The File menu --------------------------------------------------------------------------------

void TreeFileCommands::MenuBestandOpenClick() {
  OpenDialogRequest request;
  request.Title = Tr(u"Open Orvelin-bestand");
  request.Filter = Tr(u"Orvelin-bestanden (*.orvf; *.qvd)") + u"|*.orvf;*.qvd|" + Tr(u"Veiligheidskopie (*.qvx)") +
                   u"|*.qvx|" + Tr(u"Overzicht (*.htm;*.html;*.shtm;*.shtml)") + u"|*.htm;*.html;*.shtm;*.shtml";
  request.DefaultExt = u"qvd";
  const UnicodeString& folder = nsProgrammaSettings::Path.FileOpen;
  request.InitialDir = folder.IsEmpty() ? nsOrvelinFolder::GetStambomenFolder() : folder;
  UnicodeString file;
  if (!host_.ExecuteOpenDialog(request, file)) return;
  if (IsStamboomInUse(file)) {
    ShowInformation(Tr(u"Het bestand") + u" " + file + u" " + Tr(u"is al in een andere Orvelin-sessie geopend"));
    return;
  }
  nsProgrammaSettings::Path.FileOpen = ExtractFilePath(file);
  OpenBestand(file, true);
}

void TreeFileCommands::MenuVeiligheidskopieTerugzettenClick() {
  OpenDialogRequest request;
  request.Title = Tr(u"Veiligheidskopie terugzetten");
  request.Filter = Tr(u"Veiligheidskopie (*.qvx)") + u"|*.qvx";
  request.DefaultExt = u"qvx";
  request.InitialDir = nsOrvelinFolder::GetVeiligheidskopieFolder();
  UnicodeString file;
  if (!host_.ExecuteOpenDialog(request, file)) return;
  OpenBestand(file, true);
}

void TreeFileCommands::OpenBestand(const UnicodeString& path, bool interactive) {
  if (Refused(u"Bestand openen")) return;
  const BusyScope busy(busy_);
  TreeClosing = false;
  if (!FileSystem::FileExists(path)) {
    ShowError(Tr(u"Bestand bestaat niet") + u": " + path);
    Log(u"Bestand openen: [FOUT] Bestand " + path + u" bestaat niet.");
    return;
  }
  if (!IsStamboomPathLengthOk(path)) {
    ShowError(Tr(u"Padnaam is te lang") + u": " + path);
    Log(u"Bestand openen: [FOUT] Padnaam is te lang: " + path);
    return;
  }
  const bool enabled = host_.GetEnabled();
  const UnicodeString extension = ExtractFileExt(path).UpperCase();
  UnicodeString name;
  if (IsOverzicht(extension)) {
    OpenOverzicht(path);
    return;
  }
  if (IsTreeExtension(extension)) {
    // A tree that a running instance holds is passed over without a word here; only the open
    // dialog says so.
    if (IsStamboomInUse(path)) return;
    name = OpenStamboom(path, interactive);
  } else if (extension == u".QVX") {
    name = OpenVeiligheidskopie(path);
  } else {
    return;
  }
  Stamboom* tree = host_.GetStamboom();
  if (name == kNotOpened || !tree || !tree->IsOpen()) {
    host_.SetEnabled(enabled);
    host_.SetControlsBijwerken(false);
    return;
  }
  ShowOpenedTree(*tree, name);
  if (tree->FormatChecksRunning()) host_.ShowFormatChecks();
  host_.SetEnabled(enabled);
  host_.SetControlsBijwerken(false);
  // A data file of the wrong size has been reported by the tree's own opening, which then opened
  // the tree read-only: every opener of a tree is told, not only this one.
}

UnicodeString TreeFileCommands::OpenStamboom(const UnicodeString& path, bool interactive) {
  UnicodeString file = ExpandFileName(path);
  const bool oldFormat = ExtractFileExt(file).LowerCase() == u".qvd";
  const UnicodeString newName = ChangeFileExt(file, u".orvf");
  if (oldFormat && FileSystem::FileExists(newName)) {
    ShowError(u"Orvelin kan het bestand " + ExtractFileName(file) + u" niet hernoemen in " + ExtractFileName(newName) +
              u", omdat het laatstgenoemde bestand al aanwezig is." + kCrLf + kCrLf +
              u"Hernoem één van de beide bestanden en probeer het dan opnieuw.");
    return kNotOpened;
  }
  // Decided before the open tree is closed: a file that cannot be opened leaves it open.
  if (!IsOpenableTree(file)) return kNotOpened;
  if (!CloseOpenTree(true, 0)) return kNotOpened;

  IProgress* progress = host_.GetProgressbar();
  if (progress) {
    progress->SetCaption(Tr(u"Open ") + ExtractFileName(file));
    progress->SetText(Tr(u"Bestand"));
    progress->SetRange(100, 0);
  }
  if (oldFormat) {
    file = RenameOldFormat(file);
    if (file.IsEmpty()) return kNotOpened;
  }
  AddRecentFile(file);
  host_.SetEnabled(false);
  std::unique_ptr<Stamboom> tree;
  try {
    tree = std::make_unique<Stamboom>(progress, true);
    if (host_.ChecksFormatsBehind()) tree->SetFormatChecksBehind([this] { host_.ShowFormatChecks(); });
    // A failed opening has been reported; the window stays without a tree.
    if (!tree->Open(file, interactive)) return kNotOpened;
  } catch (const std::bad_alloc& e) {
    tree.reset();
    Diag::SendException(u"TFrmPersoon::OpenStamboom", e);
    ShowError(u"Te weinig geheugen om stamboom te openen.");
    host_.TerminateApplication();
    return kNotOpened;
  } catch (const std::exception& e) {
    tree.reset();
    Diag::SendException(u"TFrmPersoon::OpenStamboom", e);
    ShowError(UnicodeString::FromUtf8(e.what()));
    return kNotOpened;
  }
  BookmarksModified = false;
  const UnicodeString opened = tree->GetContainerPath();
  host_.SetStamboom(std::move(tree));
  // A converted version-6 tree stands beside the old one under a name of its own.
  if (opened != file) AddRecentFile(opened);
  return opened;
}

// Version-6 trees need the conversion (InstallVersion6Conversion); where it is not installed they are
// refused with a message of their own instead of the message for trees too old to convert.
bool TreeFileCommands::IsOpenableTree(const UnicodeString& path) {
  const uint32_t flags = Stamboom::CheckBestandsVersie(path);
  const uint32_t refused = VersieFlag::NietHerkend | VersieFlag::Nieuwer | VersieFlag::TeOud;
  if ((flags & VersieFlag::Ouder) == 0 || (flags & refused) != 0 || Stamboom::HasConverter()) return true;
  ShowInformation(Tr(u"Deze stamboom is gemaakt in versie 6 van Orvelin.") + u" " +
                  Tr(u"Het omzetten van stambomen uit versie 6 is in deze versie van Orvelin nog niet mogelijk."));
  Log(u"Bestand openen: [FOUT] Stamboom van versie 6 kan nog niet worden omgezet: " + path);
  return false;
}

// The old extension becomes the current one; the container format is the same.
UnicodeString TreeFileCommands::RenameOldFormat(const UnicodeString& path) {
  const UnicodeString newName = ChangeFileExt(path, u".orvf");
  SetFileAttributesLogged(path, FileSystem::faNormal);
  if (!RenamePath(path, newName)) {
    SetFileAttributesLogged(path, FileSystem::faReadOnly);
    Log(u"Bestand openen: [FOUT] Kan " + path + u" niet hernoemen in " + newName);
    ShowError(u"Orvelin kan het bestand " + ExtractFileName(path) + u" niet hernoemen in " + ExtractFileName(newName) +
              u".");
    return UnicodeString();
  }
  SetFileAttributesLogged(newName, FileSystem::faReadOnly);
  return newName;
}

void TreeFileCommands::OpenOverzicht(const UnicodeString& path) {
  if (dialogs_ && dialogs_->ShowOverview(path)) return;
  ShowInformation(Tr(u"Het tonen van overzichten is in deze versie van Orvelin nog niet mogelijk."));
  Log(u"Bestand openen: [FOUT] Overzicht kan nog niet worden getoond: " + path);
}

// --- The window for the opened tree ---------------------------------------------------------------

void TreeFileCommands::ShowOpenedTree(Stamboom& tree, const UnicodeString& name) {
  tree.GetStamboomRecord().Version = ProgramInfo::PackedVersionNumber();
  nsProgrammaSettings::Recent = name;
  nsProgrammaSettings::Write();
  host_.SetCaption(u"[" + nsProgrammaSettings::GetIniFileTitle() + u"] " + name);
  host_.SetPersonenlijsten(&tree);
  ConditieRegel& zoek = host_.GetSearchCondition();
  zoek = ConditieRegel();
  zoek.SetRubriek(kZoekRubriek);
  zoek.SetToken(kZoekVeld);
  zoek.SetOperator(kZoekOperator);
  ShowBladwijzers(tree);
  host_.AdjustLayout();
  host_.ApplyColors();
  host_.SetMovarStopping(false);
  host_.SetOnlineMatchingState();
  GotoStartPersoon(tree);
}

// A bookmark of a person who no longer exists leaves the list; the settings file loses it when the
// settings are next written.
void TreeFileCommands::ShowBladwijzers(Stamboom& tree) {
  std::vector<Bladwijzer>& bladwijzers = tree.GetSettings().Bladwijzers;
  // A person has one tab: a file that lists a person twice keeps the first bookmark, so that the
  // bookmarks and the tabs stay one for one.
  std::set<uint32_t> shown;
  for (auto it = bladwijzers.begin(); it != bladwijzers.end();) {
    if (!tree.Personen().FindPersoonInLijst(it->GetPersoonNr()) || !shown.insert(it->GetPersoonNr()).second) {
      it = bladwijzers.erase(it);
      continue;
    }
    if (it->GetIsNaamregel())
      it->SetCaption(tree.Teksten().GetPersoonTekst(tree.Personen().GetPersoonRec(it->GetPersoonNr()), false));
    BladwijzerTab tab;
    tab.PersoonNr = it->GetPersoonNr();
    tab.Caption = it->GetCaption();
    tab.Color = it->GetColor();
    tab.ImageIndex = it->GetLock() ? kLockedBookmarkImage : -1;
    host_.AddBladwijzerTab(tab);
    ++it;
  }
  host_.SetBladwijzersVisible(!bladwijzers.empty());
}

// The reference person when it exists, else the person last shown of this tree, else the first
// person of the list's view. The tree is numbered from the reference person first, so that the
// window is built once, with the numbers.
void TreeFileCommands::GotoStartPersoon(Stamboom& tree) {
  if (tree.Personen().List().Count() == 0) return;
  host_.UpdateReferentiePersoon();
  const auto exists = [&tree](uint32_t person) { return person != 0 && tree.Personen().FindPersoonInLijst(person); };
  const uint32_t reference = tree.GetSettings().Reference;
  const uint32_t lastViewed = LastViewedPerson::Recall(tree.GetContainerPath());
  if (exists(reference)) {
    host_.GotoPersoon(reference, true);
  } else if (exists(lastViewed)) {
    host_.GotoPersoon(lastViewed, true);
  } else if (tree.Personen().List().CountView() > 0) {
    host_.GotoPersoon(tree.Personen().List().GetViewItem(0)->Number, true);
  }
}

// --- The recent-files list ------------------------------------------------------------------------

void TreeFileCommands::AddRecentFile(const UnicodeString& path) {
  auto& list = nsProgrammaSettings::FileHistory;
  const int count = static_cast<int>(list.size());
  int found = 0;
  while (found < count && !(list[found] == path)) ++found;
  if (found == 0) return;
  // A found entry is overwritten by its predecessor; an unknown path pushes the last one out.
  for (int i = found < count ? found : count - 1; i > 0; --i) list[i] = list[i - 1];
  list[0] = path;
}

std::vector<UnicodeString> TreeFileCommands::KnownTreeFolders() {
  std::vector<UnicodeString> folders;
  const auto add = [&folders](const UnicodeString& folder) {
    if (folder.IsEmpty()) return;
    const UnicodeString bare = ExcludeTrailingPathDelimiter(folder);
    if (std::find(folders.begin(), folders.end(), bare) == folders.end()) folders.push_back(bare);
  };
  add(nsOrvelinFolder::GetStambomenFolder());
  add(nsProgrammaSettings::Path.FileNew);
  add(nsProgrammaSettings::Path.FileOpen);
  if (!nsProgrammaSettings::Recent.IsEmpty()) add(ExtractFilePath(nsProgrammaSettings::Recent));
  for (const UnicodeString& path : nsProgrammaSettings::FileHistory) {
    if (!path.IsEmpty()) add(ExtractFilePath(path));
  }
  return folders;
}

void TreeFileCommands::RemoveAbandonedBuildFolders() {
  for (const UnicodeString& folder : KnownTreeFolders()) WorkFolderState::RemoveAbandonedBuildFolders(folder);
}

std::vector<RecentFileEntry> TreeFileCommands::PupBestandenlijstPopup() {
  const Stamboom* tree = host_.GetStamboom();
  const UnicodeString openTree = tree ? tree->GetContainerPath() : UnicodeString();
  if (tree) Log(u"");
  std::vector<RecentFileEntry> items;
  for (const UnicodeString& path : nsProgrammaSettings::FileHistory) {
    if (path.IsEmpty()) continue;
    if (tree) Log(u"Menu bestandenlijst: voeg toe " + path);
    if (!FileSystem::FileExists(path)) {
      if (tree) Log(u"Menu bestandenlijst: [FOUT] " + path + u" bestaat niet.");
      continue;
    }
    RecentFileEntry item;
    item.Path = path;
    item.Caption = IsStamboomOpenElsewhere(openTree, path) ? Tr(u"[Geopend in andere Orvelin-sessie]") + u" " + path : path;
    item.Enabled = !IsStamboomInUse(path);
    items.push_back(item);
  }
  if (tree) Log(u"");
  return items;
}
