#pragma once
// The witnesses of the birth, the current relation and the death: linking them through the
// relation dialog, unlinking them, their certainty and role, their pop-up menus, and the way from
// a witness to the witnessed event and back.
#include <cstdint>
#include <initializer_list>

#include "app/mainwindow/PersoonPart.h"

class PersoonWitnesses : public PersoonPart {
 public:
  using PersoonPart::PersoonPart;

  // Connects the witness grids' double clicks and the pop-ups' openings.
  void ConnectEvents();
  void GetuigeGNieuwClick(TObject* sender);
  void GetuigeHNieuwClick(TObject* sender);
  void GetuigeOvlNieuwClick(TObject* sender);
  void AddGetuige(uint32_t relation, uint32_t first, int32_t& role, int16_t mode, int helpContext);
  void GetuigeGVerwijderenClick(TObject* sender);
  void GetuigeHVerwijderenClick(TObject* sender);
  void GetuigeOvlVerwijderenClick(TObject* sender);
  // The certainty (tags 0 to 3) or role (from tag 4) of the selected witness.
  void Primairebron5Click(TObject* sender);
  void Primairebron7Click(TObject* sender);
  void Primairebron8Click(TObject* sender);
  void PupGebGetuigenPopup(TObject* sender);
  void PupHuwGetuigenPopup(TObject* sender);
  void PupOvlGetuigenPopup(TObject* sender);
  void GrdGetuigenDblClick(TObject* sender);
  void GrdHuwGetuigenDblClick(TObject* sender);
  void GrdOvlGetuigenDblClick(TObject* sender);
  void GrdWasGetuigeDblClick(TObject* sender);

 private:
  void SetWitnessMark(TObject* sender, PERSOON_RELATIE& witnesses, int row);
  const class PERSOON_RELATIE* WitnessList(const char* grid) const;
  const struct PEREL* SelectedWitness(const char* grid) const;
  void UnlinkWitness(const char* grid);
  void GotoWitness(const char* grid);
  void SetItems(std::initializer_list<const char*> names, bool enabled);
  void CheckItem(const char* name);
};
