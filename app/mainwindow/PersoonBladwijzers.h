#pragma once
// The main window's bookmarks: the tabs of pagTabPersoon above the person (tab i shows bookmark
// i), their pop-up menu and the Person menu's bookmark commands.
#include <cstdint>

#include "app/mainwindow/PersoonPart.h"

class PersoonBladwijzers : public PersoonPart {
 public:
  using PersoonPart::PersoonPart;

  void AddBladwijzerTab(const class Bladwijzer& bookmark);
  int IndexOfBladwijzer(uint32_t person) const;
  void RemoveBladwijzerAt(int index);
  void RemoveBladwijzer(uint32_t person);
  void BewerkBladwijzer(int index);
  void ToggleBladwijzerLock(int index);
  void FillBladwijzerCaptions();
  void MenuPersoonMaakTabClick(TObject* sender);
  void MenuPersoonVerwijderTabNietClick(TObject* sender);
  void MenuPersoonBewerkTabClick(TObject* sender);
  void MenuPersoonVerwijderTabClick(TObject* sender);
  void Alletabsverwijderen1Click(TObject* sender);
  void pupTabPersonPopup(TObject* sender);
  void pagTabPersoonChange(TObject* sender);
  void MitTabPersoon1Click(TObject* sender);
  // The tab the pointer last moved over; -1 for none (the commands then take the active tab).
  int tabUnderPointer = -1;
};
