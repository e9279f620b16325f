// The tab "Diversen" of the person window: its marks commit on every click, and the rebuild sets
// the heading colour, the presentation sample and the permission note.
#include "app/mainwindow/PersoonTabDiversen.h"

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

// Connects the controls that MiscTab describes to the window's handlers, places them, and turns
// the person's marks into a tab image, a heading colour and a text sample. BuildTabDiversen comes
// first, since the other methods find the controls by name in named_ and pass over what is not
// there. FillTabDiversen is for a new person and ends in UpdateTabDiversen, which goes by the
// check boxes for the image and heading but by the person's record for the sample.
constexpr TColor kTodoColour = static_cast<TColor>(255);  // red
constexpr TColor kWindowText = static_cast<TColor>(0xFF000008);
// The boxes that count as to-do. FillTabDiversen has the matching list of person flags, so a new
// mark must be added to both.
constexpr const char* kTodoMarks[] = {"_INQUBIRT", "_INQURELA", "_INQUCHIL", "_INQUDEAT",
                                      "_INQUVAR1", "_INQUVAR2", "_INQUVAR3"};

// A box that is not there counts as not checked, so lookups by name can be passed in directly.
bool Checked(const TCheckBox* check) { return check && check->Checked(); }

}  // namespace

void PersoonTabDiversen::BuildTabDiversen() {
  TPanel* panel = controls_.panel;
  if (!panel) return;
  // The controls must be adopted before the loop, which finds each of them by its name.
  named_.Adopt(MiscTab::Build(host_.PartOwner(), panel));
  for (const MiscTab::Control& c : MiscTab::Controls()) {
    if (c.kind == MiscTab::Kind::Check) {
      auto* check = named_.Find<TCheckBox>(c.name);
      if (!check) continue;
      check->OnClick = [this](TObject* sender) { panel_.CheckClick(sender); };
    } else if (c.kind == MiscTab::Kind::Edit || c.kind == MiscTab::Kind::Memo) {
      // The common base class lets edits and memos share the enter and exit events; the cast below
      // then adds the key and change events for a TEdit only.
      auto* control = named_.Find<TWinControl>(c.name);
      if (!control) continue;
      control->OnEnter = [this](TObject* sender) { host_.VeldEnter(sender); };
      control->OnExit = [this](TObject* sender) { host_.VeldExit(sender); };
      if (auto* edit = dynamic_cast<TEdit*>(control)) {
        edit->OnKeyUp = [this](TObject* sender, uint16_t& key, TShiftState shift) {
          panel_._CODEKeyUp(sender, key, shift);
        };
        edit->OnChange = [this](TObject* sender) { editMenu_.EditChange(sender); };
      }
    }
  }
  if (auto* colour = named_.Find<TButton>("ButKleur"))
    colour->OnClick = [this](TObject* sender) { shellCommands_.ButKleurClick(sender); };
}

// Computes the places from the font scale and the panel's size of this moment, so it has to run
// again after either changes.
void PersoonTabDiversen::LayoutTabDiversen() {
  TPanel* panel = controls_.panel;
  if (!panel) return;
  for (const MiscTab::Placement& p : MiscTab::Layout(GetFontScale(), panel->Width(), panel->Height()))
    if (auto* control = named_.Find<TControl>(p.name))
      SetControlBounds(control, p.bounds.Left, p.bounds.Top, p.bounds.Height, p.bounds.Width);
  FitRowsToTexts(*panel);
}

// The switch captions are applied and the note is shown or hidden even when there is no person;
// only the first image needs one.
void PersoonTabDiversen::FillTabDiversen() {
  host_.ApplySwitchCaptions();
  if (auto* tab = controls_.tab; tab && persoon) {
    const PERSOON& p = persoon->Persoon;
    bool anyTodo = false;
    for (PersoonFlag flag : {PersoonFlag::ResearchBirth, PersoonFlag::ResearchRelations, PersoonFlag::ResearchChildren,
                             PersoonFlag::ResearchDeath, PersoonFlag::Research1, PersoonFlag::Research2,
                             PersoonFlag::Research3})
      anyTodo = anyTodo || p.GetFlag(flag);
    // Based on the stored flags. UpdateTabDiversen below sets the image again from the boxes, so
    // this one remains only when a publication box is checked while ShowTabTodo is off.
    tab->SetImageIndex(MiscTab::TabImage(nsOrvelinSettings::PreferencesScreen.ShowTabTodo,
                                         p.GetFlag(PersoonFlag::NotPublished),
                                         p.GetFlag(PersoonFlag::PublishPermitted), anyTodo));
  }
  const bool showNote = nsOrvelinSettings::PreferencesScreenMain.ShowNote;
  if (auto* note = named_.Find<TMemo>("_PERMNOTE")) {
    note->SetColor(static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorSecondary));
    note->SetVisible(showNote);
  }
  if (auto* label = named_.Find<TLabel>("LblMemoToestemming")) label->SetVisible(showNote);
  UpdateTabDiversen();
}

void PersoonTabDiversen::UpdateTabDiversen() {
  bool anyTodo = false;
  // One checked box is enough; once it is found the others are no longer looked up.
  for (const char* mark : kTodoMarks) anyTodo = anyTodo || Checked(named_.Find<TCheckBox>(mark));
  const bool showTodo = nsOrvelinSettings::PreferencesScreen.ShowTabTodo;
  auto* tab = controls_.tab;
  // The publication marks win over the to-do marks and leave the heading's colour as it was.
  const bool excluded = Checked(named_.Find<TCheckBox>("_PRIV"));
  if (excluded || Checked(named_.Find<TCheckBox>("_PERMCHCK"))) {
    // When both boxes are checked, _PRIV wins and the image is 21. With ShowTabTodo off the image
    // is left alone.
    if (tab && showTodo) tab->SetImageIndex(excluded ? 21 : 22);
  } else {
    if (auto* heading = named_.Find<TLabel>("LblUitzoeken")) heading->Font().SetColor(anyTodo ? kTodoColour : kWindowText);
    // A to-do mark gives image 5 only with ShowTabTodo on; -1 takes away an earlier image. The
    // heading above turns red whatever that preference says.
    if (tab) tab->SetImageIndex(anyTodo && showTodo ? 5 : -1);
  }
  auto* sample = named_.Find<TLabel>("LblPresentatie");
  // From here on the person's record is read and not the boxes, so a clicked mark shows in the
  // sample only once it has been stored in the record.
  if (!sample || !persoon) return;
  const PERSOON& p = persoon->Persoon;
  const bool ownColour = p.GetFlag(PersoonFlag::OwnColour);
  sample->Font().SetColor(static_cast<TColor>(ownColour ? p.Colour : nsOrvelinSettings::PreferencesScreen.ColorStandard));
  // Starts from no style, so that a mark that was taken away also disappears from the sample.
  TFontStyles style = 0;
  if (p.GetFlag(PersoonFlag::Bold)) style |= fsBold;
  if (p.GetFlag(PersoonFlag::Italic)) style |= fsItalic;
  if (p.GetFlag(PersoonFlag::Underline)) style |= fsUnderline;
  sample->Font().SetStyle(style);
}
