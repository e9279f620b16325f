// The overviews of the lists as the windows make them: the privacy question, the progress window
// and the internal report around the bodies of ListReports.cpp.
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "lists/KalenderItems.h"
#include "lists/ListReports.h"
#include "platform/widgets/Forms.h"
#include "reports/engine/RapportIntern.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "ui/WindowRegistration.h"
#include "ui/sDlgProgressBar.h"

namespace {

UnicodeString Tr(const char16_t* text) { return TranslateString(TheTranslate(), text); }

constexpr const char16_t* kPrivacyQuestion =
    u"Het privacyfilter is actief. Daardoor worden mogelijk niet alle gegevens in het rapport opgenomen. Moet bij "
    u"het maken van het rapport rekening gehouden worden met het privacyfilter?";

// The answer becomes the thread's privacy flag (Yes: the filter applies); false for Cancel.
bool AskPrivacy() {
  if (!nsOrvelinSettings::PreferencesPrivacy.Active) return true;
  const int answer = AskQuestion(Tr(kPrivacyQuestion), true);
  if (answer == mrCancel) return false;
  nsOrvelin::ThreadPrivacy.Set(answer == mrYes);
  return true;
}

// The progress window for the length of a report, and the privacy flag back to false at its end,
// however the report ends.
class ReportRun {
 public:
  ReportRun(const UnicodeString& caption, int maximum) {
    if (!frmProgressbar) return;
    frmProgressbar->SetCaption(caption);
    frmProgressbar->SetText(UnicodeString());
    frmProgressbar->SetRange(maximum, 0);
    frmProgressbar->Show();
  }
  ~ReportRun() {
    nsOrvelin::ThreadPrivacy.Set(false);
    if (frmProgressbar) frmProgressbar->Hide();
  }
  ReportRun(const ReportRun&) = delete;
  ReportRun& operator=(const ReportRun&) = delete;

  ReportStep Step() const {
    return [] {
      if (frmProgressbar) frmProgressbar->StepIt();
    };
  }
};

void Publish(const UnicodeString& title, const UnicodeString& body) {
  RapportIntern rapport(title, VensterSoort::Rapport);
  rapport.html += body;
  rapport.Finish();
}

}  // namespace

bool PersonenlijstRapport(Stamboom& tree, const GridColumnTables& tables, const std::function<bool(int row)>& selected) {
  if (!AskPrivacy()) return false;
  const UnicodeString title = Tr(u"Personenlijst");
  ReportRun run(title, static_cast<int>(tree.PersonenLijst.CountView()));
  Publish(title, PersonenlijstBody(tree, tables, selected, run.Step()));
  return true;
}

bool ZoekresultaatRapport(Stamboom& tree, const UnicodeString& ruleText, const std::vector<PERSOON_REC>& found) {
  if (!AskPrivacy()) return false;
  const UnicodeString body = ZoekresultaatBody(tree, ruleText, found);
  nsOrvelin::ThreadPrivacy.Set(false);
  Publish(Tr(u"Zoekresultaat"), body);
  return true;
}

bool KalenderRapport(Stamboom& tree, const KalenderItems& entries, int top, int bottom) {
  if (!AskPrivacy()) return false;
  ReportRun run(Tr(u"Kalender") + u" " + tree.GetBestandsnaam(), bottom - top + 1);
  Publish(Tr(u"Kalender"), KalenderBody(tree, entries, top, bottom, run.Step()));
  return true;
}

bool FeestdagenRapport(int top, int bottom) {
  ReportRun run(Tr(u"Feestdagen"), bottom - top + 1);
  Publish(Tr(u"Feestdagen"), FeestdagenBody(top, bottom, run.Step()));
  return true;
}
