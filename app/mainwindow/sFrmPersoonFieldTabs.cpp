// The main window's page of a field code, which the value-list window asks for.
#include "platform/widgets/ComCtrls.h"
#include "app/mainwindow/sFrmPersoon.h"

namespace {

// The main window's page (and, for a relation field, the relation page) of a field code.
struct VeldTab {
  uint32_t Veld;
  const char* Tab;
  // Null when the field has no nested page; ShowFieldTab then stops after the main page.
  const char* Huwelijk;
};

// The codes ascend for the reader only, since the lookup walks the rows one by one. It stops at
// the first match, so a second row with the same code would have no effect.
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

// Code 275 first opens TabPersHuwelijk on the main pages, then TabTHHOndertrouw on PageHuwelijk.
// Code 1 opens TabGeboorte and is done. A code without a row, such as 2, changes nothing.
void TFrmPersoon::ShowFieldTab(uint32_t veld) {
  for (const VeldTab& row : kVeldTabs) {
    if (row.Veld != veld) continue;
    // A sheet that is not found, or a main page control not yet there, skips this step but not the
    // nested page below.
    if (auto* sheet = Comp<TTabSheet>(row.Tab); sheet && PageMain) PageMain->SetActivePage(sheet);
    if (!row.Huwelijk) return;
    // The inner page is chosen in its own page control, so both levels have to be set for the
    // field to come into view.
    if (auto* pages = Comp<TPageControl>("PageHuwelijk"))
      if (auto* sheet = Comp<TTabSheet>(row.Huwelijk)) pages->SetActivePage(sheet);
    return;
  }
}
