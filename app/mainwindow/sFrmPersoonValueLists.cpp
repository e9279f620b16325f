// The main window and the value-list maintenance window: the one window of kind 5, opened from the
// menu "Onderhoud" (a list by the item's tag) or for the focused field, and reused while it lives.
#include "lists/sFrmOnderhoud.h"
#include "platform/widgets/ComCtrls.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "treefiles/TreeFileDialogs.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonNavigation.h"

namespace {

constexpr uint32_t kValueListKind = 5;

// The main window's page (and, for a relation field, the relation page) of a field code.
struct VeldTab {
  uint32_t Veld;
  const char* Tab;
  const char* Huwelijk;
};

constexpr VeldTab kVeldTabs[] = {
    {1, "TabGeboorte", nullptr},        {3, "TabPersoon", nullptr},          {8, "TabOverlijden", nullptr},
    {10, "TabOverlijden", nullptr},     {16, "TabGeboorte", nullptr},        {18, "TabGeboorte", nullptr},
    {25, "TabPersoon", nullptr},        {26, "TabPersoon", nullptr},         {34, "TabGeboorte", nullptr},
    {38, "TabGeboorte", nullptr},       {69, "TabPersoon", nullptr},         {70, "TabGeboorte", nullptr},
    {71, "TabPersHuwelijk", "TabTHHKHuwelijk"},                              {72, "TabOverlijden", nullptr},
    {74, "TabOverlijden", nullptr},     {76, "TabOverlijden", nullptr},      {77, "TabOverlijden", nullptr},
    {93, "TabPersHuwelijk", "TabTHHKHuwelijk"},                              {96, "TabPersoon", nullptr},
    {104, "TabPersoon", nullptr},       {105, "TabPersoon", nullptr},        {106, "TabPersoon", nullptr},
    {115, "TabOverlijden", nullptr},    {132, "TabPersHuwelijk", "TabTHHKHuwelijk"},
    {133, "TabPersHuwelijk", "TabTHHKHuwelijk"},                             {143, "TabFeit", nullptr},
    {144, "TabFeit", nullptr},          {145, "TabFeit", nullptr},           {147, "TabFeit", nullptr},
    {148, "TabFeit", nullptr},          {150, "TabFeit", nullptr},           {151, "TabFeit", nullptr},
    {152, "TabFeit", nullptr},          {153, "TabFeit", nullptr},           {154, "TabFeit", nullptr},
    {156, "TabFeit", nullptr},          {157, "TabFeit", nullptr},           {158, "TabFeit", nullptr},
    {159, "TabFeit", nullptr},          {259, "TabDiversen", nullptr},       {260, "TabDiversen", nullptr},
    {261, "TabDiversen", nullptr},      {273, "TabPersHuwelijk", "TabTHHKHuwelijk"},
    {275, "TabPersHuwelijk", "TabTHHOndertrouw"},                            {276, "TabPersHuwelijk", "TabTHHOndertrouw"},
    {279, "TabPersHuwelijk", "TabTHHOntbintenis"},                           {280, "TabPersHuwelijk", "TabTHHOntbintenis"},
    {284, "TabPersHuwelijk", "TabTHHOntbintenis"},
};

}  // namespace

bool TFrmPersoon::ShowValueList(const ValueListRequest& request) {
  if (!stamboom) return false;
  TFrmString* window = nullptr;
  // One window, whatever opens it: two would edit by row positions that a merge in the other moves.
  if (Form* entry = nsOrvelin::OpenWindows.Get(kValueListKind)) window = dynamic_cast<TFrmString*>(entry->Window);
  if (!window) {
    window = CreateForm<TFrmString>(this, stamboom);
    window->OnGotoPersoon = [this](uint32_t person) { GotoPersoon(person, true); };
    window->OnToonTab = [this](uint32_t veld) { ShowFieldTab(veld); };
    window->OnShowMain = [this] { Show(); };
    window->OnCommitAndRefresh = [this] { CommitAndRefresh(false, false, 0); };
    window->OnVensterOpbouwen = [this] { VensterOpbouwen(false, false, 0); };
    window->OnUpdateReferentiePersoon = [this] { Navigation().UpdateReferentiePersoon(); };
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

void TFrmPersoon::ShowFieldTab(uint32_t veld) {
  for (const VeldTab& row : kVeldTabs) {
    if (row.Veld != veld) continue;
    if (auto* sheet = Comp<TTabSheet>(row.Tab); sheet && PageMain) PageMain->SetActivePage(sheet);
    if (!row.Huwelijk) return;
    if (auto* pages = Comp<TPageControl>("PageHuwelijk"))
      if (auto* sheet = Comp<TTabSheet>(row.Huwelijk)) pages->SetActivePage(sheet);
    return;
  }
}
