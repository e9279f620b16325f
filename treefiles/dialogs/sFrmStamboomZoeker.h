#pragma once
// The tree finder ("Stamboomzoeker"): a window in which the user searches the computer's file
// systems for trees, backups and the program's own files (the search runs in ZoekHet), sees them
// in one sortable list, opens a tree or backup, deletes what is no longer needed after being shown
// what goes, and saves the list as a text file.
//
// The "drives" are the mounted file systems (Drives.h), one row of check boxes per kind.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Drives.h"
#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Keyboard.h"
#include "treefiles/thrStamboomzoeker.h"
#include "ui/objOrvelinForm.h"

class Stamboom;
class TButton;
class TCheckBox;
class TGroupBox;
class THTMLStatusBar;
class TLabel;
class TListColumn;
class TListItem;
class TListView;
class TSaveDialog;

class TFrmZoeker : public OrvelinForm, public FinderWindow {
 public:
  // The main window's open-by-path operation, and the tree it has open afterwards.
  using Opener = std::function<void(const UnicodeString& path)>;
  using HuidigeBoom = std::function<Stamboom*()>;

  TFrmZoeker(TComponent* owner, Stamboom* tree, Opener open, HuidigeBoom huidig,
             std::vector<Drives::Drive> schijven = Drives::List());
  ~TFrmZoeker() override;

  TListView* ListView1 = nullptr;
  THTMLStatusBar* StatusBar1 = nullptr;
  TGroupBox* GroupWat = nullptr;
  TCheckBox* Stambomen = nullptr;
  TCheckBox* Veiligkopie = nullptr;
  TCheckBox* Orvelin = nullptr;
  TGroupBox* GroupWaar = nullptr;
  TCheckBox* FixedCheck = nullptr;
  TCheckBox* RemoteCheck = nullptr;
  TCheckBox* RemovableCheck = nullptr;
  TCheckBox* CdromCheck = nullptr;
  TButton* Button1 = nullptr;  // Zoek
  TButton* Button2 = nullptr;  // Stop
  TButton* Button5 = nullptr;  // Open stamboom
  TButton* Button3 = nullptr;  // Bewaar resultaat
  TSaveDialog* SaveDialog1 = nullptr;

  void FormShow(TObject* sender);
  void FormDeactivate(TObject* sender);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void FormClose(TObject* sender, TCloseAction& action);
  void Button1Click(TObject* sender);
  void Button2Click(TObject* sender);
  void Button3Click(TObject* sender);
  void Button5Click(TObject* sender);
  void ListView1ColumnClick(TObject* sender, TListColumn* column);
  int ListView1Compare(const TListItem& a, const TListItem& b) const;
  void ListView1DblClick(TObject* sender) { Button5Click(sender); }
  void ListView1KeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void ListView1SelectItem(TObject* sender, TListItem* item, bool selected);

  // ---- FinderWindow: the search thread's synchronous calls ----
  void ToonStatus(const UnicodeString& text) override;
  void ToonMap(const UnicodeString& text) override;
  void VoegRegelToe(const FinderRow& regel) override;
  int RowCount() override;
  void Klaar() override;

  // The running (or finished) search; null before the first and after a stop.
  ZoekHet* Finder() const { return thread_.get(); }
  int SortColumn() const { return sortColumn_; }
  int SortDirection() const { return sortDirection_; }
  // The drive check boxes of one kind (0 fixed, 1 network, 2 removable, 3 CD-ROM) and their roots.
  struct Schijf {
    TCheckBox* Box = nullptr;
    UnicodeString Root;
  };
  const std::vector<Schijf>& Schijven(int soort) const { return schijven_[static_cast<size_t>(soort)]; }

 private:
  void BuildControls();
  void MakeDriveChoices(const std::vector<Drives::Drive>& schijven);
  void PlaatsSchijfKeuzes();
  void EnableChoices(bool aan);
  void StopFinder();
  void ShowSortOrder();
  FinderRequest BuildRequest() const;
  UnicodeString Kolom(const TListItem& item, int kolom) const;
  // The deletions, each after its questions; true when the row is to go.
  bool DeleteRow(const TListItem& item);
  bool VerwijderStamboom(const UnicodeString& map, const UnicodeString& naam, const UnicodeString& versie);
  bool VerwijderVeiligheidskopie(const UnicodeString& bestand);

  Stamboom* tree_;
  Opener open_;
  HuidigeBoom huidig_;
  std::array<std::vector<Schijf>, 4> schijven_;
  std::unique_ptr<ZoekHet> thread_;
  int sortColumn_ = 5;
  int sortDirection_ = 1;
};
