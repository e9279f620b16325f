/*
 * Composes the facts tab's caption and image number, and keeps the dialog maker, null until
 * SetDialogMaker is called, in one static variable behind Maker.
 */
#include "personeditor/FactsTab.h"

#include "core/Translate.h"

namespace FactsTab {

namespace {

DialogMaker& Maker() {
  static DialogMaker maker = nullptr;
  return maker;
}

}  // namespace

void SetDialogMaker(DialogMaker maker) { Maker() = maker; }
DialogMaker GetDialogMaker() { return Maker(); }

// 3 facts and 2 witness events give "Feiten 3:2", none and 2 give "Feiten 0:2".
UnicodeString Caption(uint32_t facts, uint32_t witnessEvents) {
  UnicodeString caption = TranslateString(TheTranslate(), u"Feiten") + u" ";
  if (facts == 0 && witnessEvents == 0) return caption;
  caption += IntToStr(facts);
  if (witnessEvents != 0) caption += u":" + IntToStr(witnessEvents);
  return caption;
}

int TabImage(bool showTabFact, uint32_t facts) { return showTabFact && facts > 0 ? 4 : -1; }

}  // namespace FactsTab
