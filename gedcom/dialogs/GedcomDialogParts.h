#pragma once
// What the two GEDCOM dialogs share: translating their texts, placing their controls and pausing the
// program's idle work while a run lets the message loop breathe.
#include <utility>

#include "core/Translate.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Forms.h"
#include "ui/WindowHelpers.h"

namespace gedcomdialogs {

using ::Make;

// The idle work of the program (the main window's) waits while an import or export runs.
class IdleWorkPause {
 public:
  IdleWorkPause() : saved_(std::move(Application->OnIdle)) { Application->OnIdle = nullptr; }
  ~IdleWorkPause() { Application->OnIdle = std::move(saved_); }
  IdleWorkPause(const IdleWorkPause&) = delete;
  IdleWorkPause& operator=(const IdleWorkPause&) = delete;

 private:
  TIdleEvent saved_;
};

}  // namespace gedcomdialogs
