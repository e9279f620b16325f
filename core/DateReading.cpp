/*
 * Lets typed dates that parse without loss through silently; for others the user must accept the
 * parsed reading.
 */
#include "core/DateReading.h"

#include "core/MessageBoxes.h"
#include "platform/runtime/DialogService.h"
#include "core/PackedDate.h"
#include "core/Translate.h"

bool DateReading::MayStoreAsRead(const UnicodeString& text) {
  if (HoldsAsTyped(text)) return true;
  // The question itself can take the window's focus and bring a commit back here.
  static bool asking = false;
  // A commit arriving while the question is open gets false, not a second dialog.
  if (asking) return false;
  asking = true;
  const PackedDate read(text);
  const UnicodeString shown = read.GetValue() ? PackedDate::Format(read, 0) : Tr(u"(geen datum)");
  const int answer = AskQuestion(Tr(u"Deze datum kan niet worden opgeslagen zoals hij getypt is:") + u"\n\n" + text +
                                 u"\n\n" + Tr(u"Orvelin leest hem als:") + u" " + shown + u"\n\n" +
                                 Tr(u"Zo opslaan?"));
  asking = false;
  return answer == mrYes;
}
