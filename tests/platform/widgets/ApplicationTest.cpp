#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QToolTip>
#include <string>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

using ApplicationTest = WidgetTest;

// Runs an event loop until `quit` is called from one of its handlers.
class Loop {
 public:
  void Run() { loop_.exec(); }
  void Quit() { loop_.quit(); }

 private:
  QEventLoop loop_;
};

TEST_F(ApplicationTest, IdleHandlerRunsWhenTheQueueIsEmpty) {
  Loop loop;
  int calls = 0;
  Application->OnIdle = [&](TObject* sender, bool& done) {
    EXPECT_EQ(sender, Application);
    EXPECT_TRUE(done);
    ++calls;
    loop.Quit();
  };
  loop.Run();
  EXPECT_EQ(calls, 1);
}

TEST_F(ApplicationTest, IdleHandlerThatIsNotDoneRunsAgainAtOnce) {
  Loop loop;
  int calls = 0;
  Application->OnIdle = [&](TObject*, bool& done) {
    done = ++calls == 3;
    if (done) loop.Quit();
  };
  loop.Run();  // would wait for ever if a handler not done did not run again
  EXPECT_EQ(calls, 3);
}

TEST_F(ApplicationTest, OneIdleHandlerAtATimeTheLastOneSet) {
  Loop loop;
  std::vector<std::string> log;
  const TIdleEvent second = [&](TObject*, bool&) {
    log.push_back("second");
    loop.Quit();
  };
  Application->OnIdle = [&](TObject*, bool& done) {
    log.push_back("first");
    Application->OnIdle = second;  // replaces itself
    done = false;
  };
  loop.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ApplicationTest, IdleHandlerIsNeverCalledInsideItself) {
  Loop outer;
  int calls = 0;
  bool nestedBlocked = false;
  QEventLoop nested;
  // Connected after the application's own slot: it sees the nested loop about to wait, after
  // the idle slot had its chance.
  const auto connection =
      QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&] {
        if (!nested.isRunning()) return;
        nestedBlocked = true;
        nested.quit();
      });
  Application->OnIdle = [&](TObject*, bool&) {
    ++calls;
    nested.exec();  // a handler that runs events itself
    outer.Quit();
  };
  outer.Run();
  QObject::disconnect(connection);
  EXPECT_TRUE(nestedBlocked);
  EXPECT_EQ(calls, 1);
}

TEST_F(ApplicationTest, IdleHandlerRunsInsideModalDialogs) {
  TOwnedPtr<TForm> dialog(CreateForm<TForm>(nullptr));
  Script().PushForm([](TForm&) {});  // the user does nothing
  int calls = 0;
  Application->OnIdle = [&](TObject*, bool&) {
    ++calls;
    dialog->SetModalResult(mrOk);
  };
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_GE(calls, 1);
}

TEST_F(ApplicationTest, HintsLongPartToTheApplicationShortPartAsToolTip) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetHint("Familie|De familie van de persoon");
  auto* label = new TLabel(form.get());
  label->SetParent(panel);
  label->SetCaption("Naam");
  auto* edit = new TEdit(form.get());
  edit->SetParent(panel);
  edit->SetTop(20);
  edit->SetHint("Achternaam|De achternaam, zonder voorvoegsel");
  form->SetBounds(0, 0, 200, 100);
  QCursor::setPos(700, 700);  // the real pointer stays out of the way
  form->Show();
  Simulate::ProcessEvents();
  std::vector<UnicodeString> hints;
  Application->OnHint = [&](TObject*) { hints.push_back(Application->Hint()); };

  Simulate::MouseEnter(edit);
  Simulate::MouseLeave(edit);
  Simulate::MouseEnter(label);  // no hint of its own: the panel's
  EXPECT_EQ(hints, (std::vector<UnicodeString>{"De achternaam, zonder voorvoegsel", "De familie van de persoon"}));

  Simulate::HoverForToolTip(edit);
  EXPECT_FALSE(QToolTip::isVisible());  // ShowHint is off
  form->SetShowHint(true);
  Application->ShowHint = false;
  Simulate::HoverForToolTip(edit);
  EXPECT_FALSE(QToolTip::isVisible());
  Application->ShowHint = true;
  Simulate::HoverForToolTip(edit);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Achternaam"));
}

TEST_F(ApplicationTest, ErrorsOfUserEventsAreShownAndErrorsOfCodeReachTheCode) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  auto* button = new TButton(form.get());
  button->SetParent(form.get());
  form->Show();
  UnicodeString shown;
  Script().PushForm([&](TForm& box) {
    shown = static_cast<TMessageBox&>(box).Message->Text();
    box.SetModalResult(mrOk);
  });
  button->OnClick = [](TObject*) { throw Exception("Het bestand is in gebruik"); };
  Simulate::Click(button);
  EXPECT_EQ(shown, "Het bestand is in gebruik");

  button->OnClick = [](TObject*) { throw EAbort("stil"); };
  Simulate::Click(button);  // a silent abort shows nothing

  std::vector<std::string> handled;
  Application->OnException = [&](TObject*, const std::exception& e) { handled.push_back(e.what()); };
  button->OnClick = [](TObject*) { throw Exception("Eigen afhandeling"); };
  Simulate::Click(button);
  EXPECT_EQ(handled, (std::vector<std::string>{"Eigen afhandeling"}));

  auto* edit = new TEdit(form.get());
  edit->OnChange = [](TObject*) { throw Exception("Ongeldig"); };
  EXPECT_THROW(edit->SetText("x"), Exception);
}

TEST_F(ApplicationTest, FormsAreActivatedAndDeactivated) {
  std::vector<std::string> log;
  const auto watch = [&log](TForm* form, const std::string& name) {
    form->OnActivate = [&log, name](TObject*) { log.push_back("activate " + name); };
    form->OnDeactivate = [&log, name](TObject*) { log.push_back("deactivate " + name); };
  };
  TOwnedPtr<TForm> first(CreateForm<TForm>(nullptr));
  TOwnedPtr<TForm> second(CreateForm<TForm>(nullptr));
  watch(first.get(), "first");
  watch(second.get(), "second");
  first->Show();
  Simulate::ProcessEvents();
  second->Show();
  Simulate::ProcessEvents();
  first->SetFocus();
  Simulate::ProcessEvents();
  EXPECT_EQ(Screen->ActiveForm(), first.get());
  EXPECT_EQ(log, (std::vector<std::string>{"activate first", "deactivate first", "activate second", "deactivate second",
                                           "activate first"}));
}

// The desktop writes a window's title as it stands: the program's name follows the main window's
// caption and no other, so that a narrow tool window's title bar holds its own caption.
TEST_F(ApplicationTest, OnlyTheMainWindowsTitleNamesTheProgram) {
  ASSERT_EQ(Application->MainForm(), nullptr);
  const UnicodeString before = Application->Title();
  Application->SetTitle(u"Orvelin - Gratis stamboomprogramma");
  TOwnedPtr<TForm> tool(CreateForm<TForm>(nullptr));
  tool->SetBorderStyle(bsSizeToolWin);
  tool->SetCaption(u"Vensters");
  {
    TOwnedPtr<TForm> main(Application->CreateForm<TForm>());
    EXPECT_EQ(main->Handle()->windowTitle(), QStringLiteral("Orvelin - Gratis stamboomprogramma"));
    main->SetCaption(u"Familie (3 personen)");
    EXPECT_EQ(main->Caption(), u"Familie (3 personen)");
    EXPECT_EQ(main->Handle()->windowTitle(), QStringLiteral("Familie (3 personen) \u2014 Orvelin - Gratis stamboomprogramma"));
    // A caption that names the program (a tree in the program's documents folder) does not get
    // the name twice.
    main->SetCaption(u"/home/jan/Documents/Orvelin/Stambomen/Familie.orvf (3 personen)");
    EXPECT_EQ(main->Handle()->windowTitle(), QStringLiteral("/home/jan/Documents/Orvelin/Stambomen/Familie.orvf (3 personen)"));
    main->SetCaption(u"Familie (3 personen)");
    Application->SetTitle(u"Orvelin");
    EXPECT_EQ(main->Handle()->windowTitle(), QStringLiteral("Familie (3 personen) \u2014 Orvelin"));
  }
  EXPECT_EQ(tool->Handle()->windowTitle(), QStringLiteral("Vensters"));
  // Nothing adds the name on the desktop's side either.
  EXPECT_FALSE(QGuiApplication::applicationDisplayName().contains(QStringLiteral("Orvelin")));
  Application->SetTitle(before);
}

}  // namespace
