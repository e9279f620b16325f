#pragma once
// The main window's material: the material panel of the tab "Persoon" with its image, steps and
// commands, linking files into the material folder, and the material and notes windows.
#include <cstdint>
#include <vector>

#include "app/mainwindow/PersoonMaterialHost.h"
#include "app/mainwindow/PersoonPanelService.h"
#include "app/mainwindow/PointerView.h"
#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Keyboard.h"

class PersonComplete;
class Stamboom;
class TAction;
class TAdvPanel;
class TCheckBox;
class TControl;
class TImage;
class TLabel;
class TMemo;
class TMenuItem;
class TOpenDialog;
class TPageControl;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TStaticText;
class TTrackBar;

class PersoonMaterial {
 public:
  PersoonMaterial(PersoonMaterialHost& host, PersoonPanelService& panel, PointerView<Stamboom> tree,
                  PointerView<PersonComplete> person)
      : host_(host), panel_(panel), tree_(tree), persoon(person) {}
  PersoonMaterial(const PersoonMaterial&) = delete;
  PersoonMaterial& operator=(const PersoonMaterial&) = delete;

  // The window's controls around the material panel that the part arranges and fills.
  struct Controls {
    TAdvPanel* chronology = nullptr;
    TAdvPanel* material = nullptr;
    TPanel* chronologyAndMaterial = nullptr;  // holds the two above
    TAdvPanel* note = nullptr;                // the person's note below them
    TControl* splitter = nullptr;             // between chronology and material
    TControl* noteSplitter = nullptr;
    TMenuItem* showChronology = nullptr;
    TMenuItem* showMaterial = nullptr;
    std::vector<TAdvPanel*> boldCaptions;
    TMemo* title = nullptr;  // the shown material's description
    TPopupMenu* linksMenu = nullptr;
    TAction* save = nullptr;
    TPageControl* bookmarkTabs = nullptr;
    TPageControl* pages = nullptr;  // the window's main tabs
  };
  void SetControls(const Controls& controls) { controls_ = controls; }

  void ActVensterMateriaalExecute(TObject* sender);
  void MenuExtraNotitiesClick(TObject* sender);
  // After the person window changed material: the open material window refills.
  void RefreshMaterialWindow();
  // The open material window follows the person's current material.
  void FollowMateriaalVenster();
  // The material panel of the tab "Persoon": the picture in `picturePanel`, the navigation and
  // publish box in `buttons`; `pictureMenu` offers the link commands.
  void BuildMaterialPanel(TPanel* picturePanel, TPanel* buttons, TPopupMenu* pictureMenu);
  void FillTabPersoon(bool follow);
  void FillMateriaal(bool follow);
  void MitMatToevoegenClick(TObject* sender);
  void MitMatVerwijderenClick(TObject* sender);
  // Links one file with the given order; `mode` 1 copies a file from outside the material folder
  // into it, 4 moves it. False when nothing was linked (refused, failed, or linked already).
  bool KoppelBestand(const UnicodeString& file, const UnicodeString& folder, int mode, uint32_t order);
  // Links the files in their order after the shown material, as the file dialog would.
  void LinkFiles(const std::vector<UnicodeString>& files, const UnicodeString& folder, int mode);
  // The material folder, canonical with a trailing "/", once it exists and, when it lies outside
  // the tree's own area, the user has agreed to it; empty otherwise.
  UnicodeString MaterialFolderInUse();
  void GotoPersoonMateriaal(uint32_t person, uint32_t material);
  void imgKoppelingenMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void MenuKoppelingenClick(TObject* sender);
  void ShowFoto(const UnicodeString& name);
  void ToonMelding(const UnicodeString& logText, const UnicodeString& path);
  void FotoClick(TObject* sender);
  void FotoDblClick(TObject* sender);
  void ButFotoStartClick(TObject* sender);
  void ButFotoPrevClick(TObject* sender);
  void ButFotoNextClick(TObject* sender);
  // The picture's own buttons step through the material; the person's menus follow the new item.
  void ToonVorigGekoppeldBestandClick(TObject* sender);
  void ToonVolgendGekoppeldBestandClick(TObject* sender);
  void ButFotoEndClick(TObject* sender);
  void TrackBarFotoChange(TObject* sender);
  void MitMatVooraanClick(TObject* sender);
  void MitMatNaarvorenClick(TObject* sender);
  void MitMatNaarachterenClick(TObject* sender);
  void MitMatAchteraanClick(TObject* sender);
  void _PHOTPRIVClick(TObject* sender);
  void ZetMateriaalPubliceren(uint32_t material, bool publish);
  void SetPhotPrivStil(bool value);
  void WerkMateriaalKnoppenBij();
  void PnlKnoppenResize(TObject* sender);

 private:
  void ArrangeChronologyAndMaterial(bool changed);
  UnicodeString StoredName(const struct ARCHIVE& entry) const;
  UnicodeString CurrentMaterialPath() const;
  bool CopyIntoFolder(const UnicodeString& file, const UnicodeString& target, int mode);
  void ShowMaterialAt(int index);
  void ReorderMaterial(std::vector<uint32_t> (*operation)(std::vector<uint32_t>, int), int newIndex);

  // The controls the part makes in the window's panels.
  struct Own {
    TPanel* buttons = nullptr;
    TPopupMenu* pictureMenu = nullptr;
    TImage* picture = nullptr;
    TStaticText* message = nullptr;
    TSpeedButton* first = nullptr;
    TSpeedButton* previous = nullptr;
    TSpeedButton* play = nullptr;
    TSpeedButton* next = nullptr;
    TSpeedButton* last = nullptr;
    TCheckBox* publish = nullptr;
    TTrackBar* slider = nullptr;
    TLabel* position = nullptr;
    TImage* links = nullptr;
    TImage* noLinks = nullptr;
    TLabel* linkCount = nullptr;
    TOpenDialog* openDialog = nullptr;
  };
  uint32_t CurrentMaterialId() const;
  void RefreshSaveCommand();

  PersoonMaterialHost& host_;
  PersoonPanelService& panel_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
  Controls controls_;
  Own own_;
  bool materialLinking = false;        // while files are linked, the image box does not follow
  std::vector<uint32_t> linkedPersons;  // the other persons the shown material is linked to
};
