/*
 * Checks what components share: the list an owner keeps, unique names, class names and text
 * properties reached by name. TTestItem stands for a component without a window and reports its
 * destruction, TMyEdit for a derived class, and TTestFrame for a container that owns a control
 * itself. WalkOwned combines these parts: it goes through owner lists and picks components by
 * exact class name. Parents on screen play no role in that walk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Component.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

// A non-visual component, as menu items, actions and timers are.
class TTestItem : public TComponent {
 public:
  TTestItem(TComponent* owner, std::vector<std::string>* freed, std::string name)
      : TComponent(owner), freed_(freed), name_(std::move(name)) {}
  // With a null list the destruction goes unrecorded; otherwise the list must outlive the item.
  ~TTestItem() override {
    if (freed_) freed_->push_back(name_);
  }

  // False means the component has no such property, and value is then left untouched.
  // SetTextProperty answers the same way, so a caller can try a name on any component without
  // knowing its class.
  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override {
    if (!SameProperty(property, "Caption")) return false;
    value = caption;
    return true;
  }
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override {
    if (!SameProperty(property, "Caption")) return false;
    caption = value;
    return true;
  }

  UnicodeString caption;

 private:
  std::vector<std::string>* freed_;
  std::string name_;
};

// An edit of the program's own: a walk for "TEdit" must pass it by.
class TMyEdit : public TEdit {
 public:
  using TEdit::TEdit;
};

class TTestFrame : public TFrame {
 public:
  explicit TTestFrame(TComponent* owner) : TFrame(owner) {
    // The frame is both owner and parent of the edit, so a walk over the form's components reaches
    // the edit through the frame and not directly.
    inner = new TEdit(this);
    inner->SetParent(this);
  }
  TEdit* inner;
};

using ComponentTest = WidgetTest;

TEST_F(ComponentTest, OwnerListKeepsCreationOrderAndFreesLastFirst) {
  // Declared outside the block, because the items still write to it while the owners are destroyed
  // at the block's end.
  std::vector<std::string> freed;
  {
    TOwnedPtr<TComponent> owner(new TComponent(nullptr));
    auto* a = new TTestItem(owner.get(), &freed, "a");
    auto* b = new TTestItem(owner.get(), &freed, "b");
    auto* c = new TTestItem(owner.get(), &freed, "c");
    ASSERT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(owner->Components(2), c);
    EXPECT_EQ(b->ComponentIndex(), 1);
    // Valid indexes run from 0 to ComponentCount() - 1, so with three components index 3 is
    // already out of range.
    EXPECT_THROW(owner->Components(3), ERangeError);

    b->Free();  // leaves the list
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(1), c);

    TOwnedPtr<TComponent> other(new TComponent(nullptr));
    other->InsertComponent(a);  // moves
    EXPECT_EQ(a->Owner(), other.get());
    EXPECT_EQ(owner->ComponentCount(), 1);
  }
  // "b" was freed by hand and "a" had moved to the second owner. That owner is declared later and
  // so destroyed earlier, which leaves "c" for last.
  EXPECT_EQ(freed, (std::vector<std::string>{"b", "a", "c"}));  // `other` goes first
}

TEST_F(ComponentTest, NamesAreUniquePerOwnerAndFoundWithoutCase) {
  TOwnedPtr<TComponent> owner(new TComponent(nullptr));
  auto* edit = new TTestItem(owner.get(), nullptr, "");
  edit->SetName("_SURN");
  auto* other = new TTestItem(owner.get(), nullptr, "");
  // Names differing just in case clash. The refused name is not stored, so the component keeps its
  // empty one.
  EXPECT_THROW(other->SetName("_surn"), Exception);
  EXPECT_TRUE(other->Name().IsEmpty());
  other->SetName("_GIVN");
  EXPECT_EQ(owner->FindComponent("_surn"), edit);
  EXPECT_EQ(owner->FindComponent("_NONE"), nullptr);
  edit->SetName("_SURN");  // its own name again is fine

  TOwnedPtr<TComponent> second(new TComponent(nullptr));
  auto* clash = new TTestItem(second.get(), nullptr, "");
  clash->SetName("_SURN");
  EXPECT_THROW(owner->InsertComponent(clash), Exception);
  // The name clash is found before anything moves: after the exception the component still belongs
  // to its old owner, which will free it.
  EXPECT_EQ(clash->Owner(), second.get());
}

TEST_F(ComponentTest, ClassNameIsTheExactClass) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  auto* edit = new TEdit(form.get());
  auto* mine = new TMyEdit(form.get());
  auto* sheet = new TTabSheet(form.get());
  EXPECT_EQ(form->ClassName(), "TForm");
  EXPECT_EQ(edit->ClassName(), "TEdit");
  EXPECT_EQ(mine->ClassName(), "TMyEdit");
  EXPECT_EQ(sheet->ClassName(), "TTabSheet");
  EXPECT_TRUE(mine->ClassNameIs("tmyedit"));
  // ClassNameIs compares with the object's own class and ignores case; a base class does not
  // match.
  EXPECT_FALSE(mine->ClassNameIs("TEdit"));
  EXPECT_NE(dynamic_cast<TEdit*>(mine), nullptr);  // still an edit for code that asks the type
}

// The walk of the font and read-only rules: exact class names, case ignored; listed kinds are
// handled and never descended into, any other component is descended into.
void WalkOwned(TComponent* root, const std::vector<std::string>& listed, std::vector<UnicodeString>& handled) {
  // A null root adds nothing. The results come in the order of the owner lists, with whatever an
  // unlisted component owns standing at that component's place.
  if (!root) return;
  for (int i = 0; i < root->ComponentCount(); ++i) {
    TComponent* c = root->Components(i);
    bool isListed = false;
    for (const std::string& name : listed) isListed = isListed || c->ClassNameIs(UnicodeString(name.c_str()));
    if (isListed) {
      handled.push_back(c->Name());
    } else {
      WalkOwned(c, listed, handled);
    }
  }
}

TEST_F(ComponentTest, OwnedWalkByKindReachesNonVisualItemsAndNestedFrames) {
  TOwnedPtr<TComponent> owner(new TComponent(nullptr));
  auto* form = CreateForm<TForm>(owner.get());
  form->SetName("FrmTest");
  auto* panel = new TPanel(form);
  panel->SetName("PanTop");
  panel->SetParent(form);
  auto* edit = new TEdit(form);  // owned by the form, shown in the panel
  edit->SetName("_SURN");
  edit->SetParent(panel);
  // This edit and the memo get no parent, yet the walk finds them through their owner.
  auto* mine = new TMyEdit(form);
  mine->SetName("EdtOwn");
  new TTestItem(mine, nullptr, "");  // inside the derived edit: reached through it
  mine->Components(0)->SetName("ItemInMine");
  auto* memo = new TMemo(form);
  memo->SetName("_NOTE");
  auto* item = new TTestItem(form, nullptr, "");
  item->SetName("MitNieuw");
  auto* frame = new TTestFrame(form);
  frame->SetName("Frame1");
  frame->inner->SetName("FrameEdit");
  frame->SetParent(form);

  std::vector<UnicodeString> handled;
  WalkOwned(owner.get(), {"TEdit", "tmemo", "TTestItem"}, handled);
  // "_SURN" appears once, from the form's list, as the panel shows it but does not own it.
  // "EdtOwn" is missing because its class is TMyEdit, while the item it owns is found. "tmemo"
  // matches TMemo despite its case.
  EXPECT_EQ(handled, (std::vector<UnicodeString>{"_SURN", "ItemInMine", "_NOTE", "MitNieuw", "FrameEdit"}));
}

TEST_F(ComponentTest, TextPropertiesByName) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  // The names listed are the full set a component may accept: each of the four names tried below
  // that is missing here must be refused for both writing and reading.
  struct Case {
    TComponent* component;
    std::vector<const char*> has;
  };
  auto* tree = new TTreeView(form.get());
  const std::vector<Case> cases{
      {form.get(), {"Caption", "Hint"}},
      {new TEdit(form.get()), {"Text", "Hint"}},
      {new TMemo(form.get()), {"Text", "Hint"}},
      {new TLabel(form.get()), {"Caption", "Hint"}},
      {new TStaticText(form.get()), {"Caption", "Hint"}},
      {new TCheckBox(form.get()), {"Caption", "Hint"}},
      {new TRadioButton(form.get()), {"Caption", "Hint"}},
      {new TComboBox(form.get()), {"Text", "Hint"}},
      {new TButton(form.get()), {"Caption", "Hint"}},
      {new TGroupBox(form.get()), {"Caption", "Hint"}},
      {new TPanel(form.get()), {"Caption", "Hint"}},
      {new TTabSheet(form.get()), {"Caption", "Hint"}},
      {tree, {"Hint"}},
      {new TTestItem(form.get(), nullptr, ""), {"Caption"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component->ClassName().ToUtf8());
    for (const char* property : {"Caption", "Hint", "Text", "Filter"}) {
      const bool expected = std::find_if(c.has.begin(), c.has.end(),
                                         [&](const char* p) { return std::string(p) == property; }) != c.has.end();
      // The text contains the property's name, so a component that stored two properties in one
      // place would read back the wrong text.
      const UnicodeString written = UnicodeString("Bestand ") + property;
      // Written under the lower-case name and read under the usual one, which checks that case
      // does not matter.
      EXPECT_EQ(c.component->SetTextProperty(UnicodeString(property).LowerCase(), written), expected) << property;
      UnicodeString read;
      EXPECT_EQ(c.component->GetTextProperty(property, read), expected) << property;
      if (expected) {
        EXPECT_EQ(read, written) << property;
      }
    }
  }
}

}  // namespace
