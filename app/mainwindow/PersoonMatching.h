#pragma once
// The main window's part of the online matching: the scheduler of the request queue, the
// exchanges with the relay and the matching service, and the refresh of what they change.
#include <cstdint>
#include <memory>
#include <string>

#include "app/mainwindow/OnlineResultViewService.h"
#include "app/mainwindow/PersoonMatchingHost.h"
#include "app/mainwindow/PersoonMatchingService.h"
#include "app/mainwindow/PointerView.h"
#include "platform/runtime/UnicodeString.h"

class PersonComplete;
class Stamboom;
class TMenuItem;
class TObject;

class PersoonMatching final : public PersoonMatchingService {
 public:
  PersoonMatching(PersoonMatchingHost& host, OnlineResultViewService& onlineResult, PointerView<Stamboom> tree,
                  PointerView<PersonComplete> person)
      : host_(host), onlineResult_(onlineResult), tree_(tree), persoon(person) {}
  PersoonMatching(const PersoonMatching&) = delete;
  PersoonMatching& operator=(const PersoonMatching&) = delete;

  // The test menu's pause item: in the hidden mode matching starts paused until its tag is 1.
  void SetPauseItem(const TMenuItem* pause) { pauseItem_ = pause; }

  void SetOnlineMatchingState();
  void NextMatchRequestDirect();
  void NextMatchRequestViaMovar();
  void RequestAccessTokenViaMovar(uint32_t persoon, const std::string& key, const std::string& json);
  void MatchRequestDirect(const std::string& key, const std::string& json);
  void MatchRequestDirectTerminate(class Movar& ended);
  void AccessTokenViaMovarTerminate(class Movar& ended);
  void MatchRequestViaMovarTerminate(class Movar& ended);
  void RefreshMatchPersoon(uint32_t persoon);
  void UpdateMyHeritageMonitor();
  // The idle step's part: the monitor's status while it is shown.
  void MatchIdleStep() override;
  void ButMovarMatchClick(TObject* sender) override;
  void MitMyHeritageMonitorClick(TObject* sender);
  // The tree closes (abort) or opens (matching may run again).
  void StopMovar();
  void SetMovarStopping(bool stopping);
  static UnicodeString GetMatchRelationText(int relationship);
  static UnicodeString GetMatchReasonText(int reason);
  class ThreadMovar& MovarHolder();
  class MyHeritageAccessToken& AccessToken();

 private:
  void MatchMonitorLine(const UnicodeString& text, bool timeStamp);
  // Whether a terminate handler may touch the queue and the state.
  bool MatchAnswerWanted();
  // Stops after an answer: 3 empties the queue, 2 keeps it for when matching runs again.
  bool StopOnMatchState();
  PersoonMatchingHost& host_;
  OnlineResultViewService& onlineResult_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
  const TMenuItem* pauseItem_ = nullptr;
  std::shared_ptr<class ThreadMovar> movar_;
  std::shared_ptr<class MyHeritageAccessToken> accessToken_;
};
