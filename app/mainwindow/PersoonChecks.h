#pragma once
// The main window's check commands: the check wizard over the tree, the check of the current
// person, and what the check result lists ask of the window.
#include "app/mainwindow/PersoonChecksHost.h"
#include "app/mainwindow/PointerView.h"

class PersonComplete;
class Stamboom;
class TObject;

class PersoonChecks {
 public:
  PersoonChecks(PersoonChecksHost& host, PointerView<Stamboom> tree, PointerView<PersonComplete> person)
      : host_(host), tree_(tree), persoon(person) {}
  PersoonChecks(const PersoonChecks&) = delete;
  PersoonChecks& operator=(const PersoonChecks&) = delete;

  void MenuStamboomControleerClick(TObject* sender);
  // The plausibility check of the current person, with its findings in a result list of its own.
  void MenuPersoonControleerClick(TObject* sender);
  // What the check result lists ask of this window: going to a person, the current person, the
  // refresh after a person was excluded from checks.
  void InstallCheckServices();

 private:
  PersoonChecksHost& host_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
};
