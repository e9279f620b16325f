#pragma once
// The application object: the event loop of the user-interface thread and its program-wide events.
//
// One TApplication exists while the program shows windows; it makes the calling thread the
// user-interface thread (synchronous calls of worker threads run in its loop) and installs the
// layer's message boxes as the dialog service.
//
// OnIdle is a single slot: whoever sets it last is called, each time the event queue has run empty
// (also inside modal dialogs), never inside itself. A handler that leaves Done false is called
// again at once while no event arrives.
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/widgets/Forms.h"

class QApplication;

using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
 public:
  // `argc` and `argv` must outlive the application. Throws when one exists already.
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  const UnicodeString& Title() const { return title_; }
  void SetTitle(const UnicodeString& title);

  // The first form created through CreateForm; closing it ends the program.
  TForm* MainForm() const { return mainForm_; }
  template <class T, class... Args>
  T* CreateForm(Args&&... args) {
    T* form = ::CreateForm<T>(this, std::forward<Args>(args)...);
    if (!mainForm_) SetMainForm(form);
    return form;
  }

  // Shows the main form and runs the event loop until Terminate().
  void Run();
  // Handles the events waiting now, without waiting for more.
  void ProcessMessages();
  // Ends Run() and every modal loop.
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Whether a window of the program has the focus of the desktop.
  bool Active() const;

  // Tool tips show only while this is on.
  bool ShowHint = true;
  // The long part of the hint of the control under the mouse; a change raises OnHint.
  const UnicodeString& Hint() const { return hint_; }
  void SetHint(const UnicodeString& hint);

  // Shows the exception being handled (inside a catch), or hands it to OnException.
  void HandleException();
  // An error box with the exception's message.
  void ShowException(const std::exception& error);

  TIdleEvent OnIdle;
  TNotifyEvent OnHint;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TExceptionEvent OnException;
  // The desktop session is ending (log-off, shut-down); questions may still be asked.
  TNotifyEvent OnEndSession;

 private:
  friend class TForm;
  friend struct LayerAccess;

  void DoIdle();
  void FormDestroyed(TForm* form);

  std::unique_ptr<QApplication> app_;
  std::unique_ptr<DialogService> boxes_;
  UnicodeString title_;
  UnicodeString hint_;
  void SetMainForm(TForm* form);

  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  bool inIdle_ = false;
};

extern TApplication* Application;

// Runs `call` on the user-interface thread once the events queued now have been handled, without
// waiting for it; safe from any thread. Windows that workers feed (the log window) post their
// updates this way. Before the application object exists there is no event loop to run it, and
// it runs at once on the calling thread.
void QueueOnMainThread(std::function<void()> call);

// The desktop's default sound, as message boxes give it when they appear.
void MessageBeep();
