#pragma once
// The commands that link and unlink relatives: children, parents and partners through the relation
// dialog, new persons, the order of partners and children, the kind of the current relation and
// the pop-up menus of the partner, children and parents grids. The part works on the controls it
// is given and asks the rest of the window of its host.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/mainwindow/PersoonKinshipService.h"
#include "app/mainwindow/PersoonLinkCommandsService.h"
#include "app/mainwindow/PersoonNavigationService.h"
#include "app/mainwindow/PointerView.h"
#include "platform/widgets/Controls.h"

class PersonComplete;
class PersoonLinkCommandsHost;
class Stamboom;
class TAdvStringGrid;
class TDlgRelatie;
class TMenuItem;
class TPopupMenu;
struct NieuwPersoon;
struct PERSOON_REC;

// The items of the pop-up of the partners, the children or the parents that the commands set.
struct RelativeMenuItems {
  TPopupMenu* menu = nullptr;      // on the rows
  TPopupMenu* headMenu = nullptr;  // on the panel's head
  TMenuItem* unlink = nullptr;
  TMenuItem* mainMenuUnlink = nullptr;  // the same command in the main menu
  std::array<TMenuItem*, 4> certainty{};  // Zeker, Waarschijnlijk, Twijfelachtig, Onbetrouwbaar
  TMenuItem* sortAutomatic = nullptr;
  TMenuItem* sortManual = nullptr;
  TMenuItem* movesSeparator = nullptr;
  std::array<TMenuItem*, 4> moves{};      // to the top, up, down, to the bottom
  std::array<TMenuItem*, 2> whenEmpty{};  // shown only while there is no relative
};

struct LinkCommandControls {
  TAdvStringGrid* partners = nullptr;
  TAdvStringGrid* children = nullptr;
  TAdvStringGrid* parents = nullptr;
  RelativeMenuItems partnerMenu;
  RelativeMenuItems childMenu;
  RelativeMenuItems parentMenu;
  TPopupMenu* relationKindMenu = nullptr;
  std::array<TControl*, 2> relationKind{};  // the image and label that open the relation-kind menu
};

class PersoonLinkCommands final : public PersoonLinkCommandsService {
 public:
  PersoonLinkCommands(PersoonLinkCommandsHost& host, PersoonNavigationService& navigation,
                      PersoonKinshipService& kinship, PointerView<Stamboom> tree, PointerView<PersonComplete> person);
  PersoonLinkCommands(const PersoonLinkCommands&) = delete;
  PersoonLinkCommands& operator=(const PersoonLinkCommands&) = delete;

  // Takes the controls and connects the pop-ups of the partner, children and parents grids.
  void Attach(const LinkCommandControls& controls);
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
  int RunRelationDialog(NieuwPersoon& request, int helpContext) override;
  // The kind of the current relation.
  void _MARR2Click(TObject* sender);
  void imgHuwelijkMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  // Partners and children that need no relation dialog: order, unlinking a partner,
  // the pop-up menus.
  void MitPartnerAutomatischClick(TObject* sender);
  void MitPartnerHandmatigClick(TObject* sender) override;
  void MitPartnerBovenaanClick(TObject* sender);
  void MitPartnerNaarbovenClick(TObject* sender) override;
  void MitPartnerNaaronderenClick(TObject* sender) override;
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
  static void ShowItems(std::initializer_list<TMenuItem*> items, bool visible);
  static void SetChecked(TMenuItem* item, bool checked);
  void WritePartnerOrder(const std::vector<uint32_t>& numbers);
  std::vector<uint32_t> PartnerOrder() const;
  void MoveChildren(int first, int last, int step, int selectAfter);
  TDlgRelatie& RelationDialog();
  bool IsAncestorOfCurrent(uint32_t person) const;
  bool IsDescendantOfCurrent(uint32_t person) const;
  void OfferChildrenToPartner(const PERSOON_REC& partner, uint32_t relation, uint32_t order, int presetAnswer);

  PersoonLinkCommandsHost& host_;
  PersoonNavigationService& navigation_;
  PersoonKinshipService& kinship_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
  LinkCommandControls controls_;
  TDlgRelatie* relationDialog_ = nullptr;
};
