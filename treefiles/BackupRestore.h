#pragma once
// Reading and unpacking a backup archive (BackupArchive.h) for the restore.
//
// The whole archive is examined before anything is written: a member whose name would lead
// outside its target folder (an absolute name, a drive, "..", empty parts), a symbolic link, a
// name that occurs twice, or sizes that the archive's own length cannot hold make the archive
// refused with a message, and nothing is unpacked. A member whose name this system cannot hold
// (a part longer than 255 bytes, a control character) is skipped and reported; names that only
// other systems refuse ("con.jpg") are restored. Unpacking writes into a new folder beside the
// target first; the files are put in place by renames only once every member has been read back
// whole. Material never replaces an existing file unless the caller asked the person, and never
// lands in a protected place (StandardFolders::IsProtectedPath) below the material folder.
#include <cstdint>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "platform/runtime/ZipFile.h"

struct BackupContents {
  std::vector<TZipFile::Member> Members;
  std::vector<size_t> Main;      // members named *.log, *.qvd or *.orvf, in archive order
  std::vector<size_t> Material;  // the other members that are files, version-6 ones left out
  int TreeMember = -1;           // the first main member named *.qvd or *.orvf; -1 when none
  UnicodeString TreeName;        // its file-name part
  bool Versie6 = false;          // a member below a folder "genealogie"
  uint64_t MainTotal = 0;        // recorded sizes, uncompressed
  uint64_t MaterialTotal = 0;
  UnicodeString Refusal;  // why the archive may not be unpacked; empty when it may
  std::vector<UnicodeString> Skipped;  // members whose names this system cannot hold, with the reason
};

// Reads the archive's directory and examines every member. Throws EZipError when the archive
// cannot be read at all.
BackupContents ExamineVeiligheidskopie(const UnicodeString& archive);

// The tree member's name, or empty when there is none (or the archive cannot be read).
UnicodeString ZoekStamboomInVeiligheidskopie(const UnicodeString& archive);

// The member name with "\" read as "/"; the file-name and folder parts as the restore uses them.
UnicodeString NormalisedMemberName(const UnicodeString& name);

// What the unpacking did, for the caller's log and messages.
struct UnpackResult {
  UnicodeString TreeFile;  // where the tree member now stands; empty when none was unpacked
  std::vector<UnicodeString> Unpacked;  // file-name parts, in order
  std::vector<UnicodeString> Skipped;   // members left out, with the reason
};

// Unpacks the tree member into `treePath` (replacing a file there: the location dialog asked) and
// the tree's log into the same name with ".log"; other main members are left out. With
// `restoreMaterial`, every material member below `materialFolder`, with its folders; an existing
// file of that name is replaced only with `replaceExisting` (the person was asked), else kept and
// the member skipped. Throws EZipError (nothing of the tree part has then been put in place) when
// a member cannot be unpacked whole.
UnpackResult PakVeiligheidskopieUit(const UnicodeString& archive, const BackupContents& contents,
                                    const UnicodeString& treePath, const UnicodeString& materialFolder,
                                    bool restoreTree, bool restoreMaterial, bool replaceExisting = false);

// The material members (relative names) for which a file already stands below `materialFolder`.
std::vector<UnicodeString> ExistingMaterial(const BackupContents& contents, const UnicodeString& materialFolder);
