/*
 * Resolves a file named in a tree to a folder that may be read, learns its picture size on demand
 * and gives it a name in an export folder. The constructor collects the permitted roots, and
 * IsUsable checks a path against them before load or CopyFile opens it. The kind, taken from the
 * extension alone, picks the decoder and the export route: bitmaps are rewritten as JPEG, other
 * files are copied. The export methods share exported_, so only the first call on an object has an
 * effect.
 */
#include "model/Memo.h"

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "core/libFile.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/runtime/Streams.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "tree/TreeFolderAccess.h"

namespace {

// Larger files are not read as pictures.
constexpr int64_t kMaxPictureFile = int64_t{1} << 30;
// How many other names an export tries before it gives up on a taken name.
constexpr int kMaxNameTries = 999;

// Lower case and with the dot, because KindOfName compares them with a lowered extension. The
// array size must equal the number of entries: a surplus element would be an empty view, which
// matches a name without an extension.
constexpr std::array<std::u16string_view, 33> kOtherPictures = {
    u".tiff", u".tif", u".png", u".wmf", u".emf", u".fax", u".bw",  u".rgb", u".rgba", u".sgi", u".cel",
    u".pic",  u".tga", u".vst", u".icb", u".vda", u".win", u".pcx", u".pcc", u".scr",  u".pcd", u".ppm",
    u".pgm",  u".pbm", u".cut", u".pal", u".rla", u".rpf", u".rle", u".dib", u".psd",  u".pdd", u".psp"};

// The title under which a failed read goes to the diagnostic sink.
const char16_t* LoadErrorTitle(PictureKind kind) {
  // load returns early for NoPicture, so the default title serves GIF files.
  switch (kind) {
    case PictureKind::Bmp: return u"MemoPhoto::load (1)";
    case PictureKind::Other: return u"MemoPhoto::load (2)";
    case PictureKind::Jpeg: return u"MemoPhoto::load (3)";
    default: return u"MemoPhoto::load (4)";
  }
}

// Only the BMP decoder delivers pixels; the other readers check the file and fill in just the
// width and height.
RasterImage Decode(PictureKind kind, const UnicodeString& name, const std::string& bytes) {
  switch (kind) {
    case PictureKind::Bmp: return ImageCodecs::DecodeBmp(bytes);
    case PictureKind::Jpeg: return ImageCodecs::ReadJpeg(bytes);
    case PictureKind::Gif: return ImageCodecs::ReadGif(bytes);
    default: break;
  }
  // Of the many extensions that count as Other, just PNG has a reader. The rest throw, which costs
  // them their size but not their export, since Export copies them without looking at the load
  // result.
  const UnicodeString extension = ExtractFileExt(name).LowerCase();
  if (extension == u".png") return ImageCodecs::ReadPng(bytes);
  throw EInvalidGraphic(u"No reader for pictures of the kind " + extension);
}

// CleanName turns slashes into underscores but keeps dots, so these names are the ones left that
// would not denote a file inside the output folder.
bool IsDotName(const UnicodeString& name) { return name.IsEmpty() || name == u"." || name == u".."; }

bool SameFileContents(const UnicodeString& a, const UnicodeString& b) {
  // Comparing sizes first avoids reading files that cannot be equal; a negative size counts as
  // different.
  const int64_t size = FileSystem::FileSize(a);
  if (size < 0 || size != FileSystem::FileSize(b)) return false;
  TFileStream first(a, fmOpenRead | fmShareDenyNone);
  TFileStream second(b, fmOpenRead | fmShareDenyNone);
  std::string one(64 * 1024, '\0'), two(64 * 1024, '\0');
  for (;;) {
    const int64_t n = first.Read(one.data(), static_cast<int64_t>(one.size()));
    if (n != second.Read(two.data(), static_cast<int64_t>(two.size()))) return false;
    // Both reads returned the same count, so both files end here without a difference.
    if (n <= 0) return true;
    if (std::string_view(one.data(), n) != std::string_view(two.data(), n)) return false;
  }
}

// The name under which an export goes into `folder`: `name` itself when it is free or already holds
// the same file (`holdsSame` decides), else the first free or same of "stem_2.ext", "stem_3.ext", ...
// so that two different files whose names clean to one name both reach the output. Empty when
// every try is taken by another file.
UnicodeString FreeName(const UnicodeString& folder, const UnicodeString& name,
                       const std::function<bool(const UnicodeString& path)>& holdsSame) {
  const UnicodeString extension = ExtractFileExt(name);
  const UnicodeString stem = name.SubString(1, name.Length() - extension.Length());
  // For "foto.jpg" the tries are "foto.jpg", "foto_2.jpg", "foto_3.jpg" and so on up to
  // "foto_999.jpg".
  for (int k = 1; k <= kMaxNameTries; ++k) {
    const UnicodeString candidate = k == 1 ? name : stem + u"_" + UnicodeString::FromUtf8(std::to_string(k)) + extension;
    const UnicodeString path = folder + candidate;
    // A link whose target does not exist fails FileExists, yet its name is taken; without the
    // second test an export could be directed at the link.
    if (!FileSystem::FileExists(path) && !FileSystem::IsSymbolicLink(path)) return candidate;
    if (FileSystem::FileExists(path) && holdsSame(path)) return candidate;
  }
  return UnicodeString();
}

}  // namespace

Memo::Memo(const Stamboom* tree, const UnicodeString& fileName, const UnicodeString& description)
    : description_(description), tree_(tree) {
  if (tree_) {
    const auto readable = TreeFolderAccess::ReadableFolders(*tree_);
    std::vector<UnicodeString> folders(readable.begin(), readable.end());
    // The tree's own folder is a root too. Folders without a canonical path are dropped below, and
    // without a tree there are no roots, so no path is usable.
    folders.push_back(tree_->GetMap());
    for (const UnicodeString& folder : folders) {
      const UnicodeString canonical = folder.IsEmpty() ? UnicodeString() : FileSystem::CanonicalPath(folder);
      if (!canonical.IsEmpty()) roots_.push_back(canonical);
    }
  }
  const UnicodeString path = ReplaceForwardSlashes(fileName);
  // Positions count from 1 and 0 means no slash. "fotos/jan.jpg" gives 6, hence the name "jan.jpg"
  // and the folder "fotos/"; a bare name gives an empty folder.
  const int slash = path.LastDelimiter(u"/");
  name_ = path.SubString(slash + 1, path.Length() - slash);
  sourceFolder_ = path.SubString(1, slash);
  folder_ = sourceFolder_;
  // Needs roots_ and folder_ filled in first. A relative, absent or forbidden path falls back to
  // the tree's folder; that new path is not checked here but at each later use.
  if (!IsUsable(FilePath()) && tree_) folder_ = tree_->GetMap();
}

Memo::~Memo() = default;

// The path must be absolute, and one and the same root has to pass both tests.
bool Memo::IsUsable(const UnicodeString& path) const {
  if (!path.StartsWith(u"/")) return false;
  return std::any_of(roots_.begin(), roots_.end(), [&](const UnicodeString& root) {
    return ExistsInside(root, path) && StandardFolders::MayReadThrough(path, root);
  });
}

PictureKind Memo::KindOfName(const UnicodeString& name) {
  const UnicodeString extension = ExtractFileExt(name).LowerCase();
  if (extension == u".bmp") return PictureKind::Bmp;
  if (extension == u".jpg" || extension == u".jpeg") return PictureKind::Jpeg;
  if (extension == u".gif") return PictureKind::Gif;
  for (const std::u16string_view other : kOtherPictures) {
    if (extension.view() == other) return PictureKind::Other;
  }
  return PictureKind::NoPicture;
}

PictureKind Memo::Kind() {
  // KindOfName does not return Unknown, so the name is examined once.
  if (kind_ == PictureKind::Unknown) kind_ = KindOfName(name_);
  return kind_;
}

// Replaces one character by one underscore, so "Jan & Piet.JPG" becomes "jan___piet.jpg".
// Different names can end up equal, which FreeName sorts out.
UnicodeString Memo::CleanName(const UnicodeString& name) {
  UnicodeString clean = name;
  for (int i = 1; i <= clean.Length(); ++i) {
    char16_t& unit = clean[i];
    if (!IsLetterOrDigit(unit) && unit != u'.' && unit != u'-') unit = u'_';
  }
  return clean.LowerCase();
}

void Memo::load() {
  // State 1 allows an attempt and success moves to 2. A failure leaves 1, so the next call reads
  // the file again.
  if (loadState_ != 1) return;
  const PictureKind kind = Kind();
  const UnicodeString path = FilePath();
  if (kind == PictureKind::NoPicture || !IsUsable(path)) return;
  try {
    // Checked before the read because the whole file is taken into memory.
    if (FileSystem::FileSize(path) > kMaxPictureFile) throw EInvalidGraphic(u"The picture file is too large");
    picture_ = std::make_unique<RasterImage>(Decode(kind, name_, FileSystem::ReadFileBytes(path)));
    // Set only after decoding succeeded, so a failed read leaves the earlier size in place.
    height_ = picture_->Height;
    width_ = picture_->Width;
    loadState_ = 2;
  } catch (const std::exception& e) {
    Diag::SendException(LoadErrorTitle(kind), e);
    picture_.reset();
  }
}

void Memo::Export(const UnicodeString& outputFolder, bool copyAnyFile) {
  if (exported_) return;
  // Set before the work starts, so a failed export is not tried again.
  exported_ = true;
  load();
  const PictureKind kind = Kind();
  if (kind == PictureKind::Bmp) {
    // A bitmap that could not be decoded is not copied either, and its export name stays as it
    // was.
    if (loadState_ == 2 && picture_) ConvertBitmap(outputFolder);
    return;
  }
  if (kind == PictureKind::NoPicture && !copyAnyFile) return;
  CopyFile(outputFolder);
}

void Memo::ConvertBitmap(const UnicodeString& outputFolder) {
  const UnicodeString folder = IncludeTrailingPathDelimiter(outputFolder);
  try {
    const std::string jpeg = ImageCodecs::EncodeJpeg(*picture_);
    // An existing file with exactly these JPEG bytes is reused instead of getting a numbered twin.
    const UnicodeString target = FreeName(folder, CleanName(GetNameWithoutExtension(name_)) + u".jpg",
                                          [&](const UnicodeString& path) { return FileSystem::ReadFileBytes(path) == jpeg; });
    if (target.IsEmpty()) throw EFCreateError(u"No free name for " + name_ + u" in " + folder);
    if (!FileSystem::FileExists(folder + target)) FileSystem::WriteFileAtomic(folder + target, jpeg);
    // Reached only when the file is in place; an exception above is logged and leaves the name
    // unset by this call.
    exportName_ = target;
  } catch (const std::exception& e) {
    Diag::SendException(u"MemoPhoto::exprt", e);
  }
}

void Memo::CopyFile(const UnicodeString& outputFolder) {
  const UnicodeString clean = CleanName(name_);
  if (IsDotName(clean)) return;
  const UnicodeString folder = IncludeTrailingPathDelimiter(outputFolder);
  const UnicodeString source = FilePath();
  if (!IsUsable(source)) {
    // Nothing to copy: the name stands, as for a copy that failed.
    exportName_ = clean;
    return;
  }
  try {
    const UnicodeString target =
        FreeName(folder, clean, [&](const UnicodeString& path) { return SameFileContents(source, path); });
    if (target.IsEmpty()) return;
    CopyFileWithAttributeReset(source, folder + target, true);
    exportName_ = target;
  } catch (const std::exception& e) {
    Diag::SendException(u"MemoPhoto::exprt", e);
  }
}

// Sets the name without touching the output folder. A bitmap keeps ".bmp" here, whereas Export
// names its converted copy ".jpg".
void Memo::ExportNameOnly(bool anyFile) {
  if (exported_) return;
  exported_ = true;
  const PictureKind kind = Kind();
  UnicodeString name;
  if (kind == PictureKind::Bmp) {
    name = CleanName(GetNameWithoutExtension(name_)) + u".bmp";
  } else if (kind != PictureKind::NoPicture || anyFile) {
    name = CleanName(name_);
  }
  // The name is still empty for a file that is not a picture when anyFile is false, and is then
  // skipped.
  if (!IsDotName(name)) exportName_ = name;
}

// Takes the name unchanged, without cleaning it or checking that the file exists.
void Memo::ExportAsIs(bool anyFile) {
  if (exported_) return;
  exported_ = true;
  if (Kind() != PictureKind::NoPicture || anyFile) exportName_ = name_;
}

// The material variants accept any file; the photo variants at the end pass false and so skip
// names without a known picture extension.
void Memo::exprtMateriaal(const UnicodeString& outputFolder) { Export(outputFolder, true); }
void Memo::exprtMateriaalNoCopy() { ExportNameOnly(true); }
void Memo::exprtMateriaalAsIsNoCopy() { ExportAsIs(true); }

MemoPhoto::MemoPhoto(const Stamboom* tree, const UnicodeString& fileName, const UnicodeString& description)
    : Memo(tree, fileName, description) {
  height_ = 100;
  width_ = 100;
}

int32_t MemoPhoto::Height() {
  // The first request for a size reads the file; after a success load returns at once.
  load();
  return height_;
}

int32_t MemoPhoto::Width() {
  load();
  return width_;
}

void MemoPhoto::exprt(const UnicodeString& outputFolder) { Export(outputFolder, false); }
void MemoPhoto::exprtNoCopy() { ExportNameOnly(false); }
void MemoPhoto::exprtAsIsNoCopy() { ExportAsIs(false); }
