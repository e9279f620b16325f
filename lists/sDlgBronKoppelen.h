#pragma once
// The source-link dialog: the user states the source of an event, by typing a new source (archive
// and deed number) or by picking one of the tree's sources from the embedded list. It works on one
// record that the caller fills before showing the dialog and reads after it closes: OK, Retry
// (the next one) or Cancel.
#include <cstdint>

#include "platform/widgets/Keyboard.h"
#include "recordfiles/RecordsFacts.h"
#include "ui/TreeWindowLink.h"
#include "ui/objOrvelinForm.h"

class TButton;
class TCheckBox;
class TCmpBronEdit;
class TCmpBronnen;
class TComboBox;
class TPanel;
class TSpeedButton;

struct BronKoppelRecord {
  uint32_t Soort = 0;  // the event kind of the source, an index of the kind list
  uint32_t Mode = 0;   // low byte 1: the dialog adds new sources; 0: it links existing ones
  BRON Bron;

  bool AddMode() const { return (Mode & 0xFF) == 1; }
};

class TDlgBronKoppelen : public OrvelinForm, public TreeWindowLink {
 public:
  explicit TDlgBronKoppelen(TComponent* owner, Stamboom* tree = nullptr);
  ~TDlgBronKoppelen() override;

  void SetStamboom(Stamboom* tree) override;
  // Puts a record into the dialog.
  void ShowRecord(const BronKoppelRecord& record);
  // The record as the dialog leaves it.
  const BronKoppelRecord& Record() const { return record_; }
  // Reads the fields into the record; false (with a message) when they cannot be taken.
  bool ReadInput();

  void FormShow(TObject* sender);
  void FormHide(TObject* sender);
  void FormDeactivate(TObject* sender);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void ButWisInvoerClick(TObject* sender);
  void ButKiesUItLijstClick(TObject* sender);
  void OKBtnClick(TObject* sender);

  TComboBox* CmbBrontype = nullptr;
  TPanel* PnlBronEdit = nullptr;
  TCmpBronEdit* cmpBronEdit = nullptr;
  TSpeedButton* ButWisInvoer = nullptr;
  TSpeedButton* ButKiesUitLijst = nullptr;
  TCheckBox* ChkAlleenSelectie = nullptr;
  TPanel* PnlCenterCenter = nullptr;
  TCmpBronnen* cmpBronnen = nullptr;
  TButton* ButVolgende = nullptr;
  TButton* OKBtn = nullptr;
  TButton* CancelBtn = nullptr;

 private:
  void BuildControls();
  void EnableFields(bool enabled);
  void StoreBounds();

  BronKoppelRecord record_;
  bool input_ = true;
};
