#include "ui/ProgramImages.h"

#include "platform/widgets/DesktopLook.h"
#include "platform/widgets/ImageList.h"

namespace {

struct ImageRow {
  int index;
  const char* icon;  // the freedesktop icon name the desktop's theme draws it with
  TColor fill;
  TColor ink;
  const char16_t* symbol;  // what it stands for, in a character or two
};

constexpr TColor kFile = RGB(70, 110, 170);
constexpr TColor kEdit = RGB(110, 110, 110);
constexpr TColor kPerson = RGB(60, 140, 80);
constexpr TColor kWindow = RGB(150, 100, 40);
constexpr TColor kReport = RGB(120, 70, 150);
constexpr TColor kMark = RGB(200, 150, 30);
constexpr TColor kHint = RGB(90, 90, 160);
constexpr TColor kWarn = RGB(190, 60, 50);

constexpr ImageRow kImages[] = {
    {0, "document-new", kFile, clWhite, u"+"},                 // new tree
    {1, "text-x-generic", kMark, clWhite, u"N"},               // a note on the tab
    {2, "dialog-information", kHint, clWhite, u"i"},           // hint: no mouse action
    {3, "input-mouse", kHint, clWhite, u"R"},                  // hint: the right mouse button
    {4, "input-mouse", kHint, clWhite, u"L"},                  // hint: a click
    {5, "x-office-document", kMark, clWhite, u"F"},            // facts on the tab
    {6, "document-properties", kHint, clWhite, u"..."},        // hint: opens a dialog
    {7, "system-users", kHint, clWhite, u"G"},                 // hint: group options
    {8, "document-open", kFile, clWhite, u"O"},                // open
    {9, "edit-delete", kEdit, clWhite, u"X"},                  // delete
    {10, "edit-copy", kEdit, clWhite, u"C"},                   // copy
    {11, "edit-cut", kEdit, clWhite, u"K"},                    // cut
    {12, "document-save", kFile, clWhite, u"S"},               // save
    {13, "edit-undo", kEdit, clWhite, u"<"},                   // undo
    {14, "edit-paste", kEdit, clWhite, u"P"},                  // paste
    {15, "document-save-as", kFile, clWhite, u"B"},            // backup
    {16, "preferences-system", kEdit, clWhite, u"*"},          // settings
    {17, "contact-new", kPerson, clWhite, u"+"},               // new person
    {18, "list-remove", kPerson, clWhite, u"-"},               // delete person
    {19, "go-previous", kPerson, clWhite, u"<"},               // previous person
    {20, "edit-select-all", kEdit, clWhite, u"A"},             // select all
    {21, "emblem-important", kMark, clWhite, u"?"},            // to-do marks on the tab
    {22, "emblem-readonly", kWarn, clWhite, u"P"},             // privacy marks on the tab
    {23, "emblem-shared", kMark, clWhite, u"W"},               // witnesses on the tab
    {24, "go-next", kPerson, clWhite, u">"},                   // next person
    {25, "go-home", kPerson, clWhite, u"1"},                   // the reference person
    {26, "x-office-address-book", kWindow, clWhite, u"L"},     // person list
    {27, "system-users", kWindow, clWhite, u"G"},              // groups
    {28, "x-office-calendar", kWindow, clWhite, u"31"},        // calendar
    {29, "emblem-symbolic-link", kWindow, clWhite, u"V"},      // kinship
    {30, "image-x-generic", kWindow, clWhite, u"M"},           // material
    {31, "x-office-document", kReport, clWhite, u"R"},         // reports
    {32, "go-up", kReport, clWhite, u"V"},                     // ancestors as text
    {33, "go-top", kReport, clWhite, u"Vg"},                   // ancestors as a chart
    {34, "text-x-generic", kReport, clWhite, u"P"},            // person card
    {35, "go-down", kReport, clWhite, u"N"},                   // descendants as text
    {36, "go-bottom", kReport, clWhite, u"Ng"},                // descendants as a chart
    {37, "go-up", kPerson, clWhite, u"V"},                     // father
    {38, "go-up", kPerson, clWhite, u"M"},                     // mother
    {39, "document-properties", kMark, clWhite, u"F~"},        // change a fact
    {40, "list-add", kMark, clWhite, u"F+"},                   // add a fact
    {41, "list-remove", kMark, clWhite, u"F-"},                // delete a fact
    {42, "insert-image", kWindow, clWhite, u"M+"},             // link a file
    {43, "edit-clear", kWindow, clWhite, u"M-"},               // unlink a file
    {44, "system-users", kPerson, clWhite, u"B"},              // brother or sister
    {45, "emblem-favorite", kPerson, clWhite, u"&"},           // partner
    {46, "go-down", kPerson, clWhite, u"K"},                   // child
    {47, "edit-find", kFile, clWhite, u"Z"},                   // search
    {48, "help-contents", kHint, clWhite, u"?"},               // help
    {49, "help-about", kHint, clWhite, u"i"},                  // about
    {50, "application-exit", kFile, clWhite, u"Q"},            // quit
    {51, "preferences-desktop-locale", kEdit, clWhite, u"T"},  // language
    {52, "window-new", kWindow, clWhite, u"W"},                // window list
    {53, "document-print-preview", kPerson, clWhite, u"S"},    // summary card
    {54, "accessories-text-editor", kWindow, clWhite, u"N"},   // notes
    {55, "tools-check-spelling", kFile, clWhite, u"C"},        // check and clean
    {56, "document-import", kFile, clWhite, u"G>"},            // GEDCOM import
    {57, "document-export", kFile, clWhite, u"G<"},            // GEDCOM export
    {58, "document-print", kReport, clWhite, u"Pr"},           // print
    {59, "web-browser", kWindow, clWhite, u"W"},               // open in the web browser
    {89, "insert-text", kPerson, clWhite, u"A"},               // auto-complete is on
    {90, "edit-clear", kEdit, clWhite, u"A"},                  // auto-complete is off
    {94, "security-high", kWarn, clWhite, u"P"},               // the privacy filter is on
    {95, "security-low", kEdit, clWhite, u"P"},                // the privacy filter is off
};

const ImageRow* Row(int image) {
  for (const ImageRow& row : kImages)
    if (row.index == image) return &row;
  return nullptr;
}

}  // namespace

UnicodeString ProgramImageIconName(int image) {
  const ImageRow* row = Row(image);
  return row ? UnicodeString::FromUtf8(row->icon) : UnicodeString();
}

TPicture ProgramImage(int image, int size) {
  const ImageRow* row = Row(image);
  if (!row) return TPicture();
  const TPicture themed = ThemedPicture(UnicodeString::FromUtf8(row->icon), size);
  return themed.Empty() ? SymbolPicture(size, row->fill, row->ink, row->symbol) : themed;
}

TPicture ThemedIcon(const char* iconName, int size, const char16_t* symbol) {
  const TPicture themed = ThemedPicture(UnicodeString::FromUtf8(iconName), size);
  return themed.Empty() ? SymbolPicture(size, kEdit, clWhite, symbol) : themed;
}

void FillProgramImages(TImageList& images) {
  for (const ImageRow& row : kImages) images.Put(row.index, ProgramImage(row.index, images.Width()));
}

void FillThemedImages(TImageList& images, std::initializer_list<ThemedImage> list) {
  for (const ThemedImage& image : list) images.Put(image.index, ThemedIcon(image.icon, images.Width(), image.symbol));
}

TImageList* MakeThemedImages(TComponent* owner, const char* name, int size, std::initializer_list<ThemedImage> list) {
  auto* images = new TImageList(owner);
  images->SetName(name);
  images->SetSize(size, size);
  FillThemedImages(*images, list);
  return images;
}
