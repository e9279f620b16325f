#pragma once
// The media objects behind a person's material items during a report run: each knows its file (the
// name, the folder where it was found, the folder it was given), its title, and how to put the file
// into the report's output folder. Pictures are read once for their size; a BMP goes out as a JPEG
// copy. The photo tags use the virtual operations of MemoPhoto; the general material tags use the
// non-virtual ones of Memo, which serve files of every kind.
//
// Files are outside input. A file is used only when it lies inside the tree's material folder, one
// of its alias folders or the tree file's folder once links and ".." are resolved; any other counts
// as missing. A picture
// that cannot be read is logged to the diagnostic sink and left unread; nothing escapes these
// operations.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/ImageCodecs.h"
#include "platform/runtime/UnicodeString.h"

class Stamboom;

// What is known of the kind of picture from the extension of the name.
enum class PictureKind : int32_t { Unknown = 0, Bmp = 1, Jpeg = 2, Gif = 3, Other = 4, NoPicture = 5 };

class Memo {
 public:
  // `fileName` is the full path; the tree is not owned.
  Memo(const Stamboom* tree, const UnicodeString& fileName, const UnicodeString& description);
  virtual ~Memo();
  Memo(const Memo&) = delete;
  Memo& operator=(const Memo&) = delete;

  // The photo operations: nothing for anything but a picture.
  virtual int32_t Height() { return -1; }
  virtual int32_t Width() { return -1; }
  virtual void exprt(const UnicodeString& /*outputFolder*/) {}
  virtual void exprtNoCopy() {}
  virtual void exprtAsIsNoCopy() {}

  // Reads the picture for its size, once it has been read successfully; a missing file is tried
  // again at the next call.
  void load();
  // The general operations. Only the first export operation of an object has an effect: it decides
  // the export name.
  void exprtMateriaal(const UnicodeString& outputFolder);
  void exprtMateriaalNoCopy();
  void exprtMateriaalAsIsNoCopy();

  UnicodeString ExportName() const { return exportName_; }
  UnicodeString SourceFolder() const { return sourceFolder_; }
  UnicodeString Description() const { return description_; }

  // Every character but a letter, a digit, "." and "-" becomes "_"; letters become lower case.
  static UnicodeString CleanName(const UnicodeString& name);
  static PictureKind KindOfName(const UnicodeString& name);

 protected:
  // What the general and the photo exports share; `copyAnyFile` copies files that are no picture.
  void Export(const UnicodeString& outputFolder, bool copyAnyFile);
  void ExportNameOnly(bool anyFile);
  void ExportAsIs(bool anyFile);

  int32_t loadState_ = 1;
  UnicodeString name_;
  UnicodeString folder_;
  UnicodeString sourceFolder_;
  UnicodeString exportName_;
  UnicodeString description_;
  const Stamboom* tree_;
  bool exported_ = false;
  PictureKind kind_ = PictureKind::Unknown;
  std::unique_ptr<RasterImage> picture_;
  int32_t height_ = 0;
  int32_t width_ = 0;

 private:
  // The folders a file must lie in to be used, resolved: the material folder, the aliases, the tree's.
  std::vector<UnicodeString> roots_;

  PictureKind Kind();
  UnicodeString FilePath() const { return folder_ + name_; }
  bool IsUsable(const UnicodeString& path) const;
  void ConvertBitmap(const UnicodeString& outputFolder);
  void CopyFile(const UnicodeString& outputFolder);
};

class MemoPhoto : public Memo {
 public:
  MemoPhoto(const Stamboom* tree, const UnicodeString& fileName, const UnicodeString& description);

  // 100 when nothing could be read.
  int32_t Height() override;
  int32_t Width() override;
  // Copies the picture (a BMP as a JPEG) into the folder; a file that is no picture is not copied.
  void exprt(const UnicodeString& outputFolder) override;
  // The name the picture would have (a BMP keeps ".bmp"), writing nothing.
  void exprtNoCopy() override;
  // The file's own name, writing nothing.
  void exprtAsIsNoCopy() override;
};

// Documents, movies and sounds: the title is not kept, and the photo operations do nothing.
class MemoText : public Memo {
 public:
  MemoText(const Stamboom* tree, const UnicodeString& fileName) : Memo(tree, fileName, UnicodeString()) {}
};

class MemoMovie : public Memo {
 public:
  MemoMovie(const Stamboom* tree, const UnicodeString& fileName) : Memo(tree, fileName, UnicodeString()) {}
};

class MemoSound : public Memo {
 public:
  MemoSound(const Stamboom* tree, const UnicodeString& fileName) : Memo(tree, fileName, UnicodeString()) {}
};
