#include "personeditor/AutoComplete.h"

#include "core/StringTool.h"
#include "platform/widgets/CompletionList.h"
#include "platform/widgets/StdCtrls.h"
#include "recordfiles/TxtFile.h"
#include "tree/Stamboom.h"

namespace AutoComplete {

namespace {

// As many as the list shows without scrolling.
constexpr size_t kMostProposed = 8;

// The stored texts that begin with `typed`, case aside, in the list's order: they follow one
// another from the first text that does not sort before it.
std::vector<UnicodeString> Matches(const TxtFile<char16_t>& list, const UnicodeString& typed) {
  std::vector<UnicodeString> found;
  if (typed.IsEmpty() || !list.GetAutoComplete()) return found;
  const unsigned order = list.IsCaseSensitive() ? 0u : unsigned{nsStringTool::IgnoreCase};
  const auto textAt = [&](int position) {
    uint32_t id = 0;
    return list.getTextByPos(position, id, false);
  };
  int low = 0;
  int high = static_cast<int>(list.getCount());
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (nsStringTool::CompareView(textAt(middle).view(), typed.view(), order) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  const UnicodeString prefix = typed.UpperCase();
  for (int position = low; position < static_cast<int>(list.getCount()) && found.size() < kMostProposed; ++position) {
    UnicodeString text = textAt(position);
    if (text.Length() < typed.Length() || text.SubString(1, typed.Length()).UpperCase() != prefix) break;
    found.push_back(std::move(text));
  }
  return found;
}

template <class Control>
void CompleteIn(const TxtFile<char16_t>& list, Control& control) {
  const UnicodeString typed = control.Text();
  const bool atEnd = control.SelStart() + control.SelLength() >= typed.Length();
  CompletionList::Propose(control, atEnd ? Matches(list, typed) : std::vector<UnicodeString>());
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
  // Keys that leave or enter a field, or move in its list, change nothing to complete.
  for (uint16_t other : {VK_TAB, VK_RETURN, VK_ESCAPE, VK_SHIFT, VK_CONTROL, VK_MENU, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT})
    if (key == other) return false;
  return key != VK_BACK && key != VK_CLEAR && key != VK_DELETE && key != VK_END;
}

}  // namespace AutoComplete
