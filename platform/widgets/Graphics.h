#pragma once
// Colours, fonts, cursors and pictures of the window layer.
//
// A colour is 0x00BBGGRR (red in the low byte). A value with the high byte 0xFF names a system
// colour by its index in the low byte (clWindow = 0xFF000005): it follows the desktop's palette and
// is what settings store for "the standard colour".
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/runtime/UnicodeString.h"

class TStream;

using TColor = int32_t;

constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<uint32_t>(index)); }

// System colours: the palette's roles.
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clGradientInactiveCaption = SystemColor(28);
constexpr TColor clMenuHighlight = SystemColor(29);
constexpr TColor clMenuBar = SystemColor(30);

// Fixed colours.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
// No colour at all (transparent), and "the control's own default".
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor RGB(int red, int green, int blue) {
  return static_cast<TColor>((static_cast<uint32_t>(blue & 0xFF) << 16) | (static_cast<uint32_t>(green & 0xFF) << 8) |
                             static_cast<uint32_t>(red & 0xFF));
}
constexpr int GetRValue(TColor color) { return color & 0xFF; }
constexpr int GetGValue(TColor color) { return (color >> 8) & 0xFF; }
constexpr int GetBValue(TColor color) { return (color >> 16) & 0xFF; }
constexpr bool IsSystemColor(TColor color) { return (static_cast<uint32_t>(color) & 0xFF000000u) == 0xFF000000u; }

// A system colour as the palette shows it now (0x00BBGGRR); any other colour as it is.
TColor ColorToRGB(TColor color);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// A font description. Height in pixels: negative is the character height, positive the height of
// the whole cell (character plus internal leading). Size in points is derived from the height at
// PixelsPerInch, negative when the height is a cell height.
class TFont {
 public:
  TFont();
  // Copies the description, never the change handler; assigning calls this font's handler.
  TFont(const TFont& other);
  TFont& operator=(const TFont& other);

  const UnicodeString& Name() const { return name_; }
  void SetName(const UnicodeString& name);
  int Height() const { return height_; }
  void SetHeight(int height);
  int Size() const;
  void SetSize(int points);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  int PixelsPerInch() const { return pixelsPerInch_; }
  void Assign(const TFont& other) { *this = other; }

  friend bool operator==(const TFont& a, const TFont& b) {
    return a.name_ == b.name_ && a.height_ == b.height_ && a.color_ == b.color_ && a.style_ == b.style_;
  }

  // Called after every change; the control that shows the font sets it.
  std::function<void()> OnChange;

 private:
  void Changed();

  UnicodeString name_;
  int height_;
  TColor color_ = clWindowText;
  TFontStyles style_ = 0;
  int pixelsPerInch_;
};

// The width and height in pixels that `text` takes in `font` (one line).
int TextWidth(const TFont& font, const UnicodeString& text);
int TextHeight(const TFont& font, const UnicodeString& text);

// Cursors: the standard shapes are negative, custom cursors of the program positive (TScreen).
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

// A decoded image (any format the image readers know: png, jpeg, bmp, gif, ico, ...). Copies share
// the image.
class TPicture {
 public:
  TPicture();
  ~TPicture();
  TPicture(const TPicture& other);
  TPicture& operator=(const TPicture& other);

  bool Empty() const;
  int Width() const;
  int Height() const;
  // Throw EFOpenError when the file cannot be read, Exception when the data is no known image;
  // the picture is unchanged then.
  void LoadFromFile(const UnicodeString& path);
  void LoadFromStream(TStream& stream);
  void LoadFromBytes(std::string_view bytes);
  void Clear();

  // Called after every change; the control that shows the picture sets it.
  std::function<void()> OnChange;

 private:
  friend struct PictureAccess;
  struct Data;
  std::shared_ptr<Data> data_;
};

// A small drawn picture for numbered image lists: a rounded square of `fill` with `symbol` (a
// character or two) centred on it in `ink`, bold. `size` pixels square; throws for a size below 1.
TPicture SymbolPicture(int size, TColor fill, TColor ink, const UnicodeString& symbol);
