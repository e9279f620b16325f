// The main window's free windows and help.
#include "app/mainwindow/PersoonWindows.h"

#include "app/mainwindow/PersoonNavigationService.h"
#include "lists/sCmpKalender.h"
#include "lists/sCmpPersonenlijst.h"
#include "lists/sFrmOnderhoud.h"
#include "model/PersonComplete.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "treefiles/TreeFileCommands.h"
#include "treefiles/TreeFileDialogs.h"
#include "treefiles/dialogs/sFrmStamboomZoeker.h"
#include "ui/WindowRegistration.h"
#include "ui/objHelp.h"
#include "ui/sDlgInformatie.h"
#include "ui/sFrmKalender.h"
#include "ui/sFrmLogWindow.h"
#include "ui/sFrmVenster.h"

namespace {

TcmpKalender* CalendarOf(TForm* window) {
  return window ? dynamic_cast<TcmpKalender*>(window->FindComponent(u"cmpKalender")) : nullptr;
}

constexpr uint32_t kValueListKind = 5;

}  // namespace

void PersoonWindows::ShowWindowList() {
  if (FrmVensters) FrmVensters->ShowAndActivate();
}

void PersoonWindows::Venster1Click(TObject*) { ShowWindowList(); }

bool PersoonWindows::IsWindowKindVisible(int kind) const {
  if (!FrmVensters) return false;
  for (int i = 0; i < FrmVensters->Count(); ++i)
    if (FrmVensters->Kind(i) == static_cast<uint32_t>(kind) && FrmVensters->Window(i)->Visible()) return true;
  return false;
}

void PersoonWindows::CloseRegisteredWindows() {
  if (FrmVensters) FrmVensters->CloseAll();
}

void PersoonWindows::CloseHelp() { delete OrvelinHelp::Instance(); }

void PersoonWindows::ActHelpExecute(TObject*) {
  TForm* active = Screen->ActiveForm();
  TComponent* target = active && active->ActiveControl() ? static_cast<TComponent*>(active->ActiveControl()) : nullptr;
  if (!target) target = host_.PartOwner();
  objHelp::ShowControlHelp(target);
}

void PersoonWindows::ActInformatieExecute(TObject*) { CreateForm<TFrmAbout>(host_.PartOwner())->ShowModal(); }

void PersoonWindows::mitLogClick(TObject*) {
  // One log window for the program, made on first use.
  static TFrmLogWindow* window = nullptr;
  if (!window) window = CreateForm<TFrmLogWindow>(Application, *FrmLog);
  window->Show();
}

void PersoonWindows::ActBestandZoekStambomenExecute(TObject*) {
  auto* finder = CreateForm<TFrmZoeker>(
      host_.PartOwner(), tree_, [this](const UnicodeString& path) { host_.TreeCommands().OpenBestand(path, true); },
      [this]() -> Stamboom* { return tree_; });
  finder->Show();
}

void PersoonWindows::ActVensterKalenderExecute(TObject*) {
  if (!tree_) return;
  host_.CommitEditedField();
  if (Form* entry = nsOrvelin::OpenWindows.Get(VensterSoort::Kalender)) {
    if (TcmpKalender* calendar = CalendarOf(entry->Window)) calendar->Refresh();
    entry->Window->Show();
    return;
  }
  TForm* window = CreateForm<TFrmkalender>(host_.PartOwner(), tree_);
  auto* calendar = new TcmpKalender(window, tree_);
  calendar->SetParent(window);
  calendar->SetAlign(alClient);
  calendar->OnGotoPersoon = [this](uint32_t person) { host_.GotoPersoon(person, true); };
  calendar->OnShowMain = [this] { host_.ShowWindow(); };
  nsOrvelin::OpenWindows.Add(new Form(VensterSoort::Kalender, window));
  window->Show();
}

void PersoonWindows::FollowInPersonListWindow() {
  if (!tree_ || !persoon_) return;
  if (Form* entry = nsOrvelin::OpenWindows.Get(VensterSoort::Personenlijst))
    if (auto* list = dynamic_cast<TcmpPersonenlijst*>(entry->Window->FindComponent(u"cmpPersonenlijst")))
      list->ShowPersoon(tree_->Personen().FindPersoonInLijst(persoon_->PersoonNr));
}

void PersoonWindows::RefreshCalendar() {
  if (Form* entry = nsOrvelin::OpenWindows.Get(VensterSoort::Kalender))
    if (TcmpKalender* calendar = CalendarOf(entry->Window)) calendar->Refresh();
}

bool PersoonWindows::ShowValueList(const ValueListRequest& request) {
  if (!tree_) return false;
  TFrmString* window = nullptr;
  // One window, whatever opens it: two would edit by row positions that a merge in the other moves.
  if (Form* entry = nsOrvelin::OpenWindows.Get(kValueListKind)) window = dynamic_cast<TFrmString*>(entry->Window);
  if (!window) {
    window = CreateForm<TFrmString>(host_.PartOwner(), tree_);
    window->OnGotoPersoon = [this](uint32_t person) { host_.GotoPersoon(person, true); };
    window->OnToonTab = [this](uint32_t veld) { host_.ShowFieldTab(veld); };
    window->OnShowMain = [this] { host_.ShowWindow(); };
    window->OnCommitAndRefresh = [this] { host_.CommitAndRefresh(false, false, 0); };
    window->OnVensterOpbouwen = [this] { host_.VensterOpbouwen(false, false, 0); };
    window->OnUpdateReferentiePersoon = [this] { navigation_.UpdateReferentiePersoon(); };
    window->OnPersonenlijstRepaint = [] {
      if (Form* list = nsOrvelin::OpenWindows.Get(2)) list->Window->Repaint();
    };
    nsOrvelin::OpenWindows.Add(new Form(kValueListKind, window));
  }
  window->ChooseList(request.List, request.Zoek);
  // A minimised window would take the choice out of sight.
  if (window->WindowState() == wsMinimized) window->SetWindowState(wsNormal);
  window->Show();
  window->BringToFront();
  return true;
}
