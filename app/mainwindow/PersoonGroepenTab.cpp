// The tab "Groepen" of the person window: the person's groups, the group shown last chosen again,
// and the members of the chosen group.
#include "app/mainwindow/PersoonGroepen.h"

#include "core/StringTool.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace {

// Shows the current person's groups and, beside them, the members of the group chosen.
// FillTabGroepen settles on a row and passes that group's number to FillGroepPersonen, which
// rebuilds persoon->GroepPersonen and writes the members grid from it; a changed selection takes
// the same way. Rows and list positions run parallel from 0, so a row read back from a grid serves
// as an index once it is checked against the list. g_lastGroup carries the choice from one person
// to the next.
constexpr int kRenewableImage = 23;
constexpr TColor kButtonFace = static_cast<TColor>(0xFF00000F);

// The group shown last, for the whole run.
uint32_t g_lastGroup = 0;

}  // namespace

void PersoonGroepen::FillTabGroepen() {
  if (!persoon) return;
  const auto& groups = persoon->Groepen;
  const int n = static_cast<int>(groups.size());
  if (TTabSheet* tab = controls_.groupsTab) {
    tab->SetCaption(Tr(u"Groepen") + (n > 0 ? u" " + IntToStr(n) : UnicodeString()));
    bool renewable = false;
    for (const GROEP& group : groups) renewable = renewable || group.IsOutOfDate();
    tab->SetImageIndex(renewable ? kRenewableImage : -1);
  }
  if (TAdvPanel* panel = controls_.groupsPanel)
    panel->Caption().SetText(Tr(u"Groepen") + (n > 0 ? u" (" + IntToStr(n) + u")" : UnicodeString()));
  // Row 0 stands when the person is not in the group shown last. With groups 4, 9 and 12 and
  // g_lastGroup 9 the row is 1; a person with just 4 and 12 gets row 0, and group 4 then becomes
  // the last one.
  int row = 0;
  for (int i = 0; i < n; ++i)
    if (groups[static_cast<size_t>(i)].GetNummer() == g_lastGroup) {
      row = i;
      break;
    }
  TAdvStringGrid* grid = controls_.groups;
  if (grid && row < grid->RowCount()) {
    // Selection handling is suspended around SetRow because the members are loaded explicitly
    // below.
    grid->SetSelectCellSuspended(true);
    grid->SetRow(row);
    grid->SetSelectCellSuspended(false);
    grid->Repaint();
  }
  // Without groups there is no element to index, so 0 is passed; that empties the members and also
  // resets g_lastGroup.
  FillGroepPersonen(n > 0 ? groups[static_cast<size_t>(row)].GetNummer() : 0);
  if (!grid) return;
  const auto& screen = nsOrvelinSettings::PreferencesScreen;
  if (n > 0)
    grid->SetSelectionColor(static_cast<TColor>(screen.ColorSelection));
  else
    grid->SetSelectionColor(screen.ColorIncludeLists ? static_cast<TColor>(screen.ColorSecondary) : kButtonFace);
}

// The members come from the group's stored links, which the tree keeps up to date also for groups
// made by rules; they are read here on the user-interface thread.
void PersoonGroepen::FillGroepPersonen(uint32_t group) {
  if (!persoon || !tree_) return;
  g_lastGroup = group;
  persoon->GroepPersonen.clear();
  if (group != 0) {
    std::vector<GROEP_KOPPELING> links;
    tree_->Groepen().Links().CollectLinks(group, ObjectSoort::Groep, links);
    for (const GROEP_KOPPELING& link : links) {
      // The person can stand at either end of a link. A link of group 9 with person 120 at the
      // second end yields Id2, 120; a link with no person at either end is skipped.
      const bool firstIsPerson = link.ObjectSoort1 == ObjectSoort::Persoon;
      const uint32_t member = firstIsPerson ? link.Id1 : link.Id2;
      if ((firstIsPerson ? link.ObjectSoort1 : link.ObjectSoort2) != ObjectSoort::Persoon) continue;
      if (const PERSOON_REC* record = tree_->Personen().FindPersoonInLijst(member))
        persoon->GroepPersonen.push_back(*record);
    }
  }
  const int m = static_cast<int>(persoon->GroepPersonen.size());
  if (TAdvStringGrid* grid = controls_.members) {
    grid->BeginUpdate();
    // One row remains for an empty group, and its cell is cleared so that no earlier name stays in
    // it.
    grid->SetRowCount(m > 0 ? m : 1);
    grid->SetCells(0, 0, UnicodeString());
    for (int i = 0; i < m; ++i)
      grid->SetCells(
          0, i, HtmlEscape(tree_->Teksten().GetPersoonTekst(persoon->GroepPersonen[static_cast<size_t>(i)], true)));
    grid->EndUpdate();
  }
  if (TAdvPanel* panel = controls_.membersPanel)
    panel->Caption().SetText(Tr(u"Personen") + (m > 0 ? u" (" + IntToStr(m) + u")" : UnicodeString()));
}

void PersoonGroepen::GrdGroepSelectionChanged(TObject*, int, int, int, int) {
  if (!persoon) return;
  const int row = DataRow(controls_.groups);
  const bool inside = row >= 0 && static_cast<size_t>(row) < persoon->Groepen.size();
  FillGroepPersonen(inside ? persoon->Groepen[static_cast<size_t>(row)].GetNummer() : 0);
}

void PersoonGroepen::GrdGroepPersonenKeyUp(TObject*, uint16_t& key, TShiftState) {
  if (!persoon || persoon->GroepPersonen.empty()) return;
  // Other keys do not move the row, and would go to the same member again.
  if (key != VK_UP && key != VK_DOWN && key != VK_PRIOR && key != VK_NEXT && key != VK_END && key != VK_HOME) return;
  const int row = DataRow(controls_.members);
  if (row < 0 || static_cast<size_t>(row) >= persoon->GroepPersonen.size()) return;
  const uint32_t member = persoon->GroepPersonen[static_cast<size_t>(row)].Number;
  // Browsing the members does not switch tabs.
  bool& automatic = nsOrvelinSettings::PreferencesScreenMain.AutomaticTab;
  // The earlier value is put back, not simply true, as the user may have the setting off.
  const bool was = automatic;
  automatic = false;
  host_.GotoPersoon(member, true);
  automatic = was;
}
