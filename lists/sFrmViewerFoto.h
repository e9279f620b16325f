#pragma once
// The photo viewer: one picture file, drawn centred in the window and scaled down to fit with its
// proportions kept, and a button that opens the file in the desktop's program for it. Each use
// makes a new viewer, which the caller captions and shows and which frees itself when closed.
#include <cstdint>

#include "platform/widgets/Keyboard.h"
#include "ui/objOrvelinForm.h"

class TImage;
class TPanel;
class THTMLStatusBar;
class TToolBar;
class TToolButton;

class TFrmFotoViewer : public OrvelinForm {
 public:
  // `folder` is the material folder, the only place from which the file is handed to the desktop.
  TFrmFotoViewer(TComponent* owner, const UnicodeString& fileName, const UnicodeString& folder);
  explicit TFrmFotoViewer(TComponent* owner);
  ~TFrmFotoViewer() override;

  const UnicodeString& FileName() const { return fileName_; }

  void ScaleClientSize() override {}

  void FormShow(TObject* sender);
  void FormHide(TObject* sender);
  void FormActivate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void ButEditClick(TObject* sender);

  THTMLStatusBar* StatusBar1 = nullptr;
  TPanel* Panel1 = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TToolButton* ButEdit = nullptr;
  TPanel* PnlFoto = nullptr;
  TImage* Foto = nullptr;

 private:
  void BuildControls();

  UnicodeString fileName_;
  UnicodeString folder_;
};
