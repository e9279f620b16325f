#pragma once
// The main window's keys: what a key does beside reaching the focused control, the Enter that
// moves on to the next field, and the end of the desktop session.
#include <cstdint>

#include "app/mainwindow/PersoonKeysHost.h"
#include "app/mainwindow/PersoonWindowsService.h"
#include "app/mainwindow/PointerView.h"
#include "platform/widgets/Keyboard.h"

class PersonComplete;
class PersoonNavigationService;
class Stamboom;
class TControl;
class TLabel;
class TMemo;
class TObject;
class TPageControl;
class TToolButton;
struct KeyAction;

class PersoonKeys final {
 public:
  struct Controls {
    TToolButton* BackButton = nullptr;  // ButPrev
    TLabel* Sex = nullptr;              // _SEX
    TControl* PreviousPhoto = nullptr;  // ButFotoPrev
    TControl* NextPhoto = nullptr;      // ButFotoNext
    TPageControl* Pages = nullptr;      // PageMain
    TMemo* Note = nullptr;              // _NOTE
  };

  PersoonKeys(PersoonKeysHost& host, PersoonNavigationService& navigation, PersoonWindowsService& windows,
              PointerView<Stamboom> tree, PointerView<PersonComplete> person)
      : host_(host), navigation_(navigation), windows_(windows), tree_(tree), persoon_(person) {}
  PersoonKeys(const PersoonKeys&) = delete;
  PersoonKeys& operator=(const PersoonKeys&) = delete;

  void SetControls(const Controls& controls) { c_ = controls; }
  const Controls& GetControls() const { return c_; }

  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void FormKeyPress(TObject* sender, char16_t& key);
  void SessionEnd();

 private:
  void RunKeyCommand(const KeyAction& action);
  void CyclePageMain(bool forward);
  void AppendHistoryToNote();

  PersoonKeysHost& host_;
  PersoonNavigationService& navigation_;
  PersoonWindowsService& windows_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon_;
  Controls c_;
};
