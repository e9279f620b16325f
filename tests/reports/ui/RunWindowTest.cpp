// The report run window with its thread: a run over the fixture tree, its outcomes, cancelling,
// the save dialog for text kept in memory, and the thread's log and progress callbacks.
#include <chrono>
#include <filesystem>

#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/RichEdit.h"
#include "platform/widgets/StdCtrls.h"
#include "reports/engine/Sjab.h"
#include "reports/ui/sDlgRapport.h"
#include "reports/ui/sFrmPreview.h"
#include "reports/ui/thrRapport.h"
#include "settings/nsOrvelin.h"
#include "tests/reports/ui/ReportUiFixture.h"

namespace {

namespace fs = std::filesystem;
using reportuitest::ReportUiTest;

struct Outcome {
  std::string log;
  UnicodeString caption;
  int status = -1;
};

class RunWindowTest : public ReportUiTest {
 protected:
  // Runs a template in the window; `whileOpen` acts in the window once the run has ended (the
  // window may have closed itself by then).
  Outcome Run(const UnicodeString& path, bool keepOpen = false, std::function<void(TRapport&)> whileOpen = {}) {
    Outcome outcome;
    auto* window = CreateForm<TRapport>(nullptr, tree.get(), UnicodeString(), 11, false);
    Script().PushForm([&](TForm& form) {
      auto& rapport = static_cast<TRapport&>(form);
      rapport.WaitForRun();
      outcome.log = rapport.Log->Lines().Text().ToUtf8();
      outcome.caption = rapport.Afbreken->Caption();
      outcome.status = exportResultaten.status;
      if (whileOpen) whileOpen(rapport);
      if (rapport.Visible() && rapport.ModalResult() == mrNone) rapport.Close();
    });
    const PERSOON_REC person = Rec(jan);
    window->Execute(&person, false, keepOpen, path);
    return outcome;
  }
};

const std::string kHtmlReport =
    "_FILEMODE(\"html\",\"overwrite\")_WRITBEGI<html><body><p>_NAME _SURN</p></body></html>_WRITEND\n";

// A run that writes HTML ends at status 0 and shows it in a preview of its own, whose temporary
// folder is a numbered folder of the report output and goes when the preview closes.
TEST_F(RunWindowTest, AnHtmlReportOpensInThePreviewAndItsFolderGoesOnClose) {
  const Outcome outcome = Run(Template("a.qsj", kHtmlReport));
  EXPECT_EQ(outcome.status, RunStatus::Ended) << outcome.log;
  const auto previews = Forms<TFrmPreview>();
  ASSERT_EQ(previews.size(), 1u);
  TFrmPreview* preview = previews[0];
  EXPECT_EQ(preview->windowKind, 11);
  EXPECT_EQ(preview->FileName(), u"orvelintmp.html");
  EXPECT_TRUE(preview->DeletesFolderOnClose());
  EXPECT_TRUE(TFrmPreview::IsRunFolder(preview->Folder()));
  const std::string page = testsupport::ReadBytes((preview->Folder() + u"/orvelintmp.html").ToUtf8());
  EXPECT_NE(page.find("<p>Jantje Smit</p>"), std::string::npos) << page;
  const std::string folder = preview->Folder().ToUtf8();
  preview->Close();
  Simulate::ProcessEvents();
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(reportRoot));
  // The worker's privacy entry lived only for the run.
  EXPECT_TRUE(Forms<TFrmPreview>().empty());
}

// A second report while the first one's preview is open opens a preview of its own; each takes its
// own folder with it when it closes.
TEST_F(RunWindowTest, ASecondReportBesideAnOpenPreviewOpensItsOwn) {
  Run(Template("a.qsj", kHtmlReport));
  const Outcome second = Run(Template("a.qsj", kHtmlReport));
  EXPECT_EQ(second.status, RunStatus::Ended) << second.log;
  const auto previews = Forms<TFrmPreview>();
  ASSERT_EQ(previews.size(), 2u);
  std::vector<std::string> folders;
  for (TFrmPreview* preview : previews) folders.push_back(preview->Folder().ToUtf8());
  EXPECT_NE(folders[0], folders[1]);
  for (TFrmPreview* preview : previews) preview->Close();
  Simulate::ProcessEvents();
  for (const std::string& folder : folders) EXPECT_FALSE(fs::exists(folder)) << folder;
  EXPECT_TRUE(Forms<TFrmPreview>().empty());
}

// Template errors: status 3, the log holds them, the button offers OK and nothing is shown.
TEST_F(RunWindowTest, TemplateErrorsLeaveTheWindowWithOkAndShowNothing) {
  const Outcome outcome = Run(Template("fout.qsj", "_LOOPBEGI x\n"));
  EXPECT_EQ(outcome.status, RunStatus::Errors);
  EXPECT_EQ(outcome.caption, u"OK");
  EXPECT_NE(outcome.log.find("Afgebroken wegens fouten in het sjabloon"), std::string::npos) << outcome.log;
  EXPECT_TRUE(Forms<TFrmPreview>().empty());
}

// A template that writes nothing: status 0, no result, OK, no preview. A missing template is an error.
TEST_F(RunWindowTest, NothingWrittenGivesNoResultAndAMissingTemplateIsAnError) {
  const Outcome empty = Run(Template("leeg.qsj", ":. niets\n"));
  EXPECT_EQ(empty.status, RunStatus::Ended);
  EXPECT_EQ(empty.caption, u"OK");
  EXPECT_TRUE(Forms<TFrmPreview>().empty());
  const Outcome missing = Run(U(templates + "/weg.qsj"));
  EXPECT_EQ(missing.status, RunStatus::Errors);
  EXPECT_NE(missing.log.find("Rapport niet gevonden"), std::string::npos);
}

// Keep open: the window waits with OK after a good run; OK opens the preview and closes.
TEST_F(RunWindowTest, KeepOpenWaitsForOk) {
  bool stayed = false;
  Run(Template("a.qsj", kHtmlReport), true, [&](TRapport& rapport) {
    stayed = rapport.Visible() && rapport.ModalResult() == mrNone && rapport.Afbreken->Caption() == u"OK";
    EXPECT_TRUE(Forms<TFrmPreview>().empty());
    Simulate::Click(rapport.Afbreken);
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(Forms<TFrmPreview>().size(), 1u);
}

// Annuleer during an endless run: the thread ends quickly, logs "Export afgebroken", the button
// reads OK, and the cut-short output file is never written.
TEST_F(RunWindowTest, CancelStopsALongRunQuicklyAndWritesNoFile) {
  const UnicodeString path =
      Template("lang.qsj", "_FILENAME(\"lang.txt\")_WRITBEGI _LOOPBEGI x _LOOPEND _WRITEND\n");
  std::string log;
  double seconds = 0;
  UnicodeString caption;
  UnicodeString status;
  bool barFull = true;
  auto* window = CreateForm<TRapport>(nullptr, tree.get(), UnicodeString(), 11, false);
  Script().PushForm([&](TForm& form) {
    auto& rapport = static_cast<TRapport&>(form);
    EXPECT_EQ(rapport.Afbreken->Caption(), u"Annuleer");
    const auto start = std::chrono::steady_clock::now();
    Simulate::Click(rapport.Afbreken);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    log = rapport.Log->Lines().Text().ToUtf8();
    caption = rapport.Afbreken->Caption();
    status = rapport.Naam->Caption();
    barFull = rapport.Voortgang->Max() > 0 && rapport.Voortgang->Position() == rapport.Voortgang->Max();
    rapport.Close();
  });
  const PERSOON_REC person = Rec(jan);
  window->Execute(&person, false, false, path);
  EXPECT_EQ(exportResultaten.status, RunStatus::Cancelled);
  EXPECT_LT(seconds, 0.5);
  EXPECT_NE(log.find("Export afgebroken"), std::string::npos) << log;
  EXPECT_EQ(caption, u"OK");
  EXPECT_EQ(status, u"Export afgebroken: lang") << "the status says what happened";
  EXPECT_FALSE(barFull) << "a cancelled run does not show a finished bar";
  bool written = false;
  for (const auto& entry : fs::recursive_directory_iterator(reportRoot)) written = written || entry.path().filename() == "lang.txt";
  EXPECT_FALSE(written);
  EXPECT_FALSE(Sjab::reportAbort);
}

// A start person that the privacy filter hides: status 5, the error box, the window closes.
TEST_F(RunWindowTest, AHiddenStartPersonIsReportedAndClosesTheWindow) {
  UnicodeString shown;
  auto* window = CreateForm<TRapport>(nullptr, tree.get(), UnicodeString(), 11, false);
  Script().PushForm([](TForm& form) { static_cast<TRapport&>(form).WaitForRun(); });
  Script().PushForm([&](TForm& box) {
    shown = static_cast<TMessageBox&>(box).Message->Text();
    box.SetModalResult(mrOk);
  });
  PERSOON_REC nobody;
  window->Execute(&nobody, false, false, Template("p.qsj", "_METAPRIVATE(\"filter\")x\n"));
  EXPECT_EQ(exportResultaten.status, RunStatus::Private);
  EXPECT_EQ(shown, u"Huidige persoon mag niet gepubliceerd worden");
}

// The save dialog's filters for text kept in memory.
TEST(ReportSaveFilter, OffersTheMatchingFormatItsLinkedFormatsAndAllFiles) {
  std::vector<UnicodeString> ext;
  EXPECT_EQ(ReportSaveFilter(u"html", ext),
            u"Webpagina (*.html *.htm)|*.HTML;*.HTM|Tekstverwerker bestand (*.rtf)|*.RTF|Alle formaten (*.*)|*.*");
  EXPECT_EQ(ext, (std::vector<UnicodeString>{u"HTML", u"RTF", u""}));
  EXPECT_EQ(ReportSaveFilter(u"doc", ext), u"Alle formaten (*.*)|*.*");
  EXPECT_EQ(ReportSaveFilter(u"", ext), u"Alle formaten (*.*)|*.*");
  EXPECT_EQ(ReportSaveFilter(u"txt", ext), u"Tekst bestand (*.txt)|*.TXT|Alle formaten (*.*)|*.*");
}

// The log pane takes text runs and line feeds as the log stream hands them over; the bar wraps.
TEST_F(RunWindowTest, LogLinesAndProgressSteps) {
  TOwnedPtr<TRapport> window(CreateForm<TRapport>(nullptr, tree.get(), UnicodeString(), 11, false));
  TRichEdit& pane = *window->Log;
  SjabExp::AppendLog(pane, u"eerste");
  SjabExp::AppendLog(pane, u" deel");
  SjabExp::AppendLog(pane, u"\n");
  SjabExp::AppendLog(pane, u"tweede");
  EXPECT_EQ(pane.Lines().Count(), 2);
  EXPECT_EQ(pane.Lines()[0], u"eerste deel");
  EXPECT_EQ(pane.Lines()[1], u"tweede");
  TProgressBar& bar = *window->Voortgang;
  bar.SetMax(20);
  bar.SetPosition(0);
  std::vector<int> positions;
  for (int i = 0; i < 3; ++i) {
    SjabExp::StepBar(bar);
    positions.push_back(bar.Position());
  }
  EXPECT_EQ(positions, (std::vector<int>{10, 20, 0}));
}

}  // namespace
