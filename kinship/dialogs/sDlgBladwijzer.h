#pragma once
// The bookmark dialog: the caption, the colour and the lock of one bookmark.
#include "platform/widgets/Graphics.h"
#include "tree/nsStamboomSettings.h"
#include "ui/objOrvelinForm.h"

class Stamboom;
class TButton;
class TCheckBox;
class TColorDialog;
class TEdit;
class TLabel;
class TSpeedButton;

class TDlgBladwijzer : public OrvelinForm {
 public:
  TDlgBladwijzer(TComponent* owner, Stamboom* tree);

  // Shows the bookmark; a name-line bookmark first takes its person's current display text.
  void SetBladwijzer(Bladwijzer& bookmark);
  // What the dialog holds, for person 0 and as a name line: the caller supplies both.
  Bladwijzer GetBladwijzer() const;

  void ButColorClick(TObject* sender);
  void FormShow(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);

  TLabel* LblBeschrijving = nullptr;
  TEdit* EdtBeschrijving = nullptr;
  TSpeedButton* ButColor = nullptr;
  TCheckBox* ChkNietVerwijderen = nullptr;
  TButton* ButOk = nullptr;
  TButton* ButAnnuleer = nullptr;
  TColorDialog* ColorDialog = nullptr;

 private:
  void SetColor(uint32_t color);

  Stamboom* tree_;
  uint32_t color_ = Bladwijzer::kDefaultColor;
};
