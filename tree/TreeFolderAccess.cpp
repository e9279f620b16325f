#include "tree/TreeFolderAccess.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <exception>
#include <vector>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "core/nsOrvelinFolder.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/StandardFolders.h"
#include "tree/Stamboom.h"
#include "tree/nsStamboomSettings.h"

namespace {

const char16_t* const kFileName = u"ToegestaneMappen.ini";
constexpr const char16_t* kCrLf = u"\r\n";

TIniFile AnswersFile() { return TIniFile(nsOrvelinFolder::GetProgramFolder() + kFileName); }

// A tree's section: its container's resolved path, so that a tree received anew under another name
// is asked again.
UnicodeString Section(const UnicodeString& container) {
  const UnicodeString resolved = FileSystem::CanonicalPath(container);
  return resolved.IsEmpty() ? container : resolved;
}

std::vector<UnicodeString> AllowedFolders(const UnicodeString& container) {
  std::vector<UnicodeString> folders;
  for (const UnicodeString& line : AnswersFile().ReadSectionValues(Section(container))) {
    const int at = line.Pos(u"=");
    if (at > 0) folders.push_back(line.SubString(at + 1, line.Length() - at));
  }
  return folders;
}

std::array<UnicodeString, 5> SettingsFolders(const Stamboom& tree) {
  const StamboomSettings& settings = tree.GetSettings();
  return {settings.GetFilesPath(), settings.Alias[0], settings.Alias[1], settings.Alias[2], settings.Alias[3]};
}

bool IsBelowAny(const UnicodeString& folder, const std::vector<UnicodeString>& roots) {
  return std::any_of(roots.begin(), roots.end(),
                     [&](const UnicodeString& root) { return StandardFolders::IsOrBelowFolder(folder, root); });
}

// The folders are asked for per text and per row of the lists, and each decision resolves paths
// and reads the answers file: decisions are kept for a moment, and forgotten when an answer is
// added, so that a folder changed on disk is judged anew soon after.
struct Decision {
  bool Readable = false;
  UnicodeString Resolved;  // the folder as judged: resolved, relative to the tree's folder, in its own form
};

class RecentDecisions {
 public:
  std::optional<Decision> Find(const UnicodeString& container, const UnicodeString& folder, bool chosen) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    for (const Entry& entry : entries_) {
      if (entry.Chosen == chosen && entry.Folder == folder && entry.Container == container && now < entry.Until) {
        return entry.Outcome;
      }
    }
    return std::nullopt;
  }
  void Keep(const UnicodeString& container, const UnicodeString& folder, bool chosen, const Decision& outcome) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (entries_.size() >= kEntries) entries_.clear();
    entries_.push_back({container, folder, chosen, outcome, std::chrono::steady_clock::now() + kKept});
  }
  void Forget() {
    const std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
  }

 private:
  static constexpr size_t kEntries = 32;
  static constexpr std::chrono::seconds kKept{2};
  struct Entry {
    UnicodeString Container;
    UnicodeString Folder;
    bool Chosen;
    Decision Outcome;
    std::chrono::steady_clock::time_point Until;
  };
  std::mutex mutex_;
  std::vector<Entry> entries_;
};

RecentDecisions g_answers;

Decision Decide(const Stamboom& tree, const UnicodeString& folder) {
  if (folder.IsEmpty() || nsStamboomSettings::IsWindowsFolder(folder)) return {};
  const bool chosen = tree.GetSettings().IsChosen(folder);
  const UnicodeString container = tree.GetContainerPath();
  if (const std::optional<Decision> known = g_answers.Find(container, folder, chosen)) return *known;
  Decision decision;
  const UnicodeString resolved = TreeFolderAccess::Resolved(tree, folder);
  // Used in the folder's own form, with or without its closing "/": texts append to it as they stand.
  const bool closed = folder.EndsWith(u"/") || folder.EndsWith(u"\\");
  decision.Resolved = closed || resolved.Length() <= 1 ? resolved : resolved.SubString(1, resolved.Length() - 1);
  const auto decide = [&] {
    if (resolved.IsEmpty() || StandardFolders::IsProtectedPath(resolved)) return false;
    if (chosen) return true;
    const UnicodeString own = tree.GetMap();
    if (!own.IsEmpty() && StandardFolders::IsOrBelowFolder(resolved, own)) return true;
    return IsBelowAny(resolved, AllowedFolders(container));
  };
  decision.Readable = decide();
  g_answers.Keep(container, folder, chosen, decision);
  return decision;
}

}  // namespace

namespace TreeFolderAccess {

UnicodeString Resolved(const Stamboom& tree, const UnicodeString& folder) {
  return nsStamboomSettings::ResolvedFolder(folder, tree.GetMap());
}

bool IsReadable(const Stamboom& tree, const UnicodeString& folder) { return Decide(tree, folder).Readable; }

UnicodeString Readable(const Stamboom& tree, const UnicodeString& folder) {
  const Decision decision = Decide(tree, folder);
  return decision.Readable ? decision.Resolved : UnicodeString();
}

std::array<UnicodeString, 5> ReadableFolders(const Stamboom& tree) {
  std::array<UnicodeString, 5> folders = SettingsFolders(tree);
  for (UnicodeString& folder : folders) folder = Readable(tree, folder);
  return folders;
}

bool MayUseFile(const UnicodeString& path) { return !path.IsEmpty() && !StandardFolders::IsProtectedPath(path); }

void Allow(const UnicodeString& containerPath, const UnicodeString& folder) {
  const UnicodeString resolved =
      nsStamboomSettings::ResolvedFolder(folder, ExtractFilePath(ExpandFileName(containerPath)));
  if (containerPath.IsEmpty() || resolved.IsEmpty() || StandardFolders::IsProtectedPath(resolved)) return;
  const std::vector<UnicodeString> known = AllowedFolders(containerPath);
  if (IsBelowAny(resolved, known)) return;
  g_answers.Forget();
  try {
    AnswersFile().WriteString(Section(containerPath), u"Map" + IntToStr(static_cast<int>(known.size()) + 1), resolved);
  } catch (const std::exception& e) {
    // Not remembered: the question comes again at the next opening.
    Stamboom::Log(u"Toegestane map onthouden: " + UnicodeString::FromUtf8(e.what()));
  }
}

void RememberUsable(const Stamboom& tree, const UnicodeString& containerPath) {
  const UnicodeString own = ExtractFilePath(ExpandFileName(containerPath));
  for (const UnicodeString& folder : SettingsFolders(tree)) {
    const UnicodeString usable = Readable(tree, folder);
    if (!usable.IsEmpty() && !StandardFolders::IsOrBelowFolder(usable, own)) Allow(containerPath, usable);
  }
}

void AskAboutFolders(const Stamboom& tree) {
  std::vector<UnicodeString> asked;
  UnicodeString refused;
  for (const UnicodeString& folder : SettingsFolders(tree)) {
    // Windows folders and missing ones were handled by the check of the folders. The person is
    // shown, and allows, the folder as it really is: "../.." and links resolved.
    const UnicodeString resolved = Resolved(tree, folder);
    if (resolved.IsEmpty() || !FileSystem::FolderExists(resolved)) continue;
    if (std::find(asked.begin(), asked.end(), resolved) != asked.end() || IsReadable(tree, folder)) continue;
    asked.push_back(resolved);
    if (StandardFolders::IsProtectedPath(resolved)) {
      refused += kCrLf + resolved;
    } else if (AskQuestionDefaultNo(Tr(u"Deze stamboom verwijst naar de map") + u" " + resolved + kCrLf + kCrLf +
                                    Tr(u"Toestaan?"))) {
      Allow(tree.GetContainerPath(), resolved);
    }
  }
  if (!refused.IsEmpty()) {
    ShowInformation(Tr(u"Deze stamboom verwijst naar mappen waaruit Orvelin nooit bestanden leest:") + kCrLf +
                    refused);
  }
}

}  // namespace TreeFolderAccess
