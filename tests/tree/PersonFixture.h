#pragma once
// The fixture moved to tests/support, where the model tests share it.
#include "tests/support/PersonFixture.h"
