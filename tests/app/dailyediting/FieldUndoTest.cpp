// Undo in the main window's text fields, as a person reaches it: Ctrl+Z in the field, and
// Bewerken > Ongedaan maken, whose press on the menu bar first stores the edit in progress.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <functional>
#include <string>

#include "app/mainwindow/sFrmPersoon.h"
#include "model/PersonComplete.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"

namespace {

class FieldUndoTest : public personwindowtest::PersonWindowTest {
 public:
  void SetUp() override {
    PersonWindowTest::SetUp();
    f = mainwindowtest::MakeFixtureTree(testsupport::ScratchFolder("ongedaan") + "/Familie.orvf");
    Start(f.path);
    window->GotoPersoon(f.father, false);
  }
  // An Edit menu command chosen with the mouse: the press on the menu bar, then the item.
  void FromEditMenu(const char* item) {
    QMenuBar* bar = window->Handle()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* edit = nullptr;
    for (QAction* a : bar->actions())
      if (a->text().remove(QLatin1Char('&')) == QStringLiteral("Bewerken")) edit = a;
    ASSERT_NE(edit, nullptr);
    const QPoint at = bar->actionGeometry(edit).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(bar->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    Simulate::ProcessEvents();
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    Simulate::ProcessEvents();
    TMenuItem* command = window->Comp<TMenuItem>(item);
    ASSERT_NE(command, nullptr);
    // A disabled item cannot be clicked.
    EXPECT_TRUE(command->Enabled()) << item;
    if (command->Enabled()) command->Click();
    Simulate::ProcessEvents();
  }
  std::string Stored(const char16_t* tag) {
    return PersonComplete(window->Tree(), f.father, true).TekstVeld(false, tag, u"").ToUtf8();
  }

  mainwindowtest::FixtureTree f;
};

struct UndoCase {
  const char* name;
  std::function<void(FieldUndoTest&, TWinControl*)> undo;
};

// Typing, and a paste from the menu, are undone in edit boxes and memos alike, whichever way undo is
// asked for; leaving the field then stores the text as it is after the undo.
TEST_F(FieldUndoTest, TypingAndMenuPasteAreUndone) {
  const UndoCase undos[] = {
      {"Ctrl+Z", [](FieldUndoTest&, TWinControl* field) { Simulate::Key(field, 'Z', TShiftState(ssCtrl)); }},
      {"Bewerken > Ongedaan maken", [](FieldUndoTest& t, TWinControl*) { t.FromEditMenu("MitEditUndo"); }},
  };
  const struct {
    const char* field;
    const char16_t* tag;
  } fields[] = {{"_NAMENICK", u"_NAMENICK"}, {"_BIRTPLAC", u"_BIRTPLAC"}, {"_NOTE", u"_NOTE"}};
  for (const auto& fieldCase : fields) {
    for (const UndoCase& undo : undos) {
      for (const bool paste : {false, true}) {
        SCOPED_TRACE(std::string(fieldCase.field) + ", " + undo.name + (paste ? ", after a paste" : ", after typing"));
        auto* field = window->Comp<TWinControl>(fieldCase.field);
        ASSERT_NE(field, nullptr);
        const auto text = [&] {
          if (auto* e = dynamic_cast<TEdit*>(field)) return e->Text();
          return static_cast<TMemo*>(field)->Text();
        };
        Simulate::Click(field);
        const UnicodeString before = text();
        if (paste) {
          Clipboard().SetAsText(u"Plak");
          FromEditMenu("MenuBewerkenPlak");
        } else {
          Simulate::Type(field, u"abc");
        }
        EXPECT_NE(text(), before);
        undo.undo(*this, field);
        EXPECT_EQ(text(), before);
        // Left, the field stores what it shows.
        Simulate::Click(window->Comp<TEdit>(fieldCase.field == std::string("_SURN") ? "_NAMEFIRS" : "_SURN"));
        EXPECT_EQ(Stored(fieldCase.tag), before.Trim().ToUtf8());
      }
    }
  }
}

}  // namespace
