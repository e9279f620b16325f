/*
 * Runs forms through their life: making them in two phases, showing, modal loops, closing,
 * freeing, and restoring a stored place. Modal tests queue a result or a callback with Script()
 * before ShowModal, and the callback then acts as the user inside the modal loop. Other tests send
 * keys, clicks and resizes to shown forms and compare logs of the events raised, where the order
 * matters as much as the content. Work that is put off, such as freeing a form on close, takes
 * effect when Simulate::ProcessEvents runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMenu>
#include <QWidget>
#include <atomic>
#include <latch>
#include <string>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Thread.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/QtBridge.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

using Log = std::vector<std::string>;

// A base form that, like the program's own base form, calls a virtual layout step of the
// derived form while it is being made.
class TLayoutForm : public TForm {
 public:
  using TForm::TForm;
  Log log;

 protected:
  virtual void ScaleControls() { log.push_back("base ScaleControls"); }
  // The layout step runs here and not in the constructor, because a virtual call from a base
  // constructor would not reach the derived override. It comes before the inherited call, which
  // raises OnCreate, so OnCreate finds the layout done.
  void AfterConstruction() override {
    ScaleControls();
    TForm::AfterConstruction();
  }
};

class TPersonForm : public TLayoutForm {
 public:
  TPersonForm(TComponent* owner, int rows) : TLayoutForm(owner), rows_(rows) {
    log.push_back("constructor");
    OnCreate = [this](TObject*) { log.push_back("OnCreate"); };
  }

 protected:
  // The row count in the text shows that the member was set before this override ran.
  void ScaleControls() override { log.push_back("derived ScaleControls with " + std::to_string(rows_) + " rows"); }

 private:
  int rows_;
};

// A dialog with two edits, an OK (default) and a Cancel button.
class TTestDialog : public TForm {
 public:
  // The order in which the controls are made is their tab order, First, Second, Ok, Cancel, and
  // the tests on Tab and Enter build on it.
  explicit TTestDialog(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsDialog);
    SetClientWidth(300);
    SetClientHeight(120);
    First = Add<TEdit>(8, 8);
    Second = Add<TEdit>(8, 36);
    Ok = Add<TButton>(130, 80);
    Ok->SetCaption("OK");
    // A click passes this value to the form as its modal result. SetDefault ties the button to
    // Enter, and Cancel below ties the other one to Esc.
    Ok->ModalResult = mrOk;
    Ok->SetDefault(true);
    Cancel = Add<TButton>(210, 80);
    Cancel->SetCaption("Annuleer");
    Cancel->ModalResult = mrCancel;
    Cancel->Cancel = true;
    OnShow = [this](TObject*) { log.push_back("OnShow"); };
    OnHide = [this](TObject*) { log.push_back("OnHide"); };
    OnCloseQuery = [this](TObject*, bool& canClose) {
      log.push_back("OnCloseQuery");
      canClose = allowClose;
    };
    OnClose = [this](TObject*, TCloseAction& action) {
      log.push_back("OnClose");
      // Without a closeAction the action proposed by the form stays as it is.
      action = closeAction.value_or(action);
    };
    // A freed form cannot be asked anything, so it reports its end through a flag that belongs to
    // the test. The flag has to outlive the form; null means nobody is waiting for it.
    OnDestroy = [this](TObject*) {
      if (destroyed) *destroyed = true;
    };
  }

  template <class T>
  T* Add(int left, int top) {
    auto* control = new T(this);
    control->SetParent(this);
    control->SetLeft(left);
    control->SetTop(top);
    return control;
  }

  TEdit* First;
  TEdit* Second;
  TButton* Ok;
  TButton* Cancel;
  Log log;
  bool allowClose = true;
  std::optional<TCloseAction> closeAction;
  bool* destroyed = nullptr;
};

using FormsTest = WidgetTest;

TEST_F(FormsTest, DerivedOverridesRunAfterTheDerivedConstructorThenOnCreate) {
  // The extra argument goes through CreateForm to the constructor, and 12 must turn up in the log
  // of the later layout step.
  TOwnedPtr<TPersonForm> form(CreateForm<TPersonForm>(nullptr, 12));
  EXPECT_EQ(form->log, (Log{"constructor", "derived ScaleControls with 12 rows", "OnCreate"}));
}

TEST_F(FormsTest, FormNotMadeInTwoPhasesCannotBeShown) {
  // Plain new skips the second phase that CreateForm adds, so both ways of showing the form must
  // throw and leave it hidden.
  TOwnedPtr<TForm> form(new TForm(nullptr));
  EXPECT_THROW(form->Show(), Exception);
  EXPECT_THROW(form->ShowModal(), Exception);
  EXPECT_FALSE(form->Visible());
}

// A window made by name while one of that name is open beside it takes a free name; a component
// that is no form still refuses a name that is taken.
TEST_F(FormsTest, AFormOpenedAgainBesideTheFirstTakesAFreeName) {
  class TNamed : public TForm {
   public:
    // The name is set in the constructor, so a second form meets the taken name while it is still
    // being made.
    explicit TNamed(TComponent* owner) : TForm(owner) { SetName("frmControle"); }
  };
  TOwnedPtr<TComponent> owner(new TComponent(nullptr));
  TNamed* first = CreateForm<TNamed>(owner.get());
  TNamed* second = CreateForm<TNamed>(owner.get());
  TNamed* third = CreateForm<TNamed>(owner.get());
  EXPECT_EQ(first->Name(), u"frmControle");
  EXPECT_EQ(second->Name(), u"frmControle_1");
  EXPECT_EQ(third->Name(), u"frmControle_2");
  second->Free();
  // The lowest free number is used again: with _2 still open the new form becomes _1, not _3.
  EXPECT_EQ(CreateForm<TNamed>(owner.get())->Name(), u"frmControle_1");
  first->Free();
  // Once the plain name is free it goes before a numbered one.
  EXPECT_EQ(CreateForm<TNamed>(owner.get())->Name(), u"frmControle");
  auto* plain = new TComponent(owner.get());
  EXPECT_THROW(plain->SetName("frmControle"), Exception);
}

TEST_F(FormsTest, OnCreateErrorIsShownAndTheFormStays) {
  // The answer has to be waiting before CreateForm, because OnCreate runs inside that call and its
  // exception opens the box there.
  Script().PushResult(mrOk);  // the error box
  class TFailing : public TForm {
   public:
    explicit TFailing(TComponent* owner) : TForm(owner) {
      OnCreate = [](TObject*) { throw Exception("Kan niet"); };
    }
  };
  TOwnedPtr<TFailing> form(CreateForm<TFailing>(nullptr));
  EXPECT_NE(form.get(), nullptr);
  EXPECT_EQ(Script().Shown(), (std::vector<UnicodeString>{"TMessageBox"}));
}

TEST_F(FormsTest, CloseActions) {
  struct Case {
    const char* name;
    bool allowClose;
    TCloseAction action;
    bool visibleAfter;
    bool freedAfter;
  };
  // In the first case OnCloseQuery refuses, so the caHide behind it has no effect and the form
  // stays visible.
  const Case cases[] = {
      {"refused by OnCloseQuery", false, caHide, true, false},
      {"caNone", true, caNone, true, false},
      {"caHide", true, caHide, false, false},
      {"caFree", true, caFree, false, true},
  };
  for (const Case& c : cases) {
    for (const bool closeBox : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (closeBox ? " by the close box" : " by Close()"));
      bool destroyed = false;
      auto* dialog = CreateForm<TTestDialog>(nullptr);
      dialog->destroyed = &destroyed;
      dialog->allowClose = c.allowClose;
      dialog->closeAction = c.action;
      dialog->Show();
      if (closeBox) {
        Simulate::CloseBox(dialog);
      } else {
        dialog->Close();
        // Freeing after caFree may be put off, so pending events run before the flag is read.
        Simulate::ProcessEvents();
      }
      EXPECT_EQ(destroyed, c.freedAfter);
      // From here on the pointer may only be used if the form still exists.
      if (destroyed) continue;
      EXPECT_EQ(dialog->Visible(), c.visibleAfter);
      EXPECT_EQ(dialog->Handle()->isVisible(), c.visibleAfter);
      // Nothing else owns a form that survived its close, so it is freed by hand, which also shows
      // that the flag works.
      dialog->Free();
      EXPECT_TRUE(destroyed);
    }
  }
}

TEST_F(FormsTest, ModalResultFromScriptWithTheFormEvents) {
  TOwnedPtr<TTestDialog> dialog(CreateForm<TTestDialog>(nullptr));
  // A queued result ends the next ShowModal as if the user had given it, still passing through the
  // close events checked below.
  Script().PushResult(mrOk);
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(dialog->log, (Log{"OnShow", "OnCloseQuery", "OnClose", "OnHide"}));
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(dialog->Modal());
  Script().PushResult(mrCancel);
  EXPECT_EQ(dialog->ShowModal(), mrCancel);  // a form can be shown modally again
}

TEST_F(FormsTest, KeysAndCloseBoxGiveEachDialogsResults) {
  struct Case {
    const char* name;
    // prepare changes the dialog before it is shown; user acts while the modal loop runs.
    std::function<void(TTestDialog&)> prepare;
    std::function<void(TTestDialog&)> user;
    int result;
  };
  const std::vector<Case> cases{
      {"Esc clicks the cancel button", [](TTestDialog&) {}, [](TTestDialog& d) { Simulate::Key(d.First, VK_ESCAPE); },
       mrCancel},
      {"Esc gives the cancel button's own result", [](TTestDialog& d) { d.Cancel->ModalResult = mrNo; },
       [](TTestDialog& d) { Simulate::Key(d.First, VK_ESCAPE); }, mrNo},
      {"Enter clicks the default button", [](TTestDialog&) {},
       [](TTestDialog& d) { Simulate::Key(d.Second, VK_RETURN); }, mrOk},
      {"Enter on a focused button clicks that one", [](TTestDialog&) {},
       [](TTestDialog& d) {
         // With the focus on Cancel, Enter must click that button although Ok is the default one.
         d.Cancel->SetFocus();
         Simulate::Key(d.Cancel, VK_RETURN);
       },
       mrCancel},
      {"the close box gives the cancel result", [](TTestDialog&) {}, [](TTestDialog& d) { Simulate::CloseBox(&d); },
       mrCancel},
      {"a dialog declares its own cancel result", [](TTestDialog& d) { d.CancelResult = mrNo; },
       [](TTestDialog& d) { Simulate::CloseBox(&d); }, mrNo},
      {"Close() in code gives the cancel result", [](TTestDialog& d) { d.CancelResult = mrNo; },
       [](TTestDialog& d) { d.Close(); }, mrNo},
      {"a disabled cancel button leaves Esc to the close box", [](TTestDialog& d) { d.Cancel->SetEnabled(false); },
       [](TTestDialog& d) {
         // With its button disabled, Esc must do nothing: the dialog stays modal without a result
         // until the close box is used.
         Simulate::Key(d.First, VK_ESCAPE);
         EXPECT_TRUE(d.Modal());
         EXPECT_EQ(d.ModalResult(), mrNone);
         Simulate::CloseBox(&d);
       },
       mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOwnedPtr<TTestDialog> dialog(CreateForm<TTestDialog>(nullptr));
    c.prepare(*dialog);
    // The callback refers to the current case, which works because ShowModal below uses it within
    // the same round.
    Script().PushForm([&](TForm& form) { c.user(static_cast<TTestDialog&>(form)); });
    EXPECT_EQ(dialog->ShowModal(), c.result);
  }
}

TEST_F(FormsTest, ModalCloseRefusedKeepsTheLoopRunning) {
  TOwnedPtr<TTestDialog> dialog(CreateForm<TTestDialog>(nullptr));
  dialog->closeAction = caNone;
  Script().PushForm([](TForm& form) {
    auto& d = static_cast<TTestDialog&>(form);
    d.Ok->Click();  // refused once the loop sees it: caNone puts the result back
    // The second half is queued so that it runs after this callback has returned and the loop has
    // dealt with the refused result. Run directly, it would still find mrOk in place.
    QMetaObject::invokeMethod(
        qApp,
        [&d] {
          EXPECT_TRUE(d.Modal());
          EXPECT_EQ(d.ModalResult(), mrNone);
          // Lifting caNone lets the next click close the dialog; otherwise ShowModal would not
          // return.
          d.closeAction.reset();
          d.Ok->Click();
        },
        Qt::QueuedConnection);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
}

TEST_F(FormsTest, ButtonHandlerCanCancelTheButtonsResult) {
  TOwnedPtr<TTestDialog> dialog(CreateForm<TTestDialog>(nullptr));
  int clicks = 0;
  dialog->Ok->OnClick = [&](TObject*) {
    // The button hands over its result before OnClick runs, so a handler can still take it back.
    // The first click therefore leaves the dialog open and the second closes it.
    if (++clicks == 1) dialog->SetModalResult(mrNone);  // "no answer entered": stay open
  };
  Script().PushForm([](TForm& form) {
    auto& d = static_cast<TTestDialog&>(form);
    Simulate::Click(d.Ok);
    EXPECT_TRUE(d.Modal());
    Simulate::Click(d.Ok);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(clicks, 2);
}

TEST_F(FormsTest, FreeOnCloseOfAModalDialogWaitsUntilTheCallerReadIt) {
  bool destroyed = false;
  // A raw pointer, because the form frees itself on close; an owning pointer would free it a
  // second time.
  auto* dialog = CreateForm<TTestDialog>(nullptr);
  dialog->destroyed = &destroyed;
  dialog->closeAction = caFree;
  Script().PushForm([](TForm& form) {
    static_cast<TTestDialog&>(form).First->SetText("12-03-1901");
    form.SetModalResult(mrOk);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  // ShowModal has returned but the form still exists, so a caller can read the entered text. The
  // free waits for the next round of events.
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(dialog->First->Text(), "12-03-1901");
  Simulate::ProcessEvents();
  EXPECT_TRUE(destroyed);
}

TEST_F(FormsTest, ShowModalOfAVisibleFormThrows) {
  TOwnedPtr<TTestDialog> dialog(CreateForm<TTestDialog>(nullptr));
  dialog->Show();
  // A form that is already visible cannot become modal, and the refusal must not hide it.
  EXPECT_THROW(dialog->ShowModal(), Exception);
  EXPECT_TRUE(dialog->Visible());
}

TEST_F(FormsTest, PositionOnShow) {
  const TBounds area = Screen->WorkArea();
  TOwnedPtr<TForm> owner(CreateForm<TForm>(nullptr));
  owner->SetBounds(100, 50, 400, 300);
  owner->Show();
  Simulate::ProcessEvents();  // the desktop may add a frame to the shown window
  struct Case {
    TPosition position;
    int left;
    int top;
  };
  const Case cases[] = {
      {poDesigned, 5, 6},
      {poScreenCenter, area.Left + (area.Width - 200) / 2, area.Top + (area.Height - 100) / 2},
      {poOwnerFormCenter, owner->Left() + (owner->Width() - 200) / 2, owner->Top() + (owner->Height() - 100) / 2},
  };
  for (const Case& c : cases) {
    TOwnedPtr<TForm> form(CreateForm<TForm>(owner.get()));
    form->SetBounds(5, 6, 200, 100);
    form->SetPosition(c.position);
    form->Show();
    EXPECT_EQ(form->Left(), c.left) << c.position;
    EXPECT_EQ(form->Top(), c.top) << c.position;
  }
}

// A dialog centred on the main form opens over the window it is opened from: a side window the
// person works in, then the main form again, each time over the window of that moment.
TEST_F(FormsTest, ModalDialogOnTheMainFormOpensOverTheWindowItIsOpenedFrom) {
  const auto centreOf = [](const QRect& r) { return r.center(); };
  // Two pixels of leeway absorb the rounding of centres.
  const auto near = [](QPoint a, QPoint b) { return std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2; };
  // The test needs to make the main form itself, so it is skipped when the application already has
  // one.
  if (Application->MainForm()) GTEST_SKIP() << "another test made the main form";
  TOwnedPtr<TForm> main(Application->CreateForm<TForm>());
  ASSERT_EQ(Application->MainForm(), main.get());
  main->SetBounds(20, 20, 700, 600);
  TOwnedPtr<TForm> side(CreateForm<TForm>(nullptr));
  side->SetBounds(400, 300, 300, 200);
  // The main form owns the dialog in both rounds, so a different place can only come from the
  // window that opens it.
  TOwnedPtr<TTestDialog> dialog(CreateForm<TTestDialog>(main.get()));
  dialog->SetBounds(0, 0, 200, 100);
  dialog->SetPosition(poMainFormCenter);
  QPoint centre;
  const auto openFrom = [&](TForm& opener) {
    opener.Show();
    opener.Handle()->activateWindow();
    // The opener must be the active window when ShowModal runs, since the dialog is placed over
    // that one.
    QApplication::setActiveWindow(opener.Handle());
    Simulate::ProcessEvents();
    Script().PushForm([&](TForm& d) {
      // The centre is read while the dialog is up, and then the result closes it.
      centre = d.Handle()->geometry().center();
      d.SetModalResult(mrOk);
    });
    dialog->ShowModal();
    return centreOf(opener.Handle()->frameGeometry());
  };
  QPoint expected = openFrom(*side);
  EXPECT_TRUE(near(centre, expected)) << centre.x() << "," << centre.y() << " not over the side window";
  // With the side window hidden, the main form is the opener of the second round.
  side->Hide();
  expected = openFrom(*main);
  EXPECT_TRUE(near(centre, expected)) << centre.x() << "," << centre.y() << " not over the main form";
}

TEST_F(FormsTest, ResizeByCodeAndByTheDesktopRaiseOnResizeOnce) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  std::vector<int> widths;
  form->OnResize = [&](TObject*) { widths.push_back(form->ClientWidth()); };
  form->SetClientWidth(333);
  // Setting the same width again is no change and must not raise the event.
  form->SetClientWidth(333);
  form->Show();
  Simulate::ProcessEvents();
  // Resizing the Qt widget bypasses the form's own setters, so the event has to come from the
  // widget's resize.
  form->Handle()->resize(444, 200);  // as the user would
  Simulate::ProcessEvents();
  EXPECT_EQ(widths, (std::vector<int>{333, 444}));
}

TEST_F(FormsTest, ScreenCursorsAndFonts) {
  Screen->SetCursor(crHourGlass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // The default cursor removes the override instead of adding another one on top.
  Screen->SetCursor(crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  TPicture arrow;
  // The pixels are left unset, since only the cursor's kind and hot spot are checked.
  PictureAccess::SetImage(arrow, QImage(16, 16, QImage::Format_ARGB32));
  Screen->SetCustomCursor(2, arrow, 3, 4);
  // Number 0 cannot be given a picture of its own.
  EXPECT_THROW(Screen->SetCustomCursor(0, arrow, 0, 0), Exception);
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetCursor(2);
  EXPECT_EQ(panel->Handle()->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(panel->Handle()->cursor().hotSpot(), QPoint(3, 4));
  panel->SetCursor(crHandPoint);
  EXPECT_EQ(panel->Handle()->cursor().shape(), Qt::PointingHandCursor);
  // All seven numbers get the resource, which also replaces the picture registered as 2 above.
  for (TCursor number = 1; number <= 7; ++number) Screen->LoadCursorResource(number, "RECHTS");
  panel->SetCursor(1);
  const QCursor right = panel->Handle()->cursor();
  EXPECT_EQ(right.shape(), Qt::BitmapCursor);
  const QImage picture = right.pixmap().toImage();
  // One pixel left of the hot spot and three below it must be opaque, and the far left edge
  // transparent. A blank or a completely filled picture fails one of the two checks.
  EXPECT_EQ(qAlpha(picture.pixel(right.hotSpot().x() - 1, right.hotSpot().y() + 3)), 255) << "the tip is drawn";
  EXPECT_EQ(qAlpha(picture.pixel(0, 20)), 0);
  // Number 3 was accepted a moment ago, so it is the unknown name that is refused.
  EXPECT_THROW(Screen->LoadCursorResource(3, "LINKS"), Exception);

  // Screen outlives this test, so the hint font's height is kept and put back below.
  const int before = Screen->HintFont().Height();
  // A negative height is the character height in pixels, so -9 gives a pixel size of 9.
  Screen->HintFont().SetHeight(-9);
  EXPECT_EQ(QApplication::font("QToolTip").pixelSize(), 9);
  Screen->MessageFont().SetSize(12);
  // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels.
  EXPECT_EQ(QApplication::font("QMessageBox").pixelSize(), 16);
  Screen->HintFont().SetHeight(before);
  EXPECT_FALSE(Screen->Fonts().empty());
}

TEST_F(FormsTest, FixedBorderKeepsTheSizeTheCodeGives) {
  TOwnedPtr<TTestDialog> dialog(CreateForm<TTestDialog>(nullptr));
  dialog->SetClientWidth(375);
  dialog->SetClientHeight(303);
  EXPECT_EQ(dialog->ClientWidth(), 375);
  // The size is fixed by making the lower and upper limits equal; the setters used above have to
  // move both along.
  EXPECT_EQ(dialog->Handle()->minimumWidth(), dialog->Handle()->maximumWidth());
  dialog->Handle()->resize(500, 500);  // as the desktop would try
  EXPECT_EQ(dialog->ClientWidth(), 375);
  // A sizeable border lifts the limits, so the same kind of resize now takes effect.
  dialog->SetBorderStyle(bsSizeable);
  dialog->Handle()->resize(500, 400);
  EXPECT_EQ(dialog->ClientWidth(), 500);
}

// --- keys ---

struct KeyLog {
  Log events;
  // The handlers note the key and leave it unchanged, so it travels on. They refer to this log,
  // which must exist as long as keys are sent.
  void Watch(TForm& form, TWinControl& control) {
    form.OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
      events.push_back("form down " + std::to_string(key));
    };
    form.OnKeyPress = [this](TObject*, char16_t& key) { events.push_back("form press " + std::to_string(key)); };
    control.OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
      events.push_back("control down " + std::to_string(key));
    };
    control.OnKeyPress = [this](TObject*, char16_t& key) { events.push_back("control press " + std::to_string(key)); };
  }
};

TEST_F(FormsTest, KeyPreviewSeesKeysFirstAndNeverTakesThem) {
  TOwnedPtr<TTestDialog> dialog(CreateForm<TTestDialog>(nullptr));
  dialog->Show();
  KeyLog keys;
  keys.Watch(*dialog, *dialog->First);

  Simulate::Key(dialog->First, 'A');
  // The key down carries the key's number, 65, and the key press the character, 97 for a small a
  // without Shift.
  EXPECT_EQ(keys.events, (Log{"control down 65", "control press 97"}));  // no preview yet
  dialog->KeyPreview = true;
  keys.events.clear();
  Simulate::Key(dialog->First, 'B', ssShift);
  // For a capital B the key number and the character are both 66. The form comes before the
  // control at each of the two stages.
  EXPECT_EQ(keys.events, (Log{"form down 66", "control down 66", "form press 66", "control press 66"}));
  // F5 yields no character, so the text must stay as it was.
  Simulate::Key(dialog->First, VK_F5);
  EXPECT_EQ(dialog->First->Text(), "aB");  // every key reached the edit as well
}

TEST_F(FormsTest, HandlersThatClearOrReplaceTheKey) {
  struct Case {
    const char* name;
    std::function<void(TTestDialog&)> handlers;
    const char* text;
  };
  // Clearing the key down also stops the character that would follow it. Clearing the character
  // stops just the text, and a replaced character is typed in place of the original.
  const std::vector<Case> cases{
      {"form clears the key down",
       [](TTestDialog& d) { d.OnKeyDown = [](TObject*, uint16_t& key, TShiftState) { key = 0; }; }, ""},
      {"control clears the character",
       [](TTestDialog& d) { d.First->OnKeyPress = [](TObject*, char16_t& key) { key = 0; }; }, ""},
      {"form replaces the character",
       [](TTestDialog& d) {
         d.OnKeyPress = [](TObject*, char16_t& key) {
           if (key == u'a') key = u'o';
         };
       },
       "o"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOwnedPtr<TTestDialog> dialog(CreateForm<TTestDialog>(nullptr));
    // Without the preview the form's handlers in these cases would not be called.
    dialog->KeyPreview = true;
    dialog->Show();
    c.handlers(*dialog);
    Simulate::Key(dialog->First, 'A');
    EXPECT_EQ(dialog->First->Text(), c.text);
  }
}

// The main window moves through the person list with Ctrl+Up and Ctrl+Down where the focused
// control leaves the arrows.
class TListForm : public TTestDialog {
 public:
  using TTestDialog::TTestDialog;
  std::vector<uint16_t> keys;

 protected:
  bool DialogKey(uint16_t key, TShiftState shift) override {
    // The key is noted and then still passed to the base, so the form's other dialog keys keep
    // working.
    if ((key == VK_UP || key == VK_DOWN) && shift.Contains(ssCtrl)) keys.push_back(key);
    return TTestDialog::DialogKey(key, shift);
  }
};

TEST_F(FormsTest, ArrowsTheFocusedControlLeavesReachTheFormsDialogKeys) {
  TOwnedPtr<TListForm> form(CreateForm<TListForm>(nullptr));
  form->Show();
  // A button has no use for arrows, so Ctrl+Down reaches the form. The edit below uses them
  // itself, so its Ctrl+Up is missing from the result.
  form->Ok->SetFocus();
  Simulate::Key(form->Ok, VK_DOWN, ssCtrl);
  form->First->SetFocus();
  Simulate::Key(form->First, VK_UP, ssCtrl);  // an edit keeps its arrows
  EXPECT_EQ(form->keys, std::vector<uint16_t>{VK_DOWN});
}

TEST_F(FormsTest, EnterMovesToTheNextFieldExceptInAMemo) {
  TOwnedPtr<TTestDialog> dialog(CreateForm<TTestDialog>(nullptr));
  // As long as Ok is the default button, Enter would click it instead of moving on.
  dialog->Ok->SetDefault(false);
  auto* memo = dialog->Add<TMemo>(8, 60);
  // Places the memo directly after First, which makes it the next control.
  memo->SetTabOrder(1);
  dialog->KeyPreview = true;
  // The main window's rule: Enter outside a memo goes to the next control.
  dialog->OnKeyPress = [&](TObject*, char16_t& key) {
    if (key != u'\r' || !dialog->ActiveControl() || dialog->ActiveControl()->ClassNameIs("TMemo")) return;
    // The character is cleared before the focus moves, so it is not delivered as well.
    key = 0;
    dialog->SelectNext(dialog->ActiveControl(), true, true);
  };
  dialog->Show();
  dialog->First->SetFocus();
  Simulate::Key(dialog->First, VK_RETURN);
  EXPECT_EQ(dialog->ActiveControl(), memo);
  EXPECT_TRUE(memo->Focused());
  Simulate::Type(memo, "ab");
  Simulate::Key(memo, VK_RETURN);
  Simulate::Type(memo, "c");
  // Enter inside the memo adds one line break, stored as two characters.
  EXPECT_EQ(memo->Text(), "ab\r\nc");
  EXPECT_EQ(dialog->ActiveControl(), memo);
}

TEST_F(FormsTest, TabFollowsTheTabOrderOfFocusableControls) {
  TOwnedPtr<TTestDialog> dialog(CreateForm<TTestDialog>(nullptr));
  auto* panel = dialog->Add<TPanel>(8, 60);
  auto* inPanel = new TEdit(dialog.get());
  inPanel->SetParent(panel);
  auto* hidden = dialog->Add<TEdit>(8, 90);
  hidden->SetVisible(false);
  auto* noStop = dialog->Add<TEdit>(8, 90);
  noStop->SetTabStop(false);
  // Moving Second to the front shifts First to the next place; the others keep their order.
  dialog->Second->SetTabOrder(0);  // Second, First, Ok, Cancel, panel (inPanel), ...
  dialog->Show();
  dialog->Second->SetFocus();
  std::vector<TWinControl*> visited;
  // Four steps reach inPanel and the fifth wraps round to Second. The hidden edit and the one
  // without a tab stop are passed over.
  for (int i = 0; i < 5; ++i) {
    Simulate::Key(dialog->ActiveControl(), VK_TAB);
    visited.push_back(dialog->ActiveControl());
  }
  EXPECT_EQ(visited, (std::vector<TWinControl*>{dialog->First, dialog->Ok, dialog->Cancel, inPanel, dialog->Second}));
  // Going back from the first control wraps to the last one.
  Simulate::Key(dialog->ActiveControl(), VK_TAB, ssShift);
  EXPECT_EQ(dialog->ActiveControl(), inPanel);
  EXPECT_TRUE(inPanel->Focused());
}

// --- OnEnter and OnExit ---

struct FocusLog {
  Log events;
  void Watch(TWinControl* control, const std::string& name) {
    control->OnEnter = [this, name](TObject*) { events.push_back("enter " + name); };
    control->OnExit = [this, name](TObject*) { events.push_back("exit " + name); };
  }
};

// Two panels on a form: a and b sit in the left one, c in the right one, and all five controls log
// entering and leaving. That shows which panels a move crosses. Each test starts with the focus on
// a and an empty log.
class FocusTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.reset(CreateForm<TForm>(nullptr));
    form->SetBounds(0, 0, 400, 300);
    left = AddPanel(0);
    right = AddPanel(200);
    a = AddEdit(left, 10);
    b = AddEdit(left, 40);
    c = AddEdit(right, 10);
    log.Watch(left, "left");
    log.Watch(right, "right");
    log.Watch(a, "a");
    log.Watch(b, "b");
    log.Watch(c, "c");
    form->Show();
    a->SetFocus();
    Simulate::ProcessEvents();
    // Showing the form and setting the first focus raise events too, which do not belong to the
    // tests.
    log.events.clear();
  }

  void TearDown() override {
    // The handlers write into log, a member that would be destroyed before the form. Freeing the
    // form here keeps the log alive until the controls are gone.
    form.reset();
    WidgetTest::TearDown();
  }

  TPanel* AddPanel(int left) {
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(left, 0, 190, 200);
    return panel;
  }

  TEdit* AddEdit(TPanel* panel, int top) {
    auto* edit = new TEdit(form.get());
    edit->SetParent(panel);
    edit->SetBounds(10, top, 150, 21);
    return edit;
  }

  TOwnedPtr<TForm> form;
  TPanel* left;
  TPanel* right;
  TEdit* a;
  TEdit* b;
  TEdit* c;
  FocusLog log;
};

TEST_F(FocusTest, MovesInsideTheFormRaiseExitThenEnterUpToTheCommonParent) {
  Simulate::Key(a, VK_TAB);
  // Both edits share the left panel, so the panel itself is neither left nor entered.
  EXPECT_EQ(log.events, (Log{"exit a", "enter b"}));
  log.events.clear();
  Simulate::Click(c);  // the mouse
  // Leaving goes from the inside out and entering from the outside in. The form is the common
  // parent and is not reported.
  EXPECT_EQ(log.events, (Log{"exit b", "exit left", "enter right", "enter c"}));
  EXPECT_EQ(form->ActiveControl(), c);
  log.events.clear();
  a->SetFocus();  // code
  // Focus set by code raises its events at once, without events being processed first.
  EXPECT_EQ(log.events, (Log{"exit c", "exit right", "enter left", "enter a"}));
}

TEST_F(FocusTest, PopupMenuAndOtherWindowsRaiseNothing) {
  QMenu menu;
  menu.addAction(QStringLiteral("Knippen"));
  menu.popup(a->Handle()->mapToGlobal(QPoint(5, 5)));
  Simulate::ProcessEvents();
  menu.close();
  Simulate::ProcessEvents();
  // The open menu takes the keyboard for a while, but the edit keeps the focus within its form.
  EXPECT_TRUE(a->Focused());

  TOwnedPtr<TTestDialog> other(CreateForm<TTestDialog>(nullptr));
  other->Show();
  Simulate::ProcessEvents();
  EXPECT_TRUE(other->Active());
  // Setting the focus to the form brings back the control that was active in it.
  form->SetFocus();  // back to the form
  Simulate::ProcessEvents();
  EXPECT_TRUE(form->Active());
  EXPECT_TRUE(a->Focused());
  EXPECT_EQ(log.events, Log{});
}

TEST_F(FocusTest, ModalBoxFromOnExitWorks) {
  // This replaces the handler set by FocusLog, so the handler logs the exit itself.
  a->OnExit = [this](TObject*) {
    log.events.push_back("exit a");
    TOwnedPtr<TTestDialog> box(CreateForm<TTestDialog>(nullptr));
    log.events.push_back("box " + std::to_string(box->ShowModal()));
  };
  Script().PushResult(mrOk);
  Simulate::Click(b);
  // The box reports mrOk, which is 1. The move to b goes on after the box has closed, although a
  // window was shown halfway.
  EXPECT_EQ(log.events, (Log{"exit a", "box 1", "enter b"}));
  EXPECT_TRUE(b->Focused());
  EXPECT_EQ(form->ActiveControl(), b);
}

TEST_F(FocusTest, ExitHandlerThatRefusesTheMoveKeepsTheFocus) {
  a->OnExit = [this](TObject*) {
    log.events.push_back("exit a");
    Script().PushResult(mrOk);
    TOwnedPtr<TTestDialog> box(CreateForm<TTestDialog>(nullptr));
    box->ShowModal();  // "the value is not valid"
    // Taking the focus back while leaving cancels the move: a is entered again, its exit is not
    // raised twice, and neither panel reports anything.
    a->SetFocus();
  };
  Simulate::Click(c);
  EXPECT_EQ(log.events, (Log{"exit a", "enter a"}));  // c is never entered
  EXPECT_TRUE(a->Focused());
  EXPECT_EQ(form->ActiveControl(), a);
}

// --- threads ---

class CaptionWorker final : public TThread {
 public:
  CaptionWorker(TForm& form, std::latch& inside) : form_(form), inside_(inside) {}
  // The thread uses members of this class, so it has to end before they go. A worker that was
  // never started is suspended and has nothing to wait for. Otherwise Terminate must have been
  // called, because the loop in Execute runs until then.
  ~CaptionWorker() override {
    if (!Suspended()) WaitFor();
  }
  std::atomic<int> calls{0};

 private:
  void Execute() override {
    bool first = true;
    while (!Terminated()) {
      // The latch starts at 1 and may be counted down just once, hence the flag.
      if (first) inside_.count_down();
      first = false;
      // The worker is blocked until the call has been carried out for it. Raising the count and
      // setting the caption happen in one call, so the two agree afterwards.
      Synchronize([this] { form_.SetCaption("Bezig " + IntToStr(++calls)); });
    }
  }

  TForm& form_;
  std::latch& inside_;
};

TEST_F(FormsTest, WorkerBlockedInSynchronizeStopsWhileAWindowIsUp) {
  // Declared before the worker and therefore destroyed after it, since the worker holds a
  // reference to the form.
  TOwnedPtr<TTestDialog> dialog(CreateForm<TTestDialog>(nullptr));
  std::latch inside(1);
  CaptionWorker worker(*dialog, inside);
  Script().PushForm([&](TForm& form) {
    // Makes sure the thread has entered its loop before it is stopped; a stop before that could
    // leave the count at 0.
    inside.wait();
    worker.Terminate();
    worker.WaitFor();  // serves the call the worker waits in
    form.SetModalResult(mrOk);
  });
  worker.Start();
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_GE(worker.calls.load(), 1);
  // No call may be lost or half done: the caption shows the final count.
  EXPECT_EQ(dialog->Caption(), "Bezig " + IntToStr(worker.calls.load()));
}

}  // namespace

// Stored layouts hold either the outer bounds (frame included) or the place and the client size.
// Whichever they hold, a window stored and restored comes back exactly where and as large as it
// was, start after start: whether the desktop frames it when it first gets a native window, or
// only once it shows.
TEST_F(FormsTest, AWindowRestoredFromItsLayoutComesBackWhereItWas) {
  struct Case {
    const char* name;
    bool clientSize;
    bool lateFrame;
  };
  const Case cases[] = {{"outer", false, false}, {"outer, framed late", false, true},
                        {"client", true, false}, {"client, framed late", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBounds stored{};
    QRect shownFrame;
    QSize shownClient;
    // Each start restores what the previous one stored, so a shift of a few pixels, such as the
    // height of a title bar, would add up and show.
    for (int start = 0; start < 6; ++start) {
      TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
      if (c.lateFrame) {  // a native window without a frame, which the desktop adds on showing
        form->SetBorderStyle(bsNone);
        // Asking for the window id forces the native window into being while the form has no
        // border.
        form->Handle()->winId();
      }
      if (start == 0) {
        form->SetBounds(100, 80, 400, 300);
      } else if (c.clientSize) {
        // In this layout the place is that of the frame but the size is that of the client area,
        // so they are set separately.
        form->SetLeft(stored.Left);
        form->SetTop(stored.Top);
        form->SetClientWidth(stored.Width);
        form->SetClientHeight(stored.Height);
      } else {
        // The stored bounds include the frame, even if the window has none yet at this moment.
        form->PlaceFrame(stored);
      }
      if (c.lateFrame) form->SetBorderStyle(bsSizeable);
      form->Show();
      Simulate::ProcessEvents();
      // Without a frame the outer and client sizes would be equal and the cases would prove
      // nothing.
      ASSERT_NE(form->Handle()->frameGeometry(), form->Handle()->geometry()) << "the window has a frame";
      if (start == 0) {
        form->SetBounds(150, 120, 500, 350);  // moved and resized while shown
        // The first start provides the reference that the five later ones are compared with.
        shownFrame = form->Handle()->frameGeometry();
        shownClient = form->Handle()->size();
      } else {
        EXPECT_EQ(form->Handle()->frameGeometry(), shownFrame) << "start " << start;
        EXPECT_EQ(form->Handle()->size(), shownClient) << "start " << start;
      }
      // For a client layout, Width and Height of the bounds hold the client size, matching how
      // they are read back above.
      stored = c.clientSize ? TBounds{form->Left(), form->Top(), form->ClientWidth(), form->ClientHeight()}
                            : form->Bounds();
    }
  }
}
