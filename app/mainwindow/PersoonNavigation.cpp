// The main window's relations commands: linking and unlinking parents and children, the certainty
// and kind of links, the reference person, the history of persons shown and the moves to
// relatives with the menus that list them.
#include "app/mainwindow/PersoonNavigation.h"

#include "core/Translate.h"
#include "kinship/OuderKindKoppeling.h"
#include "kinship/PersonHistory.h"
#include "kinship/ReferentiePersoon.h"
#include "lists/sCmpPersonenlijst.h"
#include "lists/sFrmGenericStringGrid.h"
#include "model/PersonComplete.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/DockPanels.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Menus.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"
#include "ui/sFrmVenster.h"

namespace {

// Handles the commands on a person's links and the moves between persons. Menu items carry their
// choice in Tag: a position in a relatives list, a certainty or kind, or a person number; the
// click handlers turn it back into a link or a person. Changes to links and to the reference
// person go to the kinship helpers, after which the host refreshes the window, while moves end in
// the host's GotoPersoon. The tree and the person may both be absent, so the entry points test
// them before use.
constexpr uint32_t kPersonListKind = 2;
constexpr int kMinPanelHeight = 32;

// The sign is tested before the cast, as -1 would become a huge unsigned number. With three
// entries, 0 to 2 give an entry and 3 gives null, so callers can pass a row or Tag unchecked.
const PEREL* EntryAt(const PERSOON_RELATIE& list, int index) {
  return index >= 0 && static_cast<uint32_t>(index) < list.Count() ? &list[static_cast<uint32_t>(index)] : nullptr;
}

// A sender that is no menu item gives -1, which the range tests of the callers refuse.
int MenuTag(TObject* sender) {
  const auto* item = dynamic_cast<const TMenuItem*>(sender);
  return item ? item->Tag : -1;
}

}  // namespace

void PersoonNavigation::UnlinkOuderKind(uint32_t parent, int partnerPosition, uint32_t child, const PEREL& link,
                                  int presetAnswer) {
  if (!tree_) return;
  // Only an unlinking that went through touches the reference person; that update also refreshes
  // the window.
  if (OuderKindKoppeling::UnlinkOuderKind(*tree_, parent, partnerPosition, child, link, presetAnswer))
    UpdateReferentiePersoon();
}

void PersoonNavigation::PartnerZekerClick(TObject* sender) {
  const int tag = MenuTag(sender);
  // The partner list is tested before the current relation is asked for, since without partners
  // there is none.
  if (!tree_ || !persoon || persoon->Partners.IsEmpty() || tag < 0 || tag > 3) return;
  OuderKindKoppeling::SetCertainty(*tree_, persoon->GetCurrentRelatie().Relatie, static_cast<uint32_t>(tag));
  host_.CommitAndRefresh(false, false, 1);
}

// Tags 0 to 3 set the certainty, 4 to 8 the kind (tag - 4) of the selected link.
void PersoonNavigation::ChangeParentChildLink(const PEREL& entry, uint8_t parentSex, int tag) {
  if (tag >= 0 && tag <= 3) {
    OuderKindKoppeling::SetCertainty(*tree_, entry.Relatie, static_cast<uint32_t>(tag));
  } else if (tag >= 4 && tag <= 8) {
    // Tag 6 sets kind 2. When the kind is not set, the window is left without a refresh.
    if (!OuderKindKoppeling::SetKind(*tree_, entry.Relatie, parentSex, tag - 4)) return;
  } else {
    return;
  }
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonNavigation::KindZekerClick(TObject* sender) {
  if (!tree_ || !persoon) return;
  // The sex passed on is always the parent's: here the person on show is the parent, in
  // OuderZekerClick it is the person of the selected row.
  if (const PEREL* child = EntryAt(persoon->Kinderen, DataRow(controls_.children)))
    ChangeParentChildLink(*child, persoon->Persoon.Sex, MenuTag(sender));
}

void PersoonNavigation::OuderZekerClick(TObject* sender) {
  if (!tree_ || !persoon) return;
  if (const PEREL* parent = EntryAt(persoon->Ouders, DataRow(controls_.parents)))
    ChangeParentChildLink(*parent, parent->Persoon.Sex, MenuTag(sender));
}

// ---- the reference person ----

void PersoonNavigation::MaakReferentiePersoon(const PERSOON_REC& record) {
  if (!tree_) return;
  ReferentiePersoon::Maak(*tree_, record);
  // The relatives' codes and classes follow the new numbers.
  if (persoon) kinship_.StartVerwanten(persoon->Opgeslagen);
  AfterReferenceChange();
}

// Brings both person lists, the separate window's and the main window's own, in line with the new
// numbering, and enables the lift command only while there is a reference person. The tree is not
// tested here, so callers must have done so.
void PersoonNavigation::AfterReferenceChange() {
  if (Form* entry = nsOrvelin::OpenWindows.Get(kPersonListKind)) {
    // The list is found by the component name given when its window was made; the two names must
    // stay equal.
    if (auto* list = dynamic_cast<TcmpPersonenlijst*>(entry->Window->FindComponent(u"cmpPersonenlijst"))) {
      list->Refresh(persoon ? tree_->Personen().FindPersoonInLijst(persoon->PersoonNr) : nullptr);
      list->ApplyColors();
    }
  }
  host_.RefreshPersonListOn(persoon ? tree_->Personen().FindPersoonInLijst(persoon->PersoonNr) : nullptr);
  host_.SetCommandEnabled(u"ActReferentieOpheffen", ReferentiePersoon::Get(*tree_) != 0);
}

void PersoonNavigation::UpdateReferentiePersoon() {
  if (!tree_) return;
  // Without a change in the reference only the main window's own list is shown again; the commit
  // and refresh below follow in both cases.
  if (ReferentiePersoon::Update(*tree_))
    AfterReferenceChange();
  else
    host_.RefreshPersonListOn(persoon ? tree_->Personen().FindPersoonInLijst(persoon->PersoonNr) : nullptr);
  host_.CommitAndRefresh(true, false, 1);
}

void PersoonNavigation::MenuPersoonMaakReferentiepersoonClick(TObject*) {
  if (!tree_ || !persoon || persoon->PersoonNr == 0) return;
  MaakReferentiePersoon(persoon->Opgeslagen);
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonNavigation::MenuStamboomReferentieOpheffenClick(TObject*) {
  if (!tree_) return;
  status_.ShowStatusProgress();
  // The bar moves a hundred times at most, however many persons there are.
  int shown = -1;
  ReferentiePersoon::Lift(*tree_, [&](uint32_t done, uint32_t total) {
    // Widened to 64 bits before multiplying: 50,000,000 times 100 no longer fits in 32. With 1000
    // persons, 10 to 19 done all give 1 percent, and the bar is set once for them.
    const int percent = static_cast<int>(uint64_t{done} * 100 / total);
    if (percent == shown) return;
    shown = percent;
    status_.SetStatusProgress(100, percent);
  });
  host_.SetCommandEnabled(u"ActReferentieOpheffen", false);
  status_.ResetStatusProgress();
  AfterReferenceChange();
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonNavigation::ButHomeOldClick(TObject*) {
  if (!tree_) return;
  const uint32_t reference = ReferentiePersoon::Get(*tree_);
  // The reference may name a person who is not in the list; then nothing happens.
  if (reference != 0 && tree_->Personen().FindPersoonInLijst(reference)) host_.GotoPersoon(reference, true);
}

// ---- history and moves ----

void PersoonNavigation::StepHistory(bool back) {
  if (!tree_ || !persoon) return;
  // Both are references to the window's own histories, so the step changes them in place.
  std::vector<uint32_t>& from = host_.History(back);
  std::vector<uint32_t>& to = host_.History(!back);
  const uint32_t target = PersonHistory::Step(from, to, persoon->PersoonNr, [this](uint32_t p) {
    return tree_->Personen().FindPersoonInLijst(p) != nullptr;
  });
  // The step has already dealt with both histories, so this move must not push the person again.
  if (target != 0) host_.GotoPersoon(target, false);
}

void PersoonNavigation::ForgetPersoon(const PERSOON_REC& record) {
  if (!tree_) return;
  // Lifted while the number still identifies this person as the reference; another reference
  // person stays.
  if (ReferentiePersoon::Get(*tree_) == record.Number) ReferentiePersoon::Lift(*tree_);
  std::erase(host_.History(true), record.Number);
  bookmarks_.RemoveBladwijzer(record.Number);
  host_.UpdateInterface();
  if (TPopupMenu* menu = controls_.historyMenu) {
    // Runs from last to first because a deleted item leaves the menu: after deleting item 2, the
    // old item 3 takes its place and a forward loop would skip it.
    for (int i = menu->Items()->Count() - 1; i >= 0; --i)
      if (menu->Items()->Items(i)->Tag == static_cast<int>(record.Number)) delete menu->Items()->Items(i);
  }
}

void PersoonNavigation::pupReferentiePopup(TObject*) {
  TPopupMenu* menu = controls_.historyMenu;
  if (!menu || !tree_) return;
  // The menu is built anew each time it opens, so captions and check marks fit the current person
  // and histories.
  menu->Items()->Clear();
  const uint32_t current = persoon ? persoon->PersoonNr : 0;
  const auto entries =
      PersonHistory::Menu(ReferentiePersoon::Get(*tree_), current, host_.History(true), host_.History(false),
                          [this](uint32_t p) { return tree_->Personen().FindPersoonInLijst(p) != nullptr; });
  for (const PersonHistory::MenuEntry& entry : entries) {
    auto* item = new TMenuItem(menu);
    // Person 0 stands for a separator line, which gets no Tag and no handler.
    if (entry.Person == 0) {
      item->SetCaption(u"-");
    } else {
      item->SetCaption(
          tree_->Teksten().GetPersoonTekst(*tree_->Personen().FindPersoonInLijst(entry.Person), false));
      // This Tag is a person number, not a position as in the relatives' menus; ForgetPersoon
      // finds the items to delete by it.
      item->Tag = static_cast<int>(entry.Person);
      item->SetChecked(entry.Checked);
      item->OnClick = [this](TObject* s) { bookmarks_.MitTabPersoon1Click(s); };
    }
    menu->Items()->Add(item);
  }
}

void PersoonNavigation::GotoRelativeAt(const PERSOON_RELATIE& list, int index) {
  // The position counts in the list as it is now, so a menu must be filled again when its list
  // changes.
  if (const PEREL* entry = EntryAt(list, index)) host_.GotoPersoon(entry->Persoon.Number, true);
}

void PersoonNavigation::GotoOudersClick(TObject* sender) {
  if (persoon) GotoRelativeAt(persoon->Ouders, MenuTag(sender));
}

void PersoonNavigation::GotoGezinClick(TObject* sender) {
  if (persoon) GotoRelativeAt(persoon->BroersEnZusters, MenuTag(sender));
}

void PersoonNavigation::GotoPartnerClick(TObject* sender) {
  if (persoon) GotoRelativeAt(persoon->Partners, MenuTag(sender));
}

void PersoonNavigation::GotoKindClick(TObject* sender) {
  if (persoon) GotoRelativeAt(persoon->Kinderen, MenuTag(sender));
}

uint32_t PersoonNavigation::RelativeOfButton(char which) const {
  if (!persoon) return 0;
  // Takes the first match in list order, or 0 when none fits.
  const auto first = [](const PERSOON_RELATIE& list, auto fits) -> uint32_t {
    for (const PEREL& e : list)
      if (fits(e)) return e.Persoon.Number;
    return 0;
  };
  switch (which) {
    case 'V':
      // A parent of unknown sex counts here as well, since only women are left out.
      return first(persoon->Ouders, [](const PEREL& e) { return e.Persoon.Sex != Geslacht::Vrouw; });
    case 'M':
      return first(persoon->Ouders, [](const PEREL& e) { return e.Persoon.Sex == Geslacht::Vrouw; });
    case 'P':
      return first(persoon->Partners, [](const PEREL&) { return true; });
    case 'K':
      return first(persoon->Kinderen, [](const PEREL&) { return true; });
    case 'G': {
      // The next brother or sister, from the last back to the first.
      const PERSOON_RELATIE& family = persoon->BroersEnZusters;
      // The remainder wraps around: in a family of three, position 2 leads to (2 + 1) % 3 = 0. An
      // only child gets its own number back, which GotoRelative then refuses.
      for (uint32_t i = 0; i < family.Count(); ++i)
        if (family[i].Persoon.Number == persoon->PersoonNr) return family[(i + 1) % family.Count()].Persoon.Number;
      return 0;
    }
    default:
      return 0;
  }
}

void PersoonNavigation::GotoRelative(char which) {
  const uint32_t target = RelativeOfButton(which);
  // A move to the person already on show is dropped, which also keeps it out of the history.
  if (target != 0 && (!persoon || target != persoon->PersoonNr)) host_.GotoPersoon(target, true);
}

void PersoonNavigation::ButGotoVaderClick(TObject*) { GotoRelative('V'); }
void PersoonNavigation::ButGotoMoederClick(TObject*) { GotoRelative('M'); }
void PersoonNavigation::ButGotoPartnerClick(TObject*) { GotoRelative('P'); }
void PersoonNavigation::ButGotoKindClick(TObject*) { GotoRelative('K'); }
void PersoonNavigation::ButGotoGezinClick(TObject*) { GotoRelative('G'); }

void PersoonNavigation::UpdateHints() {
  if (controls_.bookmarkTabs) controls_.bookmarkTabs->SetHint(Tr(u"Gebruik rechtermuisknop voor bladwijzermenu"));
  if (controls_.statusBar) controls_.statusBar->SetHint(Tr(u"Gebruik rechtermuisknop om naar eerder geselecteerde persoon te gaan"));
}

void PersoonNavigation::ConnectRelationsHandlers() {
  UpdateHints();
  if (TPopupMenu* menu = controls_.historyMenu) {
    menu->OnPopup = [this](TObject* s) { pupReferentiePopup(s); };
    if (controls_.statusBar) controls_.statusBar->SetPopupMenu(menu);
  }
  // The base form frees the panels after this part of the window is gone; their resizes stop here.
  const std::weak_ptr<int> alive = host_.lifeToken();
  for (TDockablePanel* panel : {controls_.partnerPane, controls_.childPane, controls_.parentPane, controls_.familyPane}) {
    if (!panel) continue;
    // The handler holds its own copy of the token and tests it before touching this object.
    panel->OnResize = [this, alive](TObject* s) {
      if (!alive.expired()) dpGezinResize(s);
    };
    // The dock keeps the same least height when it shares too little room among the panels.
    panel->SetConstraints({0, kMinPanelHeight, 0, 0});
  }
}

// Each panel keeps at least 32 pixels; the deficit is taken from the panel below it, that of the
// last panel from the children panel, each from the heights as they are at that moment.
void PersoonNavigation::dpGezinResize(TObject*) {
  const Controls& c = controls_;
  TDockablePanel* panels[] = {c.partnerPane, c.childPane, c.parentPane, c.familyPane};
  TDockablePanel* donors[] = {c.childPane, c.parentPane, c.familyPane, c.childPane};
  // The heights are passed around between all four panels, so nothing is done unless each of them
  // is there.
  for (TDockablePanel* p : panels)
    if (!p) return;
  // The handlers are taken off during the changes, as setting a height can raise a resize and
  // enter this method again.
  std::vector<TNotifyEvent> handlers;
  for (TDockablePanel* p : panels) {
    handlers.push_back(p->OnResize);
    p->OnResize = nullptr;
  }
  for (int i = 0; i < 4; ++i) {
    // Read at the panel's own turn, after earlier panels took their share. With partners at 20 and
    // children at 40, partners go to 32 and children to 40 + (20 - 32) = 28; at their turn
    // children go to 32 and parents lose 4.
    const int height = panels[i]->Height();
    if (height >= kMinPanelHeight) continue;
    panels[i]->SetHeight(kMinPanelHeight);
    donors[i]->SetHeight(donors[i]->Height() + (height - kMinPanelHeight));
  }
  // Put back in the order they were saved, one for each panel.
  for (int i = 0; i < 4; ++i) panels[i]->OnResize = handlers[static_cast<size_t>(i)];
}

UnicodeString PersoonNavigation::VerwantCaption(const PEREL& entry, int kind) {
  if (!tree_ || !persoon) return UnicodeString();
  UnicodeString caption;
  const UnicodeString relation =
      tree_->Relaties().GetRelatieOmschrijving(persoon->Persoon, entry.Persoon, kind, UnicodeString(), false, false);
  // The space comes only with a relation text, so a caption without one starts directly with the
  // person.
  if (!relation.IsEmpty()) caption = relation + u" ";
  return caption + tree_->Teksten().GetPersoonTekst(entry.Persoon, false);
}

void PersoonNavigation::VulVerwantenMenu(TComponent* owner, TMenuItem* menu, const PERSOON_RELATIE& list,
                                   const TNotifyEvent& click, int kind, int filter) {
  if (!menu) return;
  // Emptied first, or filling the menu again would double its entries.
  menu->Clear();
  for (uint32_t i = 0; i < list.Count(); ++i) {
    const PEREL& entry = list[i];
    if (filter != 2 && entry.Persoon.Sex != filter) continue;
    auto* item = new TMenuItem(owner);
    item->SetCaption(VerwantCaption(entry, kind));
    // The position in the whole list, not among the items shown: for a woman and two men, filter 1
    // gives Tags 1 and 2. The Goto handlers index the unfiltered list with it.
    item->Tag = static_cast<int>(i);
    item->OnClick = click;
    menu->Add(item);
  }
}

void PersoonNavigation::VulVerwantenPopup(TComponent* owner, TPopupMenu* menu, const PERSOON_RELATIE& list,
                                    const TNotifyEvent& click, int kind, int filter) {
  if (menu) VulVerwantenMenu(owner, menu->Items(), list, click, kind, filter);
}
