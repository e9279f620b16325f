// The person panel of the main window: its field controls' events, its layout in code, and the
// date rows and burial wording that follow the current person.
#include "app/mainwindow/PersoonPanel.h"

#include <algorithm>

#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "personeditor/AutoComplete.h"
#include "personeditor/PersonPanel.h"
#include "tree/Stamboom.h"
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

void PlaceRow(TFrmPersoon& w, std::initializer_list<const char*> names, int top) {
  for (const char* name : names)
    if (auto* control = w.Comp<TControl>(name)) control->SetTop(top);
}

void ShowRow(TFrmPersoon& w, std::initializer_list<const char*> names, bool visible) {
  for (const char* name : names)
    if (auto* control = w.Comp<TControl>(name)) control->SetVisible(visible);
}

}  // namespace

void PersoonPanel::ConnectFieldHandlers() {
  if (auto* sex = Comp<TLabel>("_SEX")) {
    sex->OnClick = [this](TObject* sender) { w_._SEXClick(sender); };
    sex->OnDblClick = sex->OnClick;
    sex->SetPopupMenu(Comp<TPopupMenu>("pupGeslacht"));
  }
  if (auto* image = Comp<TControl>("imgGeslacht")) {
    image->SetHint(u"Klik op muisknop voor wijzigen van relatievorm");
    // Any mouse button opens the menu of the sex at the pointer.
    image->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
      if (auto* menu = Comp<TPopupMenu>("pupGeslacht")) {
        const TPoint at = Screen->CursorPos();
        menu->Popup(at.x, at.y);
      }
    };
  }
  for (const PersonPanel::Control& c : PersonPanel::Controls()) {
    if (c.kind != PersonPanel::Kind::Edit) continue;
    auto* edit = Comp<TEdit>(c.name);
    edit->OnEnter = [this](TObject* sender) { w_.VeldEnter(sender); };
    edit->OnExit = [this](TObject* sender) { w_.VeldExit(sender); };
    edit->OnKeyUp = [this](TObject* sender, uint16_t& key, TShiftState shift) { _CODEKeyUp(sender, key, shift); };
    edit->OnChange = [this](TObject* sender) { EditChange(sender); };
    edit->OnMouseUp = [this](TObject* sender, TMouseButton, TShiftState, int, int) { EditChange(sender); };
  }
}

void PersoonPanel::_CODEKeyUp(TObject* sender, uint16_t& key, TShiftState shift) {
  const bool caretKey = key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END;
  if ((shift.Contains(ssCtrl) || shift.Contains(ssShift)) && caretKey) {
    EditChange(w_.ActiveControl());
    return;
  }
  if (!AutoComplete::KeyCompletes(key, shift)) return;
  if (auto* control = dynamic_cast<TWinControl*>(sender)) AutoCompleteVeld(*control);
}

void PersoonPanel::AutoCompleteVeld(TWinControl& control) {
  if (!stamboom) return;
  if (TxtFile<char16_t>* list = AutoComplete::ValueList(*stamboom, control.Tag))
    AutoComplete::CompleteControl(*list, control);
}

void PersoonPanel::LayoutPersoonPanel() {
  if (!w_.PnlLeftTop) return;
  const double scale = GetFontScale();
  // The height the tabs' layouts give the form too: one that differs from theirs would change the
  // form's font, and so every control's, at each person shown.
  w_.Font().SetHeight(GetFontSizeNegated());
  const int ageLength = Comp<TLabel>("_AGE") ? Comp<TLabel>("_AGE")->Caption().Length() : 0;
  // The pane's width is a minimum: it widens once for the fields' texts, and they are placed again.
  for (int pass = 0; pass < 2; ++pass) {
    for (const PersonPanel::Placement& p : PersonPanel::Layout(scale, w_.PnlLeftTop->Width(), ageLength))
      if (auto* control = Comp<TControl>(p.name))
        SetControlBounds(control, p.bounds.Left, p.bounds.Top, p.bounds.Height, p.bounds.Width);
    if (!WidenPaneForFields()) break;
  }
}

bool PersoonPanel::WidenPaneForFields() {
  if (!w_.PnlLeftTop || !w_.PnlMidden || !w_.PnlAlignRechts) return false;
  int missing = 0;
  for (int i = 0; i < w_.PnlLeftTop->ControlCount(); ++i)
    if (const auto* edit = dynamic_cast<const TEdit*>(w_.PnlLeftTop->Controls(i)))
      missing = std::max(missing, MissingTextWidth(*edit));
  // The tabs beside it keep at least half the window.
  const int most = std::max(w_.PnlMidden->Width(), w_.PnlAlignRechts->Width() / 2);
  const int width = std::min(w_.PnlMidden->Width() + missing, most);
  if (width <= w_.PnlMidden->Width()) return false;
  w_.PnlMidden->SetWidth(width);  // the tabs beside it follow through their resize
  return true;
}

void PersoonPanel::ArrangeDatumRegels() {
  auto* firstNames = Comp<TEdit>("_NAMEFIRS");
  auto* birthDate = Comp<TEdit>("_BIRTDATE");
  if (!firstNames || !birthDate || !w_.PnlLeftTop) return;
  const bool setting = nsOrvelinSettings::PreferencesScreenMain.ShowBaptismAndBurialDate;
  const bool hasPerson = persoon && persoon->PersoonNr != 0;
  const PERSOON& p = hasPerson ? static_cast<const PERSOON&>(persoon->Persoon) : PERSOON();
  const bool baptism = PersonPanel::ShowsSecondRow(setting, hasPerson, p.BirthDate != 0, p.BaptismDate != 0,
                                                   p.BaptismPlace != 0);
  const bool burial = PersonPanel::ShowsSecondRow(setting, hasPerson, p.DeathDate != 0, p.BurialDate != 0,
                                                  p.BurialPlace != 0);
  const PersonPanel::Rows rows =
      PersonPanel::ArrangeRows(firstNames->Top() + firstNames->Height(), birthDate->Height(), baptism, burial);
  PlaceRow(w_, {"LblGeboorte", "_BIRTDATE", "LblGeboorteTe", "_BIRTPLAC"}, rows.birthTop);
  ShowRow(w_, {"LblGedoopt", "_BAPTDATE", "LblGedooptTe", "_BAPTPLAC"}, baptism);
  if (baptism) PlaceRow(w_, {"LblGedoopt", "_BAPTDATE", "LblGedooptTe", "_BAPTPLAC"}, rows.baptismTop);
  PlaceRow(w_, {"LblOverlijden", "_DEATDATE", "LblOverlijdenTe", "_DEATPLAC"}, rows.deathTop);
  ShowRow(w_, {"LblBegraven", "_BURIDATE", "LblBegravenTe", "_BURIPLAC"}, burial);
  if (burial) {
    FillBegrafenisSoort();
    PlaceRow(w_, {"LblBegraven", "_BURIDATE", "LblBegravenTe", "_BURIPLAC"}, rows.burialTop);
  }
  w_.PnlLeftTop->SetHeight(rows.panelHeight);
}

void PersoonPanel::FillBegrafenisSoort() {
  const int kind = persoon && persoon->PersoonNr != 0 ? persoon->Persoon.BurialKind : kBurialKindWhenNoPerson;
  PersonPanel::BurialWording wording;
  const bool known = PersonPanel::BurialWordingFor(kind, wording);
  // The picture follows the tab's caption as it reads now, with the death tab's gap.
  const auto placeImage = [this] {
    auto* label = Comp<TControl>("lblBegrafenis");
    if (auto* image = Comp<TControl>("imgBegrafenis"); image && label) image->SetLeft(label->Left() + label->Width() + 5);
  };
  if (!known) {
    placeImage();
    return;
  }
  if (auto* label = Comp<TLabel>("LblBegraven")) {
    label->SetHint(Tr(wording.labelHint));
    label->SetCaption(Tr(wording.labelCaption));
    if (persoon && persoon->PersoonNr != 0)
      label->SetHint(label->Hint() + u" " + Tr(u"(Dubbelklik om tabblad Overlijden te openen)"));
    label->Repaint();
  }
  if (auto* date = Comp<TEdit>("_BURIDATE")) date->SetHint(Tr(wording.dateHint));
  if (auto* place = Comp<TEdit>("_BURIPLAC")) place->SetHint(Tr(wording.placeHint));
  if (auto* tab = Comp<TLabel>("lblBegrafenis")) tab->SetCaption(Tr(wording.tabCaption));
  placeImage();
}
