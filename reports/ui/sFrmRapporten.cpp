/*
 * Lists the report templates found on disk in a tree, shows a description page for the selected
 * one and starts it on request. ReadFolders builds the tree through AddRoot and the recursive
 * FillTree; each node carries its kind in ImageIndex, its sort class in Data and its relative path
 * in paths_. From kind and path the other methods derive the template file and its page, so these
 * three must stay in step. Reports start from the button, a double click or a link in a
 * description, each ending in StartReport. The window is hidden on closing, so FormShow can run
 * many times on one object.
 */
#include "reports/ui/sFrmRapporten.h"

#include <algorithm>
#include <cstdint>

#include "core/Translate.h"
#include "core/libFile.h"
#include "core/libShortcut.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/CppWebBrowser.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/StdCtrls.h"
#include "reports/ui/PreviewLinks.h"
#include "reports/ui/ReportMenus.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/FreeWindowKeys.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowRegistration.h"
#include "ui/WindowTranslation.h"

namespace {

constexpr int kHelpContext = 30000000;
// Width of the left panel while no split position has been stored.
constexpr int kDefaultLeftWidth = 200;
// These names are also the paths of the root nodes, untranslated, and CatalogueFolderPage
// recognises a root by comparing with them.
const char16_t* const kTextRoot = u"Standaard tekstrapporten";
const char16_t* const kGraphicRoot = u"Standaard grafische rapporten";
const char16_t* const kOtherRoot = u"Overige rapporten";

// Every occurrence of `part`, in any case, taken out.
UnicodeString WithoutIC(UnicodeString text, const UnicodeString& part) {
  for (int at = text.UpperCase().Pos(part.UpperCase()); at > 0; at = text.UpperCase().Pos(part.UpperCase())) {
    text.Delete(at, part.Length());
  }
  return text;
}

UnicodeString LastComponent(const UnicodeString& path) { return ExtractFileName(ExcludeTrailingPathDelimiter(path)); }

// True when `path`, with its links resolved, lies inside `folder`. A missing file counts by its
// folder, so that a link to it still ends in "Rapport niet gevonden".
bool LiesInside(const UnicodeString& path, const UnicodeString& folder) {
  const UnicodeString root = FileSystem::CanonicalPath(folder);
  UnicodeString file = FileSystem::CanonicalPath(path);
  if (file.IsEmpty()) {
    const UnicodeString parent = FileSystem::CanonicalPath(ExtractFileDir(path));
    const UnicodeString name = ExtractFileName(path);
    // The name is appended without being resolved, so "." and ".." are turned down here; they
    // would otherwise pass the comparison of the text below while pointing elsewhere.
    if (parent.IsEmpty() || name.IsEmpty() || name == u"." || name == u"..") return false;
    file = IncludeTrailingPathDelimiter(parent) + name;
  }
  if (root.IsEmpty()) return false;
  const UnicodeString base = IncludeTrailingPathDelimiter(root);
  return file.Length() > base.Length() && file.SubString(1, base.Length()) == base;
}

// The two folders that hold templates. The check on a link, the resolving of a shortcut and the
// decision on other pages all use this list.
std::vector<UnicodeString> CatalogueFolders() {
  return {nsOrvelinFolder::GetSjablonenFolder(), nsOrvelinFolder::GetPluginFolder()};
}

}  // namespace

// `kind` is the ImageIndex of a node, which doubles as its RapportKind.
UnicodeString CatalogueTemplatePath(const UnicodeString& path, int kind) { return GetRapportFileName(path, kind, 0); }

// A folder is described by a page of its own name inside it: kind Text with "Lijsten/Kort" gives
// "Lijsten/Kort/Kort.html" under the standard folder. The two standard roots have fixed pages
// instead.
UnicodeString CatalogueFolderPage(const UnicodeString& path, int kind) {
  const UnicodeString standard = nsOrvelinFolder::GetSjablonenFolder();
  const UnicodeString own = LastComponent(path) + u".html";
  switch (kind) {
    case RapportKind::Text:
      if (path.LowerCase() == UnicodeString(kTextRoot).LowerCase()) return standard + u"Standaard rapporten.html";
      return standard + path + u"/" + own;
    case RapportKind::Graphic:
      if (path.LowerCase() == UnicodeString(kGraphicRoot).LowerCase()) return standard + u"Grafische rapporten.html";
      // FillTree leaves the level "Grafische rapporten" out of the stored paths, so it is put back
      // here.
      return standard + u"Grafische rapporten/" + path + u"/" + own;
    default:
      return nsOrvelinFolder::GetPluginFolder() + path + u"/" + own;
  }
}

// For "Lijst.qsj" and language 2 this tries "Lijst(2).html" and falls back on "Lijst.html". The
// fallback is returned unchecked; ShowDescription tests whether it exists.
UnicodeString CatalogueLanguagePage(const UnicodeString& file, uint32_t language) {
  const UnicodeString variant =
      ChangeFileExt(file, UnicodeString()) + u"(" + IntToStr(static_cast<int>(language)) + u").html";
  return FileSystem::FileExists(variant) ? variant : ChangeFileExt(file, u".html");
}

// Links with the [REPORT] mark name a template to start; the rest follow the rules of the preview.
// An early return hands back the link as constructed, with no path filled in.
CatalogueLink DecideCatalogueLink(const UnicodeString& target) {
  CatalogueLink link;
  if (target.UpperCase().Pos(u"[REPORT]") > 0) {
    UnicodeString path = WithoutIC(target, u"[REPORT]");
    // Only the encoded space is turned back, so "Mijn%20lijst.qsj" becomes "Mijn lijst.qsj". This
    // happens before the checks, so they judge the same path that would be started.
    for (int at = path.Pos(u"%20"); at > 0; at = path.Pos(u"%20")) {
      path.Delete(at, 3);
      path.Insert(u" ", at);
    }
    const UnicodeString ext = ExtractFileExt(path).LowerCase();
    // Pages come from plug-in packages too: a link may start only a template of the program's
    // own folders, never a file elsewhere.
    if (ext != u".qsj" && ext != u".qlnk") return link;
    bool inside = false;
    for (const UnicodeString& folder : CatalogueFolders()) inside = inside || LiesInside(path, folder);
    if (!inside) return link;
    // The test above covers only the shortcut file itself. Its target is resolved with the same
    // folders and the template extension as conditions, and an empty result starts nothing.
    if (ext == u".qlnk") path = ResolveShortCut(path, CatalogueFolders(), u".qsj");
    if (path.IsEmpty()) return link;
    link.action = CatalogueLink::Start;
    link.path = path;
    return link;
  }
  const PreviewLink preview = DecidePreviewLink(target, CatalogueFolders());
  // Only these two decisions are taken over; a jump to a person has no counterpart in this window
  // and leaves the link unchanged.
  if (preview.action == PreviewLink::Inside) link.action = CatalogueLink::Inside;
  if (preview.action == PreviewLink::Outside) {
    link.action = CatalogueLink::Outside;
    link.path = preview.address;
  }
  return link;
}

// The splitter is made after PnlLeft with the same alignment, so it lies against that panel's
// right edge and resizes it. The tree's OnChange is not set here, because ReadFolders attaches it
// once the tree is filled.
TFrmRapporten::TFrmRapporten(TComponent* owner) : OrvelinForm(owner) {
  instance_ = this;
  SetName("FrmRapporten");
  SetCaption("Overzicht rapporten");
  SetClientWidth(737);
  SetClientHeight(463);
  KeyPreview = true;
  HelpContext = kHelpContext;
  PnlLeft = Make<TPanel>(this, this, "PnlLeft", 0, 0, 250, 463);
  PnlLeft->SetAlign(alLeft);
  PnlLeft->SetBevelOuter(bvNone);
  PnlLeftBottom = Make<TPanel>(this, PnlLeft, "PnlLeftBottom", 0, 400, 250, 63);
  PnlLeftBottom->SetAlign(alBottom);
  PnlLeftBottom->SetBevelOuter(bvNone);
  ButRapport = Make<TButton>(this, PnlLeftBottom, "ButRapport", 8, 19, 120, 25);
  ButRapport->SetCaption("Toon rapport");
  PnlLeftClient = Make<TPanel>(this, PnlLeft, "PnlLeftClient", 0, 0, 250, 400);
  PnlLeftClient->SetAlign(alClient);
  PnlLeftClient->SetBevelOuter(bvNone);
  TreeViewRapporten = Make<TTreeView>(this, PnlLeftClient, "TreeViewRapporten", 0, 0, 250, 400);
  TreeViewRapporten->SetAlign(alClient);
  TreeViewRapporten->RightClickSelect = true;
  TreeViewRapporten->SetIndent(19);
  TreeViewRapporten->HelpContext = kHelpContext;
  TreeViewRapporten->SetColor(clBtnFace);
  Splitter1 = Make<TSplitter>(this, this, "Splitter1", 250, 0, 4, 463);
  Splitter1->SetAlign(alLeft);
  Splitter1->MinSize = 100;
  PnlRight = Make<TPanel>(this, this, "PnlRight", 254, 0, 483, 463);
  PnlRight->SetAlign(alClient);
  PnlRight->SetBevelOuter(bvNone);
  Browser = Make<TCppWebBrowser>(this, PnlRight, "Browser", 0, 0, 483, 463);
  Browser->SetAlign(alClient);

  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnActivate = [this](TObject* sender) { FormActivate(sender); };
  OnDeactivate = [this](TObject* sender) { FormDeactivate(sender); };
  OnHide = [this](TObject* sender) { FormHide(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnKeyDown = [this](TObject* sender, uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
  TreeViewRapporten->OnDblClick = [this](TObject* sender) { TreeViewRapportenDblClick(sender); };
  ButRapport->OnClick = [this](TObject* sender) { ButRapportClick(sender); };
  Browser->OnBeforeNavigate2 = [this](TObject* sender, const UnicodeString& url, bool& cancel) {
    BrowserBeforeNavigate2(sender, url, cancel);
  };
}

TFrmRapporten::~TFrmRapporten() {
  // A newer window may have taken the place of this one in instance_; then the pointer is left
  // alone.
  if (instance_ == this) instance_ = nullptr;
}

// Data holds a small number stored as a pointer by AddNode. It refers to no memory and must never
// be followed or freed.
int TFrmRapporten::SortClass(const TTreeNode* node) {
  return static_cast<int>(reinterpret_cast<intptr_t>(node->Data));
}

// A higher class comes first, and within a class the shown, translated text decides, without
// regard to case. Equal texts must give 0 to keep the order consistent for the sort.
int TFrmRapporten::CompareNodes(TTreeNode* a, TTreeNode* b) {
  const int ca = SortClass(a);
  const int cb = SortClass(b);
  if (ca != cb) return ca > cb ? -1 : 1;
  const UnicodeString ta = a->Text().LowerCase();
  const UnicodeString tb = b->Text().LowerCase();
  if (ta == tb) return 0;
  return ta < tb ? -1 : 1;
}

// The node's address is the key in paths_, so a node must be removed through DeleteNode. A stale
// entry could otherwise be found for a later node at the same address.
TTreeNode* TFrmRapporten::AddNode(TTreeNode* parent, const UnicodeString& text, int image, int sortClass,
                                  const UnicodeString& path) {
  TTreeNode* node = TreeViewRapporten->Items().AddChild(parent, text);
  node->ImageIndex = image;
  node->SelectedIndex = image;
  node->Data = reinterpret_cast<void*>(static_cast<intptr_t>(sortClass));
  paths_[node] = path;
  return node;
}

// Works through the children first, since deleting a node takes its whole branch with it.
void TFrmRapporten::ForgetPaths(const TTreeNode* node) {
  for (int i = 0; i < node->Count(); ++i) ForgetPaths(node->Item(i));
  paths_.erase(node);
}

// The paths go first, while the branch can still be walked.
void TFrmRapporten::DeleteNode(TTreeNode* node) {
  ForgetPaths(node);
  node->Delete();
}

// `relative` is the path from the root's folder, with a slash after each level: a template
// "Kort.qsj" in "Lijsten" gets the path "Lijsten/Kort". The recursion passes the kind Any, so the
// selection that belongs to a root applies to its first level only.
void TFrmRapporten::FillTree(TTreeNode* parent, const UnicodeString& folder, int kind, const UnicodeString& relative) {
  std::vector<FileSystem::FolderEntry> entries;
  FileSystem::ListFolder(folder, entries);
  for (const FileSystem::FolderEntry& entry : entries) {
    if (!IsRapportEntryAccepted(entry.Name, kind)) continue;
    if (kind == RapportKind::Plugin && entry.Name.EqualsIC(u"Informatie.qlnk")) continue;
    const UnicodeString path = IncludeTrailingPathDelimiter(folder) + entry.Name;
    // An entry that is not a plain file may still lead to a folder, so its path is asked instead
    // of trusting the entry's kind.
    if (entry.Kind != FileSystem::EntryKind::File && FileSystem::FolderExists(path)) {
      // The graphic folder's contents belong to the graphic root itself, one level flatter.
      if (kind == RapportKind::Graphic) {
        FillTree(parent, path, RapportKind::Any, relative);
        continue;
      }
      TTreeNode* child =
          AddNode(parent, Tr(entry.Name) + folderMarker_, parent->ImageIndex, CatalogueClass::Folder, relative + entry.Name);
      FillTree(child, path, RapportKind::Any, relative + entry.Name + u"/");
      // The recursion has finished by now, so a folder whose subfolders all turned out empty is
      // empty itself and goes too.
      if (child->Count() == 0) DeleteNode(child);
      continue;
    }
    const UnicodeString ext = ExtractFileExt(entry.Name).LowerCase();
    if (ext != u".qsj" && ext != u".lnk" && ext != u".qlnk") continue;
    const UnicodeString bare = ChangeFileExt(entry.Name, UnicodeString());
    // A template takes the image of its parent, which is how the root's kind reaches every depth.
    // Shortcuts get an image of their own, and NodeFile passes that number on to find the file.
    int image = parent->ImageIndex;
    if (ext == u".lnk") image = RapportKind::Shortcut;
    if (ext == u".qlnk") image = RapportKind::Link;
    AddNode(parent, Tr(bare), image, CatalogueClass::Item, relative + bare);
  }
}

// The shown text is translated, but the plain name is stored as the path. A root without a single
// template is taken out again.
void TFrmRapporten::AddRoot(const UnicodeString& name, int kind, int sortClass, const UnicodeString& folder) {
  TTreeNode* root = AddNode(nullptr, Tr(name) + folderMarker_, kind, sortClass, name);
  FillTree(root, folder, kind);
  if (root->Count() == 0) DeleteNode(root);
}

// An unknown node gives an empty path instead of adding an entry to the map.
UnicodeString TFrmRapporten::GetNodePad(const TTreeNode* node) const {
  const auto found = paths_.find(node);
  return found == paths_.end() ? UnicodeString() : found->second;
}

UnicodeString TFrmRapporten::NodeFile(const TTreeNode* node) const {
  return node ? GetRapportFileName(GetNodePad(node), node->ImageIndex, 0) : UnicodeString();
}

// The window gets its size before the folders are read, because the width of the left panel is
// limited by the client width. The tree is read again at each showing, so templates added
// meanwhile appear.
void TFrmRapporten::FormShow(TObject*) {
  TranslateComponent(this);
  WindowRegistration::Register(this, VensterSoort::Rapporten);
  const nsProgrammaSettings::ReportScreenSettings& layout = nsProgrammaSettings::ReportScreen;
  if (layout.ScreenWidth > 0 && layout.ScreenHeight > 0) {
    SetLeft(layout.ScreenLeft);
    SetTop(layout.ScreenTop);
    SetClientWidth(layout.ScreenWidth);
    SetClientHeight(layout.ScreenHeight);
  }
  ClampFormBounds(*this);
  PlaceClearAtFirst(*this, layout);
  ReadFolders();
  // The catalogue's names are read whole from the start, as far as half the window allows.
  const int stored = layout.SplitHorizontal == 0 ? kDefaultLeftWidth : layout.SplitHorizontal;
  // In a window 737 wide with 200 stored, names needing 300 give 300, and names needing 500 are
  // held at 368. A wider stored split stays as it is.
  PnlLeft->SetWidth(std::max(stored, std::min(TreeViewRapporten->NeededWidth(), ClientWidth() / 2)));
}

// OnChange is detached while the tree is cleared and filled, since selection changes in between
// would load pages for nodes about to vanish. It is attached again after the selection has been
// emptied, and UpdateButton is then called by hand.
void TFrmRapporten::ReadFolders() {
  TreeViewRapporten->OnChange = {};
  TreeViewRapporten->Items().Clear();
  // Clearing the tree bypasses DeleteNode, so the paths are emptied here as a whole.
  paths_.clear();
  const UnicodeString standard = nsOrvelinFolder::GetSjablonenFolder();
  // The entry appears only when both the page and its shortcut are present.
  if (FileSystem::FileExists(standard + u"Informatie.html") && FileSystem::FileExists(standard + u"Informatie.qlnk")) {
    AddNode(nullptr, u"Informatie", RapportKind::Text, CatalogueClass::Item, u"Informatie");
  }
  AddRoot(kTextRoot, RapportKind::Text, CatalogueClass::TextRoot, standard);
  AddRoot(kGraphicRoot, RapportKind::Graphic, CatalogueClass::GraphicRoot, standard);
  AddRoot(kOtherRoot, RapportKind::Plugin, CatalogueClass::OtherRoot, nsOrvelinFolder::GetPluginFolder());
  TreeViewRapporten->CustomSort(&TFrmRapporten::CompareNodes);
  TreeViewRapporten->SetSelected(nullptr);
  TreeViewRapporten->OnChange = [this](TObject* sender, TTreeNode* node) { TreeViewRapportenChange(sender, node); };
  UpdateButton();
}

// Tries the page in the user's language, then the general page, then the notice that there is no
// information, and at last a blank page. A template is described by a page beside it, a folder by
// the page inside it.
void TFrmRapporten::ShowDescription(TTreeNode* node) {
  const UnicodeString path = GetNodePad(node);
  const int kind = node->ImageIndex;
  TreeViewRapporten->HelpContext = kind == RapportKind::Text ? 30011000 : kind == RapportKind::Graphic ? 30012000 : 30013000;
  const UnicodeString described =
      SortClass(node) == CatalogueClass::Item ? CatalogueTemplatePath(path, kind) : CatalogueFolderPage(path, kind);
  const UnicodeString page =
      described.IsEmpty() ? UnicodeString() : CatalogueLanguagePage(described, TheTranslate().GetLanguage());
  if (!page.IsEmpty() && FileSystem::FileExists(page)) {
    Browser->Navigate(page);
    return;
  }
  const UnicodeString none = nsOrvelinFolder::GetSjablonenFolder() + u"noreportinfo.html";
  if (!FileSystem::FileExists(none)) {
    Browser->Navigate(u"about:blank");
    return;
  }
  const bool standard = kind == RapportKind::Text || kind == RapportKind::Graphic;
  // The notice page is told through its query whether the report is a standard one or not;
  // shortcut nodes count as not standard, because their image is their kind.
  Browser->Navigate(none + (standard ? u"?info=orvelin" : u"?info=eigen"));
}

// A node can be started if it has no children and its file holds at least one byte. The tests run
// in this order so that a null node is never read.
void TFrmRapporten::UpdateButton() {
  const TTreeNode* node = TreeViewRapporten->Selected();
  ButRapport->SetEnabled(node && node->Count() == 0 && GetFileSize64(NodeFile(node)) > 0);
}

void TFrmRapporten::TreeViewRapportenChange(TObject*, TTreeNode* node) {
  // Exceptions are reported and stop here, so that a page or file that fails does not leave the
  // tree view's event halfway.
  try {
    // Without a node the last description stays on view and only the button is updated.
    if (node) ShowDescription(node);
    UpdateButton();
  } catch (const std::exception& e) {
    Diag::SendException(u"TFrmRapporten::TreeViewRapportenChange", e);
  }
}

// Ctrl and Shift are read at the moment of starting and passed on as two flags. Without an
// installed StartReport nothing happens.
void TFrmRapporten::StartRapport(TTreeNode* node) {
  const UnicodeString file = NodeFile(node);
  const TShiftState held = KeyState::Modifiers();
  if (StartReport) StartReport(file, held.Contains(ssCtrl), held.Contains(ssShift));
}

void TFrmRapporten::TreeViewRapportenDblClick(TObject*) {
  try {
    TTreeNode* node = TreeViewRapporten->Selected();
    // A double click also reaches nodes for which the button is disabled, so the test of
    // UpdateButton is repeated here.
    if (node && node->Count() == 0 && GetFileSize64(NodeFile(node)) > 0) StartRapport(node);
  } catch (const std::exception& e) {
    Diag::SendException(u"TFrmRapporten::TreeViewRapportenDblClick", e);
  }
}

void TFrmRapporten::ButRapportClick(TObject*) {
  try {
    TTreeNode* node = TreeViewRapporten->Selected();
    // The size is not tested again, as UpdateButton enables the button only for a file with
    // content.
    if (node && node->Count() == 0) StartRapport(node);
  } catch (const std::exception& e) {
    Diag::SendException(u"TFrmRapporten::ButRapportClick", e);
  }
}

void TFrmRapporten::BrowserBeforeNavigate2(TObject*, const UnicodeString& url, bool& cancel) {
  // Read before the link is decided, which may take time on disk, so that the keys are those held
  // at the click.
  const TShiftState held = KeyState::Modifiers();
  const CatalogueLink link = DecideCatalogueLink(url.SubString(1, 2048));
  switch (link.action) {
    case CatalogueLink::Inside:
      return;
    case CatalogueLink::Start:
      // The view must not load the template itself, so the navigation is cancelled below after the
      // report has been started.
      if (StartReport) StartReport(link.path, held.Contains(ssCtrl), held.Contains(ssShift));
      break;
    case CatalogueLink::Outside:
      // Description pages come from plug-ins and received templates too.
      OpenOutsideAddress(link.path);
      break;
    case CatalogueLink::Refuse:
      break;
  }
  cancel = true;
}

// Counterpart of the restoring in FormShow and in the same measures: outer position, client size
// and the width of the left panel.
void TFrmRapporten::StoreLayout() {
  nsProgrammaSettings::ReportScreenSettings& layout = nsProgrammaSettings::ReportScreen;
  layout.ScreenLeft = Left();
  layout.ScreenTop = Top();
  layout.ScreenWidth = ClientWidth();
  layout.ScreenHeight = ClientHeight();
  layout.SplitHorizontal = PnlLeft->Width();
}

void TFrmRapporten::FormActivate(TObject*) { WindowRegistration::SelectWindow(this); }

// Storing on each loss of focus keeps the settings current even while the window stays open.
void TFrmRapporten::FormDeactivate(TObject*) { StoreLayout(); }

// FormShow registers the window again, so each hiding has to take it out of the window list.
void TFrmRapporten::FormHide(TObject*) {
  StoreLayout();
  WindowRegistration::Unregister(this);
}

// The texts are put back because the next FormShow translates the same controls again.
void TFrmRapporten::FormClose(TObject*, TCloseAction& action) {
  UntranslateComponent(this);
  // The main window shows the same window again next time.
  action = caHide;
}

void TFrmRapporten::FormKeyDown(TObject*, uint16_t& key, TShiftState) { FreeWindowKeys::HandleKey(*this, key); }
