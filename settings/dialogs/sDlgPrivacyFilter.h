#pragma once
// The question asked before every publication while the privacy filter is switched on: whether the
// filter applies to this report, list or file. The answer becomes the calling thread's privacy
// flag for as long as the caller keeps the decision; the previous flag comes back when the
// decision goes, so a later load on the same thread never reads masked persons by accident.
// One instance, DlgPrivacyfilter, lives as long as the program and is shown for every question.
#include "platform/runtime/UnicodeString.h"
#include "settings/PrivacyDecision.h"
#include "ui/DialogPlace.h"
#include "ui/objOrvelinForm.h"

class TBevel;
class TButton;
class TImage;
class TLabel;
class TMemo;
class TPopupMenu;

class TDlgPrivacyfilter : public OrvelinForm {
 public:
  explicit TDlgPrivacyfilter(TComponent* owner);

  TImage* Image1;
  TMemo* Memo;
  TLabel* Label54;
  TLabel* LblGeboorte;
  TLabel* LblRelatie;
  TLabel* LblOverlijden;
  TButton* ButInstellingen;
  TImage* imgIniFiles;
  TButton* BtnJa;
  TButton* BtnNee;
  TButton* BtnAnnuleer;
  TBevel* Bevel1;
  TBevel* Bevel2;

  // Set while imgIniFiles shows, so that a profile chosen through it refreshes the description.
  bool IniFilesShown = false;
  // The main window's settings-profile menu, popped up by imgIniFiles; null for none.
  TPopupMenu* ProfileMenu = nullptr;

  // Asks `question` (Dutch, translated here) when the filter is on; with the filter off nothing is
  // shown and the flag is left alone.
  PrivacyDecision Execute(const UnicodeString& question);
  // The current age rules into the three labels, and the profile image's visibility.
  void FillDescription();

  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void ButInstellingenClick(TObject* Sender);
  void imgIniFilesClick(TObject* Sender);

 protected:
  void AfterConstruction() override;
  void BeforeDestruction() override;

 private:
  DialogPlace place_;
};

extern TDlgPrivacyfilter* DlgPrivacyfilter;

// The question through DlgPrivacyfilter, or through a dialog made for this one question when the
// program has none (a window used on its own).
PrivacyDecision AskPrivacyFilter(const UnicodeString& question);
