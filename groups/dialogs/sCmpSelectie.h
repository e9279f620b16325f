#pragma once
// The frame that edits one selection rule: the rubric, the field and the operator (or the fixed
// value) are chosen from the rule vocabulary in three drop-down lists, the value is typed, and two
// boxes set how a text is compared. The frame only walks the vocabulary; a few field codes it knows
// by number, to convert a typed value into the rule's value word.
#include "groups/SelectieRegel.h"
#include "platform/widgets/Forms.h"
#include "recordfiles/RecordsGroup.h"

class Stamboom;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;

class TcmpSelectie : public TFrame {
 public:
  // `ok` is the host's OK button (may be null): it is enabled only while the rule is complete.
  TcmpSelectie(TComponent* owner, TButton* ok, Stamboom* tree);

  // Shows a stored rule; a code the vocabulary does not know ends the showing where it was found.
  void SetConditie(const ConditieRegel& regel);
  // The rule the controls describe, kept as the frame's rule. Throws EConvertError with the
  // user's message when the typed value is no number, date or time where the field needs one.
  ConditieRegel GetConditie();

  void CmbParentChange(TObject* sender);
  void CmbTokenChange(TObject* sender);
  void CmbConditieChange(TObject* sender);
  void TxtWaardeChange(TObject* sender);
  void UpdateLayout();

  TComboBox* CmbParent = nullptr;
  TComboBox* CmbToken = nullptr;
  TComboBox* CmbConditie = nullptr;
  TEdit* TxtWaarde = nullptr;
  TComboBox* CmbWaarde = nullptr;
  TCheckBox* ChkCase = nullptr;
  TCheckBox* ChkWord = nullptr;

 private:
  // The list the value comes from: 0 typed, 1 none, 2 the choice itself, -1 none.
  TypeRubriek ValueListKind() const;
  void ShowRule(const ConditieRegel& regel);
  void FillList(TComboBox* combo, TypeRubriek lijst, const RegelRecord* selected);
  void UpdateControls();

  TButton* ok_;
  const SelectieRegel& model_;
  ConditieRegel regel_;
  const RegelRecord* rubriek_ = nullptr;
  const RegelRecord* veld_ = nullptr;
  const RegelRecord* choice_ = nullptr;
};
