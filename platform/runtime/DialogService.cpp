/*
 * Routes requests to an installed service or, while there is none, to a headless one that answers
 * from a script. The installed pointer is atomic; the script, the record and the handler belong to
 * the headless service and share its mutex. HeadlessDialogs works on that service even while
 * another is installed.
 */
#include "platform/runtime/DialogService.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace {

// The answer to a request nobody answers: nothing is done that the user did not agree to.
DialogAnswer SafeAnswer(const DialogRequest& request) {
  // An Information or Error box gives mrOk; a Question gives mrCancel with WithCancel set,
  // otherwise mrNo. The check box never counts as checked.
  if (request.BoxKind != DialogRequest::Question) return {mrOk, false};
  return {request.WithCancel ? mrCancel : mrNo, false};
}

class HeadlessService : public DialogService {
 public:
  DialogAnswer Show(const DialogRequest& request) override {
    std::function<void(const DialogRequest&)> unexpected;
    {
      std::lock_guard lock(mutex_);
      // Recorded before an answer is sought, so Shown also lists requests that the script
      // answered.
      shown_.push_back(request);
      if (!answers_.empty()) {
        const DialogAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
      }
      unexpected = unexpected_;
    }
    // Outside the lock: the handler may itself look at the record.
    if (unexpected) unexpected(request);
    return SafeAnswer(request);
  }

  std::mutex mutex_;
  std::deque<DialogAnswer> answers_;
  std::vector<DialogRequest> shown_;
  std::function<void(const DialogRequest&)> unexpected_;
};

HeadlessService& Headless() {
  static HeadlessService* service = new HeadlessService;  // never destroyed: threads may ask at exit
  return *service;
}

std::atomic<DialogService*> g_installed{nullptr};

}  // namespace

DialogService& TheDialogService() {
  DialogService* installed = g_installed.load();
  return installed ? *installed : Headless();
}

// Only the pointer is kept, so the service must outlive every caller that may still hold the
// reference from TheDialogService.
void InstallDialogService(DialogService* service) { g_installed.store(service); }

DialogService* InstalledDialogService() { return g_installed.load(); }

namespace HeadlessDialogs {

void PushAnswer(int result, bool rememberChecked) {
  HeadlessService& h = Headless();
  std::lock_guard lock(h.mutex_);
  h.answers_.push_back({result, rememberChecked});
}

// The unexpected handler stays in place; only the script and the record are emptied.
void Reset() {
  HeadlessService& h = Headless();
  std::lock_guard lock(h.mutex_);
  h.answers_.clear();
  h.shown_.clear();
}

std::vector<DialogRequest> Shown() {
  HeadlessService& h = Headless();
  std::lock_guard lock(h.mutex_);
  return h.shown_;
}

int PendingAnswers() {
  HeadlessService& h = Headless();
  std::lock_guard lock(h.mutex_);
  return static_cast<int>(h.answers_.size());
}

void SetUnexpectedHandler(std::function<void(const DialogRequest&)> handler) {
  HeadlessService& h = Headless();
  std::lock_guard lock(h.mutex_);
  h.unexpected_ = std::move(handler);
}

}  // namespace HeadlessDialogs
