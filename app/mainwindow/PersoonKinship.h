#pragma once
// The relatives of the main window's current person: the worker that computes them, what its end
// makes of the list (the life course and the ordered relatives of the relatives tab), the relatives
// grid and the kinship line to the relative selected.
#include <memory>
#include <vector>

#include "app/mainwindow/PersoonKinshipHost.h"
#include "app/mainwindow/PersoonKinshipService.h"
#include "app/mainwindow/PersoonStatusBarService.h"
#include "app/mainwindow/PointerView.h"
#include "kinship/Verwanten.h"
#include "kinship/thrReference.h"
#include "platform/runtime/UnicodeString.h"

class PersonComplete;
class Stamboom;
class TAdvPanel;
class TAdvStringGrid;
class TObject;
class TPageControl;
class TPanel;
class TTabSheet;

class PersoonKinship final : public PersoonKinshipService {
 public:
  PersoonKinship(PersoonKinshipHost& host, PersoonStatusBarService& status, PointerView<Stamboom> tree,
                 PointerView<PersonComplete> person)
      : host_(host), status_(status), tree_(tree), persoon(person) {}
  PersoonKinship(const PersoonKinship&) = delete;
  PersoonKinship& operator=(const PersoonKinship&) = delete;

  // The window's controls the part fills. A grid not given is made in its place when the grids
  // are built.
  struct Controls {
    TAdvPanel* relativesHead = nullptr;  // its caption bar counts the relatives
    TAdvPanel* kinshipLine = nullptr;    // its caption bar names the kinship
    TPageControl* pages = nullptr;    // the person's tabs
    TTabSheet* relativesTab = nullptr;
    TAdvStringGrid* lifeCourse = nullptr;
    TAdvStringGrid* relatives = nullptr;
    TAdvStringGrid* pathLeft = nullptr;
    TAdvStringGrid* pathRight = nullptr;
    TPanel* relativesPlace = nullptr;  // where the grids are made when they were not given
    TPanel* pathLeftPlace = nullptr;
    TPanel* pathRightPlace = nullptr;
  };
  void SetControls(const Controls& controls) { controls_ = controls; }

  // The worker fills the list, its end builds the life course and the ordered list the relatives
  // grid shows.
  void StartVerwanten(const struct PERSOON_REC& person) override;
  // Stops a running computation and empties the relatives views.
  void ResetVerwantschap();
  void StatusProgress(uint32_t total, uint32_t done);
  void OnVerwantenKlaar();
  void FillVerwanten() override;
  void RefreshLevensloop() override;
  // The events column fills the rows' room beside the ages.
  void FitLifeCourseColumns() override;
  // The relatives grid and the kinship line (the paths from the person and from the selected
  // relative up to their common ancestor).
  void BuildVerwantenGrids();
  void GrdVerwantenGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdVerwantenLeftGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdVerwantenDblClick(TObject* sender);
  void GrdVerwantenLeftDblClick(TObject* sender);
  void GrdVerwantenEndColumnSize(TObject* sender, int col);
  int GetVerwantIndex() const;
  void ToonVerwantschapslijn();
  // Opens the kinship window (or brings it back) on the proband and relative the window suggests.
  void MitVerwantschapClick(TObject* sender);

  // What the computation left: the ordered relatives, the current person's life course, and the
  // two paths of the kinship line.
  objVerwantenLijst& Lijst() const override { return *verwanten; }
  const std::vector<Verwanten::LevensloopRegel>& LevensloopRegels() const override { return levensloop; }
  const AscentList& LeftPath() const override { return *leftPath; }
  const AscentList& RightPath() const override { return *rightPath; }
  // The worker; it reads the tree and the person, so it stops before either goes.
  ThreadVerwanten& Worker() override { return *verwantenThread; }

 private:
  PersoonKinshipHost& host_;
  PersoonStatusBarService& status_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
  Controls controls_;
  std::unique_ptr<objVerwantenLijst> verwanten = std::make_unique<objVerwantenLijst>();
  std::unique_ptr<ThreadVerwanten> verwantenThread = std::make_unique<ThreadVerwanten>();
  std::vector<Verwanten::LevensloopRegel> levensloop;  // the current person's life course
  std::unique_ptr<AscentList> leftPath = std::make_unique<AscentList>(nullptr, 0, 0);
  std::unique_ptr<AscentList> rightPath = std::make_unique<AscentList>(nullptr, 0, 0);
};
