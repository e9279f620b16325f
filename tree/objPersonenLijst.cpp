#include "tree/objPersonenLijst.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/runtime/LargeMemory.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPublicatie.h"

PersonRecordBlock::PersonRecordBlock(size_t count)
    : data_(static_cast<unsigned char*>(::operator new(count * sizeof(PERSOON_REC)))), count_(count) {
  LargeMemory::AdviseHugePages(data_, count * sizeof(PERSOON_REC));
  LargeMemory::Populate(data_, count * sizeof(PERSOON_REC));
}

PersonRecordBlock::~PersonRecordBlock() { ::operator delete(data_); }

bool PersonRecordBlock::Holds(const PERSOON_REC* record) const {
  const auto at = reinterpret_cast<uintptr_t>(record);
  const auto begin = reinterpret_cast<uintptr_t>(data_);
  return at >= begin && at < begin + count_ * sizeof(PERSOON_REC);
}

void objPersonenLijst::Clear() {
  ++changes_;
  waiting_.Reset();
  view_.clear(false);
  list_.clear(true);
  blocks_.clear();
}

void objPersonenLijst::Free(PERSOON_REC* record) const {
  const bool inBlock = std::any_of(blocks_.begin(), blocks_.end(), [record](const auto& b) { return b->Holds(record); });
  if (inBlock) {
    record->~PERSOON_REC();
  } else {
    delete record;
  }
}

bool objPersonenLijst::Add(PERSOON_REC* record) {
  Order();
  ++changes_;
  return list_.Add(record) != nullptr;
}

bool objPersonenLijst::Insert(PERSOON_REC* record) {
  // A view as large as the list is the list: the record goes to the same place in both.
  const bool whole = view_.Count() == list_.Count();
  if (whole && !list_.Contains(record->Number)) {
    ++changes_;
    list_.Add(record);
    view_.Add(record);
    waiting_.Add();
    return true;
  }
  Order();
  ++changes_;
  const PersoonLess less(*tree_);
  const int position = list_.insert(record, less);
  if (position < 0) return false;
  if (whole) {
    view_.insertAt(static_cast<uint32_t>(position), record);
  } else {
    view_.insert(record, less);
  }
  return true;
}

bool objPersonenLijst::Append(PERSOON_REC* record) {
  Order();
  ++changes_;
  if (!list_.Add(record)) return false;
  view_.Add(record);
  return true;
}

void objPersonenLijst::Reserve(uint32_t more) {
  list_.Reserve(list_.Count() + more);
  view_.Reserve(view_.Count() + more);
}

void objPersonenLijst::Remove(const PERSOON_REC* record) {
  Order();
  ++changes_;
  const PersoonLess less(*tree_);
  view_.remove(record, less, false);
  list_.remove(record, less, true);
}

PERSOON_REC* objPersonenLijst::Release(uint32_t number) {
  Order();
  ++changes_;
  PERSOON_REC* record = list_.Get(number);
  if (!record) return nullptr;
  const PersoonLess less(*tree_);
  view_.remove(record, less, false);
  list_.remove(record, less, false);
  return record;
}

void objPersonenLijst::Sort(bool view) {
  ++changes_;
  // The waiting persons are in the list already: the sort puts them at their places too.
  waiting_.OrderAll([&] { SortNow(view); });
}

void objPersonenLijst::SortNow(bool view) const {
  const PersonOrder order(*tree_);
  const std::vector<PERSOON_REC*> sorted = order.Sort(list_.Records());
  list_.SetOrder(sorted);
  if (view_.Count() != 0 && view_.Count() != list_.Count()) {
    // The view in the same order: the sorted list, keeping the view's records.
    std::vector<PERSOON_REC*> shown;
    shown.reserve(view_.Count());
    for (PERSOON_REC* record : sorted) {
      if (view_.Contains(record->Number)) shown.push_back(record);
    }
    view_.SetOrder(std::move(shown));
    return;
  }
  if (!view) return;
  // A view as large as the list holds the list's records: taking the new order is the copy
  // without building its maps again.
  if (view_.Count() != 0) {
    view_.SetOrder(sorted);
  } else {
    view_ = list_;
  }
}

void objPersonenLijst::PlaceWaiting(uint32_t waiting) const {
  // Only the whole view takes waiting persons, so both end in the same ones.
  if (WaitingTail::SortsWhole(waiting, list_.Count())) {
    SortNow(true);
    return;
  }
  view_.TakeTail(waiting);
  const PersoonLess less(*tree_);
  for (PERSOON_REC* record : list_.TakeTail(waiting)) view_.PlaceAt(list_.PlaceInOrder(record, less), record);
}

PERSOON_REC objPersonenLijst::GetPersoon(uint32_t number) const {
  const PERSOON_REC* record = list_.Get(number);
  if (!record) return PERSOON_REC();
  PERSOON_REC copy = *record;
  // With the filter off every record is published as it is; the reason is decided where it is
  // shown, so none is stored here for every relative of every person.
  if (nsOrvelinSettings::PreferencesPrivacy.Active) tree_->Publicatie().IsPubliceerbaar(copy, true);
  return copy;
}

int objPersonenLijst::GetPositie(const PERSOON_REC* record) const {
  Order();
  return view_.pos(record, PersoonLess(*tree_));
}

void objPersonenLijst::ResetFilter() {
  Order();
  ++changes_;
  view_ = list_;
}

void objPersonenLijst::AddToView(PERSOON_REC* record) {
  Order();
  ++changes_;
  if (view_.Contains(record->Number)) return;
  view_.insert(record, PersoonLess(*tree_));
}

void objPersonenLijst::RemoveFromView(const PERSOON_REC* record) {
  Order();
  ++changes_;
  view_.remove(record, PersoonLess(*tree_), false);
}

bool objPersonenLijst::IsConsistent() const {
  Order();
  const PersonOrder order(*tree_);
  auto inOrder = [&](const GenericList<PERSOON_REC>& list) {
    const std::vector<PERSOON_REC*>& sequence = list.Records();
    for (size_t i = 0; i < sequence.size(); ++i) {
      if (list.Get(sequence[i]->Number) != sequence[i]) return false;
      if (i > 0 && order.Compare(*sequence[i - 1], *sequence[i]) >= 0) return false;
    }
    return true;
  };
  if (!inOrder(list_) || !inOrder(view_)) return false;
  for (const PERSOON_REC* record : view_.Records()) {
    if (list_.Get(record->Number) != record) return false;
  }
  return true;
}

void objPersonenLijst::SetReferentieNummer(const PERSOON_REC& record, int32_t nummer) {
  ++changes_;
  PERSOON_REC* cached = list_.Get(record.Number);
  if (!cached) return;
  const auto extended = static_cast<uint64_t>(static_cast<int64_t>(nummer));
  cached->SetReferentieNummer(static_cast<uint32_t>(extended), static_cast<uint32_t>(extended >> 32));
}
