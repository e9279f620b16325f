// The main window as the host of the tree commands of the File menu.
#include <memory>

#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Dialogs.h"
#include "tree/Stamboom.h"
#include "lists/sCmpPersonenlijst.h"
#include "treefiles/TreeFileCommands.h"
#include "ui/ControlsBijwerken.h"
#include "ui/sDlgProgressBar.h"
#include "ui/sFrmVenster.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonWindows.h"
#include "app/mainwindow/PersoonBladwijzers.h"
#include "app/mainwindow/PersoonKinship.h"
#include "app/mainwindow/PersoonMatching.h"
#include "app/mainwindow/PersoonNavigation.h"
#include "app/mainwindow/PersoonTreeFiles.h"

// Lets the tree commands work on the main window without knowing it: they call the host interface,
// and nearly each call is passed on to the window, one of its parts or a program-wide object. The
// host keeps no state besides a reference to the window, so the window must outlive it.
// TreeCommands() builds the host together with the commands on first use and hands out the same
// object afterwards. Controls and side windows are mostly tested for null before use, so a call
// that finds one absent skips that part.
class MainWindowTreeHost final : public TreeFileHost {
 public:
  explicit MainWindowTreeHost(TFrmPersoon& window) : w_(window) {}

  Stamboom* GetStamboom() override { return w_.Tree(); }
  // Ownership of the tree moves on to the window; the caller's pointer is empty afterwards.
  void SetStamboom(std::unique_ptr<Stamboom> tree) override { w_.ReplaceStamboom(std::move(tree)); }
  // The person list is detached before the window gives up its tree, so that it holds no pointer
  // to a tree that is going away.
  void SetGeenStamboom() override {
    if (w_.PersonList) w_.PersonList->SetStamboom(nullptr);
    w_.SetGeenStamboom(false);
  }
  IProgress* GetProgressbar() override { return frmProgressbar; }
  bool GetEnabled() override { return w_.Enabled(); }
  void SetEnabled(bool enabled) override { w_.SetEnabled(enabled); }
  // This flag is shared by the whole program: while it is on, the window's StepSex, for one,
  // ignores a change.
  void SetControlsBijwerken(bool on) override { ControlsBijwerken = on; }
  void SetCaption(const UnicodeString& caption) override { w_.SetCaption(caption); }
  // On cancel the result is false and fileName keeps what the caller had in it.
  bool ExecuteOpenDialog(const OpenDialogRequest& request, UnicodeString& fileName) override {
    TOpenDialog dialog(nullptr);
    dialog.Title = request.Title;
    dialog.Filter = request.Filter;
    dialog.DefaultExt = request.DefaultExt;
    dialog.InitialDir = request.InitialDir;
    if (!dialog.Execute()) return false;
    fileName = dialog.FileName;
    return true;
  }
  void Close() override { w_.Close(); }
  void TerminateApplication() override {
    if (Application) Application->Terminate();
  }
  void SetPersonenlijsten(Stamboom* tree) override {
    if (w_.PersonList) w_.PersonList->SetStamboom(tree);
  }
  ConditieRegel& GetSearchCondition() override { return w_.zoekConditie; }
  void SetBladwijzersVisible(bool visible) override {
    if (w_.pagTabPersoon) w_.pagTabPersoon->SetVisible(visible);
  }
  void AddBladwijzerTab(const BladwijzerTab& tab) override {
    // Of the image only its presence is passed on: an ImageIndex of -1 gives false, 3 gives true.
    w_.Bladwijzers().AddBladwijzerTab(Bladwijzer(tab.PersoonNr, tab.Caption, tab.Color, tab.ImageIndex != -1, false));
  }
  void AdjustLayout() override {
    // The panels are laid out first, because the window list is then kept clear of the header
    // panel at its new place.
    w_.SplitLeftRightMoved(&w_);
    // The person's header is shown again: the window list moves off it.
    if (!FrmVensters) return;
    // The area to avoid is set even while the list is hidden; only a visible list is moved at
    // once.
    FrmVensters->KeepClearOf({w_.PnlLeftTop, &w_});
    if (FrmVensters->Visible()) FrmVensters->StayClear();
  }
  void ApplyColors() override {}
  void SetMovarStopping(bool stopping) override { w_.Matching().SetMovarStopping(stopping); }
  void SetOnlineMatchingState() override { w_.Matching().SetOnlineMatchingState(); }
  void GotoPersoon(uint32_t persoon, bool history) override { w_.GotoPersoon(persoon, history); }
  void UpdateReferentiePersoon() override { w_.Navigation().UpdateReferentiePersoon(); }
  void UpdateInterface() override { w_.UpdateInterface(); }
  bool ChecksFormatsBehind() override { return true; }
  void ShowFormatChecks() override { w_.ShowFormatChecks(); }
  void StopVerwanten() override { w_.Kinship().Worker().Stop(false); }
  void StopPersonenInGroep() override {}
  void StopMovar() override { w_.Matching().StopMovar(); }
  bool IsWindowVisible(int kind) override { return w_.Windows().IsWindowKindVisible(kind); }
  void CloseAllVensters() override { w_.Windows().CloseRegisteredWindows(); }
  // The covering panel is shown before the left and right ones are hidden. The application's hint
  // handler is removed too, so hints no longer reach it.
  void HideTreePanels() override {
    if (w_.PnlInvisible) w_.PnlInvisible->Show();
    if (w_.PnlLinks) w_.PnlLinks->Hide();
    if (w_.PnlAlignRechts) w_.PnlAlignRechts->Hide();
    Application->OnHint = nullptr;
  }

 private:
  TFrmPersoon& w_;
};


// Built on the first call, and the same object is returned from then on; the window keeps
// ownership of host, commands and dialogs.
TreeFileCommands& TFrmPersoon::TreeCommands() {
  if (!treeCommands_) {
    // The host must exist first, since the commands are constructed on a reference to it.
    treeHost_ = std::make_unique<MainWindowTreeHost>(*this);
    treeCommands_ = std::make_unique<TreeFileCommands>(*treeHost_);
    treeDialogs_ = TreeFileMenu().CreateTreeFileDialogs();
    // The commands get a plain pointer, so treeDialogs_ has to stay alive as long as they may use
    // it.
    treeCommands_->SetDialogs(treeDialogs_.get());
  }
  return *treeCommands_;
}
