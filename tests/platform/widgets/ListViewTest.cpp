/*
 * Builds a list view with two columns and three rows, then checks how deletion, selection and
 * index limits behave. No form or parent is needed for this.
 */
#include "platform/widgets/ListView.h"

#include <gtest/gtest.h>

#include "platform/runtime/Exception.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

using ListViewTest = WidgetTest;

TEST_F(ListViewTest, ColumnsAndRowsWithSubItems) {
  TListView list(nullptr);
  list.Columns().Add()->SetCaption("Bestand");
  TListColumn* size = list.Columns().Add();
  size->SetCaption("Grootte");
  size->SetWidth(80);
  ASSERT_EQ(list.Columns().Count(), 2);
  EXPECT_EQ(list.Columns()[0]->Caption(), "Bestand");
  EXPECT_EQ(list.Columns()[1]->Width(), 80);

  for (const char* name : {"a.orvf", "b.orvf", "c.orvf"}) {
    TListItem* item = list.Items().Add();
    item->SetCaption(name);
    item->AddSubItem("12 kB");
  }
  list.Items()[1]->SetSubItems(0, "3 MB");
  list.SetItemIndex(2);
  EXPECT_EQ(list.Selected()->Caption(), "c.orvf");

  // The rows behind move up: the "3 MB" given to row 1 is now found at row 0, and the selection
  // stays with "c.orvf", whose index goes from 2 to 1.
  list.Items().Delete(0);
  ASSERT_EQ(list.Items().Count(), 2);
  EXPECT_EQ(list.Items()[0]->Caption(), "b.orvf");
  EXPECT_EQ(list.Items()[0]->Index(), 0);
  EXPECT_EQ(list.Items()[0]->SubItems(0), "3 MB");
  EXPECT_EQ(list.Items()[1]->SubItemCount(), 1);
  EXPECT_EQ(list.ItemIndex(), 1);
  // Each row has one sub-item, so index 1 is already past the end.
  EXPECT_THROW(list.Items()[1]->SubItems(1), ERangeError);
  EXPECT_THROW(list.Columns()[2], ERangeError);

  list.SetItemIndex(-1);
  EXPECT_EQ(list.Selected(), nullptr);
  list.Items().Clear();
  EXPECT_EQ(list.Items().Count(), 0);
}

}  // namespace
