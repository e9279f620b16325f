// A window with every control of the layer, its menu bar, a tool bar and the status bar, drawn offscreen into artefacts/gallery.png beside the
// test program (in the build folder), for a reviewer to look at.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <set>

#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/QtBridge.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

// A form whose constructor builds the whole window; the private helpers below make the controls.
// Each object made with new gets the form as its owner, while its parent, which decides where it
// appears, is set separately, so nested controls still belong to the form. Objects are filled in
// dependency order: icons before the menu, bars and grid that index into them, and panels, rows or
// nodes before calls that address them by number.
class TGallery : public TForm {
 public:
  explicit TGallery(TComponent* owner) : TForm(owner) {
    SetCaption("Galerij");
    SetClientWidth(890);
    SetClientHeight(640);
    Font().SetSize(9);
    auto* icons = new TImageList(this);
    icons->SetSize(13, 13);
    // Two icons are added, red first and blue second, so every image index used below must be 0 or
    // 1. Each square has the 13 by 13 size given to the list.
    for (const QColor& color : {QColor(200, 40, 40), QColor(40, 90, 200)}) {
      QImage square(13, 13, QImage::Format_ARGB32);
      square.fill(color);
      TPicture picture;
      PictureAccess::SetImage(picture, square);
      icons->Add(picture);
    }

    auto* menu = new TMainMenu(this);
    menu->SetImages(icons);
    TMenuItem* build = Item(menu->Items(), "Testversie");
    // The handler captures nothing, so it can safely be called long after the constructor has
    // returned. It changes only the look it is handed by reference.
    build->SetOnDrawItem([](TObject*, TMenuItemLook& look, bool) {
      look.Background = clWhite;
      look.TextColor = clBlack;
      look.Style = fsBold;
      look.TextLeft = 1;
    });
    TMenuItem* file = Item(menu->Items(), "&Bestand");
    Item(file, "&Open...")->SetShortCut(ShortCut('O', ssCtrl));
    Item(file, "-");
    Item(file, "&Afsluiten")->SetImageIndex(0);
    Item(menu->Items(), "&Tonen");
    TMenuItem* donate = Item(menu->Items(), "\u20AC Doneer!");
    donate->SetOnDrawItem([](TObject*, TMenuItemLook& look, bool) {
      look.Background = clMoneyGreen;
      look.TextColor = clBlack;
      look.Style = fsBold;
      look.ExtraWidth = 1;
    });
    SetMenu(menu);

    auto* bars = Make<TControlBar>(this, alTop);
    for (int b = 0; b < 2; ++b) {
      auto* bar = new TToolBar(this);
      bar->SetParent(bars);
      bar->SetImages(icons);
      for (int i = 0; i < 3; ++i) {
        auto* button = new TToolButton(this);
        button->SetParent(bar);
        // The sum alternates the icons and starts each bar on a different one: the first bar gets
        // 0, 1, 0 and the second 1, 0, 1.
        button->SetImageIndex((b + i) % 2);
        button->SetHint("Knop " + IntToStr(i));
      }
      // Placed after its buttons exist; the left positions come out as 11 and 111.
      bars->PlaceBar(bar, 11 + b * 100, 2);
    }

    auto* title = Make<TPanel>(this, alTop);
    title->SetHeight(28);
    title->SetCaption("Persoon: Jan Jansen (1901-1975)");
    title->Font().SetStyle(fsBold);

    auto* status = Make<THTMLStatusBar>(this, alBottom);
    status->SetImages(icons);
    // Seven panels, numbered 0 to 6, must exist before the Panels calls below address them. Panel
    // 5 gets a width but no text or style.
    for (int width : {200, 130, 90, 30, 90, 100, 16}) status->AddPanel().SetWidth(width);
    status->Panels(0).SetText("Toegevoegd <b>12-03-2001</b>");
    status->Panels(1).SetText("<FONT color=\"#800000\">Gewijzigd</FONT> 14-05-2020");
    status->Panels(2).SetStyle(psText);
    status->Panels(2).SetText("Intern#: 1.024");
    status->Panels(3).SetStyle(psImage);
    status->Panels(3).SetImageIndex(1);
    status->Panels(4).SetStyle(psProgress);
    status->Panels(4).Progress().ShowBorder = true;
    // Both ends of the level 0 colour range get the same value, so there is no change of colour
    // between them.
    status->Panels(4).Progress().Level0Color = status->Panels(4).Progress().Level0ColorTo = RGB(6, 176, 37);
    status->Panels(4).SetPosition(60);
    status->Panels(6).SetStyle(psImage);
    status->Panels(6).SetImageIndex(0);

    auto* list = Make<TAdvStringGrid>(this, alBottom);
    list->SetHeight(120);
    // Row 0 holds the headings, as no column is fixed, and rows 1 to 5 hold the data written by
    // the loop below.
    list->SetColCount(3);
    list->SetRowCount(6);
    list->SetFixedCols(0);
    list->SetDefaultRowHeight(18);
    list->SetColWidths(0, 220);
    list->SetColWidths(1, 180);
    list->SetColWidths(2, 300);
    // The flag is joined to the current options with OR, so those already set stay on.
    list->SetOptions(list->Options() | goRowSelect);
    list->SetActiveRowColor(clMoneyGreen);
    list->SetURLColor(RGB(0x44, 0x44, 0x44));
    list->SetURLShow(false);
    list->SetGridImages(icons);
    list->SetCells(0, 0, "<b>Naam</b> (1)");
    list->SetCells(1, 0, "<b>Geboren</b>");
    list->SetCells(2, 0, "<b>Match</b>");
    for (int row = 1; row < 6; ++row) {
      // Odd rows refer to icon 1 and even rows to icon 0. The cell text is markup, so a literal
      // ampersand has to be written as an entity.
      list->SetCells(0, row, "<IMG src=\"idx:" + IntToStr(row % 2) + "\"> <FONT color=\"#000080\">Jansen &amp; Zn</FONT>, <i>Jan</i>");
      // The row number becomes the last digit of the year, giving 1901 to 1905; from row 10 on the
      // year would have five digits.
      list->SetCells(1, row, "*12-03-190" + IntToStr(row) + " <u>Amsterdam</u>");
      list->SetCells(2, row, "&nbsp;<FONT bgcolor=\"#00CF00\">&nbsp;<a href=\"" + IntToStr(row) + "\">" + IntToStr(row) +
                                 "</a>&nbsp;</FONT>");
    }
    list->SetRow(2);

    auto* tree = Make<TTreeView>(this, alLeft);
    tree->SetWidth(150);
    TTreeNode* program = tree->Items().Add(nullptr, "Programma");
    tree->Items().AddChild(program, "Algemeen");
    tree->Items().AddChild(program, "Lettertype");
    TTreeNode* lists = tree->Items().Add(nullptr, "Lijsten");
    tree->Items().AddChild(lists, "Kolommen");
    // Called once both branches have their children, so that the expansion covers them all.
    tree->FullExpand();
    tree->SetSelected(program->Item(1));
    Make<TSplitter>(this, alLeft);

    auto* children = Make<TAdvPanel>(this, alRight);
    children->SetWidth(170);
    children->Caption().SetText("<b>Kinderen</b> <FONT color=\"#FFFF00\">(2)</FONT>");
    children->Caption().SetHeight(20);
    // The parent is the panel, not the form, so alClient fills the panel's own space.
    auto* files = Make<TListView>(children, alClient);
    files->Columns().Add()->SetCaption("Bestand");
    files->Columns().Add()->SetCaption("Soort");
    files->Columns()[0]->SetWidth(90);
    for (const char* name : {"piet.jpg", "marie.png", "akte.pdf"}) {
      TListItem* item = files->Items().Add();
      item->SetCaption(name);
      // Chosen by first letter: akte.pdf becomes Document, the other two become Foto. A new name
      // starting with an a would also count as a document.
      item->AddSubItem(name[0] == 'a' ? "Document" : "Foto");
    }
    files->SetItemIndex(1);

    auto* pages = Make<TPageControl>(this, alClient);
    auto* person = Sheet(pages, "&Persoon");
    Sheet(pages, "&Relatie");
    Sheet(pages, "&Diversen");

    auto* names = Make<TGroupBox>(person, alNone);
    names->SetCaption("Namen");
    names->SetBounds(8, 8, 260, 150);
    Labelled(names, "&Voornamen", 24)->SetText("Jan Pieter");
    Labelled(names, "&Achternaam", 52)->SetText("Jansen");
    auto* sex = Make<TComboBox>(names, alNone);
    sex->SetStyle(csDropDownList);
    for (const char* s : {"Man", "Vrouw", "Onbekend"}) sex->Items().Add(s);
    sex->SetItemIndex(0);
    sex->SetBounds(90, 80, 160, 22);
    auto* dead = Make<TCheckBox>(names, alNone);
    dead->SetCaption("&Overleden");
    dead->SetChecked(true);
    dead->SetBounds(90, 110, 100, 20);
    auto* grey = Make<TCheckBox>(names, alNone);
    grey->SetCaption("Zeker");
    // The third state is allowed before it is set on the next line.
    grey->SetAllowGrayed(true);
    grey->SetState(cbGrayed);
    grey->SetBounds(190, 110, 65, 20);

    auto* kind = Make<TGroupBox>(person, alNone);
    kind->SetCaption("Geboorte");
    kind->SetBounds(280, 8, 220, 150);
    auto* born = Make<TRadioButton>(kind, alNone);
    born->SetCaption("Geboren");
    born->SetChecked(true);
    born->SetBounds(10, 24, 90, 20);
    auto* baptised = Make<TRadioButton>(kind, alNone);
    baptised->SetCaption("Gedoopt");
    baptised->SetBounds(110, 24, 90, 20);
    auto* date = Make<TDateTimePicker>(kind, alNone);
    date->SetDateFormat(dfLong);
    date->SetDate({1901, 3, 12});
    date->SetBounds(10, 52, 200, 24);
    auto* age = Make<TEdit>(kind, alNone);
    age->SetBounds(10, 86, 50, 22);
    auto* upDown = Make<TUpDown>(kind, alNone);
    // The limits come before the position, so that 12 is set within 8 to 15, and the edit is
    // attached last, when the values are final.
    upDown->SetMin(8);
    upDown->SetMax(15);
    upDown->SetPosition(12);
    upDown->SetAssociate(age);
    auto* slider = Make<TTrackBar>(kind, alNone);
    slider->SetBounds(70, 84, 140, 30);
    slider->SetPosition(6);
    auto* info = Make<TStaticText>(kind, alNone);
    info->SetBorderStyle(sbsSunken);
    info->SetCaption("Leeftijd 74 jaar");
    info->SetBounds(10, 118, 150, 20);

    auto* note = Make<TMemo>(person, alNone);
    note->SetBounds(8, 166, 260, 110);
    note->SetScrollBars(ssVertical);
    note->Lines().Add("Aantekening bij de persoon.");
    note->Lines().Add("Tweede regel & meer.");

    auto* calendar = Make<TMonthCalendar>(person, alNone);
    calendar->SetWeekNumbers(true);
    calendar->SetShowToday(false);
    calendar->SetDate({1901, 3, 12});
    calendar->SetBounds(280, 166, 260, 190);

    auto* image = Make<TImage>(person, alNone);
    image->SetBounds(8, 284, 64, 64);
    image->SetProportional(true);
    image->SetCenter(true);
    // At 48 by 32 the picture is smaller than its 64 by 64 control and not square, so proportion
    // and centring both matter to the result.
    QImage picture(48, 32, QImage::Format_ARGB32);
    picture.fill(QColor(70, 130, 180));
    PictureAccess::SetImage(image->Picture(), picture);

    auto* ok = Make<TButton>(person, alNone);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    ok->SetBounds(80, 300, 75, 25);
    auto* cancel = Make<TButton>(person, alNone);
    cancel->SetCaption("Annuleer");
    cancel->SetBounds(160, 300, 75, 25);
    for (int i = 0; i < 2; ++i) {
      auto* pin = Make<TSpeedButton>(person, alNone);
      pin->SetCaption(i == 0 ? "Vast" : "Los");
      // Both buttons share group 1, set before SetDown because in the VCL a speed button in group
      // 0 cannot stay down.
      pin->SetGroupIndex(1);
      pin->SetFlat(true);
      pin->SetBounds(80 + i * 50, 332, 48, 22);
      if (i == 0) pin->SetDown(true);
    }
    auto* hint = Make<TLabel>(person, alNone);
    hint->SetCaption("&Label met accelerator");
    hint->SetBounds(8, 362, 200, 16);
    hint->Font().SetColor(clNavy);
  }

 private:
  // T needs a constructor that takes the owner. Callers passing alNone set the bounds themselves
  // afterwards; the others leave placement to the alignment.
  template <class T>
  T* Make(TWinControl* parent, TAlign align) {
    auto* control = new T(this);
    control->SetParent(parent);
    control->SetAlign(align);
    return control;
  }

  // The caption is read as UTF-8, which the euro sign in one of the menu captions needs. The item
  // is returned so that callers can add children to it or chain a setter.
  TMenuItem* Item(TMenuItem* parent, const char* caption) {
    auto* item = new TMenuItem(this);
    item->SetCaption(UnicodeString::FromUtf8(caption));
    parent->Add(item);
    return item;
  }

  // A sheet joins its pages through SetPageControl instead of Make, so tabs are added in call
  // order.
  TTabSheet* Sheet(TPageControl* pages, const char* caption) {
    auto* sheet = new TTabSheet(this);
    sheet->SetPageControl(pages);
    sheet->SetCaption(caption);
    return sheet;
  }

  // Returns the edit, not the label, so callers can set its text directly. The label sits 3 pixels
  // lower to line up with the text in the edit: for top 24 it starts at 27.
  TEdit* Labelled(TWinControl* parent, const char* caption, int top) {
    auto* label = Make<TLabel>(parent, alNone);
    label->SetCaption(caption);
    label->SetBounds(10, top + 3, 80, 16);
    auto* edit = Make<TEdit>(parent, alNone);
    edit->SetBounds(90, top, 160, 22);
    return edit;
  }
};

using GalleryTest = WidgetTest;

TEST_F(GalleryTest, EveryControlDrawnToAPicture) {
  TOwnedPtr<TGallery> gallery(CreateForm<TGallery>(nullptr));
  gallery->Show();
  // Pending events are handled before the grab, so that layout and painting queued by Show are in
  // the picture.
  Simulate::ProcessEvents();
  const QImage shot = gallery->Handle()->grab().toImage();
  // The grab is measured in device pixels, so this holds only at a scale factor of 1; at 2 the
  // width would be 1780. A mismatch ends the test before anything is saved.
  ASSERT_EQ(shot.width(), 890);
  ASSERT_EQ(shot.height(), 640);
  std::set<QRgb> colours;
  // Sampling every seventh pixel both ways gives 128 by 92 points, enough to count distinct
  // colours without reading the whole image.
  for (int y = 0; y < shot.height(); y += 7) {
    for (int x = 0; x < shot.width(); x += 7) colours.insert(shot.pixel(x, y));
  }
  // At least 21 colours are needed. This is an EXPECT, so a nearly empty window fails the test but
  // its picture is still saved for inspection.
  EXPECT_GT(colours.size(), 20u) << "the window drew next to nothing";
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts");
  // QImage::save does not create folders, so this must come first; mkpath also succeeds when the
  // folder already exists.
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_TRUE(shot.save(folder + QStringLiteral("/gallery.png")));
}

}  // namespace
