#pragma once
// The offer of new versions found by the version check, installed with one button. The program
// itself is installed by the system's package tools: for it the dialog only names the new version
// and opens the maker's download page.
#include "plugins/thrPlugin.h"
#include "ui/objOrvelinForm.h"

class TBevel;
class TButton;
class TLabel;
class TPanel;
class TProgressBar;
class TRichEdit;

class TDlgAutoUpdate : public OrvelinForm {
 public:
  TDlgAutoUpdate(TComponent* owner, const PluginList* list, bool bonus);

  // Whether the package is offered: newer than installed, and the running program is new enough.
  static bool IsOffered(const Plugin& plugin);
  // That the program is not installed here, and where the user gets it.
  static UnicodeString ManualInstallText();

  TPanel* Panel;
  TPanel* PanelTop;
  TRichEdit* Memo;
  TPanel* PanelBottom;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TProgressBar* ProgressDownload;
  TProgressBar* ProgressUnzip;
  TProgressBar* ProgressTotal;
  TButton* ButBijwerken;
  TButton* ButAnnuleer;
  TBevel* Bevel1;

  void FormShow(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void ButBijwerkenClick(TObject* sender);
  void ButAnnuleerClick(TObject* sender);

  const PluginList& InstallList() const { return installList_; }

 private:
  void ShowBonus();
  void ShowOffer();
  void Line(const UnicodeString& text, TColor color = clWindowText, bool bullet = false);

  const PluginList* list_;
  PluginList installList_;
  bool bonus_;
  TFontStyles style_ = 0;
};
