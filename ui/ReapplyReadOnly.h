#pragma once
// What a window needs once the read-only state changed: both read-only walks over it, the base
// one and then its own. Every form made meanwhile with the window as owner walked it with the base
// walk, which the window's own override need not repeat (the main window's only redoes its
// interface state), so a change handed back by the override alone leaves its fields read-only.
class OrvelinForm;

void ReapplyReadOnly(OrvelinForm& form);
