#pragma once
// Font size and scaling of component trees, shared by forms, frames and the windows that lay out
// their own controls. A component tree is a component with the components it owns, recursively.
class TComponent;
class TControl;

// The configured font size N in points (PreferencesMain/FontSize).
int GetFontSize();
// -N: a font size that makes N points the character height.
int GetFontSizeNegated();
// N / 10: 1.0 at the design size.
double GetFontScale();
// The design height of one control row: 14 pixels.
int GetBaseControlHeight();
// Gives the listed controls of `root`'s tree the configured font size (null: nothing).
void ApplyFontSize(TComponent* root);
// Scales the bounds of the listed controls of `root`'s tree from `oldSize` points to N, rounding
// up (null: nothing; an old size of 0 keeps them).
void ScaleControlBounds(TComponent* root, int oldSize);
// Writes left, top, height and width, in that order.
void SetControlBounds(TControl* control, int left, int top, int height, int width);
