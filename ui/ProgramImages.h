#pragma once
// The program's numbered images (tool bars, menus, tabs, grids, status bar). The numbers are what
// the window code relies on; each stands for one freedesktop icon name, drawn by the desktop's
// icon theme, and a small drawn symbol stands in where the theme has no such icon.
#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Graphics.h"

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
