#pragma once
// The settings of one tree: the kinship limits, the material folder, the four alias folders, the
// reference person and the bookmarks (person tabs). They are kept in the tree's own settings file,
// the tree's base path + ".ini" in its working folder, and travel inside the container with it.
//
// Each tree object holds its own StamboomSettings, so that two trees alive at once (a conversion, a
// copy) never share them. The namespace functions work on the settings of the current tree
// (Stamboom::GetCurrent), or on a stand-alone set while no tree is current.
//
// The file is written whole at every save, in UTF-16LE with a byte-order mark, as a new copy renamed
// over the old one and then made read-only. It is read in whatever encoding it has: files of trees
// made on Windows may be Windows-1252 or UTF-16LE. Their folders ("C:\Foto\") are read as they stand;
// CheckFolders offers a folder of this machine in their place.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/UnicodeString.h"

// One bookmark: a person tab of the main window.
class Bladwijzer {
 public:
  // The default colour: the system colour of window text.
  static constexpr uint32_t kDefaultColor = 0xFF000008u;

  Bladwijzer() = default;
  Bladwijzer(uint32_t persoonNr, const UnicodeString& caption, uint32_t color, bool lock, bool isNaamregel)
      : PersoonNr(persoonNr), Caption(caption), Color(color), Lock(lock), IsNaamregel(isNaamregel) {}

  uint32_t GetPersoonNr() const { return PersoonNr; }
  const UnicodeString& GetCaption() const { return Caption; }
  void SetCaption(const UnicodeString& caption) { Caption = caption; }
  uint32_t GetColor() const { return Color; }
  bool GetLock() const { return Lock; }
  bool GetIsNaamregel() const { return IsNaamregel; }

  bool operator==(const Bladwijzer&) const = default;

  uint32_t PersoonNr = 0;
  UnicodeString Caption;
  uint32_t Color = kDefaultColor;
  bool Lock = false;
  // The tab shows the person's name line rather than Caption.
  bool IsNaamregel = true;
};

class StamboomSettings {
 public:
  static constexpr int32_t kDefaultLimit = 3;
  static constexpr int32_t kMaxLimit = 62;
  // A file claiming more bookmarks than this is read as holding this many: the count comes from a
  // file that may be another user's.
  static constexpr int32_t kMaxBladwijzers = 1000;
  static constexpr int kAliasCount = 4;

  // Every value to its default, the bookmarks emptied; no file is touched.
  void Reset();
  // Reads every value from the file; a missing or unreadable file reads as all defaults.
  void Load(const UnicodeString& path);
  // Writes every value as a new file in place of the old one, left read-only. Throws the ini
  // class's exception when it cannot be written; the old file then stays as it was.
  void Save(const UnicodeString& path) const;
  // The bytes of the settings file as Save writes it.
  std::string Bytes() const;
  void ClearBladwijzers() { Bladwijzers.clear(); }

  // What the opening of a tree makes of the kinship limits: 0 or below becomes 3, above 62 becomes 62.
  void ClampLimits();

  UnicodeString GetFilesPath() const { return FilesPath; }
  // Stores the folder with a trailing separator (none when it is empty).
  void SetFilesPath(const UnicodeString& folder);
  void SetAlias(int index, const UnicodeString& folder);  // index 0..3: "$ORVELIN1".."$ORVELIN4"

  // After opening a tree whose container lies in `treeFolder` (ending in "/"): every folder of these
  // settings that is a Windows folder, for which a folder with the same trailing names exists beside
  // the tree, is offered in its place (a question naming it resolved, which is what replaces it);
  // folders that do not exist on this machine are reported (one information box) and kept as they
  // are. A folder offered so is the sender's, not the person's choice: TreeFolderAccess judges it
  // like any other. True when a folder was replaced.
  bool CheckFolders(const UnicodeString& treeFolder);

  bool operator==(const StamboomSettings&) const = default;

  int32_t MaxMainScreen = kDefaultLimit;
  int32_t MaxRelationScreen = kDefaultLimit;
  UnicodeString FilesPath;
  std::array<UnicodeString, kAliasCount> Alias;  // [0] is "$ORVELIN1"
  uint32_t Reference = 0;                        // 0: none
  std::vector<Bladwijzer> Bladwijzers;

  // The folders this program set in this session (SetFilesPath, SetAlias, a folder offered in
  // place of a Windows one): the person's choice, where a folder read from the file is the sender's
  // (TreeFolderAccess.h). Not stored, so settings equal in what they store compare equal.
  struct ChosenFolders {
    std::vector<UnicodeString> Folders;
    bool operator==(const ChosenFolders&) const { return true; }
  };
  ChosenFolders Chosen;
  bool IsChosen(const UnicodeString& folder) const;
};

namespace nsStamboomSettings {

// Whether a folder is written the Windows way: a drive letter and ":", or a "\\" network path.
bool IsWindowsFolder(const UnicodeString& folder);
// The folder given with a trailing separator ("\" for a Windows folder, else "/"); empty stays empty.
UnicodeString WithTrailingSeparator(const UnicodeString& folder);
// A folder of a tree's settings as it is judged, shown and used: relative to the tree's own folder
// `treeFolder` when it is relative, with links, "." and ".." resolved as far as it exists, ending
// in "/". Empty for an empty folder, a Windows folder, or a relative one without a tree folder.
UnicodeString ResolvedFolder(const UnicodeString& folder, const UnicodeString& treeFolder);

// The settings of the current tree, or the stand-alone set while no tree is current.
StamboomSettings& Current();

void Save(UnicodeString path);
void Load(const UnicodeString& path);
void Reset();
void ClearBladwijzers();
UnicodeString GetFilesPath();
void SetFilesPath(const UnicodeString& folder);

}  // namespace nsStamboomSettings
