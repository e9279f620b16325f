/*
 * Shows one picture file in a window of its own and hands that file to the desktop on request. The
 * constructor only stores the name and folder and builds the controls; the picture is read when
 * the window shows, after the file has passed the type and folder checks. Showing also registers
 * the window and restores its place, hiding stores that place, and closing unregisters and frees
 * the window. An unusable or unreadable picture leaves the viewer open but empty.
 */
#include "lists/sFrmViewerFoto.h"

#include <exception>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/FreeWindowGeometry.h"
#include "ui/FreeWindowKeys.h"
#include "ui/WindowRegistration.h"
#include "ui/WindowTranslation.h"

namespace {

constexpr int kViewerKind = 6;

}  // namespace

TFrmFotoViewer::TFrmFotoViewer(TComponent* owner, const UnicodeString& fileName, const UnicodeString& folder)
    : OrvelinForm(owner), fileName_(fileName), folder_(folder) {
  BuildControls();
}

// Leaves the file name empty, so FormShow loads no picture and ButEditClick does nothing.
TFrmFotoViewer::TFrmFotoViewer(TComponent* owner) : OrvelinForm(owner) { BuildControls(); }

// Covers a viewer that is destroyed without passing through FormClose, so that the registration
// keeps no pointer to it.
TFrmFotoViewer::~TFrmFotoViewer() { WindowRegistration::Unregister(this); }

void TFrmFotoViewer::BuildControls() {
  SetCaption(u"Fotoviewer");
  SetClientWidth(600);
  SetClientHeight(400);
  SetConstraints({100, 100, 0, 0});
  // The form sees the keys before its controls do, which FormKeyDown needs for F9 and Escape.
  KeyPreview = true;
  StatusBar1 = new THTMLStatusBar(this);
  StatusBar1->SetName("StatusBar1");
  StatusBar1->SetParent(this);
  Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 600, 30);
  Panel1->SetAlign(alTop);
  Panel1->SetBevelOuter(bvNone);
  ToolBar1 = MakeControl<TToolBar>(this, Panel1, "ToolBar1", 0, 0, 600, 29);
  ButEdit = MakeControl<TToolButton>(this, ToolBar1, "ButEdit", 0, 0, 25, 25);
  ButEdit->SetHint(u"Bewerken...");
  ButEdit->OnClick = [this](TObject* s) { ButEditClick(s); };
  PnlFoto = MakeControl<TPanel>(this, this, "PnlFoto", 0, 30, 600, 350);
  // Takes the room that the top panel and the status bar leave, so the sizes given above are only
  // a start.
  PnlFoto->SetAlign(alClient);
  PnlFoto->SetBevelOuter(bvNone);
  Foto = MakeControl<TImage>(this, PnlFoto, "Foto", 0, 0, 600, 350);
  Foto->SetAlign(alClient);
  Foto->SetCenter(true);
  Foto->SetProportional(true);
  OnShow = [this](TObject* s) { FormShow(s); };
  OnHide = [this](TObject* s) { FormHide(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnClose = [this](TObject* s, TCloseAction& action) { FormClose(s, action); };
  OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) { FormKeyDown(s, key, shift); };
}

void TFrmFotoViewer::FormShow(TObject*) {
  TranslateComponent(this);
  WindowRegistration::Register(this, kViewerKind);
  // All viewers share this one setting: a new viewer opens where the last hidden one stood.
  RestoreWindowGeometry(*this, nsProgrammaSettings::ImageViewer);
  // The name comes from the tree: only a picture that the material folder's read rule allows shows.
  if (fileName_.IsEmpty() || !IsImageFile(fileName_) || !StandardFolders::MayReadThrough(fileName_, folder_)) return;
  Foto->SetTransparent(false);
  try {
    // The layer's reader keeps its allocation limit: a crafted file cannot claim huge memory.
    Foto->Picture().LoadFromFile(fileName_);
  } catch (const std::exception& error) {
    // A file that can't be read is reported to the diagnostics only; the user gets no message and
    // the window stays.
    Diag::SendException(u"TFrmFotoViewer::FormShow", error);
  }
}

void TFrmFotoViewer::FormHide(TObject*) { StoreWindowGeometry(*this, nsProgrammaSettings::ImageViewer); }

void TFrmFotoViewer::FormActivate(TObject*) { WindowRegistration::SelectWindow(this); }

void TFrmFotoViewer::FormClose(TObject*, TCloseAction& action) {
  UntranslateComponent(this);
  WindowRegistration::Unregister(this);
  // The form is freed after closing, so whoever opened it must not use its pointer any more.
  action = caFree;
}

void TFrmFotoViewer::FormKeyDown(TObject*, uint16_t& key, TShiftState) {
  if (key == VK_F9) WindowRegistration::ShowAndActivate();
  // The key is cleared once it has closed the window, so that no control handles it again.
  if (FreeWindowKeys::CloseOnEscape(*this, key)) key = 0;
}

void TFrmFotoViewer::ButEditClick(TObject*) {
  if (fileName_.IsEmpty()) return;
  // The name comes from the tree: only a plain document inside the material folder (which the
  // opener gave as the tree may use it) opens, and neither that folder nor the file may lie in a
  // protected place.
  const bool usable = !StandardFolders::IsProtectedPath(folder_);
  // The folder is the only root that OpenDocument gets for the file. A protected folder and a
  // refused opening end in the same message, which names the file.
  if (!usable || !Shell::OpenDocument(fileName_, {folder_})) {
    ShowError(Tr(u"Dit bestand wordt niet geopend: ") + fileName_);
  }
}
