#pragma once
// The place of a dialog that remembers where the person put it: it opens there once the person
// moved it, else centred over the window it is opened from; closing keeps a place only when the
// person moved the dialog away from where it opened.
#include "settings/nsProgrammaSettings.h"

class TForm;

class DialogPlace {
 public:
  // From the form's OnShow, once its size is known.
  void Apply(TForm& form, const nsProgrammaSettings::DialogPosition& remembered);
  // From the form's OnClose.
  void Keep(const TForm& form, nsProgrammaSettings::DialogPosition& remembered) const;

 private:
  int openedLeft_ = 0;
  int openedTop_ = 0;
};
