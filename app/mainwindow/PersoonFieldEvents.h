#pragma once
// Small handlers of the person's fields and tabs: the twin fields of baptism and burial, the
// dissolution of a relation, the fact pop-up and keys, the pages remembered, the burial-kind menu
// and the person-list columns. The part works on the controls it is given and asks the rest of
// the window of its host.
#include <array>
#include <cstdint>
#include <vector>

#include "app/mainwindow/PersoonEditMenuService.h"
#include "app/mainwindow/PersoonFieldEventsService.h"
#include "app/mainwindow/PersoonTabRelatieService.h"
#include "app/mainwindow/PersoonTabFeitService.h"
#include "app/mainwindow/PointerView.h"
#include "platform/widgets/Controls.h"

class PersoonFieldEventsHost;
class PersonComplete;
class Stamboom;
class TEdit;
class TImageList;
class TMenuItem;
class TPageControl;
class TPopupMenu;
class TRadioButton;
class TTabSheet;

struct FieldEventControls {
  // A field whose text is copied to its twin on another tab.
  struct Twin {
    TEdit* field = nullptr;
    TEdit* twin = nullptr;
    bool date = false;
  };
  std::vector<Twin> twins;
  std::array<TRadioButton*, 2> dissolution{};  // the two ways a relation ended
  TPopupMenu* factMenu = nullptr;
  TMenuItem* factChange = nullptr;
  TPageControl* pages = nullptr;  // the person's tabs
  TImageList* pageImages = nullptr;
  TPageControl* relationPages = nullptr;
  TTabSheet* bannsPage = nullptr;
  TTabSheet* churchPage = nullptr;
  // The relation kinds whose tab choice is remembered.
  TMenuItem* marriage = nullptr;
  TMenuItem* registration = nullptr;
  TMenuItem* livingTogether = nullptr;
  std::array<TControl*, 2> burialKind{};  // the image and label that open the burial-kind menu
  TPopupMenu* burialMenu = nullptr;
};

class PersoonFieldEvents final : public PersoonFieldEventsService {
 public:
  PersoonFieldEvents(PersoonFieldEventsHost& host, PersoonTabRelatieService& relationTab,
                     PersoonEditMenuService& editMenu, PersoonTabFeitService& facts, PointerView<Stamboom> tree,
                     PointerView<PersonComplete> person);
  PersoonFieldEvents(const PersoonFieldEvents&) = delete;
  PersoonFieldEvents& operator=(const PersoonFieldEvents&) = delete;

  // Takes the controls and connects their handlers.
  void Attach(const FieldEventControls& controls);
  void TwinChange(TObject* sender);
  void DivMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void PupFeitPopup(TObject* sender);
  void GrdFeitKeyDown(TObject* sender, uint16_t& key, TShiftState shift) override;
  void PageMainChange(TObject* sender);
  void PageHuwelijkChange(TObject* sender);
  void imgBegrafenisMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void StandaardKolommen();

 private:
  PersoonFieldEventsHost& host_;
  PersoonTabRelatieService& relationTab_;
  PersoonEditMenuService& editMenu_;
  PersoonTabFeitService& facts_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
  FieldEventControls controls_;
};
