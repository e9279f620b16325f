// The kind of the current relation, changed through the partner grid's menu and the relation
// tab's menu: witnesses go or change their role, "Geen relatie" clears the relation, after a
// confirmation where something would be lost.
#include "app/mainwindow/PersoonLinkCommands.h"

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "personeditor/RelationKind.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomRelaties.h"
#include "ui/ControlsBijwerken.h"
#include "app/mainwindow/PersoonKinship.h"

namespace {

constexpr int kRelationPage = 2;
constexpr const char* kRelationFields[] = {"_RELASTAR", "_RELAPLAC", "_RELASOUR", "_MARLDATE", "_MARLPLAC",
                                           "_MARLSOUR", "_MARCDATE", "_MARCPLAC", "_MARCSOUR", "_DIVDATE",
                                           "_DIVPLAC",  "_DIVSOUR",  "_DIVREAS",  "_RELANOTE"};

bool Confirmed(RelationKind::Question question) {
  switch (question) {
    case RelationKind::Question::None: return true;
    case RelationKind::Question::Witnesses:
      return AskQuestion(u"Door het wijzigen van de relatievorm worden de getuigen verwijderd. De relatievorm toch "
                         u"wijzigen?") == mrYes;
    case RelationKind::Question::Data:
      return AskQuestion(Tr(u"Door het wijzigen van de relatievorm in 'Geen relatie' worden de gegevens van de huidige "
                            u"relatievorm verwijderd.") +
                         u"\r\n" + Tr(u"Wilt u doorgaan?")) == mrYes;
  }
  return false;
}

}  // namespace

void PersoonRelatives::_MARR2Click(TObject* sender) {
  if (ControlsBijwerken) return;
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || !stamboom || !persoon) return;
  const int next = item->Tag;
  const bool hasRelation = persoon->CurrentRelatieIndex >= 0;
  const int current = hasRelation ? static_cast<int>(persoon->GetCurrentRelatie().RelationType) : -1;
  const PERSOON_RELATIE witnesses = persoon->GetRelatieGetuigen();
  const RelationKind::Plan plan = RelationKind::PlanChange(current, next, !witnesses.IsEmpty(),
                                                           RelationKind::HeeftRelatieGegevens(*persoon));
  if (!Confirmed(plan.question)) return;
  // The witnesses' links change before the kind is written, so that a refusal above left all as it was.
  for (const PEREL& witness : witnesses) {
    RELATIE_IDX link = witness.Relatie;
    if (plan.deleteWitnesses)
      stamboom->Relaties().DeleteRelatie(&link, false);
    else if (plan.witnessLinkKind != 0)
      stamboom->Relaties().SetRelatieKoppelingType(&link, static_cast<uint16_t>(plan.witnessLinkKind));
  }
  {
    ControlsBijwerkenScope quiet;
    if (plan.clearDissolution)
      for (const char* name : {"_DIVSPOK", "_DIVREG"})
        if (auto* radio = Comp<TRadioButton>(name)) radio->SetChecked(false);
    if (plan.clearRelationFields)
      for (const char* name : kRelationFields) {
        if (auto* edit = Comp<TEdit>(name)) edit->SetText(UnicodeString());
        if (auto* memo = Comp<TMemo>(name)) memo->SetText(UnicodeString());
      }
  }
  if (plan.clearRelationFields && w_.PageMain && w_.PageMain->ActivePageIndex() == kRelationPage)
    w_.PageMain->SetActivePageIndex(0);
  persoon->SetVeld(item->Name(), true);
  if (nsOrvelinSettings::PreferencesScreenMain.AutomaticTab && w_.PageMain && w_.PageMain->PageCount() > kRelationPage) {
    const bool none = persoon->CurrentRelatieIndex >= 0 &&
                      persoon->GetCurrentRelatie().RelationType == HuwelijkType::GeenRelatie;
    if (!none)
      w_.PageMain->SetActivePageIndex(kRelationPage);
    else if (w_.PageMain->ActivePageIndex() == kRelationPage)
      w_.PageMain->SetActivePageIndex(0);
  }
  RefreshLevensloop();
  w_.CommitAndRefresh(false, false, 1);
}

void PersoonRelatives::imgHuwelijkMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  if (auto* menu = Comp<TPopupMenu>("pupHuwelijk")) {
    const TPoint at = Screen->CursorPos();
    menu->Popup(at.x, at.y);
  }
}

void PersoonRelatives::RefreshLevensloop() {
  if (!persoon) return;
  auto* grid = Comp<TAdvStringGrid>("GrdLevensloop");
  const int top = grid ? grid->TopRow() : 0;
  persoon->Levenslopen.clear();
  if (grid) grid->SetRowCount(2);
  w_.Kinship().FillVerwanten();
  if (grid && top < grid->RowCount()) grid->SetTopRow(top);
}
