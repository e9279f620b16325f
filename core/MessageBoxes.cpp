/*
 * Shows errors, information and questions as modal dialogs, and keeps the answers a user asked to
 * have remembered in the settings file. Message functions and question functions build a
 * DialogRequest with translated texts and pass it to ShowModal, which moves the call to the
 * user-interface thread when needed. A question is settled by the first source that has an answer:
 * a nonzero preset, then a remembered answer, then the dialog. Failures to store or erase answers
 * that arrive as a std::exception go to the log instead of the caller.
 */
#include "core/MessageBoxes.h"

#include <exception>

#include "core/SystemTexts.h"
#include "core/Translate.h"
#include "core/nsOrvelinFolder.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Thread.h"

std::atomic<bool> QuietMode{false};

namespace {

// Doubles as the default for a missing key, so a stored -1 also reads as no answer.
constexpr int kNotRemembered = -1;
const char16_t* const kSection = u"DefaultAnswer";

// The text through the translation table, and what it quotes of the system's own texts in Dutch.
UnicodeString Translated(const UnicodeString& text) { return DutchSystemTexts(TranslateString(TheTranslate(), text)); }

TIniFile SettingsFile() { return TIniFile(nsOrvelinFolder::GetProgramFolder() + SettingsFileName); }

int RememberedAnswer(int questionId) {
  return SettingsFile().ReadInteger(kSection, IntToStr(questionId), kNotRemembered);
}

void RememberAnswer(int questionId, int value) {
  try {
    SettingsFile().WriteInteger(kSection, IntToStr(questionId), value);
  } catch (const std::exception& e) {
    // The question is simply asked again next time.
    FrmLog->Write(u"Antwoord onthouden: " + UnicodeString::FromUtf8(e.what()));
  }
}

}  // namespace

void ForgetRememberedAnswers() {
  try {
    SettingsFile().EraseSection(kSection);
  } catch (const std::exception& e) {
    FrmLog->Write(u"Antwoorden vergeten: " + UnicodeString::FromUtf8(e.what()));
  }
}

namespace {

// Dialogs live on the user-interface thread; a worker hands the request over and waits. A program
// without that thread (no windows) asks on the calling thread.
DialogAnswer ShowModal(const DialogRequest& request) {
  if (IsMainThread() || MainThreadId() == 0) return TheDialogService().Show(request);
  DialogAnswer answer;
  // Capturing by reference works because Synchronize returns only after the lambda has run. The
  // caller must not hold a lock that the user-interface thread needs, or both wait forever.
  TThread::Synchronize([&] { answer = TheDialogService().Show(request); });
  return answer;
}

void ShowMessage(DialogRequest::Kind kind, const char16_t* caption, const UnicodeString& text) {
  DialogRequest request;
  request.Caption = Translated(caption);
  request.Text = Translated(text);
  request.BoxKind = kind;
  ShowModal(request);
}

int AskQuestionCore(int questionId, int rememberMode, const UnicodeString& text, bool withCancel, int preset) {
  // Presets are shifted by one so that 0 can mean "ask": preset 1 returns 0, the same result as
  // No, and mrYes + 1 returns mrYes.
  if (preset != 0) return preset - 1;
  if (questionId != 0) {
    const int stored = RememberedAnswer(questionId);
    if (stored != kNotRemembered) return RememberedValueAnswersYes(stored) ? mrYes : 0;
  }
  DialogRequest request;
  request.Caption = Translated(u"Vraag");
  request.Text = Translated(text);
  request.RememberMode = rememberMode;
  request.WithCancel = withCancel && rememberMode == -1;  // a check box never comes with Annuleer
  const DialogAnswer answer = ShowModal(request);

  // Cancel is never remembered. Mode 0 stores the button itself; another mode stores its own
  // value.
  if (questionId != 0 && answer.RememberChecked && answer.Result != mrCancel) {
    if (rememberMode == 0) {
      if (answer.Result == mrYes || answer.Result == mrNo) RememberAnswer(questionId, answer.Result);
    } else if (RememberedValueAnswersYes(rememberMode) == (answer.Result == mrYes)) {
      // A mode is stored only for the answer it stands for: "Nee" never becomes a remembered Yes.
      RememberAnswer(questionId, rememberMode);
    }
  }
  // Cancel passes through unchanged, so a caller that offers it must compare with mrYes and not
  // just test for nonzero.
  return answer.Result == mrNo ? 0 : answer.Result;
}

}  // namespace

// Only the parameter silences an error; QuietMode is not consulted. Off the main thread the
// untranslated text is logged first, before the wait for the dialog.
void ShowError(const UnicodeString& text, bool quiet) {
  if (quiet) return;
  if (!IsMainThread()) {
    FrmLog->Write(u"ShowError: " + text);
    Diag::SendError(text);
  }
  ShowMessage(DialogRequest::Error, u"Fout", text);
}

void ShowInformation(const UnicodeString& text) {
  if (QuietMode) return;
  ShowMessage(DialogRequest::Information, u"Informatie", text);
}

int AskQuestion(const UnicodeString& text, bool withCancel, int preset) {
  return AskQuestionCore(0, -1, text, withCancel, preset);
}

bool AskQuestionRemembered(int questionId, const UnicodeString& text, int preset) {
  return AskQuestionCore(questionId, 0, text, false, preset) == mrYes;
}

bool AskQuestionRememberedMode(int questionId, int rememberMode, const UnicodeString& text, int preset) {
  return AskQuestionCore(questionId, rememberMode, text, false, preset) == mrYes;
}

// Cancel, No and preset 1 all give false.
bool AskQuestionDefaultNo(const UnicodeString& text, int preset) {
  int result = preset - 1;
  if (preset == 0) {
    DialogRequest request;
    request.Caption = Translated(u"Vraag");
    request.Text = Translated(text);
    request.DefaultNo = true;
    result = ShowModal(request).Result;
  }
  return result == mrOk || result == mrYes;
}
