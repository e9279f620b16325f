#pragma once
// The report catalogue "Overzicht rapporten": every template the report menus offer, as a tree of
// the standard text reports, the standard graphic reports and the user's other reports, with the
// description page of the chosen template or folder beside it; a template starts from the button,
// a double click or a "[REPORT]" link of a description page. Non-modal; the main window keeps one
// and shows it again. The tree is read from the disk at every show.
#include <functional>
#include <map>

#include "ui/objOrvelinForm.h"

class TButton;
class TCppWebBrowser;
class TPanel;
class TSplitter;
class TTreeNode;
class TTreeView;

// The sort classes of the catalogue's nodes, held in their Data: higher classes come first.
namespace CatalogueClass {
inline constexpr int Item = 0;  // a template, a link, and the root "Informatie"
inline constexpr int Folder = 1;
inline constexpr int OtherRoot = 2;
inline constexpr int GraphicRoot = 3;
inline constexpr int TextRoot = 4;
}  // namespace CatalogueClass

// The file a template node describes, by its relative name and entry kind (RapportKind).
UnicodeString CatalogueTemplatePath(const UnicodeString& path, int kind);
// The description page a folder or root node looks for.
UnicodeString CatalogueFolderPage(const UnicodeString& path, int kind);
// The page that describes `file` in `language`: its language variant "name(n).html" when present,
// else the ".html" beside it (which may not exist).
UnicodeString CatalogueLanguagePage(const UnicodeString& file, uint32_t language);
// What a description page link does.
struct CatalogueLink {
  enum Action { Start, Inside, Outside, Refuse };
  Action action = Refuse;
  UnicodeString path;  // Start: the template; Outside: the web address
};
// A "[REPORT]" link starts a template only when it is a ".qsj" or ".qlnk" inside the standard
// template folder or the plug-ins folder (a link file is followed to its template); other pages
// show inside only from those folders; web addresses go to the user's browser.
CatalogueLink DecideCatalogueLink(const UnicodeString& target);

class TFrmRapporten : public OrvelinForm {
 public:
  explicit TFrmRapporten(TComponent* owner);
  ~TFrmRapporten() override;
  // The one catalogue while it exists.
  static TFrmRapporten* Instance() { return instance_; }

  TPanel* PnlLeft;
  TPanel* PnlLeftClient;
  TTreeView* TreeViewRapporten;
  TPanel* PnlLeftBottom;
  TButton* ButRapport;
  TSplitter* Splitter1;
  TPanel* PnlRight;
  TCppWebBrowser* Browser;

  // Starts a template through the main window, with the states of Ctrl and Shift.
  std::function<void(const UnicodeString& file, bool ctrl, bool shift)> StartReport;

  // Fills the tree anew from the template folders (when shown, and after the wizard wrote a report).
  void ReadFolders();
  void FormShow(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormDeactivate(TObject* Sender);
  void FormHide(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void TreeViewRapportenChange(TObject* Sender, TTreeNode* Node);
  void TreeViewRapportenDblClick(TObject* Sender);
  void ButRapportClick(TObject* Sender);
  void BrowserBeforeNavigate2(TObject* Sender, const UnicodeString& URL, bool& Cancel);

  // Fills one branch from `folder` for entry kind `kind`; recursive. `relative` is the relative
  // name of the folder ("" at the top, else ending in "/").
  void FillTree(TTreeNode* parent, const UnicodeString& folder, int kind, const UnicodeString& relative = {});
  // The node's relative name: folders joined by "/", no extension.
  UnicodeString GetNodePad(const TTreeNode* node) const;
  void StartRapport(TTreeNode* node);
  static int CompareNodes(TTreeNode* a, TTreeNode* b);
  static int SortClass(const TTreeNode* node);
  // The template a node stands for, as the report menus would run it.
  UnicodeString NodeFile(const TTreeNode* node) const;

 private:
  TTreeNode* AddNode(TTreeNode* parent, const UnicodeString& text, int image, int sortClass,
                     const UnicodeString& path);
  void AddRoot(const UnicodeString& name, int kind, int sortClass, const UnicodeString& folder);
  void DeleteNode(TTreeNode* node);
  void ForgetPaths(const TTreeNode* node);
  void ShowDescription(TTreeNode* node);
  void UpdateButton();
  void StoreLayout();

  static inline TFrmRapporten* instance_ = nullptr;
  const UnicodeString folderMarker_ = u"...";
  // The relative name of each node, kept apart from its translated text.
  std::map<const TTreeNode*, UnicodeString> paths_;
};
