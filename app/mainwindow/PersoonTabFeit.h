#pragma once
// The tab "Feiten" of the person window: its caption and image, the facts grid's columns, and the
// commands that add, change and delete a fact through the fact dialog.
#include <cstdint>
#include <vector>

#include "app/mainwindow/PersoonTabFeitHost.h"
#include "app/mainwindow/PersoonTabFeitService.h"
#include "app/mainwindow/PointerView.h"

struct FeitInvoer;
class PersonComplete;
class Stamboom;
class TAdvStringGrid;
class TTabSheet;

// The window's controls the tab works on, the grids made in code among them.
struct PersoonTabFeitControls {
  TTabSheet* tab = nullptr;
  TAdvStringGrid* facts = nullptr;
  TAdvStringGrid* partners = nullptr;  // the partner selected there gets a fact meant for the partner
};

class PersoonTabFeit final : public PersoonTabFeitService {
 public:
  PersoonTabFeit(PersoonTabFeitHost& host, PointerView<Stamboom> tree, PointerView<PersonComplete> person)
      : host_(host), tree_(tree), persoon(person) {}
  PersoonTabFeit(const PersoonTabFeit&) = delete;
  PersoonTabFeit& operator=(const PersoonTabFeit&) = delete;

  void SetControls(const PersoonTabFeitControls& controls) { controls_ = controls; }
  void FillTabFeiten();
  int GetGrdFeitIndex() const;
  void AdjustGrdFeitColumns() override;
  void GrdFeitEndColumnSize(TObject* sender, int col) override;
  void Feittoevoegen1Click(TObject* sender);
  void FeitWijzigenClick(TObject* sender) override;
  void FeitVerwijderenClick(TObject* sender) override;

 private:
  // The person and the relatives the fact input names, to whom the add command adds the fact.
  std::vector<uint32_t> FactPersons(const FeitInvoer& invoer) const;

  PersoonTabFeitHost& host_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
  PersoonTabFeitControls controls_;
  // What the add command keeps for the program run: the last kind and category index.
  static int lastFactKind_;
  static int lastFactCategory_;
};
