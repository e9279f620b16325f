#pragma once
// The tab "Debug" of test builds: a dump of the current person's material and of the links of the
// person and of every person linked to it, so that the tree's relation index can be inspected.
#include <cstdint>
#include <vector>

#include "app/mainwindow/PersoonEditMenuService.h"
#include "app/mainwindow/PersoonTabDebugHost.h"
#include "app/mainwindow/PointerView.h"
#include "platform/runtime/UnicodeString.h"

class PersonComplete;
class Stamboom;
class TMemo;
class TTabSheet;

// The window's controls the tab works on.
struct PersoonTabDebugControls {
  TTabSheet* tab = nullptr;
};

class PersoonTabDebug final {
 public:
  PersoonTabDebug(PersoonTabDebugHost& host, PersoonEditMenuService& editMenu, PointerView<Stamboom> tree,
                  PointerView<PersonComplete> person)
      : host_(host), editMenu_(editMenu), tree_(tree), person_(person) {}
  PersoonTabDebug(const PersoonTabDebug&) = delete;
  PersoonTabDebug& operator=(const PersoonTabDebug&) = delete;

  // Makes the tab's memo, once.
  void Build(const PersoonTabDebugControls& controls);
  // Fills the memo for the current person (test builds only).
  void Fill();

 private:
  void DumpKoppelingen(uint32_t person, std::vector<UnicodeString>& lines);

  PersoonTabDebugHost& host_;
  PersoonEditMenuService& editMenu_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> person_;
  PersoonTabDebugControls controls_;
  TMemo* memo_ = nullptr;  // made by the part on the tab
};
