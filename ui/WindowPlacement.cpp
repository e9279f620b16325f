/*
 * Finds a new window a place that leaves one chosen control visible. SetKeptInView stores that
 * control in a file-wide pointer, and PlaceClearAtFirst uses it only while the stored geometry
 * still equals the default one. PlaceClearOf then tries three candidate places, first at full
 * height and then lowered, and takes the first that fits the work area. If none fits, the form
 * stays where it is.
 */
#include "ui/WindowPlacement.h"

#include <algorithm>
#include <vector>

#include "platform/widgets/Forms.h"
#include "settings/LayoutDefaults.h"

namespace {

constexpr int kClearGap = 8;
constexpr int kCascadeStep = 24;
constexpr int kLeastHeight = 150;

// The comparisons are strict, so frames that merely touch do not overlap: one ending at 100 and
// one starting at 100 are clear of each other.
bool Overlap(const TBounds& a, const TBounds& b) {
  return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height && b.Top < a.Top + a.Height;
}

bool Inside(const TBounds& b, const TBounds& area) {
  return b.Left >= area.Left && b.Top >= area.Top && b.Left + b.Width <= area.Left + area.Width &&
         b.Top + b.Height <= area.Top + area.Height;
}

TBounds ScreenBounds(const TControl& control) {
  const TPoint origin = control.ClientToScreen({0, 0});
  return {origin.x, origin.y, control.Width(), control.Height()};
}

// Not owned. It must be set to null or to another control before this one is destroyed, as
// PlaceClearAtFirst dereferences it.
const TControl* keptInView = nullptr;

// Size counts as well as position, so a window that was only resized no longer matches its
// default.
bool SameGeometry(const nsProgrammaSettings::WindowGeometry& a, const nsProgrammaSettings::WindowGeometry& b) {
  return a.ScreenTop == b.ScreenTop && a.ScreenLeft == b.ScreenLeft && a.ScreenHeight == b.ScreenHeight &&
         a.ScreenWidth == b.ScreenWidth;
}

// Moved down and right while another frame starts where `place` does.
TBounds PastTaken(TBounds place, const std::vector<TBounds>& taken) {
  // Sweeps again after a move, since the new corner may be that of a frame already passed. With
  // frames at (100,100) and (124,124), a place at (100,100) ends at (148,148). Each move goes
  // right and down, so a finite list ends the loop.
  for (bool moved = true; moved;) {
    moved = false;
    for (const TBounds& other : taken) {
      if (other.Left != place.Left || other.Top != place.Top) continue;
      place.Left += kCascadeStep;
      place.Top += kCascadeStep;
      moved = true;
    }
  }
  return place;
}

}  // namespace

void PlaceClearOf(TForm& form, const TControl& kept) {
  const TForm* owner = kept.ParentForm();
  const TBounds area = Screen->WorkArea();
  if (!owner || owner == &form || !kept.Showing() || area.Width <= 0 || area.Height <= 0) return;
  const TBounds header = ScreenBounds(kept);
  const TBounds frame = form.Bounds();
  if (!Overlap(header, frame)) return;
  std::vector<TBounds> taken;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (const TForm* other = Screen->Forms(i); other != &form && other->Visible()) taken.push_back(other->Bounds());
  const TBounds window = owner->Bounds();
  const int top = std::max(area.Top, header.Top);
  const TBounds places[] = {
      {window.Left + window.Width + kClearGap, top, frame.Width, frame.Height},
      {header.Left + header.Width + kClearGap, top, frame.Width, frame.Height},
      {std::max(area.Left, header.Left), header.Top + header.Height + kClearGap, frame.Width, frame.Height}};
  // Whole where it can be; else lowered to the work area's bottom.
  for (const bool lowered : {false, true}) {
    for (TBounds place : places) {
      place = PastTaken(place, taken);
      // With the area ending at 1040, a place at Top 700 and 500 high fails the first round and
      // becomes 340 high in the second.
      if (lowered) place.Height = std::min(place.Height, area.Top + area.Height - place.Top);
      // Checked after the cascade, which may have pushed the place out of the area; the next
      // candidate then gets its turn. The least height holds in both rounds.
      if (place.Height < kLeastHeight || !Inside(place, area) || Overlap(header, place)) continue;
      form.SetBounds(place.Left, place.Top, place.Width, place.Height);
      return;
    }
  }
}

void SetKeptInView(const TControl* control) { keptInView = control; }

void PlaceClearAtFirst(TForm& form, const nsProgrammaSettings::WindowGeometry& stored) {
  if (keptInView && SameGeometry(stored, nsProgrammaSettings::kFirstWindowPlace)) PlaceClearOf(form, *keptInView);
}
