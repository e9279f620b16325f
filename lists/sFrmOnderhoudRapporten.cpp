// The value-list window's overviews: the privacy question, the progress and the internal report
// around the bodies of OnderhoudRapporten.cpp.
#include "core/Translate.h"
#include "lists/OnderhoudRapporten.h"
#include "lists/sFrmOnderhoud.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "reports/engine/RapportIntern.h"
#include "settings/dialogs/sDlgPrivacyFilter.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"
#include "ui/WindowRegistration.h"
#include "ui/sDlgProgressBar.h"

namespace {

// Appends the body to whatever the report's html already holds after construction, so the
// assignment must stay a += and Finish must come last.
void Publish(const UnicodeString& html) {
  RapportIntern rapport(Tr(u"Teksten"), VensterSoort::Rapport);
  rapport.html += html;
  rapport.Finish();
}

}  // namespace

// Both bounds are grid rows and inclusive; a lastRow below firstRow gives an empty result. A
// single selected row does not count as a selection: over rows 1 to 5, selecting 2 and 4 gives {2,
// 4}, while selecting only 3 gives all five.
std::vector<int> TFrmString::ReportRows(TAdvStringGrid* grid, int firstRow, int lastRow) const {
  std::vector<int> rows;
  const bool selection = grid->SelectedRowCount() > 1;
  for (int row = firstRow; row <= lastRow; ++row)
    if (!selection || grid->IsRowSelected(row)) rows.push_back(row);
  return rows;
}

UnicodeString TFrmString::ReportHeader(bool metTekst) const {
  Stamboom* tree = GetStamboom();
  const UnicodeString bestand = tree ? tree->GetBestandsnaam() : UnicodeString();
  // A header with the text needs the text store to look up current_; without it the plain header
  // is returned.
  if (!metTekst || !texts_) return OnderhoudRapport::Kop(Caption(), bestand);
  const UnicodeString tekst = texts_->Text(Pool(), current_);
  return OnderhoudRapport::Kop(Caption(), bestand, &tekst);
}

// The privacy question comes only after the checks for an empty list, so nobody is asked about a
// report that would not be made. The decision object stays alive until TotaalOverzicht returns.
void TFrmString::ToolButton1Click(TObject*) {
  if (!GetStamboom() || !texts_ || texts_->Count(Pool()) == 0) return;
  const PrivacyDecision privacy = AskPrivacyFilter(kPrivacyReportQuestion);
  if (privacy.Stop()) return;
  TotaalOverzicht();
}

void TFrmString::TotaalOverzicht() {
  Stamboom* tree = GetStamboom();
  if (!tree || !texts_) return;
  std::vector<int> positions;
  // The last list row, inclusive: with one fixed row and 10 texts it is 10, and rows 1 to 10
  // become positions 0 to 9.
  const int last = FixedRows() + static_cast<int>(texts_->Count(Pool())) - 1;
  for (int row : ReportRows(GrdLijst, FixedRows(), last)) positions.push_back(PositionOfRow(row));
  const TekstGebruikIndex& index = Index();
  // The maximum is kept at 1 or more, even when no position is covered.
  pbStatus->SetMax(std::max<int>(1, static_cast<int>(positions.size())));
  pbStatus->SetPosition(0);
  pbStatus->SetVisible(true);
  if (!positions.empty()) {
    uint32_t id = 0;
    texts_->TextAt(Pool(), positions.back(), id);
    current_ = id;
  }
  const UnicodeString body =
      OnderhoudRapport::TotaalOverzicht(*tree, Pool(), index, positions, [this] { pbStatus->StepIt(); });
  pbStatus->SetVisible(false);
  Publish(ReportHeader(false) + body);
}

void TFrmString::ToolButton2Click(TObject*) { Overzicht(); }

// Unlike TotaalOverzicht, this reads only the text store and not the tree's records, and its
// button asks no privacy question.
void TFrmString::Overzicht() {
  if (!GetStamboom() || !texts_ || texts_->Count(Pool()) == 0) return;
  std::vector<int> positions;
  const int last = FixedRows() + static_cast<int>(texts_->Count(Pool())) - 1;
  for (int row : ReportRows(GrdLijst, FixedRows(), last)) positions.push_back(PositionOfRow(row));
  pbStatus->SetMax(std::max<int>(1, static_cast<int>(positions.size())));
  pbStatus->SetPosition(0);
  pbStatus->SetVisible(true);
  const UnicodeString body =
      OnderhoudRapport::Overzicht(*texts_, Pool(), GrdLijst->ColCount() == 2, positions, [this] { pbStatus->StepIt(); });
  pbStatus->SetVisible(false);
  Publish(ReportHeader(false) + body);
}

void TFrmString::butRapportClick(TObject*) {
  Stamboom* tree = GetStamboom();
  if (!tree || result_.empty()) return;
  UnicodeString html;
  {
    const PrivacyDecision privacy = AskPrivacyFilter(kPrivacyReportQuestion);
    if (privacy.Stop()) return;
    std::vector<int> lines;
    // Grid row 1 shows result_[0], hence the row - 1.
    for (int row : ReportRows(grdResultaat, 1, static_cast<int>(result_.size()))) lines.push_back(row - 1);
    if (frmProgressbar) {
      frmProgressbar->SetCaption(Tr(u"Gevonden teksten"));
      frmProgressbar->SetText(UnicodeString());
      frmProgressbar->SetRange(static_cast<int>(lines.size()), 0);
      frmProgressbar->Show();
    }
    // The header and body are built while the privacy decision is in scope; html is declared
    // outside the block so that it outlives the decision and reaches Publish.
    html = ReportHeader(true) + OnderhoudRapport::Gevonden(*tree, result_, lines, [] {
             if (frmProgressbar) frmProgressbar->StepIt();
           });
    if (frmProgressbar) frmProgressbar->Hide();
  }
  Publish(html);
}
