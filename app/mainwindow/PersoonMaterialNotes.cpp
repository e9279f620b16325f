// The main window and the material and notes windows: opening them (one of each, kept in the
// open-window list), and keeping the material window in step with the person window's material.
#include "app/mainwindow/PersoonMaterial.h"

#include "lists/sFrmAantekening.h"
#include "lists/sFrmMateriaal.h"
#include "model/PersonComplete.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMateriaal.h"

namespace {

// Opens the material and notes windows, or brings back the ones already open, by looking them up
// under a kind number in the shared open-window list. The material window reports back through
// callbacks set once, at creation; they read the person on show when called, so they keep
// following the window. Each opening commits the edited field first and passes the current tree
// again. Refreshing and following look the window up anew and do nothing when it is not there.
constexpr uint32_t kMateriaalKind = 19;
constexpr uint32_t kNotesKind = 10;

template <class T>
T* OpenWindowOf(uint32_t kind) {
  // An entry whose window is of another class gives null too, just like no entry at all.
  Form* entry = nsOrvelin::OpenWindows.Get(kind);
  return entry ? dynamic_cast<T*>(entry->Window) : nullptr;
}

}  // namespace

void PersoonMaterial::ActVensterMateriaalExecute(TObject*) {
  if (!tree_ || tree_->Materiaal().List().Count() == 0) return;
  host_.CommitEditedField();
  auto* window = OpenWindowOf<TFrmMateriaal>(kMateriaalKind);
  if (!window) {
    window = CreateForm<TFrmMateriaal>(host_.PartOwner(), tree_);
    window->CurrentPersoon = [this] { return persoon ? persoon->PersoonNr : 0u; };
    window->CurrentPersoonMateriaal = [this] { return CurrentMaterialId(); };
    window->OnGotoPersoonMateriaal = [this](uint32_t person, uint32_t material) {
      GotoPersoonMateriaal(person, material);
      host_.ShowWindow();
    };
    window->OnCommitAndRefresh = [this] {
      // The person's material is reloaded before the refresh, which would otherwise work from the
      // old list.
      if (persoon) persoon->ReloadMateriaal();
      host_.CommitAndRefresh(false, false, 1);
    };
    window->OnSetMateriaalPubliek = [this](bool) {
      // The flag passed in is ignored: the publish state is read back from the reloaded material,
      // and the count is tested first because there must be a current one.
      if (!persoon || persoon->GetAantalMateriaal() == 0) return;
      persoon->ReloadMateriaal();
      SetPhotPrivStil(persoon->GetCurrentMateriaal().IsPublish());
    };
    nsOrvelin::OpenWindows.Add(new Form(kMateriaalKind, window));
  }
  window->SetStamboom(tree_);
  // A window already on screen is filled again by calling its show handler directly.
  if (window->Visible()) window->FormShow(window);
  window->Show();
}

void PersoonMaterial::MenuExtraNotitiesClick(TObject*) {
  if (!tree_) return;
  host_.CommitEditedField();
  auto* window = OpenWindowOf<TFrmAantekening>(kNotesKind);
  if (!window) {
    window = CreateForm<TFrmAantekening>(host_.PartOwner(), tree_);
    nsOrvelin::OpenWindows.Add(new Form(kNotesKind, window));
  }
  window->SetStamboom(tree_);
  window->Show();
}

void PersoonMaterial::RefreshMaterialWindow() {
  if (auto* window = OpenWindowOf<TFrmMateriaal>(kMateriaalKind); window && window->GetStamboom()) window->Refresh();
}

void PersoonMaterial::FollowMateriaalVenster() {
  auto* window = OpenWindowOf<TFrmMateriaal>(kMateriaalKind);
  if (!window || !window->GetStamboom() || !window->Visible()) return;
  // Number 0 means the person has no current material; the window then keeps what it shows.
  if (const uint32_t material = CurrentMaterialId()) window->ShowMateriaal(material);
}
