#pragma once
// The window of the persons a search found, one per row under the search rule as its caption. From
// it the user goes to a person, looks at a summary card, makes the overview "Zoekresultaat" or saves
// the result as a new group of selection rules. It is filled once and shows the persons as they
// were when the search ran.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/widgets/Keyboard.h"
#include "recordfiles/RecordsGroup.h"
#include "recordfiles/RecordsPerson.h"
#include "ui/TreeWindowLink.h"
#include "ui/objOrvelinForm.h"

class TAdvStringGrid;
class THTMLStatusBar;
class TImageList;
class TPanel;
class TToolBar;
class TToolButton;

class TFrmZoekresultaat : public OrvelinForm, public TreeWindowLink {
 public:
  // `caption` is the rule's text, which the overview and the new group's name use as well.
  TFrmZoekresultaat(TComponent* owner, const UnicodeString& caption, Stamboom* tree);
  ~TFrmZoekresultaat() override;

  // What the window asks of the main window; each may be left empty.
  std::function<void(uint32_t)> OnGotoPersoon;  // make the person current, with history
  std::function<void()> OnShowMain;
  std::function<void()> OnCommitAndRefresh;
  // Opens (or reuses) the groups window, owned by the main window, on the group.
  std::function<void(uint32_t)> OnOpenGroepVenster;

  void SetConditie(const ConditieRegel& rule) { rule_ = rule; }
  const ConditieRegel& GetConditie() const { return rule_; }
  void SetPersonen(const std::vector<PERSOON_REC>& persons);
  const std::vector<PERSOON_REC>& Personen() const { return found_; }
  const UnicodeString& RuleText() const { return ruleText_; }

  void FormShow(TObject* sender);
  void FormResize(TObject* sender);
  void FormActivate(TObject* sender);
  void FormDeactivate(TObject* sender);
  void FormHide(TObject* sender);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void GrdPersonenGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdPersonenDblClick(TObject* sender);
  void GrdPersonenKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
  void GrdPersonenKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void GrdPersonenAnchorClick(TObject* sender, int row, int col, const UnicodeString& anchor, bool& autoHandle);
  void GrdPersonenAnchorEnter(TObject* sender, int row, int col, const UnicodeString& anchor);
  void GrdPersonenAnchorExit(TObject* sender, int row, int col, const UnicodeString& anchor);
  void ButLijstClick(TObject* sender);
  void ButGroepClick(TObject* sender);
  void IdleHover(TObject* sender, bool& done);

  TPanel* ControlBar1 = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TToolButton* ButLijst = nullptr;
  TToolButton* ButGroep = nullptr;
  TAdvStringGrid* GrdPersonen = nullptr;
  THTMLStatusBar* StatusBar = nullptr;
  TImageList* imgGrid = nullptr;

 private:
  void BuildControls();
  // The person of the current row; null outside the found list.
  const PERSOON_REC* CurrentPerson() const;
  void Goto(bool showMain);
  void FitColumn();
  // Stores the group with its rule and members; its number, 0 when it could not be stored.
  uint32_t SaveAsGroup();

  ConditieRegel rule_;
  UnicodeString ruleText_;
  std::vector<PERSOON_REC> found_;
  int widestText_ = 0;  // of the found persons' cells, as drawn
  bool shown_ = false;
};
