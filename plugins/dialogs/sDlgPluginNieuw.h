#pragma once
// The plug-in manager: what is installed with its installed and newest version and its
// information page; installing a plug-in named as a file or a web address (mode 2), removing a
// plug-in (mode 2) and updating the selected item. The list belongs to the caller (the main
// window), which the version checks refill.
#include <functional>
#include <memory>

#include "plugins/thrPlugin.h"
#include "ui/objOrvelinForm.h"

class TButton;
class TCppWebBrowser;
class TEdit;
class THTMLStatusBar;
class TLabel;
class TMenuItem;
class TOpenDialog;
class TPanel;
class TPopupMenu;
class TProgressBar;
class TSpeedButton;
class TSplitter;
class TStringList;
class TTreeNode;
class TTreeView;

class TDlgPluginNieuw : public OrvelinForm {
 public:
  enum Mode { ProgramParts = 1, Plugins = 2 };

  TDlgPluginNieuw(TComponent* owner, PluginList* list, int mode);
  ~TDlgPluginNieuw() override;

  THTMLStatusBar* Statusbar;
  TProgressBar* ProgressDownload;
  TProgressBar* ProgressUnzip;
  TPanel* PnlLeft;
  TSplitter* Splitter1;
  TPanel* PnlRight;
  TLabel* LblLocatie;
  TSpeedButton* ButPluginDelete;
  TTreeView* Tree;
  TLabel* LblLblNaam;
  TLabel* LblLblGeinstalleerd;
  TLabel* LblLblNieuwsteVersie;
  TLabel* LblNaam;
  TLabel* LblGeinstalleerd;
  TLabel* LblNieuwsteVersie;
  TButton* ButBijwerken;
  TLabel* Label2;
  TCppWebBrowser* Browser;
  TPanel* PnlRightClientBottom;
  TLabel* Label1;
  TEdit* URL;
  TSpeedButton* ButInformatie;
  TSpeedButton* ButOpenDialoog;
  TButton* ButToevoegen;
  TOpenDialog* DlgOpen;
  TPopupMenu* PopupMenu1;
  TMenuItem* N2;
  TMenuItem* MitBijwerken;
  TMenuItem* N1;
  TMenuItem* MitVerwijderen;

  // ---- the manager (sDlgPluginNieuw.cpp) ----
  void FormShow(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormDeactivate(TObject* sender);
  void TreeChange(TObject* sender, TTreeNode* node);
  void VulBoom();
  Plugin GetPluginVanNode(const TTreeNode* node) const;
  void ControleerVersies();
  void Vernieuw();

  // ---- choosing and installing (sDlgPluginNieuwKies.cpp) ----
  void URLChange(TObject* sender);
  void URLKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
  void ButInformatieClick(TObject* sender);
  void ButOpenDialoogClick(TObject* sender);
  void BrowserBeforeNavigate2(TObject* sender, const UnicodeString& url, bool& cancel);
  void ButToevoegenClick(TObject* sender);
  void KiesPlugin(const UnicodeString& text);
  // The description lines of a file, package or web address; null when there are none.
  std::unique_ptr<TStringList> HaalBeschrijving(const UnicodeString& text) const;
  bool ControleerBeschrijving(const TStringList& lines, bool useCurrentVersion);
  bool ControleerGeinstalleerd(const Plugin& plugin, bool useCurrentVersion);
  void InstalleerPlugin(const UnicodeString& chosen);

  // ---- removing and updating (sDlgPluginNieuwBijwerken.cpp) ----
  void ButVerwijderen1Click(TObject* sender);
  void ButBijwerkenClick(TObject* sender);

  // The plug-in that carries the translations came or went: the main window rebuilds its language
  // menu and, when it went, turns every window back to the Dutch texts.
  std::function<void(bool removed)> OnLanguagesChanged;

  int GetMode() const { return mode_; }
  const UnicodeString& ChosenPlugin() const { return chosen_; }
  bool InstallAllowed() const { return installAllowed_; }
  static bool InstallationRunning() { return installationRunning_; }

 private:
  void ShowProgressBars(bool visible);
  // Installs the one-element list with the worker and waits for it.
  void InstallList(PluginList& list);
  void AttachTreeChange(bool attach);

  int mode_;
  PluginList* list_;
  UnicodeString chosen_;
  bool installAllowed_ = false;
  static bool installationRunning_;
};
