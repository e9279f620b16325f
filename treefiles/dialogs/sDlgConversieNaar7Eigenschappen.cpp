// The version-6 tree's properties and bookmarks, carried into the new tree's settings.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/libFile.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Streams.h"
#include "recordfiles/RecordLayout.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "treefiles/dialogs/sDlgConversieNaar7.h"

namespace {

UnicodeString Text8(const char (&field)[StamboomRecord::kTextSize]) {
  return recordlayout::GetAnsiText(field, StamboomRecord::kTextSize);
}

}  // namespace

void TDlgConversie::StoreProperties(const StamboomRecord& oud) {
  StamboomRecord& record = nieuw_->GetStamboomRecord();
  record.PersonCount = oud.PersonCount;
  record.ConversionValue = oud.ConversionValue;
  StamboomSettings& settings = nieuw_->GetSettings();
  settings.Reference = oud.Reference;
  settings.MaxMainScreen = oud.MaxMainScreen;
  settings.MaxRelationScreen = oud.MaxRelationScreen;
  // The limits come from an outside file: kept within what the kinship windows accept.
  settings.ClampLimits();
  settings.SetFilesPath(Text8(oud.MaterialFolder));
  settings.SetAlias(0, Text8(oud.Alias1));
  settings.SetAlias(1, Text8(oud.Alias2));
  settings.SetAlias(2, Text8(oud.Alias3));
  settings.SetAlias(3, Text8(oud.Alias4));
  // The old tree's folders are what its file says, not a choice made here.
  settings.Chosen.Folders.clear();
  settings.Save(nieuw_->GetSettingsPath());
}

// The bookmark file is read from the old tree's folder: a count, then that many person numbers. A
// file shorter than its count gives the bookmarks that it holds.
void TDlgConversie::ConverteerBladwijzers() {
  const UnicodeString bestand = OldFile(u"tb");
  if (!FileSystem::FileExists(bestand)) return;
  SetFileAttributesLogged(bestand, FileSystem::faNormal);
  std::string bytes;
  try {
    TFileStream in(bestand, fmOpenRead | fmShareDenyWrite);
    // Only whole numbers count; the list never needs more than its count says.
    const int64_t size = in.Size();
    bytes.resize(static_cast<size_t>(std::min<int64_t>(size, int64_t(4) * (StamboomSettings::kMaxBladwijzers + 1))));
    bytes.resize(static_cast<size_t>(in.Read(bytes.data(), static_cast<int64_t>(bytes.size()))));
  } catch (const std::exception&) {
    bytes.clear();  // a file that cannot be read gives no bookmarks
  }
  if (bytes.size() >= 4) {
    nieuw_->Personen().LoadPersonenLijst(nullptr);
    uint32_t count = 0;
    std::memcpy(&count, bytes.data(), 4);
    const size_t present = (bytes.size() - 4) / 4;
    StamboomSettings& settings = nieuw_->GetSettings();
    for (size_t i = 0; i < std::min<size_t>(count, present); ++i) {
      uint32_t nummer = 0;
      std::memcpy(&nummer, bytes.data() + 4 + 4 * i, 4);
      PERSOON_REC persoon = nieuw_->Personen().GetPersoonRec(nummer);
      if (persoon.Number == 0) continue;
      settings.Bladwijzers.emplace_back(nummer, nieuw_->Teksten().GetPersoonTekst(persoon, false), 0u, false, true);
    }
  }
  DeleteFileLogged(bestand);
  nieuw_->GetSettings().Save(nieuw_->GetSettingsPath());
}
