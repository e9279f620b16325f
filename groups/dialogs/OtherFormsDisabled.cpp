/*
 * Disables each enabled form outside `keep` and remembers only those, so the destructor never
 * enables a window that was already disabled before this scope began.
 */
#include "groups/dialogs/OtherFormsDisabled.h"

#include <algorithm>

#include "platform/widgets/Forms.h"

OtherFormsDisabled::OtherFormsDisabled(std::initializer_list<TForm*> keep) {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TForm* form = Screen->Forms(i);
    if (std::find(keep.begin(), keep.end(), form) != keep.end() || !form->Enabled()) continue;
    form->SetEnabled(false);
    disabled_.push_back(form);
  }
}

OtherFormsDisabled::~OtherFormsDisabled() {
  for (TForm* form : disabled_) form->SetEnabled(true);
}
