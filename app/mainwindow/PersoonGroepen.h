#pragma once
// The main window's group commands: the groups window, the tab "Groepen" with its two grids,
// composing a group of the relatives, and the search of the tree with its result window.
#include "app/mainwindow/PersoonPart.h"

class PersoonGroepen : public PersoonPart {
 public:
  using PersoonPart::PersoonPart;

  void MitSelectieAanNieuweGroepClick(TObject* sender);
  void GroepBestaandClick(TObject* sender);
  // The Person menu opens with its submenu of the existing groups filled.
  void MenuPersoonClick(TObject* sender);
  void ActVensterGroepExecute(TObject* sender);
  void PupGroepPopup(TObject* sender);
  void MitGroepVerversenClick(TObject* sender);
  void GrdGroepPersonenDblClick(TObject* sender);
  void GrdGroepPersonenGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void ActStamboomZoekenExecute(TObject* sender);
  // Shows the groups window (made on first use) on a group; 0 keeps its choice.
  void OpenGroepVenster(uint32_t group);
  void ConnectGroepen();

 private:
  // The groups window, made and registered when it is first needed; not shown.
  class TFrmGroep* GroepVenster();
  // The relatives of the current person into a group, with the composition dialog.
  void ComposeGroep(bool newGroup, uint32_t group);
  void SaveViewAsTree(const UnicodeString& proposal);
  // The rule of the last search, offered again by the next.
  ConditieRegel zoekRegel_ = StartZoekRegel();
  static ConditieRegel StartZoekRegel();

 public:
  // The tab "Groepen".
  void FillTabGroepen();
  void FillGroepPersonen(uint32_t group);
  void GrdGroepSelectionChanged(TObject* sender, int left, int top, int right, int bottom);
  void GrdGroepPersonenKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
};
