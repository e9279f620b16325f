/*
 * Sorts persons by name on a worker thread that reads only keys made beforehand. Both starts end
 * in one that turns every record into a key with its position; the worker sorts the keys and then
 * rebuilds the list from those positions. One worker is held at a time, until Stop lets it go,
 * after its normal end or by aborting it. The caller's list is shared by reference, so it must
 * outlive the worker and stay untouched until then.
 */
#include "groups/thrPersonenInGroep.h"

#include <utility>

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "groups/GroepSetOperaties.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/TreeTexts.h"

namespace {

// Ignore case and diacritics; digits compare as numbers.
constexpr unsigned kNaamVlaggen = nsStringTool::IgnoreCase | nsStringTool::IgnoreDiacritics;

std::string Sleutel(const Stamboom& tree, orvf pool, uint32_t id) {
  return nsStringTool::SortKey(PoolText(&tree, pool, id), kNaamVlaggen);
}

template <class T>
int Drie(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

PersonNameKey PersonNameKey::Van(const Stamboom& tree, const PERSOON_REC& p, uint32_t positie) {
  PersonNameKey k;
  k.Achternaam = Sleutel(tree, orvfAchternaam, p.Surname);
  k.Tussenvoegsel = Sleutel(tree, orvfTussenvoegsel, p.NamePrefix);
  k.Voornamen = Sleutel(tree, orvfVoornaam, p.FirstNames != 0 ? p.FirstNames : p.CallName);
  k.Geboorte = PackedDate::CompareKey(p.BirthDate != 0 ? p.BirthDate : p.BaptismDate);
  k.Tijd = static_cast<int32_t>(p.BirthTime);
  k.Overlijden = PackedDate::CompareKey(p.DeathDate != 0 ? p.DeathDate : p.BurialDate);
  k.Nummer = p.Number;
  k.Positie = positie;
  return k;
}

// The first differing field decides, so the order of these lines is the sort order. The number
// comes last to separate namesakes with equal dates; 0 remains for keys with the same number.
int PersonNameKey::Compare(const PersonNameKey& a, const PersonNameKey& b) {
  if (int c = Drie(a.Achternaam, b.Achternaam)) return c;
  if (int c = Drie(a.Tussenvoegsel, b.Tussenvoegsel)) return c;
  if (int c = Drie(a.Voornamen, b.Voornamen)) return c;
  if (int c = Drie(a.Geboorte, b.Geboorte)) return c;
  if (int c = Drie(a.Tijd, b.Tijd)) return c;
  if (int c = Drie(a.Overlijden, b.Overlijden)) return c;
  return Drie(a.Nummer, b.Nummer);
}

PersonenInGroep::PersonenInGroep(std::vector<PERSOON_REC>& lijst, std::vector<PersonNameKey> sleutels)
    : lijst_(lijst), sleutels_(std::move(sleutels)) {}

PersonenInGroep::~PersonenInGroep() {
  Terminate();
  if (!Suspended()) WaitFor();
}

void PersonenInGroep::Execute() {
  if (Terminated() || sleutels_.size() < 2) return;
  Sort(0, static_cast<int>(sleutels_.size()) - 1);
  // An aborted sort leaves the keys half ordered, so the list then stays as it was.
  if (Terminated()) return;
  std::vector<PERSOON_REC> sorted;
  sorted.reserve(lijst_.size());
  // Positie still refers to the unsorted list, hence the second vector: positions 2, 0, 1 put the
  // old third person first.
  for (const PersonNameKey& k : sleutels_) sorted.push_back(lijst_[k.Positie]);
  lijst_.swap(sorted);
}

void PersonenInGroep::Sort(int lo, int hi) {
  // An explicit stack keeps a long sorted run from nesting deeply.
  std::vector<std::pair<int, int>> ranges{{lo, hi}};
  while (!ranges.empty() && !Terminated()) {
    auto [l, h] = ranges.back();
    ranges.pop_back();
    if (l >= h) continue;
    // A copy, because the swaps below move the keys and a reference could change value halfway
    // through the partition.
    const PersonNameKey pivot = sleutels_[static_cast<size_t>((l + h) / 2)];
    int i = l, j = h;
    while (i <= j && !Terminated()) {
      while (PersonNameKey::Compare(sleutels_[static_cast<size_t>(i)], pivot) < 0) ++i;
      while (PersonNameKey::Compare(sleutels_[static_cast<size_t>(j)], pivot) > 0) --j;
      // Equality counts too: when i and j meet on a key equal to the pivot, both must step past it
      // or the loop would not end.
      if (i <= j) {
        if (i != j) std::swap(sleutels_[static_cast<size_t>(i)], sleutels_[static_cast<size_t>(j)]);
        ++i;
        --j;
      }
    }
    ranges.emplace_back(l, j);
    ranges.emplace_back(i, h);
  }
}

bool ThreadPersonenInGroep::Start(uint32_t groep, std::vector<PERSOON_REC>& lijst, Stamboom& tree, OnFinished klaar) {
  // Tested before the list is cleared, since a held worker may still be sorting that same list.
  if (!nietGestart_ || worker_) return false;
  lijst.clear();
  for (uint32_t nummer : GroepLeden(tree, groep)) lijst.push_back(tree.Personen().GetPersoonRec(nummer));
  return Start(lijst, tree, std::move(klaar));
}

bool ThreadPersonenInGroep::Start(std::vector<PERSOON_REC>& lijst, Stamboom& tree, OnFinished klaar) {
  if (!nietGestart_ || worker_) return false;
  std::vector<PersonNameKey> sleutels;
  sleutels.reserve(lijst.size());
  for (uint32_t i = 0; i < lijst.size(); ++i) sleutels.push_back(PersonNameKey::Van(tree, lijst[i], i));
  worker_ = new PersonenInGroep(lijst, std::move(sleutels));
  worker_->SetOnTerminate([klaar = std::move(klaar)](TThread*) {
    if (klaar) klaar();
  });
  worker_->SetFreeOnTerminate(true);
  nietGestart_ = false;
  worker_->Start();
  return true;
}

void ThreadPersonenInGroep::Stop(bool normaal) {
  if (normaal) {
    // The worker frees itself now that its thread has ended.
    nietGestart_ = true;
    // Lets the finished callback start a next sort, which Start refuses while this pointer is set.
    worker_ = nullptr;
    return;
  }
  if (nietGestart_) return;
  nietGestart_ = true;
  PersonenInGroep* worker = std::exchange(worker_, nullptr);
  if (!worker) return;
  worker->SetOnTerminate(nullptr);
  // Ownership comes back to this method: without self-freeing, the object is still there for
  // WaitFor and the delete.
  worker->SetFreeOnTerminate(false);
  worker->Terminate();
  worker->Start();
  worker->WaitFor();
  delete worker;
}
