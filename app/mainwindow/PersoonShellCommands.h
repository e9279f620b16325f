#pragma once
// The shell's own commands of the main window: the language menu, the tool-bar menus, the view
// switches, the Extra menu switches, the donation and build-kind items of the menu bar, and the
// person-level items the shell serves.
#include <utility>
#include <vector>

#include "app/mainwindow/PersoonShellCommandsHost.h"
#include "app/mainwindow/PersoonShellCommandsService.h"
#include "app/mainwindow/PointerView.h"

class PersonComplete;
class Stamboom;
class TControlBar;
class TMainMenu;
class TMenuItem;
struct TMenuItemLook;
class TObject;
class TPanel;
class TPopupMenu;
class TTimer;
class TToolBar;

class PersoonShellCommands final : public PersoonShellCommandsService {
 public:
  struct Controls {
    TMainMenu* MainMenu = nullptr;
    TMenuItem* LanguageMenu = nullptr;       // MenuTaal
    TMenuItem* LanguageSeparator = nullptr;  // MenuScheidingTaal
    TPopupMenu* ToolBarMenu = nullptr;       // PupTB
    TMenuItem* ViewToolBarMenu = nullptr;    // Knoppenbalk1
    TControlBar* ToolBarHost = nullptr;      // ControlBar1
    TPanel* ToolBarPanel = nullptr;
    TTimer* DonationTimer = nullptr;
    TMenuItem* DonationItem = nullptr;       // MenuDoneer
    // The tool bars in the order of MainForm::ToolBars().
    std::vector<TToolBar*> ToolBars;
  };

  PersoonShellCommands(PersoonShellCommandsHost& host, PointerView<Stamboom> tree, PointerView<PersonComplete> person)
      : host_(host), tree_(tree), persoon_(person) {}
  PersoonShellCommands(const PersoonShellCommands&) = delete;
  PersoonShellCommands& operator=(const PersoonShellCommands&) = delete;

  void SetControls(Controls controls) { c_ = std::move(controls); }
  const Controls& GetControls() const { return c_; }

  // Fills the language menu from the languages found (again after a plug-in change).
  void MenuTaalClick(TObject* sender) override;
  void MenuTaalNederlandsClick(TObject* sender);
  void ToolBarMenuPopup(TObject* sender);
  void ToolBarMenuItemClick(TObject* sender);
  // The tool-bar panel takes the height of the bars it holds.
  void FitToolBarPanel();
  void MitToonLeeftijdoverzichtClick(TObject* sender);
  void MitToonMateriaalClick(TObject* sender);
  void MitToonNotitieClick(TObject* sender);
  void MenuExtraClick(TObject* sender);
  void mitAutoCompleteClick(TObject* sender);
  void MitPrivacyFilterClick(TObject* sender);
  void DrawBuildKindItem(TObject* sender, TMenuItemLook& look, bool selected);
  void DrawDonationItem(TObject* sender, TMenuItemLook& look, bool selected);
  void MenuDoneerClick(TObject* sender);
  void TimerDoneerknopTimer(TObject* sender);
  void MenuHelpOnlineSupportClick(TObject* sender);
  void MitBronnenClick(TObject* sender);
  void MenuBestandAfsluitenClick(TObject* sender);
  // The disposal kinds and the childless and no-relation marks: the item's name is the field.
  void MenuClick(TObject* sender);
  void ButKleurClick(TObject* sender) override;

  bool donationReminder = false;  // the donation item is drawn highlighted and blinks

 private:
  void ToggleViewSetting(bool& setting);
  TToolBar* ToolBarOfItem(const TMenuItem& item) const;

  PersoonShellCommandsHost& host_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon_;
  Controls c_;
};
