#pragma once
// What other parts of the main window ask of the report commands: a report file opened.
#include "platform/runtime/UnicodeString.h"

class PersoonReportsService {
 public:
  virtual void OpenOverzicht(const UnicodeString& path) = 0;

 protected:
  ~PersoonReportsService() = default;
};
