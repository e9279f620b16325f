#pragma once
// The window tests of the program's own forms: the font size that the base form lays them out
// for is the design size of 10 points unless a test sets another, and is put back afterwards.
#include "settings/nsOrvelinSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"

class FormTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    savedFontSize_ = nsOrvelinSettings::PreferencesMain.FontSize;
    SetFontSize(10);
  }
  void TearDown() override {
    nsOrvelinSettings::PreferencesMain.FontSize = savedFontSize_;
    WidgetTest::TearDown();
  }
  static void SetFontSize(int n) { nsOrvelinSettings::PreferencesMain.FontSize = n; }

 private:
  int savedFontSize_ = 0;
};
