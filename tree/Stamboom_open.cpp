// Opening a tree: the paths, the container checks before its working folder is looked at
// (TreeOpening.cpp goes on from there); creating a new tree.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "core/libWorkFiles.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/ProgramInfo.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomContainer.h"
#include "tree/TreeFileMaker.h"
#include "tree/TreeFolderAccess.h"
#include "tree/TreeOpening.h"
#include "tree/WorkFolderState.h"

namespace {

// Takes a container path through the checks that precede the opening of its working folder, and
// builds the container of a new tree. Open fills the path members first, because the later steps
// work on the path these give, then tests for use elsewhere, reads the version flags, asks its
// questions, converts an older tree if needed and hands over to TreeOpening. CreateNew points the
// same path members at a private build folder while the files are made and packed, then at the
// regular working folder. The converter is shared by all trees in the program.
constexpr int64_t kMinimumFreeBytes = 5242880;
// A double, so that the division in EnoughFreeSpace keeps its fraction for the rounding: 6000000
// bytes give about 5.72 and are shown as 6.
constexpr double kMebibyte = 1048576.0;
constexpr const char16_t* kCrLf = u"\r\n";

// Empty until SetConverter is called; while it is empty, Open refuses each tree flagged Ouder.
Stamboom::Converter converter;

// Only the flags passed in choose the wording, so the caller decides which case is asked about.
// Any answer other than Yes counts as a refusal.
bool AskBuildKind(const UnicodeString& path, uint32_t flags) {
  UnicodeString text = Tr(u"LET OP!") + kCrLf + kCrLf + Tr(u"Het bestand") + u" " + path + u" ";
  if (flags & (VersieFlag::GeenTestBestand | VersieFlag::GeenRcBestand)) {
    text += Tr(u"is niet gemarkeerd als testbestand.") + u" ";
    // With both flags set, the text for the test version wins.
    text += (flags & VersieFlag::GeenTestBestand)
                ? Tr(u"Als u dit bestand in de testversie opent kan dit tot gegevensverlies leiden.")
                : Tr(u"Als u dit bestand in de RC-versie opent kan dit tot gegevensverlies leiden.");
  } else {
    text += Tr(u"is gemarkeerd als testbestand.") + u" " + Tr(u"Mogelijk is er sprake van gegevensverlies.");
  }
  text += UnicodeString(kCrLf) + kCrLf + Tr(u"Wilt u het bestand toch openen?");
  return AskQuestion(text) == mrYes;
}

}  // namespace

void Stamboom::SetConverter(Converter convert) { converter = std::move(convert); }

bool Stamboom::HasConverter() { return static_cast<bool>(converter); }

// --- Paths and checks -----------------------------------------------------------------------------

void Stamboom::SetPaden(const UnicodeString& containerPath) {
  const UnicodeString path = ExpandFileName(containerPath);
  const UnicodeString fileName = ExtractFileName(path);
  map_ = ExtractFilePath(path);
  bestandsnaam_ = GetNameWithoutExtension(fileName);
  // SubString counts from 1, and the count may exceed what is left. For "jansen.abc" with base
  // name "jansen" it starts at 7 and gives ".abc", dot included.
  extensie_ = fileName.SubString(bestandsnaam_.Length() + 1, fileName.Length());
  datamap_ = GetStamboomWorkFolder(path);
  // Built from datamap_ and bestandsnaam_, so both must be set before it.
  basePath_ = datamap_ + u"/" + bestandsnaam_;
}

// Several flags can be set together, so the caller's order of testing matters. A magic below
// Laagste, for instance, gives both NietHerkend and Ouder.
uint32_t Stamboom::CheckBestandsVersie(const UnicodeString& containerPath) {
  StamboomRecord record;
  const int64_t read = StamboomContainer::ReadRecord(containerPath, record);
  // Without a record there is nothing to compare, so no other flag accompanies this one.
  if (read < 0) return VersieFlag::NietHerkend;
  uint32_t flags = 0;
  const uint32_t magic = record.Magic;
  if (read < static_cast<int64_t>(sizeof record) || magic < StamboomMagic::Laagste) flags |= VersieFlag::NietHerkend;
  if (magic > StamboomMagic::Huidig) flags |= VersieFlag::Nieuwer;
  if (magic >= StamboomMagic::Laagste && magic <= StamboomMagic::LaatsteOud) flags |= VersieFlag::TeOud;
  if (magic < StamboomMagic::Huidig) flags |= VersieFlag::Ouder;
  const uint32_t build = record.BuildFlags & (StamboomBuild::TestBuild | StamboomBuild::ReleaseCandidate);
  const bool testBuild = nsOrvelin::TestBuild;
  const bool candidate = nsOrvelin::ReleaseCandidate;
  // A test build wants the TestBuild bit itself, while a release candidate accepts either bit. A
  // file with only the ReleaseCandidate bit thus gives GeenTestBestand in a test build, nothing in
  // a candidate and TestBestand in an ordinary build.
  if (testBuild && (build & StamboomBuild::TestBuild) == 0) flags |= VersieFlag::GeenTestBestand;
  if (candidate && build == 0) flags |= VersieFlag::GeenRcBestand;
  if (!testBuild && !candidate && build != 0) flags |= VersieFlag::TestBestand;
  return flags;
}

bool Stamboom::CheckBestandsGrootte() {
  DataFileBase* files[] = {&filePersoon, &fileGeboorte,  &fileHuwelijk, &fileOverlijden, &fileBron,
                           &fileFeit,    &fileMateriaal, &fileGroep,    &fileConditie,   &fileMatch};
  bool all = true;
  // The call stands before "&& all" so that each file is still checked after an earlier one has
  // failed.
  for (DataFileBase* file : files) all = file->CheckBestandsGrootte() && all;
  return all;
}

// --- Opening --------------------------------------------------------------------------------------

bool Stamboom::Open(const UnicodeString& containerPath, bool ask) {
  SetPaden(containerPath);
  const UnicodeString path = GetContainerPath();
  // A tree that a running instance holds is never opened a second time: two writers on one
  // working folder would destroy each other's work.
  if (IsStamboomInUse(path)) {
    ShowInformation(TreeOpening::InUseElsewhereText(path));
    return false;
  }
  // The local copy steers the rest of this method, even when versionFlags_ is read again after a
  // conversion.
  versionFlags_ = CheckBestandsVersie(path);
  const uint32_t flags = versionFlags_;
  // Tested before NietHerkend, so that a file carrying both flags is reported as coming from a
  // newer version.
  if (flags & VersieFlag::Nieuwer) {
    ShowError(Tr(u"Dit bestand is gemaakt door een nieuwere versie van Orvelin. Download de nieuwste versie van "
                 u"Orvelin van") +
              u" " + ProgramInfo::WebSiteAddress());
    return false;
  }
  if (flags & VersieFlag::NietHerkend) {
    ShowInformation(Tr(TreeOpening::kNotRecognised));
    return false;
  }
  // TeOud is refused even when a converter is set; Ouder alone is refused only without one.
  if ((flags & VersieFlag::TeOud) || ((flags & VersieFlag::Ouder) && !converter)) {
    ShowInformation(Tr(u"Deze bestanden zijn gemaakt in een eerdere versie en kunnen niet automatisch worden "
                       u"geconverteerd. Gebruik GEDCOM-import of converteer de stamboom via versie 6.2 (te vinden op") +
                    u" " + ProgramInfo::WebSiteAddress() + u")");
    return false;
  }
  // At most one of the two questions can come up: these flags arise only in test or candidate
  // builds, TestBestand only in the others. With ask false neither is put and the opening goes on.
  if (ask && (flags & (VersieFlag::GeenTestBestand | VersieFlag::GeenRcBestand)) && !AskBuildKind(path, flags)) {
    return false;
  }
  if (ask && (flags & VersieFlag::TestBestand) && !AskBuildKind(path, VersieFlag::TestBestand)) return false;
  if (flags & VersieFlag::Ouder) {
    // Runs after the questions, so a refusal there leaves the file unconverted. An empty result
    // ends the opening without a further message here.
    const UnicodeString converted = converter(path);
    if (converted.IsEmpty()) return false;
    // The conversion may have written the tree under a name of its own: the opening goes on there.
    if (converted != path) {
      SetPaden(converted);
      // The earlier test covered the old path only, so the new name needs its own.
      if (IsStamboomInUse(GetContainerPath())) {
        ShowInformation(Tr(TreeOpening::kNotExclusive));
        return false;
      }
      versionFlags_ = CheckBestandsVersie(GetContainerPath());
    }
    return TreeOpening(*this).OpenWorkFolder(GetContainerPath());
  }
  return TreeOpening(*this).OpenWorkFolder(path);
}

bool Stamboom::EnoughFreeSpace(const UnicodeString& containerPath, int64_t containerSize, int64_t freeBytes) {
  // Twice the container, but never below the minimum: 10485760 bytes need 20971520, while 1048576
  // bytes would need 2097152 and get 5242880.
  const int64_t needed = std::max<int64_t>(2 * containerSize, kMinimumFreeBytes);
  // A freeBytes of -1 passes whatever the size, so it never blocks an opening.
  if (freeBytes == -1 || freeBytes >= needed) return true;
  // Rounded up: the message must not name less than what is needed.
  const auto mebibytes = static_cast<int64_t>(std::ceil(static_cast<double>(needed) / kMebibyte));
  ShowError(Tr(u"Er is onvoldoende ruimte om stamboom ") + containerPath + Tr(u" te openen.") + kCrLf +
            Tr(u"Maak ruimte op de schijf of verplaats de stamboom naar een schijf met minimaal ") +
            UnicodeString::FromUtf8(std::to_string(mebibytes)) + Tr(u" Mb beschikbare ruimte."));
  return false;
}

// Reads no files; it only sets the access state and marks this tree read-only.
void Stamboom::OpenReadOnly() {
  ExclusiveOwnerThread = 0;
  ExclusiveAccess = true;
  readOnly_ = true;
}

// --- A new tree -----------------------------------------------------------------------------------

bool Stamboom::CreateNew(const UnicodeString& containerPath, UnicodeString materialFolder) {
  // Both lengths are checked before any member or file is touched. An empty material folder is
  // accepted and means none was given.
  if (!IsStamboomPathLengthOk(containerPath)) {
    ShowError(Tr(u"Padnaam is te lang") + u": " + containerPath);
    return false;
  }
  if (!materialFolder.IsEmpty() && !IsStamboomPathLengthOk(materialFolder)) {
    ShowError(Tr(u"Padnaam voor materiaal is te lang") + u": " + materialFolder);
    return false;
  }
  const UnicodeString path = ExpandFileName(containerPath);
  const UnicodeString name = GetNameWithoutExtension(ExtractFileName(path));
  // The extension given by the caller is replaced by kContainerExtension, so the test for use
  // below must look at this path.
  const UnicodeString target = ExtractFilePath(path) + name + kContainerExtension;
  // Never replace the container of a tree that a running instance has open.
  if (IsStamboomInUse(target)) {
    ShowInformation(Tr(TreeOpening::kNotExclusive));
    return false;
  }
  map_ = ExtractFilePath(path);
  bestandsnaam_ = name;
  record_ = StamboomRecord::NewTree();
  record_.Version = ProgramInfo::PackedVersionNumber();
  // Stored one higher than the program's setting: a Sort of 0 becomes 1.
  record_.SortOrder = static_cast<uint32_t>(nsProgrammaSettings::PersonsList.Sort + 1);

  // The files are made in a private folder of their own, so that a leftover working folder of an
  // earlier run (or another tree's) is neither packed into the new tree nor removed.
  WorkFolderState::RemoveAbandonedBuildFolders(map_);
  // Must outlive the packing below, since its folder holds the files being packed.
  const BuildFolder build(map_);
  const UnicodeString folder = build.Path();
  if (folder.IsEmpty()) {
    ShowError(Tr(TreeOpening::kCannotCreateFolder));
    return false;
  }
  // Temporary: the work files of the tree are made under these paths until packing is done.
  datamap_ = folder;
  basePath_ = folder + u"/" + name;
  // The build folder goes with `build`, however this ends.
  bool result = false;
  {
    TreeFileMaker(*this).CreateNewTreeFiles(materialFolder);
    // Packing needs the files written and closed, which CreateNewTreeFiles sees to. Its result
    // alone decides whether the creation succeeded.
    result = PackStamboomFile(*this, folder, name, target);
  }
  // Only after success, so that no answers are stored for a container that was not written.
  if (result) TreeFolderAccess::RememberUsable(*this, target);
  // Done after a failure too, because the build folder disappears on return and the members must
  // not keep pointing into it.
  datamap_ = GetStamboomWorkFolder(target);
  basePath_ = datamap_ + u"/" + name;
  return result;
}
