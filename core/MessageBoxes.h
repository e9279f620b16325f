#pragma once
// The message boxes and questions of the whole system. Each fills a request for the one dialog
// (DialogService.h) with the translated text and shows it modally on the user-interface thread.
// Questions that carry an id can have their answer remembered in section "DefaultAnswer" of the
// program's settings file, so that they are not asked again.
//
// A preset answer other than 0 skips everything and answers preset - 1 (1 gives No, 7 Yes, 3 Cancel).
#include <atomic>

#include "platform/runtime/UnicodeString.h"

// Program-wide: while it is set, information boxes show nothing.
extern std::atomic<bool> QuietMode;

// The error box "Fout"; nothing when quiet. Called on a worker, the text also goes to the program
// log and the diagnostic sink, and the box is shown on the user-interface thread.
void ShowError(const UnicodeString& text, bool quiet = false);
// The information box "Informatie"; nothing while QuietMode is set.
void ShowInformation(const UnicodeString& text);

// Yes and No (and Annuleer with `withCancel`): 0 for No, otherwise the modal result (6 Yes, 2 Cancel).
int AskQuestion(const UnicodeString& text, bool withCancel = false, int preset = 0);
// With the check box "Onthoud het antwoord": a checked box stores the answer under `questionId`.
// True for Yes.
bool AskQuestionRemembered(int questionId, const UnicodeString& text, int preset = 0);
// With the check box of `rememberMode` (see DialogRequest); a checked box stores the mode when the
// answer is the one the mode stands for (1 and 6 Yes, other modes No). The system's callers pass
// 6: "Deze vraag niet weer tonen", which remembers Yes. True for Yes.
bool AskQuestionRememberedMode(int questionId, int rememberMode, const UnicodeString& text, int preset = 0);
// Yes and No with the focus on No; true when the result is OK or Yes.
bool AskQuestionDefaultNo(const UnicodeString& text, int preset = 0);
// Forgets every remembered answer, so that each such question is asked again.
void ForgetRememberedAnswers();
