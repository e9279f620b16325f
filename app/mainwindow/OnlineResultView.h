#pragma once
// The main window's online result view: the result button on the person panel, its menu item,
// and the hidden mode's online tab.
#include <array>
#include <cstdint>

#include "app/mainwindow/OnlineResultViewHost.h"
#include "app/mainwindow/OnlineResultViewService.h"
#include "app/mainwindow/PointerView.h"
#include "platform/widgets/Component.h"

class PersonComplete;
class Stamboom;
class TControl;
class TEdit;
class TMenuItem;
class TPanel;
class TTabSheet;
class TTimer;
class TTreeView;
class TWinControl;

class OnlineResultView final : public OnlineResultViewService {
 public:
  // The matching shows its answers here, so the view is made first and is handed the matching's
  // request for its match button.
  OnlineResultView(OnlineResultViewHost& host, TNotifyEvent requestMatch, PointerView<Stamboom> tree,
                   PointerView<PersonComplete> person)
      : host_(host), requestMatch_(std::move(requestMatch)), tree_(tree), persoon(person) {}
  OnlineResultView(const OnlineResultView&) = delete;
  OnlineResultView& operator=(const OnlineResultView&) = delete;

  // The window's controls the view stands in or follows.
  struct Controls {
    TWinControl* personPanel = nullptr;  // the result button's parent
    TEdit* namePrefix = nullptr;         // the button stands at its right edge
    TTabSheet* onlineTab = nullptr;      // the hidden mode's tab "Online informatie"
    TMenuItem* dropMatches = nullptr;
    TTimer* blink = nullptr;             // blinks the "?" while the person is queued
  };
  // Makes the result button and the online tab's contents, once.
  void BuildOnlineResult(const Controls& controls);
  // Brings the button, the menu item and the online tab up to date; a reason other than 0 queues
  // the person and its close relatives with that reason.
  void ShowMatchResult(int reason) override;
  void ButOnlineResultClick(TObject* sender);
  void ButOnlineResultMouseEnter(TObject* sender);
  void ButOnlineResultMouseLeave(TObject* sender);
  void TimerMovarTimer(TObject* sender);
  // Opens the current person's result page in the browser.
  void MenuPersoonOnlineZoekresultaatClick(TObject* sender);
  // Width to the caption, right edge on that of the name prefix.
  void SizeOnlineResultButton() override;

 private:
  void ShowMatchTab(int state);
  static void StyleOnlineResultButton(TPanel& button, bool queued, int32_t count);
  void FillMatchResultTree();

  OnlineResultViewHost& host_;
  TNotifyEvent requestMatch_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
  Controls controls_;
  TPanel* button_ = nullptr;
  TTreeView* resultTree_ = nullptr;
  // The tab's value controls, one for each of its rows.
  std::array<TControl*, 8> rowValues_{};
};
