#pragma once
// What the online result view asks of the window: whether the window is the one in front (the
// result hint shows only then), and the window's font the result button is sized by.
#include "app/mainwindow/PersoonPartHost.h"

class TFont;
class TObject;

class OnlineResultViewHost : public PersoonPartHost {
 public:
  virtual bool IsWindowInFront() const = 0;
  virtual const TFont& WindowFont() const = 0;

 protected:
  ~OnlineResultViewHost() = default;
};
