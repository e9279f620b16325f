// The online result view of the main window: the result button on the person panel (the number of
// matches, or a blinking "?" while the person waits in the queue) with its hint, and the hidden
// mode's tab "Online informatie" with the stored match record's raw values and a result tree.
#include "app/mainwindow/OnlineResultView.h"

#include <utility>

#include "core/Translate.h"
#include "matching/MatchRecords.h"
#include "model/PersonComplete.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/Timer.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFiles.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "ui/sFrmHint.h"

namespace {

// Presents the online match state of the current person on a small button and, with the hidden
// switch on, on a tab of raw values. BuildOnlineResult makes the controls and has to run first.
// ShowMatchResult then decides what is visible, styles and sizes the button, steers the blink
// timer and refills the result tree. The button's handlers look at the tree and person pointers
// again when they fire, so a click acts on the person that is current at that moment.
UnicodeString Num(int64_t value) { return IntToStr(value); }

constexpr TColor kMoneyGreen = RGB(192, 220, 192);
constexpr TColor kFoundGreen = RGB(0, 207, 0);
constexpr TColor kGreyText = RGB(153, 153, 153);
constexpr int kQueuedImage = 21;
constexpr int kOnlineImage = 22;

// The owner frees the control along with its other components, so the returned pointer may be kept
// or dropped but not deleted. The bounds are relative to the parent, not to the window.
template <class T>
T* Make(TComponent* owner, TWinControl* parent, const char* name, TBounds bounds) {
  auto* control = new T(owner);
  control->SetName(UnicodeString(name));
  control->SetParent(parent);
  control->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  return control;
}

// One row of the tab: a caption and the control that shows the value.
struct ValueRow {
  const char* label;
  const char16_t* caption;
  const char* value;
  bool edit;
};

// A row's position here is also its index in rowValues_ and in the texts of ShowMatchTab, so
// adding, dropping or moving a row means changing those too. rowValues_ has room for eight. The
// edit flag picks a read-only edit, whose text can be selected and copied, instead of a label.
constexpr ValueRow kRows[] = {
    {"LblMovarStatus", u"Link", "EdtMovarStatus", true},   {"LblRequestId", u"Request id", "EdtRequestId", true},
    {"LblCall", u"Call", "EdtCall", true},                 {"LblCallNext", u"Next call", "EdtCallNext", true},
    {"LblMatches", u"Matches", "LblMatchesValue", false},  {"LblSearched", u"Searched", "LblSearchedValue", false},
    {"LblError", u"Error", "LblErrorValue", false},        {"LblWait", u"Wait", "LblWaitValue", false},
};

UnicodeString Bool(bool on) { return on ? u"true" : u"false"; }

UnicodeString MomentText(uint32_t date, uint32_t time) {
  return objDatetime(PackedDate(date), objTime(time)).Format();
}

// The three status lines of a section, each only when its condition counter is not 0.
void AddStatusLines(TTreeNodes& items, TTreeNode* parent, const int32_t (&tested)[3], const int32_t (&shown)[3]) {
  static const char16_t* const kNames[] = {u"Confirmed", u"Pending", u"Rejected"};
  // One index ties name, condition and number together. With equal arrays of {2, 0, 1} the lines
  // are, before translation, "Confirmed: 2" and "Rejected: 1", and the pending line is left out.
  for (int i = 0; i < 3; ++i)
    if (tested[i] != 0) items.AddChild(parent, Tr(kNames[i]) + u": " + Num(shown[i]));
}

void AddDetails(TTreeNodes& items, TTreeNode* parent, const std::vector<MyHeritageValueAdd>& adds) {
  // Without additions there is no "Details" node at all, so the tree has no empty branch.
  if (adds.empty()) return;
  TTreeNode* details = items.AddChild(parent, Tr(u"Details"));
  for (const MyHeritageValueAdd& add : adds)
    items.AddChild(details, Tr(add.Modifier == 0 ? u"nieuw" : u"aanvulling") + u" " +
                                StamboomMatches::GetValueAddFactorNaam(add.Factor));
}

// Untranslated, the name "Smart matches" with score 12 gives "Smart matches (score: 12)".
UnicodeString SectionCaption(const char16_t* name, int32_t score) {
  return Tr(name) + u" (" + Tr(u"score") + u": " + Num(score) + u")";
}

}  // namespace

void OnlineResultView::BuildOnlineResult(const Controls& controls) {
  // The button doubles as the mark that building is done: a second call changes nothing, not even
  // the stored controls.
  if (button_) return;
  controls_ = controls;
  TComponent* owner = host_.PartOwner();
  // These bounds are provisional; SizeOnlineResultButton moves the button to the name prefix once
  // there is a caption to measure.
  auto* button = Make<TPanel>(owner, controls_.personPanel, "ButOnlineResult", {0, 24, 17, 14});
  button_ = button;
  button->SetBevelOuter(bvNone);
  button->SetVisible(false);
  // The handlers hold a plain pointer to this view, so the view must live as long as the controls
  // can still fire events.
  button->OnClick = [this](TObject* sender) { ButOnlineResultClick(sender); };
  button->OnMouseEnter = [this](TObject* sender) { ButOnlineResultMouseEnter(sender); };
  button->OnMouseLeave = [this](TObject* sender) { ButOnlineResultMouseLeave(sender); };
  if (TTimer* timer = controls_.blink) {
    timer->SetInterval(1000);
    timer->OnTimer = [this](TObject* sender) { TimerMovarTimer(sender); };
  }

  TTabSheet* tab = controls_.onlineTab;
  // Without the tab, the value controls and the result tree stay null. The methods that fill them
  // allow for that, and the button works on its own.
  if (!tab) return;
  // The height follows from the rows: they start at 8 and take 22 each, so eight of them end at
  // 184. The match button then runs from 188 to 210, within the panel's 216.
  auto* top = Make<TPanel>(owner, tab, "PnlOnlineInformatie", {0, 0, 400, 8 * 22 + 40});
  top->SetAlign(alTop);
  top->SetBevelOuter(bvNone);
  int y = 8;
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const ValueRow& row = kRows[i];
    Make<TLabel>(owner, top, row.label, {8, y + 3, 70, 14})->SetCaption(row.caption);
    if (row.edit) {
      auto* edit = Make<TEdit>(owner, top, row.value, {84, y, 300, 21});
      edit->SetReadOnly(true);
      rowValues_[i] = edit;
    } else {
      rowValues_[i] = Make<TLabel>(owner, top, row.value, {84, y + 3, 120, 14});
    }
    y += 22;
  }
  auto* match = Make<TSpeedButton>(owner, top, "ButMovarMatch", {8, y + 4, 23, 22});
  match->SetHint(u"Get matches");
  match->SetShowHint(true);
  match->OnClick = [this](TObject* sender) { requestMatch_(sender); };
  resultTree_ = Make<TTreeView>(owner, tab, "ListResult", {0, 0, 400, 200});
  // The panel above is aligned to the top, so the tree takes what remains of the tab and its own
  // bounds do not matter.
  resultTree_->SetAlign(alClient);
}

// Relies on ShowMatchResult having checked the tree and the person; there is no null check here.
// The request id and the moments come from the person's match data, the count and the flags from
// the record.
void OnlineResultView::ShowMatchTab(int state) {
  const MyHeritageMatch& match = persoon->Match;
  // The answers write the person record behind the window's copy: read it fresh.
  const PERSOON_REC record = tree_->Personen().GetPersoonRec(persoon->PersoonNr);
  if (TTabSheet* tab = controls_.onlineTab) {
    tab->SetTabVisible(state != MatchStatus::NotUsed);
    const bool queued = !tree_->Matches().GetMatchWachtrij().empty();
    // The queued image reflects the whole queue, so it appears even when a different person is
    // waiting, and it goes before the online image. With -1 the tab has no image.
    tab->SetImageIndex(queued ? kQueuedImage : state == MatchStatus::Online ? kOnlineImage : -1);
  }
  if (TMenuItem* drop = controls_.dropMatches) drop->SetVisible(state != MatchStatus::NotUsed);
  const UnicodeString link = tree_->Teksten().Text(orvfMatchUrlPrefix, match.LinkTextId);
  // In the order of the tab's rows.
  const UnicodeString texts[std::size(kRows)] = {link + match.GetRequestId(),
                                                 match.GetRequestId(),
                                                 MomentText(match.CallDate, match.CallTime),
                                                 MomentText(match.NextDate, match.NextTime),
                                                 Num(record.OnlineResultMark),
                                                 Bool(record.GetFlag(PersoonFlag::OnlineMatching)),
                                                 Bool(record.GetFlag(PersoonFlag::OnlineRequestFailed)),
                                                 Bool(record.GetFlag(PersoonFlag::OnlineFlag3))};
  for (size_t i = 0; i < std::size(kRows); ++i) {
    // The control's actual kind decides how the text is set. For a tab that was not built the
    // entries are null, both casts give null and the row is skipped.
    if (auto* edit = dynamic_cast<TEdit*>(rowValues_[i])) {
      edit->SetText(texts[i]);
    } else if (auto* label = dynamic_cast<TLabel*>(rowValues_[i])) {
      label->SetCaption(texts[i]);
    }
  }
}

void OnlineResultView::StyleOnlineResultButton(TPanel& button, bool queued, int32_t count) {
  // Being queued outranks an earlier result. A queued person gets a bold grey "?", a count of 3 a
  // bold underlined black "3" with the hand cursor, and a count of 0 a plain grey "0".
  const bool found = !queued && count > 0;
  button.SetColor(found ? kFoundGreen : kMoneyGreen);
  button.SetCaption(queued ? UnicodeString(u"?") : Num(count));
  button.Font().SetColor(found ? clBlack : kGreyText);
  button.Font().SetStyle((queued || found ? fsBold : 0u) | (found ? fsUnderline : 0u));
  button.SetCursor(found ? crHandPoint : crDefault);
  button.Tag = count;
}

void OnlineResultView::SizeOnlineResultButton() {
  TPanel* button = button_;
  // An invisible button is not measured, so ShowMatchResult sets visibility and caption before it
  // comes here.
  if (!button || !button->Visible()) return;
  button->SetWidth(TextWidth(host_.WindowFont(), button->Caption()) + 10);
  if (TEdit* prefix = controls_.namePrefix) {
    // Keeps the right edges equal whatever the caption's width: with the prefix at 100 and 60
    // wide, a button of 27 starts at 133 and both end at 160.
    button->SetLeft(prefix->Left() + prefix->Width() - button->Width());
    button->SetTop(prefix->Top());
    button->SetHeight(prefix->Height());
  }
}

void OnlineResultView::FillMatchResultTree() {
  TTreeView* tree = resultTree_;
  if (!tree) return;
  TTreeNodes& items = tree->Items();
  // Clearing comes before the count is tested, so a person without matches does not keep the
  // previous person's tree.
  items.Clear();
  const MyHeritageMatch& m = persoon->Match;
  if (m.Count == 0) return;
  items.BeginUpdate();
  TTreeNode* root = items.AddChild(nullptr, u"Matches (minimal confidence: " + Num(m.MatchConfidence) + u")");
  root->ImageIndex = 0;
  root->SelectedIndex = 1;
  root->StateIndex = -1;
  root->Data = nullptr;
  // Under "All" the lines show the sums of both kinds, while their conditions test the "all" section.
  TTreeNode* all = items.AddChild(root, SectionCaption(u"All", m.AllScore));
  AddStatusLines(items, all, {m.AllConfirmed, m.AllPending, m.AllRejected},
                 {m.RecordConfirmed + m.SmartConfirmed, m.RecordPending + m.SmartPending,
                  m.RecordRejected + m.SmartRejected});
  const auto section = [&](const char16_t* name, int32_t score, int32_t confirmed, int32_t pending, int32_t rejected,
                           const std::vector<MyHeritageValueAdd>& adds) {
    // A section whose three counters add up to 0 is left out together with its details, even if
    // there are value additions for it.
    if (confirmed + pending + rejected == 0) return;
    TTreeNode* node = items.AddChild(root, SectionCaption(name, score));
    AddStatusLines(items, node, {confirmed, pending, rejected}, {confirmed, pending, rejected});
    AddDetails(items, node, adds);
  };
  section(u"Record matches", m.RecordScore, m.RecordConfirmed, m.RecordPending, m.RecordRejected,
          persoon->ValueAddsRecord);
  section(u"Smart matches", m.SmartScore, m.SmartConfirmed, m.SmartPending, m.SmartRejected, persoon->ValueAddsSmart);
  // Pairs with BeginUpdate above. A return added between the two would leave the tree's repainting
  // switched off.
  items.EndUpdate();
}

void OnlineResultView::ShowMatchResult(int reason) {
  // With no person to show, a button or blink left from the previous one has to go as well.
  if (!tree_ || !persoon || persoon->PersoonNr == 0) {
    if (button_) button_->SetVisible(false);
    if (controls_.blink) controls_.blink->SetEnabled(false);
    return;
  }
  const int state = nsOrvelin::OnlineMatchingState;
  if (nsOrvelin::HiddenSwitchActive) ShowMatchTab(state);
  const bool queued = tree_->Matches().GetMatchWachtrijPositie(persoon->PersoonNr) > 0;
  // The timer stops before the button is styled, because its next tick would otherwise blank a
  // match count.
  if (controls_.blink && !queued) controls_.blink->SetEnabled(false);
  // A person who is not queued gets the button only after a call has been recorded. It then also
  // shows a count of 0, which tells a search without matches from no search.
  const bool show = state != MatchStatus::NotUsed && (queued || persoon->Match.CallDate != 0);
  TPanel* button = button_;
  if (button) button->SetVisible(show);
  // The menu item "Online zoekresultaat" follows the interface rules (visible while online).
  if (show && button) {
    StyleOnlineResultButton(*button, queued, persoon->Match.Count);
    if (queued && controls_.blink) controls_.blink->SetEnabled(true);
  }
  // When offline or not in use, nobody is queued and the result tree is left as it was; the
  // button's visibility and style have been settled by now.
  if (state == MatchStatus::Offline || state == MatchStatus::NotUsed) return;
  if (reason != 0) tree_->Matches().MarkeerVoorMatch(persoon->PersoonNr, reason, false);
  SizeOnlineResultButton();
  FillMatchResultTree();
}

void OnlineResultView::ButOnlineResultClick(TObject*) {
  if (!tree_ || !persoon || persoon->PersoonNr == 0) return;
  // A failed request goes first: the click then queues the person again, even if an older result
  // is present. Otherwise the result page opens, provided there is a result.
  if (tree_->Personen().GetPersoonRec(persoon->PersoonNr).GetFlag(PersoonFlag::OnlineRequestFailed)) {
    tree_->Matches().MarkeerVoorMatch(persoon->PersoonNr, MatchReden::Geforceerd, true);
  } else if (PersonComplete::GetOnlineResultaat(persoon->Match) != 0) {
    tree_->Matches().OpenOnlineZoekresultaat(persoon->PersoonNr);
  }
}

void OnlineResultView::MenuPersoonOnlineZoekresultaatClick(TObject*) {
  // Unlike the button, the menu item does not look for a result or a failed request first.
  if (tree_ && persoon && persoon->PersoonNr != 0) tree_->Matches().OpenOnlineZoekresultaat(persoon->PersoonNr);
}

void OnlineResultView::ButOnlineResultMouseEnter(TObject*) {
  if (!tree_ || !persoon || !FrmHint || PersonComplete::GetOnlineResultaat(persoon->Match) == 0) return;
  // The pointer can also pass over the button while a different window is in front, and the hint
  // must not appear then.
  if (!host_.IsWindowInFront()) return;
  const TPoint at = Screen->CursorPos();
  FrmHint->ShowHintLines(at.x + 10, at.y + 10, Application ? Application->OnIdle : TIdleEvent(),
                         tree_->Matches().GetOnlineZoekresultaatTekst(persoon->PersoonNr, true));
}

void OnlineResultView::ButOnlineResultMouseLeave(TObject*) {
  if (FrmHint) FrmHint->Hide();
}

void OnlineResultView::TimerMovarTimer(TObject*) {
  TPanel* button = button_;
  // Swaps "?" and an empty caption on each tick, so at the interval of 1000 ms a full blink takes
  // two seconds. The width is left alone, which keeps the button from jumping.
  if (button) button->SetCaption(button->Caption().IsEmpty() ? UnicodeString(u"?") : UnicodeString());
}
