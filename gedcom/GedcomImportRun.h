#pragma once
// The road of one GEDCOM import without a window: the target tree prepared, the file read whole into
// memory and decoded, the reader run, and the target finished or put back. The import dialog drives
// it; tests and benchmarks run it as it stands.
//
// Into the open tree: the tree's files are copied aside first and the run works in memory mode; a
// run that fails or is stopped puts the files back and has the tree read them again, so the tree is
// as it was. Into a new tree: over an existing file the tree is made and filled under a name of its
// own beside it, and only a finished import is packed and renamed over that file, so it is never lost
// to an import that does not finish; a tree made where no file was is removed again when the import
// does not finish.
#include <cstdint>
#include <functional>
#include <memory>

#include "gedcom/Gedcom.h"
#include "platform/runtime/UnicodeString.h"

class IProgress;
class Stamboom;

class GedcomImportRun {
 public:
  enum class Result {
    NoTree,    // no tree object could be made (memory): the program cannot go on
    NotRun,    // the target could not be prepared: the reader never started
    Stopped,   // the reader ran and failed or was stopped; the target is as it was
    Imported,  // the file is in the tree
  };

  // `reader` is the dialog's reader object, reused for every run.
  explicit GedcomImportRun(Gedcom& reader) : reader_(reader) {}
  GedcomImportRun(const GedcomImportRun&) = delete;
  GedcomImportRun& operator=(const GedcomImportRun&) = delete;

  // ---- Options of the run.
  bool SeparateParticles = true;
  bool ConvertNameCase = false;
  bool UnknownToNote = false;
  // The whole run in direct mode (every record written to the files as it is made), without the
  // switches to memory mode and back.
  bool DirectMode = false;
  // The progress window that a new tree shows while it opens; not owned, may be null.
  IProgress* TreeProgress = nullptr;

  // ---- Callbacks, handed on to the reader.
  Gedcom::ProgressCallback OnProgress;
  Gedcom::LogCallback OnLog;
  Gedcom::StatusCallback OnStatus;
  std::function<void()> ProcessMessages;
  // Before a new tree is made: the main window closes the tree it has open.
  std::function<void()> CloseOpenTree;
  // Once the target is ready, just before the file is read: the dialog shows its log pane.
  std::function<void()> ReadingStarts;
  // As soon as the reader has returned, before the driver logs anything of its own.
  std::function<void()> ReadingEnds;

  // Imports `gedcomPath` into the open `tree`, numbering persons after the tree's highest number.
  Result IntoTree(Stamboom& tree, const UnicodeString& gedcomPath);
  // Imports `gedcomPath` into a new tree at `target` (a full path ending in ".orvf"). Imported: the
  // new tree, open at `target`, is in NewTree.
  Result IntoNewTree(const UnicodeString& target, const UnicodeString& gedcomPath);
  std::unique_ptr<Stamboom> NewTree;

 private:
  // Reads the file and runs the reader into `tree`; false when either failed or the user stopped.
  bool ReadAndImport(Stamboom& tree, const UnicodeString& gedcomPath, uint32_t firstPersonNo);
  // Makes the tree at `build` into `tree`, imports into it and packs the finished tree into its
  // container.
  Result Build(const UnicodeString& build, const UnicodeString& gedcomPath, const UnicodeString& material,
               std::unique_ptr<Stamboom>& tree);
  // The packed build renamed over `target`.
  bool MoveIntoPlace(const UnicodeString& build, const UnicodeString& target);
  void Log(const UnicodeString& text, int level) const {
    if (OnLog) OnLog(text, level);
  }
  static void Stamp(Stamboom& tree);
  static void SaveProgramSettings();

  Gedcom& reader_;
};
