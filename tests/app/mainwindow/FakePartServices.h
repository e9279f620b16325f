/*
 * Stands in for the services that a window part calls on its neighbours, so a test can build that
 * part without them. Commands, fills and event handlers have empty bodies: they change no state
 * and record no call, so a test can't ask afterwards whether one was made. The kinship service
 * also has to return references, so it owns the objects behind them. A pure virtual method added
 * to one of the interfaces must get an override here too, or its struct becomes abstract and can't
 * be created.
 */
#pragma once
// Services of the main window's other parts for a part tested alone: each does nothing, so that
// the part under test shows only what it does itself.
#include <vector>

#include "app/mainwindow/OnlineResultViewService.h"
#include "app/mainwindow/PersoonBladwijzersService.h"
#include "app/mainwindow/PersoonGroepenService.h"
#include "app/mainwindow/PersoonKinshipService.h"
#include "app/mainwindow/PersoonNavigationService.h"
#include "app/mainwindow/PersoonPanelService.h"
#include "app/mainwindow/PersoonTabFeitService.h"
#include "kinship/Relation.h"
#include "kinship/objVerwantenLijst.h"
#include "kinship/thrReference.h"

namespace mainwindowtest {

struct NoNavigation final : PersoonNavigationService {
  void GotoOudersClick(TObject*) override {}
  void GotoPartnerClick(TObject*) override {}
  void GotoKindClick(TObject*) override {}
  void GotoGezinClick(TObject*) override {}
  // Adds no items: the menu passed in keeps just what it held before the call.
  void VulVerwantenMenu(TComponent*, TMenuItem*, const PERSOON_RELATIE&, const TNotifyEvent&, int, int) override {}
  void VulVerwantenPopup(TComponent*, TPopupMenu*, const PERSOON_RELATIE&, const TNotifyEvent&, int, int) override {}
  void UpdateReferentiePersoon() override {}
  void StepHistory(bool) override {}
  void UpdateHints() override {}
  void UnlinkOuderKind(uint32_t, int, uint32_t, const PEREL&, int) override {}
};

struct NoBookmarks final : PersoonBladwijzersService {
  void FillBladwijzerCaptions() override {}
  void RemoveBladwijzer(uint32_t) override {}
  void MenuPersoonMaakTabClick(TObject*) override {}
  void MitTabPersoon1Click(TObject*) override {}
};

struct NoOnlineResult final : OnlineResultViewService {
  void ShowMatchResult(int) override {}
  void SizeOnlineResultButton() override {}
};

struct NoGroups final : PersoonGroepenService {
  void FillTabGroepen() override {}
  void GrdGroepSelectionChanged(TObject*, int, int, int, int) override {}
  // The key comes by reference and is left as it was, so a caller that reads it back finds the
  // value it passed.
  void GrdGroepPersonenKeyUp(TObject*, uint16_t&, TShiftState) override {}
};

struct NoKinship final : PersoonKinshipService {
  void StartVerwanten(const PERSOON_REC&) override {}
  void FillVerwanten() override {}
  void RefreshLevensloop() override {}
  void FitLifeCourseColumns() override {}
  // Hands out a writable list from a const method, so what one caller puts in it is still there
  // for the next.
  objVerwantenLijst& Lijst() const override { return list_; }
  const std::vector<Verwanten::LevensloopRegel>& LevensloopRegels() const override { return lines_; }
  const AscentList& LeftPath() const override { return path_; }
  // The same object as LeftPath returns, so both sides compare equal, down to their address.
  const AscentList& RightPath() const override { return path_; }
  ThreadVerwanten& Worker() override { return worker_; }

 private:
  // Mutable because Lijst() is const yet returns a non-const reference.
  mutable objVerwantenLijst list_;
  std::vector<Verwanten::LevensloopRegel> lines_;
  AscentList path_{nullptr, 0, 0};
  // Lives as long as this struct; a reference from Worker() must not be used after that.
  ThreadVerwanten worker_;
};

struct NoFacts final : PersoonTabFeitService {
  void AdjustGrdFeitColumns() override {}
  void GrdFeitEndColumnSize(TObject*, int) override {}
  void FeitWijzigenClick(TObject*) override {}
  void FeitVerwijderenClick(TObject*) override {}
};

struct NoPanel final : PersoonPanelService {
  void SetNoteImage(const char*, const char*) override {}
  void _CODEKeyUp(TObject*, uint16_t&, TShiftState) override {}
  void CheckClick(TObject*) override {}
};

// The panel's services, all doing nothing.
struct NoPanelServices {
  // Held by value, so this struct must outlive the part that was given references to its members.
  NoNavigation navigation;
  NoBookmarks bookmarks;
  NoOnlineResult onlineResult;
  NoGroups groups;
  NoKinship kinship;
  NoFacts facts;
};

}  // namespace mainwindowtest
