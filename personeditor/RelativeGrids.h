#pragma once
// The fifteen grids of the person window that are made in code: where each one lives, how the
// rebuild fills it, which pop-up menu and hint it has. Also the caption of the unlink items of the
// relatives' pop-up menus.
#include <cstdint>
#include <vector>

#include "platform/runtime/UnicodeString.h"

namespace RelativeGrids {

struct Grid {
  const char* name;
  const char* panel;          // the panel the grid fills
  const char16_t* fillTag;    // the person's grid fill by this tag; null: filled elsewhere
  int columns;                // 0: the fill decides
  int fixedRows;
  const char* popup;          // the grid's own pop-up menu, null for none (or one set per row)
  const char16_t* hintText;   // null: no text
  int hintImage;              // the status-bar image of the hint
  const char* hintHolder;     // the dockable panel that shows the hint instead of the grid
  int tag;
  bool columnSizing;
  bool relatives;             // one of the four relatives grids of the dock
};

// In creation order.
const std::vector<Grid>& Grids();
const Grid* Find(const char* name);

// The hint of a grid: the translated text, "|" and the image number.
UnicodeString Hint(const Grid& grid);

enum class UnlinkKind { Parent = 0, Partner = 1, Child = 2 };

// The role word before a relative's name: Moeder/Vader, Partner, Dochter/Zoon; null for a parent
// or child of unknown sex (0 female, 1 male, other unknown).
const char16_t* RoleWord(UnlinkKind kind, uint8_t sex);

// The caption of an unlink item: the translated role word and a blank when there is one, then
// the name, a blank, the translated "ontkoppelen" and "...".
UnicodeString UnlinkCaption(UnlinkKind kind, uint8_t sex, const UnicodeString& name);

}  // namespace RelativeGrids
