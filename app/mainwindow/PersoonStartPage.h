#pragma once
// The page the main window's empty area shows while no tree is open: the ways to begin (a new
// tree, opening one, importing a GEDCOM file) and the trees opened last, each a button that
// runs the File menu's own command.
#include <vector>

#include "app/mainwindow/PersoonStartPageHost.h"
#include "treefiles/TreeFileCommands.h"

class TAction;
class TButton;
class TLabel;
class TPanel;
class TWinControl;

class PersoonStartPage {
 public:
  explicit PersoonStartPage(PersoonStartPageHost& host) : host_(host) {}
  PersoonStartPage(const PersoonStartPage&) = delete;
  PersoonStartPage& operator=(const PersoonStartPage&) = delete;

  // The File menu's commands the ways to begin run.
  struct Actions {
    TAction* newTree = nullptr;
    TAction* open = nullptr;
    TAction* importGedcom = nullptr;
  };
  // Makes the page, hidden, filling `parent`; the host owns its controls.
  void BuildStartPage(TWinControl* parent, const Actions& actions);
  // Shown, with the recent trees read afresh, while no tree is open; hidden otherwise.
  void ShowStartPage(bool noTree);

 private:
  TButton* MakeButton(const char* name, const char16_t* caption);
  void FillRecentTrees();
  void LayoutStartPage();
  void OpenRecent(size_t index);

  PersoonStartPageHost& host_;
  TPanel* page_ = nullptr;
  TLabel* title_ = nullptr;
  TLabel* intro_ = nullptr;
  TLabel* recentTitle_ = nullptr;
  std::vector<TButton*> commands_;
  // One button for each place of the recent-files list, made once: a click may open a tree, which
  // refills them while the clicked one is still handling its click.
  std::vector<TButton*> recentButtons_;
  std::vector<RecentFileEntry> recent_;
};
