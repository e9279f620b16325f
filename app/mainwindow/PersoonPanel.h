#pragma once
// The person panel of the main window and its tabs: the panel's fields with their layout and
// completion, the tabs "Geboorte", "Huwelijk", "Overlijden", "Diversen" and the facts tab, the debug
// tab of test builds, the fill of the panel and its menus, and the Edit menu on the focused field.
#include <cstdint>
#include <vector>

#include "app/mainwindow/PersoonPart.h"

class PersoonPanel : public PersoonPart {
 public:
  using PersoonPart::PersoonPart;

  // The person panel at the top: its fields laid out in code, and the date rows the person needs.
  void LayoutPersoonPanel();
  // Widens the pane (never narrows it) until the person's fields show their texts whole; whether
  // it did.
  bool WidenPaneForFields();
  void ArrangeDatumRegels();
  void FillBegrafenisSoort();
  void ConnectFieldHandlers();
  // The tab "Diversen": its controls, layout, fill and the commit of its marks on click.
  void BuildTabDiversen();
  void LayoutTabDiversen();
  // Every tab laid out in code, at the width its pane has now.
  void LayoutTabs();
  void FillTabDiversen();
  void UpdateTabDiversen();
  void CheckClick(TObject* sender);
  // The Edit menu.
  void EditChange(TObject* sender);
  void DisableEditMenu();
  void ApplyEdit(void (*operation)(TWinControl&));
  void MenuBewerkenOngedaanMakenClick(TObject* sender);
  void MenuBewerkenKnipClick(TObject* sender);
  void MenuBewerkenKopieClick(TObject* sender);
  void MenuBewerkenPlakClick(TObject* sender);
  void MenuBewerkenVerwijderClick(TObject* sender);
  void MenuBewerkenAllesSelecterenClick(TObject* sender);
  // Completion from the value list of the field's Tag while the user types.
  void _CODEKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
  void AutoCompleteVeld(TWinControl& control);
  // The debug tab of test builds.
  void BuildTabDebug();
  void VulDebugTab();
  void DumpKoppelingen(uint32_t person, std::vector<UnicodeString>& lines);
  // The person panel, the navigation menus and the layout.
  void FillPersoonPanel();
  void FillOudersMenus();
  void FillPartnerPanel();
  void FillKinderenPanel();
  void FillGezinMenus();
  void AdjustLayout();
  void FitLifeCourseColumns();
  uint32_t GetCurrentMateriaalId() const;
  // The facts tab.
  void FillTabFeiten();
  int GetGrdFeitIndex() const;
  void AdjustGrdFeitColumns();
  void GrdFeitEndColumnSize(TObject* sender, int col);
  void Feittoevoegen1Click(TObject* sender);
  void FeitWijzigenClick(TObject* sender);
  void FeitVerwijderenClick(TObject* sender);
  // The tabs "Geboorte", "Huwelijk" and "Overlijden".
  void BuildPersonTabs();
  void FillTabGeboorte();
  void FillTabOverlijden();
  void FillTabRelatie();
  void LayoutTabGeboorte();
  void LayoutTabOverlijden();
  void LayoutTabRelatie();
  void SplitVerwantschapMoved(TObject* sender);
  // The relation tab comes forward again with a relation after it had to be hidden while shown.
  static bool RelationTabWanted();
  static void SetRelationTabWanted(bool wanted);
  // The image of a tab that shows whether its note holds text.
  void SetNoteImage(const char* tab, const char* memo);

 private:
  void AddFactToRelatives(const FeitInvoer& invoer);
  // What the add command keeps for the program run: the last kind and category index.
  static int lastFactKind_;
  static int lastFactCategory_;
  void ConnectTabField(const char* name);
  void ArrangeNotePanel(const char* top, const char* splitter, const char* note);
  uint16_t CurrentRelationForm() const;
  void ArrangeSubTabs(uint16_t form);
};
