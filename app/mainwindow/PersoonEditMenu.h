#pragma once
// The Edit menu of the person window: its six commands act on the focused text field, and their
// enabled states follow that field.
#include "app/mainwindow/PersoonEditMenuHost.h"
#include "app/mainwindow/PersoonEditMenuService.h"

class TWinControl;

class PersoonEditMenu final : public PersoonEditMenuService {
 public:
  explicit PersoonEditMenu(PersoonEditMenuHost& host) : host_(host) {}
  PersoonEditMenu(const PersoonEditMenu&) = delete;
  PersoonEditMenu& operator=(const PersoonEditMenu&) = delete;

  void EditChange(TObject* sender) override;
  void DisableEditMenu() override;
  void MenuBewerkenOngedaanMakenClick(TObject* sender);
  void MenuBewerkenKnipClick(TObject* sender);
  void MenuBewerkenKopieClick(TObject* sender);
  void MenuBewerkenPlakClick(TObject* sender);
  void MenuBewerkenVerwijderClick(TObject* sender);
  void MenuBewerkenAllesSelecterenClick(TObject* sender);

 private:
  void ApplyEdit(void (*operation)(TWinControl&));

  PersoonEditMenuHost& host_;
};
