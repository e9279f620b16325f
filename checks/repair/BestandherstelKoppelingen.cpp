// The clean-up's link-file step: every link whose mirror is missing or whose record on either side
// is gone leaves the four link files.
#include "core/Translate.h"
#include "checks/repair/thrBestandherstel.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"

void Bestandherstel::PackJoinFiles() {
  PackJoinFile(Files().fileMateriaalKoppeling, u"Materialenkoppeling");
  PackJoinFile(Files().fileFeitKoppeling, u"Feitenkoppeling");
  PackJoinFile(Files().fileBronKoppeling, u"Bronnenkoppeling");
  PackJoinFile(Files().fileGroepKoppeling, u"Groepenkoppeling");
}

// Position i is examined again after a removal: the entries behind it have moved down.
template <class T>
void Bestandherstel::PackJoinFile(JoinFile<T>& file, const char16_t* label) {
  ShowFile(Tr(label));
  fileMax_ = file.Count();
  filePos_ = 0;
  ShowProgress();
  uint32_t i = 0;
  while (i < file.Count()) {
    filePos_ = i;
    ShowProgress();
    const T link = *file[i];
    const uint32_t before = file.Count();
    const bool whole = IsGeldigeKoppeling(file, link);
    if (file.Count() != before) {
      // The links of a group that is gone went at once, before and behind i: start again.
      i = 0;
      continue;
    }
    if (whole) {
      ++i;
      continue;
    }
    LogFinding(1, u"Bestandsherstel " + file.DisplayName() + u": record verwijderd");
    // A link without its mirror is not found as a pair: it goes by its position.
    if (!file.Del(link)) file.DeleteRange(i, i + 1, false);
    if (file.Count() == before) ++i;  // refused: never examine the same entry for ever
  }
  file.Write();
}

template <class T>
bool Bestandherstel::IsGeldigeKoppeling(const JoinFile<T>& file, T link) {
  return file.ExistsReverse(link) && RecordBestaat(link.ObjectSoort1, link.Id1) &&
         RecordBestaat(link.ObjectSoort2, link.Id2);
}

// The tests read the tree's caches and indexes, never the files. A link to a group that is gone
// takes every link of that group with it, at once.
bool Bestandherstel::RecordBestaat(int32_t kind, uint32_t number) {
  switch (kind) {
    case 0:
      return false;
    case ObjectSoort::Persoon:
      return tree_->Personen().FindPersoonInLijst(number) != nullptr;
    case ObjectSoort::Bron:
      return Files().BronnenLijst.Contains(number);
    case ObjectSoort::Feit:
      return Files().FeitenLijst.Contains(number);
    case ObjectSoort::Materiaal:
      return Files().MateriaalLijst.Contains(number);
    case ObjectSoort::Groep:
      if (!tree_->Groepen().GroepBestaat(number)) Files().fileGroepKoppeling.DelAll(number, ObjectSoort::Groep);
      return true;
    default:
      return true;
  }
}
