#pragma once
// The witnesses of the birth, the current relation and the death: linking them through the
// relation dialog, unlinking them, their certainty and role, their pop-up menus, and the way from
// a witness to the witnessed event and back. The part works on the controls it is given and asks
// the rest of the window of its host.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "app/mainwindow/PersoonLinkCommandsService.h"
#include "app/mainwindow/PersoonRelativeGridsService.h"
#include "app/mainwindow/PointerView.h"

class PersonComplete;
class PERSOON_RELATIE;
class PersoonWitnessesHost;
class Stamboom;
class TAdvStringGrid;
class TMenuItem;
class TObject;
class TPopupMenu;
struct PEREL;

// The witness grids, their pop-up menus and the items the pop-ups set.
struct WitnessControls {
  TAdvStringGrid* birth = nullptr;
  TAdvStringGrid* relation = nullptr;
  TAdvStringGrid* death = nullptr;
  TAdvStringGrid* witnessed = nullptr;  // the events the person witnessed
  TPopupMenu* birthMenu = nullptr;
  TPopupMenu* relationMenu = nullptr;
  TPopupMenu* deathMenu = nullptr;
  TMenuItem* birthAdd = nullptr;
  TMenuItem* birthUnlink = nullptr;
  TMenuItem* birthRegistration = nullptr;
  TMenuItem* birthBaptism = nullptr;
  TMenuItem* relationUnlink = nullptr;
  TMenuItem* relationCivil = nullptr;
  TMenuItem* relationChurch = nullptr;
  TMenuItem* relationBanns = nullptr;
  TMenuItem* deathUnlink = nullptr;
  TMenuItem* deathRegistration = nullptr;
  TMenuItem* deathBurial = nullptr;
  // Zeker, Waarschijnlijk, Twijfelachtig, Onbetrouwbaar.
  std::array<TMenuItem*, 4> birthCertainty{};
  std::array<TMenuItem*, 4> relationCertainty{};
  std::array<TMenuItem*, 4> deathCertainty{};
};

class PersoonWitnesses {
 public:
  PersoonWitnesses(PersoonWitnessesHost& host, PersoonRelativeGridsService& relativeGrids,
                   PersoonLinkCommandsService& linkCommands, PointerView<Stamboom> tree,
                   PointerView<PersonComplete> person);
  PersoonWitnesses(const PersoonWitnesses&) = delete;
  PersoonWitnesses& operator=(const PersoonWitnesses&) = delete;

  // Takes the controls and connects the grids' double clicks and the pop-ups' openings.
  void Attach(const WitnessControls& controls);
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
  void SetWitnessMark(TObject* sender, PERSOON_RELATIE& witnesses, const TAdvStringGrid* grid);
  const PERSOON_RELATIE* WitnessList(const TAdvStringGrid* grid) const;
  const PEREL* SelectedWitness(const TAdvStringGrid* grid) const;
  void UnlinkWitness(const TAdvStringGrid* grid);
  void GotoWitness(const TAdvStringGrid* grid);
  static void SetItems(std::initializer_list<TMenuItem*> items, bool enabled);
  static void CheckItem(TMenuItem* item);

  PersoonWitnessesHost& host_;
  PersoonRelativeGridsService& relativeGrids_;
  PersoonLinkCommandsService& linkCommands_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
  WitnessControls controls_;
};
