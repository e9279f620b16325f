#pragma once
// The status bar of the person window: when the current person was added and changed, its number,
// the online-match indicator of test builds, the progress panel of long operations, and the state of
// the opening's format checks.
#include "app/mainwindow/PersoonStatusBarHost.h"
#include "app/mainwindow/PersoonStatusBarService.h"
#include "app/mainwindow/PointerView.h"
#include "platform/runtime/UnicodeString.h"

class PersonComplete;
class Stamboom;
class THTMLStatusBar;

class PersoonStatusBar final : public PersoonStatusBarService {
 public:
  PersoonStatusBar(PersoonStatusBarHost& host, PointerView<Stamboom> tree, PointerView<PersonComplete> person)
      : host_(host), tree_(tree), persoon_(person) {}
  PersoonStatusBar(const PersoonStatusBar&) = delete;
  PersoonStatusBar& operator=(const PersoonStatusBar&) = delete;

  void SetControls(THTMLStatusBar* bar) { bar_ = bar; }
  THTMLStatusBar* Bar() const { return bar_; }

  // The person texts, and the progress panel.
  void FillStatusBar();
  // While the opening's format checks run the first panel says that the tree is read-only until
  // they end.
  void ShowFormatCheckText();
  void ShowStatusProgress() override;
  void SetStatusProgress(int max, int position) override;
  void ResetStatusProgress() override;
  void SetStatusProgressColors();
  // A hint that starts with digits (the application's current one) shows that image in the hint
  // panel.
  void ShowHintImage();
  // Empties the person's panels, up to the hint panel, while the tree shows no persons.
  void ClearPersonTexts();

 private:
  static constexpr int kHintPanel = 3;  // the panel whose image the hints set

  PersoonStatusBarHost& host_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon_;
  THTMLStatusBar* bar_ = nullptr;
};

// The status bar's texts of when a person was added and last changed; empty for no date.
UnicodeString StatusAddedText(const struct PERSOON& person);
UnicodeString StatusChangedText(const struct PERSOON& person);
