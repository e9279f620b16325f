// The installation run of the plug-in worker: every package of the list in turn is fetched, its
// signature verified, unpacked into a staging folder and only then put in place.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/libFile.h"
#include "core/sFrmLog.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/FolderFiles.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/runtime/StringList.h"
#include "platform/runtime/ZipFile.h"
#include "plugins/PackageInstall.h"
#include "plugins/PackageSignature.h"
#include "plugins/thrPlugin.h"
#include "settings/nsOrvelinFolder.h"

namespace {

// Files of the report-template package that a new version replaces, relative to its folder.
constexpr const char16_t* kTemplateFiles[] = {
    u"Orvelin-sjablonen/orvelin.css",          u"Orvelin-sjablonen/Standaard rapporten.html",
    u"Orvelin-sjablonen/Grafische rapporten.html", u"Orvelin-sjablonen/Hooks.html",
    u"Orvelin-sjablonen/Grafischerapporten.png",   u"Orvelin-sjablonen/Tekstrapporten.png"};
// Files that are only marked read-only after unpacking.
constexpr const char16_t* kTemplateMarkedFiles[] = {u"Orvelin-sjablonen/CBG-rapporten.html",
                                                    u"Orvelin-sjablonen/Orvelin-rapporten.html"};
constexpr const char16_t* kTemplateFolders[] = {
    u"Orvelin-sjablonen/Orvelin-rapporten/", u"Orvelin-sjablonen/CBG-rapporten/",
    u"Orvelin-sjablonen/Grafische rapporten/", u"Orvelin-sjablonen/Lib Orvelin/", u"Orvelin-sjablonen/Wizard/"};

bool IsWebAddress(const UnicodeString& text) { return !PluginWeb::HostOf(text).IsEmpty(); }

// The description file of the help or the report templates.
UnicodeString DescriptionName(const Plugin& plugin) {
  return plugin.GetType() == Plugin::Help ? u"help.qplg" : u"rapporten.qplg";
}

// A private download folder that goes, with everything in it, on every path.
class DownloadFolder {
 public:
  DownloadFolder() : path_(CreateUniqueFolder(StandardFolders::TempFolder(), u"orvelin-download-")) {}
  ~DownloadFolder() {
    if (!path_.IsEmpty()) FileSystem::DeleteTree(path_);
  }
  bool IsOpen() const { return !path_.IsEmpty(); }
  UnicodeString File(const UnicodeString& url) const {
    UnicodeString name = url;
    for (const char16_t* end : {u"?", u"#"}) {
      if (name.Pos(end) > 0) name = name.SubString(1, name.Pos(end) - 1);
    }
    name = name.SubString(name.LastDelimiter(u"/") + 1, name.Length());
    return IncludeTrailingPathDelimiter(path_) + (IsPlainFileName(name) ? name : UnicodeString(u"pakket.zip"));
  }

 private:
  UnicodeString path_;
};

// Where a package of this kind may go; throws EPackageRefused for any other target.
void CheckTarget(const Plugin& plugin) {
  const UnicodeString target = IncludeTrailingPathDelimiter(plugin.GetFolderRef());
  const UnicodeString name = plugin.GetPluginName();
  switch (plugin.GetType()) {
    case Plugin::Program:
      // The program itself is installed and updated by the system's package tools.
      throw EPackageRefused(u"[FOUT] Invoegtoepassing " + name + u" kan niet in de map " +
                            ExtractFilePath(ExcludeTrailingPathDelimiter(target)) + u" worden geïnstalleerd");
    case Plugin::Help:
    case Plugin::Reports:
      if (target != nsOrvelinFolder::GetUserProgramDataFolder()) {
        throw EPackageRefused(u"[FOUT] Invoegtoepassing " + name + u": ongeldige doelmap " + target);
      }
      return;
    default: {
      const UnicodeString plugins = IncludeTrailingPathDelimiter(nsOrvelinFolder::GetPluginFolder());
      const UnicodeString folder = ExcludeTrailingPathDelimiter(target);
      if (ExtractFilePath(folder) != plugins || !IsPlainPluginName(ExtractFileName(folder))) {
        throw EPackageRefused(u"[FOUT] Invoegtoepassing " + name + u": ongeldige doelmap " + target);
      }
    }
  }
}

// Makes what the package replaces writable; false when something stays locked.
bool MakeWritable(const Plugin& plugin) {
  const UnicodeString target = IncludeTrailingPathDelimiter(plugin.GetFolderRef());
  const auto writable = [](const UnicodeString& path) {
    return !FileSystem::FileExists(path) || SetFileAttributesLogged(path, FileSystem::faNormal);
  };
  switch (plugin.GetType()) {
    case Plugin::Help:
      return writable(target + DescriptionName(plugin));
    case Plugin::Reports: {
      bool ok = writable(target + u"rapporten.qplg");
      for (const char16_t* file : kTemplateFiles) ok = ok && writable(target + file);
      for (const char16_t* folder : kTemplateFolders) {
        ok = ok && (!FileSystem::FolderExists(target + folder) || SetAttributesRecursive(target + folder, FileSystem::faNormal));
      }
      return ok;
    }
    default:
      FileSystem::ForceFolders(target);
      return SetAttributesRecursive(target, FileSystem::faNormal);
  }
}

void MarkReadOnly(const Plugin& plugin) {
  const UnicodeString target = IncludeTrailingPathDelimiter(plugin.GetFolderRef());
  const auto mark = [](const UnicodeString& path) {
    if (FileSystem::FileExists(path)) SetFileAttributesLogged(path, FileSystem::faReadOnly);
  };
  if (plugin.GetType() == Plugin::Help) mark(target + u"help.qplg");
  if (plugin.GetType() != Plugin::Reports) return;
  mark(target + u"rapporten.qplg");
  for (const char16_t* file : kTemplateFiles) mark(target + file);
  for (const char16_t* file : kTemplateMarkedFiles) mark(target + file);
  for (const char16_t* folder : kTemplateFolders) {
    if (FileSystem::FolderExists(target + folder)) SetAttributesRecursive(target + folder, FileSystem::faReadOnly);
  }
}

UnicodeString Refused(const Plugin& plugin) { return u"[FOUT] Invoegtoepassing " + plugin.GetPluginName() + u": "; }

// The help and the report templates share the program's data folder with its other files: each may
// write only its own description and below its own folder.
UnpackLimits LimitsOf(const Plugin& plugin) {
  UnpackLimits limits;
  if (plugin.GetType() == Plugin::Help || plugin.GetType() == Plugin::Reports) {
    limits.OwnDescription = DescriptionName(plugin);
    limits.OwnFolder = thrPlugin::PartFolder(plugin.GetType());
  }
  return limits;
}

// The first update of a data part starts from a copy of the shipped part in the user data folder:
// the package then changes that copy as it would have changed the shipped files, and the copy is
// read from then on.
void CopyShippedPart(const Plugin& plugin) {
  const UnicodeString part = thrPlugin::PartFolder(plugin.GetType());
  const UnicodeString user = nsOrvelinFolder::GetUserProgramDataFolder();
  if (FileSystem::FolderExists(user + part)) return;
  const UnicodeString shipped = IncludeTrailingPathDelimiter(nsOrvelinFolder::GetProgramDataFolder());
  const UnicodeString description = DescriptionName(plugin);
  bool ok = !FileSystem::FileExists(shipped + description) ||
            CopyFileWithAttributeReset(shipped + description, user + description, false);
  ok = ok && (!FileSystem::FolderExists(shipped + part) || CopyFolder(shipped + part, user + part));
  if (!ok) {
    // Half a copy would hide the shipped part.
    FileSystem::DeleteTree(user + part);
    throw EPackageRefused(Refused(plugin) + u"de gegevens kunnen niet naar " + user + u" worden gekopieerd");
  }
}

// The package read once, whole: the bytes that are verified are the bytes that are unpacked, so a
// file changed after the check cannot slip in.
std::string ReadPackage(const Plugin& plugin, const UnicodeString& path) {
  try {
    return FileSystem::ReadFileBytes(path, false, PackageSignature::kMaxPackageBytes);
  } catch (const Exception& e) {
    throw EPackageRefused(Refused(plugin) + u"het pakket is leeg of te groot (" + e.Message + u")");
  }
}

// The signature file's text; empty when there is none.
std::string ReadSignature(const Plugin& plugin, const UnicodeString& path) {
  if (!FileSystem::FileExists(path)) return std::string();
  try {
    return FileSystem::ReadFileBytes(path, false, PackageSignature::kMaxManifestBytes);
  } catch (const Exception& e) {
    throw EPackageRefused(Refused(plugin) + e.Message);
  }
}

// The version of what is installed in the plug-in's place; nothing when nothing is.
std::optional<OrvVersion> InstalledVersion(const Plugin& plugin) {
  const UnicodeString target = IncludeTrailingPathDelimiter(plugin.GetFolderRef());
  UnicodeString description;
  if (plugin.GetType() == Plugin::Help || plugin.GetType() == Plugin::Reports) {
    // The part in use: the user's copy once there is one, else the shipped part.
    description = nsOrvelinFolder::GetPartDataFolder(thrPlugin::PartFolder(plugin.GetType())) + DescriptionName(plugin);
  } else {
    std::vector<FileSystem::FolderEntry> entries;
    FileSystem::ListFolder(target, entries);
    for (const FileSystem::FolderEntry& entry : entries) {
      if (entry.Kind == FileSystem::EntryKind::File && ExtractFileExt(entry.Name).LowerCase() == u".qplg") {
        description = target + entry.Name;
        break;
      }
    }
  }
  if (description.IsEmpty() || !FileSystem::FileExists(description)) return std::nullopt;
  Plugin installed(u"", u"");
  thrPlugin::LeesBeschrijving(description, installed);
  return installed.GetVersion();
}

// The package's signed manifest must name this plug-in, and may not bring an older version than
// the one installed unless the person asked for exactly that.
void CheckManifest(Plugin& plugin, const std::string& bytes, const std::string& signature) {
  UnicodeString refusal;
  const std::optional<PackageSignature::Manifest> manifest = PackageSignature::CheckPackage(bytes, signature, refusal);
  if (!manifest) throw EPackageRefused(Refused(plugin) + refusal);
  if (manifest->Type != plugin.GetType() || manifest->Name != plugin.GetPluginName()) {
    throw EPackageRefused(Refused(plugin) + u"het pakket is ondertekend voor een andere invoegtoepassing (" +
                          manifest->Name + u")");
  }
  const std::optional<OrvVersion> installed = InstalledVersion(plugin);
  if (installed && manifest->Version < *installed && !plugin.GetOlderAllowed()) {
    plugin.SetRefusedAsOlder(true);
    throw EPackageRefused(Refused(plugin) + u"versie " + manifest->Version.GetShortText() +
                          u" van het pakket is ouder dan de geïnstalleerde versie " + installed->GetShortText());
  }
}

}  // namespace

void thrPlugin::InstalleerPlugins() {
  totalMax_ = 2 * static_cast<int>(list_->size());
  totalPos_ = 0;
  ToonTotaal();
  for (Plugin& plugin : *list_) {
    if (Terminated()) break;
    Show(download_, 0, 0);
    Show(unzip_, 0, 0);
    Log(u"*** invoegtoepassing installeren ***");
    Log(u"Invoegtoepassing " + plugin.GetPluginName());
    Log(u"Type " + IntToStr(plugin.GetType()));
    Log(u"Bron " + plugin.GetDownload());
    Log(u"Doel " + plugin.GetFolderRef());
    plugin.SetInstallFailed(false);
    plugin.SetFailureReason(UnicodeString());
    plugin.SetRefusedAsOlder(false);
    const int before = totalPos_;
    try {
      InstalleerPlugin(plugin);
      Log(u"Invoegtoepassing " + plugin.GetPluginName() + u" geïnstalleerd");
    } catch (const Exception& e) {
      Log(e.Message);
      plugin.SetInstallFailed(true);
      plugin.SetFailureReason(e.Message);
    }
    totalPos_ = before + 2;
    ToonTotaal();
  }
}

void thrPlugin::InstalleerPlugin(Plugin& plugin) {
  CheckTarget(plugin);
  const UnicodeString source = plugin.GetDownload();
  UnicodeString package = source;
  const DownloadFolder downloads;
  if (!FileSystem::FileExists(source)) {
    Log(u"Invoegtoepassing " + plugin.GetPluginName() + u" downloaden");
    if (!IsWebAddress(source)) throw EPackageRefused(u"FOUT: Downloaden is niet gelukt: " + source + u" bestaat niet");
    // A version file may only point at packages of its own server.
    if (!plugin.GetVersionFile().IsEmpty() && !PluginWeb::SameHost(source, plugin.GetVersionFile())) {
      throw EPackageRefused(u"FOUT: " + source + u" ligt niet op de server van het versiebestand");
    }
    UnicodeString error = u"geen tijdelijke map";
    package = downloads.File(source);
    if (!downloads.IsOpen() || !PluginWeb::IsOnline(session_) ||
        !PluginWeb::DownloadToFile(session_, source, package, download_, error) ||
        !PluginWeb::DownloadToFile(session_, PackageSignature::SignatureName(source),
                                   PackageSignature::SignatureName(package), nullptr, error)) {
      throw EPackageRefused(u"FOUT: Downloaden is niet gelukt: " + error);
    }
  }
  ++totalPos_;
  ToonTotaal();
  const std::string bytes = ReadPackage(plugin, package);
  CheckManifest(plugin, bytes, ReadSignature(plugin, PackageSignature::SignatureName(package)));

  const bool ownFolder = plugin.GetType() != Plugin::Help && plugin.GetType() != Plugin::Reports;
  if (!ownFolder) CopyShippedPart(plugin);
  Log(u"Status Alleen-lezen opheffen");
  if (!MakeWritable(plugin)) {
    throw EPackageRefused(u"[FOUT] Invoegtoepassing " + plugin.GetPluginName() +
                          u" kan niet worden geïnstalleerd (er zijn nog één of meer bestanden in gebruik)");
  }
  Show(download_, 1, 1);
  const UnicodeString target = IncludeTrailingPathDelimiter(plugin.GetFolderRef());
  PackageStaging staging(ownFolder ? ExtractFilePath(ExcludeTrailingPathDelimiter(target)) : target);
  Log(u"Invoegtoepassing " + ExtractFileName(package) + u" uitpakken in " + target);
  try {
    staging.Unpack(bytes, package, LimitsOf(plugin), [this](int count, int done) { Show(unzip_, count, done); });
  } catch (const EZipError& e) {
    throw EPackageRefused(u"[FOUT] Invoegtoepassing " + plugin.GetPluginName() + u": " + e.Message);
  }
  Log(u"Invoegtoepassing " + ExtractFileName(package) + u" uitgepakt");
  if (plugin.GetType() == Plugin::Reports) {
    Log(u"Doelmappen en -bestanden verwijderen.");
    TStringList kept;
    kept.Add(u".cfg");
    kept.Add(u".qplg");
    for (const char16_t* file : kTemplateFiles) DeleteFileLogged(target + file);
    for (const char16_t* folder : kTemplateFolders) {
      if (FileSystem::FolderExists(target + folder)) DeleteFilesInFolder(target + folder, &kept, false);
    }
  }
  if (ownFolder) {
    staging.ReplaceFolder(target);
  } else {
    staging.MergeInto(target);
  }
  Log(u"Status Alleen-lezen zetten");
  MarkReadOnly(plugin);
}
