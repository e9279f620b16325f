#pragma once
// The program's numbered images (tool bars, menus, tabs, grids, status bar). The numbers are what
// the window code relies on; each stands for one freedesktop icon name, drawn by the desktop's
// icon theme, and a small drawn symbol stands in where the theme has no such icon.
#include <initializer_list>

#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Graphics.h"

class TComponent;
class TImageList;

// The freedesktop icon name of image `image`; empty for a number the program has no image of.
UnicodeString ProgramImageIconName(int image);
// Image `image` at `size` pixels: the theme's icon, else the drawn symbol; empty for an unknown
// number.
TPicture ProgramImage(int image, int size);
// The theme's icon `iconName` at `size` pixels, else `symbol` drawn in a grey square: for
// controls that show a picture outside the numbered images.
TPicture ThemedIcon(const char* iconName, int size, const char16_t* symbol);
// Puts every numbered image, at the list's width, into `images`.
void FillProgramImages(TImageList& images);

// One image of a window's own numbered list: the theme's icon `icon`, else `symbol` drawn.
struct ThemedImage {
  int index;
  const char* icon;
  const char16_t* symbol;
};
// Puts each image, at the list's width, into `images`.
void FillThemedImages(TImageList& images, std::initializer_list<ThemedImage> list);
// A new list `name` of `owner` with the images at `size` pixels square.
TImageList* MakeThemedImages(TComponent* owner, const char* name, int size, std::initializer_list<ThemedImage> list);
