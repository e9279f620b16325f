#pragma once
// Small helpers that windows share: keeping a restored form usable on the screen, the large edit
// fonts, the pointer and screen, and the folder chooser with its Shift short-cut.
#include "platform/runtime/Geometry.h"
#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Controls.h"

#include <initializer_list>

class TEdit;
class TForm;

// The windows' short name for the layer's MakeControl.
template <class T>
T* Make(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width, int height) {
  return MakeControl<T>(owner, parent, name, left, top, width, height);
}

// When Shift is held and `folder` is not empty: shows the folder in the file manager and answers
// true. Otherwise does nothing and answers false.
bool OpenFolderIfShiftDown(const UnicodeString& folder);

// Opens a web address that a shown page links to in the user's browser, once the person agreed to
// the question that shows it: the page may come from a template or plug-in of someone else.
void OpenOutsideAddress(const UnicodeString& address);

// Whether a dialog may store the texts of its date fields: each holds as typed or the person agreed
// to its reading. On false the focus is in the first field that may not be stored.
bool DateFieldsMayBeStored(std::initializer_list<TEdit*> fields);

// Top and Left below 0 become 0; a client width or height below 150 becomes 150.
void ClampFormBounds(TForm& form);

// For a window whose bounds come from the settings (which another screen may have written): a form
// larger than the screen's work area is made as large as the area, and one that lies partly or
// wholly outside it is moved in.
void KeepFormOnWorkArea(TForm& form);

// With `large`: every component the form owns whose class is exactly TEdit gets font size -14 and
// height 16, every one that is exactly TMemo font size -14. Derived classes are left alone.
void ApplyLargeEditFonts(TForm& form, bool large);

// The pointer's position in `window`'s own coordinates; false for no window or when the pointer
// is outside it (its edges count as inside).
bool GetCursorPosInWindow(const TControl* window, TPoint& point);

// The width (x) and height (y) of the primary screen in pixels.
void GetScreenSize(TPoint& point);

// With Shift held and a folder given, opens that folder in the file manager and answers false.
// Otherwise asks for a folder, starting at `folder`, in the dialog "Selecteer map" with the title
// "Selecteer of maak de gewenste map" (both translated), in which new folders may be made.
// `folder` receives the dialog's folder (unchanged when the user cancelled); the answer is whether
// the user confirmed.
bool SelectFolder(TComponent* owner, UnicodeString& folder);
// SelectFolder starting at the field's text; a confirmed folder becomes the field's text.
bool SelectFolderInto(TComponent* owner, class TEdit* field);
