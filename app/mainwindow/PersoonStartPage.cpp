// The start page of the main window without a tree.
#include "app/mainwindow/PersoonStartPage.h"

#include <algorithm>

#include "platform/runtime/FilePaths.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/FitToContents.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsProgrammaSettings.h"

namespace {

// Builds a panel with one column of command and recent-tree buttons, and shows, fills and places
// it when the window has no tree. BuildStartPage makes the controls once, hidden. ShowStartPage
// then takes a new list from the host, sets the visibility and lays the column out, in that order,
// because the layout measures captions and skips hidden buttons. The list in recent_ ties the two
// halves together: recent button i shows entry i and a click opens the entry at that same index.
constexpr int kMargin = 40;
constexpr int kButtonHeight = 30;
constexpr int kButtonGap = 8;
constexpr int kSectionGap = 24;
constexpr int kMinButtonWidth = 280;

// The ways to begin: the command each button runs, by its action.
struct StartCommand {
  const char* button;
  const char16_t* caption;
  // A pointer to a field of Actions instead of an action, so the table can be constant;
  // BuildStartPage resolves it against the actions it is given.
  TAction* PersoonStartPage::Actions::*action;
};
constexpr StartCommand kStartCommands[] = {
    {"butStartNieuw", u"Nieuwe stamboom maken...", &PersoonStartPage::Actions::newTree},
    {"butStartOpen", u"Stamboom openen...", &PersoonStartPage::Actions::open},
    {"butStartGedcom", u"GEDCOM-bestand importeren...", &PersoonStartPage::Actions::importGedcom},
};

TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const char* name, const char16_t* caption) {
  auto* label = new TLabel(owner);
  label->SetName(UnicodeString(name));
  label->SetParent(parent);
  label->SetAutoSize(true);
  label->SetCaption(caption);
  return label;
}

// A tree's name as the page shows it: its file name without the extension.
UnicodeString TreeName(const UnicodeString& path) { return ChangeFileExt(ExtractFileName(path), UnicodeString()); }

}  // namespace

// Runs once, before the first ShowStartPage: the two button lists are appended to and not cleared
// here.
void PersoonStartPage::BuildStartPage(TWinControl* parent, const Actions& actions) {
  TComponent* owner = host_.PartOwner();
  page_ = new TPanel(owner);
  page_->SetName(u"PnlStart");
  page_->SetParent(parent);
  page_->SetAlign(alClient);
  page_->SetBevelOuter(bvNone);
  page_->Hide();
  title_ = MakeLabel(owner, page_, "lblStartTitel", u"Welkom bij Orvelin");
  title_->Font().SetStyle(fsBold);
  title_->Font().SetHeight(-18);
  intro_ = MakeLabel(owner, page_, "lblStartUitleg", u"Er is geen stamboom open. Kies hoe u wilt beginnen:");
  for (const StartCommand& command : kStartCommands) {
    TButton* button = MakeButton(command.button, command.caption);
    // The action's pointer is copied into the handler, so `actions` need not outlive this call. A
    // null action leaves a button that does nothing.
    button->OnClick = [run = actions.*command.action](TObject*) {
      if (run) run->Execute();
    };
    commands_.push_back(button);
  }
  recentTitle_ = MakeLabel(owner, page_, "lblStartRecent", u"Laatst geopende stambomen:");
  // The size of FileHistory fixes how many recent trees the page can show; entries beyond it get
  // no button.
  for (size_t i = 0; i < nsProgrammaSettings::FileHistory.size(); ++i) {
    const std::string name = "butStartRecent" + std::to_string(i);
    TButton* button = MakeButton(name.c_str(), u"");
    // Holds the index and not an entry, so after a refill the same button opens what now stands at
    // its place.
    button->OnClick = [this, i](TObject*) { OpenRecent(i); };
    recentButtons_.push_back(button);
  }
  // The panel belongs to the host's owner and not to this object, so the handler looks at the life
  // token before it touches a member.
  page_->OnResize = [this, alive = host_.lifeToken()](TObject*) {
    if (!alive.expired()) LayoutStartPage();
  };
}

TButton* PersoonStartPage::MakeButton(const char* name, const char16_t* caption) {
  auto* button = new TButton(host_.PartOwner());
  button->SetName(UnicodeString(name));
  button->SetParent(page_);
  button->SetCaption(caption);
  return button;
}

// Does nothing until the page is built. Filling comes before showing, so that captions of an
// earlier list don't appear.
void PersoonStartPage::ShowStartPage(bool noTree) {
  if (!page_) return;
  if (noTree) FillRecentTrees();
  page_->SetVisible(noTree);
  if (noTree) LayoutStartPage();
}

void PersoonStartPage::FillRecentTrees() {
  recent_ = host_.RecentTrees();
  for (size_t i = 0; i < recentButtons_.size(); ++i) {
    TButton* button = recentButtons_[i];
    const bool used = i < recent_.size();
    button->SetVisible(used);
    if (!used) continue;
    const RecentFileEntry& entry = recent_[i];
    // The entry's caption differs from its path when the tree is open in another session.
    const UnicodeString note =
        entry.Caption == entry.Path ? UnicodeString() : entry.Caption.SubString(1, entry.Caption.Length() - entry.Path.Length());
    // The note is what the caption has in front of the path: with a caption of 25 characters and a
    // path of 20, the first 5 are kept and the tree's name follows them.
    button->SetCaption(note + TreeName(entry.Path));
    // The caption has lost folder and extension, so the full path in the hint tells trees of the
    // same name apart.
    button->SetHint(entry.Path);
    button->SetShowHint(true);
    button->SetEnabled(entry.Enabled);
  }
  recentTitle_->SetVisible(!recent_.empty());
}

// One column: the title, the three ways to begin, then the recent trees.
void PersoonStartPage::LayoutStartPage() {
  // A resize while the page is hidden ends here; ShowStartPage lays out again once it is visible.
  if (!page_ || !page_->Visible()) return;
  int width = kMinButtonWidth;
  // All buttons share the width of the widest visible one: a text of 300 pixels gives 300 + 2 * 8
  // = 316, while one of 200 leaves the minimum of 280.
  auto widen = [&width](const TButton* button) {
    if (button->Visible()) width = std::max(width, TextWidth(button->Font(), button->Caption()) + 2 * kButtonGap);
  };
  std::for_each(commands_.begin(), commands_.end(), widen);
  std::for_each(recentButtons_.begin(), recentButtons_.end(), widen);
  // The column stands in the middle, clear of the window list at the window's left.
  const int column = std::max({width, title_->Width(), intro_->Width(), recentTitle_->Width()});
  // With 1000 pixels and a column of 400 the left edge is 300; with 450 pixels the half would be
  // 25, so the margin of 40 holds.
  const int left = std::max(kMargin, (page_->ClientWidth() - column) / 2);
  int top = kMargin;
  auto placeLabel = [&](TLabel* label, int gap) {
    label->SetBounds(left, top, label->Width(), label->Height());
    top += label->Height() + gap;
  };
  auto placeButton = [&](TButton* button) {
    button->SetBounds(left, top, width, kButtonHeight);
    top += kButtonHeight + kButtonGap;
  };
  placeLabel(title_, kButtonGap);
  placeLabel(intro_, kSectionGap / 2);
  for (TButton* button : commands_) placeButton(button);
  // The last button already left a gap of 8 below it, so 16 more makes the section gap of 24.
  top += kSectionGap - kButtonGap;
  if (recentTitle_->Visible()) placeLabel(recentTitle_, kSectionGap / 2);
  for (TButton* button : recentButtons_)
    if (button->Visible()) placeButton(button);
  FitRowsToTexts(*page_);
}

void PersoonStartPage::OpenRecent(size_t index) {
  // Guards against a list that has become shorter than the row of buttons.
  if (index >= recent_.size()) return;
  // Opening refills the list this entry stands in.
  const RecentFileEntry entry = recent_[index];
  host_.OpenRecentTree(entry);
}
