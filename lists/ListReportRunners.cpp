// The overviews of the lists as the windows make them: the privacy question, the progress window
// and the internal report around the bodies of ListReports.cpp.
#include "core/Translate.h"
#include "lists/KalenderItems.h"
#include "lists/ListReports.h"
#include "lists/ReportProgress.h"
#include "platform/widgets/Forms.h"
#include "reports/engine/RapportIntern.h"
#include "settings/dialogs/sDlgPrivacyFilter.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "ui/WindowRegistration.h"
#include "ui/sDlgProgressBar.h"

// Starts the shared progress window at 0 of `maximum`. frmProgressbar may be null; the report is
// then made without a window, which is why the destructor and the step test it again.
ReportRun::ReportRun(const UnicodeString& caption, int maximum) {
  if (!frmProgressbar) return;
  frmProgressbar->SetCaption(caption);
  frmProgressbar->SetText(UnicodeString());
  frmProgressbar->SetRange(maximum, 0);
  frmProgressbar->Show();
}

ReportRun::~ReportRun() {
  if (frmProgressbar) frmProgressbar->Hide();
}

// The function captures nothing and looks up frmProgressbar at the moment of the step, so it does
// not depend on the ReportRun still existing.
std::function<void()> ReportRun::Step() const {
  return [] {
    if (frmProgressbar) frmProgressbar->StepIt();
  };
}

void PublishReport(const UnicodeString& title, const UnicodeString& body) {
  RapportIntern rapport(title, VensterSoort::Rapport);
  rapport.html += body;
  rapport.Finish();
}

bool PersonenlijstRapport(Stamboom& tree, const GridColumnTables& tables, const std::function<bool(int row)>& selected) {
  const PrivacyDecision privacy = AskPrivacyFilter(kPrivacyReportQuestion);
  if (privacy.Stop()) return false;
  const UnicodeString title = Tr(u"Personenlijst");
  // The run starts after the question, so Cancel returns before a progress window appears.
  // Declared last, it is destroyed first: the window hides before the privacy decision ends, and
  // both still stand while the report is published.
  ReportRun run(title, static_cast<int>(tree.Personen().List().CountView()));
  PublishReport(title, PersonenlijstBody(tree, tables, selected, run.Step()));
  return true;
}

bool SearchResultReport(Stamboom& tree, const UnicodeString& ruleText, const std::vector<PERSOON_REC>& found) {
  UnicodeString body;
  {
    // The decision lives only in this block, so the body has to be built inside it; the page is
    // published after it has ended.
    const PrivacyDecision privacy = AskPrivacyFilter(kPrivacyReportQuestion);
    if (privacy.Stop()) return false;
    body = SearchResultBody(tree, ruleText, found);
  }
  PublishReport(Tr(u"Zoekresultaat"), body);
  return true;
}

bool CalendarReport(Stamboom& tree, const KalenderItems& entries, int top, int bottom) {
  const PrivacyDecision privacy = AskPrivacyFilter(kPrivacyReportQuestion);
  if (privacy.Stop()) return false;
  // Rows 3 to 7 give a maximum of 5.
  ReportRun run(Tr(u"Kalender") + u" " + tree.GetBestandsnaam(), bottom - top + 1);
  PublishReport(Tr(u"Kalender"), CalendarBody(tree, entries, top, bottom, run.Step()));
  return true;
}

bool FeestdagenRapport(int top, int bottom) {
  // The rows are worked out from the year and name no person, so there is no question to cancel
  // here.
  ReportRun run(Tr(u"Feestdagen"), bottom - top + 1);
  PublishReport(Tr(u"Feestdagen"), FeestdagenBody(top, bottom, run.Step()));
  return true;
}
