// The main window's plug-ins and updates: the version check at start-up with its update offer,
// the two version-management commands of the Help menu, and the worker's end at shut-down.
#include "app/mainwindow/PersoonPlugins.h"

#include <algorithm>

#include "core/PackedDate.h"
#include "platform/widgets/Application.h"
#include "plugins/dialogs/sDlgAutoUpdate.h"
#include "plugins/dialogs/sDlgPluginNieuw.h"
#include "plugins/dialogs/sDlgWaitForPlugin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/sFrmVenster.h"

// The list outlives the worker that fills it: the holder is declared last, so it goes first and
// joins its worker before the list goes.
struct PersoonPlugins::PluginState {
  PluginList list;
  TDlgPluginNieuw* managers[2] = {nullptr, nullptr};  // modes 1 and 2; owned by the window
  ThreadPlugin holder;
};

void PersoonPlugins::PluginStateDeleter::operator()(PluginState* state) const { delete state; }

PersoonPlugins::PersoonPlugins(PersoonPluginsHost& host, PersoonShellCommandsService& shellCommands)
    : host_(host), shellCommands_(shellCommands) {}

PersoonPlugins::~PersoonPlugins() = default;

PersoonPlugins::PluginState& PersoonPlugins::Plugins() {
  if (!plugins_) plugins_.reset(new PluginState);
  return *plugins_;
}

void PersoonPlugins::StartPluginCheck() {
  if (!nsOrvelinSettings::PreferencesMain.CheckForUpdates) return;
  Plugins().holder.Start(&Plugins().list, CheckAll, [this, alive = host_.lifeToken()](TThread* sender) {
    if (!alive.expired()) PluginCheckDone(sender);
  }, nullptr, nullptr, nullptr);
}

void PersoonPlugins::PluginCheckDone(TThread*) {
  PluginState& state = Plugins();
  state.holder.Stop(true);
  const unsigned postponed = static_cast<unsigned>(nsProgrammaSettings::Main.ShowAutoUpdate);
  if (postponed != 0 && PackedDate().GetValue() < postponed) return;
  if (std::none_of(state.list.begin(), state.list.end(), TDlgAutoUpdate::IsOffered)) return;
  nsProgrammaSettings::Main.ShowAutoUpdate = 0;
  updateOfferPending_ = true;
  // Shown once the worker's completion call has returned and the window is idle.
  QueueOnMainThread([this, alive = host_.lifeToken()] {
    if (alive.expired() || !updateOfferPending_) return;
    updateOfferPending_ = false;
    TOwnedPtr<TDlgAutoUpdate> dialog(CreateForm<TDlgAutoUpdate>(host_.PartOwner(), &Plugins().list, false));
    dialog->ShowModal();
  });
}

void PersoonPlugins::OpenPluginManager(int mode) {
  PluginState& state = Plugins();
  state.holder.Stop(false);
  TDlgPluginNieuw*& other = state.managers[mode == TDlgPluginNieuw::ProgramParts ? 1 : 0];
  if (other) {
    other->Close();
    other->Free();
    other = nullptr;
  }
  TDlgWaitForPlugin* wait = CreateForm<TDlgWaitForPlugin>(host_.PartOwner(), &state.holder, mode, &state.list);
  if (wait->ShowModal() == mrNone) return;
  TDlgPluginNieuw*& manager = state.managers[mode == TDlgPluginNieuw::ProgramParts ? 0 : 1];
  if (!manager) {
    manager = CreateForm<TDlgPluginNieuw>(host_.PartOwner(), &state.list, mode);
    manager->OnLanguagesChanged = [this](bool removed) {
      shellCommands_.MenuTaalClick(nullptr);
      if (removed && FrmVensters) FrmVensters->UntranslateAll();
    };
  }
  manager->Show();
}

void PersoonPlugins::MitPluginBeheerClick(TObject*) { OpenPluginManager(TDlgPluginNieuw::ProgramParts); }

void PersoonPlugins::MitPluginNieuwClick(TObject*) { OpenPluginManager(TDlgPluginNieuw::Plugins); }

void PersoonPlugins::StopPluginWorker() {
  if (plugins_) plugins_->holder.Stop(false);
}
