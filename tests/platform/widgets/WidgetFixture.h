#pragma once
// The window tests' fixture: one application object for the test program, dialogs answered from
// a script (a dialog that meets no scripted answer fails the test), and no key held.
#include <gtest/gtest.h>

#include "platform/widgets/Application.h"
#include "platform/widgets/ModalRunner.h"

// The script every modal dialog of the tests is answered from.
ScriptedModalRunner& Script();

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};
