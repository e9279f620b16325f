/*
 * Describes the birth, relation and death tabs as data and turns that data into controls and
 * positions. Build walks the table from Controls and makes each control on the panel its row
 * names; the three layout functions return where things go by name, without touching a control.
 * SubTabsFor and StoredSubTab settle which sub-tabs of the relation tab show or open. No state is
 * kept besides the constant table, so names in table, layouts and window must agree.
 */
#include "personeditor/PersonTabs.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"

namespace PersonTabs {

namespace {

// Build skips a row without a message when the lookup does not find its panel. RelationLayout
// spells PnlTabHuwelijk out again, so renaming that panel means changing both places.
constexpr const char* kBirth = "pnlGeboorteTop";
constexpr const char* kDeath = "pnlOverlijdenTop";
constexpr const char* kRelation = "PnlTabHuwelijk";
constexpr const char16_t* kChangeHint = u"Klik op muisknop om te wijzigen";
constexpr const char16_t* kFormHint = u"Klik op muisknop voor wijzigen van relatievorm";
constexpr const char16_t* kDivSpokHint = u"Scheiding is uitgesproken (Shift+klik om selectie op te heffen)";
constexpr const char16_t* kDivRegHint = u"Scheiding is geregistreerd (Shift+klik om selectie op te heffen)";

// Cuts the fraction off, for the birth tab. At scale 1.25 a row of 14 gives 17.5, which becomes 17
// here but 18 with R, so the two cannot be swapped freely.
int T(double value) { return static_cast<int>(value); }
int R(double value) { return static_cast<int>(std::lround(value)); }

// left, top, height, width as the layouts give them; TBounds keeps width before height.
Placement At(const char* name, int left, int top, int height, int width, int tabOrder = -1) {
  // Callers pass height before width and the braces swap them. All are integers, so the compiler
  // cannot catch a mix-up: 3, 3, 14, 60 becomes left 3, top 3, width 60, height 14.
  return {name, {left, top, width, height}, tabOrder};
}

}  // namespace

// Each row follows the member order of Control. Labels, check boxes and radio buttons need a
// caption, because Build hands it on unchecked; for edits, images and memos it is null and not
// read. The table is built once, so references to it stay valid.
const std::vector<Control>& Controls() {
  static const std::vector<Control> controls = {
      // Geboorte
      {"lblGeboorteGeboorte", kBirth, Kind::Label, u"Geboorte", nullptr, 0, 0, false},
      {"LblTGTijd", kBirth, Kind::Label, u"Tijd", nullptr, 0, 0, false},
      {"_BIRTTIME", kBirth, Kind::Edit, nullptr, nullptr, 6, 0, false},
      {"LblTGLengte", kBirth, Kind::Label, u"Lengte (cm)", nullptr, 0, 0, false},
      {"_BIRTLENG", kBirth, Kind::Edit, nullptr, nullptr, 6, 0, true},
      {"LblTGGewicht", kBirth, Kind::Label, u"Gewicht (gr)", nullptr, 0, 0, false},
      {"_BIRTWEIG", kBirth, Kind::Edit, nullptr, nullptr, 6, 0, false},
      {"_STIL", kBirth, Kind::Check, u"Levenloos geboren", nullptr, 0, 0, false},
      {"LblTGBron1", kBirth, Kind::Label, u"Bron", nullptr, 0, 0, false},
      {"_BIRTSOUR", kBirth, Kind::Edit, nullptr, nullptr, 0, 8, false},
      {"lblGeboorteAangifte", kBirth, Kind::Label, u"Aangifte", nullptr, 0, 0, false},
      {"LblAGDatum", kBirth, Kind::Label, u"Datum", nullptr, 0, 0, false},
      {"_BIRRDATE", kBirth, Kind::Edit, nullptr, nullptr, 31, 0, false},
      {"LblTGBron2", kBirth, Kind::Label, u"Bron", nullptr, 0, 0, false},
      {"_BIRRSOUR", kBirth, Kind::Edit, nullptr, nullptr, 0, 8, false},
      {"lblGeboorteDoop", kBirth, Kind::Label, u"Doop", nullptr, 0, 0, false},
      {"LblTGDatum1", kBirth, Kind::Label, u"Datum", nullptr, 0, 0, false},
      {"_BAPTDATE2", kBirth, Kind::Edit, nullptr, nullptr, 31, 0, false},
      {"LblTGPlaats", kBirth, Kind::Label, u"Plaats", nullptr, 0, 0, false},
      {"_BAPTPLAC2", kBirth, Kind::Edit, nullptr, nullptr, 0, 4, false},
      {"LblTGBron3", kBirth, Kind::Label, u"Bron", nullptr, 0, 0, false},
      {"_BAPTSOUR", kBirth, Kind::Edit, nullptr, nullptr, 0, 8, false},
      {"_BIRTNOTE", "pnlGeboorteNotitie", Kind::Memo, nullptr, u"Notitie bij geboorte", 0, 0, false},
      // Overlijden
      {"lblOverlijdenOverlijden", kDeath, Kind::Label, u"Overlijden", nullptr, 0, 0, false},
      {"_DEAT", kDeath, Kind::Check, u"Ovl", nullptr, 0, 0, false},
      {"LblTOTijd", kDeath, Kind::Label, u"Tijd", nullptr, 0, 0, false},
      {"_DEATTIME", kDeath, Kind::Edit, nullptr, nullptr, 12, 0, false},
      {"LblTOOorzaak", kDeath, Kind::Label, u"Oorzaak", nullptr, 0, 0, false},
      {"_DEATCAUS", kDeath, Kind::Edit, nullptr, nullptr, 0, 6, false},
      {"LblTOBron1", kDeath, Kind::Label, u"Bron", nullptr, 0, 0, false},
      {"_DEATSOUR", kDeath, Kind::Edit, nullptr, nullptr, 0, 8, false},
      {"lblAangifteOverlijden", kDeath, Kind::Label, u"Aangifte", nullptr, 0, 0, false},
      {"LblTODatum1", kDeath, Kind::Label, u"Datum", nullptr, 0, 0, false},
      {"_DEARDATE", kDeath, Kind::Edit, nullptr, nullptr, 31, 0, false},
      {"LblTOBron2", kDeath, Kind::Label, u"Bron", nullptr, 0, 0, false},
      {"_DEARSOUR", kDeath, Kind::Edit, nullptr, nullptr, 0, 8, false},
      {"lblBegrafenis", kDeath, Kind::Label, u"Begrafenis", nullptr, 0, 0, false},
      {"imgBegrafenis", kDeath, Kind::Image, nullptr, kChangeHint, 0, 0, false},
      {"LblTODatum2", kDeath, Kind::Label, u"Datum", nullptr, 0, 0, false},
      {"_BURIDATE2", kDeath, Kind::Edit, nullptr, nullptr, 31, 0, false},
      {"LblTOPlaats1", kDeath, Kind::Label, u"Plaats", nullptr, 0, 0, false},
      {"_BURIPLAC2", kDeath, Kind::Edit, nullptr, nullptr, 0, 4, false},
      {"LblTOBron3", kDeath, Kind::Label, u"Bron", nullptr, 0, 0, false},
      {"_BURISOUR", kDeath, Kind::Edit, nullptr, nullptr, 0, 8, false},
      {"_DEATNOTE", "pnlOverlijdenNotitie", Kind::Memo, nullptr, u"Notitie bij overlijden", 0, 0, false},
      // Huwelijk
      {"lblHuwelijk", kRelation, Kind::Label, u"Huwelijk", nullptr, 0, 0, false},
      {"imgHuwelijk", kRelation, Kind::Image, nullptr, kFormHint, 0, 0, false},
      {"LblTHHDatum1", kRelation, Kind::Label, u"Datum", nullptr, 0, 0, false},
      {"_RELASTAR", kRelation, Kind::Edit, nullptr, nullptr, 31, 0, false},
      {"LblTHHPlaats1", kRelation, Kind::Label, u"Plaats", nullptr, 0, 0, false},
      {"_RELAPLAC", kRelation, Kind::Edit, nullptr, nullptr, 0, 4, false},
      {"LblTHHBron1", kRelation, Kind::Label, u"Bron", nullptr, 0, 0, false},
      {"_RELASOUR", kRelation, Kind::Edit, nullptr, nullptr, 0, 8, false},
      {"LblTHHDatum2", "PnlOndertrouw", Kind::Label, u"Datum", nullptr, 0, 0, false},
      {"_MARLDATE", "PnlOndertrouw", Kind::Edit, nullptr, nullptr, 31, 0, false},
      {"LblTHHPlaats2", "PnlOndertrouw", Kind::Label, u"Plaats", nullptr, 0, 0, false},
      {"_MARLPLAC", "PnlOndertrouw", Kind::Edit, nullptr, nullptr, 0, 4, false},
      {"LblTHHBron2", "PnlOndertrouw", Kind::Label, u"Bron", nullptr, 0, 0, false},
      {"_MARLSOUR", "PnlOndertrouw", Kind::Edit, nullptr, nullptr, 0, 8, false},
      {"LblTHHDatum3", "PnlKerkelijkHuwelijk", Kind::Label, u"Datum", nullptr, 0, 0, false},
      {"_MARCDATE", "PnlKerkelijkHuwelijk", Kind::Edit, nullptr, nullptr, 31, 0, false},
      {"LblTHHPlaats3", "PnlKerkelijkHuwelijk", Kind::Label, u"Plaats", nullptr, 0, 0, false},
      {"_MARCPLAC", "PnlKerkelijkHuwelijk", Kind::Edit, nullptr, nullptr, 0, 4, false},
      {"LblTHHBron3", "PnlKerkelijkHuwelijk", Kind::Label, u"Bron", nullptr, 0, 0, false},
      {"_MARCSOUR", "PnlKerkelijkHuwelijk", Kind::Edit, nullptr, nullptr, 0, 8, false},
      {"_DIVSPOK", "pnlBeeindiging", Kind::Radio, u"Uitgesproken", kDivSpokHint, 0, 0, false},
      {"_DIVREG", "pnlBeeindiging", Kind::Radio, u"Geregistreerd", kDivRegHint, 0, 0, false},
      {"LblTHHDatum4", "PnlScheiding", Kind::Label, u"Datum", nullptr, 0, 0, false},
      {"_DIVDATE", "PnlScheiding", Kind::Edit, nullptr, nullptr, 31, 0, false},
      {"Label7", "PnlScheiding", Kind::Label, u"Plaats", nullptr, 0, 0, false},
      {"_DIVPLAC", "PnlScheiding", Kind::Edit, nullptr, nullptr, 0, 4, false},
      {"LblTHHBron4", "PnlScheiding", Kind::Label, u"Bron", nullptr, 0, 0, false},
      {"_DIVSOUR", "PnlScheiding", Kind::Edit, nullptr, nullptr, 0, 8, false},
      {"LblTHOReden", "PnlScheiding", Kind::Label, u"Reden", nullptr, 0, 0, false},
      {"_DIVREAS", "PnlScheiding", Kind::Edit, nullptr, nullptr, 0, 5, false},
      {"_RELANOTE", "pnlHuwelijkNotitie", Kind::Memo, nullptr, u"Notitie bij relatie", 0, 0, false},
  };
  return controls;
}

// Sets what belongs to the kind first, then name, parent and hint for all alike. Positions and tab
// order come from the layouts instead. The owner keeps the controls, so the returned pointers must
// not be deleted by the caller.
std::vector<TControl*> Build(TComponent& owner, const std::function<TWinControl*(const char*)>& panel) {
  std::vector<TControl*> made;
  for (const Control& c : Controls()) {
    TWinControl* parent = panel(c.parent);
    // A skipped row leaves no gap in the result, so positions in the returned list may differ from
    // those in Controls; look a control up by name.
    if (!parent) continue;
    // Each of the six kinds has a case that fills this. A new kind needs its own, or the pointer
    // is still null at SetName.
    TControl* control = nullptr;
    switch (c.kind) {
      case Kind::Label: {
        auto* label = new TLabel(&owner);
        label->SetCaption(c.caption);
        control = label;
        break;
      }
      case Kind::Edit: {
        auto* edit = new TEdit(&owner);
        if (c.maxLength > 0) edit->SetMaxLength(c.maxLength);
        edit->SetNumbersOnly(c.digitsOnly);
        // The list number travels in the tag, so code holding only the control can tell which
        // value list completes it: 4 for places, 8 for sources, 0 for none.
        edit->Tag = c.list;
        control = edit;
        break;
      }
      case Kind::Check: {
        auto* check = new TCheckBox(&owner);
        check->SetCaption(c.caption);
        control = check;
        break;
      }
      case Kind::Radio: {
        auto* radio = new TRadioButton(&owner);
        radio->SetCaption(c.caption);
        control = radio;
        break;
      }
      case Kind::Image: control = new TImage(&owner); break;
      case Kind::Memo: {
        auto* memo = new TMemo(&owner);
        // The memo fills its panel by alignment, which is why the layouts give the notes empty
        // bounds and only a tab order.
        memo->SetAlign(alClient);
        control = memo;
        break;
      }
    }
    control->SetName(c.name);
    control->SetParent(parent);
    if (c.hint) control->SetHint(c.hint);
    made.push_back(control);
  }
  return made;
}

// Three blocks, each under its heading: at scale 1 the headings stand at 3, 68 and 116, the field
// rows at 20, 37, 85, 133 and 150, the witness panel at 181. Font-dependent sizes scale, while the
// gaps of 3, 6 and 9 stay fixed pixels.
std::vector<Placement> BirthLayout(double s, int W, int topWidth) {
  const int h = T(14 * s);
  const int L = T(35 * s), C = T(60 * s), D = T(83 * s), v = T(33 * s);
  // Source fields start at L + 6, so this width ends them 3 pixels before the right edge: for W
  // 400 at scale 1, 41 + 356 = 397. Below W 286 the minimum of 242 wins.
  const int wide = std::max(T(242 * s), W - L - 9);
  const int place = std::max(T(169 * s), W - 2 * L - D - 18);
  const int y1 = h + 6, a = L + 6;
  // The first row is a chain, each left edge counted from the one before: 41, 80, 150, 189 and 256
  // at scale 1. A changed width moves everything to its right, the check box at 303 included.
  const int b = a + v + 6;
  const int c = T(67 * s + 3 + b);
  const int d = T(33 * s + 6 + c);
  const int e = T(64 * s + 3 + d);
  const int y2 = 2 * h + 9, y3 = y2 + 2 * h + 3, y4 = y3 + h + 3, f = a + D + 6;
  const int y5 = y4 + 2 * h + 3, y6 = y5 + h + 3, y7 = y5 + 2 * h + 6;
  return {
      At("lblGeboorteGeboorte", 3, 3, h, C),
      At("LblTGTijd", 3, y1, h, L),
      At("_BIRTTIME", a, y1, h, v, 0),
      At("LblTGLengte", b, y1, h, T(67 * s)),
      At("_BIRTLENG", c, y1, h, v, 1),
      At("LblTGGewicht", d, y1, h, T(64 * s)),
      At("_BIRTWEIG", e, y1, h, T(41 * s), 2),
      At("_STIL", T(41 * s + 6 + e), h, T(19 * s), T(110 * s), 3),
      At("LblTGBron1", 3, y2, h, L),
      At("_BIRTSOUR", a, y2, h, wide, 4),
      At("lblGeboorteAangifte", 3, y3, h, C),
      At("LblAGDatum", 3, y4, h, L),
      At("_BIRRDATE", a, y4, h, D, 5),
      At("LblTGBron2", f, y4, h, L),
      At("_BIRRSOUR", f + L + 3, y4, h, place, 6),
      At("lblGeboorteDoop", 3, y5, h, C),
      At("LblTGDatum1", 3, y6, h, L),
      At("_BAPTDATE2", a, y6, h, D, 7),
      At("LblTGPlaats", f, y6, h, L),
      At("_BAPTPLAC2", f + L + 3, y6, h, place, 8),
      At("LblTGBron3", 3, y7, h, L),
      At("_BAPTSOUR", a, y7, h, wide, 9),
      At("pnlGeboorteGetuigen", 0, y7 + 2 * h + 3, T(100 * s), topWidth, 10),
      {"_BIRTNOTE", {}, 11},
  };
}

std::vector<Placement> DeathLayout(double s, int W, int topWidth) {
  const int h = R(14 * s);
  const int a = R(32 * s), b = R(37 * s), c = R(33 * s), d = R(83 * s), e = R(70 * s);
  const int w1 = std::max(R(237 * s), W - b - 3 * a - c - 27);
  const int w2 = std::max(R(364 * s), W - a - 9);
  const int w3 = std::max(R(242 * s), W - 2 * a - d - 12);
  // The check box is taller than the text beside it, so it starts 3 higher, at y2 instead of y2e:
  // at scale 1 it spans 17 to 36 around a row from 20 to 34.
  const int y2 = h + 3, y2e = h + 6, y3 = 2 * h + 9, y4 = y3 + 2 * h + 3, y5 = y4 + h + 3;
  const int y6 = y5 + 2 * h + 3, y7 = y6 + h + 3, y8 = y6 + 2 * h + 6;
  // x1 to x4 chain the top row, 52, 87, 126 and 193 at scale 1. The lower rows use x5 and x6,
  // which do not depend on b, so a wider check box shifts only the top row.
  const int xe = a + 6, x1 = b + 15, x2 = x1 + a + 3, x3 = x2 + c + 6, x4 = x3 + 2 * a + 3;
  const int x5 = xe + d + 6, x6 = x5 + a + 3;
  return {
      At("lblOverlijdenOverlijden", 3, 3, h, e),
      At("_DEAT", 3, y2, R(19 * s), b, 0),
      At("LblTOTijd", x1, y2e, h, a),
      At("_DEATTIME", x2, y2e, h, c, 1),
      At("LblTOOorzaak", x3, y2e, h, 2 * a),
      At("_DEATCAUS", x4, y2e, h, w1, 2),
      At("LblTOBron1", 3, y3, h, a),
      At("_DEATSOUR", xe, y3, h, w2, 3),
      At("lblAangifteOverlijden", 3, y4, h, e),
      At("LblTODatum1", 3, y5, h, a),
      At("_DEARDATE", xe, y5, h, d, 4),
      At("LblTOBron2", x5, y5, h, a),
      At("_DEARSOUR", x6, y5, h, w3, 5),
      At("lblBegrafenis", 3, y6, h, R(60 * s)),
      At("imgBegrafenis", R(60 * s) + 6, y6, h, R(17 * s)),
      At("LblTODatum2", 3, y7, h, a),
      At("_BURIDATE2", xe, y7, h, d, 6),
      At("LblTOPlaats1", x5, y7, h, a),
      At("_BURIPLAC2", x6, y7, h, w3, 7),
      At("LblTOBron3", 3, y8, h, a),
      At("_BURISOUR", xe, y8, h, w2, 8),
      At("pnlOverlijdenGetuigen", 0, y8 + 2 * h + 3, R(100 * s), topWidth, 9),
      {"_DEATNOTE", {}, 10},
  };
}

// Places the panels as well as the fields, panels first. Positions count from each control's own
// parent. W has to be read before the result is applied, because the first placement gives
// PnlTabHuwelijk a width of 410 times the scale.
std::vector<Placement> RelationLayout(double s, int W) {
  const int h = R(14 * s);
  const int p = R(35 * s), q = R(55 * s), d = R(83 * s);
  const int w1 = std::max(R(242 * s), W - 2 * p - d - 15);
  const int w2 = std::max(R(369 * s), W - p - 6);
  const int r1 = h + 6, r2 = 2 * h + 9;
  const int c1 = p + 6, c2 = c1 + d + 6, c3 = c2 + p + 3;
  const int e1 = q + 6, e2 = e1 + d + 6;
  const int pageTop = R(66 * s), pageHeight = R(116 * s);
  std::vector<Placement> out = {
      At("PnlTabHuwelijk", 0, 0, R(184 * s), R(410 * s)),
      At("PageHuwelijk", 2, pageTop, pageHeight, W - R(7 * s)),
      At("pnlBeeindiging", 0, 0, R(22 * s), W - R(25 * s)),
      At("PnlScheiding", 0, R(22 * s), R(66 * s), W - R(25 * s)),
      At("lblHuwelijk", 3, 3, h, R(48 * s)),
      At("imgHuwelijk", R(48 * s) + 6, 3, R(17 * s), R(17 * s)),
  };
  // Each line holds two label and field pairs for r1 and one for r2. The groups can share these
  // tops because the table puts them on three different panels.
  const char* rows[3][6] = {
      {"LblTHHDatum1", "_RELASTAR", "LblTHHPlaats1", "_RELAPLAC", "LblTHHBron1", "_RELASOUR"},
      {"LblTHHDatum2", "_MARLDATE", "LblTHHPlaats2", "_MARLPLAC", "LblTHHBron2", "_MARLSOUR"},
      {"LblTHHDatum3", "_MARCDATE", "LblTHHPlaats3", "_MARCPLAC", "LblTHHBron3", "_MARCSOUR"}};
  // Runs on across the groups: 0 to 2, 3 to 5, 6 to 8. The list below continues with a fixed 9, so
  // a field added here means renumbering that list.
  int order = 0;
  for (const auto& row : rows) {
    out.push_back(At(row[0], 3, r1, h, p));
    out.push_back(At(row[1], c1, r1, h, d, order++));
    out.push_back(At(row[2], c2, r1, h, p));
    out.push_back(At(row[3], c3, r1, h, w1, order++));
    out.push_back(At(row[4], 3, r2, h, p));
    out.push_back(At(row[5], c1, r2, h, w2, order++));
  }
  const std::vector<Placement> end = {
      At("_DIVSPOK", 35, 3, h, R(89 * s), 9),
      At("_DIVREG", R(89 * s) + 41, 3, h, R(89 * s), 10),
      At("LblTHHDatum4", 3, 3, h, q),
      At("_DIVDATE", e1, 3, h, d, 11),
      At("Label7", e2, 3, h, q),
      At("_DIVPLAC", e2 + q + 3, 3, h, w1, 12),
      At("LblTHHBron4", 3, r1, h, q),
      At("_DIVSOUR", e1, r1, h, w2, 13),
      At("LblTHOReden", 3, r2, h, q),
      At("_DIVREAS", e1, r2, h, w2, 14),
      At("pnlHuwelijkGetuigen", 0, pageTop + pageHeight + 3, R(100 * s), R(410 * s), 15),
      {"_RELANOTE", {}, 16},
  };
  out.insert(out.end(), end.begin(), end.end());
  return out;
}

// Forms 3 and 5 differ from an unknown form only in known, so a caller must test known first;
// otherwise form 4 would pass for a relation with just the end tab.
SubTabs SubTabsFor(int form) {
  SubTabs t;
  switch (form) {
    case 0:
      t = {true, true, true, true, u"Ondertrouw", u"Kerkelijk huwelijk", 0, true, true};
      break;
    case 1:
      t = {true, true, false, true, u"Aangifte", nullptr, 1, false, true};
      break;
    case 2:
      t = {true, false, true, true, nullptr, u"Contract", 2, false, false};
      break;
    case 3:
    case 5:
      t = {true, false, false, true, nullptr, nullptr, -1, false, false};
      break;
    default:
      break;
  }
  return t;
}

// Numbered differently from SubTabs::storedTab: here 2 is the end tab and -1 means no choice,
// there -1 is the end tab. A stored 3 gives -1.
int StoredSubTab(int stored) { return stored >= 0 && stored <= 2 ? stored : -1; }

}  // namespace PersonTabs
