// The main window and the side lists of the lists subsystem: the calendar window with its frame,
// and the person-list window following the current person.
#include "lists/sCmpKalender.h"
#include "lists/sCmpPersonenlijst.h"
#include "model/PersonComplete.h"
#include "tree/StamboomPersonen.h"
#include "platform/widgets/Application.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "ui/WindowRegistration.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "ui/sFrmKalender.h"

namespace {

// Null comes back for a null window, for a window without that component, and for a component of
// another type, so both callers only test the result.
TcmpKalender* CalendarOf(TForm* window) {
  return window ? dynamic_cast<TcmpKalender*>(window->FindComponent(u"cmpKalender")) : nullptr;
}

}  // namespace

void TFrmPersoon::ActVensterKalenderExecute(TObject*) {
  if (!stamboom) return;
  // Comes ahead of both the refresh and the build, so the focused field is handled before the
  // calendar works with the tree.
  CommitVeld(ActiveControl());
  // An entry under this kind means the window is reused; the early return keeps a second one from
  // being built.
  if (Form* entry = nsOrvelin::OpenWindows.Get(VensterSoort::Kalender)) {
    if (TcmpKalender* calendar = CalendarOf(entry->Window)) calendar->Refresh();
    entry->Window->Show();
    return;
  }
  TForm* window = CreateForm<TFrmkalender>(this, stamboom);
  auto* calendar = new TcmpKalender(window, stamboom);
  calendar->SetParent(window);
  calendar->SetAlign(alClient);
  // Both callbacks capture this, so they may run only while the main window exists.
  calendar->OnGotoPersoon = [this](uint32_t person) { GotoPersoon(person, true); };
  calendar->OnShowMain = [this] { Show(); };
  // Get finds the window by this kind later, here and in RefreshCalendar; without the entry each
  // command would build another calendar.
  nsOrvelin::OpenWindows.Add(new Form(VensterSoort::Kalender, window));
  window->Show();
}

// Does nothing when the list window isn't open.
void TFrmPersoon::FollowInPersonListWindow() {
  if (!stamboom || !persoon) return;
  if (Form* entry = nsOrvelin::OpenWindows.Get(VensterSoort::Personenlijst))
    if (auto* list = dynamic_cast<TcmpPersonenlijst*>(entry->Window->FindComponent(u"cmpPersonenlijst")))
      list->ShowPersoon(stamboom->Personen().FindPersoonInLijst(persoon->PersoonNr));
}

void TFrmPersoon::RefreshCalendar() {
  if (Form* entry = nsOrvelin::OpenWindows.Get(VensterSoort::Kalender))
    if (TcmpKalender* calendar = CalendarOf(entry->Window)) calendar->Refresh();
}
