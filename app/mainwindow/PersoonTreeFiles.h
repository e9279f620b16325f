#pragma once
// The main window's tree-file commands of the File menu: new, open, save, save as, close, backup,
// properties, the profiles, value lists and GEDCOM, each handed to the tree commands
// (treefiles/TreeFileCommands.h, with the window as their TreeFileHost), and the windows those
// commands show (the window's TreeFileDialogs).
#include <memory>

#include "app/mainwindow/PersoonRepairService.h"
#include "app/mainwindow/PersoonReportsService.h"
#include "app/mainwindow/PersoonTreeFilesHost.h"
#include "app/mainwindow/PersoonWindowsService.h"
#include "app/mainwindow/PointerView.h"

class PersonComplete;
class TMenuItem;
class TPopupMenu;
class TreeFileDialogs;

class PersoonTreeFiles {
 public:
  PersoonTreeFiles(PersoonTreeFilesHost& host, PersoonRepairService& repair, PersoonReportsService& reports,
                   PersoonWindowsService& windows, PointerView<PersonComplete> person)
      : host_(host), repair_(repair), reports_(reports), windows_(windows), persoon(person) {}
  PersoonTreeFiles(const PersoonTreeFiles&) = delete;
  PersoonTreeFiles& operator=(const PersoonTreeFiles&) = delete;

  void MenuBestandNieuwClick(TObject* sender);
  void MenuBestandOpenClick(TObject* sender);
  void MitOpslaanClick(TObject* sender);
  void menuBestandSluitenClick(TObject* sender);
  void MitOpslaanAlsClick(TObject* sender);
  void Veiligheidskopiemaken1Click(TObject* sender);
  void MitVeiligheidskopieTerugzettenClick(TObject* sender);
  void Eigenschappen1Click(TObject* sender);
  void PupIniFilePopup(TObject* sender);
  void pupIniFileClick(TObject* sender);
  void Voorenroepnaam1Click(TObject* sender);
  void Onderhoud1Click(TObject* sender);
  void Import1Click(TObject* sender);
  void MitExportGedcomClick(TObject* sender);
  void MenuSTamboomTussenvoegselsConverterenClick(TObject* sender);
  void mitReadOnlyClick(TObject* sender);
  // The windows the tree commands show; the drop-down menu of the profiles and the read-only
  // switch the commands keep up to date.
  std::unique_ptr<TreeFileDialogs> CreateTreeFileDialogs();
  void ConnectTreeFileMenus(TPopupMenu* profiles, TMenuItem* readOnly);

 private:
  PersoonTreeFilesHost& host_;
  PersoonRepairService& repair_;
  PersoonReportsService& reports_;
  PersoonWindowsService& windows_;
  PointerView<PersonComplete> persoon;
  TPopupMenu* profiles_ = nullptr;
  TMenuItem* readOnly_ = nullptr;
};
