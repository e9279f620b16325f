#pragma once
// The record files of an open tree as files in its working folder: each file put on its work file,
// the empty files of a new tree, the files that trees of older formats lack (made empty where
// missing), and the online-match files made again empty. Only the tree and its stores use it.
#include "core/Translate.h"
#include "tree/Stamboom.h"

class TreeFileMaker {
 public:
  explicit TreeFileMaker(Stamboom& tree) : tree_(tree) {}

  // Puts a file on its work file, under its display name.
  void InitDataFile(const RecordFileKind& kind);
  template <class T>
  void InitIndexFile(IndexFile<T>& file, const RecordFileKind& kind) {
    file.Init(tree_.WorkFile(kind.Suffix), Tr(kind.DisplayName) + u" index");
  }

  // Every file of a new, empty tree and its settings, made in the working folder and closed again.
  void CreateNewTreeFiles(const UnicodeString& materialFolder);

  // The files that trees of older formats lack, created empty where missing.
  bool GroepBestandenOntbreken() const;
  bool CreateGroepBestanden();
  void CreateMatchBestanden();
  void CreateBronBestand();
  // The online-match files made again empty (the reset of online matching), in the same mode.
  void RecreateMatchFiles();

 private:
  // Empty files made in the working folder and closed again.
  void CreateDataFile(DataFileBase& file, const char16_t* suffix);
  template <class T>
  void CreateIndexFile(IndexFile<T>& file, const char16_t* suffix) {
    file.Create(tree_.WorkFile(suffix));
    file.Close();
  }
  void CreateTextPool(const char16_t* suffix);
  // Resets the tree's settings, with the material folder when one is given, and writes them.
  void WriteNewSettingsFile(const UnicodeString& materialFolder);

  Stamboom& tree_;
};
