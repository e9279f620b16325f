#pragma once
// The main window's check commands: the check wizard over the tree, the check of the current
// person, and what the check result lists ask of the window.
#include "app/mainwindow/PersoonPart.h"

class PersoonChecks : public PersoonPart {
 public:
  using PersoonPart::PersoonPart;

  void MenuStamboomControleerClick(TObject* sender);
  // The plausibility check of the current person, with its findings in a result list of its own.
  void MenuPersoonControleerClick(TObject* sender);
  // What the check result lists ask of this window: going to a person, the current person, the
  // refresh after a person was excluded from checks.
  void InstallControleDiensten();
};
