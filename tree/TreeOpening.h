#pragma once
// The steps of opening a tree from its working folder on (Stamboom::Open checks the container
// first): a working folder left by an earlier run reused, kept aside or removed, or a fresh one
// unpacked; the lock; the work files opened in their fixed order and read; the recovery of a
// failed opening. It works on the tree's own state and keeps none of its own. Only the tree uses it.
#include <exception>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/IndexFile.h"

class Stamboom;

class TreeOpening {
 public:
  explicit TreeOpening(Stamboom& tree) : tree_(tree) {}

  // The texts that the container checks before the opening share with it.
  static UnicodeString InUseElsewhereText(const UnicodeString& path);
  static constexpr const char16_t* kNotExclusive =
      u"Het bestand kan niet exclusief geopend worden. Start daarom geen tweede Orvelin-sessie";
  static constexpr const char16_t* kCannotCreateFolder =
      u"De stamboom kan niet worden geopend. Controleer of de schijf vol is, of dat er niet op de schijf "
      u"geschreven mag worden.";
  static constexpr const char16_t* kNotRecognised =
      u"Dit bestand wordt niet herkend als een Orvelin-bestand. Zet een recente veiligheidskopie terug.";

  // Steps from the working folder on: reuse a leftover one, or make it afresh and unpack into it.
  bool OpenWorkFolder(const UnicodeString& containerPath);
  // Renames the working folder aside with a time stamp; its new path, or empty when it stays.
  UnicodeString MoveWorkFolderAside();

 private:
  // Decides about a working folder left by an earlier run: true when the caller must unpack afresh
  // (the folder is gone, or moved aside when it may hold work), false when it is reused (the tree
  // record is then read from the container).
  bool OneFileContinue(const UnicodeString& workFolder);
  // Decides whether a leftover working folder may be looked at; shows why not.
  bool LeftoverFolderUsable();
  bool UnpackIntoNewFolder(const UnicodeString& containerPath);
  bool CheckFreeSpace();
  // The notice that the last run did not end properly, after the folder was kept aside.
  void ReportNotClosedProperly();

  // Opens the work files in their fixed order and reads the indexes. True when the tree is open,
  // also after a reading failure that it has reported (the tree is then read-only).
  bool BoomNieuwOpen();
  bool OpenWorkFiles();
  bool TakeLock();
  bool ReadWorkFiles();
  void ReadLists(bool& ok, UnicodeString& error);
  // A reused working folder: cuts the torn last records that a kill left and says so.
  void CutTornRecords();
  template <class T>
  void ReadIndexFile(IndexFile<T>& index, bool& ok, UnicodeString& error);
  void FinishOpening();
  bool RecoverFailedOpening(const std::exception& error);

  Stamboom& tree_;
};
