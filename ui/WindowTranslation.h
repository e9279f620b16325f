#pragma once
// Translation of whole windows: the texts of a form and its controls are replaced in place by
// their lookups in the translation table, and turned back into Dutch by the reverse lookup before
// another language is loaded. Texts without a pair stay as they are.
#include "core/Translate.h"

class TComponent;

// Replaces the texts of `component` and everything below it: a combo box's items and edit text
// (keeping the selected item), a memo's whole text when its Tag is 0, a caption bar's text, the
// column captions of a list view, every node of a tree view; for a component without a parent
// its own Hint and Caption; for every component it owns its Hint, Caption and Filter; then the
// same for each windowed child control. Nothing when the table is not loaded or `component` is
// null.
void TranslateComponent(const Translate& table, TComponent* component);
// The reverse: the translated texts become Dutch again.
void UntranslateComponent(Translate& table, TComponent* component);

inline void TranslateComponent(TComponent* component) { TranslateComponent(TheTranslate(), component); }
inline void UntranslateComponent(TComponent* component) { UntranslateComponent(TheTranslate(), component); }
