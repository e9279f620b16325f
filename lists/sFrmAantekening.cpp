/*
 * Shows the notes of a family tree as a hierarchy of titles, with a memo for the text of the
 * selected one. Each node carries the number of its text in the orvfAantekening pool; the memo is
 * a working copy and modified_ says that something is still to be written. A change of selection
 * first stores the copy in the node being left, then loads the next text. Commit does the same for
 * the selected node and writes the notes file through AantekeningFile, which reaches the nodes by
 * way of TreeViewNodes. Nodes titled as a category are fixed and cannot be renamed or deleted
 * here.
 */
#include "lists/sFrmAantekening.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "core/nsOrvelinFolder.h"
#include "lists/ReportProgress.h"
#include "model/AantekeningFile.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeTexts.h"
#include "ui/FreeWindowGeometry.h"
#include "ui/FreeWindowKeys.h"
#include "ui/ProgramImages.h"
#include "ui/WindowRegistration.h"
#include "ui/WindowTranslation.h"
#include "ui/sDlgDate.h"

namespace {

constexpr int kNotesKind = 10;

// Used only when there is no category file yet; LoadRubrieken then writes these names out as its
// first contents.
const char16_t* const kStandardRubrieken[] = {u"Aantekeningen", u"Bronnen", u"Contacten",
                                              u"Logboek",       u"Te doen", u"Webpagina's"};
// Sunday comes first, to match the index that DatumClick calculates.
const char16_t* const kWeekdays[] = {u"zondag",    u"maandag", u"dinsdag", u"woensdag",
                                     u"donderdag", u"vrijdag", u"zaterdag"};

// A Node handle is the node's own address in another type, so it is valid only as long as that
// tree node exists; a null handle and a null node convert into each other.
TTreeNode* NodeOf(ITreeNodes::Node node) { return reinterpret_cast<TTreeNode*>(node); }
ITreeNodes::Node HandleOf(TTreeNode* node) { return reinterpret_cast<ITreeNodes::Node>(node); }

TMenuItem* AddItem(TMenuItem* parent, const UnicodeString& caption, TShortCut shortCut, TNotifyEvent onClick) {
  auto* item = new TMenuItem(parent);
  item->SetCaption(caption);
  item->SetShortCut(shortCut);
  item->OnClick = std::move(onClick);
  parent->Add(item);
  return item;
}

TToolButton* AddButton(TComponent* owner, TToolBar* bar, const char* name, int left, const char16_t* hint,
                       TNotifyEvent onClick) {
  auto* button = MakeControl<TToolButton>(owner, bar, name, left, 0, 25, 25);
  button->SetHint(hint);
  button->OnClick = std::move(onClick);
  return button;
}

// Pads with a zero to two places: 7 becomes "07", 12 stays "12".
UnicodeString TwoDigits(int value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return UnicodeString::FromUtf8(buffer);
}

// Deletes the node after all its descendants, children first.
void DeleteDepthFirst(TTreeNode* node) {
  while (node->Count() > 0) DeleteDepthFirst(node->Item(node->Count() - 1));
  // Reached once Count is 0. Each recursion above removed the last child, so the count fell by one
  // per turn.
  node->Delete();
}

}  // namespace

// ---- The tree view as notes nodes -------------------------------------------------------------

ITreeNodes::Node TreeViewNodes::AddChild(Node parent) {
  // A null parent adds at the top level. The node starts with an empty title, which SetText fills
  // in afterwards.
  return HandleOf(view_.Items().AddChild(parent ? NodeOf(parent) : nullptr, UnicodeString()));
}
void TreeViewNodes::SetText(Node node, const UnicodeString& text) { NodeOf(node)->SetText(text); }
void TreeViewNodes::SetData(Node node, uint32_t data) { SetTextId(NodeOf(node), data); }
void TreeViewNodes::SetExpanded(Node node, bool expanded) { NodeOf(node)->SetExpanded(expanded); }

// The top level has no node of its own that could be asked for a count, so for a null parent the
// siblings are counted from the first one.
int TreeViewNodes::ChildCount(Node parent) const {
  if (parent) return NodeOf(parent)->Count();
  int count = 0;
  for (TTreeNode* node = view_.Items().GetFirstNode(); node; node = node->getNextSibling()) ++count;
  return count;
}

ITreeNodes::Node TreeViewNodes::Child(Node parent, int index) const {
  if (parent) return HandleOf(NodeOf(parent)->Item(index));
  TTreeNode* node = view_.Items().GetFirstNode();
  // An index past the last top-level node ends the walk at null, so the result is a null handle.
  for (int i = 0; node && i < index; ++i) node = node->getNextSibling();
  return HandleOf(node);
}

UnicodeString TreeViewNodes::Text(Node node) const { return NodeOf(node)->Text(); }
uint32_t TreeViewNodes::Data(Node node) const { return TextId(NodeOf(node)); }
bool TreeViewNodes::IsExpanded(Node node) const { return NodeOf(node)->Expanded(); }

// The Data pointer holds the number itself and not an address, so nothing has to be freed with a
// node. 0 stands for a node without text, and a null node gives 0 too.
uint32_t TreeViewNodes::TextId(const TTreeNode* node) {
  return node ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(node->Data)) : 0;
}

void TreeViewNodes::SetTextId(TTreeNode* node, uint32_t id) {
  // The step through uintptr_t widens the 32-bit number to pointer size, so that TextId gets the
  // same number back.
  node->Data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
}

// ---- The window -------------------------------------------------------------------------------

TFrmAantekening::TFrmAantekening(TComponent* owner, Stamboom* tree) : OrvelinForm(owner), TreeWindowLink(tree) {
  SetName("FrmAantekening");
  SetCaption(u"Aantekeningen");
  SetClientWidth(600);
  SetClientHeight(400);
  KeyPreview = true;
  BuildControls();
  // The menus attach themselves to tlList and Memo1, so the controls have to be built first.
  BuildMenus();
  LoadRubrieken();
}

TFrmAantekening::~TFrmAantekening() {
  // The tree holds a callback that captures this window; it must be gone before the window is.
  LinkToTree(false);
  // The tree view goes with the form; the file object must not outlive the nodes it reads into.
  file_.reset();
  WindowRegistration::Unregister(this);
}

void TFrmAantekening::BuildControls() {
  PnlTop = MakeControl<TPanel>(this, this, "PnlTop", 0, 0, 600, 30);
  PnlTop->SetAlign(alTop);
  PnlTop->SetBevelOuter(bvNone);
  ToolBar1 = MakeControl<TToolBar>(this, PnlTop, "ToolBar1", 0, 0, 600, 29);
  ButPrint = AddButton(this, ToolBar1, "ButPrint", 0, u"Overzicht...", [this](TObject* s) { PrintClick(s); });
  ButTekstToevoegen = AddButton(this, ToolBar1, "ButTekstToevoegen", 25, u"Aantekening toevoegen",
                                [this](TObject* s) { ToevoegenClick(s); });
  ButTekstVerwijderen = AddButton(this, ToolBar1, "ButTekstVerwijderen", 50, u"Aantekening verwijderen",
                                  [this](TObject* s) { VerwijderenClick(s); });
  butDatum = AddButton(this, ToolBar1, "butDatum", 75, u"Datum invoegen...", [this](TObject* s) { DatumClick(s); });
  TImageList* images = MakeThemedImages(this, "ImageList1", 16, {{0, "x-office-document", u"O"},
                                                                 {1, "document-new", u"+"},
                                                                 {2, "edit-delete", u"X"},
                                                                 {3, "view-calendar", u"31"}});
  int image = 0;
  // The order of this list gives the image numbers, 0 to 3, and has to match the order of the
  // images above.
  for (TToolButton* button : {ButPrint, ButTekstToevoegen, ButTekstVerwijderen, butDatum})
    button->SetImageIndex(image++);
  ToolBar1->SetImages(images);
  tlList = MakeControl<TTreeView>(this, this, "tlList", 0, 30, 200, 370);
  tlList->SetAlign(alLeft);
  tlList->SetSortType(stText);
  // The popup commands work on the selected node, so a right click has to select the node under
  // the mouse first.
  tlList->RightClickSelect = true;
  // These two handlers form a pair around each change of selection: the first stores the memo in
  // the node being left, the second fills it from the node arrived at.
  tlList->OnChanging = [this](TObject* s, TTreeNode* n, bool& allow) { tlListChanging(s, n, allow); };
  tlList->OnChange = [this](TObject* s, TTreeNode* n) { tlListChange(s, n); };
  tlList->OnEditing = [this](TObject* s, TTreeNode* n, bool& allow) { tlListEditing(s, n, allow); };
  tlList->OnEdited = [this](TObject* s, TTreeNode* n, UnicodeString& text) { tlListEdited(s, n, text); };
  Splitter1 = MakeControl<TSplitter>(this, this, "Splitter1", 200, 30, 4, 370);
  Splitter1->SetAlign(alLeft);
  Memo1 = MakeControl<TMemo>(this, this, "Memo1", 204, 30, 396, 370);
  Memo1->SetAlign(alClient);
  Memo1->SetScrollBars(ssVertical);
  Memo1->OnChange = [this](TObject* s) { Memo1Change(s); };
  // The adapter keeps a reference to the tree view, so it is made after tlList. FormShow hands the
  // same adapter to the file object.
  nodes_ = std::make_unique<TreeViewNodes>(*tlList);
  OnShow = [this](TObject* s) { FormShow(s); };
  OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
  OnHide = [this](TObject* s) { FormHide(s); };
  OnClose = [this](TObject* s, TCloseAction& action) { FormClose(s, action); };
  OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) { FormKeyDown(s, key, shift); };
}

void TFrmAantekening::BuildMenus() {
  PupList = new TPopupMenu(this);
  PupList->SetName("PupList");
  TMenuItem* root = PupList->Items();
  // The items that change notes are kept in members, because ApplyReadOnly and EnableNodeCommands
  // switch them on and off later.
  MitToevoegen = AddItem(root, u"Aantekening toevoegen", ShortCut(VK_INSERT, ssShift),
                         [this](TObject* s) { ToevoegenClick(s); });
  MitVerwijderen = AddItem(root, u"Aantekening verwijderen", ShortCut(VK_DELETE, ssShift),
                           [this](TObject* s) { VerwijderenClick(s); });
  AddItem(root, u"-", 0, nullptr);
  MitAfdrukken = AddItem(root, u"Aantekening afdrukken...", ShortCut('P', ssCtrl), [this](TObject* s) { PrintClick(s); });
  AddItem(root, u"-", 0, nullptr);
  MitNaamWijzigen = AddItem(root, u"Naam wijzigen...", ShortCut('W', ssCtrl), [this](TObject* s) { NaamWijzigenClick(s); });
  tlList->SetPopupMenu(PupList);
  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  TMenuItem* memo = PopupMenu1->Items();
  AddItem(memo, u"Knippen", ShortCut('X', ssCtrl), [this](TObject*) { Memo1->CutToClipboard(); });
  AddItem(memo, u"Kopiëren", ShortCut('C', ssCtrl), [this](TObject*) { Memo1->CopyToClipboard(); });
  AddItem(memo, u"Plakken", ShortCut('V', ssCtrl), [this](TObject*) { Memo1->PasteFromClipboard(); });
  AddItem(memo, u"Verwijderen", 0, [this](TObject*) { Memo1->ClearSelection(); });
  AddItem(memo, u"-", 0, nullptr);
  AddItem(memo, u"Alles selecteren", ShortCut('A', ssCtrl), [this](TObject*) { Memo1->SelectAll(); });
  Memo1->SetPopupMenu(PopupMenu1);
}

UnicodeString TFrmAantekening::CategoryFile() { return nsOrvelinFolder::GetProgramFolder() + u"rubriek.dat"; }

void TFrmAantekening::LoadRubrieken() {
  const UnicodeString file = CategoryFile();
  // An existing file replaces the standard names altogether; the two lists are not merged.
  if (FileSystem::FileExists(file)) {
    rubrieken_.LoadFromFile(file);
    return;
  }
  for (const char16_t* name : kStandardRubrieken) rubrieken_.Add(name);
  try {
    rubrieken_.SaveToFile(file, CodePage::Encoding::Utf8);
  } catch (const std::exception& error) {
    // The list is used as it stands; only the copy for the next start is missing.
    Diag::SendException(u"TFrmAantekening::FormCreate", error);
  }
}

bool TFrmAantekening::IsRubriek(const UnicodeString& title) const {
  // A category is recognised by its exact title alone, not by its place in the tree or a mark on
  // the node. With "Bronnen" in the list, any node of that title counts as a category, also below
  // another note.
  for (int i = 0; i < rubrieken_.Count(); ++i)
    if (rubrieken_[i] == title) return true;
  return false;
}

// A null node gives false, so callers can pass Selected() without testing it.
bool TFrmAantekening::IsGeenRubriek(const TTreeNode* node) const { return node && !IsRubriek(node->Text()); }

bool TFrmAantekening::HasTitle(const UnicodeString& title) const {
  for (int i = 0; i < tlList->Items().Count(); ++i)
    if (tlList->Items().Item(i)->Text() == title) return true;
  return false;
}

void TFrmAantekening::VoegRubriekenToe() {
  // Only missing titles are added, so a category read from the file keeps its node, its text and
  // its children and does not appear twice.
  for (int i = 0; i < rubrieken_.Count(); ++i)
    if (!HasTitle(rubrieken_[i])) tlList->Items().AddChild(nullptr, rubrieken_[i]);
}

// This is broader than the read-only test in ApplyReadOnly, which also wants the owner thread to
// be 0. While a thread holds the exclusive access the buttons may therefore look enabled, and the
// handlers need this test of their own.
bool TFrmAantekening::WritesRefused() { return ExclusiveAccess.load(); }

void TFrmAantekening::SetMemoQuietly(const UnicodeString& text) {
  // Setting the text makes the memo report a change. The flag lets Memo1Change tell this from
  // typing, so that merely showing a note does not mark it as modified.
  filling_ = true;
  Memo1->SetText(text);
  filling_ = false;
}

void TFrmAantekening::ApplyReadOnly(TComponent* root) {
  OrvelinForm::ApplyReadOnly(root);
  const bool readOnly = ExclusiveAccess.load() && ExclusiveOwnerThread.load() == 0;
  for (TMenuItem* item : {MitToevoegen, MitVerwijderen, MitNaamWijzigen})
    if (item) item->SetEnabled(!readOnly);
  for (TToolButton* button : {butDatum, ButTekstVerwijderen, ButTekstToevoegen})
    if (button) button->SetEnabled(!readOnly);
}

void TFrmAantekening::FormShow(TObject*) {
  TranslateComponent(this);
  nsProgrammaSettings::WindowGeometry geometry = nsProgrammaSettings::Note;
  // Width and height both 0 mean that no geometry was stored yet.
  if (geometry.ScreenWidth == 0 && geometry.ScreenHeight == 0) geometry = {100, 100, 400, 400};
  RestoreWindowGeometry(*this, geometry);
  WindowRegistration::Register(this, kNotesKind);
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  LinkToTree(true);
  // The memo uses nine tenths of the preferred size, rounded down: 12 gives 10. A size of 0 or
  // less leaves the memo's font alone.
  if (const int size = nsOrvelinSettings::PreferencesMain.FontSize; size > 0) Memo1->Font().SetSize(size * 9 / 10);
  {
    // Clearing the nodes can move the selection. With the handlers attached, that would store memo
    // text in nodes that are about to disappear, so they are taken off and put back afterwards.
    auto changing = std::move(tlList->OnChanging);
    auto change = std::move(tlList->OnChange);
    tlList->Items().Clear();
    tlList->OnChanging = std::move(changing);
    tlList->OnChange = std::move(change);
  }
  SetMemoQuietly(UnicodeString());
  modified_ = false;
  // FormHide drops the file object, so each showing makes one for the tree that is linked at that
  // moment.
  if (!file_) file_ = std::make_unique<AantekeningFile>(tree, nodes_.get());
  try {
    file_->Load();
  } catch (const std::exception& error) {
    Diag::SendException(u"TFrmAantekening::FormShow", error);
    ShowError(Tr(u"Fout in aantekeningenbestand"));
    VoegRubriekenToe();
    // Close leads to FormHide and its Commit. With the flag down, Commit returns at once and a
    // half-read tree is not written over the notes file.
    modified_ = false;
    Close();
    return;
  }
  VoegRubriekenToe();
  ApplyReadOnly(this);
  // Selecting comes last: it runs tlListChange, which loads the text and then narrows the commands
  // that ApplyReadOnly has just set for the window as a whole.
  if (TTreeNode* first = tlList->Items().GetFirstNode()) tlList->SetSelected(first);
}

void TFrmAantekening::tlListChanging(TObject*, TTreeNode*, bool&) {
  // During this event the selection has not moved yet, so Selected() is still the node that the
  // memo text belongs to.
  TTreeNode* leaving = tlList->Selected();
  Stamboom* tree = GetStamboom();
  if (!leaving || !tree) return;
  if (modified_ && tree->Teksten().HasPool(orvfAantekening) && !WritesRefused()) {
    const UnicodeString text = Memo1->Text().Trim();
    // A note keeps its own spelling; an emptied note points at no text, its old text stays.
    const uint32_t id = text.IsEmpty() ? 0 : tree->Teksten().StoreExactText(orvfAantekening, text);
    // Number 0 for a text that is not empty means that storing failed; the node then keeps the
    // text it had.
    if (text.IsEmpty() || id != 0) TreeViewNodes::SetTextId(leaving, id);
  }
  // modified_ stays set, because only the pool and the node are up to date now. The file follows
  // at the next Commit.
  SetMemoQuietly(UnicodeString());
}

void TFrmAantekening::tlListChange(TObject*, TTreeNode* node) {
  Stamboom* tree = GetStamboom();
  const uint32_t id = TreeViewNodes::TextId(node);
  SetMemoQuietly(tree && id != 0 ? PoolText(tree, orvfAantekening, id) : UnicodeString());
  EnableNodeCommands(node);
}

void TFrmAantekening::EnableNodeCommands(const TTreeNode* node) {
  const bool readOnly = ExclusiveAccess.load() && ExclusiveOwnerThread.load() == 0;
  // No selection, a category or a read-only tree each switch off deleting and renaming. Adding is
  // not touched, since a note may be placed under a category.
  const bool ordinary = IsGeenRubriek(node) && !readOnly;
  ButTekstVerwijderen->SetEnabled(ordinary);
  MitVerwijderen->SetEnabled(ordinary);
  MitNaamWijzigen->SetEnabled(ordinary);
}

void TFrmAantekening::Memo1Change(TObject*) {
  if (!filling_) MarkModified();
}

void TFrmAantekening::MarkModified() {
  // The window remembers the change even while writes are refused, so a later Commit can still
  // store it; the tree is flagged only when it takes writes.
  modified_ = true;
  if (Stamboom* tree = GetStamboom(); tree && !WritesRefused()) tree->SetNotesModified(true);
}

// While shown, a save of the tree stores the note being edited before it packs the working folder.
void TFrmAantekening::LinkToTree(bool linked) {
  // Only one callback is set per tree, and it captures this window. Whoever links must unlink
  // before the window is hidden, is destroyed or changes to another tree.
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  if (linked)
    tree->SetNotesCommit([this] { Commit(); });
  else
    tree->SetNotesCommit(nullptr);
}

void TFrmAantekening::SetStamboom(Stamboom* tree) {
  if (tree == GetStamboom()) return;
  // The old tree has to be unlinked while GetStamboom still returns it; after the next line it
  // could no longer be reached from here. A hidden window stays unlinked until FormShow.
  LinkToTree(false);
  TreeWindowLink::SetStamboom(tree);
  if (Visible()) LinkToTree(true);
}

void TFrmAantekening::Save() {
  // There is a file object only from FormShow until FormHide; outside that time nothing can be
  // saved.
  if (!file_ || WritesRefused()) return;
  file_->Save();
  if (Stamboom* tree = GetStamboom()) tree->SetNotesModified(true);
}

// The order matters: the text goes into the pool, its number into the node, and only then is the
// file written, so that the file refers to the new text. The flag drops last, so a Save that
// throws leaves the change pending.
void TFrmAantekening::Commit() {
  Stamboom* tree = GetStamboom();
  if (!modified_ || !tree) return;
  // Nothing is written while the tree takes no writes: the stored notes stay as they are.
  if (!tree->Teksten().HasPool(orvfAantekening) || WritesRefused()) return;
  if (TTreeNode* node = tlList->Selected()) {
    const UnicodeString text = Memo1->Text();
    const uint32_t id = text.IsEmpty() ? 0 : tree->Teksten().StoreExactText(orvfAantekening, text);
    // Storing failed: the node keeps its old text and modified_ stays set, so the next Commit
    // tries again.
    if (!text.IsEmpty() && id == 0) return;
    TreeViewNodes::SetTextId(node, id);
  }
  Save();
  modified_ = false;
}

void TFrmAantekening::ToevoegenClick(TObject*) {
  if (!GetStamboom() || WritesRefused()) return;
  // A title still being edited is finished first, while its own node is still the selected one.
  tlList->EndEdit(false);
  TTreeNode* parent = tlList->Selected();
  // The selected node becomes the parent; without a selection the note is placed at the top level.
  TTreeNode* node = tlList->Items().AddChild(parent, Tr(u"<Nieuwe aantekening>"));
  if (parent) parent->Expand(false);
  // This runs tlListChanging, which stores the text of the note that was being edited, and then
  // empties the memo for the new one.
  tlList->SetSelected(node);
  MarkModified();
  // The note is in the file before its title is edited, so cancelling the edit leaves it there
  // under the default title.
  Commit();
  NaamWijzigenClick(nullptr);
}

void TFrmAantekening::VerwijderenClick(TObject*) {
  if (!GetStamboom() || WritesRefused()) return;
  tlList->EndEdit(false);
  TTreeNode* node = tlList->Selected();
  if (!IsGeenRubriek(node)) return;
  const UnicodeString question = Tr(u"De aantekening") + u" " + node->Text() + u" " +
                                 Tr(node->HasChildren() ? u"met onderliggende aantekeningen verwijderen"
                                                        : u"verwijderen") +
                                 u"?";
  if (AskQuestion(question) == 0) return;
  // Whatever was typed belongs to the note being deleted, so it is dropped along with the pending
  // flag before the nodes go.
  SetMemoQuietly(UnicodeString());
  modified_ = false;
  {
    // The node goes without its text being stored again on the way out.
    auto changing = std::move(tlList->OnChanging);
    DeleteDepthFirst(node);
    tlList->OnChanging = std::move(changing);
  }
  // The memo was emptied above, so the node that is selected now is loaded explicitly and its
  // commands are set again.
  if (TTreeNode* current = tlList->Selected()) tlListChange(tlList, current);
  Save();
}

void TFrmAantekening::NaamWijzigenClick(TObject*) {
  // Whether the title may be edited is decided in tlListEditing.
  if (TTreeNode* node = tlList->Selected()) node->EditText();
}

void TFrmAantekening::tlListEditing(TObject*, TTreeNode* node, bool& allowEdit) {
  // Because a category is known by its title, renaming one would turn it into an ordinary note,
  // and VoegRubriekenToe would add the category anew at the next showing.
  allowEdit = IsGeenRubriek(node) && !WritesRefused();
  if (allowEdit) oldTitle_ = node->Text();
}

void TFrmAantekening::tlListEdited(TObject*, TTreeNode* node, UnicodeString& text) {
  if (!node) return;
  // A note given a category's title would itself count as a category and could no longer be
  // renamed or deleted. The old title goes back through the text parameter.
  if (IsRubriek(text)) {
    ShowError(text + Tr(u" is een gereserveerde naam."));
    text = oldTitle_;
    return;
  }
  // The title is set here already, because the Commit below writes the file from the nodes.
  node->SetText(text);
  MarkModified();
  Commit();
}

void TFrmAantekening::DatumClick(TObject*) {
  if (!GetStamboom() || WritesRefused()) return;
  Clock::DateTime date = Clock::Now();
  // Holding Shift skips the dialog and inserts today's date.
  if (!KeyState::Modifiers().Contains(ssShift)) {
    auto* dialog = CreateForm<TdlgDateTime>(nullptr, &date);
    if (dialog->ShowModal() != mrOk) return;
  }
  const UnicodeString separator = RegionalSettings::DateSeparator();
  // The day of the week from the date itself (Zeller's congruence, Sunday first).
  const int m = date.Month < 3 ? date.Month + 12 : date.Month;
  // January and February count as months 13 and 14 of the previous year, which puts a leap day at
  // the end of the calculated year.
  const int y = date.Month < 3 ? date.Year - 1 : date.Year;
  // Day 15, month 1 of 2024 gives m = 13 and y = 2023: 15 + 36 + 2023 + 505 - 20 + 5 = 2564, and
  // 2564 % 7 = 2, a Monday. The next line turns 2 into index 1, maandag.
  const int h = (date.Day + 13 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;  // 0 Saturday
  const int sunday = (h + 6) % 7;
  const UnicodeString line = u"[" + Tr(kWeekdays[sunday]) + u" " + TwoDigits(date.Day) + separator +
                             TwoDigits(date.Month) + separator + IntToStr(date.Year) + u"]";
  // The date is added after the last line and not at the cursor; the empty line below it leaves
  // room to type.
  Memo1->Lines().Add(line);
  Memo1->Lines().Add(UnicodeString());
  MarkModified();
}

void TFrmAantekening::PrintClick(TObject*) {
  Stamboom* tree = GetStamboom();
  TTreeNode* node = tlList->Selected();
  if (!tree || !node) return;
  // Titles and texts come from the tree and may come from outside: every one is escaped.
  UnicodeString body = u"<p><b>" + Tr(u"Aantekeningen behorende bij") + u" " + HtmlEscape(tree->GetBestandsnaam()) +
                       u"</b></p><p><i>" + HtmlEscape(node->Text()) + u"</i></p>";
  // The text comes from the memo, so changes not stored yet are printed too. HTML ignores line
  // ends, hence a break after each line.
  for (int i = 0; i < Memo1->Lines().Count(); ++i) body += HtmlEscape(Memo1->Lines()[i]) + u"<br />";
  PublishReport(Tr(u"Aantekening"), body);
}

void TFrmAantekening::FormDeactivate(TObject*) { Commit(); }

void TFrmAantekening::FormHide(TObject*) {
  // Committing comes first, because it needs the memo text, the file object and the selected node;
  // the lines below clear the memo and drop the file object.
  Commit();
  SetMemoQuietly(UnicodeString());
  modified_ = false;
  StoreWindowGeometry(*this, nsProgrammaSettings::Note);
  WindowRegistration::Unregister(this);
  LinkToTree(false);
  file_.reset();
}

void TFrmAantekening::FormClose(TObject*, TCloseAction&) {
  // Undoes the translation made in FormShow, which translates the window again each time it is
  // shown.
  UntranslateComponent(this);
  WindowRegistration::Unregister(this);
}

// KeyPreview is set in the constructor, so the form receives keys here before the memo or the tree
// view does.
void TFrmAantekening::FormKeyDown(TObject*, uint16_t& key, TShiftState) { FreeWindowKeys::HandleKey(*this, key); }
