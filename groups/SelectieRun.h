#pragma once
// The relatives run: turns the composition conditions of a group (a start person with the kin to
// take) into group members by walking the family links, and adds them to the group's links.
#include <cstdint>
#include <functional>
#include <map>

#include "groups/Selectie.h"

class Stamboom;

// What the run reports while it goes, and whether it may go on. Each hook may be empty.
struct SelectieRunVoortgang {
  std::function<bool()> Doorgaan;  // false once the user asked to stop
  std::function<void(uint32_t max)> TotaalMax;
  std::function<void()> TotaalStap;
  std::function<void(uint32_t max)> SelectieMax;
  std::function<void()> SelectieStap;
};

class SelectieRun {
 public:
  // Person number -> whether that person's links have been added.
  using MemberMap = std::map<uint32_t, bool>;

  // `persoon` 0 runs every composition rule, otherwise only that start person's.
  SelectieRun(Stamboom& tree, const Selectie& selectie, uint32_t persoon, SelectieRunVoortgang voortgang = {});

  // Runs the rules and stores the members; false when it was stopped, or the members could not be
  // stored (the group does not exist or the write failed).
  bool Run();
  const MemberMap& GetMembers() const { return members_; }

  // One rule into the run's member map (the walks and the closure).
  void Evalueer(uint32_t startPersoon, const GroepSamenstelling& samenstelling);

 private:
  bool Doorgaan() const;
  bool FilterPersoon(uint32_t persoon, MemberMap& map);
  void FilterVoorgeslacht(uint32_t persoon);
  void FilterNageslacht(uint32_t persoon);
  // One line of biological parents (voorouders) or children from `start`, each person once.
  void FilterLijn(uint32_t start, int16_t richting, bool voorouders);
  void FilterVerwanten(uint32_t persoon);
  void FilterKoppelingen();
  bool BewaarGroep(uint32_t groep);

  Stamboom& tree_;
  const Selectie& selectie_;
  uint32_t filter_;
  SelectieRunVoortgang voortgang_;
  MemberMap members_;
  GroepSamenstelling s_;  // the rule being evaluated
  bool gestopt_ = false;
};

// For a selection whose first condition is a composition: runs the relatives run, marks the group
// out of date when it was stopped (or could not be stored) and clears the mark when it completed.
// Does nothing for other selections. False when the run did not complete.
bool FillGroep(Stamboom& tree, const Selectie& selectie, uint32_t persoon, SelectieRunVoortgang voortgang = {});

// The window that shows a relatives run and lets the user stop it: it runs the relatives run of
// the selection (as SelectieRun::Run) while it is shown and answers whether the run completed.
// Installed by the window layer; Selectie::FillGroep uses it, and runs without a window while none
// is installed.
using SelectieRunWindow = std::function<bool(Stamboom& tree, const Selectie& selectie, uint32_t persoon)>;
void SetSelectieRunWindow(SelectieRunWindow venster);
