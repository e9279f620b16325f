#pragma once
// Small handlers of the person's fields and tabs: the twin fields of baptism and burial, the
// dissolution of a relation, the fact pop-up and keys, the pages remembered, the burial-kind menu
// and the person-list columns.
#include <cstdint>

#include "app/mainwindow/PersoonPart.h"

class PersoonFieldEvents : public PersoonPart {
 public:
  using PersoonPart::PersoonPart;

  // Connects the handlers of this block, and those of the other relatives parts, to the controls.
  void ConnectEditHandlers();
  void TwinChange(TObject* sender);
  void DivMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void PupFeitPopup(TObject* sender);
  void GrdFeitKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void PageMainChange(TObject* sender);
  void PageHuwelijkChange(TObject* sender);
  void imgBegrafenisMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void StandaardKolommen();
};
