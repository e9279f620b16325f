#pragma once
// The main window's free windows and help: the window list, the tree finder, the calendar, the
// person-list window following the current person, the value-list window, the log, the about box
// and the help.
#include <cstdint>

#include "app/mainwindow/PersoonWindowsHost.h"
#include "app/mainwindow/PersoonWindowsService.h"
#include "app/mainwindow/PointerView.h"

class PersonComplete;
class PersoonNavigationService;
class Stamboom;
class TObject;
struct ValueListRequest;

class PersoonWindows final : public PersoonWindowsService {
 public:
  PersoonWindows(PersoonWindowsHost& host, PersoonNavigationService& navigation, PointerView<Stamboom> tree,
                 PointerView<PersonComplete> person)
      : host_(host), navigation_(navigation), tree_(tree), persoon_(person) {}
  PersoonWindows(const PersoonWindows&) = delete;
  PersoonWindows& operator=(const PersoonWindows&) = delete;

  void ShowWindowList() override;
  void Venster1Click(TObject* sender);
  // The tree finder: a new finder window each time.
  void ActBestandZoekStambomenExecute(TObject* sender);
  void ActHelpExecute(TObject* sender);
  void ActInformatieExecute(TObject* sender);
  void mitLogClick(TObject* sender);
  // The calendar; after a rebuild the open calendar refills when what it shows changed.
  void ActVensterKalenderExecute(TObject* sender);
  void RefreshCalendar();
  // The person-list window's row follows the current person.
  void FollowInPersonListWindow();
  // The value-list window of kind 5: the one window (made on first use) on the request's list.
  bool ShowValueList(const ValueListRequest& request) override;
  // Window registry questions of the tree commands.
  bool IsWindowKindVisible(int kind) const;
  void CloseRegisteredWindows();
  void CloseHelp();

 private:
  PersoonWindowsHost& host_;
  PersoonNavigationService& navigation_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon_;
};
