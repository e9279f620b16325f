#include "tree/TreeFolderAccess.h"

#include <algorithm>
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

UnicodeString Tr(const UnicodeString& text) { return TranslateString(TheTranslate(), text); }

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

}  // namespace

namespace TreeFolderAccess {

bool IsReadable(const Stamboom& tree, const UnicodeString& folder) {
  if (folder.IsEmpty() || nsStamboomSettings::IsWindowsFolder(folder) || StandardFolders::IsProtectedPath(folder)) {
    return false;
  }
  if (tree.GetSettings().IsChosen(folder)) return true;
  const UnicodeString own = tree.GetMap();
  if (!own.IsEmpty() && StandardFolders::IsOrBelowFolder(folder, own)) return true;
  return IsBelowAny(folder, AllowedFolders(tree.GetContainerPath()));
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
