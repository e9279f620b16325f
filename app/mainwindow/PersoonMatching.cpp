// The main window's part of the online matching: the idle steps that send the queued persons one
// at a time (directly to the matching service with a token from the relay, or wholly through the
// relay), the handlers of the answers, and the refresh of what an answer changes.
#include "app/mainwindow/PersoonMatching.h"

#include <algorithm>

#include "core/ExclusiveAccess.h"
#include "core/sFrmLog.h"
#include "matching/MatchRecords.h"
#include "matching/MovarMessage.h"
#include "matching/ThreadMovar.h"
#include "matching/objMatchAPI.h"
#include "matching/dialogs/sFrmMyHeritageMonitor.h"
#include "model/PersonComplete.h"
#include "platform/widgets/Menus.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "gedcom/MatchingPause.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"

namespace {

bool MonitorOn() { return nsOrvelin::ShowMatchMonitor; }
bool ExtraTracing() { return nsOrvelin::TestDiagnostics; }

bool Stopping(int state) { return state == MatchStatus::Offline || state == MatchStatus::NotUsed; }

void TraceStatus(int status, std::initializer_list<int> logged) {
  static const char16_t* const kTexts[] = {u"",
                                           u"Server: wait",
                                           u"Server: offline",
                                           u"Server: not used",
                                           u"Server: bad token",
                                           u"Server: bad request",
                                           u"Server: unknown error"};
  if (!ExtraTracing() || status < 1 || status > 6) return;
  if (std::find(logged.begin(), logged.end(), status) != logged.end()) FrmLog->Write(kTexts[status]);
}

// The relay for this build: the development relay is for test builds only.
std::string RelayAddress() {
  const bool development = !nsOrvelinSettings::PreferencesOnlineServicesMyHeritage.CallMyHeritageFromOrvelin &&
                           nsOrvelin::TestBuild;
  return (development ? nsOrvelin::RelayDevelopmentUrl() : nsOrvelin::RelayProductionUrl()).ToUtf8();
}

}  // namespace

ThreadMovar& PersoonMatching::MovarHolder() {
  if (!movar_) movar_ = std::make_shared<ThreadMovar>();
  movar_->SetMonitorSink([this](const UnicodeString& line) { MatchMonitorLine(line, true); });
  return *movar_;
}

MyHeritageAccessToken& PersoonMatching::AccessToken() {
  if (!accessToken_) accessToken_ = std::make_shared<MyHeritageAccessToken>();
  return *accessToken_;
}

UnicodeString PersoonMatching::GetMatchRelationText(int relationship) {
  switch (relationship) {
    case 0: return u"individual";
    case 1: return u"spouse";
    case 2: return u"parent";
    case 3: return u"child";
    case 6: return u"sibling";
    default: return u"unknown";
  }
}

UnicodeString PersoonMatching::GetMatchReasonText(int reason) {
  switch (reason) {
    case 2: return u"new data";
    case 3: return u"changed data";
    case 4: return u"expired data";
    case 5: return u"changed settings";
    case 6: return u"forced";
    default: return u"unknown";
  }
}

void PersoonMatching::MatchMonitorLine(const UnicodeString& text, bool timeStamp) {
  if (MonitorOn() && FrmMyHeritageMonitor) FrmMyHeritageMonitor->AddLine(text, timeStamp);
}

void PersoonMatching::SetOnlineMatchingState() {
  const auto& online = nsOrvelinSettings::PreferencesOnlineServices;
  int state = online.UseOnlineServices && online.UseMyHeritage ? MatchStatus::Online : MatchStatus::NotUsed;
  // In the hidden mode matching starts paused, until the test menu's pause item (tag 1) lets it go.
  const TMenuItem* pause = pauseItem_;
  if (state != MatchStatus::NotUsed && nsOrvelin::HiddenSwitchActive && pause && pause->Tag == 0) {
    state = MatchStatus::Offline;
  }
  nsOrvelin::OnlineMatchingState = state;
  // The person list's online-match column shows only while matching is in use.
  const int width = state == MatchStatus::NotUsed ? 0 : 50;
  nsProgrammaSettings::PersonsList.ColumnWidth[18] = width;
  nsProgrammaSettings::PersonsList.ColumnVWidth[18] = width;
  if (tree_) {
    if (state == MatchStatus::NotUsed) {
      MovarHolder().Stop(false);
      tree_->Matches().StopOnlineMatching();
    } else {
      tree_->Matches().OpenMatchWachtrij();
    }
  }
  nsOrvelin::RelayUrl = UnicodeString::FromUtf8(RelayAddress());
}

void PersoonMatching::StopMovar() {
  if (movar_) movar_->Abort();
}

void PersoonMatching::SetMovarStopping(bool stopping) { MovarHolder().SetStopping(stopping); }

// While a group is saved as a tree or exported (or an import or export runs), answers are left
// unprocessed: the tree is being written.
bool PersoonMatching::MatchAnswerWanted() {
  return tree_ && !nsOrvelin::SessionEnding && !MovarHolder().IsAborting() && !MatchingPause::AnyActive();
}

void PersoonMatching::NextMatchRequestDirect() {
  if (!tree_ || ExclusiveAccess || Stopping(nsOrvelin::OnlineMatchingState) || !MovarHolder().IsStopped()) return;
  std::vector<MatchVerzoek>& queue = tree_->Matches().GetMatchWachtrij();
  while (!queue.empty() && tree_->Personen().GetPersoonRec(queue.front().Persoon).Number == 0) {
    FrmLog->Write(u"Movar: persoon is inmiddels verwijderd");
    queue.erase(queue.begin());
  }
  if (queue.empty()) return;
  MatchVerzoek& entry = queue.front();
  if (MonitorOn()) {
    MatchMonitorLine(u"Request collection: " + IntToStr(static_cast<int64_t>(entry.Teller)), true);
    MatchMonitorLine(u"Start request matches for " + GetMatchRelationText(entry.Koppeling) + u": " +
                         IntToStr(static_cast<int64_t>(entry.Persoon)) + u" " + entry.Tekst,
                     true);
    MatchMonitorLine(u"Expected next request: " + entry.DatumTijd.Format(), true);
    MatchMonitorLine(u"Reason for requiring match: " + GetMatchReasonText(entry.Reden), true);
  }
  entry.InBehandeling = true;
  const uint32_t number = entry.Persoon;
  if (AccessToken().IsValid()) {
    MatchRequestDirect(entry.Sleutel.ToUtf8(), entry.Verzoek);
  } else {
    RequestAccessTokenViaMovar(number, entry.Sleutel.ToUtf8(), entry.Verzoek);
  }
  RefreshMatchPersoon(number);
}

void PersoonMatching::RequestAccessTokenViaMovar(uint32_t persoon, const std::string& key, const std::string& json) {
  MyHeritageAccessToken& token = AccessToken();
  if (token.GetAttempts() > MyHeritageAccessToken::kMaxAttempts) {
    FrmLog->Write(u"[FOUT] Maximum aantal pogingen voor het verkrijgen van een access token bereikt");
    nsOrvelin::OnlineMatchingState = MatchStatus::Offline;
    return;
  }
  const std::string envelope =
      movar::BuildEnvelope(5, movar::GuidText(tree_->GetStamboomRecord().Guid), persoon, std::string());
  ThreadMovar& holder = MovarHolder();
  holder.Stop(false);
  ThreadMovarData data;
  data.MessageType = 5;
  data.Tree = tree_;
  data.RequestKey = key;
  data.Json = json;
  data.AccessToken = &token;
  holder.Start({RelayAddress(), envelope, 5, true}, data, [this](Movar& ended) { AccessTokenViaMovarTerminate(ended); });
}

void PersoonMatching::MatchRequestDirect(const std::string& key, const std::string& json) {
  ThreadMovar& holder = MovarHolder();
  holder.Stop(false);
  const std::string url = movar::DirectMatchUrl(nsOrvelin::MatchingApiServer.ToUtf8(), key, AccessToken().GetToken().ToUtf8());
  ThreadMovarData data;
  data.MessageType = 4;
  data.Tree = tree_;
  data.AccessToken = &AccessToken();
  holder.Start({url, json, 4, false}, data, [this](Movar& ended) { MatchRequestDirectTerminate(ended); });
}

void PersoonMatching::NextMatchRequestViaMovar() {
  // The relay path too leaves the files alone while a recovery or repair owns them.
  if (!tree_ || ExclusiveAccess || Stopping(nsOrvelin::OnlineMatchingState) || !MovarHolder().IsStopped()) return;
  std::vector<MatchVerzoek>& queue = tree_->Matches().GetMatchWachtrij();
  if (queue.empty()) return;
  MatchVerzoek& entry = queue.front();
  entry.InBehandeling = true;
  const std::string envelope =
      movar::BuildEnvelope(3, movar::GuidText(tree_->GetStamboomRecord().Guid), entry.Persoon, entry.Verzoek);
  ThreadMovar& holder = MovarHolder();
  holder.Stop(false);
  ThreadMovarData data;
  data.MessageType = 4;
  data.Tree = tree_;
  data.AccessToken = &AccessToken();
  holder.Start({RelayAddress(), envelope, 4, true}, data, [this](Movar& ended) { MatchRequestViaMovarTerminate(ended); });
}

bool PersoonMatching::StopOnMatchState() {
  const int state = nsOrvelin::OnlineMatchingState;
  if (!Stopping(state)) return false;
  std::vector<MatchVerzoek>& queue = tree_->Matches().GetMatchWachtrij();
  if (state == MatchStatus::NotUsed) {
    queue.clear();
  } else {
    // A failure of the line or the server loses no request: the entry waits at the front for
    // matching to run again.
    for (MatchVerzoek& entry : queue) entry.InBehandeling = false;
  }
  if (persoon) RefreshMatchPersoon(persoon->PersoonNr);
  return true;
}

void PersoonMatching::MatchRequestDirectTerminate(Movar& ended) {
  if (!MatchAnswerWanted()) return;
  nsOrvelin::OnlineMatchingState = ended.GetStatus();
  std::vector<MatchVerzoek>& queue = tree_->Matches().GetMatchWachtrij();
  const std::unique_ptr<MyHeritageMatchComplete> result = ended.TakeResult();
  if (ended.GetStatus() == MatchStatus::Online) {
    if (result && !queue.empty()) {
      objMatchAPI(tree_).VerwerkResultaat(result.get(), queue.front().Persoon, queue.front().Reden,
                                             [this](const UnicodeString& line) { MatchMonitorLine(line, true); });
      MatchMonitorLine(u"Planned next request: " + objDatetime(PackedDate(result->Match.NextDate), objTime(result->Match.NextTime)).Format(), true);
      MatchMonitorLine(u"Finished request for matches", true);
      MatchMonitorLine(u" ", false);
    }
  } else {
    TraceStatus(ended.GetStatus(), {1, 2, 4, 5, 6});
  }
  MovarHolder().Stop(true);
  if (StopOnMatchState() || queue.empty()) return;
  const uint32_t number = queue.front().Persoon;
  queue.erase(queue.begin());
  RefreshMatchPersoon(number);
}

void PersoonMatching::AccessTokenViaMovarTerminate(Movar& ended) {
  if (!MatchAnswerWanted()) return;
  nsOrvelin::OnlineMatchingState = ended.GetStatus();
  const std::unique_ptr<MyHeritageMatchComplete> result = ended.TakeResult();
  MyHeritageAccessToken& token = AccessToken();
  if (ended.GetStatus() != MatchStatus::Online) {
    TraceStatus(ended.GetStatus(), {1, 2, 3, 4});
    MovarHolder().Stop(true);
    if (!StopOnMatchState()) {
      for (MatchVerzoek& entry : tree_->Matches().GetMatchWachtrij()) entry.InBehandeling = false;
    }
    return;
  }
  objMatchAPI(tree_).VerwerkToken(result.get(), token);
  MovarHolder().Stop(true);
  if (!token.IsValid()) {
    token.IncAttempts();
    // The entry stays at the front; the next idle step asks again.
    for (MatchVerzoek& entry : tree_->Matches().GetMatchWachtrij()) entry.InBehandeling = false;
    return;
  }
  token.ResetAttempts();
  const ThreadMovarData data = MovarHolder().GetData();
  MatchRequestDirect(data.RequestKey, data.Json);
}

void PersoonMatching::MatchRequestViaMovarTerminate(Movar& ended) {
  if (!MatchAnswerWanted()) return;
  nsOrvelin::OnlineMatchingState = ended.GetStatus();
  std::vector<MatchVerzoek>& queue = tree_->Matches().GetMatchWachtrij();
  const std::unique_ptr<MyHeritageMatchComplete> result = ended.TakeResult();
  if (ended.GetStatus() == MatchStatus::Online) {
    if (!queue.empty()) objMatchAPI(tree_).VerwerkResultaat(result.get(), queue.front().Persoon, queue.front().Reden);
  } else {
    TraceStatus(ended.GetStatus(), {1, 2, 4});
  }
  MovarHolder().Stop(true);
  if (StopOnMatchState() || queue.empty()) return;
  const uint32_t number = queue.front().Persoon;
  RefreshMatchPersoon(number);
  queue.erase(queue.begin());
}

void PersoonMatching::RefreshMatchPersoon(uint32_t number) {
  if (!tree_) return;
  if (persoon && persoon->PersoonNr == number) {
    persoon->Match = tree_->Matches().GetMatches(number, 1);
    persoon->ValueAddsRecord = tree_->Matches().GetValueAdds(persoon->Match, 1);
    persoon->ValueAddsSmart = tree_->Matches().GetValueAdds(persoon->Match, 2);
    onlineResult_.ShowMatchResult(0);
  }
  host_.UpdateInterface();
}

void PersoonMatching::UpdateMyHeritageMonitor() {
  if (!FrmMyHeritageMonitor) return;
  MyHeritageMonitorStatus status;
  status.RateLimiting = &MovarHolder().GetRateLimiting();
  status.State = nsOrvelin::OnlineMatchingState;
  status.QueueOpen = tree_ && tree_->Matches().IsOnlineMatchingActive();
  status.TokenExpiry = AccessToken().GetExpiry();
  status.QueueLength = tree_ ? static_cast<int32_t>(tree_->Matches().GetMatchWachtrij().size()) : 0;
  FrmMyHeritageMonitor->SetStatus(status);
}

void PersoonMatching::MatchIdleStep() {
  if (MonitorOn() && FrmMyHeritageMonitor && FrmMyHeritageMonitor->Visible()) UpdateMyHeritageMonitor();
}

void PersoonMatching::ButMovarMatchClick(TObject*) {
  if (!tree_ || !persoon) return;
  const bool shift = KeyState::IsKeyDown(VK_SHIFT);
  tree_->Matches().AddMatchWachtrij(persoon->PersoonNr, shift ? MatchReden::Handmatig : MatchReden::Geforceerd, 4,
                                       false);
}

void PersoonMatching::MitMyHeritageMonitorClick(TObject*) {
  if (!MonitorOn()) return;
  // Made through CreateForm: only such a form can be shown.
  if (!FrmMyHeritageMonitor) FrmMyHeritageMonitor = CreateForm<TFrmMyHeritageMonitor>(host_.PartOwner());
  FrmMyHeritageMonitor->SetStamboom(tree_);
  UpdateMyHeritageMonitor();
  FrmMyHeritageMonitor->Show();
}
