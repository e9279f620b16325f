/*
 * Shows the tree's source list through a grid that stores no rows itself: grid row r is drawn on
 * demand from the source at index r - 1, and row 0 is the header. A grid column is first turned
 * into a kind through the order table, and texts, widths and sort keys are then looked up by that
 * kind. Those tables point into the program settings, so a change of layout is at once a change of
 * the settings. Sorting reorders the tree's list, after which the same rows show other sources.
 * Searching turns the typed texts into a key record and looks up its place in that list.
 */
#include "lists/sCmpBronnen.h"

#include <algorithm>
#include <exception>

#include "core/StringTool.h"
#include "core/Translate.h"
#include "lists/ListMenus.h"
#include "personeditor/AutoComplete.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomTeksten.h"
#include "ui/objStyle.h"
#include "tree/TreeTexts.h"
#include "tree/objBron.h"

namespace {

constexpr int kColumns = 5;
// The kinds index the caption arrays and the column tables, and they double as the tags of the
// column menu items. The two tags after them must therefore stay outside 0 to 4, or a click on the
// default entry would toggle a column.
constexpr int kKindNumber = 0;
constexpr int kKindType = 1;
constexpr int kKindArchive = 2;
constexpr int kKindDeed = 3;
constexpr int kKindNote = 4;
constexpr int kLineTag = 5;
constexpr int kDefaultTag = 6;

// Both arrays are indexed by kind, not by grid column, so they stay right when columns are moved.
// The menu has room for the longer name of the number column.
const char16_t* const kHeaders[kColumns] = {u"Intern#", u"Type", u"Archief", u"Akte", u"Notitie"};
const char16_t* const kMenuCaptions[kColumns] = {u"Intern nummer", u"Type", u"Archief", u"Akte", u"Notitie"};

}  // namespace

// BronTables is static and can therefore be called here, before this object's own members exist.
TCmpBronnen::TCmpBronnen(TComponent* owner, bool embedded)
    : TFrmGenericStringGrid(owner, embedded, nullptr, BronTables(), nullptr), embedded_(embedded) {
  SetName("CmpBronnen");
  ToolBar1 = MakeControl<TToolBar>(this, PnlTop, "ToolBar1", 0, 0, 300, 29);
  ButLijst = MakeControl<TToolButton>(this, ToolBar1, "ButLijst", 0, 0, 25, 25);
  ButLijst->SetHint(u"Overzicht...");
  butLock = MakeControl<TToolButton>(this, ToolBar1, "butLock", 25, 0, 25, 25);
  butLock->OnClick = [this](TObject* s) { butLockClick(s); };
  Naam = MakeControl<TEdit>(this, PnlTop, "Naam", 3, 35, 120, 15);
  Naam->SetMaxLength(127);
  Naam->SetVisible(false);
  Statusbar = new THTMLStatusBar(this);
  Statusbar->SetName("Statusbar");
  Statusbar->SetParent(this);
  Statusbar->AddPanel().SetStyle(psText);
  PupKolommen = new TPopupMenu(this);
  PupKolommen->SetName("PupKolommen");
  PupKolommen->OnPopup = [this](TObject* s) { PupKolommenPopup(s); };
  Grid->SetPopupMenu(PupKolommen);
  Grid->SetName("GrdBronnen");
  Grid->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) { GrdBronnenGetDisplText(s, c, r, v); };
  // A locked sort ignores header clicks without a word.
  Grid->OnClickCell = [this](TObject* s, int row, int col) { GrdBronnenClickCell(s, row, col); };
  Grid->OnDblClick = [this](TObject* s) { GrdBronnenDblClick(s); };
  Grid->OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) { GrdBronnenKeyDown(s, key, shift); };
  ScaleControlBounds(ToolBar1, 10);
  if (embedded_) {
    PnlTop->SetVisible(false);
    Statusbar->SetVisible(false);
  }
  // Widths and lock button are set last because they need the grid, the button and the stored
  // settings together.
  ApplyColumnWidths();
  ApplyLockLook();
}

// Hands out pointers into the settings arrays, not copies of them. Whoever writes through the
// result changes the layout for all source lists.
GridColumnTables TCmpBronnen::BronTables() {
  auto& settings = nsProgrammaSettings::SourceList;
  return {kColumns, settings.ColumnOrder.data(), settings.ColumnVWidth.data(), settings.ColumnWidth.data(),
          settings.ColumnSort.data(), nullptr};
}

void TCmpBronnen::SortBronnen(Stamboom& tree) { tree.Feiten().SortSources(); }

void TCmpBronnen::ApplyLockLook() {
  const bool locked = nsProgrammaSettings::SourceList.SortLock;
  butLock->SetImageIndex(locked ? 3 : 2);
  // The hint names what a click will do, not the present state: a locked list offers to release
  // the sorting.
  butLock->SetHint(Tr(locked ? u"Sortering vrijgeven" : u"Sortering vastzetten"));
}

void TCmpBronnen::Refresh() {
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  // At a font scale of 1.5 the panel is 78 high with the tool bar and 33 without it.
  PnlTop->SetHeight(static_cast<int>((ToolBar1->Visible() && !embedded_ ? 52 : 22) * GetFontScale()));
  Grid->BeginUpdate();
  // One data row is kept even for an empty list: 0 sources give 2 rows, 40 sources give 41. The
  // spare row stays blank because the display handler checks the source count.
  Grid->SetRowCount(static_cast<int>(std::max<uint32_t>(tree->Feiten().Sources().Count(), 1)) + 1);
  ApplyColumnWidths();
  Grid->EndUpdate();
  LayoutSearchEdits(true);
  Statusbar->Panels(0).SetText(Tr(u"Bronnen") + u": " +
                               IntToStr(static_cast<int64_t>(tree->Feiten().Sources().Count())));
  const auto& screen = nsOrvelinSettings::PreferencesScreen;
  Grid->SetColor(screen.ColorIncludeLists ? static_cast<TColor>(screen.ColorSecondary) : clBtnFace);
  ApplyColors();
}

uint32_t TCmpBronnen::GetCurrentBron() const {
  const Stamboom* tree = GetStamboom();
  const int row = Grid->Row();
  // The test for row < 1 comes before the cast; otherwise the header row would wrap to a huge
  // unsigned index. The result 0 means no source to the key and double click handlers.
  if (!tree || row < 1 || static_cast<uint32_t>(row - 1) >= tree->Feiten().Sources().Count()) return 0;
  return tree->Feiten().Sources()[static_cast<uint32_t>(row - 1)]->Number;
}

UnicodeString TCmpBronnen::HeaderText(int column) const {
  const GridColumnTables& tables = Tables();
  if (column < 0 || column >= tables.count) return UnicodeString();
  const int kind = tables.order[column];
  const UnicodeString caption = HtmlEscape(Tr(kHeaders[kind]));
  // Position 0 means the kind is not a sort key. As second key the archive column reads "Archief
  // (2)" in bold. The caption is escaped before the bold tags are put round it, so that only the
  // tags act as markup.
  const int position = tables.SortKeyPosition(kind);
  return position == 0 ? caption : u"<b>" + caption + u" (" + IntToStr(position) + u")</b>";
}

UnicodeString TCmpBronnen::CellText(Stamboom& tree, const BRON& source, int kind) {
  switch (kind) {
    case kKindNumber: return IntToStr(static_cast<int64_t>(source.Number));
    case kKindType: return GetBronSoortTekst(source.Kind);
    case kKindArchive: return PoolText(&tree, orvfNotitie, source.Archive);
    // Deed number 0 stands for none and is shown as an empty cell.
    case kKindDeed: return source.DeedNumber == 0 ? UnicodeString() : IntToStr(static_cast<int64_t>(source.DeedNumber));
    case kKindNote: return PoolText(&tree, orvfNotitie, source.Note);
    default: return UnicodeString();
  }
}

void TCmpBronnen::GrdBronnenGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  Stamboom* tree = GetStamboom();
  // On an early return the value is left as the grid passed it in. The column is checked here
  // because it indexes the order table below.
  if (!tree || col < 0 || col >= kColumns) return;
  if (row == 0) {
    value = HeaderText(col);
    return;
  }
  if (row < 1 || static_cast<uint32_t>(row - 1) >= tree->Feiten().Sources().Count()) return;
  const BRON source = *tree->Feiten().Sources()[static_cast<uint32_t>(row - 1)];
  value = HtmlEscape(CellText(*tree, source, Tables().order[col]));
}

bool TCmpBronnen::IsSortAllowed() { return !nsProgrammaSettings::SourceList.SortLock; }

void TCmpBronnen::GrdBronnenClickCell(TObject* sender, int row, int col) {
  if (row != 0 || !GetStamboom() || !IsSortAllowed()) return;
  GridClickCell(sender, row, col);
}

void TCmpBronnen::SortRows() {
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  try {
    // A standard exception from the comparison is reported and logged here, so a header click does
    // not pass it on to the grid.
    SortBronnen(*tree);
  } catch (const std::exception& error) {
    Diag::SendException(u"TCmpBronnen::GrdBronnenClickCell", error);
    Stamboom::Log(u"Fout bij sorteren bronnen " + UnicodeString::FromUtf8(error.what()));
  }
}

void TCmpBronnen::butLockClick(TObject*) {
  if (!GetStamboom()) return;
  nsProgrammaSettings::SourceList.SortLock = !nsProgrammaSettings::SourceList.SortLock;
  ApplyLockLook();
}

void TCmpBronnen::NavigationKey(uint16_t key) {
  Grid->SetRow(RowAfterKey(key));
}

void TCmpBronnen::IdleProcess() {
  if (Stamboom* tree = GetStamboom()) tree->Matches().ProcessMatchWachtrij();
}

// Fields that are not searched keep the default value of the record. The lookup compares with
// CompareBron, so its answer has meaning only while the list stands in that order.
int TCmpBronnen::ZoekPositie(Stamboom& tree, const std::vector<std::pair<int, UnicodeString>>& texts) {
  BRON key;
  for (const auto& [kind, text] : texts) {
    switch (kind) {
      case kKindType: key.Kind = GetBronSoortCodeVanInvoer(text); break;
      // A source holds its archive and note as references into the text pool, so the typed text is
      // replaced by its nearest pool text; it need not occur there exactly.
      case kKindArchive: key.Archive = tree.Teksten().FindNearestText(orvfNotitie, text); break;
      case kKindNote: key.Note = tree.Teksten().FindNearestText(orvfNotitie, text); break;
      case kKindDeed: {
        int number = 0;
        // Only a whole positive number counts: "123" searches for 123, while "12a" and "-3" become
        // 0.
        key.DeedNumber = text.TryToInt(number) && number > 0 ? static_cast<uint32_t>(number) : 0;
        break;
      }
      default: break;
    }
  }
  return tree.Feiten().Sources().pos(&key, CompareBron(&tree));
}

int TCmpBronnen::FindSearchRow(const std::vector<SearchField>& fields) {
  Stamboom* tree = GetStamboom();
  if (!tree) return -1;
  std::vector<std::pair<int, UnicodeString>> texts;
  for (const SearchField& field : fields) texts.emplace_back(field.kind, field.edit->Text());
  return ZoekPositie(*tree, texts);
}

void TCmpBronnen::AttachAutoComplete(TEdit* field, int kind) {
  Stamboom* tree = GetStamboom();
  if (!tree || !field || kind != kKindNote) return;
  AutoComplete::CompleteControl(*tree, orvfNotitie, *field);
}

void TCmpBronnen::Picked(Stamboom*) {
  if (embedded_) {
    if (OnPick) OnPick();
    return;
  }
  Naam->Clear();
}

// Enter on the header or on the blank row of an empty list does nothing, as GetCurrentBron gives 0
// there.
void TCmpBronnen::GrdBronnenKeyDown(TObject*, uint16_t& key, TShiftState) {
  if (!GetStamboom() || GetCurrentBron() == 0 || key != VK_RETURN) return;
  Picked(GetStamboom());
}

void TCmpBronnen::GrdBronnenDblClick(TObject*) {
  if (embedded_ && GetStamboom() && GetCurrentBron() != 0 && OnPick) OnPick();
}

// The menu is rebuilt each time it opens over the header row, so order, ticks and enabled state
// follow the current layout.
void TCmpBronnen::PupKolommenPopup(TObject*) {
  const TPoint at = Grid->ScreenToClient(Screen->CursorPos());
  int col = -1;
  int row = -1;
  Grid->MouseToCell(at.x, at.y, col, row);
  if (row != 0) return;
  TMenuItem* root = PupKolommen->Items();
  root->Clear();
  const GridColumnTables& tables = Tables();
  const auto add = [root](const UnicodeString& caption, int tag, TNotifyEvent onClick) {
    return AddMenuItem(root, caption, tag, std::move(onClick));
  };
  for (int column = 0; column < tables.count; ++column) {
    const int kind = tables.order[column];
    TMenuItem* item = add(Tr(kMenuCaptions[kind]), kind, [this](TObject* s) { ColumnMenuItemClick(s); });
    item->SetChecked(tables.visibleWidths[kind] != 0);
    // A column that is a sort key cannot be switched off here; it must first lose its place among
    // the keys.
    item->SetEnabled(tables.SortKeyPosition(kind) == 0);
  }
  add(u"-", kLineTag, nullptr);
  add(Tr(u"Standaardinstelling"), kDefaultTag, [this](TObject* s) { ColumnMenuItemClick(s); });
}

void TCmpBronnen::ColumnMenuItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || item->Tag == kLineTag) return;
  if (item->Tag == kDefaultTag) {
    // The lock is carried over the reset, so that restoring the columns leaves it as the user set
    // it. The sort keys may have changed with the reset, so the list is sorted again, even when
    // locked.
    const bool locked = nsProgrammaSettings::SourceList.SortLock;
    nsProgrammaSettings::ResetSourceListColumns();
    nsProgrammaSettings::SourceList.SortLock = locked;
    if (Stamboom* tree = GetStamboom()) SortBronnen(*tree);
  } else {
    // The copy holds the same pointers as the original, so the toggle still lands in the settings.
    GridColumnTables tables = Tables();
    tables.ToggleColumn(item->Tag);
  }
  ApplyColumnWidths();
  Grid->RepaintRow(0);
  Refresh();
}
