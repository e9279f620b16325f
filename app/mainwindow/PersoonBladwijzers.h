#pragma once
// The main window's bookmarks: the tabs of pagTabPersoon above the person (tab i shows bookmark
// i), their pop-up menu and the Person menu's bookmark commands.
#include <cstdint>

#include "app/mainwindow/PersoonBladwijzersHost.h"
#include "app/mainwindow/PersoonBladwijzersService.h"
#include "app/mainwindow/PointerView.h"

class PersonComplete;
class Stamboom;
class TObject;
class TPageControl;
class TPopupMenu;

class PersoonBladwijzers final : public PersoonBladwijzersService {
 public:
  PersoonBladwijzers(PersoonBladwijzersHost& host, PointerView<Stamboom> tree, PointerView<PersonComplete> person)
      : host_(host), tree_(tree), persoon(person) {}
  PersoonBladwijzers(const PersoonBladwijzers&) = delete;
  PersoonBladwijzers& operator=(const PersoonBladwijzers&) = delete;

  // The bookmark bar above the person and its tab menu: a chosen tab goes to its person, and
  // the menu is filled when it opens.
  void SetControls(TPageControl* tabs, TPopupMenu* tabMenu);

  void AddBladwijzerTab(const class Bladwijzer& bookmark);
  int IndexOfBladwijzer(uint32_t person) const;
  void RemoveBladwijzerAt(int index);
  void RemoveBladwijzer(uint32_t person) override;
  void BewerkBladwijzer(int index);
  void ToggleBladwijzerLock(int index);
  void FillBladwijzerCaptions() override;
  void MenuPersoonMaakTabClick(TObject* sender) override;
  void MenuPersoonVerwijderTabNietClick(TObject* sender);
  void MenuPersoonBewerkTabClick(TObject* sender);
  void MenuPersoonVerwijderTabClick(TObject* sender);
  void Alletabsverwijderen1Click(TObject* sender);
  void pupTabPersonPopup(TObject* sender);
  void pagTabPersoonChange(TObject* sender);
  void MitTabPersoon1Click(TObject* sender) override;
  // The tab the pointer last moved over; -1 for none (the commands then take the active tab).
  int tabUnderPointer = -1;

 private:
  PersoonBladwijzersHost& host_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
  TPageControl* tabs_ = nullptr;
  TPopupMenu* tabMenu_ = nullptr;
};
