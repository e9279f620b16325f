/*
 * Makes the controls at the head of the person window and computes where they go. Build creates
 * them from the table and Layout gives full bounds for all rows; the names link the two.
 * ArrangeRows gives the vertical positions again for the case that the baptism or burial row is
 * hidden, and ShowsSecondRow holds the test for showing such a row.
 */
#include "personeditor/PersonPanel.h"

#include <algorithm>
#include <cstring>

#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"

namespace PersonPanel {

namespace {

// Pixels between neighbouring controls. It does not grow with the font scale, unlike the widths
// and heights that go through Scaled.
constexpr int kGap = 3;

int Scaled(double scale, int design) { return static_cast<int>(design * scale); }

}  // namespace

// The date, place and name edits have no caption of their own; the label beside them and the hint
// tell what they hold. Names with "_" double as field tags.
const std::vector<Control>& Controls() {
  static const std::vector<Control> controls = {
      {"LblCode", Kind::Label, u"Code", nullptr, 0, 0},
      {"_CODE", Kind::Edit, nullptr, u"Eigen code van de persoon", 0, 10},
      {"_SEX", Kind::Label, u"M/V", u"Geslacht (Klik om te wijzigen)", 0, 0},
      {"_AGE", Kind::Label, nullptr, u"Leeftijd", 0, 0},
      {"LblNaam", Kind::Label, u"Naam", nullptr, 0, 0},
      {"_SURN", Kind::Edit, nullptr, u"Achternaam", 0, 1},
      {"_NAMEPREF", Kind::Edit, nullptr, u"Tussenvoegsel(s)", 0, 2},
      {"_NAMEFIRS", Kind::Edit, nullptr, u"Voornamen", 0, 3},
      {"_NAMENICK", Kind::Edit, nullptr, u"Roepnaam", 0, 3},
      {"LblGeboorte", Kind::Label, u"Geb", nullptr, 0, 0},
      {"_BIRTDATE", Kind::Edit, nullptr, u"Datum geboorte", 32, 0},
      {"LblGeboorteTe", Kind::Label, u"te", nullptr, 0, 0},
      {"_BIRTPLAC", Kind::Edit, nullptr, u"Plaats geboren", 0, 4},
      {"LblGedoopt", Kind::Label, u"Ged", nullptr, 0, 0},
      {"_BAPTDATE", Kind::Edit, nullptr, u"Datum doop", 32, 0},
      {"LblGedooptTe", Kind::Label, u"te", nullptr, 0, 0},
      {"_BAPTPLAC", Kind::Edit, nullptr, u"Plaats doop", 0, 4},
      {"LblOverlijden", Kind::Label, u"Ovl", nullptr, 0, 0},
      {"_DEATDATE", Kind::Edit, nullptr, u"Datum overlijden", 32, 0},
      {"LblOverlijdenTe", Kind::Label, u"te", nullptr, 0, 0},
      {"_DEATPLAC", Kind::Edit, nullptr, u"Plaats overlijden", 0, 4},
      {"LblBegraven", Kind::Label, u"Bgr", nullptr, 0, 0},
      {"_BURIDATE", Kind::Edit, nullptr, u"Begraven", 32, 0},
      {"LblBegravenTe", Kind::Label, u"te", nullptr, 0, 0},
      {"_BURIPLAC", Kind::Edit, nullptr, u"Begraafplaats", 0, 4},
  };
  return controls;
}

// The answered pointers are in table order, with the image last.
std::vector<TControl*> Build(TComponent* owner, TWinControl* panel) {
  std::vector<TControl*> made;
  for (const Control& c : Controls()) {
    TControl* control = nullptr;
    if (c.kind == Kind::Label) {
      auto* label = new TLabel(owner);
      if (c.caption) label->SetCaption(c.caption);
      control = label;
    } else {
      auto* edit = new TEdit(owner);
      edit->SetMaxLength(c.maxLength);
      edit->Tag = c.list;
      control = edit;
    }
    control->SetName(c.name);
    if (c.hint) control->SetHint(c.hint);
    control->SetParent(panel);
    made.push_back(control);
  }
  // The image is not in the table, so it is made separately. Layout places it by this name,
  // between "_SEX" and "_AGE".
  auto* image = new TImage(owner);
  image->SetName(u"imgGeslacht");
  image->SetParent(panel);
  made.push_back(image);
  return made;
}

std::vector<Placement> Layout(double s, int panelWidth, int ageLength) {
  const int h = Scaled(s, 14);
  const int m = Scaled(s, 8);
  const int label = Scaled(s, 42);
  const int sex = Scaled(s, 40);
  const int image = Scaled(s, 17);
  // Age texts of more than four characters get the wide column; the code field gives up the
  // difference.
  const int age = ageLength > 4 ? Scaled(s, 60) : Scaled(s, 21);
  const int prefix = Scaled(s, 120);
  const int date = Scaled(s, 83);
  const int te = Scaled(s, 14);
  // The code, name and place fields take what the fixed columns leave, and at least 1 pixel on a
  // narrow panel. At scale 1, width 400 and a short age text the code field gets 400 - 8 - 42 - 40
  // - 17 - 21 - 12 = 260, which ends the row exactly at the panel's edge.
  const int code = std::max(1, panelWidth - m - label - sex - image - age - 4 * kGap);
  const int name = std::max(1, panelWidth - m - label - prefix - 2 * kGap);
  const int place = std::max(1, panelWidth - m - label - date - te - 3 * kGap);

  std::vector<Placement> out;
  // Places controls from left to right; its left is a copy, so each row starts afresh.
  auto row = [&](int top, int left, std::initializer_list<std::pair<const char*, int>> controls) {
    for (const auto& [control, width] : controls) {
      out.push_back({control, {left, top, width, h}});
      left += width + kGap;
    }
  };
  int top = 3;
  row(top, m, {{"LblCode", label}, {"_CODE", code}, {"_SEX", sex}, {"imgGeslacht", image}, {"_AGE", age}});
  top += h + 2 * kGap;
  row(top, m, {{"LblNaam", label}, {"_SURN", name}, {"_NAMEPREF", prefix}});
  top += h + kGap;
  // Starts where the label column ends, so that the first names stand under the surname.
  row(top, m + label + kGap, {{"_NAMEFIRS", name}, {"_NAMENICK", prefix}});
  top += h + 2 * kGap;
  row(top, m, {{"LblGeboorte", label}, {"_BIRTDATE", date}, {"LblGeboorteTe", te}, {"_BIRTPLAC", place}});
  top += h + kGap;
  row(top, m, {{"LblGedoopt", label}, {"_BAPTDATE", date}, {"LblGedooptTe", te}, {"_BAPTPLAC", place}});
  top += h + 2 * kGap;
  row(top, m, {{"LblOverlijden", label}, {"_DEATDATE", date}, {"LblOverlijdenTe", te}, {"_DEATPLAC", place}});
  top += h + kGap;
  row(top, m, {{"LblBegraven", label}, {"_BURIDATE", date}, {"LblBegravenTe", te}, {"_BURIPLAC", place}});
  return out;
}

// The gaps are those of Layout: 6 before birth and death, 3 before baptism and burial. With first
// names ending at 54 and rows of 14, birth is at 60, baptism at 77, death at 97 and burial at 114,
// and the panel is 138 high. Without baptism and burial, death moves up to 80 and the height is
// 104.
Rows ArrangeRows(int firstNamesBottom, int rowHeight, bool baptism, bool burial) {
  Rows rows;
  rows.baptism = baptism;
  rows.burial = burial;
  rows.birthTop = firstNamesBottom + 6;
  int last = rows.birthTop;
  // A hidden row takes no space, and its top is not set here.
  if (baptism) {
    rows.baptismTop = last + rowHeight + 3;
    last = rows.baptismTop;
  }
  rows.deathTop = last + rowHeight + 6;
  last = rows.deathTop;
  if (burial) {
    rows.burialTop = last + rowHeight + 3;
    last = rows.burialTop;
  }
  rows.panelHeight = last + rowHeight + 10;
  return rows;
}

// Even with the setting off the row appears when it holds data and the first date is missing, so
// that such data stays visible.
bool ShowsSecondRow(bool setting, bool hasPerson, bool firstDate, bool secondDate, bool secondPlace) {
  return setting || (hasPerson && !firstDate && (secondDate || secondPlace));
}

// The kind is the index in the table, so the order of the rows matters and the upper bound must
// follow their number. For another kind the answer is false and the caller's wording stays as it
// was.
bool BurialWordingFor(int kind, BurialWording& wording) {
  static const BurialWording kWordings[] = {
      {u"Gecremeerd", u"Datum crematie", u"Crm", u"Plaats crematie", u"Crematie"},
      {u"Begraven", u"Datum begrafenis", u"Bgr", u"Plaats begrafenis", u"Begrafenis"},
      {u"Ter beschikking gesteld aan de medische wetenschap",
       u"Datum ter beschikking stelling aan de medische wetenschap", u"Wtn", u"Plaats ter beschikking stelling",
       u"Wetenschap"},
      {u"Vermist", u"Datum vermist", u"Vrm", u"Plaats vermist", u"Vermist"},
      {u"Onbekend", u"Datum", u"Onb", u"Plaats", u"Onbekend"},
  };
  if (kind < 0 || kind > 4) return false;
  wording = kWordings[kind];
  return true;
}

}  // namespace PersonPanel
