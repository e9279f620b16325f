// The commands of the partner and children panels that need no relation dialog: the order of
// partners and children, unlinking a partner, and the items of their pop-up menus.
#include "app/mainwindow/PersoonLinkCommands.h"

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "platform/runtime/DialogService.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Menus.h"
#include "model/fields/TagTable.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "app/mainwindow/PersoonLinkCommandsHost.h"

namespace {

// Must stay equal to the constant of this name in PersoonLinkCommands.cpp, which is defined there
// separately.
constexpr int kMatchReasonRelatives = 3;


}  // namespace

PersoonLinkCommands::PersoonLinkCommands(PersoonLinkCommandsHost& host, PersoonNavigationService& navigation,
                                         PersoonKinshipService& kinship, PointerView<Stamboom> tree,
                                         PointerView<PersonComplete> person)
    : host_(host), navigation_(navigation), kinship_(kinship), tree_(tree), persoon(person) {}

// The handlers set here capture `this`, so the menus and controls must not fire them after this
// part is gone. Menus and controls that were not given are skipped, which lets a window supply
// just some of them.
void PersoonLinkCommands::Attach(const LinkCommandControls& controls) {
  controls_ = controls;
  for (TPopupMenu* menu : {controls_.partnerMenu.menu, controls_.partnerMenu.headMenu})
    if (menu) menu->OnPopup = [this](TObject* s) { PupPartnerPopup(s); };
  for (TPopupMenu* menu : {controls_.childMenu.menu, controls_.childMenu.headMenu})
    if (menu) menu->OnPopup = [this](TObject* s) { PupKindPopup(s); };
  for (TPopupMenu* menu : {controls_.parentMenu.menu, controls_.parentMenu.headMenu})
    if (menu) menu->OnPopup = [this](TObject* s) { pupOuderPopup(s); };
  for (TControl* control : controls_.relationKind)
    if (control) {
      control->SetHint(u"Klik op muisknop voor wijzigen van relatievorm");
      control->SetPopupMenu(controls_.relationKindMenu);
      control->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        imgHuwelijkMouseDown(s, b, sh, x, y);
      };
    }
}

// Accepts null items, so the pop-up methods can name the whole set of items without testing which
// ones the window has.
void PersoonLinkCommands::ShowItems(std::initializer_list<TMenuItem*> items, bool visible) {
  for (TMenuItem* item : items)
    if (item) item->SetVisible(visible);
}

void PersoonLinkCommands::SetChecked(TMenuItem* item, bool checked) {
  if (item) item->SetChecked(checked);
}

// ---- Partners -------------------------------------------------------------------------------------

void PersoonLinkCommands::WritePartnerOrder(const std::vector<uint32_t>& numbers) {
  PERSOON_RELATIE& partners = persoon->Partners;
  // An unchanged order is not written, but the refresh below runs in either case. PartnerOrder
  // gives the numbers by row, so numbers[i] belongs to Partners[i].
  if (numbers != PartnerOrder()) {
    // These pointers lead straight into the Partners list and are good only until it is loaded
    // again, so the order has to be written before CommitAndRefresh.
    std::vector<RELATIE_IDX*> links;
    for (uint32_t i = 0; i < partners.Count(); ++i) links.push_back(&partners[i].Relatie);
    tree_->Relaties().WriteLinkOrder(links, numbers);
  }
  host_.CommitAndRefresh(false, false, 1);
}

// The stored order numbers, one per row as the partners are listed now. They need not run from 1
// without gaps, so the move commands work with the numbers and not with the row index.
std::vector<uint32_t> PersoonLinkCommands::PartnerOrder() const {
  std::vector<uint32_t> numbers;
  for (const PEREL& partner : persoon->Partners) numbers.push_back(partner.Relatie.Volgorde);
  return numbers;
}

// Clears only the flag for manual order; the order numbers themselves are not rewritten here.
void PersoonLinkCommands::MitPartnerAutomatischClick(TObject*) {
  if (!persoon) return;
  persoon->SetVeld(u"_RELASORT", false);
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonLinkCommands::MitPartnerHandmatigClick(TObject*) {
  if (!persoon) return;
  persoon->SetRelatieVolgordeHandmatig();
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonLinkCommands::MitPartnerBovenaanClick(TObject*) {
  const int r = DataRow(controls_.partners);
  // Row 0 is already on top and a negative row means none is selected; both leave without a
  // refresh.
  if (!persoon || r <= 0 || static_cast<uint32_t>(r) >= persoon->Partners.Count()) return;
  std::vector<uint32_t> numbers(persoon->Partners.Count());
  uint32_t next = 2;
  // All rows are numbered anew: the chosen one gets 1 and the others count on from 2 in their
  // present order. With four partners and r = 2 the rows get 2, 3, 1, 4.
  for (uint32_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(i) == r ? 1 : next++;
  WritePartnerOrder(numbers);
}

void PersoonLinkCommands::MitPartnerNaarbovenClick(TObject*) {
  const int r = DataRow(controls_.partners);
  if (!persoon || persoon->Partners.IsEmpty() || r <= 0 || static_cast<uint32_t>(r) >= persoon->Partners.Count()) return;
  std::vector<uint32_t> numbers = PartnerOrder();
  const auto i = static_cast<size_t>(r);
  // The row above takes the chosen row's number and the chosen row gets one less, so it now sorts
  // first. With orders 1, 2, 3 and r = 2 the result is 1, 3, 2.
  numbers[i - 1] = persoon->Partners[static_cast<uint32_t>(r)].Relatie.Volgorde;
  numbers[i] = numbers[i - 1] - 1;
  WritePartnerOrder(numbers);
}

void PersoonLinkCommands::MitPartnerNaaronderenClick(TObject*) {
  const int r = DataRow(controls_.partners);
  // The last row has nothing below it to change places with, so it is refused together with a
  // missing selection.
  if (!persoon || persoon->Partners.IsEmpty() || r < 0 || static_cast<uint32_t>(r) + 1 >= persoon->Partners.Count())
    return;
  std::vector<uint32_t> numbers = PartnerOrder();
  const auto i = static_cast<size_t>(r);
  // The mirror of moving up: the row below takes the chosen row's number and the chosen row gets
  // one more. With orders 1, 2, 3 and r = 0 the result is 2, 1, 3.
  numbers[i + 1] = persoon->Partners[static_cast<uint32_t>(r)].Relatie.Volgorde;
  numbers[i] = numbers[i + 1] + 1;
  WritePartnerOrder(numbers);
}

void PersoonLinkCommands::MitPartnerOnderaanClick(TObject*) {
  const int r = DataRow(controls_.partners);
  if (!persoon || r < 0 || static_cast<uint32_t>(r) >= persoon->Partners.Count()) return;
  std::vector<uint32_t> numbers = PartnerOrder();
  // The rows below the chosen one are renumbered from its own number on, and it takes the number
  // that follows. With orders 1, 2, 3, 4 and r = 1 the result is 1, 4, 2, 3. On the last row the
  // loop does not run and the numbers stay as they are, so only the refresh follows.
  uint32_t next = numbers[static_cast<size_t>(r)];
  for (size_t i = static_cast<size_t>(r) + 1; i < numbers.size(); ++i) numbers[i] = next++;
  numbers[static_cast<size_t>(r)] = next;
  WritePartnerOrder(numbers);
}

void PersoonLinkCommands::RelatieVerwijderenClick(TObject*) {
  const int r = DataRow(controls_.partners);
  if (!persoon || !tree_ || r < 0 || static_cast<uint32_t>(r) >= persoon->Partners.Count()) return;
  // A copy, because its link and name are still needed after the current relation has been changed
  // and links have been deleted.
  const PEREL partner = persoon->Partners[static_cast<uint32_t>(r)];
  const uint32_t person = persoon->PersoonNr;
  const uint32_t other = partner.Relatie.Verwant;
  const uint32_t relation = partner.Relatie.HuwelijkId;
  // Children keep a relation in place: their links carry its id, so they have to be unlinked
  // before the relation can go.
  if (tree_->Relaties().HeeftRelatieKinderen(person, other, relation)) {
    ShowInformation(Tr(u"Er zijn kinderen aan deze relatie gekoppeld.") + u"\r\n" + Tr(u"Verwijderen is niet mogelijk."));
    return;
  }
  // GetRelatieGetuigen takes no argument and works on the current relation, so the chosen row has
  // to be made current first. It stays current if the user then says no.
  persoon->SetCurrentRelatie(static_cast<uint32_t>(LookupTagCode(u"_RELA")), 0, r);
  const PERSOON_RELATIE witnesses = persoon->GetRelatieGetuigen();
  // The user is asked one question, not two: with witnesses it warns that the information entered
  // goes as well, without them it names the partner.
  if (!witnesses.IsEmpty()) {
    if (AskQuestion(Tr(u"De informatie die u bij deze relatie hebt ingevoerd zal ook worden verwijderd.") + u"\r\n" +
                        Tr(u"Wilt u doorgaan?"),
                    false) != mrYes)
      return;
  } else if (AskQuestion(Tr(u"Koppeling opheffen met partner") + u" " +
                             tree_->Personen().GetPersoonNaam(partner.Persoon, false) + u" ?",
                         false) != mrYes) {
    return;
  }
  // Deletion goes from the outside in: the witnesses' links, then the partner link, then the
  // relation record they all belong to. The witnesses were collected beforehand, so the loop does
  // not depend on what is being deleted.
  for (const PEREL& witness : witnesses) tree_->Relaties().DeleteRelatie(&witness.Relatie, false);
  tree_->Relaties().DeleteRelatie(&partner.Relatie, false);
  tree_->Relaties().DeleteHuwelijk(person, other, relation);
  // Both partners have lost a relative, so both are marked for matching.
  tree_->Matches().MarkeerVoorMatch(person, kMatchReasonRelatives, false);
  tree_->Matches().MarkeerVoorMatch(other, kMatchReasonRelatives, false);
  // The relation that was current no longer exists; without this reset the refresh would start
  // from its index and id.
  persoon->CurrentRelatieIndex = -1;
  persoon->CurrentRelatieId = 0;
  host_.CommitAndRefresh(false, false, 1);
}

// Runs each time the menu opens and sets the items from the present list, so the commands that
// change the list need not keep the menu up to date.
void PersoonLinkCommands::PupPartnerPopup(TObject*) {
  if (!persoon) return;
  const RelativeMenuItems& m = controls_.partnerMenu;
  const uint32_t count = persoon->Partners.Count();
  const int r = DataRow(controls_.partners);
  const bool any = count > 0;
  ShowItems({m.unlink, m.certainty[0], m.certainty[1], m.certainty[2], m.certainty[3], m.mainMenuUnlink}, any);
  // All four marks are cleared first, since at most one is set again at the end.
  for (TMenuItem* item : m.certainty) SetChecked(item, false);
  // The flag is read only when there are partners; with an empty list the order counts as not
  // manual.
  const bool manual = any && persoon->GetFieldValueByTag(u"_RELASORT", false);
  SetChecked(m.sortAutomatic, count >= 2 && !manual);
  SetChecked(m.sortManual, count >= 2 && manual);
  ShowItems({m.sortAutomatic, m.sortManual}, count > 1);
  // Moving a partner makes sense only in manual order and with at least two of them.
  ShowItems({m.moves[0], m.moves[1], m.moves[2], m.moves[3]}, manual && count > 1);
  // Moving up needs a row above, moving down a row below. With three partners and r = 2 the first
  // pair is enabled and the second is not, as 2 + 1 is not less than 3.
  const bool notFirst = manual && r > 0;
  const bool notLast = manual && r >= 0 && static_cast<uint32_t>(r) + 1 < count;
  // Enabling goes through the host by the item's name, so that the window decides what happens to
  // the command; a name it does not have only gives false, which is ignored.
  for (TMenuItem* item : {m.moves[0], m.moves[1]})
    if (item) host_.SetCommandEnabled(item->Name(), notFirst);
  for (TMenuItem* item : {m.moves[2], m.moves[3]})
    if (item) host_.SetCommandEnabled(item->Name(), notLast);
  ShowItems({m.whenEmpty[0], m.whenEmpty[1]}, !any);
  if (any && r >= 0 && static_cast<uint32_t>(r) < count) {
    const uint32_t certainty = persoon->Partners[static_cast<uint32_t>(r)].Relatie.Betrouwbaarheid;
    // The value is an index into the four certainty items; a value of 4 or more leaves them all
    // unmarked.
    if (certainty < 4) SetChecked(m.certainty[certainty], true);
  }
}

// ---- Children -------------------------------------------------------------------------------------

void PersoonLinkCommands::MitKindAutomatischClick(TObject*) {
  if (!persoon) return;
  persoon->SetVeld(u"_CHILSORT", false);
  // Manual order is cleared for the person above and then, child by child, for the other parent.
  // One refresh after the loop covers all of these changes.
  for (uint32_t i = 0; i < persoon->Kinderen.Count(); ++i) persoon->SetKindVolgordeAndereOuder(i, false);
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonLinkCommands::MitKindHandmatigClick(TObject*) {
  if (!persoon) return;
  persoon->SetKindVolgordeHandmatig();
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonLinkCommands::MoveChildren(int first, int last, int step, int selectAfter) {
  // The child travels one place per step, and `i` follows it. With four children and row 1 going
  // to the bottom, the call is (1, 2, 1, 3): the steps move it from 1 to 2 and from 2 to 3.
  // Without a selected row nothing moves, but the refresh still runs.
  if (first >= 0)
    for (int i = first; step < 0 ? i >= last : i <= last; i += step)
      persoon->MoveKind(static_cast<uint32_t>(i), step);
  host_.CommitAndRefresh(false, false, 1);
  TAdvStringGrid* grid = controls_.children;
  if (!grid) return;
  // Selecting the row must not make another relation current.
  auto handler = std::move(grid->OnSelectCell);
  // Moving the handler out does not guarantee that the grid's own copy is empty, so it is cleared
  // explicitly.
  grid->OnSelectCell = nullptr;
  // selectAfter counts data rows, so the fixed heading rows are added: with one heading row, data
  // row 2 is grid row 3. A negative value selects nothing.
  if (selectAfter >= 0 && selectAfter < grid->RowCount()) grid->SetRow(selectAfter + grid->FixedRows());
  // Has to follow SetRow on every path, or the grid would stop reacting to the user's selection.
  grid->OnSelectCell = std::move(handler);
}

void PersoonLinkCommands::MitKindBovenaanClick(TObject*) {
  if (!persoon) return;
  MoveChildren(DataRow(controls_.children), 0, -1, 0);
}

void PersoonLinkCommands::MitKindNaarbovenClick(TObject*) {
  if (!persoon) return;
  const int r = DataRow(controls_.children);
  MoveChildren(r, r, -1, persoon->Kinderen.IsEmpty() ? 0 : r);
}

void PersoonLinkCommands::MitKindNaaronderenClick(TObject*) {
  if (!persoon) return;
  const int r = DataRow(controls_.children);
  MoveChildren(r, r, 1, r);
}

void PersoonLinkCommands::MitKindOnderaanClick(TObject*) {
  if (!persoon) return;
  const int last = static_cast<int>(persoon->Kinderen.Count()) - 1;
  // The last step starts at last - 1, because a step down from there already reaches the end. A
  // child in the last row gives an empty loop, and an empty list gives last = -1, so nothing is
  // selected either.
  MoveChildren(DataRow(controls_.children), last - 1, 1, last);
}

void PersoonLinkCommands::PupKindPopup(TObject*) {
  if (!persoon) return;
  const RelativeMenuItems& m = controls_.childMenu;
  const uint32_t count = persoon->Kinderen.Count();
  const bool any = count > 0;
  ShowItems({m.unlink, m.certainty[0], m.certainty[1], m.certainty[2], m.certainty[3], m.mainMenuUnlink}, any);
  ShowItems({m.whenEmpty[0], m.whenEmpty[1]}, !any);
  for (TMenuItem* item : m.certainty) SetChecked(item, false);
  const bool manual = any && persoon->GetFieldValueByTag(u"_CHILSORT", false);
  // Marked from one child on, while the partners' menu asks for two; with a single child the sort
  // items are hidden below, so the mark is not seen.
  SetChecked(m.sortAutomatic, any && !manual);
  SetChecked(m.sortManual, any && manual);
  ShowItems({m.sortAutomatic, m.sortManual}, count > 1);
  // The separator goes with the four move items, so no loose line remains in the menu when they
  // are hidden. Unlike in the partners' menu, the items are not enabled or disabled by row.
  ShowItems({m.movesSeparator, m.moves[0], m.moves[1], m.moves[2], m.moves[3]}, manual && count > 1);
  const int r = DataRow(controls_.children);
  if (any && r >= 0 && static_cast<uint32_t>(r) < count) {
    const uint32_t certainty = persoon->Kinderen[static_cast<uint32_t>(r)].Relatie.Betrouwbaarheid;
    if (certainty < 4) SetChecked(m.certainty[certainty], true);
  }
}

// ---- Parents --------------------------------------------------------------------------------------

void PersoonLinkCommands::pupOuderPopup(TObject*) {
  if (!persoon) return;
  const RelativeMenuItems& m = controls_.parentMenu;
  const bool any = !persoon->Ouders.IsEmpty();
  ShowItems({m.unlink, m.certainty[0], m.certainty[1], m.certainty[2], m.certainty[3], m.mainMenuUnlink}, any);
  for (TMenuItem* item : m.certainty) SetChecked(item, false);
  const int r = DataRow(controls_.parents);
  if (any && r >= 0 && static_cast<uint32_t>(r) < persoon->Ouders.Count()) {
    const uint32_t certainty = persoon->Ouders[static_cast<uint32_t>(r)].Relatie.Betrouwbaarheid;
    if (certainty < 4) SetChecked(m.certainty[certainty], true);
  }
}
