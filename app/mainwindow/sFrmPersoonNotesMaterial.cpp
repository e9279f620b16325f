// The main window and the material and notes windows: opening them (one of each, kept in the
// open-window list), and keeping the material window in step with the person window's material.
#include "lists/sFrmAantekening.h"
#include "lists/sFrmMateriaal.h"
#include "model/PersonComplete.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "app/mainwindow/sFrmPersoon.h"

namespace {

// Each kind serves both to register a window and to look it up. If the two uses differed,
// OpenWindowOf would miss the window and a second one would be created.
constexpr uint32_t kMateriaalKind = 19;
constexpr uint32_t kNotesKind = 10;

// Gives null for a kind that has no entry and also for an entry whose window isn't a T. The
// commands then create a window, while the refresh and follow methods do nothing.
template <class T>
T* OpenWindowOf(uint32_t kind) {
  Form* entry = nsOrvelin::OpenWindows.Get(kind);
  return entry ? dynamic_cast<T*>(entry->Window) : nullptr;
}

}  // namespace

void TFrmPersoon::ActVensterMateriaalExecute(TObject*) {
  // With an empty material list the command stops here, even if the window is already open.
  if (!stamboom || stamboom->MateriaalLijst.Count() == 0) return;
  CommitVeld(ActiveControl());
  auto* window = OpenWindowOf<TFrmMateriaal>(kMateriaalKind);
  if (!window) {
    window = CreateForm<TFrmMateriaal>(this, stamboom);
    // The callbacks read persoon when they are called, not when the window is made, so one window
    // keeps up with changes of person. Zero stands for no person.
    window->CurrentPersoon = [this] { return persoon ? persoon->PersoonNr : 0u; };
    window->CurrentPersoonMateriaal = [this] { return GetCurrentMateriaalId(); };
    window->OnGotoPersoonMateriaal = [this](uint32_t person, uint32_t material) {
      GotoPersoonMateriaal(person, material);
      Show();
    };
    // The person's material is reloaded before the refresh, which runs even without a person.
    window->OnCommitAndRefresh = [this] {
      if (persoon) persoon->ReloadMateriaal();
      CommitAndRefresh(false, false, 1);
    };
    // The bool is ignored; the state shown comes from the reloaded material.
    window->OnSetMateriaalPubliek = [this](bool) {
      if (!persoon || persoon->GetAantalMateriaal() == 0) return;
      persoon->ReloadMateriaal();
      SetPhotPrivStil(persoon->GetCurrentMateriaal().IsPublish());
    };
    nsOrvelin::OpenWindows.Add(new Form(kMateriaalKind, window));
  }
  // A reused window may still hold an earlier tree, so it is set on every opening.
  window->SetStamboom(stamboom);
  if (window->Visible()) window->FormShow(window);
  window->Show();
}

void TFrmPersoon::MenuExtraNotitiesClick(TObject*) {
  if (!stamboom) return;
  CommitVeld(ActiveControl());
  auto* window = OpenWindowOf<TFrmAantekening>(kNotesKind);
  if (!window) {
    window = CreateForm<TFrmAantekening>(this, stamboom);
    nsOrvelin::OpenWindows.Add(new Form(kNotesKind, window));
  }
  window->SetStamboom(stamboom);
  window->Show();
}

// Also refreshes a hidden window, unlike FollowMateriaalVenster.
void TFrmPersoon::RefreshMateriaalVenster() {
  if (auto* window = OpenWindowOf<TFrmMateriaal>(kMateriaalKind); window && window->GetStamboom()) window->Refresh();
}

void TFrmPersoon::FollowMateriaalVenster() {
  auto* window = OpenWindowOf<TFrmMateriaal>(kMateriaalKind);
  if (!window || !window->GetStamboom() || !window->Visible()) return;
  // Zero means no current material, and the window then stays as it is.
  if (const uint32_t material = GetCurrentMateriaalId()) window->ShowMateriaal(material);
}
