#pragma once
// Windows are drawn with the desktop's fonts, which are often wider than the ones the pixel
// layouts were made for. Before a window first shows, its texts get the room they need where the
// layout has it, and the window grows until every control lies inside its parent.
#include <vector>

class TForm;

// Widens labels, check boxes, radio buttons and buttons whose text does not fit, when the wider control
// still lies inside its parent and over no sibling; then grows the form (up to the screen's work
// area) by what its controls stick out of their parents, unless `grow` is off. The layout's sizes
// stay as minimums.
void FitFormToContents(TForm& form, bool grow);

class TWinControl;

// For a panel laid out in code, after each layout: every column of texts (labels, check boxes,
// radio buttons, buttons standing at one left edge) widens to its widest text, and what stands
// right of them in their rows moves right as far as it must; then controls that stick out on the
// right narrow to end inside the panel, no narrower than their texts. The layout's sizes stay as minimums where the panel has room.
void FitRowsToTexts(TWinControl& panel);

// The width `box` needs to show its texts whole: its shown children's texts (or, without a text,
// their widths) from where they stand, the margin of its leftmost child on the right too, and a
// group box's title.
int NeededBoxWidth(const TWinControl& box);

// Boxes standing side by side, left to right, with the gaps the layout gave them: each widens to
// the width its texts need; when the row would then end past `right`, boxes with room to spare,
// from the right, give it up. What a box holds stays where it stands inside it.
void FitBoxesInRow(const std::vector<TWinControl*>& boxes, int right);

class TControl;
class TEdit;

// The width `control` asks for to show its content whole, as its toolkit widget reports it.
int PreferredWidth(const TControl& control);

// The width `edit` lacks to show its text whole: the text, the frame and the line edit's margins
// against its width now; 0 when it is hidden or empty, and not above 0 when the text fits.
int MissingTextWidth(const TEdit& edit);
