#pragma once
// The members of a group ordered by name on a worker thread. The sort keys (name texts, dates) are
// read from the tree on the user-interface thread before the worker starts, so that the worker
// touches no tree data while the user keeps editing; it sorts the keys and then the caller's list.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Thread.h"
#include "recordfiles/RecordsPerson.h"

class Stamboom;

// The name order of group members: surname, particle, first names (else the call name), birth
// (else baptism) date, birth time, death (else burial) date, person number.
struct PersonNameKey {
  std::string Achternaam, Tussenvoegsel, Voornamen;
  uint32_t Geboorte = 0, Overlijden = 0;
  int32_t Tijd = 0;
  uint32_t Nummer = 0;
  uint32_t Positie = 0;  // in the list the keys were made of

  static PersonNameKey Van(const Stamboom& tree, const PERSOON_REC& persoon, uint32_t positie);
  // -1, 0 or 1.
  static int Compare(const PersonNameKey& a, const PersonNameKey& b);
};

class PersonenInGroep : public TThread {
 public:
  PersonenInGroep(std::vector<PERSOON_REC>& lijst, std::vector<PersonNameKey> sleutels);
  ~PersonenInGroep() override;

 protected:
  void Execute() override;

 private:
  // In place, stopping soon after a stop request.
  void Sort(int lo, int hi);

  std::vector<PERSOON_REC>& lijst_;
  std::vector<PersonNameKey> sleutels_;
};

class ThreadPersonenInGroep {
 public:
  using OnFinished = std::function<void()>;

  ThreadPersonenInGroep() = default;
  ~ThreadPersonenInGroep() { Stop(false); }
  ThreadPersonenInGroep(const ThreadPersonenInGroep&) = delete;
  ThreadPersonenInGroep& operator=(const ThreadPersonenInGroep&) = delete;

  // Group mode: the list becomes the group's members, ordered. False, with nothing started, while
  // a worker is held.
  bool Start(uint32_t groep, std::vector<PERSOON_REC>& lijst, Stamboom& tree, OnFinished klaar);
  // Sort mode: orders the list as it stands.
  bool Start(std::vector<PERSOON_REC>& lijst, Stamboom& tree, OnFinished klaar);
  // From the on-finished callback with `normaal`, first of all; otherwise aborts a running worker
  // (waiting for it) so that its on-finished never comes.
  void Stop(bool normaal);
  bool IsNietGestart() const { return nietGestart_; }

 private:
  bool nietGestart_ = true;
  PersonenInGroep* worker_ = nullptr;
};
