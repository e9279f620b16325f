// The main window's numbered images: the menus, actions, tool bars, tabs and the status bar show
// them by number, and the numbers are what the window code relies on. The pictures are simple
// drawn symbols.
#include "platform/widgets/Graphics.h"
#include "platform/widgets/ImageList.h"
#include "app/mainwindow/sFrmPersoon.h"

namespace {

struct ImageRow {
  int index;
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
    {0, kFile, clWhite, u"+"},       // new tree
    {1, kMark, clWhite, u"N"},       // a note on the tab
    {2, kHint, clWhite, u"i"},       // hint: no mouse action
    {3, kHint, clWhite, u"R"},       // hint: the right mouse button
    {4, kHint, clWhite, u"L"},       // hint: a click
    {5, kMark, clWhite, u"F"},       // facts on the tab
    {6, kHint, clWhite, u"..."},     // hint: opens a dialog
    {7, kHint, clWhite, u"G"},       // hint: group options
    {8, kFile, clWhite, u"O"},       // open
    {9, kEdit, clWhite, u"X"},       // delete
    {10, kEdit, clWhite, u"C"},      // copy
    {11, kEdit, clWhite, u"K"},      // cut
    {12, kFile, clWhite, u"S"},      // save
    {13, kEdit, clWhite, u"<"},      // undo
    {14, kEdit, clWhite, u"P"},      // paste
    {15, kFile, clWhite, u"B"},      // backup
    {16, kEdit, clWhite, u"*"},      // settings
    {17, kPerson, clWhite, u"+"},    // new person
    {18, kPerson, clWhite, u"-"},    // delete person
    {19, kPerson, clWhite, u"<"},    // previous person
    {20, kEdit, clWhite, u"A"},      // select all
    {21, kMark, clWhite, u"?"},      // to-do marks on the tab
    {22, kWarn, clWhite, u"P"},      // privacy marks on the tab
    {23, kMark, clWhite, u"W"},      // witnesses on the tab
    {24, kPerson, clWhite, u">"},    // next person
    {25, kPerson, clWhite, u"1"},    // the reference person
    {26, kWindow, clWhite, u"L"},    // person list
    {27, kWindow, clWhite, u"G"},    // groups
    {28, kWindow, clWhite, u"31"},   // calendar
    {29, kWindow, clWhite, u"V"},    // kinship
    {30, kWindow, clWhite, u"M"},    // material
    {31, kReport, clWhite, u"R"},    // reports
    {32, kReport, clWhite, u"V"},    // ancestors as text
    {33, kReport, clWhite, u"Vg"},   // ancestors as a chart
    {34, kReport, clWhite, u"P"},    // person card
    {35, kReport, clWhite, u"N"},    // descendants as text
    {36, kReport, clWhite, u"Ng"},   // descendants as a chart
    {37, kPerson, clWhite, u"V"},    // father
    {38, kPerson, clWhite, u"M"},    // mother
    {39, kMark, clWhite, u"F~"},     // change a fact
    {40, kMark, clWhite, u"F+"},     // add a fact
    {41, kMark, clWhite, u"F-"},     // delete a fact
    {42, kWindow, clWhite, u"M+"},   // link a file
    {43, kWindow, clWhite, u"M-"},   // unlink a file
    {44, kPerson, clWhite, u"B"},    // brother or sister
    {45, kPerson, clWhite, u"&"},    // partner
    {46, kPerson, clWhite, u"K"},    // child
    {47, kFile, clWhite, u"Z"},      // search
    {48, kHint, clWhite, u"?"},      // help
    {49, kHint, clWhite, u"i"},      // about
    {50, kFile, clWhite, u"Q"},      // quit
    {51, kEdit, clWhite, u"T"},      // language
    {52, kWindow, clWhite, u"W"},    // window list
    {53, kPerson, clWhite, u"S"},    // summary card
    {54, kWindow, clWhite, u"N"},    // notes
    {55, kFile, clWhite, u"C"},      // check and clean
    {56, kFile, clWhite, u"G>"},     // GEDCOM import
    {57, kFile, clWhite, u"G<"},     // GEDCOM export
    {58, kReport, clWhite, u"Pr"},   // print
    {59, kWindow, clWhite, u"W"},    // open in the web browser
    {89, kPerson, clWhite, u"A"},    // auto-complete is on
    {90, kEdit, clWhite, u"A"},      // auto-complete is off
    {94, kWarn, clWhite, u"P"},      // the privacy filter is on
    {95, kEdit, clWhite, u"P"},      // the privacy filter is off
};

}  // namespace

void TFrmPersoon::BuildImages() {
  Images = new TImageList(this);
  Images->SetName(u"Images");
  Images->SetSize(16, 16);
  for (const ImageRow& row : kImages) Images->Put(row.index, SymbolPicture(16, row.fill, row.ink, row.symbol));
}
