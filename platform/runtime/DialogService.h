#pragma once
// The one road of every message box and question to the user. The core's box functions fill a
// request and ask the installed service; the question dialog of the window layer installs itself as
// that service. Until then, and in programs and tests without windows, a headless service answers:
// from the answers a test has scripted, else with the safe answer (Cancel where offered, otherwise
// No; OK for a message).
#include <functional>
#include <vector>

#include "platform/runtime/UnicodeString.h"

// Modal results.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

struct DialogRequest {
  enum Kind : int { Question = 0, Information = 1, Error = 2 };

  UnicodeString Caption;  // the window text, translated
  UnicodeString Text;     // the message, translated
  Kind BoxKind = Question;
  // -1 no check box; 0 "Onthoud het antwoord"; 1 "Deze vraag altijd met 'Ja' beantwoorden" (while
  // checked only "Ja" can be pressed); 2 "Deze vraag altijd met 'Nee' beantwoorden" (only "Nee");
  // any other value keeps the design caption "Deze vraag niet weer tonen".
  int RememberMode = -1;
  bool DefaultNo = false;   // the focus starts on "Nee"
  bool WithCancel = false;  // a third button "Annuleer"; never together with a check box
};

// Whether a remembered answer (section "DefaultAnswer") answers Yes: 6 (Yes) and 1 ("always Yes")
// do, every other value answers No, so that a damaged entry never turns a question into a Yes.
constexpr bool RememberedValueAnswersYes(int value) { return value == mrYes || value == 1; }

struct DialogAnswer {
  int Result = mrNone;          // a ModalResult
  bool RememberChecked = false; // the state of the check box when the dialog closed
};

class DialogService {
 public:
  virtual ~DialogService() = default;
  // Shows the request modally and answers how the user closed it. Called on the user-interface
  // thread (or, in a program without one, on the calling thread).
  virtual DialogAnswer Show(const DialogRequest& request) = 0;
};

// The service in use: the installed one, else the headless one.
DialogService& TheDialogService();
// Makes `service` the one in use (not owned); null brings back the headless service. Installed at
// start-up, before any thread asks.
void InstallDialogService(DialogService* service);
// The installed service; null while the headless one answers.
DialogService* InstalledDialogService();

// The headless service's script, for tests. Safe from any thread.
namespace HeadlessDialogs {
// Queues the answer to the next request that reaches the headless service.
void PushAnswer(int result, bool rememberChecked = false);
// Drops queued answers and the record of shown requests.
void Reset();
// Every request the headless service received since the last Reset, in order.
std::vector<DialogRequest> Shown();
// Answers still queued.
int PendingAnswers();
// Called with a request that finds no queued answer, before the safe answer is given; the test
// main installs one that fails the running test, so that no test meets a question unprepared.
void SetUnexpectedHandler(std::function<void(const DialogRequest&)> handler);
}  // namespace HeadlessDialogs
