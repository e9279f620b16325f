#pragma once
// The main window's plug-ins and updates: the version check at start-up with its update offer,
// the two version-management commands of the Help menu, and the worker's end at shut-down.
#include <memory>

#include "app/mainwindow/PersoonPluginsHost.h"
#include "app/mainwindow/PersoonShellCommandsService.h"

class TObject;
class TThread;

class PersoonPlugins {
 public:
  // `shellCommands`: the language menu made again after the plug-in manager added or removed
  // languages.
  PersoonPlugins(PersoonPluginsHost& host, PersoonShellCommandsService& shellCommands);
  ~PersoonPlugins();
  PersoonPlugins(const PersoonPlugins&) = delete;
  PersoonPlugins& operator=(const PersoonPlugins&) = delete;

  void MitPluginBeheerClick(TObject* sender);
  void MitPluginNieuwClick(TObject* sender);
  // The version check at start-up, when the preferences ask for it; its end offers the updates.
  void StartPluginCheck();
  void PluginCheckDone(TThread* sender);
  void OpenPluginManager(int mode);
  // Stops the plug-in worker and joins it.
  void StopPluginWorker();

 private:
  struct PluginState;
  struct PluginStateDeleter {
    void operator()(PluginState* state) const;
  };
  PluginState& Plugins();
  PersoonPluginsHost& host_;
  PersoonShellCommandsService& shellCommands_;
  // The update offer waits for the window to be idle; one offer at a time.
  bool updateOfferPending_ = false;
  std::unique_ptr<PluginState, PluginStateDeleter> plugins_;
};
