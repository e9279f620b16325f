#pragma once
// The open tree's persons in memory: one cached record per live person of the person file, in the
// person order (PersonOrder.h), and beside it the view, the subset that the person list shows and
// that previous and next walk. The view points at the same records and never frees one; only the
// full list owns them.
//
// A record's fields that the order reads never change while it is in the list: a changed person is
// taken out and a new record inserted. Lookups by number use the map, changes a binary search.
// The list takes no lock: the tree's lock covers it (Stamboom::GetLock).
//
// A person inserted while the view is the whole list is appended to both at first, and put at its
// place by the first read of an order after it (or by the next sort, which orders all at once):
// a run of one-at-a-time adds that nothing reads in between then costs one sort, not a search per
// add. That read may come from any of several readers at once; they take turns on a mutex of the
// list's own, and nothing but the order moves, so look-ups by number need no turn.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "recordfiles/GenericList.h"
#include "recordfiles/RecordsPerson.h"
#include "recordfiles/WaitingTail.h"
#include "tree/PersonOrder.h"

class Stamboom;

// The person order as a less-than, holding the tree; the sort columns are read when it is made.
class PersoonLess {
 public:
  explicit PersoonLess(const Stamboom& tree) : order_(tree) {}
  bool operator()(const PERSOON_REC* a, const PERSOON_REC* b) const { return order_.Compare(*a, *b) < 0; }

 private:
  PersonOrder order_;
};

// Room for the person records of a fill of the list, made together: one block where an allocation
// per record would at a million records be mostly the kernel supplying fresh memory piece by piece.
// The records are made and destroyed in place (see objPersonenLijst::AdoptBlock); the memory goes
// with the block.
class PersonRecordBlock {
 public:
  // Room for `count` records, not yet made. Throws std::bad_alloc.
  explicit PersonRecordBlock(size_t count);
  ~PersonRecordBlock();
  PersonRecordBlock(const PersonRecordBlock&) = delete;
  PersonRecordBlock& operator=(const PersonRecordBlock&) = delete;

  // The room of record `index` (below the count).
  void* Room(size_t index) const { return data_ + index * sizeof(PERSOON_REC); }
  bool Holds(const PERSOON_REC* record) const;

 private:
  unsigned char* data_;
  size_t count_;
};

class objPersonenLijst {
 public:
  explicit objPersonenLijst(Stamboom* tree) : tree_(tree) { list_.SetFreeRecord(&FreeRecord, this); }
  ~objPersonenLijst() { Clear(); }
  objPersonenLijst(const objPersonenLijst&) = delete;
  objPersonenLijst& operator=(const objPersonenLijst&) = delete;

  // Frees every record; empties the list and the view.
  void Clear();
  // Appends without sorting (filling, always followed by Sort) and takes ownership. A number the
  // list holds already is refused (false) and the record stays the caller's.
  bool Add(PERSOON_REC* record);
  // Inserts at the sorted place of the list and of the view and takes ownership; refused (false,
  // the record the caller's) for a number the list holds already.
  bool Insert(PERSOON_REC* record);
  // Appends to the list and the view without sorting (a run of adds that ends with one Sort) and
  // takes ownership; refused (false, the record the caller's) for a number the list holds already.
  bool Append(PERSOON_REC* record);
  // Takes the block whose records the Adds of a fill will hand over; it goes at the next Clear.
  // Throws std::bad_alloc with the block still the caller's.
  void AdoptBlock(std::unique_ptr<PersonRecordBlock>&& block) {
    blocks_.reserve(blocks_.size() + 1);
    blocks_.push_back(std::move(block));
  }
  // Frees a record the list owned (one that Release answered, or that Add refused): a record made
  // in an adopted block is destroyed in place, any other deleted.
  void Free(PERSOON_REC* record) const;
  // Makes room in the list and the view for `more` records to come (a hint before a run of appends).
  void Reserve(uint32_t more);
  // Takes the person with the record's number out of the view and the list and frees the list's
  // record. Found by the order, or, when the order has moved since the last sort, wherever it is.
  void Remove(const PERSOON_REC* record);
  // Takes it out of both without freeing: the caller owns the record it answers (null when absent).
  PERSOON_REC* Release(uint32_t number);
  // Sorts the list; the view is sorted with it, or, when it is empty or as large as the list and
  // `view` is set, made equal to the list again.
  void Sort(bool view);

  // The highest person number plus 1; 1 for an empty list.
  uint32_t GetNieuwNummer() const { return list_.NewId(); }
  // A copy of the cached record in its publishable form on the calling thread (the privacy decision
  // with rewriting), or an empty record (number 0).
  PERSOON_REC GetPersoon(uint32_t number) const;
  // The cached record itself, or null.
  PERSOON_REC* FindPersoon(uint32_t number) const { return list_.Get(number); }
  void PrefetchLookup(uint32_t number) const { list_.PrefetchLookup(number); }
  uint32_t Count() const {
    Order();
    return list_.Count();
  }
  uint32_t CountView() const {
    Order();
    return view_.Count();
  }
  // The record at a position of the whole list; a position not below Count throws.
  PERSOON_REC* GetItem(uint32_t position) const {
    Order();
    return list_[position];
  }
  // The record at a position of the view; a position not below CountView throws.
  PERSOON_REC* GetViewItem(uint32_t position) const {
    Order();
    return view_[position];
  }
  // Where the record stands, or would stand, in the view; the last position when every record
  // comes before it, -1 for an empty view.
  int GetPositie(const PERSOON_REC* record) const;
  // Whether the view holds the person.
  bool IsInFilter(uint32_t number) const { return view_.Contains(number); }
  // The view becomes the whole list.
  void ResetFilter();
  void ClearView() {
    Order();
    ++changes_;
    view_.clear(false);
  }
  // Into the view at its place, unless the view holds the number already.
  void AddToView(PERSOON_REC* record);
  void RemoveFromView(const PERSOON_REC* record);

  // Stores the reference number (sign-extended) in the cached person with the record's number, which
  // recomputes its kinship class; a person outside the list is left alone. The order is not kept:
  // the caller sorts again afterwards.
  void SetReferentieNummer(const PERSOON_REC& record, int32_t nummer);

  // Whether the list and the view are each in person order and hold what their maps hold, the
  // view only records of the list.
  bool IsConsistent() const;

  // Raised by every change of the list, the view or a record's kinship, and by every sort.
  uint64_t GetChangeCount() const { return changes_; }

 private:
  // Puts the persons appended out of order at their places, unless none waits.
  // A read that the ordering itself makes (the order reading the tree) takes the list as it stands.
  void Order() const {
    waiting_.Order([this](uint32_t waiting) { PlaceWaiting(waiting); });
  }
  void PlaceWaiting(uint32_t waiting) const;
  // Sorts the list, and the view with it when asked (see Sort), without the waiting check.
  void SortNow(bool view) const;
  static void FreeRecord(PERSOON_REC* record, const void* list) { static_cast<const objPersonenLijst*>(list)->Free(record); }

  uint64_t changes_ = 0;
  Stamboom* tree_;
  // Only the order of these changes in a const member, in the turn of waiting_.
  mutable GenericList<PERSOON_REC> list_;
  mutable GenericList<PERSOON_REC> view_;
  // The persons at the end of both that were appended in place of an insertion.
  WaitingTail waiting_;
  // Where the records of the fills since the last Clear were made.
  std::vector<std::unique_ptr<PersonRecordBlock>> blocks_;
};
