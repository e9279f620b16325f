/*
 * Maps a field's number to a value list, decides which key releases call for completion, and hands
 * the matching stored texts to the list below the field. CompleteControl finds out the control's
 * type, and the shared template CompleteIn does the work for edits and combo boxes alike.
 */
#include "personeditor/AutoComplete.h"

#include "platform/widgets/CompletionList.h"
#include "platform/widgets/StdCtrls.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"

namespace AutoComplete {

namespace {

// As many as the list shows without scrolling.
constexpr size_t kMostProposed = 8;

template <class Control>
void CompleteIn(const Stamboom& tree, orvf pool, Control& control) {
  const UnicodeString typed = control.Text();
  // A selection that runs to the end counts as the end: in a text of 5, caret 2 with 3 selected
  // gives 5 >= 5. Anywhere else an empty list is proposed and the pool is not searched.
  const bool atEnd = control.SelStart() + control.SelLength() >= typed.Length();
  CompletionList::Propose(control, atEnd ? tree.Teksten().Completions(pool, typed, kMostProposed)
                                         : std::vector<UnicodeString>());
}

}  // namespace

std::optional<orvf> ValueList(int tag) {
  switch (tag) {
    case 1: return orvfAchternaam;
    case 2: return orvfTussenvoegsel;
    case 3: return orvfVoornaam;
    case 4: return orvfPlaats;
    case 5: return orvfRedenScheiding;
    case 6: return orvfOorzaakOverlijden;
    case 7: return orvfCategorie;
    case 8: return orvfBronTekst;
    case 10: return orvfCode;
    default: return std::nullopt;
  }
}

void CompleteControl(const Stamboom& tree, orvf pool, TWinControl& control) {
  if (!tree.Teksten().HasPool(pool)) return;
  if (auto* edit = dynamic_cast<TEdit*>(&control)) {
    CompleteIn(tree, pool, *edit);
  } else if (auto* combo = dynamic_cast<TComboBox*>(&control)) {
    CompleteIn(tree, pool, *combo);
  }
}

bool KeyCompletes(uint16_t key, TShiftState shift) {
  // Only the combinations with Ctrl or Shift are refused here. A plain Left, Right or Home still
  // returns true, and the caret test in CompleteIn then decides.
  if (shift.Contains(ssCtrl) && (key == VK_LEFT || key == VK_RIGHT)) return false;
  if (shift.Contains(ssShift) && (key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END)) return false;
  // Keys that leave or enter a field, or move in its list, change nothing to complete.
  for (uint16_t other : {VK_TAB, VK_RETURN, VK_ESCAPE, VK_SHIFT, VK_CONTROL, VK_MENU, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT})
    if (key == other) return false;
  return key != VK_BACK && key != VK_CLEAR && key != VK_DELETE && key != VK_END;
}

}  // namespace AutoComplete
