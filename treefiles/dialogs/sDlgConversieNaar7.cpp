// The conversion dialog: its form, its log and the order of the work (Execute).
#include "tree/TreeRepairFiles.h"
#include "treefiles/dialogs/sDlgConversieNaar7.h"

#include <exception>
#include <memory>

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/PackedDate.h"
#include "core/TimeOfDay.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/FolderFiles.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/ZipFile.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "tree/Stamboom.h"
#include "tree/StamboomContainer.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"

namespace {

constexpr const char16_t* kCrLf = u"\r\n";
// The maximum of the total bar. It has to follow the tables and calls it counts: the rows in
// ConvertTextLists, and in ConvertDataFiles the nine converters before the copying plus the group
// list. The bookmarks are not counted.
constexpr int kTotaalStappen = 36;  // 26 text lists and 10 data conversions
constexpr TColor kBalkKleur = 0x25B006;
constexpr const char16_t* kOudeMapPrefix = u"_conversie_vs6_";

UnicodeString BaseOf(const UnicodeString& container) { return GetNameWithoutExtension(container); }

UnicodeString TemporaryContainer(const UnicodeString& base) { return base + u" - conversie vs7.orvf"; }

UnicodeString BackupStem(const UnicodeString& base) { return base + u" - voor conversie vs 7"; }

void DeleteIfThere(const UnicodeString& path) {
  if (!FileSystem::FileExists(path)) return;
  // Windows refuses to delete a read-only file, so the attributes are cleared first.
  SetFileAttributesLogged(path, FileSystem::faNormal);
  DeleteFileLogged(path);
}

void RemoveFolder(const UnicodeString& folder) {
  // The path is still empty when a conversion ends before UnpackOldTree has made its folder, for
  // instance after a refusal.
  if (folder.IsEmpty() || !FileSystem::FolderExists(folder)) return;
  SetAttributesRecursive(folder, FileSystem::faNormal);
  DeleteFilesInFolder(folder, nullptr, false);
}

}  // namespace

// What one conversion holds; whatever is left of it goes when Execute returns, on every road.
struct TDlgConversie::Run {
  UnicodeString Container;  // the version-6 container, never changed
  UnicodeString Base;       // its path without the extension
  UnicodeString Target;     // where the converted tree is written
  UnicodeString Part;       // the converted container until it is complete
  UnicodeString OudeMap;    // the private folder the old container is unpacked into
  StamboomRecord Record;
  std::unique_ptr<Stamboom> Nieuw;
  bool Done = false;

  // Runs after success as well. By then Part has been renamed to Target, so the last deletion
  // finds nothing, and Target itself is not touched here. Base must be set before the first
  // return, since the temporary names are built from it.
  ~Run() {
    const UnicodeString temporary = TemporaryContainer(Base);
    // The new tree works on the temporary container, so it is destroyed before that file and its
    // log are deleted.
    Nieuw.reset();
    RemoveFolder(OudeMap);
    DeleteIfThere(temporary);
    DeleteIfThere(ChangeFileExt(temporary, u".log"));
    DeleteIfThere(Part);
  }
};

TDlgConversie::TDlgConversie(TComponent* owner) : OrvelinForm(owner) {
  SetName("DlgConversie");
  SetCaption("Conversie");
  SetBorderStyle(bsDialog);
  SetBorderIcons(0);
  SetPosition(poMainFormCenter);
  SetClientWidth(268);
  SetClientHeight(177);
  Font().SetName(u"Tahoma");
  Font().SetSize(8);
  BuildControls();
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

TDlgConversie::~TDlgConversie() = default;

void TDlgConversie::BuildControls() {
  Bevel1 = Make<TBevel>(this, this, "Bevel1", 8, 8, 249, 113);
  lblBestand = Make<TLabel>(this, this, "lblBestand", 16, 16, 233, 13);
  lblBestand->SetCaption("Bestand");
  ProgressBestand = Make<TAdvProgressBar>(this, this, "ProgressBestand", 16, 35, 233, 18);
  ProgressBestand->SetBarColor(kBalkKleur);
  lblTotaal = Make<TLabel>(this, this, "lblTotaal", 16, 69, 233, 13);
  lblTotaal->SetCaption("Totaal");
  ProgressTotaal = Make<TAdvProgressBar>(this, this, "ProgressTotaal", 16, 88, 233, 18);
  ProgressTotaal->SetBarColor(kBalkKleur);
  LblLog = Make<TLabel>(this, this, "LblLog", 8, 136, 249, 13);
  LblLog->Font().SetStyle(fsBold);
}

void TDlgConversie::FormShow(TObject*) { TranslateComponent(this); }

void TDlgConversie::FormClose(TObject*, TCloseAction&) { UntranslateComponent(this); }

// Expanding first lets the installed converter, which passes the path as it got it, arrive at the
// same name as Execute, which passes the expanded one.
UnicodeString TDlgConversie::ConvertedPath(const UnicodeString& containerPath) {
  return BaseOf(ExpandFileName(containerPath)) + u" (versie 7).orvf";
}

UnicodeString TDlgConversie::LogPath(const UnicodeString& containerPath) {
  return BaseOf(ExpandFileName(containerPath)) + u" conversie.log";
}

UnicodeString TDlgConversie::BackupPath(const UnicodeString& containerPath) {
  return BackupStem(BaseOf(ExpandFileName(containerPath))) + u".qvx";
}

// With a tree called boom, code "sp" gives "boom_sp.qvf" in the unpack folder. The result is
// usable once UnpackOldTree or SetBronnen has set oldBase_.
UnicodeString TDlgConversie::OldFile(const UnicodeString& code) const {
  return oldBase_ + u"_" + code + u".qvf";
}

// ---- The log and the progress ------------------------------------------------------------------

bool TDlgConversie::OpenLog(const UnicodeString& path) {
  // A log is made only where nothing stands yet, not even a symbolic link; one from an earlier
  // conversion is opened as it is.
  if (!FileSystem::FileExists(path) && !FileSystem::IsSymbolicLink(path)) AppendFile::CreatePrivate(path, {});
  return log_.Open(path);
}

void TDlgConversie::Log(const UnicodeString& text, bool stamp) {
  // Entries are dropped silently while the log is closed, so anything worth keeping must be logged
  // before log_.Close().
  if (!log_.IsOpen()) return;
  UnicodeString entry;
  // An empty text gets no stamp even when one is asked for, which is how Announce writes its blank
  // lines. Log(u"Gereed", true) writes two lines: the date and time, then the text.
  if (stamp && !text.IsEmpty()) {
    PackedDate today;
    today.SetToday();
    entry = PackedDate::Format(today, 0) + u" " + objTime().Format(3) + kCrLf;
  }
  entry += text + kCrLf;
  log_.Append(entry.ToUtf16LE());
}

void TDlgConversie::Announce(const UnicodeString& step, bool blankAfter) {
  Log(UnicodeString(), true);
  LblLog->SetCaption(Tr(step));
  // The caption is read back from the label, so the log holds the same translated text as the
  // window.
  Log(LblLog->Caption(), true);
  if (blankAfter) Log(UnicodeString(), true);
  Pump();
}

void TDlgConversie::Pump() {
  // The conversion runs inside one long call, so the window repaints only when messages are
  // handled here. Other handlers can run at that moment too, in the middle of a step. Without an
  // Application object the conversion simply goes on.
  if (Application) Application->ProcessMessages();
}

void TDlgConversie::StepBestand() { ProgressBestand->SetPosition(ProgressBestand->Position() + 1); }

void TDlgConversie::StepTotaal() { ProgressTotaal->SetPosition(ProgressTotaal->Position() + 1); }

void TDlgConversie::SetBestandLabel(const UnicodeString& naam) {
  lblBestand->SetCaption(Tr(u"Bestand") + u": " + Tr(naam));
  Pump();
}

// Splits the time into parts and packs them as hundredths in bits 0-9, seconds from bit 10,
// minutes from bit 16 and hours from bit 22. For 47107250 (13:05:07.250) the parts are 13, 5, 7
// and 25, and the result is 54525952 + 327680 + 7168 + 25 = 54860825.
uint32_t TDlgConversie::ConverteerTijd(uint32_t milliseconds) {
  if (milliseconds == 0) return 0;
  const uint32_t hours = static_cast<uint16_t>(milliseconds / 3600000u);
  uint32_t rest = milliseconds % 3600000u;
  const uint32_t minutes = rest / 60000u;
  rest %= 60000u;
  const uint32_t seconds = rest / 1000u;
  rest %= 1000u;
  // The last digit of the milliseconds is dropped, not rounded: 259 gives 25. The first 9
  // milliseconds after midnight therefore give 0, just as midnight does.
  const uint32_t hundredths = rest / 10u;
  // Five bits hold the hour, so the input is expected to lie within one day; 32 hours would come
  // out as hour 0.
  return (hundredths & 0x3FFu) | ((seconds & 0x3Fu) << 10) | ((minutes & 0x3Fu) << 16) | ((hours & 0x1Fu) << 22);
}

// ---- Execute -----------------------------------------------------------------------------------

bool TDlgConversie::Execute(const UnicodeString& path) {
  Run run;
  run.Container = ExpandFileName(path);
  run.Base = BaseOf(run.Container);
  run.Target = ConvertedPath(run.Container);
  // In the same folder as the target, so that the last step is a rename and not a second copy.
  run.Part = run.Target + u".deel";
  // The count belongs to one conversion; a second Execute on the same dialog starts again from
  // zero.
  notTakenOver_ = 0;

  if (!OpenLog(LogPath(run.Container))) {
    ShowError(Tr(u"Kan het bestand ") + path + Tr(u" niet converteren naar versie 7"));
    return false;
  }
  Log(Format(u"Start conversie %s", run.Container), true);
  Log(UnicodeString(), true);
  ProgressTotaal->SetMax(kTotaalStappen);
  ProgressTotaal->SetPosition(0);

  if (Refuse(run)) return false;
  // The order matters: unpacking sets oldBase_, the properties fill run.Record, and the archive
  // must exist before a new tree is begun. The first step that fails keeps the later ones from
  // running, and it has already told the user and closed the log.
  if (!UnpackOldTree(run) || !ReadProperties(run) || !MaakVeiligheidskopie(run) ||
      !CreateNewTree(run)) {
    return false;
  }
  try {
    Converteer(run);
    WriteTree(run);
  } catch (const std::exception& e) {
    Diag::SendException(u"TDlgConversie::Execute", e);
    // The converters and WriteTree report trouble by throwing. The exception has just been sent to
    // the diagnostics, hence false for the last argument.
    return Failure(run, UnicodeString::FromUtf8(e.what()), false);
  }
  Announce(u"Gereed", false);
  // Records that were left out do not make the conversion fail: the tree is already in place, and
  // the user is told how many are missing and where the log is.
  if (notTakenOver_ > 0) {
    Melding = Format(u"%d records van de oude stamboom konden niet worden overgenomen. Zie %s", notTakenOver_,
                     LogPath(run.Container));
    Log(Melding, true);
    ShowInformation(Melding);
  }
  // The tree belongs to run and goes with it at the return, so the dialog's pointer to it is
  // cleared first.
  nieuw_ = nullptr;
  run.Done = true;
  log_.Close();
  return true;
}

// A conversion is not started when its result could not be written or would replace a tree.
bool TDlgConversie::Refuse(Run& run) {
  // Mind the direction: true means stop here, unlike the other steps, where false does. An empty
  // reason lets the conversion go on.
  UnicodeString reason;
  if (ExclusiveAccess) {
    reason = Tr(u"Orvelin staat in de modus alleen-lezen; zet die eerst uit.");
  } else if (FileSystem::FileExists(run.Target) || FileSystem::IsSymbolicLink(run.Target)) {
    reason = Tr(u"Er staat al een geconverteerde stamboom: ") + run.Target;
  }
  if (reason.IsEmpty()) return false;
  Failure(run, reason, false);
  return true;
}

// Failures A to D: logged and shown with what went wrong; the old container is as it was.
bool TDlgConversie::Failure(Run& run, const UnicodeString& detail, bool diagnostic) {
  // Returns false so that a step can report and leave in one statement. The headline is logged
  // with a stamp and the detail below it without one; the message box shows both together.
  Melding = Format(u"Kan het bestand %s niet converteren naar versie 7", run.Container);
  if (diagnostic) Diag::SendError(u"TDlgConversie::Execute: " + Melding + u": " + detail);
  Log(Melding, true);
  if (!detail.IsEmpty()) Log(detail, false);
  ShowError(detail.IsEmpty() ? Melding : Melding + kCrLf + detail);
  // The caller's return destroys the tree that this points to.
  nieuw_ = nullptr;
  log_.Close();
  return false;
}

bool TDlgConversie::UnpackOldTree(Run& run) {
  Announce(u"Open huidige bestand", true);
  // Made beside the container, with an empty result as the sign of failure. The path is kept in
  // run at once, so the folder is cleared even when unpacking breaks off halfway.
  run.OudeMap = CreateUniqueFolder(ExtractFilePath(run.Container), kOudeMapPrefix);
  if (run.OudeMap.IsEmpty()) return Failure(run, Tr(u"Kan geen tijdelijke map maken"), false);
  const UnicodeString name = ExtractFileName(run.Base);
  // The packer needs a record to work with, but this one is dropped at the return; the properties
  // that are carried over come from ReadProperties.
  StamboomRecord record;
  StamboomPacker packer(record, run.Container, name, run.OudeMap + u"/", StamboomPacker::Direction::UnPack);
  if (!packer.UnPack()) return Failure(run, Tr(u"Het bestand is beschadigd of onvolledig"), false);
  // Set after a successful unpacking, so that OldFile does not point into a half-filled folder.
  oldBase_ = run.OudeMap + u"/" + name;
  return true;
}

bool TDlgConversie::ReadProperties(Run& run) {
  Announce(u"Lees eigenschappen van stamboom", true);
  // A negative result is the failure; zero and above count as read.
  if (StamboomContainer::ReadRecord(run.Container, run.Record) < 0) {
    return Failure(run, Tr(u"Kan het bestand niet lezen"), false);
  }
  return true;
}

// The archive holds the old container and its log under the names " - voor conversie vs 7"; it is
// read back whole before the conversion goes on.
bool TDlgConversie::MaakVeiligheidskopie(Run& run) {
  Announce(u"Maak veiligheidskopie", true);
  const UnicodeString stem = ExtractFileName(BackupStem(run.Base));
  // Pairs of a source path and a name in the archive. As boom.orvf is stored as "boom - voor
  // conversie vs 7.orvf", unpacking the archive in the same folder does not overwrite the
  // original.
  std::vector<TZipFile::Entry> members = {{run.Container, stem + u".orvf"}};
  const UnicodeString treeLog = run.Base + u".log";
  // A tree without a log is archived without one; that is no failure.
  if (FileSystem::FileExists(treeLog)) members.push_back({treeLog, stem + u".log"});
  try {
    TZipFile::WriteArchive(BackupPath(run.Container), members);
    return true;
  } catch (const std::exception& e) {
    Diag::SendException(u"TDlgConversie::Execute", e);
    // This failure has its own wording, so it does the logging, the message and the closing itself
    // instead of calling Failure.
    Melding = Format(u"Kan geen veiligheidskopie maken van bestand %s (%s)", run.Container,
                     UnicodeString::FromUtf8(e.what()));
    Log(Melding, true);
    ShowError(Melding);
    log_.Close();
    return false;
  }
}

bool TDlgConversie::CreateNewTree(Run& run) {
  Announce(u"Maak nieuw stamboombestand", true);
  const UnicodeString temporary = TemporaryContainer(run.Base);
  if (FileSystem::FileExists(temporary) || FileSystem::IsSymbolicLink(temporary)) {
    // Left by a conversion that was cut off: it never held anything but a half tree.
    DeleteIfThere(temporary);
  }
  run.Nieuw = std::make_unique<Stamboom>(nullptr, false);
  if (!run.Nieuw->CreateNew(temporary, UnicodeString()) || !run.Nieuw->Open(temporary, false)) {
    Diag::SendError(u"TDlgConversie::Execute: kan " + temporary + u" niet maken");
    return Failure(run, Tr(u"Kan de nieuwe stamboom niet maken"), false);
  }
  // A borrowed pointer for the converters; run.Nieuw keeps the ownership.
  nieuw_ = run.Nieuw.get();
  return true;
}

void TDlgConversie::Converteer(Run& run) {
  Announce(u"Bewaar eigenschappen in nieuwe stamboom", false);
  StoreProperties(run.Record);
  Announce(u"Converteer tekstbestanden", false);
  ConvertTextLists();
  ProgressBestand->SetPosition(0);
  Announce(u"Converteer databestanden", false);
  ConvertDataFiles();
}

void TDlgConversie::ConvertTextLists() {
  struct Lijst {
    const char16_t* Code;
    uint32_t Nummer;
    const char16_t* Naam;
  };
  // The code finds both the old file and the new list. The numbers run from 0 to 25, each used
  // once, but the rows stand in order of code, so a row's position cannot replace its number.
  static constexpr Lijst kLijsten[] = {
      {u"aa", 22, u"aantekeningen"}, {u"an", 1, u"achternamen"},      {u"bp", 7, u"beroepen"},
      {u"br", 13, u"bronnen"},       {u"cd", 0, u"codes"},            {u"ct", 21, u"categorieën"},
      {u"fu", 15, u"functies"},      {u"gt", 23, u"groepen"},         {u"hh", 16, u"heerlijkheden"},
      {u"ld", 6, u"landen"},         {u"mt", 24, u"vermeldingen"},    {u"mu", 25, u"prefixes"},
      {u"nt", 12, u"notities"},      {u"ol", 18, u"opleidingen"},     {u"op", 14, u"opmerkingen"},
      {u"os", 17, u"onderscheidingen"}, {u"oz", 10, u"oorzaken"},     {u"pk", 19, u"predikaten"},
      {u"pl", 5, u"plaatsen"},       {u"rd", 9, u"redenen"},          {u"rl", 8, u"religies"},
      {u"st", 4, u"straten"},        {u"ti", 20, u"titels"},          {u"uz", 11, u"uitzoeken"},
      {u"vn", 3, u"voornamen"},      {u"vv", 2, u"voorvoegsels"},
  };
  for (const Lijst& lijst : kLijsten) {
    TxtFile<char16_t>* doel = nullptr;
    for (const TextPoolKind& kind : kTextPools) {
      // Code "an" selects the list whose suffix is "_an".
      if (UnicodeString(kind.Suffix) == UnicodeString(u"_") + lijst.Code) doel = nieuw_->GetTextPool(kind.Kind);
    }
    // A code without a list in the new tree ends the conversion through the catch in Execute,
    // rather than losing a whole list of texts.
    if (!doel) throw Exception(UnicodeString(u"Geen tekstlijst ") + lijst.Code + u" in de nieuwe stamboom");
    ConverteerTekstlijst(lijst.Code, lijst.Nummer, lijst.Naam, *doel);
  }
}

void TDlgConversie::ConvertDataFiles() {
  ConverteerPersonen(OldFile(u"sp"));
  ConverteerCondities(OldFile(u"ci"));
  ConverteerMateriaal(OldFile(u"ma"));
  ConverteerFeiten(OldFile(u"sf"));
  ConverteerAantekeningen();
  ConverteerGeboorte(OldFile(u"sr"));
  ConverteerRelaties(OldFile(u"sh"));
  ConverteerOverlijden(OldFile(u"so"));
  ConverteerValueAdd(OldFile(u"mv"));
  // Every record file goes to disk now, so that the files taken over unchanged can be copied in
  // beside them and read from there.
  nieuw_->SetDirecteModus(true, true);
  // Only the kinds below kFirstTextPool are closed, so that their files can be replaced on disk;
  // the text lists stay open.
  for (const auto& [kind, file] : TreeRepairFiles(*nieuw_).Registry()) {
    if (kind < kFirstTextPool) file->Close();
  }
  // Clears read-only attributes that could keep the copies from replacing the new tree's files.
  SetAttributesRecursive(nieuw_->GetDatamap(), FileSystem::faNormal);
  for (const char16_t* code : {u"gr", u"gri", u"kp", u"mm", u"mmi"}) CopyOldFile(code);
  // The copies were put on disk outside the tree's own operations, so the three indexes are read
  // again; otherwise they would still hold what they had before the copying. One that cannot be
  // read ends the conversion.
  if (!TreeRepairFiles(*nieuw_).fileGroepIdx.Read() || !TreeRepairFiles(*nieuw_).RelatieIdx.Read() ||
      !TreeRepairFiles(*nieuw_).fileMatchIdx.Read()) {
    throw EReadError(Tr(u"De overgenomen indexbestanden zijn beschadigd"));
  }
  ConverteerGroeplijst(OldFile(u"gl"));
  ConverteerBladwijzers();
}

// A file the old tree has is taken over as it stands; one that older trees lack stays as the new
// tree made it. A copy that fails ends the conversion: the tree would lack its links.
void TDlgConversie::CopyOldFile(const UnicodeString& code) {
  const UnicodeString bron = OldFile(code);
  if (!FileSystem::FileExists(bron)) return;
  // The code stays the same and the base changes: "boom_gr.qvf" from the unpack folder becomes the
  // file ending in "_gr.qvf" under the new tree's base path.
  const UnicodeString doel = nieuw_->GetBasePath() + u"_" + code + u".qvf";
  if (!CopyFileWithAttributeReset(bron, doel, false)) {
    throw EFCreateError(Tr(u"Kan geen kopie maken van ") + bron);
  }
}

// The new tree is packed under a name of its own beside the target and renamed into place, which
// never replaces a file that appeared meanwhile.
void TDlgConversie::WriteTree(Run& run) {
  Announce(u"Afsluiten", false);
  SetAttributesRecursive(nieuw_->GetDatamap(), FileSystem::faNormal);
  // A conversion that was cut off can have left this file behind.
  DeleteIfThere(run.Part);
  if (!nieuw_->SaveAs(run.Part)) throw EWriteError(Tr(u"Kan de nieuwe stamboom niet opslaan"));
  // Renaming comes last, so the target name appears only once the container has been written in
  // full. If it fails, Part is still there and the destructor of Run removes it.
  if (!RenamePath(run.Part, run.Target)) {
    throw EWriteError(Tr(u"Kan de nieuwe stamboom niet opslaan als ") + run.Target);
  }
}

// ---- Installing --------------------------------------------------------------------------------

void InstallVersion6Conversion() {
  // The returned path is the tree that the opening goes on with; an empty one says that nothing
  // was converted.
  Stamboom::SetConverter([](const UnicodeString& path) -> UnicodeString {
    TDlgConversie* dialog = CreateForm<TDlgConversie>(nullptr);
    bool converted = false;
    try {
      // Shown without waiting for an answer, because Execute has to run while the window is
      // visible.
      dialog->Show();
      converted = dialog->Execute(path);
      dialog->Close();
    } catch (...) {
      // Execute catches exceptions from the converting and writing only; one from an earlier step
      // arrives here, and the dialog is freed before it is passed on.
      dialog->Free();
      throw;
    }
    dialog->Free();
    // ConvertedPath is static, so it can still be called after the dialog is gone.
    return converted ? TDlgConversie::ConvertedPath(path) : UnicodeString();
  });
}
