#pragma once
// The tab "Huwelijk" of the person window: shown while the person has a relation of a known form,
// its caption and sub-tabs by that form, and its layout by the font size. Its fields are built
// with the panel's other tabs; the part finds them by name among the panel's.
#include <cstdint>

#include "app/mainwindow/NamedControls.h"
#include "app/mainwindow/PersoonEventTabs.h"
#include "app/mainwindow/PersoonTabRelatieHost.h"
#include "app/mainwindow/PersoonTabRelatieService.h"
#include "app/mainwindow/PointerView.h"

class PersonComplete;
class TPageControl;
class TTabSheet;
class TToolButton;
class TWinControl;

// The window's controls the tab works on.
struct PersoonTabRelatieControls {
  TPageControl* pages = nullptr;  // the person's pages, the tab among them
  PersoonEventTab relation;
  TToolButton* partnerButton = nullptr;  // released when the tab is filled
  // The tab's sub-tabs and the panels on them.
  TPageControl* relationPages = nullptr;
  TTabSheet* firstSubTab = nullptr;
  TTabSheet* secondSubTab = nullptr;
  TTabSheet* endSubTab = nullptr;
  TWinControl* bannsPanel = nullptr;
  TWinControl* churchPanel = nullptr;
  TWinControl* dissolutionPanel = nullptr;
  TWinControl* divorcePanel = nullptr;
};

class PersoonTabRelatie final : public PersoonTabRelatieService {
 public:
  // `named`: the controls the panel built on its tabs, this one's among them.
  PersoonTabRelatie(PersoonTabRelatieHost& host, const NamedControls& named, PointerView<PersonComplete> person)
      : host_(host), named_(named), persoon(person) {}
  PersoonTabRelatie(const PersoonTabRelatie&) = delete;
  PersoonTabRelatie& operator=(const PersoonTabRelatie&) = delete;

  void SetControls(const PersoonTabRelatieControls& controls) { controls_ = controls; }
  void FillTabRelatie() override;
  void LayoutTabRelatie();
  // The tab comes forward again with a relation after it had to be hidden while shown.
  bool RelationTabWanted() const { return relationTabWanted_; }
  void SetRelationTabWanted(bool wanted) override { relationTabWanted_ = wanted; }

 private:
  uint16_t CurrentRelationForm() const;
  void ArrangeSubTabs(uint16_t form);

  PersoonTabRelatieHost& host_;
  const NamedControls& named_;
  PointerView<PersonComplete> persoon;
  PersoonTabRelatieControls controls_;
  // The tab was the page shown when it had to be hidden; the field events clear it when another
  // page is chosen.
  bool relationTabWanted_ = false;
};
