/*
 * Fills the report menus from the template folders on disk and starts the template behind a menu
 * item. Each fill sets the Tag of a template menu to its kind, walks the folders and records a
 * relative name, kind and index per item in entries_; FileOf turns that record back into a path
 * through GetRapportFileName. StartRapport takes a path through the file check, the preferences,
 * the privacy question and the run. The shared list RecentReports is tidied while the recent menu
 * is built and added to after a run.
 */
#include "reports/ui/ReportMenus.h"

#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/SystemHelpers.h"
#include "core/Translate.h"
#include "core/libShortcut.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/widgets/Application.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/Menus.h"
#include "reports/ui/sDlgRapport.h"
#include "recordfiles/RecordsPerson.h"
#include "settings/dialogs/sDlgPrivacyFilter.h"
#include "settings/dialogs/sDlgVoorkeur.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "ui/WindowRegistration.h"

namespace {

bool Contains(const UnicodeString& text, const char16_t* part) { return text.Pos(part) > 0; }

}  // namespace

// Names starting with "-" and the two library folders are refused for every kind. The standard
// folder names are looked for anywhere in the name, so the plug-ins menu, which takes the default
// branch, also refuses "CBG-rapporten oud", while the text menu accepts nothing but such names.
bool IsRapportEntryAccepted(const UnicodeString& name, int kind) {
  if (name.IsEmpty() || name[1] == u'-' || name == u"." || name == u"..") return false;
  if (name.EqualsIC(u"lib Orvelin") || name.EqualsIC(u"lib User")) return false;
  const bool text = Contains(name, u"Orvelin-rapporten") || Contains(name, u"CBG-rapporten");
  const bool graphic = Contains(name, u"Grafische rapporten");
  switch (kind) {
    case RapportKind::Text: return text;
    case RapportKind::Graphic: return graphic;
    case RapportKind::Any: return true;
    default: return !text && !graphic;
  }
}

namespace {

// The leading items that open a submenu.
int LeadingSubmenus(const TMenuItem& menu) {
  // A submenu is recognised by its children alone, so it must be filled before it is inserted; an
  // empty one would end this count too early.
  int i = 0;
  while (i < menu.Count() && menu.Items(i)->Count() > 0) ++i;
  return i;
}

// Takes the entry at `index` out (RemoveRecentReport takes the first equal one, which for a
// duplicate is the earlier entry that stays); the entries after it move up.
void RemoveRecentAt(int index) {
  // With A, B, A, C and index 2 the list becomes A, B, C and an empty slot. Readers stop at the
  // first empty slot, so no gap may stay in the middle.
  for (int i = index; i + 1 < kRecentReportCount; ++i) {
    RecentReports[static_cast<size_t>(i)] = RecentReports[static_cast<size_t>(i + 1)];
  }
  RecentReports[kRecentReportCount - 1] = UnicodeString();
}

// One list serves both the resolving of links and the hand-over of a template to the desktop's
// editor; a folder added here widens both.
std::vector<UnicodeString> LinkFolders() {
  return {nsOrvelinFolder::GetPluginFolder(), nsOrvelinFolder::GetSjablonenFolder()};
}

}  // namespace

// The text, graphic and plug-in kinds only join strings and do not look whether the file exists;
// StartRapport checks that. "Orvelin-rapporten/Lijst" of kind Text gives the standard folder
// followed by "Orvelin-rapporten/Lijst.qsj".
UnicodeString GetRapportFileName(const UnicodeString& name, int kind, int index) {
  switch (kind) {
    case RapportKind::Text: return nsOrvelinFolder::GetSjablonenFolder() + name + u".qsj";
    case RapportKind::Graphic: return nsOrvelinFolder::GetSjablonenFolder() + u"Grafische rapporten/" + name + u".qsj";
    case RapportKind::Plugin: return nsOrvelinFolder::GetPluginFolder() + name + u".qsj";
    case RapportKind::Shortcut:
      return ResolveShortCut(nsOrvelinFolder::GetPluginFolder() + name + u".lnk", LinkFolders(), u".qsj");
    case RapportKind::Link:
      return ResolveShortCut(nsOrvelinFolder::GetPluginFolder() + name + u".qlnk", LinkFolders(), u".qsj");
    case RapportKind::Recent:
      // The position is looked up at the moment of asking, so a recent item fits its report only
      // as long as the list has not changed since the menu was filled.
      return index >= 0 && index < kRecentReportCount ? RecentReports[static_cast<size_t>(index)] : UnicodeString();
    default: return name;
  }
}

UnicodeString GetPluginLibFolder(const UnicodeString& templatePath) {
  // The trailing delimiter keeps a neighbour whose name merely begins the same, such as "Plugins2"
  // beside "Plugins", from passing the prefix test below.
  const UnicodeString plugins = IncludeTrailingPathDelimiter(nsOrvelinFolder::GetPluginFolder());
  UnicodeString folder = ExtractFilePath(templatePath);
  // Only folders below the plug-ins folder can be packages.
  while (folder.Length() > plugins.Length() && folder.SubString(1, plugins.Length()) == plugins) {
    std::vector<FileSystem::FolderEntry> entries;
    if (!FileSystem::ListFolder(folder, entries)) return UnicodeString();
    for (const auto& entry : entries) {
      if (entry.Kind == FileSystem::EntryKind::File && ExtractFileExt(entry.Name).LowerCase() == u".qplg") {
        return folder + u"Lib";
      }
    }
    // The delimiter must go first, or ExtractFilePath would answer the same folder again and the
    // loop would not climb. From "Plugins/Site/pages/" it reaches "Plugins/Site/"; a ".qplg" file
    // there gives "Plugins/Site/Lib", whether or not that folder exists.
    folder = ExtractFilePath(ExcludeTrailingPathDelimiter(folder));
  }
  return UnicodeString();
}

void ReportMenuBuilder::AddTemplate(TMenuItem& menu, const UnicodeString& caption, const Entry& entry) {
  auto* item = new TMenuItem(&menu);
  item->SetCaption(caption);
  item->Tag = entry.kind;
  item->HelpContext = entry.index;
  item->SetHint(u"|2");
  item->OnClick = onClick_;
  entries_[item] = entry;
  // Templates stand behind the submenus, sorted by lower-case translated caption; one with an
  // equal caption goes after those already there.
  int at = LeadingSubmenus(menu);
  const UnicodeString key = caption.LowerCase();
  while (at < menu.Count() && !(menu.Items(at)->Caption().LowerCase() > key)) ++at;
  menu.Insert(at, item);
}

// `kind` filters the top level only, since deeper levels are walked with Any. The kind that items
// get comes from menu.Tag, which must therefore be set before the call and is copied to each
// submenu before the recursion.
void ReportMenuBuilder::FillRapportMenu(TMenuItem& menu, const UnicodeString& folder, int kind,
                                        const UnicodeString& relative) {
  std::vector<FileSystem::FolderEntry> entries;
  FileSystem::ListFolder(folder, entries);
  for (const auto& entry : entries) {
    if (!IsRapportEntryAccepted(entry.Name, kind)) continue;
    const UnicodeString path = IncludeTrailingPathDelimiter(folder) + entry.Name;
    if (FileSystem::FolderExists(path) && entry.Kind != FileSystem::EntryKind::File) {
      // The contents of the graphic folder go straight into this menu and its name stays out of
      // `relative`, because GetRapportFileName puts "Grafische rapporten/" in front itself.
      if (kind == RapportKind::Graphic) {
        FillRapportMenu(menu, path, RapportKind::Any, relative);
        continue;
      }
      auto* sub = new TMenuItem(&menu);
      sub->SetCaption(Tr(entry.Name));
      sub->Tag = menu.Tag;
      const int saved = sub->Tag;
      FillRapportMenu(*sub, path, RapportKind::Any, relative + entry.Name + u"/");
      sub->Tag = saved;
      // A branch without templates is not shown. As nothing was added to it, entries_ holds no
      // item of it either.
      if (sub->Count() == 0) {
        delete sub;
        continue;
      }
      const UnicodeString key = sub->Caption().LowerCase();
      // Sorted among the submenus only: the search stops at the first template, which keeps all
      // submenus in front.
      int at = 0;
      while (at < menu.Count() && menu.Items(at)->Count() > 0 && !(key < menu.Items(at)->Caption().LowerCase())) ++at;
      menu.Insert(at, sub);
      continue;
    }
    const UnicodeString ext = ExtractFileExt(entry.Name).LowerCase();
    if (ext != u".qsj" && ext != u".lnk" && ext != u".qlnk") continue;
    // The kind of a standard menu holds for its subfolders; links always resolve from the plug-ins folder.
    int itemKind = menu.Tag;
    if (ext == u".lnk") itemKind = RapportKind::Shortcut;
    if (ext == u".qlnk") itemKind = RapportKind::Link;
    const UnicodeString bare = ChangeFileExt(entry.Name, UnicodeString());
    AddTemplate(menu, Tr(bare), Entry{relative + bare, itemKind, 0});
  }
}

void ReportMenuBuilder::FillRapportMenus(TMenuItem& user, TMenuItem& text, TMenuItem& graphic, TMenuItem& recent) {
  for (TMenuItem* menu : {&user, &text, &graphic, &recent}) {
    // entries_ is keyed by item address, so it is emptied along with the menus; otherwise FileOf
    // could answer for an item that is gone.
    for (int i = 0; i < menu->Count(); ++i) entries_.erase(menu->Items(i));
    menu->Clear();
  }
  entries_.clear();
  user.Tag = RapportKind::Plugin;
  text.Tag = RapportKind::Text;
  graphic.Tag = RapportKind::Graphic;
  FillRapportMenu(user, nsOrvelinFolder::GetPluginFolder(), RapportKind::Plugin);
  FillRapportMenu(text, nsOrvelinFolder::GetSjablonenFolder(), RapportKind::Text);
  // The walk starts inside the graphic folder, so the names fit kind Graphic as set in Tag.
  // Graphic as the filter would refuse each entry whose own name lacks "Grafische rapporten".
  FillRapportMenu(graphic, nsOrvelinFolder::GetGrafischeRapportenFolder(), RapportKind::Any);
  const UnicodeString plugins = nsOrvelinFolder::GetPluginFolder();
  const UnicodeString standard = nsOrvelinFolder::GetSjablonenFolder();
  // `i` advances only when an entry is kept: after a removal the next entry has moved into the
  // same position and must be looked at too.
  for (int i = 0; i < kRecentReportCount && !RecentReports[static_cast<size_t>(i)].IsEmpty();) {
    const UnicodeString entry = RecentReports[static_cast<size_t>(i)];
    if (IsRecentReportBefore(entry, i)) {
      RemoveRecentAt(i);
      continue;
    }
    UnicodeString rel = ChangeFileExt(entry, UnicodeString());
    // An entry under neither folder is taken out of the shared list itself, not just left out of
    // the menu.
    if (rel.Pos(plugins) == 1) {
      rel = rel.SubString(plugins.Length() + 1, rel.Length());
    } else if (rel.Pos(standard) == 1) {
      rel = rel.SubString(standard.Length() + 1, rel.Length());
    } else {
      RemoveRecentAt(i);
      continue;
    }
    UnicodeString shown;
    for (int c = 1; c <= rel.Length(); ++c) shown += rel[c] == u'/' ? UnicodeString(u" > ") : UnicodeString(rel[c]);
    auto* item = new TMenuItem(&recent);
    item->SetCaption(Tr(ChangeFileExt(ExtractFileName(entry), UnicodeString())) + u"\\n" + shown);
    item->SetHint(entry);
    item->Tag = RapportKind::Recent;
    item->HelpContext = i;
    item->OnClick = onClick_;
    entries_[item] = Entry{UnicodeString(), RapportKind::Recent, i};
    recent.Add(item);
    ++i;
  }
  user.SetEnabled(user.Count() > 0);
  text.SetEnabled(text.Count() > 0);
}

UnicodeString ReportMenuBuilder::FileOf(const TMenuItem* item) const {
  const auto found = entries_.find(item);
  if (found == entries_.end()) return UnicodeString();
  return GetRapportFileName(found->second.name, found->second.kind, found->second.index);
}

bool StartRapport(Stamboom* tree, uint32_t person, const UnicodeString& templatePath, bool ctrl, bool shift, bool alt,
                  TComponent* owner) {
  // This check comes first, so that a missing file opens no dialog and never enters the recent
  // list.
  if (templatePath.IsEmpty() || !FileSystem::FileExists(templatePath)) {
    ShowError(Tr(u"Rapport niet gevonden") + u": " + templatePath);
    return false;
  }
  if (shift && !ctrl) {
    // The whole path counts, so a template in the "Grafische rapporten" folder gets the graphic
    // page whatever its own name.
    const bool graphic = templatePath.UpperCase().Pos(u"GRAFISCH") > 0;
    if (!ExecuteVoorkeuren(owner, graphic ? TVoorkeuren::kPageGraphic : TVoorkeuren::kPageText)) {
      return false;
    }
  }
  if (shift && ctrl) {
    // Only a template of the program's own folders goes to the desktop's editor.
    Shell::OpenDocument(templatePath, LinkFolders());
    // No report ran, so the caller gets false and the recent list stays as it was.
    return false;
  }
  // The answer holds for this thread until the decision goes, after the run.
  const PrivacyDecision privacy = AskPrivacyFilter(kPrivacyReportQuestion);
  if (privacy.Stop()) return false;
  // Read after the privacy question, because the record has to show the person as the filter just
  // chosen allows.
  const PERSOON_REC start = tree->Personen().GetPersoonRec(person);
  // A thread without a privacy answer counts as false here.
  auto* window = CreateForm<TRapport>(Application, tree, GetPluginLibFolder(templatePath), VensterSoort::Preview,
                                      nsOrvelin::ThreadPrivacy.Find().value_or(false));
  window->Execute(&start, alt, ctrl, templatePath);
  AddRecentReport(templatePath);
  return true;
}
