/*
 * Runs one archive write on a worker thread and records whether it was done, stopped or failed.
 * WriteBackupArchive calls back through two lambdas: one passes progress to the dialog, the other
 * polls stop_, which Stop() and the destructor set.
 */
#include "treefiles/thrVeiligheidskopie.h"

#include <cmath>

#include "platform/runtime/CrashHandler.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"

Veiligheidskopie::Veiligheidskopie(UnicodeString fileName, std::vector<BackupMember> members, BackupDialog* dialog)
    : fileName_(std::move(fileName)), members_(std::move(members)), dialog_(dialog) {
  // Counted from members_, because the parameter has already been moved from.
  maximum_ = static_cast<uint32_t>(members_.size());
}

Veiligheidskopie::~Veiligheidskopie() {
  // Set before the wait, so that a running write can break off early. A thread still suspended is
  // not waited for.
  stop_ = true;
  if (!Suspended()) WaitFor();
}

// Looks at the last member only, so a log placed elsewhere in the list goes unnoticed.
bool Veiligheidskopie::HoldsLog() const {
  return !members_.empty() && ExtractFileExt(members_.back().Name).LowerCase() == u".log";
}

void Veiligheidskopie::Execute() {
  CrashHandler::RegisterThreadName("Veiligheidskopie");
  try {
    WriteBackupArchive(
        fileName_, members_, [this](double fraction) { UpdateVoortgang(fraction); },
        [this] { return stop_.load(); });
    outcome_ = Outcome::Done;
  } catch (const EAbort&) {
    outcome_ = Outcome::Stopped;
  } catch (const Exception& e) {
    error_ = e.Message;
    // An error that arrives after a stop request counts as Stopped; its text is kept all the same.
    outcome_ = stop_ ? Outcome::Stopped : Outcome::Failed;
  } catch (const std::exception& e) {
    error_ = UnicodeString::FromUtf8(e.what());
    outcome_ = stop_ ? Outcome::Stopped : Outcome::Failed;
  }
}

// One synchronous call per step of the bar, not per block.
void Veiligheidskopie::UpdateVoortgang(double fraction) {
  // With 4 members a fraction of 0.6 gives floor(2.4) = 2. Position 0 is the starting value, so it
  // is not sent.
  const auto position = static_cast<uint32_t>(std::floor(fraction * maximum_));
  if (position == position_ || !dialog_) return;
  position_ = position;
  Synchronize([this] { dialog_->SetProgress(maximum_, position_); });
}
