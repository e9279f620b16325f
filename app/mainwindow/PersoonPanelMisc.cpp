// The tab "Diversen" of the person window: its marks commit on every click, and the rebuild sets
// the heading colour, the presentation sample and the permission note.
#include "app/mainwindow/PersoonPanel.h"

#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "personeditor/MiscTab.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/FitToContents.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinSettings.h"
#include "ui/ControlsBijwerken.h"
#include "ui/objStyle.h"

namespace {

constexpr TColor kTodoColour = static_cast<TColor>(255);  // red
constexpr TColor kWindowText = static_cast<TColor>(0xFF000008);
// Names of the check boxes that UpdateTabDiversen counts as to-do marks. FillTabDiversen tests
// seven Research flags of the stored person instead, so a new mark has to be added in both places.
constexpr const char* kTodoMarks[] = {"_INQUBIRT", "_INQURELA", "_INQUCHIL", "_INQUDEAT",
                                      "_INQUVAR1", "_INQUVAR2", "_INQUVAR3"};

// A box that does not exist counts as not ticked, so callers can pass the result of a lookup
// directly.
bool Checked(const TCheckBox* check) { return check && check->Checked(); }

}  // namespace

// The controls are built and adopted first, then found again by name to get their handlers.
// Without the panel nothing is built.
void PersoonPanel::BuildTabDiversen() {
  TPanel* panel = controls_.miscPanel;
  if (!panel) return;
  Adopt(MiscTab::Build(host_.PartOwner(), panel));
  for (const MiscTab::Control& c : MiscTab::Controls()) {
    // Controls of a kind other than Check, Edit or Memo get no handler in this loop; the colour
    // button is connected after it.
    if (c.kind == MiscTab::Kind::Check) {
      auto* check = Own<TCheckBox>(c.name);
      if (!check) continue;
      check->OnClick = [this](TObject* sender) { CheckClick(sender); };
    } else if (c.kind == MiscTab::Kind::Edit || c.kind == MiscTab::Kind::Memo) {
      auto* control = Own<TWinControl>(c.name);
      if (!control) continue;
      control->OnEnter = [this](TObject* sender) { host_.VeldEnter(sender); };
      control->OnExit = [this](TObject* sender) { host_.VeldExit(sender); };
      // Completion and the edit menu are tied to single-line edits; a memo gets just the enter and
      // exit handlers above.
      if (auto* edit = dynamic_cast<TEdit*>(control)) {
        edit->OnKeyUp = [this](TObject* sender, uint16_t& key, TShiftState shift) { _CODEKeyUp(sender, key, shift); };
        edit->OnChange = [this](TObject* sender) { editMenu_.EditChange(sender); };
      }
    }
  }
  if (auto* colour = Own<TButton>("ButKleur"))
    colour->OnClick = [this](TObject* sender) { host_.ButKleurClick(sender); };
}

// Stores the clicked mark at once, instead of waiting for the focus to leave as the text fields
// do.
void PersoonPanel::CheckClick(TObject* sender) {
  // While ControlsBijwerken is set a change of a box is not taken as the user's, so nothing is
  // written to the person.
  if (ControlsBijwerken || !persoon) return;
  auto* check = dynamic_cast<TCheckBox*>(sender);
  if (!check) return;
  // A refused change (the tree is read-only) shows as refused: the box takes the stored value.
  TNotifyEvent handler = std::move(check->OnClick);
  // Keeps SetChecked from calling this method again. The explicit reset is needed because a
  // moved-from handler is not guaranteed to be empty.
  check->OnClick = nullptr;
  // The box's name is the name of the field it stores, so the two must stay equal. SetVeld's
  // result is what the box shows: a tick that is refused comes back as false and the box is
  // cleared.
  check->SetChecked(persoon->SetVeld(check->Name(), check->Checked()));
  check->OnClick = std::move(handler);
  // Runs after a refused change as well. The arguments say that no dates changed and that the
  // refresh does not follow.
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonPanel::LayoutTabDiversen() {
  TPanel* panel = controls_.miscPanel;
  if (!panel) return;
  // The placements are computed anew from the font scale and the panel's present size, so this has
  // to run again after either changes. Names without a control are skipped.
  for (const MiscTab::Placement& p : MiscTab::Layout(GetFontScale(), panel->Width(), panel->Height()))
    if (auto* control = Own<TControl>(p.name))
      SetControlBounds(control, p.bounds.Left, p.bounds.Top, p.bounds.Height, p.bounds.Width);
  // Comes after the loop, because it works on the rows as they have just been placed.
  FitRowsToTexts(*panel);
}

void PersoonPanel::LayoutTabs() {
  LayoutTabDiversen();
  LayoutTabGeboorte();
  LayoutTabRelatie();
  LayoutTabOverlijden();
}

// Sets the tab's image from the person's stored flags, after which UpdateTabDiversen sets it again
// from the check boxes. The first image stays only when a publication box is ticked and
// ShowTabTodo is off.
void PersoonPanel::FillTabDiversen() {
  host_.ApplySwitchCaptions();
  if (auto* tab = controls_.miscTab; tab && persoon) {
    const PERSOON& p = persoon->Persoon;
    bool anyTodo = false;
    for (PersoonFlag flag : {PersoonFlag::ResearchBirth, PersoonFlag::ResearchRelations, PersoonFlag::ResearchChildren,
                             PersoonFlag::ResearchDeath, PersoonFlag::Research1, PersoonFlag::Research2,
                             PersoonFlag::Research3})
      anyTodo = anyTodo || p.GetFlag(flag);
    tab->SetImageIndex(MiscTab::TabImage(nsOrvelinSettings::PreferencesScreen.ShowTabTodo,
                                         p.GetFlag(PersoonFlag::NotPublished),
                                         p.GetFlag(PersoonFlag::PublishPermitted), anyTodo));
  }
  // The permission note and its label are shown or hidden together, whether or not there is a
  // person.
  const bool showNote = nsOrvelinSettings::PreferencesScreenMain.ShowNote;
  if (auto* note = Own<TMemo>("_PERMNOTE")) {
    note->SetColor(static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorSecondary));
    note->SetVisible(showNote);
  }
  if (auto* label = Own<TLabel>("LblMemoToestemming")) label->SetVisible(showNote);
  UpdateTabDiversen();
}

void PersoonPanel::UpdateTabDiversen() {
  bool anyTodo = false;
  for (const char* mark : kTodoMarks) anyTodo = anyTodo || Checked(Own<TCheckBox>(mark));
  const bool showTodo = nsOrvelinSettings::PreferencesScreen.ShowTabTodo;
  auto* tab = controls_.miscTab;
  // The publication marks win over the to-do marks and leave the heading's colour as it was.
  const bool excluded = Checked(Own<TCheckBox>("_PRIV"));
  if (excluded || Checked(Own<TCheckBox>("_PERMCHCK"))) {
    // The mark "_PRIV" wins: with both publication boxes ticked the image is 21, and 22 appears
    // for "_PERMCHCK" alone. With ShowTabTodo off the image stays as it was.
    if (tab && showTodo) tab->SetImageIndex(excluded ? 21 : 22);
  } else {
    if (auto* heading = Own<TLabel>("LblUitzoeken")) heading->Font().SetColor(anyTodo ? kTodoColour : kWindowText);
    // An index of -1 shows no image. The preference governs just the image: with ShowTabTodo off a
    // ticked to-do mark still colours the heading.
    if (tab) tab->SetImageIndex(anyTodo && showTodo ? 5 : -1);
  }
  auto* sample = Own<TLabel>("LblPresentatie");
  // The sample is drawn from the person's record, so without a person it keeps its last look.
  if (!sample || !persoon) return;
  const PERSOON& p = persoon->Persoon;
  const bool ownColour = p.GetFlag(PersoonFlag::OwnColour);
  // The person's own colour counts only with its flag set; otherwise the preferences' standard
  // colour is used.
  sample->Font().SetColor(static_cast<TColor>(ownColour ? p.Colour : nsOrvelinSettings::PreferencesScreen.ColorStandard));
  // Starts empty so that a flag that was cleared also leaves the sample. Bold and underline
  // together give fsBold | fsUnderline.
  TFontStyles style = 0;
  if (p.GetFlag(PersoonFlag::Bold)) style |= fsBold;
  if (p.GetFlag(PersoonFlag::Italic)) style |= fsItalic;
  if (p.GetFlag(PersoonFlag::Underline)) style |= fsUnderline;
  sample->Font().SetStyle(style);
}
