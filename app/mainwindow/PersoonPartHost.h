#pragma once
// What every part asks of the window it serves, whatever its own host interface adds: the window's
// life (controls and workers may call back after it) and the owner of the dialogs and controls
// the part makes.
#include <memory>

class TComponent;

class PersoonPartHost {
 public:
  // Expires when the window's own members go.
  virtual std::weak_ptr<int> lifeToken() const = 0;
  virtual TComponent* PartOwner() = 0;

 protected:
  ~PersoonPartHost() = default;
};
