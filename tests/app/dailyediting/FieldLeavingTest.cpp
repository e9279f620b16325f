// Leaving a field of the main window while its commit asks a question: the question is shown in a
// real box that takes the activation, and the main window gets it back a turn later, as under a
// window manager. Whatever took the focus meanwhile, the answer acts on the field that asked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/mainwindow/sFrmPersoon.h"
#include "model/PersonComplete.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"

namespace {

using mainwindowtest::U;
using Fields = std::map<std::string, std::string>;

// Questions go to this layer's own box, which the script then answers as a person does.
class BoxUser : public DialogService {
 public:
  DialogAnswer Show(const DialogRequest& request) override {
    questions.push_back(request.Text.ToUtf8());
    return MessageBoxes::ShowMessageBox(request);
  }
  std::vector<std::string> questions;
};

class FieldLeavingTest : public personwindowtest::PersonWindowTest {
 protected:
  void SetUp() override {
    PersonWindowTest::SetUp();
    f = mainwindowtest::MakeFixtureTree(testsupport::ScratchFolder("velden") + "/Familie.orvf");
  }
  void StartWithBoxes() {
    Start(f.path);
    InstallDialogService(&boxes);
  }
  void TearDown() override {
    InstallDialogService(&user);
    PersonWindowTest::TearDown();
  }

  // The box is activated, as the desktop activates a new window, then answered with a click.
  void AnswerInBox(int answer) {
    Script().PushForm([answer](TForm& form) {
      auto& box = static_cast<TMessageBox&>(form);
      QApplication::setActiveWindow(box.Handle());
      Simulate::ProcessEvents();
      Simulate::Click(answer == mrYes ? box.YesButton : box.NoButton);
    });
  }
  // The main window is active again a turn after the box went.
  void BackInMainWindow() {
    Simulate::ProcessEvents();
    QApplication::setActiveWindow(window->Handle());
    Simulate::ProcessEvents();
  }

  // Every text field's stored value for `person`.
  Fields StoredFields(uint32_t person) {
    PersonComplete stored(window->Tree(), person, true);
    Fields fields;
    std::function<void(TComponent*)> walk = [&](TComponent* owner) {
      for (int i = 0; i < owner->ComponentCount(); ++i) {
        TComponent* c = owner->Components(i);
        if (!c->Name().IsEmpty() && c->Name()[1] == u'_' && (dynamic_cast<TEdit*>(c) || dynamic_cast<TMemo*>(c)))
          fields[c->Name().ToUtf8()] = stored.TekstVeld(false, c->Name(), u"").ToUtf8();
        walk(c);
      }
    };
    walk(window);
    return fields;
  }

  // Brings the tab that holds `field` to the front; false when the field does not show.
  bool ShowField(TWinControl* field) {
    for (TWinControl* c = field->Parent(); c; c = c->Parent())
      if (auto* sheet = dynamic_cast<TTabSheet*>(c)) sheet->PageControl()->SetActivePage(sheet);
    Simulate::ProcessEvents();
    return field->Handle()->isVisible();
  }

  static void Retype(TWinControl* field, const UnicodeString& text) {
    Simulate::Click(field);
    Simulate::Key(field, 'A', TShiftState(ssCtrl));
    Simulate::Key(field, VK_BACK);
    Simulate::Type(field, text);
  }

  mainwindowtest::FixtureTree f;
  BoxUser boxes;
};

struct Leaving {
  const char* name;
  bool otherPerson;
  std::function<void(TFrmPersoon&, TWinControl* field)> leave;
};

// Every date field x every way of leaving it x both answers: the answer acts on that field alone,
// and what took the focus is entered only afterwards (its own edits still reach it).
TEST_F(FieldLeavingTest, TheAnswerToADateQuestionStoresThatFieldOnly) {
  StartWithBoxes();
  const Leaving leavings[] = {
      {"Tab", false, [](TFrmPersoon&, TWinControl* field) { Simulate::Key(field, VK_TAB); }},
      {"Enter", false, [](TFrmPersoon&, TWinControl* field) { Simulate::Key(field, VK_RETURN); }},
      {"a click elsewhere", false,
       [](TFrmPersoon& w, TWinControl*) { Simulate::Click(w.Comp<TEdit>("_NAMENICK")); }},
      {"another person", true, [](TFrmPersoon& w, TWinControl*) { Simulate::Click(w.Comp<TToolButton>("ButPrev")); }},
  };
  const char* dates[] = {"_BIRTDATE", "_DEATDATE", "_BIRRDATE", "_BAPTDATE2", "_DEARDATE",
                         "_BURIDATE2", "_RELASTAR", "_MARLDATE", "_MARCDATE"};
  int tested = 0;
  for (const char* name : dates) {
    for (const Leaving& leaving : leavings) {
      for (const int answer : {mrYes, mrNo}) {
        SCOPED_TRACE(std::string(name) + ", " + leaving.name + (answer == mrYes ? ", Ja" : ", Nee"));
        window->GotoPersoon(f.mother, true);
        window->GotoPersoon(f.father, true);
        auto* field = window->Comp<TEdit>(name);
        ASSERT_NE(field, nullptr);
        if (!ShowField(field)) continue;
        ++tested;
        const Fields before = StoredFields(f.father);
        const UnicodeString shown = field->Text();
        Retype(field, u"1950/1951");
        AnswerInBox(answer);
        boxes.questions.clear();
        leaving.leave(*window, field);
        BackInMainWindow();
        ASSERT_EQ(boxes.questions.size(), 1u);
        EXPECT_NE(boxes.questions[0].find("1950/1951"), std::string::npos);
        Fields expected = before;
        if (answer == mrYes) {
          expected[name] = "1951";
          // The baptism and burial dates show on two tabs: both fields are the one date.
          const std::string tag(name);
          if (tag == "_BAPTDATE2" || tag == "_BURIDATE2") expected[tag.substr(0, 9)] = "1951";
        }
        EXPECT_EQ(StoredFields(f.father), expected);
        const uint32_t now = window->Person()->PersoonNr;
        if (answer == mrNo) {
          EXPECT_EQ(now, f.father) << "the person stays";
          EXPECT_EQ(field->Text(), u"1950/1951");
          EXPECT_TRUE(field->Focused());
          // Left again, the field asks again; put back as it was, it leaves quietly.
          field->SetText(shown);
          Simulate::Click(window->Comp<TEdit>("_NAMENICK"));
          EXPECT_EQ(boxes.questions.size(), 1u);
          continue;
        }
        EXPECT_EQ(now, leaving.otherPerson ? f.mother : f.father);
        if (leaving.otherPerson) continue;
        EXPECT_EQ(field->Text(), u"1951");
        // The field that took the focus keeps its own edits.
        TWinControl* next = window->ActiveControl();
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next, field);
        if (auto* edit = dynamic_cast<TEdit*>(next); edit && next->Name()[1] == u'_' && !edit->ReadOnly()) {
          Simulate::Type(next, u"x");
          const std::string typed = edit->Text().Trim().ToUtf8();
          Simulate::Click(window->Comp<TEdit>(next->Name() == u"_NAMENICK" ? "_NAMEFIRS" : "_NAMENICK"));
          EXPECT_EQ(StoredFields(f.father)[next->Name().ToUtf8()], typed) << next->Name().ToUtf8();
        }
      }
    }
  }
  EXPECT_GE(tested, 9 * 4 * 2 - 8);
  EXPECT_EQ(Script().Pending(), 0);
}

}  // namespace
