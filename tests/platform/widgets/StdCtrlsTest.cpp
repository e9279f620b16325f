/*
 * Checks the standard controls from two sides: changed by code and worked by simulated clicks and
 * keys, with counters in the handlers showing which changes raise an event. The fixture makes a
 * new form for each test, and Add puts a control on it with the form as both owner and parent. The
 * form is shown before any simulated input. Some tests look beneath the controls at their Qt
 * widgets, comparing grabbed images or a QLabel's text with what the control reports.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/QtBridge.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

class StdCtrlsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.reset(CreateForm<TForm>(nullptr));
    form->SetBounds(0, 0, 400, 300);
  }
  // The form goes first, with its controls, while what the base fixture set up still stands.
  void TearDown() override {
    form.reset();
    WidgetTest::TearDown();
  }

 public:
  // Public because the lambdas in the case table call it through a StdCtrlsTest&. A test body
  // belongs to a derived class, and C++ refuses it protected access through a reference to the
  // base.
  template <class T>
  T* Add(int top = 0) {
    auto* control = new T(form.get());
    control->SetParent(form.get());
    control->SetTop(top);
    return control;
  }

  TOwnedPtr<TForm> form;
};

// Which changes made in code raise the change event, as the window code relies on.
TEST_F(StdCtrlsTest, ChangesInCodeRaiseTheEventsTheWindowCodeExpects) {
  // A case works in two stages: make builds the control and attaches the counting handler, then
  // returns the change as a function still to be called. Set-up done before the handler is
  // attached is therefore not counted.
  struct Case {
    const char* name;
    // Builds the control, counts its event in `raised`, and answers the change to make.
    std::function<std::function<void()>(StdCtrlsTest&, int& raised)> make;
    // The expected count; the parameter of the same name in make is the live counter.
    int raised;
  };
  const std::vector<Case> cases{
      {"check box Checked",
       [](StdCtrlsTest& t, int& n) {
         auto* box = t.Add<TCheckBox>();
         box->OnClick = [&n](TObject*) { ++n; };
         return std::function<void()>([box] { box->SetChecked(true); });
       },
       1},
      {"check box Checked to the same state",
       [](StdCtrlsTest& t, int& n) {
         auto* box = t.Add<TCheckBox>();
         box->OnClick = [&n](TObject*) { ++n; };
         return std::function<void()>([box] { box->SetChecked(false); });
       },
       0},
      {"check box State grey",
       [](StdCtrlsTest& t, int& n) {
         auto* box = t.Add<TCheckBox>();
         // Checked before the handler is attached, so only the step from checked to grey is
         // counted.
         box->SetChecked(true);
         box->OnClick = [&n](TObject*) { ++n; };
         return std::function<void()>([box] { box->SetState(cbGrayed); });
       },
       1},
      {"radio button checked",
       [](StdCtrlsTest& t, int& n) {
         auto* radio = t.Add<TRadioButton>();
         radio->OnClick = [&n](TObject*) { ++n; };
         return std::function<void()>([radio] { radio->SetChecked(true); });
       },
       1},
      {"radio button cleared",
       [](StdCtrlsTest& t, int& n) {
         auto* radio = t.Add<TRadioButton>();
         // Checked beforehand without counting; clearing it in code then raises nothing, while
         // checking it in the case above raises one click.
         radio->SetChecked(true);
         radio->OnClick = [&n](TObject*) { ++n; };
         return std::function<void()>([radio] { radio->SetChecked(false); });
       },
       0},
      {"combo box ItemIndex",
       [](StdCtrlsTest& t, int& n) {
         auto* combo = t.Add<TComboBox>();
         combo->Items().Add("Man");
         combo->Items().Add("Vrouw");
         combo->OnChange = [&n](TObject*) { ++n; };
         // Selecting in code is silent; a pick with the keyboard does raise OnChange, as
         // ChangesByTheUserRaiseOnce shows.
         return std::function<void()>([combo] { combo->SetItemIndex(1); });
       },
       0},
      {"combo box Text",
       [](StdCtrlsTest& t, int& n) {
         auto* combo = t.Add<TComboBox>();
         combo->OnChange = [&n](TObject*) { ++n; };
         // Silent too, unlike SetText on an edit, which raises OnChange when the text differs.
         return std::function<void()>([combo] { combo->SetText("Amsterdam"); });
       },
       0},
      {"edit Text",
       [](StdCtrlsTest& t, int& n) {
         auto* edit = t.Add<TEdit>();
         edit->OnChange = [&n](TObject*) { ++n; };
         return std::function<void()>([edit] { edit->SetText("Jansen"); });
       },
       1},
      {"edit Text unchanged",
       [](StdCtrlsTest& t, int& n) {
         auto* edit = t.Add<TEdit>();
         edit->SetText("Jansen");
         edit->OnChange = [&n](TObject*) { ++n; };
         return std::function<void()>([edit] { edit->SetText("Jansen"); });
       },
       0},
      {"edit pasted",
       [](StdCtrlsTest& t, int& n) {
         // The clipboard is filled during set-up, because the paste itself happens only when the
         // returned function is called.
         Clipboard().SetAsText("Pieter");
         auto* edit = t.Add<TEdit>();
         edit->OnChange = [&n](TObject*) { ++n; };
         return std::function<void()>([edit] { edit->PasteFromClipboard(); });
       },
       1},
      {"memo Text",
       [](StdCtrlsTest& t, int& n) {
         auto* memo = t.Add<TMemo>();
         memo->OnChange = [&n](TObject*) { ++n; };
         // Two lines set in one call count as one change.
         return std::function<void()>([memo] { memo->SetText("regel 1\r\nregel 2"); });
       },
       1},
      {"memo Lines.Add",
       [](StdCtrlsTest& t, int& n) {
         auto* memo = t.Add<TMemo>();
         memo->OnChange = [&n](TObject*) { ++n; };
         return std::function<void()>([memo] { memo->Lines().Add("regel"); });
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int raised = 0;
    const std::function<void()> change = c.make(*this, raised);
    change();
    EXPECT_EQ(raised, c.raised);
  }
}

TEST_F(StdCtrlsTest, ChangesByTheUserRaiseOnce) {
  form->Show();
  auto* edit = Add<TEdit>(0);
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  // Two characters typed, two changes: the event comes for each character.
  Simulate::Type(edit, "Ab");
  EXPECT_EQ(edit->Text(), "Ab");
  EXPECT_EQ(changes, 2);

  auto* box = Add<TCheckBox>(30);
  box->SetCaption("Overleden");
  int clicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  Simulate::Click(box);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks, 1);

  auto* combo = Add<TComboBox>(60);
  combo->SetStyle(csDropDownList);
  combo->Items().Add("Man");
  combo->Items().Add("Vrouw");
  int picks = 0;
  combo->OnChange = [&](TObject*) { ++picks; };
  // The handler is already attached here, so the single pick expected below also proves that this
  // selection in code raised nothing.
  combo->SetItemIndex(0);
  Simulate::Key(combo, VK_DOWN);  // the user picks the next item
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(picks, 1);
}

TEST_F(StdCtrlsTest, RadioButtonsOfOneParentExcludeEachOtherAndCodeCanClearAll) {
  auto* man = Add<TRadioButton>(0);
  man->SetCaption("Man");
  auto* woman = Add<TRadioButton>(20);
  woman->SetCaption("Vrouw");
  auto* other = Add<TGroupBox>(40);
  // Owned by the form like the other buttons but placed in the group box: exclusion goes by
  // parent, not by owner.
  auto* elsewhere = new TRadioButton(form.get());
  elsewhere->SetParent(other);
  elsewhere->SetChecked(true);
  int clicks = 0;
  woman->OnClick = [&](TObject*) { ++clicks; };
  form->Show();

  man->SetChecked(true);
  Simulate::Click(woman);
  EXPECT_TRUE(woman->Checked());
  EXPECT_FALSE(man->Checked());
  EXPECT_TRUE(elsewhere->Checked());  // another parent
  EXPECT_EQ(clicks, 1);
  Simulate::Click(woman);  // a click on the checked one changes nothing
  EXPECT_TRUE(woman->Checked());
  EXPECT_EQ(clicks, 1);
  // Clearing the checked button selects no other one, so a group may end with none checked.
  woman->SetChecked(false);
  EXPECT_FALSE(man->Checked());
  EXPECT_FALSE(woman->Checked());
}

TEST_F(StdCtrlsTest, CheckBoxStepsThroughGreyOnlyWhenAllowed) {
  auto* box = Add<TCheckBox>();
  box->SetCaption("Zeker");
  form->Show();
  std::vector<TCheckBoxState> states;
  // State is read inside the handler, so the new state must be in place before OnClick is raised.
  // The first two clicks give checked and unchecked; with grey allowed, three more give checked,
  // grey and unchecked.
  box->OnClick = [&](TObject*) { states.push_back(box->State()); };
  for (int i = 0; i < 2; ++i) Simulate::Click(box);
  box->SetAllowGrayed(true);
  for (int i = 0; i < 3; ++i) Simulate::Click(box);
  EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked, cbGrayed, cbUnchecked}));
}

TEST_F(StdCtrlsTest, MemoLines) {
  auto* memo = Add<TMemo>();
  // A live view of the memo: changes made through lines show in Text, and SetText on the memo
  // shows in lines.
  TStrings& lines = memo->Lines();
  EXPECT_EQ(lines.Count(), 0);
  lines.Add("een");
  lines.Add("twee");
  // Add closes each line with a line end, the last one too, yet Count stays 2: a closing line end
  // does not start another line.
  EXPECT_EQ(memo->Text(), "een\r\ntwee\r\n");
  EXPECT_EQ(lines.Count(), 2);
  lines.Insert(1, "anderhalf");
  lines.SetStrings(0, "nul");
  EXPECT_EQ(lines.Text(), "nul\r\nanderhalf\r\ntwee\r\n");
  lines.Delete(2);
  EXPECT_EQ(lines.Text(), "nul\r\nanderhalf\r\n");
  lines.Delete(0);
  EXPECT_EQ(lines[0], "anderhalf");
  // One line is left, so 0 is the only index that can be read, and position 3 lies beyond the end
  // for Insert.
  EXPECT_THROW(lines.Strings(1), ERangeError);
  EXPECT_THROW(lines.Insert(3, "x"), ERangeError);

  memo->SetText("a\r\nb");  // no line end after the last line
  EXPECT_EQ(lines.Count(), 2);
  // The last line "b" has no line end yet, so Add has to supply one first; otherwise "b" and "c"
  // would run together.
  lines.Add("c");
  EXPECT_EQ(memo->Text(), "a\r\nb\r\nc\r\n");
  lines.Delete(2);
  EXPECT_EQ(memo->Text(), "a\r\nb\r\n");
  // The search ignores case: "B" finds "b" at index 1.
  EXPECT_EQ(lines.IndexOf("B"), 1);
  memo->SetText("a\r\nb");
  // The line end before it must go as well: the result is "a" and not "a\r\n".
  lines.Delete(1);  // the last line, without a line end
  EXPECT_EQ(memo->Text(), "a");
  // A lone line feed separates lines just as a carriage return with line feed does, so this makes
  // three.
  lines.SetText("x\ny\r\nz");
  EXPECT_EQ(lines.Count(), 3);
  lines.Clear();
  EXPECT_EQ(memo->Text(), "");
}

TEST_F(StdCtrlsTest, ComboItemsKeepTheSelection) {
  auto* combo = Add<TComboBox>();
  combo->SetStyle(csDropDownList);
  combo->Items().Add("Zoon");
  EXPECT_EQ(combo->ItemIndex(), -1);  // adding selects nothing
  combo->Items().Add("Dochter");
  combo->SetItemIndex(1);
  // Replacing the text of the selected item, or of another one, must not drop the selection; Text
  // follows the new wording.
  combo->Items().SetStrings(1, "Daughter");
  combo->Items().SetStrings(0, "Son");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), "Daughter");
  // With this style SetText looks for an item, ignoring case: "son" selects "Son" at 0, and a text
  // that is not in the list leaves -1.
  combo->SetText("son");
  EXPECT_EQ(combo->ItemIndex(), 0);
  combo->SetText("Neef");
  EXPECT_EQ(combo->ItemIndex(), -1);

  auto* sorted = Add<TComboBox>(30);
  sorted->SetSorted(true);
  for (const char* text : {"oom", "Broer", "zus", "Tante"}) sorted->Items().Add(text);
  // The order ignores case; by character code "Broer" and "Tante" would both come before "oom".
  EXPECT_EQ(sorted->Items().ToStringList().CommaText(), "Broer,oom,Tante,zus");
  // Add answers where the item landed, not the end of the list: "neef" falls between "Broer" and
  // "oom", at 1.
  EXPECT_EQ(sorted->Items().Add("neef"), 1);
  // The sort order decides the position, so a sorted list refuses one given by the caller.
  EXPECT_THROW(sorted->Items().Insert(0, "a"), EStringListError);
}

TEST_F(StdCtrlsTest, EditLimitsAndSelection) {
  form->Show();
  auto* edit = Add<TEdit>();
  edit->SetNumbersOnly(true);
  edit->SetMaxLength(4);
  // The "a" is dropped because it is no digit, and the 5 because four characters are already in.
  Simulate::Type(edit, "1a2345");
  EXPECT_EQ(edit->Text(), "1234");
  edit->SetText("abc");  // code is not held to what the user may type
  EXPECT_EQ(edit->Text(), "abc");

  edit->SetNumbersOnly(false);
  edit->SetMaxLength(0);
  edit->SetText("Jan Jansen");
  // Positions count from 0: 4 is the J of "Jansen", and six characters reach the end. The space
  // before it stays behind after the cut.
  edit->SetSelStart(4);
  edit->SetSelLength(6);
  EXPECT_EQ(edit->SelText(), "Jansen");
  edit->CutToClipboard();
  EXPECT_EQ(edit->Text(), "Jan ");
  EXPECT_EQ(Clipboard().AsText(), "Jansen");
  EXPECT_TRUE(edit->CanUndo());
  edit->Undo();
  EXPECT_EQ(edit->Text(), "Jan Jansen");
}

// A long text set in code reads from its start in a field the person is not in, as in a wide field:
// also after the person typed at its end and moved on to the next field.
TEST_F(StdCtrlsTest, ANarrowEditShowsTheStartOfALongText) {
  form->Show();
  auto* narrow = Add<TEdit>(0);
  auto* wide = Add<TEdit>(40);
  auto* next = Add<TEdit>(80);
  narrow->SetWidth(60);
  wide->SetWidth(300);
  Simulate::ProcessEvents();
  // The wide field is the reference: its image, cropped to the narrow one's size, shows how the
  // text looks when read from its start.
  const auto sameStart = [&] {
    const QImage a = narrow->Handle()->grab().toImage();
    const QImage b = wide->Handle()->grab().toImage().copy(0, 0, a.width(), a.height());
    // The right frame edge of the narrow field is not the wide field's.
    return a.copy(0, 0, a.width() - 4, a.height()) == b.copy(0, 0, a.width() - 4, a.height());
  };
  // A third field takes the focus, so that a caret or focus frame in one of the compared fields
  // cannot make the images differ.
  next->SetFocus();
  Simulate::ProcessEvents();
  const UnicodeString name = u"Marguerite Wilhelmina Theodora";
  narrow->SetText(name);
  wide->SetText(name);
  Simulate::ProcessEvents();
  EXPECT_TRUE(sameStart());
  EXPECT_EQ(narrow->SelStart(), 0);

  narrow->SetFocus();
  Simulate::ProcessEvents();
  // Typing at the end scrolls the narrow field away from its start, the state from which the next
  // SetText has to bring it back.
  narrow->SetSelStart(narrow->Text().Length());
  Simulate::Type(narrow, " Alexandrina");
  EXPECT_EQ(narrow->Text(), u"Marguerite Wilhelmina Theodora Alexandrina");
  next->SetFocus();
  Simulate::ProcessEvents();
  narrow->SetText(u"Marguerite Josephina Carolina");
  wide->SetText(u"Marguerite Josephina Carolina");
  Simulate::ProcessEvents();
  EXPECT_TRUE(sameStart());
}

TEST_F(StdCtrlsTest, LabelsShowCaptionsWithoutAcceleratorMarks) {
  // A single mark disappears and a double one stands for one "&". In "&&&x" the first two give "&"
  // and the third marks the x, leaving "&x"; a mark at the very end is dropped.
  const std::pair<const char*, const char*> cases[] = {
      {"&Naam", "Naam"}, {"Jan && Piet", "Jan & Piet"}, {"Einde&", "Einde"}, {"&&&x", "&x"}, {"", ""}};
  for (const auto& [caption, shown] : cases) EXPECT_EQ(StripAccelChars(caption), shown) << caption;
  auto* label = Add<TLabel>();
  label->SetCaption("&Geboortedatum");
  // Caption keeps the mark as it was set; only the text handed to the QLabel is stripped.
  EXPECT_EQ(label->Caption(), "&Geboortedatum");
  EXPECT_EQ(static_cast<QLabel*>(label->Handle())->text(), QStringLiteral("Geboortedatum"));
  const int oneLine = label->Height();
  label->SetCaption("een\ntwee");
  EXPECT_EQ(label->Height(), 2 * oneLine);
  const int wide = label->Width();
  label->SetCaption("x");
  EXPECT_LT(label->Width(), wide);
}

// A label of fixed width whose caption is set while its window shows: it widens into the free room
// beside it; where a control stands in the way the caption ends in "…", whole in the tip, and a
// caption that fits again shows whole.
TEST_F(StdCtrlsTest, AFixedLabelWidensIntoFreeRoomElseEndsInAnEllipsisWithItsTip) {
  auto* age = Add<TLabel>(10);
  age->SetAutoSize(false);
  age->SetBounds(10, 10, 20, 17);
  auto* beside = Add<TEdit>(40);
  // On this row the edit begins at 200 and the cut label at 10, so that label can grow to 190 at
  // most. The age label has nothing beside it.
  beside->SetBounds(200, 40, 100, 21);
  auto* cut = Add<TLabel>(40);
  cut->SetAutoSize(false);
  cut->SetBounds(10, 40, 60, 17);
  form->Show();
  Simulate::ProcessEvents();
  const auto shown = [](TLabel* label) { return static_cast<QLabel*>(label->Handle())->text(); };

  age->SetCaption(u"±30 jaar");
  EXPECT_FALSE(age->Elided());
  EXPECT_EQ(shown(age), QStringLiteral("±30 jaar"));
  EXPECT_GT(age->Width(), 20);

  const UnicodeString sentence = u"Personen in precies ÉÉN van de geselecteerde groepen en nog meer";
  cut->SetCaption(sentence);
  EXPECT_LE(cut->Left() + cut->Width(), beside->Left());
  ASSERT_TRUE(cut->Elided());
  // 0x2026 is the single ellipsis character, not three full stops.
  EXPECT_TRUE(shown(cut).endsWith(QChar(0x2026)));
  EXPECT_EQ(WholeLabelText(*static_cast<QLabel*>(cut->Handle())), Q(sentence));
  TRect area;
  // Asked at a point inside the label, CutTextAt gives the whole caption while it is cut, and an
  // empty text once the caption fits.
  EXPECT_EQ(cut->CutTextAt({2, 2}, area), sentence);

  cut->SetCaption(u"Kort");
  EXPECT_FALSE(cut->Elided());
  EXPECT_EQ(shown(cut), QStringLiteral("Kort"));
  EXPECT_TRUE(cut->CutTextAt({2, 2}, area).IsEmpty());
}

}  // namespace
