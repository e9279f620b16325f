#pragma once
// The notes window: free notes of the open tree that belong to no person, as a tree of titled
// notes (left) and the text of the selected note (right). The top level always holds one node per
// category of the category list ("Logboek", "Te doen", ...). The shape of the tree is the notes
// tree file of the tree (AantekeningFile), the texts live in the tree's notes text pool.
#include <cstdint>
#include <memory>

#include "platform/runtime/StringList.h"
#include "platform/widgets/Keyboard.h"
#include "recordfiles/TreeNodes.h"
#include "ui/TreeWindowLink.h"
#include "ui/objOrvelinForm.h"

class AantekeningFile;
class TMemo;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSplitter;
class TToolBar;
class TToolButton;
class TTreeNode;
class TTreeView;

// The tree view as the notes file reads and writes it: node data is the note's text id.
class TreeViewNodes final : public ITreeNodes {
 public:
  explicit TreeViewNodes(TTreeView& view) : view_(view) {}

  Node AddChild(Node parent) override;
  void SetText(Node node, const UnicodeString& text) override;
  void SetData(Node node, uint32_t data) override;
  void SetExpanded(Node node, bool expanded) override;
  int ChildCount(Node parent) const override;
  Node Child(Node parent, int index) const override;
  UnicodeString Text(Node node) const override;
  uint32_t Data(Node node) const override;
  bool IsExpanded(Node node) const override;

  static uint32_t TextId(const TTreeNode* node);
  static void SetTextId(TTreeNode* node, uint32_t id);

 private:
  TTreeView& view_;
};

class TFrmAantekening : public OrvelinForm, public TreeWindowLink {
 public:
  explicit TFrmAantekening(TComponent* owner, Stamboom* tree = nullptr);
  ~TFrmAantekening() override;

  // The category list: "rubriek.dat" in the settings folder, written with the six standard
  // names when it is missing.
  static UnicodeString CategoryFile();
  const TStringList& Rubrieken() const { return rubrieken_; }
  // False for a category node (its title is a category name, exactly).
  bool IsGeenRubriek(const TTreeNode* node) const;
  void SetStamboom(Stamboom* tree) override;
  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  // Stores the selected note and writes the notes file, when the memo changed.
  void Commit();
  void ApplyReadOnly(TComponent* root) override;

  void FormShow(TObject* sender);
  void FormDeactivate(TObject* sender);
  void FormHide(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void tlListChanging(TObject* sender, TTreeNode* node, bool& allowChange);
  void tlListChange(TObject* sender, TTreeNode* node);
  void tlListEditing(TObject* sender, TTreeNode* node, bool& allowEdit);
  void tlListEdited(TObject* sender, TTreeNode* node, UnicodeString& text);
  void Memo1Change(TObject* sender);
  void ToevoegenClick(TObject* sender);
  void VerwijderenClick(TObject* sender);
  void NaamWijzigenClick(TObject* sender);
  void DatumClick(TObject* sender);
  void PrintClick(TObject* sender);

  TPanel* PnlTop = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TToolButton* ButPrint = nullptr;
  TToolButton* ButTekstToevoegen = nullptr;
  TToolButton* ButTekstVerwijderen = nullptr;
  TToolButton* butDatum = nullptr;
  TTreeView* tlList = nullptr;
  TSplitter* Splitter1 = nullptr;
  TMemo* Memo1 = nullptr;
  TPopupMenu* PupList = nullptr;
  TMenuItem* MitToevoegen = nullptr;
  TMenuItem* MitVerwijderen = nullptr;
  TMenuItem* MitAfdrukken = nullptr;
  TMenuItem* MitNaamWijzigen = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;

 private:
  void BuildControls();
  void BuildMenus();
  void LoadRubrieken();
  void VoegRubriekenToe();
  bool HasTitle(const UnicodeString& title) const;
  bool IsRubriek(const UnicodeString& title) const;
  void SetMemoQuietly(const UnicodeString& text);
  void EnableNodeCommands(const TTreeNode* node);
  void Save();
  // The notes changed: the window's flag, and the tree's mark of unsaved notes.
  void MarkModified();
  void LinkToTree(bool linked);
  // Whether the tree takes no writes now (read-only mode, or a repair holds the files).
  static bool WritesRefused();

  TStringList rubrieken_;
  std::unique_ptr<TreeViewNodes> nodes_;
  std::unique_ptr<AantekeningFile> file_;
  bool modified_ = false;
  bool filling_ = false;
  UnicodeString oldTitle_;
};
