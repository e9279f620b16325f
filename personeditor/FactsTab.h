#pragma once
// The tab "Feiten" of the person window: its caption and image, and what passes between the window
// and the fact dialog when a fact is added or changed.
#include <cstdint>
#include <memory>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsFacts.h"

class TComponent;
class Stamboom;

// The exchange record between the person window and the fact dialog (in memory only): the fact,
// the category's index in the dialog's category list (-1 none), and for a new fact whether it also
// goes to the parents, brothers and sisters, partner and children.
struct FeitInvoer {
  FEIT Feit;
  int CategorieIndex = -1;
  bool Nieuw = false;
  bool Ouders = false;
  bool Gezin = false;
  bool Partner = false;
  bool Kinderen = false;
};

// The fact dialog as the facts commands drive it: filled from the record, shown modally (1 OK,
// 2 Annuleer, 4 "Volgende toevoegen"), read back.
class FactDialog {
 public:
  virtual ~FactDialog() = default;
  virtual void SetStamboom(Stamboom* tree) = 0;
  virtual void SetFeit(const FeitInvoer& invoer) = 0;
  // The category text shown when the add command opens on a fact of kind "Overig".
  virtual void SetCategoryText(const UnicodeString& text) = 0;
  virtual int ShowModal() = 0;
  virtual void GetFeit(FeitInvoer& invoer) = 0;
};

namespace FactsTab {

// The dialog the commands use, made for each command with the window as owner; installed by the
// dialog's unit. Null while none is installed: adding and changing facts are then not offered.
using DialogMaker = std::unique_ptr<FactDialog> (*)(TComponent* owner);
void SetDialogMaker(DialogMaker maker);
DialogMaker GetDialogMaker();

// "Feiten " and, when there are facts or witness events, their number, with ":" and the number of
// witness events when there are any: "Feiten 3:2", "Feiten 0:2", "Feiten ".
UnicodeString Caption(uint32_t facts, uint32_t witnessEvents);

// Image 4 when the person has a fact and the setting shows it; else none.
int TabImage(bool showTabFact, uint32_t facts);

}  // namespace FactsTab
