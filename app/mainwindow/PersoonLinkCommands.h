#pragma once
// The relatives panes of the main window: the grids of partners, children and parents made in
// code with their events and pop-up menus, the witnesses of birth, relation and death, the life
// course grid, the kind of the current relation, and the commands that link relatives through the
// relation dialog or add new persons.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/mainwindow/PersoonPart.h"

class PersoonRelatives : public PersoonPart {
 public:
  using PersoonPart::PersoonPart;

  // Connects the handlers of this block to the controls that exist (the grids once built).
  void ConnectEditHandlers();
  void ConnectEditGrids();
  // New persons (sFrmPersoonAdd.cpp).
  void MenuPersoonNieuwClick(TObject* sender);
  void PersoonToevoegen();
  // The kind of the current relation (sFrmPersoonRelationKind.cpp).
  void _MARR2Click(TObject* sender);
  void imgHuwelijkMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  // Empties the life course and fills it again from the relatives, the scroll kept.
  void RefreshLevensloop();
  // Twin fields, dissolution, witnesses, pop-ups, pages, menus (sFrmPersoonEvents.cpp).
  void TwinChange(TObject* sender);
  void DivMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void Primairebron5Click(TObject* sender);
  void Primairebron7Click(TObject* sender);
  void Primairebron8Click(TObject* sender);
  void PupOvlGetuigenPopup(TObject* sender);
  void PupFeitPopup(TObject* sender);
  void GrdFeitKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void PageMainChange(TObject* sender);
  void PageHuwelijkChange(TObject* sender);
  void imgBegrafenisMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  // Fills a menu with the relatives of a list: the relation in words and the display text, Tag the
  // position; `filter` a sex code (0 woman, 1 man) or 2 for every entry.
  void VulVerwantenMenu(TComponent* owner, TMenuItem* menu, const PERSOON_RELATIE& list, const TNotifyEvent& click,
                        int kind, int filter);
  void VulVerwantenPopup(TComponent* owner, TPopupMenu* menu, const PERSOON_RELATIE& list,
                         const TNotifyEvent& click, int kind, int filter);
  void StandaardKolommen();
  int GetGrdPartnerRow() const;
  int GetGrdKindRow() const;
  int GetGrdOuderRow() const;
  int GetGrdGetuigenRow() const;
  int GetGrdHuwGetuigenRow() const;
  int GetGrdOvlGetuigenRow() const;
  int GetGrdGroepRow() const;
  int GetGrdGroepPersonenRow() const;
  // The life-course grid's decoration and column sizes (sFrmPersoonLifeCourse.cpp).
  void GrdLevensloopGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdLevensloopEndColumnSize(TObject* sender, int col);
  // The grids made in code: built once, filled by every rebuild.
  void CreateGrids();
  void InitGrid(TAdvStringGrid* grid);
  void FillGrids();
  // The caption of an unlink item: kind 0 parent, 1 partner, 2 child.
  UnicodeString GetOntkoppelCaption(int kind, const struct PERSOON_REC& person) const;
  void GrdPersonenDblClick(TObject* sender);
  void GrdPartnerSelectCell(TObject* sender, int col, int row, bool& canSelect);
  void GrdKindSelectCell(TObject* sender, int col, int row, bool& canSelect);
  void GrdPartnerMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void GrdPartnerKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void GrdKindKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void GrdOuderRightClickCell(TObject* sender, int row, int col);
  void GrdPartnerRightClickCell(TObject* sender, int row, int col);
  void GrdKindRightClickCell(TObject* sender, int row, int col);
  void GrdLevensloopDblClick(TObject* sender);
  // Witnesses.
  void GetuigeGVerwijderenClick(TObject* sender);
  void GetuigeHVerwijderenClick(TObject* sender);
  void GetuigeOvlVerwijderenClick(TObject* sender);
  void PupGebGetuigenPopup(TObject* sender);
  void PupHuwGetuigenPopup(TObject* sender);
  void GrdGetuigenDblClick(TObject* sender);
  void GrdHuwGetuigenDblClick(TObject* sender);
  void GrdOvlGetuigenDblClick(TObject* sender);
  void GrdWasGetuigeDblClick(TObject* sender);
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
  // Linking relatives through the relation dialog.
  void KindNieuwClick(TObject* sender);
  void KindVerwijderenClick(TObject* sender);
  void Oudertoevoegen1Click(TObject* sender);
  void Ouderverwijderen1Click(TObject* sender);
  void RelatieNieuwClick(TObject* sender);
  void GetuigeGNieuwClick(TObject* sender);
  void GetuigeHNieuwClick(TObject* sender);
  void GetuigeOvlNieuwClick(TObject* sender);
  // What the commands do with the person the dialog named; false when nothing was linked (the
  // refusal was shown).
  bool LinkChild(uint32_t child, uint32_t coParent, int partnerRow, int32_t kind);
  bool LinkParent(uint32_t parent, int32_t kind);
  bool LinkPartner(uint32_t partner, int32_t form, int presetAnswer);
  // The partner link and relation record; false when the link existed already.
  bool AddRelatie(uint32_t partner, int32_t form, int presetAnswer);
  void AddGetuige(uint32_t relation, uint32_t first, int32_t& role, int16_t mode, int helpContext);
  // The selected data row of a grid by name (-1 for none), and selecting one.
  int GridRow(const char* grid) const;
  void SelectGridRow(const char* grid, int row);

  // The idle handler: the family grids' hints, or with Ctrl the person card
  // of the row under the cursor (with Shift as well, a card of its own).
  void AppIdle(TObject* sender, bool& done);
  void InstallAppIdle();
  void EndHover();
  void SetFamilyGridHint();
  // The person of a row of one of the window's person grids; false for a row outside its range.
  bool HoverPerson(const UnicodeString& grid, int row, uint32_t& person) const;
  TAdvStringGrid* GridUnderCursor(std::initializer_list<const char*> names, int& row) const;

 private:
  UnicodeString VerwantCaption(const PEREL& entry, int kind);
  void SetWitnessMark(TObject* sender, PERSOON_RELATIE& witnesses, int row);
  void ConnectGridEvents();
  void RelativeRightClick(TObject* sender, int row, int col, int kind, const char* unlinkItem, const char* popup);
  const class PERSOON_RELATIE* WitnessList(const char* grid) const;
  const struct PEREL* SelectedWitness(const char* grid) const;
  void UnlinkWitness(const char* grid);
  void GotoWitness(const char* grid);
  void SetItems(std::initializer_list<const char*> names, bool enabled);
  void CheckItem(const char* name);
  void ShowItems(std::initializer_list<const char*> names, bool visible);
  void SetChecked(const char* name, bool checked);
  void WritePartnerOrder(const std::vector<uint32_t>& numbers);
  std::vector<uint32_t> PartnerOrder() const;
  void MoveChildren(int first, int last, int step, int selectAfter);
  class TDlgRelatie& RelationDialog();
  int RunRelationDialog(struct NieuwPersoon& request, int helpContext);
  bool IsAncestorOfCurrent(uint32_t person) const;
  bool IsDescendantOfCurrent(uint32_t person) const;
  void OfferChildrenToPartner(const struct PERSOON_REC& partner, uint32_t relation, uint32_t order, int presetAnswer);
  class TDlgRelatie* relationDialog_ = nullptr;
};
