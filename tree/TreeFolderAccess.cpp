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
class RecentDecisions {
 public:
  std::optional<bool> Find(const UnicodeString& container, const UnicodeString& folder, bool chosen) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    for (const Entry& entry : entries_) {
      if (entry.Chosen == chosen && entry.Folder == folder && entry.Container == container && now < entry.Until) {
        return entry.Readable;
      }
    }
    return std::nullopt;
  }
  void Keep(const UnicodeString& container, const UnicodeString& folder, bool chosen, bool readable) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (entries_.size() >= kEntries) entries_.clear();
    entries_.push_back({container, folder, chosen, readable, std::chrono::steady_clock::now() + kKept});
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
    bool Readable;
    std::chrono::steady_clock::time_point Until;
  };
  std::mutex mutex_;
  std::vector<Entry> entries_;
};

RecentDecisions g_answers;

}  // namespace

namespace TreeFolderAccess {

bool IsReadable(const Stamboom& tree, const UnicodeString& folder) {
  if (folder.IsEmpty() || nsStamboomSettings::IsWindowsFolder(folder)) return false;
  const bool chosen = tree.GetSettings().IsChosen(folder);
  const UnicodeString container = tree.GetContainerPath();
  if (const std::optional<bool> known = g_answers.Find(container, folder, chosen)) return *known;
  const auto decide = [&] {
    if (StandardFolders::IsProtectedPath(folder)) return false;
    if (chosen) return true;
    const UnicodeString own = tree.GetMap();
    if (!own.IsEmpty() && StandardFolders::IsOrBelowFolder(folder, own)) return true;
    return IsBelowAny(folder, AllowedFolders(container));
  };
  const bool readable = decide();
  g_answers.Keep(container, folder, chosen, readable);
  return readable;
}

UnicodeString Readable(const Stamboom& tree, const UnicodeString& folder) {
  return IsReadable(tree, folder) ? folder : UnicodeString();
}

std::array<UnicodeString, 5> ReadableFolders(const Stamboom& tree) {
  std::array<UnicodeString, 5> folders = SettingsFolders(tree);
  for (UnicodeString& folder : folders) folder = Readable(tree, folder);
  return folders;
}

bool MayUseFile(const UnicodeString& path) { return !path.IsEmpty() && !StandardFolders::IsProtectedPath(path); }

void Allow(const UnicodeString& containerPath, const UnicodeString& folder) {
  if (containerPath.IsEmpty() || folder.IsEmpty() || StandardFolders::IsProtectedPath(folder)) return;
  const std::vector<UnicodeString> known = AllowedFolders(containerPath);
  if (IsBelowAny(folder, known)) return;
  const UnicodeString resolved = FileSystem::CanonicalPath(folder);
  g_answers.Forget();
  try {
    AnswersFile().WriteString(Section(containerPath), u"Map" + IntToStr(static_cast<int>(known.size()) + 1),
                              resolved.IsEmpty() ? folder : resolved);
  } catch (const std::exception& e) {
    // Not remembered: the question comes again at the next opening.
    Stamboom::Log(u"Toegestane map onthouden: " + UnicodeString::FromUtf8(e.what()));
  }
}

void RememberUsable(const Stamboom& tree, const UnicodeString& containerPath) {
  const UnicodeString own = ExtractFilePath(ExpandFileName(containerPath));
  for (const UnicodeString& folder : SettingsFolders(tree)) {
    if (!folder.IsEmpty() && !StandardFolders::IsOrBelowFolder(folder, own) && IsReadable(tree, folder)) {
      Allow(containerPath, folder);
    }
  }
}

void AskAboutFolders(const Stamboom& tree) {
  const std::array<UnicodeString, 5> folders = SettingsFolders(tree);
  std::vector<UnicodeString> asked;
  UnicodeString refused;
  for (const UnicodeString& folder : folders) {
    // Windows folders and missing ones were handled by the check of the folders.
    if (folder.IsEmpty() || nsStamboomSettings::IsWindowsFolder(folder) || !FileSystem::FolderExists(folder)) continue;
    if (std::find(asked.begin(), asked.end(), folder) != asked.end() || IsReadable(tree, folder)) continue;
    asked.push_back(folder);
    if (StandardFolders::IsProtectedPath(folder)) {
      refused += kCrLf + folder;
    } else if (AskQuestionDefaultNo(Tr(u"Deze stamboom verwijst naar de map") + u" " + folder + kCrLf + kCrLf +
                                    Tr(u"Toestaan?"))) {
      Allow(tree.GetContainerPath(), folder);
    }
  }
  if (!refused.IsEmpty()) {
    ShowInformation(Tr(u"Deze stamboom verwijst naar mappen waaruit Orvelin nooit bestanden leest:") + kCrLf +
                    refused);
  }
}

}  // namespace TreeFolderAccess
