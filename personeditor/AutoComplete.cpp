#include "personeditor/AutoComplete.h"

#include "core/StringTool.h"
#include "platform/widgets/StdCtrls.h"
#include "recordfiles/TxtFile.h"
#include "tree/Stamboom.h"

namespace AutoComplete {

namespace {

template <class Control>
void CompleteIn(const TxtFile<char16_t>& list, Control& control) {
  const UnicodeString typed = control.Text();
  const int start = control.SelStart();
  UnicodeString completed;
  if (!Complete(typed, start, control.SelLength(), list.ZoekAanvulling(typed), list.IsCaseSensitive(), completed))
    return;
  control.ProposeCompletion(typed, completed, start);
}

}  // namespace

TxtFile<char16_t>* ValueList(Stamboom& tree, int tag) {
  switch (tag) {
    case 1: return tree.GetTextPool(orvfAchternaam);
    case 2: return tree.GetTextPool(orvfTussenvoegsel);
    case 3: return tree.GetTextPool(orvfVoornaam);
    case 4: return tree.GetTextPool(orvfPlaats);
    case 5: return tree.GetTextPool(orvfRedenScheiding);
    case 6: return tree.GetTextPool(orvfOorzaakOverlijden);
    case 7: return tree.GetTextPool(orvfCategorie);
    case 8: return tree.GetTextPool(orvfBronTekst);
    case 10: return tree.GetTextPool(orvfCode);
    default: return nullptr;
  }
}

bool Complete(const UnicodeString& typed, int selStart, int selLength, const UnicodeString& nearest,
              bool caseSensitive, UnicodeString& completed) {
  if (selStart + selLength < typed.Length()) return false;
  if (typed.IsEmpty() || nearest.IsEmpty() || typed.Length() > nearest.Length()) return false;
  if (nearest.SubString(1, typed.Length()).UpperCase() != typed.UpperCase()) return false;
  completed = caseSensitive ? typed.SubString(1, selStart) + nearest.SubString(selStart + 1, nearest.Length())
                            : nearest;
  return true;
}

void CompleteControl(const TxtFile<char16_t>& list, TWinControl& control) {
  if (auto* edit = dynamic_cast<TEdit*>(&control)) {
    CompleteIn(list, *edit);
  } else if (auto* combo = dynamic_cast<TComboBox*>(&control)) {
    CompleteIn(list, *combo);
  }
}

bool KeyCompletes(uint16_t key, TShiftState shift) {
  if (shift.Contains(ssCtrl) && (key == VK_LEFT || key == VK_RIGHT)) return false;
  if (shift.Contains(ssShift) && (key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END)) return false;
  return key != VK_BACK && key != VK_CLEAR && key != VK_DELETE && key != VK_END;
}

}  // namespace AutoComplete
