#pragma once
// The media objects of one person for a report run, in the order of the person's material list:
// a circular doubly linked list that owns its nodes and their objects. The loaders append to what
// the list holds.
#include <cstdint>

#include "model/Memo.h"

class Stamboom;

struct MemoNode {
  MemoNode* next;
  MemoNode* previous;
  Memo* item;  // owned by the list
};

class MemoList {
 public:
  // Wanted media kind of the loaders that select by kind: 0 to 3 one kind, this one all four.
  static constexpr uint32_t kAllKinds = 4;

  explicit MemoList(Stamboom* tree) : tree_(tree) {}
  ~MemoList() { Clear(); }
  MemoList(const MemoList&) = delete;
  MemoList& operator=(const MemoList&) = delete;

  // Appends a node holding `item`, which the list then owns.
  void Add(Memo* item);
  uint32_t Count() const { return count_; }
  void Clear();

  // Typed objects for the person's material of the wanted kind whose publish flag equals
  // `publish`: MemoPhoto for pictures, MemoText, MemoMovie, MemoSound for the others.
  void LoadForPersoon(uint32_t persoon, uint32_t mediaKind, bool publish);
  // The same selection as plain Memo objects.
  void LoadMemosForPersoon(uint32_t persoon, uint32_t mediaKind, bool publish);
  // A plain Memo object for every item of the person of kinds 0 to 3, whatever its publish flag.
  void LoadAllMaterialForPersoon(uint32_t persoon);

  MemoNode* Head() const { return head_; }
  MemoNode* Tail() const { return tail_; }

 private:
  enum class Made { Typed, Plain };
  // `mediaKind` and `publish` select unless `all`.
  void Load(uint32_t persoon, uint32_t mediaKind, bool publish, bool all, Made made);

  MemoNode* head_ = nullptr;
  MemoNode* tail_ = nullptr;
  uint32_t count_ = 0;
  Stamboom* tree_;
};
