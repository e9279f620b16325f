#pragma once
// What the tree commands (TreeFileCommands.h) need of the main person window. The main window
// implements it; the commands never see the window itself, so that this library stays below it.
// Every call is made on the user-interface thread.
#include <cstdint>
#include <memory>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsGroup.h"

class IProgress;
class Stamboom;

// One bookmark tab of the person window, as the opening of a tree adds it.
struct BladwijzerTab {
  uint32_t PersoonNr = 0;  // the tab's tag
  UnicodeString Caption;
  uint32_t Color = 0;   // the tab's font colour
  int ImageIndex = -1;  // 26 for a locked bookmark
};

// The open dialog of the File menu, with the properties its command gives it.
struct OpenDialogRequest {
  UnicodeString Title;
  UnicodeString Filter;      // "description|patterns|..." pairs
  UnicodeString DefaultExt;  // without the dot
  UnicodeString InitialDir;
};

class TreeFileHost {
 public:
  virtual ~TreeFileHost() = default;

  // ---- The open tree ----
  // The window's tree; null while none is open.
  virtual Stamboom* GetStamboom() = 0;
  // Makes an opened tree the window's tree; the window owns it from now on. Only called while the
  // window has no tree.
  virtual void SetStamboom(std::unique_ptr<Stamboom> tree) = 0;
  // TFrmPersoon::SetGeenStamboom(false): the no-tree state; destroys the tree object (which closes
  // the tree) and ends with UpdateInterface.
  virtual void SetGeenStamboom() = 0;
  // The shared progress window (TfrmProgressbar), which lives as long as the program; null when
  // there is none.
  virtual IProgress* GetProgressbar() = 0;

  // ---- The form ----
  virtual bool GetEnabled() = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // The window-building flag ControlsBijwerken.
  virtual void SetControlsBijwerken(bool on) = 0;
  virtual void SetCaption(const UnicodeString& caption) = 0;
  // Shows the open dialog DlgOpen; true with the chosen file when the user confirms.
  virtual bool ExecuteOpenDialog(const OpenDialogRequest& request, UnicodeString& fileName) = 0;
  // Closes the main window, which runs the program's shut-down.
  virtual void Close() = 0;
  // Tells the application to terminate.
  virtual void TerminateApplication() = 0;

  // ---- Rebuilding the window for an opened tree ----
  // The relatives list (objVerwantenLijst::SetStamboom) and the person-list frame
  // (TcmpPersonenlijst::SetStamboom, then Refresh(0)) get the tree.
  virtual void SetPersonenlijsten(Stamboom* tree) = 0;
  // The last-search condition of the window.
  virtual ConditieRegel& GetSearchCondition() = 0;
  // The bookmark page control pagTabPersoon: shown or hidden, and a tab added at its end.
  virtual void SetBladwijzersVisible(bool visible) = 0;
  virtual void AddBladwijzerTab(const BladwijzerTab& tab) = 0;
  virtual void AdjustLayout() = 0;
  virtual void ApplyColors() = 0;
  // ThreadMovar::SetStopping of the window's relay-thread holder.
  virtual void SetMovarStopping(bool stopping) = 0;
  virtual void SetOnlineMatchingState() = 0;
  virtual void GotoPersoon(uint32_t persoon, bool history) = 0;
  virtual void UpdateReferentiePersoon() = 0;
  virtual void UpdateInterface() = 0;
  // Whether the window shows an opened tree before its format checks end
  // (Stamboom::SetFormatChecksBehind); a host that does not wait for them shows their state.
  virtual bool ChecksFormatsBehind() { return false; }
  // After an opening whose checks still run, and again once their outcome is applied: the window
  // shows the mode the tree is in.
  virtual void ShowFormatChecks() {}

  // ---- Closing the tree ----
  // Stop and await the workers that read the tree: ThreadVerwanten::Stop,
  // ThreadPersonenInGroep::Stop and ThreadMovar::Abort.
  virtual void StopVerwanten() = 0;
  virtual void StopPersonenInGroep() = 0;
  virtual void StopMovar() = 0;
  // Whether the registered window of that kind (window registry) is visible; false when none.
  virtual bool IsWindowVisible(int kind) = 0;
  // TFrmVensters::CloseAll: every registered window but the main window and the tree finder.
  virtual void CloseAllVensters() = 0;
  // Shows the hidden placeholder panel, hides the left and right panels and detaches the
  // application-wide hint handler of the person window.
  virtual void HideTreePanels() = 0;
};
