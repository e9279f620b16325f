// The converters of the version-6 text lists, the notes tree and the group lists.
#include <cstring>
#include <exception>

#include "core/Translate.h"
#include "core/libFile.h"
#include "core/sFrmLog.h"
#include "model/AantekeningFile.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Streams.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "recordfiles/AantekeningVersie6.h"
#include "recordfiles/TreeNodes.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "tree/TreeRepairFiles.h"
#include "treefiles/dialogs/sDlgConversieNaar7.h"

namespace {

// The first word of each group block in the list file. A different value at that place means the
// reader has lost the block boundaries, and reading stops.
constexpr uint32_t kGroepTag = 0x07E3C1B2;
constexpr const char16_t* kGroepCorrupt = u"Groepbestand corrupt";

// File sizes and stream positions are 64-bit, while the progress bar takes an int. Maximum and
// position are clamped alike, so beyond INT32_MAX bytes the bar simply stays full.
int ClampToInt(int64_t value) { return value > INT32_MAX ? INT32_MAX : static_cast<int>(value); }

// One u32 of the group list; a short read is damage.
uint32_t ReadWord(TStream& in) {
  uint32_t word = 0;
  if (in.Read(&word, sizeof word) != static_cast<int64_t>(sizeof word)) throw EReadError(kGroepCorrupt);
  return word;
}

}  // namespace

void TDlgConversie::ConverteerTekstlijst(const UnicodeString& code, uint32_t nummer, const UnicodeString& naam,
                                         TxtFile<char16_t>& doel) {
  SetBestandLabel(naam);
  Log(UnicodeString(), false);
  Log(Format(u"Converteer %s", naam), true);
  const UnicodeString bestand = OldFile(code);
  // An old tree may lack a list. The total progress still takes its step, so the overall bar
  // reaches its end.
  if (!FileSystem::FileExists(bestand)) {
    StepTotaal();
    return;
  }
  TxtFile<char> oud(bestand, UnicodeString(), true);
  // The version-6 rule: an empty list of kind 2 is case-sensitive, every other one not.
  oud.Init(nummer, nummer == 2);
  const uint32_t count = oud.getCount();
  ProgressBestand->SetMax(ClampToInt(count));
  ProgressBestand->SetPosition(0);
  for (uint32_t i = 0; i < count; ++i) {
    Pump();
    uint32_t id = 0;
    uint32_t link = 0;
    const UnicodeString tekst = CodePage::FromCp1252(oud.getTextByIdPos(static_cast<int>(i), id, link));
    // The old id and link go along with the text, so records that refer to a text by its id still
    // find it in the new pool. An empty text is skipped silently; a result of 0 for a non-empty
    // one counts as dropped.
    if (!tekst.IsEmpty() && doel.AppendWithId(tekst.c_str(), id, link) == 0) Dropped();
    if (DebugLogging) {
      Log(UnicodeString(), false);
      Log(Format(u"  Tekst oud: %s", tekst) + u"\r\n" + Format(u"Tekst nieuw: %s", doel.getText(id)), false);
    }
    // The setting is copied once, in the first pass. An old list without texts therefore leaves
    // the setting of `doel` as it was.
    if (i == 0) doel.SetCaseSensitive(oud.IsCaseSensitive());
    StepBestand();
  }
  oud.close();
  StepTotaal();
}

// The notes tree is carried in memory from the old file (8-bit titles) to the new one.
void TDlgConversie::ConverteerAantekeningen() {
  if (GetFileSize64(OldFile(u"aa")) != 0) {
    SetBestandLabel(u"aantekeningen");
    ProgressBestand->SetMax(2);
    ProgressBestand->SetPosition(0);
    NotesTree tree;
    AantekeningVersie6::Load(tree, OldFile(u"at"));
    ProgressBestand->SetPosition(1);
    // The file object works on the tree through a pointer. `tree` is declared first and so
    // outlives it.
    AantekeningFile nieuw(nieuw_, &tree);
    // A failed write is thrown to the caller, and the step of the total progress is then not made.
    if (!nieuw.Save()) throw EWriteError(Tr(u"Kan het aantekeningenbestand niet schrijven"));
  }
  ProgressBestand->SetPosition(2);
  StepTotaal();
}

void TDlgConversie::ConverteerGroeplijst(const UnicodeString& bestand) {
  Log(UnicodeString(), false);
  Log(u"Groeplijsten: begin conversie", true);
  SetBestandLabel(u"groeplijsten");
  TreeRepairFiles(*nieuw_).fileGroepIdx.Read();
  // Opening the file is inside the try as well, so a group list that cannot be opened ends as a
  // log line and the conversion goes on. Links added before an error stay in the new tree.
  try {
    TFileStream in(bestand, fmOpenRead | fmShareDenyWrite);
    const int64_t size = in.Size();
    ProgressBestand->SetMax(ClampToInt(size));
    ProgressBestand->SetPosition(0);
    while (in.Position() < size) {
      // A block is three words, tag, group number and member count, followed by that many person
      // numbers: a group of 3 members takes 24 bytes.
      const uint32_t tag = ReadWord(in);
      const uint32_t groep = ReadWord(in);
      const uint32_t leden = ReadWord(in);
      // A count that the rest of the file cannot hold is damage, not a reason to read on.
      if (tag != kGroepTag || leden > (size - in.Position()) / 4) throw EReadError(kGroepCorrupt);
      // Looked up once per block. For an unknown group the members are still read below, because
      // skipping them would leave the stream short of the next tag.
      const bool bestaat = groep != 0 && nieuw_->Groepen().GetGroep(groep).Number != 0;
      for (uint32_t i = 0; i < leden; ++i) {
        const uint32_t persoon = ReadWord(in);
        // Person number 0 and numbers that the new tree does not know are passed over, so no link
        // points at a missing person. The persons must therefore be in the new tree before this
        // runs.
        if (bestaat && persoon != 0 && nieuw_->Personen().GetPersoonRec(persoon).Number != 0) {
          nieuw_->Groepen().AddGroepKoppeling(persoon, 1, groep);
        }
        ProgressBestand->SetPosition(ClampToInt(in.Position()));
      }
      Pump();
    }
  } catch (const std::exception& e) {
    Diag::SendException(u"TDlgConversie::ConverteerGroeplijst", e);
    Log(u"[FOUT] " + UnicodeString::FromUtf8(e.what()), true);
  }
  Log(u"Groeplijsten: einde conversie", true);
  StepTotaal();
}
