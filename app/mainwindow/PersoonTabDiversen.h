#pragma once
// The tab "Diversen" of the person window: the research, publication and presentation marks and
// the permission note, built, laid out and filled by the part.
#include "app/mainwindow/NamedControls.h"
#include "app/mainwindow/PersoonEditMenuService.h"
#include "app/mainwindow/PersoonPanelService.h"
#include "app/mainwindow/PersoonShellCommandsService.h"
#include "app/mainwindow/PersoonTabDiversenHost.h"
#include "app/mainwindow/PointerView.h"

class PersonComplete;
class TPanel;
class TTabSheet;

// The window's controls the tab works on: the sheet whose image shows the marks, and the panel
// the part builds its controls on.
struct PersoonTabDiversenControls {
  TTabSheet* tab = nullptr;
  TPanel* panel = nullptr;
};

class PersoonTabDiversen final {
 public:
  // `panel`: the completion and the commit of a clicked mark, shared with the panel's tabs;
  // `shellCommands`: the colour dialog of the person.
  PersoonTabDiversen(PersoonTabDiversenHost& host, PersoonPanelService& panel, PersoonEditMenuService& editMenu,
                     PersoonShellCommandsService& shellCommands, PointerView<PersonComplete> person)
      : host_(host), panel_(panel), editMenu_(editMenu), shellCommands_(shellCommands), persoon(person) {}
  PersoonTabDiversen(const PersoonTabDiversen&) = delete;
  PersoonTabDiversen& operator=(const PersoonTabDiversen&) = delete;

  void SetControls(const PersoonTabDiversenControls& controls) { controls_ = controls; }
  // Makes the tab's controls on its panel and connects their events.
  void BuildTabDiversen();
  void LayoutTabDiversen();
  // The tab's image and note for the current person, then UpdateTabDiversen.
  void FillTabDiversen();
  // The heading's colour, the tab's image and the presentation sample after the marks as shown.
  void UpdateTabDiversen();

 private:
  PersoonTabDiversenHost& host_;
  PersoonPanelService& panel_;
  PersoonEditMenuService& editMenu_;
  PersoonShellCommandsService& shellCommands_;
  PointerView<PersonComplete> persoon;
  PersoonTabDiversenControls controls_;
  NamedControls named_;
};
