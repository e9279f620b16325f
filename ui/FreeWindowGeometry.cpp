/*
 * Restores a window from stored geometry and stores it again. Position and client size go in
 * first, then the resulting outer bounds are fitted into the work area.
 */
#include "ui/FreeWindowGeometry.h"

#include <algorithm>

#include "platform/widgets/Forms.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowPlacement.h"

TBounds FitBoundsInArea(const TBounds& window, const TBounds& area) {
  TBounds fitted = window;
  // Size is cut before the position is clamped, so the upper limit cannot drop below the lower
  // one, which std::clamp requires. In an area 1920 wide from 0, a 400 wide window at 1800 moves
  // to 1520.
  fitted.Width = std::min(fitted.Width, area.Width);
  fitted.Height = std::min(fitted.Height, area.Height);
  fitted.Left = std::clamp(fitted.Left, area.Left, area.Left + area.Width - fitted.Width);
  fitted.Top = std::clamp(fitted.Top, area.Top, area.Top + area.Height - fitted.Height);
  return fitted;
}

void RestoreWindowGeometry(TForm& form, const nsProgrammaSettings::WindowGeometry& geometry) {
  form.SetLeft(geometry.ScreenLeft);
  form.SetTop(geometry.ScreenTop);
  form.SetClientWidth(geometry.ScreenWidth);
  form.SetClientHeight(geometry.ScreenHeight);
  ClampFormBounds(form);
  const TBounds area = Screen->WorkArea();
  // Without a usable work area the clamped bounds stand and the remaining placement is skipped.
  if (area.Width <= 0 || area.Height <= 0) return;
  const TBounds fitted = FitBoundsInArea(form.Bounds(), area);
  if (fitted != form.Bounds()) form.SetBounds(fitted.Left, fitted.Top, fitted.Width, fitted.Height);
  PlaceClearAtFirst(form, geometry);
}

void StoreWindowGeometry(const TForm& form, nsProgrammaSettings::WindowGeometry& geometry) {
  geometry.ScreenLeft = form.Left();
  geometry.ScreenTop = form.Top();
  // Client sizes, matching what RestoreWindowGeometry sets; outer sizes would add the frame at
  // each round.
  geometry.ScreenWidth = form.ClientWidth();
  geometry.ScreenHeight = form.ClientHeight();
}
