#pragma once
// What the plug-in commands ask of the window: the language menu made again after the plug-in
// manager added or removed languages.
#include "app/mainwindow/PersoonPartHost.h"

class PersoonPluginsHost : public PersoonPartHost {
 public:
  virtual void LanguagesChanged() = 0;

 protected:
  ~PersoonPluginsHost() = default;
};
