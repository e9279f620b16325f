// The small commands around the open tree: its properties, the settings profiles, the value-list
// maintenance window, the GEDCOM entries, the particle conversion and the read-only mode.
#include <algorithm>

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "platform/runtime/DialogService.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "core/nsOrvelinFolder.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeFolderAccess.h"
#include "treefiles/LastViewedPerson.h"
#include "treefiles/TreeFileCommands.h"
#include "treefiles/ValueLists.h"

namespace {

constexpr const char16_t* kDefaultProfile = u"Orvelin.ini";
constexpr int kParticleQuestion = 8;
constexpr int kMinGeneraties = 1;
constexpr int kMaxGeneraties = 62;

void Log(const UnicodeString& text) { Stamboom::Log(text); }

// --- Tree properties ------------------------------------------------------------------------------

// The three pools whose case-sensitivity the dialog switches at once.
constexpr orvf kCasePools[] = {orvfTussenvoegsel, orvfAchternaam, orvfCode};

// The case flags in the order of kCasePools, taken before and after the properties dialog: the
// first set undoes a cancelled dialog, the two compared show whether to sort again. The size 3 is
// repeated in the loops, so a fourth pool needs a change in each of them.
struct CaseState {
  bool Sensitive[3] = {};
};

CaseState ReadCaseState(Stamboom& tree) {
  CaseState state;
  for (int i = 0; i < 3; ++i) {
    TxtFile<char16_t>* pool = tree.GetTextPool(kCasePools[i]);
    // A pool the tree does not have counts as not case-sensitive.
    state.Sensitive[i] = pool && pool->IsCaseSensitive();
  }
  return state;
}

// An empty or blank folder stays empty, meaning none is set; a separator added to it would turn it
// into a path.
UnicodeString WithDelimiter(const UnicodeString& folder) {
  const UnicodeString trimmed = folder.Trim();
  return trimmed.IsEmpty() ? trimmed : nsStamboomSettings::WithTrailingSeparator(trimmed);
}

// Applies one folder; false (after the message) when a new folder cannot be made.
bool ApplyFolder(Stamboom& tree, const UnicodeString& typed, UnicodeString& stored) {
  const UnicodeString folder = WithDelimiter(typed);
  // Compared after trimming and closing, so retyping a stored folder with spaces around it, or
  // without its last separator, neither makes a folder nor marks the tree as modified.
  if (folder == stored) return true;
  // A relative folder counts from the tree's own folder, as everywhere the tree's folders are used.
  const UnicodeString resolved = TreeFolderAccess::Resolved(tree, folder);
  // An empty folder clears the setting and makes nothing on disk. When resolving gives no path,
  // the folder is tried as it was typed.
  if (!folder.IsEmpty() && !FileSystem::ForceFolders(resolved.IsEmpty() ? folder : resolved)) {
    ShowError(Tr(u"Kan de volgende map niet maken: ") + folder);
    return false;
  }
  // Stored only once the folder has been made, so a failure leaves the old setting in place. The
  // text is stored as typed, not resolved: a relative folder stays relative to the tree.
  stored = folder;
  // Typed by the person: the tree may use it from now on, also after it is opened again.
  TreeFolderAccess::Allow(tree.GetContainerPath(), folder);
  tree.SetModified(true);
  return true;
}

}  // namespace

// --- Tree properties ------------------------------------------------------------------------------

void TreeFileCommands::Eigenschappen1Click() {
  Stamboom* tree = host_.GetStamboom();
  if (!tree || !tree->IsOpen() || !DialogsAvailable(u"Eigenschappen")) return;
  // The dialog works on the tree itself, so the modified mark and the case flags are noted first;
  // afterwards they can no longer be told from what it changed.
  const bool wasModified = tree->IsModified();
  const CaseState before = ReadCaseState(*tree);
  StamboomSettings& settings = tree->GetSettings();
  EigenschappenValues values;
  values.Materiaal = settings.FilesPath;
  for (int i = 0; i < StamboomSettings::kAliasCount; ++i) values.Orvelin[i] = settings.Alias[static_cast<size_t>(i)];
  values.Generaties = UnicodeString::FromUtf8(std::to_string(settings.MaxMainScreen));
  // Tells a window that does not exist from one that was cancelled: both give no OK, but only a
  // cancelled one has something to put back.
  bool available = true;
  const bool ok = dialogs_->ExecuteEigenschappen(*tree, values, available);
  if (!available) {
    ShowError(Tr(u"Dit venster is in deze versie van Orvelin nog niet beschikbaar."));
    return;
  }
  // Cancelled: the pools whose flag differs from the snapshot are switched back, then the modified
  // mark, in that order, so that nothing the switching does to the mark remains. A tree that
  // already had changes keeps its mark.
  if (!ok) {
    for (int i = 0; i < 3; ++i) {
      TxtFile<char16_t>* pool = tree->GetTextPool(kCasePools[i]);
      if (pool && pool->IsCaseSensitive() != before.Sensitive[i]) pool->SetCaseSensitive(before.Sensitive[i]);
    }
    if (!wasModified) tree->SetModified(false);
    dialogs_->CommitAndRefresh();
    return;
  }
  // After OK the mark also returns to its earlier state; from here on the steps below set it, each
  // for a real change of its own.
  if (!wasModified) tree->SetModified(false);
  // The steps run in order and the first failure ends them, its message already shown. Folders
  // accepted before it stay stored: if the second alias fails, the material folder and the first
  // alias keep their new values.
  const auto apply = [&]() -> bool {
    if (!ApplyFolder(*tree, values.Materiaal, settings.FilesPath)) return false;
    for (size_t i = 0; i < static_cast<size_t>(StamboomSettings::kAliasCount); ++i) {
      if (!ApplyFolder(*tree, values.Orvelin[i], settings.Alias[i])) return false;
    }
    int degree = 0;
    try {
      // ToInt throws on text that is not a whole number, an empty field included; the stored
      // number of generations then stays as it was.
      degree = values.Generaties.Trim().ToInt();
    } catch (const Exception& e) {
      ShowError(e.Message);
      return false;
    }
    if (degree != settings.MaxMainScreen) {
      // Out-of-range input is pulled to the nearest bound without a message: 0 becomes 1, and 100
      // becomes 62.
      settings.MaxMainScreen = std::clamp(degree, kMinGeneraties, kMaxGeneraties);
      tree->SetModified(true);
    }
    const CaseState after = ReadCaseState(*tree);
    // One changed flag among the three is enough to sort the persons list again. The change must
    // also mark the tree here, since the mark was put back above.
    if (!std::equal(std::begin(after.Sensitive), std::end(after.Sensitive), std::begin(before.Sensitive))) {
      dialogs_->SetHourglass(true);
      tree->Personen().List().Sort(true);
      dialogs_->SetHourglass(false);
      tree->SetModified(true);
    }
    return true;
  };
  apply();
  // Runs after a failure too, because some of the values may have been stored by then.
  dialogs_->CommitAndRefresh();
}

// --- Settings profiles ----------------------------------------------------------------------------

std::vector<TreeFileCommands::ProfielItem> TreeFileCommands::VulProfielMenu() {
  std::vector<ProfielItem> items;
  const UnicodeString folder = nsOrvelinFolder::GetProgramFolder();
  std::vector<FileSystem::FolderEntry> entries;
  FileSystem::ListFolder(folder, entries);
  for (const FileSystem::FolderEntry& entry : entries) {
    // UnicodeString counts from 1, so Name[1] is the first character; the test for an empty name
    // has to come before it. Names that start with a dot are left out.
    if (entry.Kind != FileSystem::EntryKind::File || entry.Name.IsEmpty() || entry.Name[1] == u'.') continue;
    if (ExtractFileExt(entry.Name).LowerCase() != u".ini") continue;
    ProfielItem item;
    item.Caption = GetNameWithoutExtension(entry.Name);
    // The caption is the file name without its extension, and pupIniFileClick adds ".ini" again:
    // "Werk.ini" shows as "Werk" and is checked while ProfileIni is "Werk.ini".
    item.Checked = item.Caption + u".ini" == nsProgrammaSettings::ProfileIni;
    items.push_back(item);
  }
  // The default profile cannot be removed, so the separator and the remove item appear only while
  // another one is active.
  if (!(nsProgrammaSettings::ProfileIni == kDefaultProfile)) {
    ProfielItem separator;
    separator.Caption = u"-";
    separator.Separator = true;
    items.push_back(separator);
    ProfielItem remove;
    remove.Caption = Tr(u"Profiel verwijderen");
    remove.Verwijderen = true;
    items.push_back(remove);
  }
  return items;
}

void TreeFileCommands::pupIniFileClick(const UnicodeString& caption) {
  if (caption.IsEmpty() || caption + u".ini" == nsProgrammaSettings::ProfileIni) return;
  const UnicodeString folder = nsOrvelinFolder::GetProgramFolder();
  // Load overwrites both values, so they are read first: ApplySettings needs the old font size and
  // whether the browser mode changed.
  const int fontSize = nsOrvelinSettings::PreferencesMain.FontSize;
  const int browser = nsOrvelinSettings::PreferencesReport.IECompatibilityMode;
  // The settings in memory belong to the profile being left. They are saved under its name before
  // Load replaces them and before ProfileIni changes; in another order they would be lost or end
  // up in the wrong file.
  nsOrvelinSettings::Save(folder + nsProgrammaSettings::ProfileIni);
  nsOrvelinSettings::Load(folder + caption + u".ini");
  nsProgrammaSettings::ProfileIni = caption + u".ini";
  nsProgrammaSettings::SaveSettings();
  if (dialogs_) dialogs_->ApplySettings(fontSize, browser != nsOrvelinSettings::PreferencesReport.IECompatibilityMode);
}

void TreeFileCommands::pupIniFileVerwijderenClick() {
  const UnicodeString folder = nsOrvelinFolder::GetProgramFolder();
  const UnicodeString current = nsProgrammaSettings::ProfileIni;
  // Checked again here, whatever the menu offered: the default profile is what the program falls
  // back on below.
  if (current == kDefaultProfile || !FileSystem::FileExists(folder + current)) return;
  // 0 is the answer "Nee".
  if (AskQuestion(Tr(u"Profiel") + u" " + GetNameWithoutExtension(current) + u" " + Tr(u"verwijderen?")) == 0) return;
  const int fontSize = nsOrvelinSettings::PreferencesMain.FontSize;
  const int browser = nsOrvelinSettings::PreferencesReport.IECompatibilityMode;
  // Unlike a switch of profile, nothing is saved first, as that would write the file that is about
  // to go.
  DeleteFileLogged(folder + current);
  nsOrvelinSettings::Load(folder + kDefaultProfile);
  nsProgrammaSettings::ProfileIni = kDefaultProfile;
  nsProgrammaSettings::SaveSettings();
  if (dialogs_) dialogs_->ApplySettings(fontSize, browser != nsOrvelinSettings::PreferencesReport.IECompatibilityMode);
}

// --- Value lists ----------------------------------------------------------------------------------

void TreeFileCommands::Voorenroepnaam1Click(int tag) {
  if (!host_.GetStamboom() || !DialogsAvailable(u"Onderhoud")) return;
  // A tag of 0 or higher also becomes the remembered list; -1 leaves that alone and opens it.
  if (tag >= 0) nsProgrammaSettings::Maintenance.Last = tag;
  // The number indexes kValueLists, and a remembered one may lie outside the table: -5 opens list
  // 0, and one past the end opens the last list.
  const int list = std::clamp(nsProgrammaSettings::Maintenance.Last, 0, kValueListCount - 1);
  ValueListRequest request;
  request.List = list;
  request.Pool = kValueLists[list].Pool;
  request.Title = Tr(kValueLists[list].Title);
  request.Registered = true;
  request.Caption = Tr(u"Onderhoud") + u" " + request.Title;
  if (!dialogs_->ShowValueList(request)) ShowError(Tr(u"Dit venster is in deze versie van Orvelin nog niet beschikbaar."));
}

void TreeFileCommands::Onderhoud1Click() {
  if (!host_.GetStamboom() || !DialogsAvailable(u"Onderhoud")) return;
  const UnicodeString name = dialogs_->ActiveControlName();
  ValueListRequest request;
  request.Registered = false;
  // List 0 with the title "Code" is the answer when no row of kFieldLists names the focused
  // control.
  request.List = 0;
  request.Title = Tr(u"Code");
  for (const FieldList& row : kFieldLists) {
    // The comparison is by text, not by pointer, as name is a UnicodeString. The first row that
    // holds the name decides.
    if (std::none_of(row.Names.begin(), row.Names.end(), [&](const char16_t* field) { return name == field; })) continue;
    request.List = row.List;
    request.Title = Tr(row.Title);
    // The field's text goes along as the search text, except for list 22, which opens without one.
    if (row.List != 22) request.Zoek = dialogs_->ActiveControlText();
    break;
  }
  request.Pool = kValueLists[request.List].Pool;
  request.Caption = Tr(u"Onderhoud") + u" " + request.Title;
  if (!dialogs_->ShowValueList(request)) ShowError(Tr(u"Dit venster is in deze versie van Orvelin nog niet beschikbaar."));
}

// --- GEDCOM, particles and read-only mode ---------------------------------------------------------

UnicodeString TreeFileCommands::ImporteerGedcom(const UnicodeString& file) {
  if (!DialogsAvailable(u"GEDCOM importeren")) return u"0";
  // Not under the busy mark: the dialog closes the open tree through the window's own close.
  if (Refused(u"GEDCOM importeren") || RefusedInReadOnlyMode(u"GEDCOM importeren")) return u"0";
  dialogs_->VeldExit();
  UnicodeString answer = u"0";
  dialogs_->SetBusy(true);
  const bool enabled = host_.GetEnabled();
  host_.SetEnabled(false);
  const Stamboom* before = host_.GetStamboom();
  // The path is copied because the import may close this tree. The pointer is later only compared,
  // not followed, and the path is compared as well, since an equal address alone does not prove
  // that it is the same tree.
  const UnicodeString beforePath = before ? before->GetContainerPath() : UnicodeString();
  if (dialogs_->ExecuteGedcomImport(host_.GetStamboom(), file)) {
    // Enabled again before the person is shown; the same call further down serves the import that
    // was cancelled or failed.
    host_.SetEnabled(enabled);
    if (Stamboom* tree = host_.GetStamboom(); tree && tree->IsOpen()) {
      // The import may have opened a tree on the start page: the person's header is shown again.
      host_.AdjustLayout();
      dialogs_->RefreshPersonenlijsten(tree);
      ShowPersoonAfterImport(*tree, tree == before && tree->GetContainerPath() == beforePath);
      host_.SetMovarStopping(false);
      host_.SetOnlineMatchingState();
      // Reached only with an open tree after a successful import; otherwise the answer stays "0".
      answer = tree->GetMap() + tree->GetBestandsnaam() + tree->GetExtensie();
    }
  }
  host_.SetEnabled(enabled);
  dialogs_->SetBusy(false);
  return answer;
}

// An import into the open tree stays with the person shown, who was the one worked on. A new tree
// opens as any tree does; what was remembered of an earlier tree at its path is not its own.
void TreeFileCommands::ShowPersoonAfterImport(Stamboom& tree, bool sameTree) {
  const uint32_t current = dialogs_->CurrentPersoon();
  // Person 0, or one that is no longer in the list after the import, falls through to the start
  // person.
  if (sameTree && current != 0 && tree.Personen().FindPersoonInLijst(current)) {
    host_.GotoPersoon(current, false);
    host_.UpdateReferentiePersoon();
    return;
  }
  // Remembering 0 deletes the stored value. It comes first, so that the earlier tree's number is
  // gone when the start person is chosen.
  if (!sameTree) LastViewedPerson::Remember(tree.GetContainerPath(), 0);
  GotoStartPersoon(tree);
}

void TreeFileCommands::MitExportGedcomClick() {
  if (!DialogsAvailable(u"GEDCOM exporteren")) return;
  // The thread's flag holds the answer for this export only, whatever way the dialog ends.
  const PrivacyDecision privacy = dialogs_->AskPrivacyFilter(kPrivacyGedcomQuestion);
  // The decision has to stay a local of this method, so that it lasts until the export below has
  // returned.
  if (privacy.Stop()) return;
  dialogs_->ExecuteGedcomExport(host_.GetStamboom());
}

void TreeFileCommands::MenuSTamboomTussenvoegselsConverterenClick() {
  Stamboom* tree = host_.GetStamboom();
  if (!tree || !tree->IsOpen() || Refused(u"Tussenvoegsels converteren")) return;
  if (RefusedInReadOnlyMode(u"Tussenvoegsels converteren")) return;
  if (!AskQuestionRemembered(kParticleQuestion, u"Tussenvoegsels converteren? Dit kan niet ongedaan gemaakt worden.")) {
    return;
  }
  // Marks the command as under way until the method returns, so another one that checks Refused
  // meanwhile is turned away.
  const BusyScope busy(busy_);
  // The earlier state is put back rather than plain true: a window that was already disabled stays
  // so.
  const bool enabled = host_.GetEnabled();
  host_.SetEnabled(false);
  tree->Teksten().ConverteerTussenvoegsels();
  host_.SetEnabled(enabled);
  if (dialogs_) dialogs_->CommitAndRefresh();
}

void TreeFileCommands::mitReadOnlyClick() {
  // The mode belongs to the open tree; a run that owns exclusive access, and the checks of the
  // opening, which hold it until they end, are never switched off here.
  const Stamboom* tree = host_.GetStamboom();
  // Exclusive access with an owner thread belongs to a run and is left alone. The mode switched on
  // here sets no owner, so with owner 0 a second click switches it off.
  if (!tree || tree->FormatChecksRunning() || (ExclusiveAccess && ExclusiveOwnerThread != 0)) return;
  ExclusiveAccess = !ExclusiveAccess;
  Log(ExclusiveAccess ? u"Alleen-lezen-modus aan" : u"Alleen-lezen-modus uit");
  if (dialogs_) dialogs_->ApplyReadOnly(ExclusiveAccess);
  host_.UpdateInterface();
}
