// The person panel of the main window: its field controls' events, its layout in code, and the
// date rows and burial wording that follow the current person.
#include "app/mainwindow/PersoonPanel.h"

#include <algorithm>

#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "personeditor/AutoComplete.h"
#include "personeditor/PersonPanel.h"
#include "tree/Stamboom.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/FitToContents.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinSettings.h"
#include "ui/ControlsBijwerken.h"
#include "ui/objStyle.h"

namespace {

constexpr int kBurialKindWhenNoPerson = 1;

}  // namespace

void PersoonPanel::SetControls(const Controls& controls) {
  controls_ = controls;
  // The tabs' tables name the window's panels their controls go on and some they place, and the
  // note images name their tabs.
  Adopt({controls.personTab, controls.birth.tab, controls.relation.tab, controls.death.tab});
  for (const EventTab* tab : {&controls.birth, &controls.relation, &controls.death})
    Adopt({tab->fields, tab->notePanel, tab->witnesses});
  Adopt({controls.relationPages, controls.bannsPanel, controls.churchPanel, controls.dissolutionPanel,
         controls.divorcePanel});
  // The fields' panel takes its height after the layout (the note shown or not, the splitter).
  for (const EventTab* tab : {&controls.birth, &controls.relation, &controls.death})
    if (tab->fields && tab->witnesses && !tab->fields->OnResize)
      tab->fields->OnResize = [witnesses = tab->witnesses, alive = host_.lifeToken()](TObject*) {
        if (!alive.expired()) FillDownward(witnesses);
      };
}

void PersoonPanel::Adopt(const std::vector<TControl*>& controls) {
  named_.Adopt(controls);
}

void PersoonPanel::BuildFields(TWinControl* pane) { Adopt(PersonPanel::Build(host_.PartOwner(), pane)); }

void PersoonPanel::PlaceRow(std::initializer_list<const char*> names, int top) const {
  for (const char* name : names)
    if (auto* control = Own<TControl>(name)) control->SetTop(top);
}

void PersoonPanel::ShowRow(std::initializer_list<const char*> names, bool visible) const {
  for (const char* name : names)
    if (auto* control = Own<TControl>(name)) control->SetVisible(visible);
}

void PersoonPanel::ConnectFieldHandlers() {
  if (auto* sex = Own<TLabel>("_SEX")) {
    sex->OnClick = [this](TObject* sender) { host_._SEXClick(sender); };
    sex->OnDblClick = sex->OnClick;
    sex->SetPopupMenu(controls_.sexMenu);
  }
  if (auto* image = Own<TControl>("imgGeslacht")) {
    image->SetHint(u"Klik op muisknop voor wijzigen van relatievorm");
    // Any mouse button opens the menu of the sex at the pointer.
    image->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
      if (auto* menu = controls_.sexMenu) {
        const TPoint at = Screen->CursorPos();
        menu->Popup(at.x, at.y);
      }
    };
  }
  for (const PersonPanel::Control& c : PersonPanel::Controls()) {
    if (c.kind != PersonPanel::Kind::Edit) continue;
    auto* edit = Own<TEdit>(c.name);
    if (!edit) continue;
    edit->OnEnter = [this](TObject* sender) { host_.VeldEnter(sender); };
    edit->OnExit = [this](TObject* sender) { host_.VeldExit(sender); };
    edit->OnKeyUp = [this](TObject* sender, uint16_t& key, TShiftState shift) { _CODEKeyUp(sender, key, shift); };
    edit->OnChange = [this](TObject* sender) { editMenu_.EditChange(sender); };
    edit->OnMouseUp = [this](TObject* sender, TMouseButton, TShiftState, int, int) { editMenu_.EditChange(sender); };
  }
}

void PersoonPanel::_CODEKeyUp(TObject* sender, uint16_t& key, TShiftState shift) {
  const bool caretKey = key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END;
  if ((shift.Contains(ssCtrl) || shift.Contains(ssShift)) && caretKey) {
    editMenu_.EditChange(host_.FocusedControl());
    return;
  }
  if (!AutoComplete::KeyCompletes(key, shift)) return;
  if (auto* control = dynamic_cast<TWinControl*>(sender)) AutoCompleteVeld(*control);
}

void PersoonPanel::AutoCompleteVeld(TWinControl& control) {
  if (!tree_) return;
  if (const auto pool = AutoComplete::ValueList(control.Tag)) AutoComplete::CompleteControl(*tree_, *pool, control);
}

void PersoonPanel::LayoutPersoonPanel(bool widen) {
  if (!controls_.leftTop) return;
  const double scale = GetFontScale();
  // The height the tabs' layouts give the form too: one that differs from theirs would change the
  // form's font, and so every control's, at each person shown.
  host_.SetWindowFontHeight(GetFontSizeNegated());
  const auto* age = Own<TLabel>("_AGE");
  const int ageLength = age ? age->Caption().Length() : 0;
  // The pane's width is a minimum: it widens once for the fields' texts, and they are placed again.
  for (int pass = 0; pass < 2; ++pass) {
    for (const PersonPanel::Placement& p : PersonPanel::Layout(scale, controls_.leftTop->Width(), ageLength))
      if (auto* control = Own<TControl>(p.name))
        SetControlBounds(control, p.bounds.Left, p.bounds.Top, p.bounds.Height, p.bounds.Width);
    if (!widen || !WidenPaneForFields()) break;
  }
}

bool PersoonPanel::WidenPaneForFields() {
  if (!controls_.leftTop || !controls_.middle || !controls_.alignRight) return false;
  int missing = 0;
  for (int i = 0; i < controls_.leftTop->ControlCount(); ++i)
    if (const auto* edit = dynamic_cast<const TEdit*>(controls_.leftTop->Controls(i)))
      missing = std::max(missing, MissingTextWidth(*edit));
  // The tabs beside it keep at least half the window.
  const int most = std::max(controls_.middle->Width(), controls_.alignRight->Width() / 2);
  const int width = std::min(controls_.middle->Width() + missing, most);
  if (width <= controls_.middle->Width()) return false;
  controls_.middle->SetWidth(width);  // the tabs beside it follow through their resize
  return true;
}

void PersoonPanel::ArrangeDatumRegels() {
  auto* firstNames = Own<TEdit>("_NAMEFIRS");
  auto* birthDate = Own<TEdit>("_BIRTDATE");
  if (!firstNames || !birthDate || !controls_.leftTop) return;
  const bool setting = nsOrvelinSettings::PreferencesScreenMain.ShowBaptismAndBurialDate;
  const bool hasPerson = persoon && persoon->PersoonNr != 0;
  const PERSOON& p = hasPerson ? static_cast<const PERSOON&>(persoon->Persoon) : PERSOON();
  const bool baptism = PersonPanel::ShowsSecondRow(setting, hasPerson, p.BirthDate != 0, p.BaptismDate != 0,
                                                   p.BaptismPlace != 0);
  const bool burial = PersonPanel::ShowsSecondRow(setting, hasPerson, p.DeathDate != 0, p.BurialDate != 0,
                                                  p.BurialPlace != 0);
  const PersonPanel::Rows rows =
      PersonPanel::ArrangeRows(firstNames->Top() + firstNames->Height(), birthDate->Height(), baptism, burial);
  PlaceRow({"LblGeboorte", "_BIRTDATE", "LblGeboorteTe", "_BIRTPLAC"}, rows.birthTop);
  ShowRow({"LblGedoopt", "_BAPTDATE", "LblGedooptTe", "_BAPTPLAC"}, baptism);
  if (baptism) PlaceRow({"LblGedoopt", "_BAPTDATE", "LblGedooptTe", "_BAPTPLAC"}, rows.baptismTop);
  PlaceRow({"LblOverlijden", "_DEATDATE", "LblOverlijdenTe", "_DEATPLAC"}, rows.deathTop);
  ShowRow({"LblBegraven", "_BURIDATE", "LblBegravenTe", "_BURIPLAC"}, burial);
  if (burial) {
    FillBegrafenisSoort();
    PlaceRow({"LblBegraven", "_BURIDATE", "LblBegravenTe", "_BURIPLAC"}, rows.burialTop);
  }
  controls_.leftTop->SetHeight(rows.panelHeight);
}

void PersoonPanel::FillBegrafenisSoort() {
  const int kind = persoon && persoon->PersoonNr != 0 ? persoon->Persoon.BurialKind : kBurialKindWhenNoPerson;
  PersonPanel::BurialWording wording;
  const bool known = PersonPanel::BurialWordingFor(kind, wording);
  // The picture follows the tab's caption as it reads now, with the death tab's gap.
  const auto placeImage = [this] {
    auto* label = Own<TControl>("lblBegrafenis");
    if (auto* image = Own<TControl>("imgBegrafenis"); image && label) image->SetLeft(label->Left() + label->Width() + 5);
  };
  if (!known) {
    placeImage();
    return;
  }
  if (auto* label = Own<TLabel>("LblBegraven")) {
    label->SetHint(Tr(wording.labelHint));
    label->SetCaption(Tr(wording.labelCaption));
    if (persoon && persoon->PersoonNr != 0)
      label->SetHint(label->Hint() + u" " + Tr(u"(Dubbelklik om tabblad Overlijden te openen)"));
    label->Repaint();
  }
  if (auto* date = Own<TEdit>("_BURIDATE")) date->SetHint(Tr(wording.dateHint));
  if (auto* place = Own<TEdit>("_BURIPLAC")) place->SetHint(Tr(wording.placeHint));
  if (auto* tab = Own<TLabel>("lblBegrafenis")) tab->SetCaption(Tr(wording.tabCaption));
  placeImage();
}

void PersoonPanel::CheckClick(TObject* sender) {
  if (ControlsBijwerken || !persoon) return;
  auto* check = dynamic_cast<TCheckBox*>(sender);
  if (!check) return;
  // A refused change (the tree is read-only) shows as refused: the box takes the stored value.
  TNotifyEvent handler = std::move(check->OnClick);
  check->OnClick = nullptr;
  check->SetChecked(persoon->SetVeld(check->Name(), check->Checked()));
  check->OnClick = std::move(handler);
  host_.CommitAndRefresh(false, false, 1);
}
