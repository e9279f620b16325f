#include "platform/widgets/UpdateLock.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <utility>

#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

using UpdateLockTest = WidgetTest;

TEST_F(UpdateLockTest, DrawingResumesWithTheOutermostLockAndAFreedControlIsForgotten) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  QWidget* widget = form->Handle();
  {
    TUpdateLock outer(form.get());
    EXPECT_FALSE(widget->updatesEnabled());
    {
      TUpdateLock inner(form.get());
      TUpdateLock moved(std::move(inner));
    }
    EXPECT_FALSE(widget->updatesEnabled()) << "an inner lock leaves the outer one in force";
  }
  EXPECT_TRUE(widget->updatesEnabled());

  TUpdateLock early(form.get());
  early.Release();
  EXPECT_TRUE(widget->updatesEnabled());

  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  TUpdateLock onPanel(panel);
  EXPECT_FALSE(panel->Handle()->updatesEnabled());
  panel->Free();  // the lock outlives the control it held
  TUpdateLock none(nullptr);
}

}  // namespace
