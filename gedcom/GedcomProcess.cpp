// The process pass: the header, every family, then the relation index stored, then every person,
// each record through the reader of its kind that the check pass chose for its line.
#include <functional>
#include <utility>

#include "core/Translate.h"
#include "gedcom/Gedcom.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

// A run of adds opened on the tree and closed however the scope ends, a stop or an exception too.
class AddRun {
 public:
  template <class Begin>
  AddRun(Begin begin, std::function<void()> end) : end_(std::move(end)) {
    begin();
  }
  ~AddRun() { end_(); }
  AddRun(const AddRun&) = delete;
  AddRun& operator=(const AddRun&) = delete;

 private:
  std::function<void()> end_;
};

}  // namespace

void Gedcom::ProcessFile() {
  static const UnicodeString kTitle = u"GEDCOM-bestand verwerken";
  Log(kTitle, 0);
  if (OnStatus) OnStatus(TranslateString(TheTranslate(), kTitle));
  const uint32_t total = PersonCount + FamilyCount;
  uint32_t done = 0;
  if (Lines.empty()) {
    Log(u"Kan GEDCOM-bestand niet verwerken", 1);
    return;
  }
  Cursor = HeadIndex;
  if (Lines.TypeOf(HeadIndex) == ttHEAD && GetLine()) {
    ReadRecord();
  } else {
    Log(u"GEDCOM-bestand heeft geen HEADER record", 1);
  }
  auto records = [&](const std::vector<uint32_t>& lines) {
    for (uint32_t index : lines) {
      // A stop pressed while the events ran takes effect before the next record.
      if (ProcessMessages) ProcessMessages();
      if (State == 2) return;
      Cursor = index;
      GetLine();
      ReadRecord();
      if (OnProgress) OnProgress(total, ++done);
    }
  };
  // The facts are appended and the fact list sorted once, also when the run stops or fails.
  AddRun facts([this] { Tree->Feiten().BeginAddingFacts(); }, [this] { Tree->Feiten().EndAddingFacts(); });
  records(FamLines);
  if (State == 2) return;
  // Entries reserved for links whose pointers did not resolve are dropped before the sort.
  Tree->Relaties().SettleReservedLinks(RelationPos);
  for (const ChildLinkKinds& kinds : PendingChildKinds) {
    individual_.SetChildLinkKinds(kinds.Child, kinds.Family, kinds.Husband, kinds.Father, kinds.Mother);
  }
  PendingChildKinds.clear();
  {
    // The persons are appended and the person list sorted once, also when the run stops or fails.
    // The check pass counted the person records: room for them is made once.
    AddRun persons([this] { Tree->Personen().BeginAddingPersons(PersonCount); },
                   [this] { Tree->Personen().EndAddingPersons(); });
    records(IndiLines);
  }
  if (State == 2) return;
  LogUnreferencedRecords();
  Log(kTitle + u" gereed", 0);
}
