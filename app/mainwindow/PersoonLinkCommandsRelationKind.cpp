// The kind of the current relation, changed through the partner grid's menu and the relation
// tab's menu: witnesses go or change their role, "Geen relatie" clears the relation, after a
// confirmation where something would be lost.
#include "app/mainwindow/PersoonLinkCommands.h"

#include "app/mainwindow/PersoonLinkCommandsHost.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "personeditor/RelationKind.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomRelaties.h"
#include "ui/ControlsBijwerken.h"

namespace {

constexpr int kRelationPage = 2;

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

void PersoonLinkCommands::_MARR2Click(TObject* sender) {
  if (ControlsBijwerken) return;
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || !tree_ || !persoon) return;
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
      tree_->Relaties().DeleteRelatie(&link, false);
    else if (plan.witnessLinkKind != 0)
      tree_->Relaties().SetRelatieKoppelingType(&link, static_cast<uint16_t>(plan.witnessLinkKind));
  }
  host_.ClearRelationFields(plan.clearDissolution, plan.clearRelationFields);
  if (plan.clearRelationFields && host_.ActivePersonPage() == kRelationPage) host_.ShowPersonPage(0);
  persoon->SetVeld(item->Name(), true);
  if (nsOrvelinSettings::PreferencesScreenMain.AutomaticTab) {
    const bool none = persoon->CurrentRelatieIndex >= 0 &&
                      persoon->GetCurrentRelatie().RelationType == HuwelijkType::GeenRelatie;
    if (!none)
      host_.ShowPersonPage(kRelationPage);
    else if (host_.ActivePersonPage() == kRelationPage)
      host_.ShowPersonPage(0);
  }
  kinship_.RefreshLevensloop();
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonLinkCommands::imgHuwelijkMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  if (auto* menu = controls_.relationKindMenu) {
    const TPoint at = Screen->CursorPos();
    menu->Popup(at.x, at.y);
  }
}

