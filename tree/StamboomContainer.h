#pragma once
// The tree container: one file that holds a whole tree while it is not open.
//
//   0      1956 bytes  the tree record (StamboomRecord)
//   1956   blocks      one per member file, back to back up to the end of the file:
//          u32 N       the member name's length in UTF-16 units (8-bit characters in containers
//                      whose magic is below 0x7E3C1700)
//          2N bytes    the name, UTF-16LE, no terminator, no folder (N bytes when 8-bit)
//          u32 L       the member's length in bytes
//          L bytes     the member file, unchanged
//
// Little-endian throughout; no member count, end mark or checksum. A member is stored under its
// file name with the tree's base name (its first occurrence, case ignored) replaced by "file", and
// unpacked under the stored name with its first "file" replaced by the opening tree's base name.
//
// The names read from a container are outside input: only a plain file name is ever made, inside
// the target folder, never through a link. The container is replaced in one step: it is written
// whole as the container path + "_tmp", synced, and renamed over the old one.
#include <cstdint>
#include <exception>

#include "platform/runtime/FolderFiles.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/UnicodeString.h"
#include "tree/StamboomRecord.h"

class Stamboom;

namespace StamboomContainer {

// Longest member name that the format carries, in characters.
inline constexpr uint32_t kMaxNameLength = 259;
inline constexpr const char16_t* kTempSuffix = u"_tmp";

// The name a work file is stored under, and the file name a stored member unpacks to.
UnicodeString MemberName(const UnicodeString& fileName, const UnicodeString& baseName);
UnicodeString FileNameOf(const UnicodeString& memberName, const UnicodeString& baseName);

// Reads the tree record at the start of the container, others kept from writing: the bytes read
// (fewer than 1956 for a short file; the rest of the record then stays as it was), or -1 when the
// file cannot be opened.
int64_t ReadRecord(const UnicodeString& containerPath, StamboomRecord& record);

// Whether the files of a tree in `folder` (the settings file and the 50 work files named after
// `baseName`) are exactly the members that the container holds, byte for byte. False when the
// container cannot be read whole: a folder is only taken as saved when that is certain.
bool HoldsFolder(const UnicodeString& containerPath, const UnicodeString& folder, const UnicodeString& baseName);

enum class MemberCheck {
  Sound,         // every member is a file of a tree, each once, and the container ends after the last
  Unrecognised,  // a member that no tree has (or has twice), or a name that is no name: not a tree
  Damaged,       // cut short in a member
};
// Reads the member list of a container of the current format without unpacking anything: the
// names are outside input, and a container that fails here must not leave a single file behind.
MemberCheck CheckMembers(const UnicodeString& containerPath, const UnicodeString& baseName);

}  // namespace StamboomContainer

// The packing and unpacking that the save window runs, without the window: the window shows the
// caption and advances its bar through the progress it hands in.
class StamboomPacker {
 public:
  enum class Direction { UnPack = 0, Pack = 1 };

  // Packing: `first` the working folder, `second` the base name, `third` the container path.
  // Unpacking: `first` the container path, `second` the base name, `third` the target folder.
  // `extension` is the tree's extension with its dot (the unpacking caption shows it).
  StamboomPacker(StamboomRecord& record, const UnicodeString& first, const UnicodeString& second,
                 const UnicodeString& third, Direction direction, IProgress* progress = nullptr);

  // Packing: the person count stored in the record.
  void SetPersonCount(uint32_t count) { personCount_ = count; }
  void SetExtension(const UnicodeString& extension) { extension_ = extension; }

  // The window's caption for this run.
  UnicodeString Caption() const;
  // Sets the caption and runs Pack or UnPack.
  bool Run();

  // Writes the working folder's 51 files behind the record into the container. Every failure is
  // logged and shown; the old container then stays as it was.
  bool Pack();
  // Reads the record into the tree and writes every member into the target folder. Shows nothing;
  // failures are logged and answer false. The files written before a failure stay.
  bool UnPack();

 private:
  void Step();
  void Verbose(const UnicodeString& text) const;
  bool PackFailure(const UnicodeString& message);
  // The same with the cause of a failed write after the message, when the system gave one that
  // the person can act on (a full disk, no rights in the container's folder).
  bool PackFailure(const UnicodeString& message, const std::exception& error);
  bool PackMember(TSyncFileStream& out, const UnicodeString& folder, const UnicodeString& path);

  StamboomRecord& record_;
  UnicodeString first_;
  UnicodeString second_;
  UnicodeString third_;
  UnicodeString extension_ = u".orvf";
  Direction direction_;
  IProgress* progress_;
  uint32_t personCount_ = 0;
  UnicodeString containerFolder_;  // where the packing writes: the container's own folder
};

// Packs the working folder into the container (`containerPath`); true when it was written whole.
bool PackStamboomFile(Stamboom& tree, const UnicodeString& workFolder, const UnicodeString& baseName,
                      const UnicodeString& containerPath, IProgress* progress = nullptr);
// Unpacks the container into `targetFolder` (which ends in "/") and reads its record into the tree;
// true when every member was written.
bool UnpackStamboomFile(Stamboom& tree, const UnicodeString& containerPath, const UnicodeString& baseName,
                        const UnicodeString& targetFolder, IProgress* progress = nullptr);
