#pragma once
// The main window's online result view: the result button on the person panel, its menu item,
// and the hidden mode's online tab.
#include <cstdint>

#include "app/mainwindow/PersoonPart.h"

class OnlineResultView : public PersoonPart {
 public:
  using PersoonPart::PersoonPart;

  void BuildOnlineResult();
  // Brings the button, the menu item and the online tab up to date; a reason other than 0 queues
  // the person and its close relatives with that reason.
  void ShowMatchResult(int reason);
  void ButOnlineResultClick(TObject* sender);
  void ButOnlineResultMouseEnter(TObject* sender);
  void ButOnlineResultMouseLeave(TObject* sender);
  void TimerMovarTimer(TObject* sender);
  // Opens the current person's result page in the browser.
  void MenuPersoonOnlineZoekresultaatClick(TObject* sender);
  // Width to the caption, right edge on that of the name prefix.
  void SizeOnlineResultButton();

 private:
  void ShowMatchTab(int state);
  static void StyleOnlineResultButton(class TPanel& button, bool queued, int32_t count);
  void FillMatchResultTree();
};
