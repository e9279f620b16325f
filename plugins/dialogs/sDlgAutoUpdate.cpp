/*
 * Shows which packages have a newer version, or that the bonus reports are out of date, and
 * installs them on request. FormShow fills the memo and builds installList_ through ShowOffer or
 * ShowBonus. ButBijwerkenClick takes the program's own entry out, runs the rest through a worker
 * and lists what failed. installList_ holds copies, so the worker's results land there and not in
 * the caller's list, which is only read and must outlive the dialog.
 */
#include "plugins/dialogs/sDlgAutoUpdate.h"

#include "core/MessageBoxes.h"
#include "core/PackedDate.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/RichEdit.h"
#include "platform/widgets/StdCtrls.h"
#include "plugins/dialogs/ProgressReceiver.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"

namespace {

constexpr int kProgramParts = 3;  // the program, its help and its report templates lead the list

bool IsProgram(const Plugin& plugin) { return plugin.GetPluginName() == u"Orvelin"; }

}  // namespace

// The sentence is translated in three pieces, so that the address between them stays out of the
// translation keys.
UnicodeString TDlgAutoUpdate::ManualInstallText() {
  return Tr(u"De nieuwe versie van Orvelin kan niet automatisch geïnstalleerd worden.") + u" " +
         Tr(u"Download Orvelin van") + u" " + nsOrvelin::DownloadPageUrl() + u" " +
         Tr(u"om het handmatig te kunnen installeren.");
}

TDlgAutoUpdate::TDlgAutoUpdate(TComponent* owner, const PluginList* list, bool bonus)
    : OrvelinForm(owner), list_(list), bonus_(bonus) {
  SetName("DlgAutoUpdate");
  SetCaption("Automatische update");
  SetBorderStyle(bsDialog);
  SetPosition(poOwnerFormCenter);
  SetClientWidth(480);
  SetClientHeight(340);
  Panel = Make<TPanel>(this, this, "Panel", 8, 8, 464, 290);
  PanelTop = Make<TPanel>(this, Panel, "PanelTop", 0, 0, 464, 210);
  PanelTop->SetAlign(alClient);
  Memo = Make<TRichEdit>(this, PanelTop, "Memo", 0, 0, 464, 210);
  Memo->SetAlign(alClient);
  Memo->SetScrollBars(ssVertical);
  PanelBottom = Make<TPanel>(this, Panel, "PanelBottom", 0, 210, 464, 80);
  PanelBottom->SetAlign(alBottom);
  PanelBottom->SetVisible(false);
  Label1 = Make<TLabel>(this, PanelBottom, "Label1", 8, 8, 80, 13);
  Label1->SetCaption("Downloaden");
  Label2 = Make<TLabel>(this, PanelBottom, "Label2", 8, 32, 80, 13);
  Label2->SetCaption("Installeren");
  Label3 = Make<TLabel>(this, PanelBottom, "Label3", 8, 56, 80, 13);
  Label3->SetCaption("Totaal");
  ProgressDownload = Make<TProgressBar>(this, PanelBottom, "ProgressDownload", 96, 6, 360, 17);
  ProgressUnzip = Make<TProgressBar>(this, PanelBottom, "ProgressUnzip", 96, 30, 360, 17);
  ProgressTotal = Make<TProgressBar>(this, PanelBottom, "ProgressTotal", 96, 54, 360, 17);
  Bevel1 = Make<TBevel>(this, this, "Bevel1", 8, 302, 464, 2);
  ButBijwerken = Make<TButton>(this, this, "ButBijwerken", 316, 308, 75, 25);
  ButBijwerken->SetCaption("Installeren");
  ButBijwerken->SetDefault(true);
  ButBijwerken->ModalResult = mrOk;
  ButAnnuleer = Make<TButton>(this, this, "ButAnnuleer", 397, 308, 75, 25);
  ButAnnuleer->SetCaption("Annuleer");
  ButAnnuleer->ModalResult = mrCancel;
  ButBijwerken->OnClick = [this](TObject* sender) { ButBijwerkenClick(sender); };
  ButAnnuleer->OnClick = [this](TObject* sender) { ButAnnuleerClick(sender); };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

bool TDlgAutoUpdate::IsOffered(const Plugin& plugin) {
  return plugin.GetVersion() < plugin.GetCurrentVersion() && plugin.GetOrvelinVersion() <= OrvVersion::Running();
}

void TDlgAutoUpdate::Line(const UnicodeString& text, TColor color, bool bullet) {
  // Takes the font style from style_, which the callers set before a heading and must set back to
  // 0 after it.
  Memo->AddLine(text, color, style_, bullet);
}

void TDlgAutoUpdate::FormShow(TObject*) {
  TranslateComponent(this);
  Memo->Lines().Clear();
  // The dialog can be shown again; without this the packages would be listed for installation
  // twice.
  installList_.clear();
  if (bonus_) {
    ShowBonus();
  } else {
    ShowOffer();
  }
  FocusControl(ButBijwerken);
}

void TDlgAutoUpdate::ShowBonus() {
  // In bonus mode the first entry of the list is installed as it is, without asking IsOffered.
  if (!list_->empty()) installList_.push_back(list_->front());
  style_ = fsBold;
  Line(Tr(u"LET OP!"));
  style_ = 0;
  Line(u"");
  Line(Tr(u"De geïnstalleerde bonusrapporten zijn verouderd en kunnen niet meer worden gebruikt."));
  Line(u"");
  Line(Tr(u"De nieuwe bonusrapporten kunnen automatisch ingevoegd worden door onderaan dit venster op de knop "
          u"'Installeren' te klikken."));
  Line(Tr(u"De map met de oude bonusrapporten wordt tijdens de installatie van de nieuwe bonusrapporten "
          u"automatisch verwijderd."));
  Line(u"");
  style_ = fsBold;
  Line(Tr(u"Na installatie zijn de nieuwe bonusrapporten te vinden onder de rubriek 'Overige rapporten'"));
  style_ = 0;
}

void TDlgAutoUpdate::ShowOffer() {
  // Picks the singular or plural texts. It counts with the same test as the loop below, so the
  // wording fits the packages listed.
  const auto offered = std::count_if(list_->begin(), list_->end(), IsOffered);
  style_ = fsBold;
  Line(Tr(offered > 1 ? u"Nieuwe versies beschikbaar" : u"Nieuwe versie beschikbaar"));
  style_ = 0;
  Line(u"");
  Line(Tr(offered > 1 ? u"Van de onderstaande onderdelen is een nieuwe versie beschikbaar. Klik op de knop "
                        u"'Installeren' om de nieuwe versies te installeren."
                      : u"Van het onderstaande onderdeel is een nieuwe versie beschikbaar. Klik op de knop "
                        u"'Installeren' om de nieuwe versie te installeren."));
  Line(Tr(u"De installatie kan eventueel ook via menu Help - Versiebeheer uitgevoerd worden."));
  Line(u"");
  const bool programNewer = std::any_of(list_->begin(), list_->end(), [](const Plugin& p) {
    return IsProgram(p) && p.GetVersion() < p.GetCurrentVersion();
  });
  if (programNewer) {
    // The system's package tools install the program; the user is sent to the download page.
    Line(u"");
    style_ = fsBold;
    Line(Tr(u"LET OP!"), clRed);
    Line(ManualInstallText(), clRed);
    Line(u"");
    style_ = 0;
    Line(u"");
  }
  bool programHeading = false;
  bool pluginHeading = false;
  for (size_t i = 0; i < list_->size(); ++i) {
    const Plugin& plugin = (*list_)[i];
    if (!IsOffered(plugin)) continue;
    // The place in the list decides the heading, so the list must start with the three program
    // parts: positions 0 to 2 go under Orvelin, 3 and up under the plug-ins. Each heading is
    // written once, before the first package offered in its group.
    if (i < kProgramParts && !programHeading) {
      style_ = fsUnderline;
      Line(Tr(u"Nieuwe versie Orvelin:"));
      style_ = 0;
      programHeading = true;
    } else if (i >= kProgramParts && !pluginHeading) {
      if (programHeading) Line(u"");
      style_ = fsUnderline;
      Line(Tr(u"Nieuwe versie invoegtoepassing:"));
      style_ = 0;
      pluginHeading = true;
    }
    Line(plugin.GetPluginName() + u": " + plugin.GetCurrentVersion().GetShortText(), clWindowText, true);
    installList_.push_back(plugin);
  }
  Memo->SetSelStart(0);
  Memo->SetSelLength(0);
  // With no package offered, the introduction written above is wiped too.
  if (installList_.empty()) Memo->Lines().Clear();
}

void TDlgAutoUpdate::ButBijwerkenClick(TObject*) {
  if (bonus_) DeleteFilesInFolder(nsOrvelinFolder::GetSjablonenFolder() + u"-Oude bonus rapporten/", nullptr, false);
  // The program's own entry is never installed here: its download page opens instead.
  const auto program = std::find_if(installList_.begin(), installList_.end(), IsProgram);
  if (program != installList_.end()) {
    // Must happen before the worker starts, since that gets a pointer to this same list. The
    // iterator is not used after the erase.
    installList_.erase(program);
    Shell::OpenUrl(nsOrvelin::DownloadPageUrl());
  }
  PanelBottom->SetVisible(true);
  // Lets the panel with the bars be drawn before the work begins.
  Application->ProcessMessages();
  const PluginCallback download = BarReceiver(this, ProgressDownload);
  const PluginCallback unzip = BarReceiver(this, ProgressUnzip);
  const PluginCallback total = BarReceiver(this, ProgressTotal);
  ThreadPlugin holder;
  holder.Start(&installList_, InstallListed, nullptr, &download, &unzip, &total);
  // The worker uses installList_ and the three receivers on this stack frame, so the method must
  // not go on before it has finished. Only then are the failure flags read.
  holder.Wait();
  PanelBottom->SetVisible(false);
  Screen->SetCursor(crDefault);
  UnicodeString failed;
  for (const Plugin& plugin : installList_) {
    if (plugin.GetInstallFailed()) failed += plugin.GetPluginName() + u": " + plugin.GetFailureReason() + u"\r\n";
  }
  if (!failed.IsEmpty()) ShowError(Tr(u"De volgende invoegtoepassingen zijn niet geïnstalleerd:") + u"\r\n" + failed);
}

// Stores a date one day on from the starting value, as a whole number. Only this button does so;
// FormClose leaves the setting alone.
void TDlgAutoUpdate::ButAnnuleerClick(TObject*) {
  PackedDate tomorrow;
  tomorrow.AddDays(1);
  nsProgrammaSettings::Main.ShowAutoUpdate = static_cast<int>(tomorrow.GetValue());
}

// Undoes the translation of FormShow, so that a next showing starts again from the original texts.
void TDlgAutoUpdate::FormClose(TObject*, TCloseAction&) { UntranslateComponent(this); }
