#include "treefiles/thrStamboomzoeker.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <exception>

#include "core/Translate.h"
#include "core/libFile.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/CrashHandler.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/ZipFile.h"
#include "treefiles/BoomVersie.h"

namespace {

constexpr const char16_t* kPseudoMappen[] = {u"/proc", u"/sys", u"/dev", u"/run"};

bool IsPseudoMap(const UnicodeString& map) {
  const std::u16string_view path = map.view();
  for (std::u16string_view pseudo : kPseudoMappen) {
    if (path == pseudo || (path.starts_with(pseudo) && path.substr(pseudo.size()).starts_with(u"/"))) return true;
  }
  return false;
}

UnicodeString Pad(const UnicodeString& map, const UnicodeString& naam) {
  return map.view().ends_with(u"/") ? map + naam : map + u"/" + naam;
}

UnicodeString Extensie(const UnicodeString& naam) { return ExtractFileExt(naam).LowerCase(); }

// The last part of a member name, whichever separator the archive used.
UnicodeString KaleNaam(const UnicodeString& naam) {
  const std::u16string_view v = naam.view();
  const size_t cut = v.find_last_of(u"/\\");
  return cut == std::u16string_view::npos ? naam : UnicodeString(std::u16string(v.substr(cut + 1)));
}

// At most `count` bytes from the start of a file; empty when it cannot be read.
std::string LeesBegin(const UnicodeString& path, size_t count) {
  try {
    TFileStream in(path, fmOpenRead | fmShareDenyNone);
    std::string bytes(count, '\0');
    bytes.resize(static_cast<size_t>(std::max<int64_t>(0, in.Read(bytes.data(), static_cast<int64_t>(count)))));
    return bytes;
  } catch (const std::exception&) {
    return std::string();
  }
}

// The folder "Genealogie" beside a tree, found whatever its case.
UnicodeString GenealogieMap(const UnicodeString& map) {
  std::vector<FileSystem::FolderEntry> entries;
  FileSystem::ListFolder(map, entries);
  for (const FileSystem::FolderEntry& e : entries) {
    if (e.Kind == FileSystem::EntryKind::Folder && e.Name.LowerCase() == u"genealogie") return Pad(map, e.Name);
  }
  return Pad(map, u"Genealogie");
}

// The name of a version-3 person file: "_sp.qvf" for 3.4, ".sp" before it.
UnicodeString OudPersoonBestand(const UnicodeString& naam, const boomversie::Versie& versie) {
  return GetNameWithoutExtension(naam) + (versie.VergelijkHoofd(3, 4) == 0 ? u"_sp.qvf" : u".sp");
}

FinderRow BoomRegel(const UnicodeString& naam, const boomversie::Versie& versie, int64_t grootte,
                    uint32_t personen, bool inKopie) {
  FinderRow regel;
  regel.Naam = naam;
  regel.Versie = versie.GetText(u"-");
  if (grootte == 0) {
    regel.Soort = Tr(u"Fout");
    regel.Personen = u"-";
    return regel;
  }
  const bool test = versie.IsBeta();
  regel.Soort = inKopie ? Tr(test ? u"TEST-Veiligh.Kopie" : u"Veiligh.Kopie") : Tr(test ? u"TEST-Stamboom" : u"Stamboom");
  regel.Personen = IntToStr(personen);
  return regel;
}

}  // namespace

ZoekHet::ZoekHet(FinderWindow& venster, FinderRequest opdracht) : window_(venster), request_(std::move(opdracht)) {}

ZoekHet::~ZoekHet() {
  Terminate();
  if (!Suspended()) WaitFor();
}

void ZoekHet::Execute() {
  CrashHandler::RegisterThreadName("Stamboomzoeker");
  try {
    Zoek();
  } catch (const std::exception& e) {
    // Whatever went wrong, the window gets its controls back.
    Diag::SendException(u"ZoekHet::Execute", e);
  }
  Status(Tr(u"Klaar"));
  Synchronize([this] {
    window_.ToonMap(IntToStr(window_.RowCount()) + u" " + Tr(u"bestanden gevonden."));
    window_.Klaar();
  });
}

void ZoekHet::Zoek() {
  for (const UnicodeString& root : request_.Mappen) {
    if (Terminated()) return;
    Status(Tr(u"Zoekt"));
    ZoekMap(root, root);
  }
}

void ZoekHet::ZoekMap(const UnicodeString& map, const UnicodeString& root) {
  if (IsPseudoMap(map) && map != root) return;
  Map(map);
  std::vector<FileSystem::FolderEntry> entries;
  if (!FileSystem::ListFolder(map, entries)) {
    // A folder this user may not read is passed over; the search goes on.
    FrmLog->Write(u"Stamboomzoeker: kan map " + map + u" niet lezen");
    return;
  }
  auto files = [&](auto&& pick, auto&& analyse) {
    for (const FileSystem::FolderEntry& e : entries) {
      if (Terminated()) return;
      if (e.Kind == FileSystem::EntryKind::File && pick(e.Name)) analyse(Pad(map, e.Name));
    }
  };
  if (request_.Orvelin) {
    files([](const UnicodeString& n) { return n.LowerCase().view().starts_with(u"orvelin"); },
          [&](const UnicodeString& f) { analiseer_programma(f, map); });
  }
  if (request_.Stambomen) {
    for (const char16_t* ext : {u".qvd", u".orvf"}) {
      files([ext](const UnicodeString& n) { return Extensie(n) == ext; },
            [&](const UnicodeString& f) { analiseer_stamboom(f, map); });
    }
  }
  if (request_.Veiligkopie) {
    files([](const UnicodeString& n) { return Extensie(n) == u".qvx"; },
          [&](const UnicodeString& f) { analiseer_vk(f); });
  }
  for (const FileSystem::FolderEntry& e : entries) {
    if (Terminated()) return;
    // Links are never entered (a loop stays a loop); other file systems are not searched.
    if (e.Kind != FileSystem::EntryKind::Folder || e.Name.view().starts_with(u".")) continue;
    const UnicodeString sub = Pad(map, e.Name);
    if (!FileSystem::SameDevice(root, sub)) continue;
    ZoekMap(sub, root);
  }
}

void ZoekHet::analiseer_stamboom(const UnicodeString& file, const UnicodeString& toonMap) {
  const std::string kop = LeesBegin(file, boomversie::kKopGrootte);
  if (!boomversie::IsBoomMagic(kop)) return;
  const boomversie::Versie versie = boomversie::ReadVersion(kop);
  const UnicodeString naam = ExtractFileName(file);
  int64_t grootte = 0;
  uint32_t personen = 0;
  // A tree record whose version cannot be read still holds the count: the layout goes by the magic.
  if (versie.VergelijkHoofd(3, 4) > 0 || (!versie.Leesbaar && boomversie::HasTreeRecord(kop))) {
    grootte = std::max<int64_t>(0, FileSystem::FileSize(file));
    personen = boomversie::PersonenInRecord(kop);
  } else {
    const UnicodeString sp = Pad(GenealogieMap(ExtractFileDir(file)), OudPersoonBestand(naam, versie));
    grootte = FileSystem::FileExists(sp) ? std::max<int64_t>(0, FileSystem::FileSize(sp)) : 0;
    personen = boomversie::PersonenInOudBestand(LeesBegin(sp, 20), grootte);
  }
  FinderRow regel = BoomRegel(naam, versie, grootte, personen, false);
  regel.Datum = BestandsDatum(file);
  regel.Map = toonMap;
  AddRow(regel);
}

// A backup is described from the first bytes of its first tree member, inflated in memory; a
// backup that cannot be read that way gets the fallback row.
void ZoekHet::analiseer_vk(const UnicodeString& file) {
  TZipFile zip;
  try {
    // The row of a backup's tree names the backup itself in "Map".
    if (zip.TryOpenRead(file) && AnalyseerKopie(zip, file)) return;
    if (zip.IsOpen()) return;  // a readable archive without a tree member gives no row
  } catch (const std::exception& e) {
    Diag::SendException(u"ZoekHet::analiseer_vk", e);
  }
  FinderRow regel;
  const UnicodeString naam = ExtractFileName(file);
  regel.Naam = naam.SubString(1, std::max(0, naam.Length() - 4));
  regel.Soort = Tr(u"Veiligh.Kopie");
  regel.Versie = u"-";
  regel.Personen = u"-";
  regel.Datum = BestandsDatum(file);
  // The backup file itself, so that opening and deleting the row reach it.
  regel.Map = file;
  AddRow(regel);
}

bool ZoekHet::AnalyseerKopie(TZipFile& zip, const UnicodeString& file) {
  for (size_t i = 0; i < zip.Count(); ++i) {
    const UnicodeString naam = KaleNaam(zip.GetMember(i).Name);
    const UnicodeString ext = Extensie(naam);
    if (ext != u".qvd" && ext != u".orvf") continue;
    const std::string kop = zip.ReadStart(i, boomversie::kKopGrootte);
    if (!boomversie::IsBoomMagic(kop)) return false;
    const boomversie::Versie versie = boomversie::ReadVersion(kop);
    int64_t grootte = std::max<int64_t>(0, static_cast<int64_t>(zip.GetMember(i).Size));
    uint32_t personen = boomversie::PersonenInRecord(kop);
    if (versie.VergelijkHoofd(3, 4) <= 0 && (versie.Leesbaar || !boomversie::HasTreeRecord(kop))) {
      const UnicodeString sp = OudPersoonBestand(naam, versie).LowerCase();
      grootte = 0;
      personen = 0;
      for (size_t j = 0; j < zip.Count(); ++j) {
        if (KaleNaam(zip.GetMember(j).Name).LowerCase() != sp) continue;
        grootte = std::max<int64_t>(0, static_cast<int64_t>(zip.GetMember(j).Size));
        personen = boomversie::PersonenInOudBestand(zip.ReadStart(j, 20), grootte);
      }
    }
    FinderRow regel = BoomRegel(naam, versie, grootte, personen, true);
    regel.Datum = BestandsDatum(file);
    regel.Map = file;
    AddRow(regel);
    return true;
  }
  return false;
}

void ZoekHet::analiseer_programma(const UnicodeString& file, const UnicodeString& map) {
  const UnicodeString naam = ExtractFileName(file);
  const UnicodeString ext = ExtractFileExt(naam);
  if (ext != u".exe" && ext != u".chm" && ext != u".cfg" && ext != u".ini" && ext != u".iniprogram") return;
  const UnicodeString lower = naam.LowerCase();
  UnicodeString soort;
  UnicodeString versie;
  if (lower == u"orvelin.exe") {
    // Program files of this platform carry no version resource: the version is unreadable.
    soort = u"Programma";
    versie = u"-";
  } else if (lower == u"orvelin.chm") {
    soort = u"Helpbestand";
  } else if (lower == u"orvelin.cfg" || lower == u"orvelin.ini" || lower == u"orvelin.iniprogram") {
    soort = u"Configuratie";
  } else {
    UnicodeString rest = naam.SubString(8, naam.Length());
    if (rest.Length() > 4) rest = rest.SubString(1, rest.Length() - 4);
    if (rest.IsEmpty() || rest.Length() > 4 || rest[1] < u'0' || rest[1] > u'5') return;
    soort = u"Installatie";
    versie = rest;
  }
  FinderRow regel;
  regel.Naam = naam;
  regel.Soort = Tr(soort);
  regel.Versie = VersieTekst(versie);
  regel.Personen = u"-";
  regel.Datum = BestandsDatum(file);
  regel.Map = map;
  AddRow(regel);
}

UnicodeString ZoekHet::VersieTekst(const UnicodeString& text) {
  UnicodeString result;
  for (char16_t c : text.view()) {
    if (c == u'.') continue;
    result += UnicodeString(std::u16string(1, c));
    if (c >= u'0' && c <= u'9') result += u".";
  }
  return result;
}

UnicodeString ZoekHet::BestandsDatum(const UnicodeString& path) {
  const std::optional<FileSystem::FileTime> time = FileSystem::ModificationTime(path);
  if (!time) return UnicodeString();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time->time_since_epoch()).count();
  const Clock::DateTime t = Clock::FromUnixTime(seconds);
  return Format(u"%04d-%02d-%02d %02d:%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute);
}

void ZoekHet::AddRow(const FinderRow& regel) {
  Synchronize([this, &regel] { window_.VoegRegelToe(regel); });
}

void ZoekHet::Status(const UnicodeString& text) {
  Synchronize([this, &text] { window_.ToonStatus(text); });
}

void ZoekHet::Map(const UnicodeString& text) {
  Synchronize([this, &text] { window_.ToonMap(text); });
}
