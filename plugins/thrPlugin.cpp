#include "plugins/thrPlugin.h"

#include <algorithm>

#include "core/libFile.h"
#include "core/sFrmLog.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StringList.h"
#include "plugins/PackageSignature.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"

namespace {

constexpr const char16_t* kProgramVersionFile = u"/orvelin.qplg";

bool IsProgramPartFile(const UnicodeString& lowerName) {
  return lowerName == u"rapporten.qplg" || lowerName == u"orvelin.qplg" || lowerName == u"help.qplg";
}

// Folders of the plug-ins folder that hold report libraries, not plug-ins.
bool IsSkippedFolder(const UnicodeString& lowerName) {
  return lowerName.StartsWith(u".") || lowerName == u"orvelin-rapporten" || lowerName == u"cbg-rapporten" ||
         lowerName == u"grafische rapporten" || lowerName == u"lib orvelin" || lowerName == u"lib user";
}

}  // namespace

thrPlugin::thrPlugin(PluginList* list, int mode, const PluginCallback* download, const PluginCallback* unzip,
                     const PluginCallback* total)
    : list_(list), mode_(mode), download_(download), unzip_(unzip), total_(total) {}

thrPlugin::~thrPlugin() {
  // The body uses this object's members: it must have ended before they go.
  if (!Suspended()) {
    Stop();
    WaitFor();
  }
}

void thrPlugin::Stop() {
  Terminate();
  session_.Cancel();
}

void thrPlugin::SetDone(DoneEvent done) {
  std::lock_guard<std::mutex> lock(doneMutex_);
  done_ = std::move(done);
}

void thrPlugin::Execute() {
  if (mode_ >= CheckAll && mode_ <= CheckPlugins) {
    VulPluginLijst();
    for (size_t i = 0; i < list_->size() && !Terminated(); ++i) LeesVersieBestand(i);
  } else if (mode_ == InstallListed) {
    InstalleerPlugins();
  }
  // The handler is looked up on the user-interface thread, so that a forced stop there, which
  // clears it, always comes either before or after the call.
  Synchronize([this] {
    DoneEvent done;
    {
      std::lock_guard<std::mutex> lock(doneMutex_);
      done = std::move(done_);
      done_ = nullptr;
    }
    if (done) done(this);
  });
}

void thrPlugin::VulPluginLijst() {
  list_->clear();
  if (mode_ == CheckAll || mode_ == CheckPlugins) ZoekPlugins(nsOrvelinFolder::GetPluginFolder());
  if (mode_ != CheckAll && mode_ != CheckProgramParts) return;
  const struct {
    const char16_t* name;
    int type;
  } parts[] = {{u"rapporten.qplg", Plugin::Reports}, {u"help.qplg", Plugin::Help}, {u"orvelin.qplg", Plugin::Program}};
  for (const auto& part : parts) {
    const bool data = part.type != Plugin::Program;
    const UnicodeString folder = data ? nsOrvelinFolder::GetPartDataFolder(thrPlugin::PartFolder(part.type))
                                      : IncludeTrailingPathDelimiter(nsOrvelinFolder::GetProgramDataFolder());
    const UnicodeString path = folder + part.name;
    if (!FileSystem::FileExists(path)) continue;
    Plugin description(u"", u"");
    LeesBeschrijving(path, description);
    description.SetType(part.type);
    // Updates of the data parts go to the user's own copy, never into the shipped folder.
    if (data) description.SetFolder(nsOrvelinFolder::GetUserProgramDataFolder());
    // The program's own package tools install it and this description together: the installed
    // version is the one the program was built as.
    if (part.type == Plugin::Program) {
      description.SetVersion(OrvVersion::Running().GetShortText());
      // Its newest version is announced on the maker's download server, wherever that is set to.
      if (description.GetVersionFile().IsEmpty()) description.SetVersionFile(nsOrvelin::DownloadServer + kProgramVersionFile);
    }
    list_->insert(list_->begin(), description);
  }
}

void thrPlugin::ZoekPlugins(const UnicodeString& folder) {
  const UnicodeString root = IncludeTrailingPathDelimiter(folder);
  std::vector<FileSystem::FolderEntry> entries;
  FileSystem::ListFolder(root, entries);
  for (const FileSystem::FolderEntry& entry : entries) {
    const UnicodeString lower = entry.Name.LowerCase();
    if (entry.Kind != FileSystem::EntryKind::File || lower.StartsWith(u".")) continue;
    if (ExtractFileExt(lower) != u".qplg" || IsProgramPartFile(lower)) continue;
    Plugin description(u"", u"");
    LeesBeschrijving(root + entry.Name, description);
    list_->push_back(description);
    return;
  }
  for (const FileSystem::FolderEntry& entry : entries) {
    if (entry.Kind != FileSystem::EntryKind::Folder || IsSkippedFolder(entry.Name.LowerCase())) continue;
    SetFileAttributesLogged(root + entry.Name, FileSystem::faNormal);
    ZoekPlugins(root + entry.Name);
  }
}

UnicodeString thrPlugin::PartFolder(int type) {
  if (type == Plugin::Help) return u"help/";
  if (type == Plugin::Reports) return u"Orvelin-sjablonen/";
  return UnicodeString();
}

void thrPlugin::LeesBeschrijving(const UnicodeString& path, Plugin& description) {
  description.SetFolder(ExtractFilePath(path));
  description.SetPluginName(ChangeFileExt(ExtractFileName(path), u""));
  TStringList lines;
  try {
    lines.LoadFromFile(path);
    description.ReadDescription(&lines);
  } catch (const Exception& e) {
    FrmLog->Write(u"Invoegtoepassing " + path + u": " + e.Message);
  }
}

void thrPlugin::LeesVersieBestand(size_t index) {
  Plugin& entry = (*list_)[index];
  if (!entry.GetCheckAutoUpdate()) return;
  if (!PluginWeb::IsOnline(session_)) return;
  TStringList lines;
  lines.SetText(PluginWeb::ReadUrl(session_, entry.GetVersionFile()));
  try {
    // An answer that is no version file (an error page, nothing at all) leaves the newest version
    // unknown rather than shown as the installed one.
    entry.SetVersionUnknown(!entry.ReadDescription(&lines));
    if (!entry.GetVersionUnknown()) OfferSignedVersion(entry);
  } catch (const Exception& e) {
    // One bad version file leaves the others to be read.
    Log(u"Versiebestand van " + entry.GetPluginName() + u" is onleesbaar: " + e.Message);
    entry.SetVersionUnknown(true);
  }
}

void thrPlugin::OfferSignedVersion(Plugin& entry) {
  if (entry.GetDownload().IsEmpty()) return;
  // An update is offered on the word of the package's signed manifest, not of the version file.
  const std::string signature = PluginWeb::ReadUrl(session_, PackageSignature::SignatureName(entry.GetDownload())).ToUtf8();
  UnicodeString refusal;
  const std::optional<PackageSignature::Manifest> manifest = PackageSignature::ReadManifest(signature, refusal);
  if (!manifest || manifest->Type != entry.GetType() || manifest->Name != entry.GetPluginName()) {
    Log(u"Versiebestand van " + entry.GetPluginName() + u": het pakket heeft geen geldige handtekening");
    entry.SetVersionUnknown(true);
    entry.SetCurrentVersion(u"0");
    return;
  }
  entry.SetCurrentVersion(manifest->Version.GetShortText());
}

void thrPlugin::Log(const UnicodeString& text) { FrmLog->Write(text); }

void thrPlugin::Show(const PluginCallback* receiver, int maximum, int position) {
  if (receiver == nullptr) return;
  Synchronize([&] { receiver->OnProgress(position, maximum); });
}

// ---- ThreadPlugin ----------------------------------------------------------------------------------

ThreadPlugin::~ThreadPlugin() {
  Stop(false);
  ReleaseFinished();
}

void ThreadPlugin::ReleaseFinished() {
  if (!finished_) return;
  finished_->WaitFor();
  finished_.reset();
}

void ThreadPlugin::Start(PluginList* list, int mode, thrPlugin::DoneEvent onDone, const PluginCallback* download,
                         const PluginCallback* unzip, const PluginCallback* total) {
  if (!notStarted_ || thread_) {
    if (DebugLogging) {
      FrmLog->Write(UnicodeString(u"00:00:00:00 start auto-update-thread [") +
                    IntToHex(thread_ ? thread_->ThreadID() : 0, 8) +
                    (!notStarted_ ? u"]: [FOUT] thread loopt nog" : u"]: [FOUT] thread niet correct afgesloten"));
    }
    return;
  }
  ReleaseFinished();
  thread_ = std::make_unique<thrPlugin>(list, mode, download, unzip, total);
  thread_->SetDone(std::move(onDone));
  notStarted_ = false;
  thread_->Start();
  if (DebugLogging) {
    FrmLog->Write(u"00:00:00:00 start auto-update-thread [" + IntToHex(thread_->ThreadID(), 8) + u"]");
  }
}

void ThreadPlugin::Stop(bool finished) {
  if (DebugLogging) {
    const UnicodeString id = IntToHex(thread_ ? thread_->ThreadID() : 0, 8);
    FrmLog->Write(u"stop auto-update-thread [" + id +
                  (finished ? u"]: normaal gestopt" : notStarted_ ? u"]: thread was niet gestart" : u"]: afgebroken"));
  }
  if (finished) {
    // Still inside its completion call: joined later, outside it.
    notStarted_ = true;
    finished_ = std::move(thread_);
    return;
  }
  if (notStarted_ || !thread_) return;
  notStarted_ = true;
  thread_->SetDone(nullptr);
  thread_->Stop();
  thread_->WaitFor();
  thread_.reset();
}

void ThreadPlugin::Wait() {
  if (!thread_) throw Exception(u"ThreadPlugin::Wait zonder thread");
  thread_->SetDone(nullptr);
  thread_->WaitFor();
  notStarted_ = true;
  thread_.reset();
}
