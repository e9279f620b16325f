/*
 * Replaces the texts of a component tree in place through one recursive walk, used for both
 * directions. Walk handles the texts special to a control's kind, then the Hint, Caption and
 * Filter of the components it owns, and then goes down into its windowed children. Untranslating
 * is the same walk with the table switched to reverse lookups for its duration.
 */
#include "ui/WindowTranslation.h"

#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/StdCtrls.h"

namespace {

// Each kind is matched by its exact class name: a derived class is not translated as its base.
template <class T>
T* AsKind(TComponent* component, const char* className) {
  if (component->ClassName() != className) return nullptr;
  return dynamic_cast<T*>(component);
}

// A property that cannot be read, or is empty, is left alone. It is written only when the lookup
// gives another text, so an unchanged one does not set off its setter.
void TranslateProperty(const Translate& table, TComponent* component, const char* property) {
  UnicodeString value;
  if (!component->GetTextProperty(property, value) || value.IsEmpty()) return;
  const UnicodeString translated = table.LookupString(value);
  if (translated != value) component->SetTextProperty(property, translated);
}

void TranslateComboBox(const Translate& table, TComboBox& combo) {
  // Remembered before the items are rewritten, because replacing the texts can disturb the
  // selection.
  const int selected = combo.ItemIndex();
  TStrings& items = combo.Items();
  items.BeginUpdate();
  for (int i = 0; i < items.Count(); ++i) items.SetStrings(i, table.LookupString(items[i]));
  items.EndUpdate();
  combo.SetText(table.LookupString(combo.Text()));
  // Only a change of the selection: selecting none again would clear the typed text.
  if (combo.ItemIndex() != selected) combo.SetItemIndex(selected);
}

void TranslateTreeView(const Translate& table, TTreeView& tree) {
  const TSortType sortType = tree.SortType();
  // Sorting is off while the nodes are renamed: a node moved by its new text could make GetNext
  // skip some nodes or meet others twice. The former sort type returns after the loop.
  tree.SetSortType(stNone);
  for (TTreeNode* node = tree.Items().GetFirstNode(); node; node = node->GetNext()) {
    node->SetText(table.LookupString(node->Text()));
  }
  tree.SetSortType(sortType);
}

void TranslateOwnKind(const Translate& table, TComponent* component) {
  if (auto* combo = AsKind<TComboBox>(component, "TComboBox")) TranslateComboBox(table, *combo);
  // A memo with another Tag keeps its text, which is how a form can exempt one from translation.
  if (auto* memo = AsKind<TMemo>(component, "TMemo"); memo && memo->Tag == 0) {
    memo->SetText(table.LookupString(memo->Text()));
  }
  if (auto* panel = AsKind<TAdvPanel>(component, "TAdvPanel")) {
    panel->Caption().SetText(table.LookupString(panel->Caption().Text()));
  }
  if (auto* list = AsKind<TListView>(component, "TListView")) {
    for (int i = 0; i < list->Columns().Count(); ++i) {
      TListColumn* column = list->Columns()[i];
      column->SetCaption(table.LookupString(column->Caption()));
    }
  }
  if (auto* tree = AsKind<TTreeView>(component, "TTreeView")) TranslateTreeView(table, *tree);
}

void Walk(const Translate& table, TComponent* component) {
  TranslateOwnKind(table, component);
  // A component with a parent gets its Hint and Caption through its owner's loop below. Doing them
  // here too would look up a text that is already translated. A walk started on a control that has
  // a parent therefore leaves that control's own Hint and Caption alone.
  if (!component->HasParent()) {
    TranslateProperty(table, component, "Hint");
    TranslateProperty(table, component, "Caption");
  }
  for (int i = 0; i < component->ComponentCount(); ++i) {
    TComponent* owned = component->Components(i);
    TranslateProperty(table, owned, "Hint");
    TranslateProperty(table, owned, "Caption");
    TranslateProperty(table, owned, "Filter");
  }
  // Ownership and parentage are separate trees: the loop above follows owners, the one below
  // follows parents. A component that is not a windowed control ends here.
  auto* container = dynamic_cast<TWinControl*>(component);
  if (!container) return;
  for (int i = 0; i < container->ControlCount(); ++i) {
    if (auto* child = dynamic_cast<TWinControl*>(container->Controls(i))) Walk(table, child);
  }
}

// Reverse lookups on this thread while it lives, also when the walk throws.
class ReverseScope {
 public:
  explicit ReverseScope(Translate& table) : table_(table) { table_.SetReverse(true); }
  ~ReverseScope() { table_.SetReverse(false); }
  ReverseScope(const ReverseScope&) = delete;
  ReverseScope& operator=(const ReverseScope&) = delete;

 private:
  Translate& table_;
};

}  // namespace

void TranslateComponent(const Translate& table, TComponent* component) {
  if (!component || !table.IsLoaded()) return;
  Walk(table, component);
}

void UntranslateComponent(Translate& table, TComponent* component) {
  if (!component || !table.IsLoaded()) return;
  // The walk reads this same table object, so the switch turns its lookups round. The guard needs
  // a name: an unnamed one would be destroyed at the end of its own statement, before the walk.
  const ReverseScope reverse(table);
  Walk(table, component);
}
