/*
 * Asks for the path of a tree container and optionally for a material folder, and hands the answer
 * back through getters. The caller sets paths and mode first; SetupControls lays the window out
 * for that mode, and FormShow repeats this and fills the fields. While the user types, the
 * material field can follow the tree name. OK runs CheckAnswer, which may rewrite the tree field,
 * and only after it succeeds are the fields copied to the members that the getters read. The two
 * mode flags steer captions, visible controls and whether the material field follows.
 */
#include "treefiles/dialogs/sDlgRestore.h"

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "platform/widgets/Keyboard.h"
#include "ui/WindowHelpers.h"
#include "ui/objHelp.h"
#include "ui/WindowTranslation.h"

namespace {

constexpr const char16_t* kCrLf = u"\r\n";

// The folder exists or could be made, with its parents.
bool MakeFolder(const UnicodeString& folder) { return !folder.IsEmpty() && FileSystem::ForceFolders(folder); }

}  // namespace

// openTree may be null; CheckAnswer then skips the comparison with the open tree. The pointer is
// kept, so the tree has to outlive the dialog's use of it.
TDlgRestore::TDlgRestore(TComponent* owner, const Stamboom* openTree) : OrvelinForm(owner), openTree_(openTree) {
  SetName("DlgRestore");
  SetCaption("Nieuw Orvelin-bestand");
  SetBorderStyle(bsDialog);
  SetClientWidth(478);
  SetClientHeight(176);
  KeyPreview = true;
  HelpContext = 11114200;

  LblHeader = MakeControl<TLabel>(this, this, "LblHeader", 16, 12, 440, 13);
  Bevel1 = MakeControl<TBevel>(this, this, "Bevel1", 8, 32, 462, 96);
  chkStamboom = MakeControl<TCheckBox>(this, this, "chkStamboom", 16, 52, 17, 17);
  chkStamboom->SetChecked(true);
  LblStamboom = MakeControl<TLabel>(this, this, "LblStamboom", 16, 54, 100, 13);
  LblStamboom->SetCaption("Stamboombestand");
  edtStamboom = MakeControl<TEdit>(this, this, "edtStamboom", 124, 50, 306, 21);
  butStamboom = MakeControl<TButton>(this, this, "butStamboom", 436, 49, 25, 23);
  butStamboom->SetCaption("...");
  chkMateriaal = MakeControl<TCheckBox>(this, this, "chkMateriaal", 16, 92, 17, 17);
  LblMateriaal = MakeControl<TLabel>(this, this, "LblMateriaal", 34, 94, 84, 13);
  LblMateriaal->SetCaption("Materiaal");
  edtMateriaal = MakeControl<TEdit>(this, this, "edtMateriaal", 124, 90, 306, 21);
  butMateriaal = MakeControl<TButton>(this, this, "butMateriaal", 436, 89, 25, 23);
  butMateriaal->SetCaption("...");
  Button1 = MakeControl<TButton>(this, this, "Button1", 314, 140, 75, 25);
  Button1->SetCaption("OK");
  Button1->SetDefault(true);
  // The button asks for mrOk by itself, and Button1Click takes that back with mrNone when the
  // answer is refused.
  Button1->ModalResult = mrOk;
  Button2 = MakeControl<TButton>(this, this, "Button2", 395, 140, 75, 25);
  Button2->SetCaption("Annuleer");
  Button2->Cancel = true;
  Button2->ModalResult = mrCancel;
  DlgNew = new TSaveDialog(this);
  DlgNew->Title = u"Geef locatie en naam van de nieuwe stamboom...";
  DlgNew->FileName = u"familie";
  DlgNew->DefaultExt = u"qvd";

  chkStamboom->OnClick = [this](TObject* sender) { chkStamboomClick(sender); };
  chkMateriaal->OnClick = [this](TObject* sender) { chkMateriaalClick(sender); };
  // The label beside the box acts as part of it, since the box was made without a caption of its
  // own.
  LblMateriaal->OnClick = [this](TObject*) { chkMateriaal->SetChecked(!chkMateriaal->Checked()); };
  edtStamboom->OnChange = [this](TObject* sender) { edtStamboomChange(sender); };
  butStamboom->OnClick = [this](TObject* sender) { butStamboomClick(sender); };
  butMateriaal->OnClick = [this](TObject* sender) { butMateriaalClick(sender); };
  Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  // F1: the help topic of the focused control, or of the dialog.
  OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
    if (key != VK_F1) return;
    TWinControl* focused = ActiveControl();
    objHelp::ShowControlHelp(focused ? static_cast<TComponent*>(focused) : this);
  };
  SetupControls();
}

void TDlgRestore::SetRestoreMode(bool on) {
  restoreMode_ = on;
  SetupControls();
}

void TDlgRestore::SetEnkelBestand(bool on) {
  enkelBestand_ = on;
  SetupControls();
}

// Puts the choices back to their start: tree on, material off. It runs on a change of mode and
// again in FormShow, so ticks set before the dialog is shown do not last.
void TDlgRestore::SetupControls() {
  chkStamboom->SetVisible(restoreMode_);
  chkStamboom->SetChecked(true);
  // In restore mode the label makes room for the box, which takes 16 to 33; otherwise it moves to
  // the box's place.
  LblStamboom->SetLeft(restoreMode_ ? 34 : 16);
  if (restoreMode_) {
    LblStamboom->OnClick = [this](TObject*) { chkStamboom->SetChecked(!chkStamboom->Checked()); };
  } else {
    // Without its handler the label cannot untick the hidden box. An unticked box would make
    // CheckAnswer skip the tests of the tree path.
    LblStamboom->OnClick = nullptr;
  }
  edtStamboom->SetEnabled(true);
  butStamboom->SetEnabled(true);
  chkMateriaal->SetChecked(false);
  edtMateriaal->SetEnabled(false);
  butMateriaal->SetEnabled(false);
  // One file only is the save as: the open tree goes on under another name, it is no new tree;
  // a restore makes no new tree either.
  SetCaption(enkelBestand_  ? Tr(u"Opslaan als")
             : restoreMode_ ? Tr(u"Veiligheidskopie terugzetten")
                            : Tr(u"Nieuw Orvelin-bestand"));
  LblStamboom->SetCaption(Tr(u"Stamboombestand"));
  LblMateriaal->SetCaption(Tr(u"Materiaal"));
  Button2->SetCaption(Tr(u"Annuleer"));
  for (TControl* control : {static_cast<TControl*>(chkMateriaal), static_cast<TControl*>(LblMateriaal),
                            static_cast<TControl*>(edtMateriaal), static_cast<TControl*>(butMateriaal)}) {
    control->SetVisible(!enkelBestand_);
  }
  LblHeader->SetCaption(enkelBestand_ ? Tr(u"Geef locatie voor bestand") : Tr(u"Geef locatie voor de bestanden"));
}

void TDlgRestore::FormShow(TObject*) {
  SetupControls();
  // A material folder given by the caller is kept. Otherwise it is proposed beside the tree: for
  // /bomen/familie.orvf that is /bomen/ followed by the translated word for Materiaal.
  if (materiaalPath_.IsEmpty()) materiaalPath_ = ExtractFilePath(stamboomPath_) + Tr(u"Materiaal");
  edtStamboom->SetText(stamboomPath_);
  edtMateriaal->SetText(materiaalPath_);
  // Called by hand so that the OK button and the material field are right even if setting the text
  // raised no change event. It comes after both texts are set, as it may replace the material one.
  edtStamboomChange(nullptr);
  edtStamboom->SetFocus();
}

void TDlgRestore::chkStamboomClick(TObject*) {
  edtStamboom->SetEnabled(chkStamboom->Checked());
  butStamboom->SetEnabled(chkStamboom->Checked());
}

void TDlgRestore::chkMateriaalClick(TObject*) {
  edtMateriaal->SetEnabled(chkMateriaal->Checked());
  butMateriaal->SetEnabled(chkMateriaal->Checked());
}

// Keeps OK disabled while the tree name is empty or just spaces. Ticking the material box stops
// the automatic folder, so a folder typed by the user is not overwritten by later changes of the
// tree name.
void TDlgRestore::edtStamboomChange(TObject*) {
  const UnicodeString tree = edtStamboom->Text().Trim();
  Button1->SetEnabled(!tree.IsEmpty());
  // A new tree without a folder of its own chosen gets the material folder beside it: that is the
  // one shown.
  if (!restoreMode_ && !enkelBestand_ && !chkMateriaal->Checked() && !tree.IsEmpty())
    edtMateriaal->SetText(ExcludeTrailingPathDelimiter(MaterialFolderBeside(tree)));
}

void TDlgRestore::butStamboomClick(TObject*) {
  DlgNew->InitialDir = ExtractFilePath(stamboomPath_);
  DlgNew->Filter = u"Orvelin (*.orvf)|*.orvf";
  // Cancelling leaves the field as it was.
  if (!DlgNew->Execute()) return;
  const UnicodeString chosen = DlgNew->FileName;
  edtStamboom->SetText(ChangeFileExt(chosen, ExtractFileExt(chosen).LowerCase()));
}

void TDlgRestore::butMateriaalClick(TObject*) {
  // The selection works on a copy, so the stored folder changes only when a folder was picked.
  UnicodeString folder = materiaalPath_;
  if (SelectFolder(this, folder)) {
    materiaalPath_ = folder;
    edtMateriaal->SetText(folder);
  }
  BringToFront();
}

void TDlgRestore::Button1Click(TObject*) {
  if (!CheckAnswer()) {
    // Undoes the result that the button carries, which keeps the dialog open. The members are not
    // yet touched, so the getters still give the earlier values.
    SetModalResult(mrNone);
    return;
  }
  // Read from the field after the check, because CheckAnswer has put the absolute path with its
  // final extension there.
  stamboomPath_ = ExcludeTrailingPathDelimiter(edtStamboom->Text());
  const UnicodeString material = edtMateriaal->Text().Trim();
  // An empty folder stays empty instead of getting a delimiter, so the test below can still tell
  // that none was given.
  materiaalPath_ = material.IsEmpty() ? material : IncludeTrailingPathDelimiter(material);
  materiaalChosen_ = !materiaalPath_.IsEmpty() && chkMateriaal->Checked();
  stamboomChosen_ = !stamboomPath_.IsEmpty() && chkStamboom->Checked();
}

bool TDlgRestore::CheckAnswer() {
  const bool tree = chkStamboom->Checked();
  UnicodeString text = edtStamboom->Text().Trim();
  if (tree && !IsValidFileName(text)) {
    ShowError(u"Bestandsnaam ontbreekt of is onjuist");
    return false;
  }
  // MakeFolder creates the folder during the test. It stays behind when a later test fails or the
  // user refuses to overwrite.
  if (tree && (!IsStamboomPathLengthOk(text) || !MakeFolder(ExtractFilePath(MakeAbsolutePath(text))))) {
    ShowError(u"Padnaam stamboombestand te lang of onjuist");
    return false;
  }
  const UnicodeString material = edtMateriaal->Text().Trim();
  // The folder is tested and made only when its box is ticked; an unticked field may hold
  // anything.
  if (chkMateriaal->Checked() && (!IsStamboomPathLengthOk(material) || !MakeFolder(material))) {
    ShowError(u"Padnaam materiaal te lang of onjuist");
    return false;
  }
  // A restore of just the material ends here, as the tests below concern the tree container.
  if (!tree) return true;
  // The extension is replaced, not added: familie.qvd becomes familie.orvf in an absolute path.
  // Doing this before the tests below makes them look at the file that will really be written.
  text = ChangeFileExt(MakeAbsolutePath(text), u".orvf");
  edtStamboom->SetText(text);
  if (openTree_ && openTree_->GetContainerPath() == text) {
    ShowError(text + Tr(u" is momenteel geopend en kan niet overschreven worden."));
    return false;
  }
  // A container that another running instance holds is its tree: never replaced from here.
  if (IsStamboomInUse(text)) {
    ShowError(Tr(u"Het bestand") + u" " + text + u" " + Tr(u"is al in een andere Orvelin-sessie geopend"));
    return false;
  }
  // A file of the same name with the older extension is asked about too, but only when the
  // container itself does not exist, so the user gets one question at most.
  const UnicodeString oldFormat = ChangeFileExt(text, u".qvd");
  if (FileSystem::FileExists(text)) {
    if (AskQuestion(text + Tr(u" bestaat al.") + kCrLf + kCrLf + Tr(u"Wilt u het vervangen?")) == 0) return false;
    // Reset after the user agreed, so a refusal leaves the attributes of the existing file as they
    // were.
    SetFileAttributesLogged(text, FileSystem::faNormal);
  } else if (FileSystem::FileExists(oldFormat)) {
    if (AskQuestion(oldFormat + Tr(u" bestaat al en wordt overschreven door ") + text + u". " + kCrLf + kCrLf +
                    Tr(u"Wilt u doorgaan?")) == 0) {
      return false;
    }
  }
  return true;
}
