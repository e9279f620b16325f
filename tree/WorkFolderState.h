#pragma once
// What a working folder tells about itself after a crash, so that an opening never goes on with a
// folder whose files do not belong together.
//
// A save in memory mode writes every file it rewrites (the images of the data files, the indexes
// and link files, the changed text pools, the tree's settings) as one AtomicFileSet with the commit
// mark "save-commit": copies beside the files first, then the mark, then the renames. The opening
// runs the set's recovery before it looks at the folder, so a kill anywhere in the save leaves the
// folder as it was before the save or as it is after it; the container is then packed from a
// complete folder and replaced in one rename (StamboomContainer.h).
//
// A change in direct mode writes its files one by one, each write durable, as before. To be told
// apart from a folder left between two changes, the folder keeps the edit mark "edit-mark": from
// the moment a change takes the tree's write lock until it lets go its first byte is '1'. A folder
// left with '1' holds half a change; the opening then treats it as a folder that was not closed
// properly (it is kept aside, with the notice, and the tree opened from its container).
//
// A folder that holds nothing the container lacks (being unpacked, or being removed at the close)
// carries the mark "disposable" for as long as it is incomplete; the opening removes such a folder
// without a word, and so a folder in which none of the tree's files is left. The tree's settings
// are written under their name + ".tmp" first; the opening removes a copy that a kill left.
//
// A leftover folder is used only when every file of the tree in it (its record files, their
// copies, the marks and the lock file) is a regular file of this user: nothing in it may lead a
// read, a write or a mode change to a file elsewhere.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/runtime/FileLock.h"
#include "platform/runtime/FolderFiles.h"
#include "platform/runtime/ReaderWriterLock.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/EditJournal.h"

namespace WorkFolderState {

inline constexpr const char16_t* kSaveMark = u"save-commit";
inline constexpr const char16_t* kEditMark = u"edit-mark";
inline constexpr const char16_t* kDisposableMark = u"disposable";
// The suffix under which the tree's settings file is written before it replaces the file.
inline constexpr const char16_t* kSettingsCopySuffix = u".tmp";

// Whether every entry of the folder that belongs to the tree `baseName` (see above) is a regular
// file of this user with no other name. False too when the folder cannot be read.
bool FilesUsable(const UnicodeString& folder, const UnicodeString& baseName);

// Completes or drops what a kill left of a save (see above) and removes a leftover settings copy.
// False when that could not be done; the folder must then not be used.
bool FinishInterruptedSave(const UnicodeString& folder, const UnicodeString& settingsPath);

// Whether the folder was left in the middle of a change in direct mode.
bool EditWasInterrupted(const UnicodeString& folder);

bool IsDisposable(const UnicodeString& folder);
// Marks the folder disposable; false when the mark cannot be made.
bool MarkDisposable(const UnicodeString& folder);
bool ClearDisposable(const UnicodeString& folder);
// Removes the folder and everything in it, marked disposable first and the mark removed last, so
// that a kill half-way leaves a folder the next opening removes without a word. Links are removed,
// never followed. Answers whether nothing is left.
bool RemoveWorkFolder(const UnicodeString& folder);

// The private folders ".orvelin-nieuw-*" in which a new tree is built beside its target. Each holds
// the lock file "HK" for as long as its builder lives, so that a folder whose lock nobody holds was
// left by a builder that a kill or a crash ended.
inline constexpr const char16_t* kBuildFolderPrefix = u".orvelin-nieuw-";
// Removes every build folder in `parent` whose lock no running process holds.
void RemoveAbandonedBuildFolders(const UnicodeString& parent);

}  // namespace WorkFolderState

// A build folder made in `parent` and held while the object lives; the folder goes with it.
class BuildFolder {
 public:
  explicit BuildFolder(const UnicodeString& parent);
  ~BuildFolder();
  BuildFolder(const BuildFolder&) = delete;
  BuildFolder& operator=(const BuildFolder&) = delete;
  // Empty when no folder could be made.
  const UnicodeString& Path() const { return path_; }

 private:
  UnicodeString path_;
  FileLock lock_;
};

// The edit mark of one open tree (see above), told by the tree's write lock when a change begins
// and ends. Marks only while it is attached to a folder: the tree attaches it while it is open in
// direct mode and may change. A mark that cannot be written is logged and the change goes on.
class EditMark final : public TWriteObserver {
 public:
  EditMark() = default;
  EditMark(const EditMark&) = delete;
  EditMark& operator=(const EditMark&) = delete;

  void Attach(const UnicodeString& folder);
  void Detach();

  void WriteBegins() override;
  void WriteEnds() override;

  // Each change spans an edit journal of the folder (see EditJournal): a change whose writes
  // failed is put back on the files (or, past its commit mark, left for the recovery to finish),
  // and `failed` then runs with how it ended, so that the tree reads its files again and says what failed.
  using FailedEdit = std::function<void(const EditJournal::Scope::Outcome&)>;
  void OnFailedEdit(FailedEdit failed) { onFailedEdit_ = std::move(failed); }
  // Takes every file of the tree into memory, for a change whose failed writes were kept there;
  // runs before the files are put back, under the mark's lock.
  void OnKeepEdit(std::function<void()> keep) { onKeepEdit_ = std::move(keep); }

 private:
  void Set(char state);

  std::mutex mutex_;
  std::optional<EditJournal::Scope> journal_;
  FailedEdit onFailedEdit_;
  std::function<void()> onKeepEdit_;
  UnicodeString folder_;
  std::unique_ptr<TSyncFileStream> file_;
  bool failed_ = false;
};
