#pragma once
// The main window's preferences command, its part in applying changed settings, and the
// settings-profile button.
#include "app/mainwindow/PersoonPreferencesHost.h"
#include "app/mainwindow/PersoonShellCommandsService.h"
#include "app/mainwindow/PointerView.h"

class PersoonNavigationService;
class Stamboom;
class TObject;
class TPopupMenu;
class TTabSheet;
class TToolBar;
class TToolButton;

class PersoonPreferences final {
 public:
  struct Controls {
    TTabSheet* OnlineTab = nullptr;        // TabOnlineInformatie
    TToolBar* ExtraBar = nullptr;          // TBExtra
    TToolButton* ProfileButton = nullptr;  // ButInstellingen
    TPopupMenu* ProfileMenu = nullptr;     // PupIniFile
  };

  PersoonPreferences(PersoonPreferencesHost& host, PersoonNavigationService& navigation,
                     PersoonShellCommandsService& shellCommands, PointerView<Stamboom> tree)
      : host_(host), navigation_(navigation), shellCommands_(shellCommands), tree_(tree) {}
  PersoonPreferences(const PersoonPreferences&) = delete;
  PersoonPreferences& operator=(const PersoonPreferences&) = delete;

  void SetControls(const Controls& controls) { c_ = controls; }
  const Controls& GetControls() const { return c_; }

  void ActBestandInstellingenExecute(TObject* sender);
  // The settings dialogs apply their changes through this part.
  void ConnectPreferences();
  // Applies stored preferences to the window: a restart for a new font size (after the tree's
  // close questions), then hints, the online tab, the language menu, the person-list sort, the
  // privacy groups and the profile button; `refresh` rebuilds the window.
  void ApplySettings(int previousFontSize, bool browserChanged, bool refresh);
  // The settings-profile button is wide with a drop-down menu when two or more profiles exist.
  void SizeProfileButton();

 private:
  PersoonPreferencesHost& host_;
  PersoonNavigationService& navigation_;
  PersoonShellCommandsService& shellCommands_;
  PointerView<Stamboom> tree_;
  Controls c_;
};
