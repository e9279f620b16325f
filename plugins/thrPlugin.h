#pragma once
// The plug-in worker and its holder. The worker rebuilds the list of installed packages and reads
// their version files (modes 0-2), or installs the packages of its list (mode 3). It reports to
// the user interface only through synchronous calls; its caller leaves the list alone until the
// run has ended.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/runtime/Thread.h"
#include "plugins/Plugin.h"
#include "plugins/PluginWeb.h"

enum PluginMode { CheckAll = 0, CheckProgramParts = 1, CheckPlugins = 2, InstallListed = 3 };

class thrPlugin : public TThread {
 public:
  using DoneEvent = std::function<void(TThread* sender)>;

  thrPlugin(PluginList* list, int mode, const PluginCallback* download, const PluginCallback* unzip,
            const PluginCallback* total);
  ~thrPlugin() override;

  // The completion call, made once at the end of a run in the user-interface thread; a handler
  // cleared before that call is not made.
  void SetDone(DoneEvent done);

  // Rebuilds the list from the packages on disk.
  void VulPluginLijst();
  void ZoekPlugins(const UnicodeString& folder);
  static void LeesBeschrijving(const UnicodeString& path, Plugin& description);
  // The data folder of the help ("help/") or the report templates ("Orvelin-sjablonen/"); empty for
  // other kinds of package.
  static UnicodeString PartFolder(int type);
  // Reads the version file of the entry at `index` into it.
  void LeesVersieBestand(size_t index);
  // Installs every package of the list.
  void InstalleerPlugins();
  // Asks the run to end and breaks off the transfer under way at once; callable from any thread.
  void Stop();

 protected:
  void Execute() override;

 private:
  // One package; a refusal throws EPackageRefused.
  void InstalleerPlugin(Plugin& plugin);
  // Takes the offered version from the signed manifest of the package the entry would download.
  void OfferSignedVersion(Plugin& entry);
  void Log(const UnicodeString& text);
  void Show(const PluginCallback* receiver, int maximum, int position);
  void ToonTotaal() { Show(total_, totalMax_, totalPos_); }

  PluginList* list_;
  int mode_;
  const PluginCallback* download_;
  const PluginCallback* unzip_;
  const PluginCallback* total_;
  int totalMax_ = 0;
  int totalPos_ = 0;
  std::mutex doneMutex_;
  DoneEvent done_;
  // Every request of the run goes through it, so that Stop can cancel the one under way.
  InternetSession session_;
};

// Starts, stops and waits for the worker; owns it, and joins it at the latest when it goes.
class ThreadPlugin {
 public:
  ThreadPlugin() = default;
  // Stops a running worker by force and joins it.
  ~ThreadPlugin();
  ThreadPlugin(const ThreadPlugin&) = delete;
  ThreadPlugin& operator=(const ThreadPlugin&) = delete;

  // Starts a run when idle; otherwise starts nothing.
  void Start(PluginList* list, int mode, thrPlugin::DoneEvent onDone, const PluginCallback* download,
             const PluginCallback* unzip, const PluginCallback* total);
  // finished: called from the completion handler (the run has ended); otherwise ends a running
  // worker by force (after its current entry) and waits for it, without its completion call.
  void Stop(bool finished);
  // Waits until the run has done all its work; requires a started run.
  void Wait();
  bool IsIdle() const { return notStarted_; }

 private:
  // Joins and frees a worker let go of by its completion handler.
  void ReleaseFinished();

  bool notStarted_ = true;
  std::unique_ptr<thrPlugin> thread_;
  std::unique_ptr<thrPlugin> finished_;
};
