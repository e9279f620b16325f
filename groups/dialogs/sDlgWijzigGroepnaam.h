#pragma once
// The dialog "Groepeigenschappen": the name of a group and its list of rules, or a new rules group
// with its name and rules. Rules of kind 1 are edited in the rule dialog, compositions in the
// composition dialog. Only OK writes to the tree; the rule list belongs to the caller.
#include <cstdint>
#include <vector>

#include "platform/runtime/Geometry.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Keyboard.h"
#include "recordfiles/RecordsGroup.h"
#include "ui/objOrvelinForm.h"

class Stamboom;
class TAdvStringGrid;
class TButton;
class TEdit;
class TLabel;

class TDlgWijzigGroepnaam : public OrvelinForm {
 public:
  // `groep` null: a new group of kind 1.
  TDlgWijzigGroepnaam(TComponent* owner, std::vector<Conditie<char16_t>>& regels, const GROEP* groep, Stamboom* tree);
  ~TDlgWijzigGroepnaam() override;

  // After OK: the group as stored (for a new group, with its number).
  const GROEP& GetGroep() const { return copy_; }
  bool IsDirty() const { return dirty_; }

  // The text of a rule as its row shows it.
  static UnicodeString RuleDescription(Stamboom& tree, const Conditie<char16_t>& regel);
  // Rules that are the same for removal: everything, the value text without case.
  static bool Gelijk(const Conditie<char16_t>& a, const Conditie<char16_t>& b);

  void FormShow(TObject* sender);
  void FormActivate(TObject* sender);
  void FormDeactivate(TObject* sender);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void GrdConditieGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void ButToevoegenClick(TObject* sender);
  void ButWijzigenClick(TObject* sender);
  void ButVerwijderenClick(TObject* sender);
  void ButOKClick(TObject* sender);
  void IdleHandler(TObject* sender, bool& done);

  TLabel* LblNaam = nullptr;
  TEdit* EdtNaam = nullptr;
  TLabel* LblSelectie = nullptr;
  TAdvStringGrid* GrdConditie = nullptr;
  TButton* ButToevoegen = nullptr;
  TButton* ButWijzigen = nullptr;
  TButton* ButVerwijderen = nullptr;
  TButton* ButOK = nullptr;
  TButton* ButCancel = nullptr;

 private:
  void FillGrid();
  bool HasPersons() const;
  // The rule of the current row; null when the row holds none.
  Conditie<char16_t>* CurrentRule();
  bool Store();

  std::vector<Conditie<char16_t>>& regels_;
  bool nieuw_;
  Stamboom* tree_;
  GROEP copy_;
  bool dirty_ = false;
  ConditieRegel standaard_;
  bool hintCtrl_ = false;
  TPoint hintAt_{-1, -1};
};
