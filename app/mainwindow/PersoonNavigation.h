#pragma once
// The main window's relations and navigation: linking and unlinking parents and children and the
// certainty of links, the reference person, the history of persons shown, and the moves to
// relatives (and the menus that offer them), through the person list and to the summary card.
#include <cstdint>

#include "app/mainwindow/PersoonBladwijzersService.h"
#include "app/mainwindow/PersoonKinshipService.h"
#include "app/mainwindow/PersoonNavigationHost.h"
#include "app/mainwindow/PersoonNavigationService.h"
#include "app/mainwindow/PersoonStatusBarService.h"
#include "app/mainwindow/PointerView.h"
#include "platform/widgets/Controls.h"

class PERSOON_RELATIE;
class PersonComplete;
class Stamboom;
class TAdvStringGrid;
class TComponent;
class TDockablePanel;
class THTMLStatusBar;
class TMenuItem;
class TPageControl;
class TPopupMenu;

class PersoonNavigation final : public PersoonNavigationService {
 public:
  PersoonNavigation(PersoonNavigationHost& host, PersoonKinshipService& kinship, PersoonBladwijzersService& bookmarks,
                    PersoonStatusBarService& status, PointerView<Stamboom> tree, PointerView<PersonComplete> person)
      : host_(host), kinship_(kinship), bookmarks_(bookmarks), status_(status), tree_(tree), persoon(person) {}
  PersoonNavigation(const PersoonNavigation&) = delete;
  PersoonNavigation& operator=(const PersoonNavigation&) = delete;

  // The window's controls the part works on.
  struct Controls {
    TPopupMenu* historyMenu = nullptr;  // the reference person and the persons visited
    TPageControl* bookmarkTabs = nullptr;
    THTMLStatusBar* statusBar = nullptr;
    // The relatives panes of the dock: partners, children, parents, family.
    TDockablePanel* partnerPane = nullptr;
    TDockablePanel* childPane = nullptr;
    TDockablePanel* parentPane = nullptr;
    TDockablePanel* familyPane = nullptr;
    TAdvStringGrid* children = nullptr;
    TAdvStringGrid* parents = nullptr;
  };
  void SetControls(const Controls& controls) { controls_ = controls; }

  // Back (or forward) through the persons visited: the current person goes on the other history.
  void StepHistory(bool back) override;
  void ButPrevOudClick(TObject* sender);
  void ButNextClick(TObject* sender);
  void ActGotoVorigePersoonExecute(TObject* sender);
  void ActGotoVolgendePersoonExecute(TObject* sender);
  void ActGotoVaderExecute(TObject* sender);
  void ActGotoMoederExecute(TObject* sender);
  void MenuVensterSamenvattingClick(TObject* sender);
  void MenuVensterPersonenlijstClick(TObject* sender);
  void UnlinkOuderKind(uint32_t parent, int partnerPosition, uint32_t child, const struct PEREL& link,
                       int presetAnswer) override;
  void PartnerZekerClick(TObject* sender);
  void KindZekerClick(TObject* sender);
  void OuderZekerClick(TObject* sender);
  void MaakReferentiePersoon(const struct PERSOON_REC& record);
  void UpdateReferentiePersoon() override;
  void MenuPersoonMaakReferentiepersoonClick(TObject* sender);
  void MenuStamboomReferentieOpheffenClick(TObject* sender);
  void ButHomeOldClick(TObject* sender);
  void ForgetPersoon(const struct PERSOON_REC& record);
  void pupReferentiePopup(TObject* sender);
  void GotoOudersClick(TObject* sender) override;
  void GotoGezinClick(TObject* sender) override;
  void GotoPartnerClick(TObject* sender) override;
  void GotoKindClick(TObject* sender) override;
  // The relatives buttons: 'V' the first parent not female, 'M' the first female one, 'P' the
  // first partner, 'K' the first child, 'G' the next of the family (after the last the first).
  void GotoRelative(char which);
  // Ctrl+Up and Ctrl+Down (and their two actions): the person before or after the current one in
  // the person list's view.
  void GotoViewNeighbour(int step);
  uint32_t RelativeOfButton(char which) const;
  void ButGotoVaderClick(TObject* sender);
  void ButGotoMoederClick(TObject* sender);
  void ButGotoPartnerClick(TObject* sender);
  void ButGotoKindClick(TObject* sender);
  void ButGotoGezinClick(TObject* sender);
  void ConnectRelationsHandlers();
  // Fills a menu with the relatives of a list: the relation in words and the display text, Tag the
  // position; `filter` a sex code (0 woman, 1 man) or 2 for every entry.
  void VulVerwantenMenu(TComponent* owner, TMenuItem* menu, const PERSOON_RELATIE& list, const TNotifyEvent& click,
                        int kind, int filter) override;
  void VulVerwantenPopup(TComponent* owner, TPopupMenu* menu, const PERSOON_RELATIE& list, const TNotifyEvent& click,
                         int kind, int filter) override;
  // The hints of the bookmark bar and the status bar.
  void UpdateHints() override;
  void dpGezinResize(TObject* sender);

 private:
  void ChangeParentChildLink(const struct PEREL& entry, uint8_t parentSex, int tag);
  void AfterReferenceChange();
  void GotoRelativeAt(const class PERSOON_RELATIE& list, int index);
  UnicodeString VerwantCaption(const struct PEREL& entry, int kind);

  PersoonNavigationHost& host_;
  PersoonKinshipService& kinship_;
  PersoonBladwijzersService& bookmarks_;
  PersoonStatusBarService& status_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
  Controls controls_;
};
