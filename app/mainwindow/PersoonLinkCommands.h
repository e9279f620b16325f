#pragma once
// The commands that link and unlink relatives: children, parents and partners through the relation
// dialog, new persons, the order of partners and children, the kind of the current relation and
// the pop-up menus of the partner, children and parents grids.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/mainwindow/PersoonPart.h"

class PersoonLinkCommands : public PersoonPart {
 public:
  using PersoonPart::PersoonPart;

  // Connects the pop-ups of the partner, children and parents grids.
  void ConnectEvents();
  // New persons.
  void MenuPersoonNieuwClick(TObject* sender);
  void PersoonToevoegen();
  // Linking relatives through the relation dialog.
  void KindNieuwClick(TObject* sender);
  void KindVerwijderenClick(TObject* sender);
  void Oudertoevoegen1Click(TObject* sender);
  void Ouderverwijderen1Click(TObject* sender);
  void RelatieNieuwClick(TObject* sender);
  // What the commands do with the person the dialog named; false when nothing was linked (the
  // refusal was shown).
  bool LinkChild(uint32_t child, uint32_t coParent, int partnerRow, int32_t kind);
  bool LinkParent(uint32_t parent, int32_t kind);
  bool LinkPartner(uint32_t partner, int32_t form, int presetAnswer);
  // The partner link and relation record; false when the link existed already.
  bool AddRelatie(uint32_t partner, int32_t form, int presetAnswer);
  // The window's relation dialog (made once), on `request`.
  int RunRelationDialog(struct NieuwPersoon& request, int helpContext);
  // The kind of the current relation.
  void _MARR2Click(TObject* sender);
  void imgHuwelijkMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  // Partners and children that need no relation dialog: order, unlinking a partner,
  // the pop-up menus.
  void MitPartnerAutomatischClick(TObject* sender);
  void MitPartnerHandmatigClick(TObject* sender);
  void MitPartnerBovenaanClick(TObject* sender);
  void MitPartnerNaarbovenClick(TObject* sender);
  void MitPartnerNaaronderenClick(TObject* sender);
  void MitPartnerOnderaanClick(TObject* sender);
  void RelatieVerwijderenClick(TObject* sender);
  void PupPartnerPopup(TObject* sender);
  void MitKindAutomatischClick(TObject* sender);
  void MitKindHandmatigClick(TObject* sender);
  void MitKindBovenaanClick(TObject* sender);
  void MitKindNaarbovenClick(TObject* sender);
  void MitKindNaaronderenClick(TObject* sender);
  void MitKindOnderaanClick(TObject* sender);
  void PupKindPopup(TObject* sender);
  void pupOuderPopup(TObject* sender);

 private:
  void ShowItems(std::initializer_list<const char*> names, bool visible);
  void SetChecked(const char* name, bool checked);
  void WritePartnerOrder(const std::vector<uint32_t>& numbers);
  std::vector<uint32_t> PartnerOrder() const;
  void MoveChildren(int first, int last, int step, int selectAfter);
  class TDlgRelatie& RelationDialog();
  bool IsAncestorOfCurrent(uint32_t person) const;
  bool IsDescendantOfCurrent(uint32_t person) const;
  void OfferChildrenToPartner(const struct PERSOON_REC& partner, uint32_t relation, uint32_t order, int presetAnswer);
  class TDlgRelatie* relationDialog_ = nullptr;
};
