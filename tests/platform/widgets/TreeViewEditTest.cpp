// Editing a tree node's label in place: the veto before, the text after, and a cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Simulate.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

class TreeViewEditTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.reset(CreateForm<TForm>(nullptr));
    form->SetBounds(0, 0, 300, 300);
    tree = new TTreeView(form.get());
    tree->SetParent(form.get());
    tree->SetBounds(0, 0, 200, 200);
    // The tree sorts by text, so a new label can change a node's place among its siblings.
    tree->SetSortType(stText);
    // Shown during set-up because Type accepts only a visible editor.
    form->Show();
  }
  void TearDown() override {
    form.reset();
    WidgetTest::TearDown();
  }
  // The text typed into the open editor (a closed one goes once events are processed).
  void Type(const char* text) {
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : static_cast<QTreeWidget*>(tree->Handle())->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    // Replaces the whole text without pressing keys, so the edit stays open until EndEdit is
    // called.
    editor->setText(QString::fromUtf8(text));
  }

  TOwnedPtr<TForm> form;
  TTreeView* tree = nullptr;
};

TEST_F(TreeViewEditTest, TheHandlerDecidesTheNewLabel) {
  TTreeNode* node = tree->Items().AddChild(nullptr, u"Bob");
  tree->Items().AddChild(nullptr, u"Carla");
  std::vector<std::string> edited;
  // The text comes by reference, and what the handler leaves in it becomes the label: "Geweigerd"
  // is recorded first and then turned into "Bob".
  tree->OnEdited = [&](TObject*, TTreeNode*, UnicodeString& text) {
    edited.push_back(text.ToUtf8());
    if (text == u"Geweigerd") text = u"Bob";
  };
  ASSERT_TRUE(node->EditText());
  EXPECT_TRUE(tree->IsEditing());
  Type("Anna");
  // False accepts the typed text and raises OnEdited; true, used further down, cancels.
  tree->EndEdit(false);
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(node->Text().ToUtf8(), "Anna");
  // "Anna" sorts before "Carla", so the renamed node is the first one.
  EXPECT_EQ(tree->Items().GetFirstNode(), node) << "the siblings stay sorted";
  ASSERT_TRUE(node->EditText());
  Type("Geweigerd");
  tree->EndEdit(false);
  EXPECT_EQ(node->Text().ToUtf8(), "Bob");
  ASSERT_TRUE(node->EditText());
  Type("Weg");
  tree->EndEdit(true);
  // The label still holds what the previous edit left; "Weg" is dropped and never reaches the
  // handler.
  EXPECT_EQ(node->Text().ToUtf8(), "Bob");
  EXPECT_EQ(edited, (std::vector<std::string>{"Anna", "Geweigerd"})) << "a cancel raises nothing";
}

TEST_F(TreeViewEditTest, ARefusedEditDoesNotStart) {
  TTreeNode* node = tree->Items().AddChild(nullptr, u"Vast");
  // The veto goes through the allow reference: set to false, it makes EditText answer false and no
  // editor opens.
  tree->OnEditing = [](TObject*, TTreeNode*, bool& allow) { allow = false; };
  EXPECT_FALSE(node->EditText());
  EXPECT_FALSE(tree->IsEditing());
}

}  // namespace
