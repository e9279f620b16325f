// The commands that link relatives through the relation dialog: children, parents and partners.
// The dialog names the person; these commands check the choice and make the links.
#include "app/mainwindow/PersoonLinkCommands.h"

#include "checks/CheckRelatives.h"
#include "checks/CheckRules.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "kinship/OuderKindKoppeling.h"
#include "kinship/dialogs/sFrmKoppelen.h"
#include "model/PersonComplete.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "model/fields/TagTable.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "app/mainwindow/PersoonLinkCommandsHost.h"

namespace {

// The tab number handed to ShowPersonPage when LinkPartner brings the new relation into view.
constexpr int kRelationPage = 2;
// Compared with the RelationType of the current relation, while kUnknownForm below is a starting
// value for the dialog's Soort. Both are 4, and AddRelatie stores the chosen form unchanged as
// RelationType, so the two meet in LinkPartner.
constexpr uint16_t kNoRelation = 4;
// PersoonLinkCommandsOrder.cpp has its own constant with this name and value in an unnamed
// namespace; a change here has to be made there too.
constexpr int kMatchReasonRelatives = 3;
constexpr int32_t kUnknownForm = 4;  // the dialog's position of "Onbekende relatievorm"

// A link the plausibility rules would report is made only when the person says so.
bool ConfirmedParent(Stamboom& tree, uint32_t parent, uint32_t child) {
  // Both records are read fresh from the tree by number, so the check works for the current person
  // in either role: LinkChild passes him as parent, LinkParent as child.
  const PERSOON_REC older = tree.Personen().GetPersoonRec(parent);
  const PERSOON_REC younger = tree.Personen().GetPersoonRec(child);
  if (!checks::ParentTooYoung(checks::BirthOrBaptism(older), checks::BirthOrBaptism(younger))) return true;
  // Only an explicit yes lets the link go on; closing the question or answering no makes the
  // caller return false with nothing linked.
  return AskQuestion(Tr(u"De ouder was bij de geboorte van het kind jonger dan") + u" " +
                         IntToStr(checks::kMinimumParentAge) + u" " + Tr(u"jaar. Toch koppelen?"),
                     false) == mrYes;
}


// The menu item or button that was clicked carries the sex for the new person in its Tag. A sender
// that is no component, null included, counts as 2.
int SenderTag(TObject* sender) {
  auto* component = dynamic_cast<TComponent*>(sender);
  return component ? component->Tag : 2;
}


}  // namespace

// The shared DlgRelatie is used as long as it exists. Otherwise a form is made on first use, with
// the host's owner as its owner, and kept in a plain pointer for later calls. DlgRelatie is tested
// first each time, so the dialog returned can differ between calls.
TDlgRelatie& PersoonLinkCommands::RelationDialog() {
  if (DlgRelatie) return *DlgRelatie;
  if (!relationDialog_) {
    relationDialog_ = CreateForm<TDlgRelatie>(host_.PartOwner());
    relationDialog_->SetName(u"DlgRelatieVenster");
  }
  return *relationDialog_;
}

// The result is the dialog's modal result; the person and the kind the user chose come back in
// `request`, which the callers read after mrOk or kModalVolgende.
int PersoonLinkCommands::RunRelationDialog(NieuwPersoon& request, int helpContext) {
  TDlgRelatie& dialog = RelationDialog();
  dialog.HelpContext = helpContext;
  return dialog.Execute(tree_, request, true);
}

// IsAncestor takes the possible descendant first and the possible ancestor second. Here the
// current person is the descendant; IsDescendantOfCurrent asks the same with the two numbers
// swapped.
bool PersoonLinkCommands::IsAncestorOfCurrent(uint32_t person) const {
  return OuderKindKoppeling::IsAncestor(*tree_, persoon->PersoonNr, person);
}

bool PersoonLinkCommands::IsDescendantOfCurrent(uint32_t person) const {
  return OuderKindKoppeling::IsAncestor(*tree_, person, persoon->PersoonNr);
}

// ---- Children ------------------------------------------------------------------------------------

void PersoonLinkCommands::KindNieuwClick(TObject* sender) {
  if (!tree_ || !persoon) return;
  // A field still being edited is committed first, before the dialog opens and the links are made.
  host_.CommitEditedField();
  // The partner row is read once, before the loop, so that a series of children entered with
  // kModalVolgende goes to the same partner row and co-parent.
  const int partnerRow = persoon->Partners.IsEmpty() ? -1 : DataRow(controls_.partners);
  uint32_t coParent = 0;
  if (partnerRow >= 0 && static_cast<uint32_t>(partnerRow) < persoon->Partners.Count()) {
    // A partner flagged Childless is not taken as the other parent: coParent stays 0, though
    // partnerRow is still passed on to the link.
    const PEREL& partner = persoon->Partners[static_cast<uint32_t>(partnerRow)];
    if (!partner.Persoon.GetFlag(PersoonFlag::Childless)) coParent = partner.Persoon.Number;
  }
  int result = mrCancel;
  // Each round starts with a new request. mrOk links the child and ends, kModalVolgende links it
  // and asks for another, and any other result ends the loop without linking.
  do {
    NieuwPersoon request;
    request.Modus = RelatieModus::Kind;
    request.Soort = 0;
    request.Persoon.Sex = static_cast<uint8_t>(SenderTag(sender));
    // The surname is only a proposal. A man's child gets his own name; a woman's child gets the
    // name of the partner in the selected row unless that partner is a woman too. A woman without
    // partners passes on her own name, and a woman with partners but no valid row leaves it empty.
    const bool woman = persoon->Persoon.Sex == Geslacht::Vrouw;
    // The row is checked against the count again in each round, because linking the previous child
    // may have changed the list of partners.
    if (woman && partnerRow >= 0 && static_cast<uint32_t>(partnerRow) < persoon->Partners.Count()) {
      const PERSOON_REC& partner = persoon->Partners[static_cast<uint32_t>(partnerRow)].Persoon;
      if (partner.Sex != Geslacht::Vrouw) {
        request.Persoon.Surname = partner.Surname;
        request.Persoon.NamePrefix = partner.NamePrefix;
      }
    } else if (!woman || persoon->Partners.IsEmpty()) {
      request.Persoon.Surname = persoon->Persoon.Surname;
      request.Persoon.NamePrefix = persoon->Persoon.NamePrefix;
    }
    result = RunRelationDialog(request, 11414000);
    if (result != mrOk && result != kModalVolgende) break;
    LinkChild(request.Persoon.Number, coParent, partnerRow, request.Soort);
  } while (result == kModalVolgende);
}

// The steps run from refusal to question to link: the ancestry checks come first, so the user is
// not asked about the age of a parent for a link that would be refused anyway.
bool PersoonLinkCommands::LinkChild(uint32_t child, uint32_t coParent, int partnerRow, int32_t kind) {
  // A child who is also an ancestor would close a circle in the tree, with the current person as
  // his own forebear.
  if (IsAncestorOfCurrent(child)) {
    ShowError(Tr(u"Voorouder van de persoon kan niet als kind gekoppeld worden"));
    return false;
  }
  if (IsDescendantOfCurrent(child)) {
    ShowError(Tr(u"Nageslacht van de persoon kan niet als kind gekoppeld worden"));
    return false;
  }
  if (!ConfirmedParent(*tree_, persoon->PersoonNr, child)) return false;
  // The current person is the parent here and coParent the second one, 0 for none. LinkParent
  // calls the same function with the roles turned: the chosen person as parent, no second parent
  // and partner row -1.
  const auto outcome = OuderKindKoppeling::LinkOuderKind(*tree_, persoon->PersoonNr, coParent, partnerRow, child,
                                                         kind, 0);
  // Runs whatever the outcome was; only the return value tells whether the link was made.
  navigation_.UpdateReferentiePersoon();
  return outcome == OuderKindKoppeling::Outcome::Linked;
}

void PersoonLinkCommands::KindVerwijderenClick(TObject*) {
  if (!persoon) return;
  const int row = DataRow(controls_.children);
  if (row < 0 || static_cast<uint32_t>(row) >= persoon->Kinderen.Count()) return;
  // The entry is copied out of Kinderen, so the call below does not hold a reference into a list
  // that may be loaded again while it unlinks.
  const PEREL child = persoon->Kinderen[static_cast<uint32_t>(row)];
  navigation_.UnlinkOuderKind(persoon->PersoonNr, DataRow(controls_.partners), child.Persoon.Number, child, 0);
}

// ---- Parents -------------------------------------------------------------------------------------

void PersoonLinkCommands::Oudertoevoegen1Click(TObject* sender) {
  if (!tree_ || !persoon) return;
  host_.CommitEditedField();
  int result = mrCancel;
  do {
    NieuwPersoon request;
    request.Modus = RelatieModus::Ouder;
    request.Soort = 0;
    const int tag = SenderTag(sender);
    // A tag outside 0 to 2 asks for a parent whose sex is still to be chosen, so the dialog opens
    // on kGeslachtNietGekozen.
    request.Persoon.Sex = static_cast<uint8_t>(tag >= 0 && tag <= 2 ? tag : kGeslachtNietGekozen);
    // Only a father is proposed with the person's own surname and prefix; for the other choices
    // the name is left empty.
    if (tag == Geslacht::Man) {
      request.Persoon.Surname = persoon->Persoon.Surname;
      request.Persoon.NamePrefix = persoon->Persoon.NamePrefix;
    }
    result = RunRelationDialog(request, 11412000);
    if (result != mrOk && result != kModalVolgende) break;
    LinkParent(request.Persoon.Number, request.Soort);
  } while (result == kModalVolgende);
}

bool PersoonLinkCommands::LinkParent(uint32_t parent, int32_t kind) {
  // A descendant of the person, or the person, would become his own ancestor.
  if (parent == persoon->PersoonNr || IsDescendantOfCurrent(parent)) {
    ShowError(Tr(u"Nageslacht van de persoon kan niet als ouder gekoppeld worden"));
    return false;
  }
  // The new parent is the older one in this check and the current person the child, the reverse of
  // LinkChild.
  if (!ConfirmedParent(*tree_, parent, persoon->PersoonNr)) return false;
  const auto outcome = OuderKindKoppeling::LinkOuderKind(*tree_, parent, 0, -1, persoon->PersoonNr, kind, 0);
  navigation_.UpdateReferentiePersoon();
  return outcome == OuderKindKoppeling::Outcome::Linked;
}

void PersoonLinkCommands::Ouderverwijderen1Click(TObject*) {
  if (!persoon) return;
  const int row = DataRow(controls_.parents);
  if (row < 0 || static_cast<uint32_t>(row) >= persoon->Ouders.Count()) return;
  // A copy for the same reason as in KindVerwijderenClick. The parent's number goes first in the
  // call, since the current person is now the child.
  const PEREL parent = persoon->Ouders[static_cast<uint32_t>(row)];
  navigation_.UnlinkOuderKind(parent.Persoon.Number, -1, persoon->PersoonNr, parent, 0);
}

// ---- Partners ------------------------------------------------------------------------------------

void PersoonLinkCommands::RelatieNieuwClick(TObject*) {
  if (!tree_ || !persoon) return;
  host_.CommitEditedField();
  int result = mrCancel;
  do {
    NieuwPersoon request;
    request.Modus = RelatieModus::Partner;
    request.Soort = kUnknownForm;
    const uint8_t sex = persoon->Persoon.Sex;
    // The opposite sex is proposed for a man or a woman; with any other value the partner starts
    // with that same value.
    request.Persoon.Sex = sex == Geslacht::Vrouw ? Geslacht::Man : sex == Geslacht::Man ? Geslacht::Vrouw : sex;
    result = RunRelationDialog(request, 11413000);
    if (result != mrOk && result != kModalVolgende) break;
    LinkPartner(request.Persoon.Number, request.Soort, 0);
  } while (result == kModalVolgende);
  if (result == mrOk || result == kModalVolgende)
    tree_->Matches().MarkeerVoorMatch(persoon->PersoonNr, kMatchReasonRelatives, false);
}

// The refusals come before anything is written. After them the link is made, the person loaded
// again and the new partner made current, in that order, because the partner can only be found in
// the list once it has been reloaded.
bool PersoonLinkCommands::LinkPartner(uint32_t partner, int32_t form, int presetAnswer) {
  if (partner == persoon->PersoonNr) {
    ShowError(Tr(u"Persoon kan geen partner van zichzelf zijn"));
    return false;
  }
  if (tree_->Personen().GetPersoonRec(partner).GetFlag(PersoonFlag::WithoutRelation)) {
    ShowError(Tr(u"Partner is gekenmerkt als ongehuwd"));
    return false;
  }
  // False here means the two were linked already. The steps below still run, so the existing
  // partner becomes the current relation.
  const bool added = AddRelatie(partner, form, presetAnswer);
  // The old selection is cleared before the reload, as its index and id belong to the list as it
  // was before the link.
  persoon->CurrentRelatieIndex = -1;
  persoon->CurrentRelatieId = 0;
  persoon->Load(false);
  // The search runs through to the end, so if the same partner is listed more than once, the last
  // entry becomes current.
  for (uint32_t i = 0; i < persoon->Partners.Count(); ++i)
    if (persoon->Partners[i].Persoon.Number == partner)
      persoon->SetCurrentRelatie(static_cast<uint32_t>(LookupTagCode(u"_RELA")), 0, static_cast<int32_t>(i));
  navigation_.UpdateReferentiePersoon();
  // The relation tab opens only if the user's preference asks for it and the current relation has
  // a form other than 4. A new link that keeps the dialog's starting form, also 4, therefore
  // leaves the shown tab as it is.
  if (nsOrvelinSettings::PreferencesScreenMain.AutomaticTab && !persoon->Partners.IsEmpty() &&
      persoon->GetCurrentRelatie().RelationType != kNoRelation)
    host_.ShowPersonPage(kRelationPage);
  return added;
}

bool PersoonLinkCommands::AddRelatie(uint32_t partnerNr, int32_t form, int presetAnswer) {
  // The first relation in an empty tree gets id 1; after that the tree hands out the next one. The
  // id ties together the partner link, the relation record and the children's links.
  const uint32_t relation = tree_->Relaties().RelationIndex().Count() > 0 ? tree_->Relaties().NewHuwelijkId() : 1;
  RELATIE_IDX link(persoon->PersoonNr);
  link.Verwant = partnerNr;
  link.HuwelijkId = relation;
  link.Type = RelatieType::Partner;
  // The new partner goes to the end: with two partners already listed, he gets order 3.
  link.Volgorde = persoon->Partners.Count() + 1;
  // A link that exists already makes no relation record, and no child is moved onto it.
  if (!tree_->Relaties().AddRelatieKoppeling(&link, false)) return false;
  const PERSOON_REC partner = tree_->Personen().GetPersoonRec(partnerNr);
  // The record is added only once the link is in place, under the same id.
  HUWELIJK record(relation);
  // The current person is Partner1 unless she is a woman, then she is Partner2. The partner's sex
  // plays no part: of two women, the current one is Partner2.
  const bool woman = persoon->Persoon.Sex == Geslacht::Vrouw;
  record.Partner1 = woman ? partnerNr : persoon->PersoonNr;
  record.Partner2 = woman ? persoon->PersoonNr : partnerNr;
  record.RelationType = static_cast<uint16_t>(form);
  tree_->Relaties().AddHuwelijk(record);
  // Comes after AddHuwelijk, because the children's links are moved to this relation id and the
  // record should exist by then.
  OfferChildrenToPartner(partner, relation, link.Volgorde, presetAnswer);
  return true;
}

void PersoonLinkCommands::OfferChildrenToPartner(const PERSOON_REC& partner, uint32_t relation, uint32_t order,
                                         int presetAnswer) {
  // Only children without a biological parent of the partner's sex, whom the partner may become
  // the parent of, are offered.
  std::vector<PEREL> offered;
  for (const PEREL& child : persoon->Kinderen) {
    if (child.Relatie.Soort != RelatieSoort::Biologisch) return;
    const uint32_t number = child.Persoon.Number;
    // A child who already has this partner as biological parent skips both checks below: no parent
    // is added for him, his links are only moved to the new relation.
    const bool hasParent = tree_->Relaties().HeeftKindKoppeling(partner.Number, number, RelatieSoort::Biologisch);
    if (!hasParent && OuderKindKoppeling::BiologicalParentRefusal(*tree_, partner.Sex, number)) continue;
    // Leaves out a child who is himself an ancestor of the partner, since the partner would
    // otherwise become a forebear of his own forebear.
    if (!hasParent && OuderKindKoppeling::IsAncestor(*tree_, partner.Number, number)) continue;
    offered.push_back(child);
  }
  if (offered.empty()) return;
  const UnicodeString partnerName = tree_->Personen().GetPersoonNaam(partner, false);
  const UnicodeString personName = tree_->Personen().GetPersoonNaam(persoon->Persoon, false);
  // A partner who is not a woman gets the question in its father form.
  const bool mother = partner.Sex == Geslacht::Vrouw;
  const UnicodeString question =
      Tr(u"Is ") + partnerName +
      Tr(mother ? u" de biologische moeder van die kinderen van " : u" de biologische vader van die kinderen van ") +
      personName +
      Tr(mother ? u" aan wie nog geen biologische moeder is gekoppeld?"
                : u" aan wie nog geen biologische vader is gekoppeld?");
  // One answer covers all the children offered; without a yes the partner link stays and the
  // children's links are left alone. presetAnswer is passed on from the caller of LinkPartner.
  if (AskQuestion(question, false, presetAnswer) != mrYes) return;
  for (const PEREL& child : offered) {
    // `own` is a copy of the link between the current person and the child; the list entry itself
    // is not touched.
    RELATIE_IDX own = child.Relatie;
    // Two cases: if the partner is already a parent, both parents' links are moved to the
    // relation. If not, the partner's link is made with this relation id and only the current
    // person's link has to be moved.
    if (tree_->Relaties().HeeftKindKoppeling(partner.Number, child.Persoon.Number, RelatieSoort::Biologisch)) {
      // The partner's link is addressed by taking the current person's link and replacing the
      // parent's number.
      RELATIE_IDX theirs = own;
      theirs.Persoon = partner.Number;
      tree_->Relaties().RelinkRelatieKoppeling(&own, relation);
      tree_->Relaties().RelinkRelatieKoppeling(&theirs, relation);
      continue;
    }
    RELATIE_IDX added(partner.Number);
    added.Verwant = child.Persoon.Number;
    added.Type = RelatieType::Kind;
    added.HuwelijkId = relation;
    added.Soort = child.Relatie.Soort;
    added.Volgorde = order;
    tree_->Relaties().AddRelatieKoppeling(&added, false);
    if (const PERSOON_REC* stored = tree_->Personen().FindPersoonInLijst(child.Persoon.Number)) {
      // Copied first, so that WritePersoon does not work from a reference into the very list it
      // may change. The same record serves as old and new.
      const PERSOON_REC record = *stored;
      tree_->Personen().WritePersoon(record, record, true);
    }
    tree_->Relaties().RelinkRelatieKoppeling(&own, relation);
  }
}

// ---- Witnesses -----------------------------------------------------------------------------------

