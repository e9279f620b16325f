// The main window's bookmarks: one tab of the bookmark bar per bookmark, in the same order, with
// the commands that add, edit, lock and remove them and the tab menu.
#include "app/mainwindow/PersoonBladwijzers.h"

#include "core/Translate.h"
#include "kinship/Bladwijzers.h"
#include "kinship/dialogs/sDlgBladwijzer.h"
#include "model/PersonComplete.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Menus.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace {

// Keeps the bookmark list in the tree's settings and the tabs of the bar in step by index, while
// each tab's Tag holds the person number to go to. Menu commands find their bookmark by index,
// taking the tab under the pointer or else the active one, and pass the work to the methods that
// change list and tab together. The tab menu is rebuilt whenever it opens. Its items share one
// click handler that goes by Tag: from 1 up a person number, 0 a separator, and the negative
// values here a command.
enum TabMenuTag { kCloseTab = -1, kRemoveAll = -2, kEditTab = -3, kToggleLock = -4 };

}  // namespace

void PersoonBladwijzers::SetControls(TPageControl* tabs, TPopupMenu* tabMenu) {
  tabs_ = tabs;
  tabMenu_ = tabMenu;
  // Both handlers hold a plain pointer to this object, so it must outlive the use of these
  // controls. Either control may be null.
  if (tabMenu_) tabMenu_->OnPopup = [this](TObject* s) { pupTabPersonPopup(s); };
  if (tabs_) tabs_->OnChange = [this](TObject* s) { pagTabPersoonChange(s); };
}

// Makes the tab only; the bookmark itself has to be added to the list by the caller, in the same
// position. The person number in Tag is what the tab change and the menu read back later.
void PersoonBladwijzers::AddBladwijzerTab(const Bladwijzer& bookmark) {
  if (!tabs_) return;
  auto* sheet = new TTabSheet(host_.PartOwner());
  sheet->SetCaption(bookmark.GetCaption());
  sheet->Tag = static_cast<int>(bookmark.GetPersoonNr());
  sheet->Font().SetColor(static_cast<TColor>(bookmark.GetColor()));
  sheet->SetPageControl(tabs_);
  // The bar is hidden when its last tab goes, so a new tab has to bring it back.
  tabs_->Show();
}

int PersoonBladwijzers::IndexOfBladwijzer(uint32_t person) const {
  return tree_ ? Bladwijzers::IndexOf(tree_->GetSettings().Bladwijzers, person) : -1;
}

// The bookmark and its tab go by index, so the two lists stay one for one.
void PersoonBladwijzers::RemoveBladwijzerAt(int index) {
  // This check also takes the -1 that IndexOfBladwijzer gives without a tree, so RemoveBladwijzer
  // can pass its result on unchecked.
  if (!tree_ || !tabs_ || index < 0 || index >= tabs_->PageCount()) return;
  Bladwijzers::RemoveAt(*tree_, index);
  if (tabUnderPointer == index) tabUnderPointer = -1;
  tabs_->Pages(index)->Free();
  tabs_->SetVisible(tabs_->PageCount() > 0);
}

void PersoonBladwijzers::RemoveBladwijzer(uint32_t person) { RemoveBladwijzerAt(IndexOfBladwijzer(person)); }

void PersoonBladwijzers::MenuPersoonMaakTabClick(TObject*) {
  if (!tree_ || !persoon || persoon->PersoonNr == 0 || !tabs_) return;
  const int existing = IndexOfBladwijzer(persoon->PersoonNr);
  // A person gets one bookmark: if there is one with a tab already, that tab is activated and no
  // dialog opens.
  if (existing >= 0 && existing < tabs_->PageCount()) {
    tabs_->SetActivePageIndex(existing);
    return;
  }
  const UnicodeString text = tree_->Teksten().GetPersoonTekst(persoon->Opgeslagen, false);
  Bladwijzer proposal(persoon->PersoonNr, text, 0, false, true);
  TOwnedPtr<TDlgBladwijzer> dialog(CreateForm<TDlgBladwijzer>(host_.PartOwner(), tree_));
  dialog->SetBladwijzer(proposal);
  if (dialog->ShowModal() != mrOk) return;
  Bladwijzer added = dialog->GetBladwijzer();
  // The person number is set again here, so the bookmark belongs to the current person whatever
  // the dialog returns.
  added.PersoonNr = persoon->PersoonNr;
  // Records whether the caption is still the person's own text or one the user typed.
  added.IsNaamregel = added.GetCaption() == text;
  AddBladwijzerTab(added);
  Bladwijzers::Add(*tree_, added);
  // The new tab is the last one, so its index is the page count less one: with four tabs after
  // adding, index 3.
  tabs_->SetActivePageIndex(tabs_->PageCount() - 1);
  host_.UpdatePersoonMenus();
}

void PersoonBladwijzers::BewerkBladwijzer(int index) {
  if (!tree_ || !tabs_ || index < 0 || index >= tabs_->PageCount()) return;
  std::vector<Bladwijzer>& list = tree_->GetSettings().Bladwijzers;
  // The index is tested against the list as well as the tabs, since it is used in both.
  if (index >= static_cast<int>(list.size())) return;
  Bladwijzer& entry = list[static_cast<size_t>(index)];
  TOwnedPtr<TDlgBladwijzer> dialog(CreateForm<TDlgBladwijzer>(host_.PartOwner(), tree_));
  dialog->SetBladwijzer(entry);
  if (dialog->ShowModal() != mrOk) return;
  Bladwijzer edited = dialog->GetBladwijzer();
  const PERSOON_REC* person = tree_->Personen().FindPersoonInLijst(entry.GetPersoonNr());
  // If the person is no longer found the caption cannot be compared, and the bookmark counts as
  // having a caption of its own.
  edited.IsNaamregel = person && edited.GetCaption() == tree_->Teksten().GetPersoonTekst(*person, false);
  edited.PersoonNr = entry.GetPersoonNr();
  // The comparison must come before the assignment below, after which both are equal, and after
  // the person number is restored, so that a number the dialog lost does not count as a change.
  const bool changed = !(edited == entry);
  entry = edited;
  TTabSheet* tab = tabs_->Pages(index);
  tab->SetCaption(edited.GetCaption());
  tab->Font().SetColor(static_cast<TColor>(edited.GetColor()));
  if (changed) BookmarksModified = true;
  host_.UpdatePersoonMenus();
}

void PersoonBladwijzers::ToggleBladwijzerLock(int index) {
  if (!tree_) return;
  std::vector<Bladwijzer>& list = tree_->GetSettings().Bladwijzers;
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  // Only the list changes, as the tab itself shows no lock. Switching is a change by nature, so
  // the bookmarks are marked modified without comparing.
  list[static_cast<size_t>(index)].Lock = !list[static_cast<size_t>(index)].Lock;
  BookmarksModified = true;
  host_.UpdatePersoonMenus();
}

void PersoonBladwijzers::FillBladwijzerCaptions() {
  if (!tree_ || !tabs_) return;
  const std::vector<Bladwijzer>& list = tree_->GetSettings().Bladwijzers;
  // The same index serves bookmark and tab; an index beyond the last tab is skipped.
  for (int index : Bladwijzers::FollowNames(*tree_))
    if (index < tabs_->PageCount())
      tabs_->Pages(index)->SetCaption(list[static_cast<size_t>(index)].GetCaption());
}

void PersoonBladwijzers::MenuPersoonVerwijderTabNietClick(TObject*) {
  // Without an active tab the index is -1, which ToggleBladwijzerLock turns away.
  if (tabs_) ToggleBladwijzerLock(tabs_->ActivePageIndex());
}

void PersoonBladwijzers::MenuPersoonBewerkTabClick(TObject*) {
  if (tabs_) BewerkBladwijzer(tabs_->ActivePageIndex());
}

void PersoonBladwijzers::MenuPersoonVerwijderTabClick(TObject*) {
  if (!tree_ || !tabs_) return;
  const int index = tabs_->ActivePageIndex();
  const std::vector<Bladwijzer>& list = tree_->GetSettings().Bladwijzers;
  // The lock is tested here because RemoveBladwijzerAt does not look at it; a new caller has to do
  // the same if locks are to hold.
  if (index < 0 || index >= static_cast<int>(list.size()) || list[static_cast<size_t>(index)].GetLock()) return;
  RemoveBladwijzerAt(index);
  tabs_->SetActivePage(nullptr);
  host_.UpdatePersoonMenus();
}

void PersoonBladwijzers::Alletabsverwijderen1Click(TObject*) {
  if (!tree_ || !tabs_) return;
  const std::vector<Bladwijzer>& list = tree_->GetSettings().Bladwijzers;
  // The index moves on only past a locked bookmark, because after a removal the next one slides
  // into the same place. With A locked, B free, C locked and D free: A is passed, B goes, C now at
  // 1 is passed, D at 2 goes, and A and C remain. The list is a reference, so its size is current
  // on each round.
  for (int i = 0; i < tabs_->PageCount() && i < static_cast<int>(list.size());) {
    if (list[static_cast<size_t>(i)].GetLock())
      ++i;
    else
      RemoveBladwijzerAt(i);
  }
  tabs_->SetVisible(tabs_->PageCount() > 0);
  host_.UpdatePersoonMenus();
}

void PersoonBladwijzers::pupTabPersonPopup(TObject*) {
  TPopupMenu* menu = tabMenu_;
  if (!menu || !tree_ || !tabs_) return;
  menu->Items()->Clear();
  const std::vector<Bladwijzer>& list = tree_->GetSettings().Bladwijzers;
  // MitTabPersoon1Click picks its target by the same rule. The two must stay alike, or a command
  // would be enabled for one tab and carried out on another.
  const int target = tabUnderPointer >= 0 ? tabUnderPointer : tabs_->ActivePageIndex();
  const bool hasTarget = target >= 0 && target < static_cast<int>(list.size());
  const bool targetLocked = hasTarget && list[static_cast<size_t>(target)].GetLock();
  const auto add = [&](const UnicodeString& caption, int tag, TShortCut key, bool enabled, bool checked) {
    auto* item = new TMenuItem(menu);
    item->SetCaption(caption);
    item->Tag = tag;
    item->SetShortCut(key);
    item->SetEnabled(enabled);
    item->SetChecked(checked);
    // Separators get no handler; their Tag of 0 is neither a person nor a command.
    if (caption != u"-") item->OnClick = [this](TObject* s) { MitTabPersoon1Click(s); };
    menu->Items()->Add(item);
  };
  const uint32_t current = persoon ? persoon->PersoonNr : 0;
  for (int i = 0; i < tabs_->PageCount(); ++i) {
    const TTabSheet* tab = tabs_->Pages(i);
    // The check mark shows which bookmark belongs to the current person.
    add(tab->Caption(), tab->Tag, scNone, true, static_cast<uint32_t>(tab->Tag) == current);
  }
  add(u"-", 0, scNone, true, false);
  add(Tr(u"Bladwijzer niet verwijderen"), kToggleLock, ShortCut('V', ssCtrl | ssAlt), hasTarget, targetLocked);
  add(u"-", 0, scNone, true, false);
  add(Tr(u"Bladwijzer bewerken"), kEditTab, ShortCut('B', ssCtrl | ssAlt), hasTarget, false);
  // A locked bookmark cannot be removed from the menu, but it can still be edited and unlocked.
  add(Tr(u"Bladwijzer verwijderen"), kCloseTab, ShortCut('T', ssCtrl | ssAlt), hasTarget && !targetLocked, false);
  const bool anyUnlocked = std::any_of(list.begin(), list.end(), [](const Bladwijzer& b) { return !b.GetLock(); });
  add(Tr(u"Alle bladwijzers verwijderen"), kRemoveAll, scNone, anyUnlocked, false);
}

void PersoonBladwijzers::pagTabPersoonChange(TObject*) {
  // No tab is active after a removal from the Person menu, so a null page has to be expected here.
  if (tabs_ && tabs_->ActivePage()) host_.GotoPersoon(static_cast<uint32_t>(tabs_->ActivePage()->Tag), true);
}

void PersoonBladwijzers::MitTabPersoon1Click(TObject* sender) {
  const auto* item = dynamic_cast<const TMenuItem*>(sender);
  if (!item) return;
  const int tag = item->Tag;
  // Person numbers are handled before the tabs are needed, as going to a person takes no index.
  if (tag >= 1) {
    host_.GotoPersoon(static_cast<uint32_t>(tag), true);
    return;
  }
  if (!tabs_) return;
  const int target = tabUnderPointer >= 0 ? tabUnderPointer : tabs_->ActivePageIndex();
  switch (tag) {
    case kCloseTab: {
      TTabSheet* active = tabs_->ActivePage();
      if (target < 0 || target >= tabs_->PageCount()) return;
      // The page is about to be freed, so a pointer to it must not be activated afterwards. Any
      // other active page is kept by pointer, since its index drops by one when a tab before it
      // goes.
      if (active == tabs_->Pages(target)) active = nullptr;
      RemoveBladwijzerAt(target);
      tabUnderPointer = -1;
      tabs_->SetActivePage(active);
      host_.UpdatePersoonMenus();
      break;
    }
    case kRemoveAll:
      Alletabsverwijderen1Click(sender);
      break;
    case kEditTab:
      BewerkBladwijzer(target);
      break;
    case kToggleLock:
      ToggleBladwijzerLock(target);
      break;
    default:
      break;
  }
}
