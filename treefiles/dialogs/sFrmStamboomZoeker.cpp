/*
 * Searches drives for trees, backups and program files, lists them in a sortable table, and lets
 * the user open, delete or export what was found. Button1Click turns the check boxes into a
 * FinderRequest and starts a ZoekHet thread that is given this form; ToonStatus, ToonMap and
 * VoegRegelToe put progress and rows on screen, and Klaar sorts and unlocks the choices. The rows
 * themselves are the data: opening and deleting read kind, version and folder back from the
 * columns. StopFinder must come before the controls are cleared or freed, since the thread can
 * still call the form.
 */
#include "treefiles/dialogs/sFrmStamboomZoeker.h"

#include <algorithm>
#include <cstdlib>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/ProgramInfo.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "ui/WindowHelpers.h"
#include "ui/objHelp.h"
#include "ui/WindowTranslation.h"
#include "ui/sFrmVenster.h"

namespace {

constexpr const char16_t* kCrLf = u"\r\n";
constexpr uint32_t kVensterSoort = 12;
constexpr int kHelpContext = 11117000;
// The boxes are 38 wide, so a step of 40 leaves 2 between neighbouring drives.
constexpr int kSchijfAfstand = 40;
constexpr int kKolommen = 6;
// The order is a contract: VoegRegelToe fills the columns in it, and other methods read kind,
// version, number of persons and folder by the positions 1, 2, 3 and 5.
constexpr const char16_t* kKolomNamen[kKolommen] = {u"Naam", u"Soort", u"Versie", u"#Personen", u"Datum", u"Map"};
// Starting widths, used again in FormShow for a column whose stored width is 0.
constexpr int kKolomBreedte[kKolommen] = {90, 80, 50, 64, 100, 300};
// Extensions of a tree's files in its "genealogie" folder: set A, and set B for version 3.
constexpr const char16_t* kSetA[] = {u".sh", u".so", u".sp", u".sr", u".sts", u".xgi", u".xhi", u".xoi", u".xpi", u".xpn",
                                     u".xri"};
constexpr const char16_t* kSetB[] = {u".sp",  u".sr",  u".sh",  u".so",  u".sf",  u".ma", u".xpi", u".xpn", u".xri", u".xgi",
                                     u".xhi", u".xoi", u".xfi", u".xmi", u".id", u".it", u".ft",  u".vt"};

UnicodeString Pad(const UnicodeString& map, const UnicodeString& naam) {
  return map.view().ends_with(u"/") ? map + naam : map + u"/" + naam;
}

// Nothing but mrYes counts as consent, so closing the question in another way deletes nothing.
bool Ja(const UnicodeString& vraag) { return AskQuestion(vraag) == mrYes; }

// The kind is recognised by its translated text, so the rows must have been written in the
// language in use now.
bool IsBoomSoort(const UnicodeString& soort) { return soort == Tr(u"Stamboom") || soort == Tr(u"TEST-Stamboom"); }

bool IsKopieSoort(const UnicodeString& soort) {
  return soort == Tr(u"Veiligh.Kopie") || soort == Tr(u"TEST-Veiligh.Kopie");
}

// Compares lower-case copies by character code, so "Bakker" and "bakker" are equal. The order is
// that of the codes, not of a language's alphabet.
int CompareText(const UnicodeString& a, const UnicodeString& b) {
  const UnicodeString la = a.LowerCase();
  const UnicodeString lb = b.LowerCase();
  return la.view() < lb.view() ? -1 : (lb.view() < la.view() ? 1 : 0);
}

// A folder of `map` by its name in any case; empty when there is none.
UnicodeString SubMap(const UnicodeString& map, const UnicodeString& naam) {
  std::vector<FileSystem::FolderEntry> entries;
  FileSystem::ListFolder(map, entries);
  for (const FileSystem::FolderEntry& e : entries) {
    // The name asked for must be given in lower case, because just the entry's side is lowered.
    // The result keeps the real spelling, which matters on a file system that distinguishes case.
    if (e.Kind == FileSystem::EntryKind::Folder && e.Name.LowerCase() == naam) return Pad(map, e.Name);
  }
  return UnicodeString();
}

std::vector<UnicodeString> BestandenIn(const UnicodeString& map) {
  std::vector<UnicodeString> files;
  std::vector<FileSystem::FolderEntry> entries;
  // An empty folder name, which SubMap gives when nothing was found, yields an empty list instead
  // of a listing of some other place.
  if (!map.IsEmpty()) FileSystem::ListFolder(map, entries);
  for (const FileSystem::FolderEntry& e : entries) {
    // Links are listed along with files; subfolders are left out, and their contents are not
    // visited.
    if (e.Kind == FileSystem::EntryKind::File || e.Kind == FileSystem::EntryKind::Link) files.push_back(Pad(map, e.Name));
  }
  return files;
}

void Verwijder(const std::vector<UnicodeString>& files) {
  for (const UnicodeString& file : files) {
    // Attributes are reset first, so that a read-only mark does not stand in the way of the
    // deletion.
    SetFileAttributesLogged(file, FileSystem::faNormal);
    DeleteFileLogged(file);
  }
}

// The files of a folder beside the tree, each folder asked for by itself.
void VerwijderMapMetVraag(const UnicodeString& map, const UnicodeString& vraag) {
  const std::vector<UnicodeString> files = BestandenIn(map);
  // Without files there is no question. An answer other than yes keeps the files.
  if (!files.empty() && Ja(Tr(vraag))) Verwijder(files);
  if (!map.IsEmpty()) FileSystem::RemoveFolder(map);
}

}  // namespace

TFrmZoeker::TFrmZoeker(TComponent* owner, Stamboom* tree, Opener open, HuidigeBoom huidig,
                       std::vector<Drives::Drive> schijven)
    : OrvelinForm(owner), tree_(tree), open_(std::move(open)), huidig_(std::move(huidig)) {
  // Each use of the command opens a window of its own: the form takes a free name beside the first.
  SetName("FrmZoeker");
  SetCaption("Stamboomzoeker");
  SetClientWidth(600);
  SetClientHeight(400);
  KeyPreview = true;
  HelpContext = kHelpContext;
  // The order counts: the drive choices reuse the boxes made here, placing needs those choices,
  // and EnableChoices looks at which rows have drives.
  BuildControls();
  MakeDriveChoices(schijven);
  PlaatsSchijfKeuzes();
  EnableChoices(true);
  Button2->SetEnabled(false);
  Button5->SetEnabled(false);
  Button3->SetEnabled(false);
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnDeactivate = [this](TObject* sender) { FormDeactivate(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnKeyDown = [this](TObject* sender, uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
}

// Covers a form that is freed without having been closed. After FormClose the thread is already
// gone and this does nothing.
TFrmZoeker::~TFrmZoeker() { StopFinder(); }

void TFrmZoeker::BuildControls() {
  GroupWat = Make<TGroupBox>(this, this, "GroupWat", 8, 8, 180, 90);
  GroupWat->SetCaption("Wat zoeken");
  Stambomen = Make<TCheckBox>(this, GroupWat, "Stambomen", 8, 20, 160, 17);
  Stambomen->SetCaption("Stambomen");
  Veiligkopie = Make<TCheckBox>(this, GroupWat, "Veiligkopie", 8, 42, 160, 17);
  Veiligkopie->SetCaption("Veiligheidskopieën");
  Orvelin = Make<TCheckBox>(this, GroupWat, "Orvelin", 8, 64, 160, 17);
  Orvelin->SetCaption("Orvelin-programma's");
  for (TCheckBox* box : {Stambomen, Veiligkopie, Orvelin}) box->SetChecked(true);

  GroupWaar = Make<TGroupBox>(this, this, "GroupWaar", 196, 8, 396, 110);
  GroupWaar->SetCaption("Waar zoeken");
  const char* labels[] = {"Vaste schijven", "Netwerk", "Verwisselbaar", "CD-ROM"};
  const char* names[] = {"FixedCheck", "RemoteCheck", "RemovableCheck", "CdromCheck"};
  TCheckBox** boxes[] = {&FixedCheck, &RemoteCheck, &RemovableCheck, &CdromCheck};
  int boxLeft = 100;  // beside the widest label, whatever the font
  for (int row = 0; row < 4; ++row) {
    auto* label = Make<TLabel>(this, GroupWaar, labels[row], 8, 20 + 22 * row, 90, 13);
    label->SetCaption(labels[row]);
    boxLeft = std::max(boxLeft, label->Left() + label->Width() + 8);
  }
  // A second loop, because the left edge is known only after the widest of the four labels has
  // been measured. The four rows then line up.
  for (int row = 0; row < 4; ++row)
    *boxes[row] = Make<TCheckBox>(this, GroupWaar, names[row], boxLeft, 18 + 22 * row, 38, 17);
  FixedCheck->SetChecked(true);

  Button1 = Make<TButton>(this, this, "Button1", 8, 104, 75, 25);
  Button1->SetCaption("Zoek");
  Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
  Button2 = Make<TButton>(this, this, "Button2", 88, 104, 75, 25);
  Button2->SetCaption("Stop");
  Button2->OnClick = [this](TObject* sender) { Button2Click(sender); };
  Button5 = Make<TButton>(this, this, "Button5", 8, 134, 100, 25);
  Button5->SetCaption("Open stamboom");
  Button5->OnClick = [this](TObject* sender) { Button5Click(sender); };
  Button3 = Make<TButton>(this, this, "Button3", 112, 134, 100, 25);
  Button3->SetCaption("Bewaar resultaat");
  Button3->OnClick = [this](TObject* sender) { Button3Click(sender); };

  ListView1 = Make<TListView>(this, this, "ListView1", 8, 166, 584, 200);
  for (int i = 0; i < kKolommen; ++i) {
    TListColumn* column = ListView1->Columns().Add();
    column->SetCaption(kKolomNamen[i]);
    column->SetWidth(kKolomBreedte[i]);
  }
  ListView1->OnColumnClick = [this](TObject* sender, TListColumn* column) { ListView1ColumnClick(sender, column); };
  ListView1->OnDblClick = [this](TObject* sender) { ListView1DblClick(sender); };
  ListView1->OnKeyDown = [this](TObject* sender, uint16_t& key, TShiftState shift) {
    ListView1KeyDown(sender, key, shift);
  };
  ListView1->OnSelectItem = [this](TObject* sender, TListItem* item, bool selected) {
    ListView1SelectItem(sender, item, selected);
  };

  StatusBar1 = Make<THTMLStatusBar>(this, this, "StatusBar1", 0, 376, 600, 24);
  for (int i = 0; i < 3; ++i) {
    THTMLStatusPanel& panel = StatusBar1->AddPanel();
    panel.SetStyle(psText);
    panel.SetWidth(75);
  }

  SaveDialog1 = new TSaveDialog(this);
  SaveDialog1->FileName = u"Orvelin-bestandenlijst.txt";
  SaveDialog1->Filter = u"Tekst of log bestanden|*.TXT;*.LOG|Alle bestanden|*.*";
}

// The first drive of a kind takes the row's own box; every further one gets a box of its own.
void TFrmZoeker::MakeDriveChoices(const std::vector<Drives::Drive>& schijven) {
  TCheckBox* eerste[] = {FixedCheck, RemoteCheck, RemovableCheck, CdromCheck};
  for (const Drives::Drive& schijf : schijven) {
    // The kind serves as row index, so the values of Drives::Soort must follow the row order:
    // fixed, network, removable, CD-ROM.
    const size_t rij = static_cast<size_t>(schijf.Kind);
    std::vector<Schijf>& tabel = schijven_[rij];
    TCheckBox* box = tabel.empty() ? eerste[rij] : Make<TCheckBox>(this, GroupWaar, "", 0, 0, 38, 17);
    box->SetCaption(schijf.Root);
    // Fixed drives start ticked; drives of the other kinds have to be chosen by the user.
    if (schijf.Kind == Drives::Soort::Vast) box->SetChecked(true);
    tabel.push_back({box, schijf.Root});
  }
}

void TFrmZoeker::PlaatsSchijfKeuzes() {
  for (const std::vector<Schijf>& tabel : schijven_) {
    // Starts at 1, since the first box already has its place. With the first at left 100, the
    // third drive of that row lands at 180.
    for (size_t n = 1; n < tabel.size(); ++n) {
      const TCheckBox* eerste = tabel[0].Box;
      tabel[n].Box->SetBounds(eerste->Left() + static_cast<int>(n) * kSchijfAfstand, eerste->Top(), eerste->Width(),
                              eerste->Height());
    }
  }
}

void TFrmZoeker::EnableChoices(bool aan) {
  Button1->SetEnabled(aan);
  for (TCheckBox* box : {Stambomen, Veiligkopie, Orvelin}) box->SetEnabled(aan);
  TCheckBox* eerste[] = {FixedCheck, RemoteCheck, RemovableCheck, CdromCheck};
  for (size_t rij = 0; rij < schijven_.size(); ++rij) {
    // The first box of a row exists even when there is no drive of that kind, and then stays
    // disabled. It is handled apart from the loop below, which sees just boxes with a drive.
    eerste[rij]->SetEnabled(aan && !schijven_[rij].empty());
    for (const Schijf& schijf : schijven_[rij]) schijf.Box->SetEnabled(aan);
  }
}

// ---- Showing and closing ---------------------------------------------------------------------

void TFrmZoeker::FormShow(TObject*) {
  const nsProgrammaSettings::FileSearchSettings& layout = nsProgrammaSettings::FileSearch;
  // A stored value of 0 is read as "nothing stored" and gives way to the default, for each of the
  // four separately.
  SetBounds(layout.Left ? layout.Left : 10, layout.Top ? layout.Top : 10, layout.Width ? layout.Width : 400,
            layout.Height ? layout.Height : 600);
  for (int i = 0; i < kKolommen; ++i) {
    const int width = layout.ColumnWidth[static_cast<size_t>(i)];
    TListColumn& column = *ListView1->Columns().Items(i);
    column.SetWidth(std::max(width ? width : kKolomBreedte[i], column.CaptionWidth()));
  }
  TranslateComponent(this);
  // Comes after the translation, because the status bar shows the caption of the sorted column.
  ShowSortOrder();
  if (FrmVensters) FrmVensters->Register(this, kVensterSoort);
}

void TFrmZoeker::FormKeyDown(TObject*, uint16_t& key, TShiftState) {
  if (key != VK_F1) return;
  TComponent* topic = ActiveControl();
  objHelp::ShowControlHelp(topic ? topic : this);
  // Clearing the key marks F1 as handled, so it is not processed further.
  key = 0;
}

// The layout is stored when the window loses the focus. Search windows share one set of settings,
// so the one left last decides how the next one opens.
void TFrmZoeker::FormDeactivate(TObject*) {
  nsProgrammaSettings::FileSearchSettings& layout = nsProgrammaSettings::FileSearch;
  layout.Top = Top();
  layout.Left = Left();
  layout.Height = Height();
  layout.Width = Width();
  for (int i = 0; i < kKolommen; ++i) layout.ColumnWidth[static_cast<size_t>(i)] = ListView1->Columns().Items(i)->Width();
}

void TFrmZoeker::FormClose(TObject*, TCloseAction& action) {
  // First of all, so that the thread cannot add rows or set texts while the window is being taken
  // down.
  StopFinder();
  UntranslateComponent(this);
  ListView1->Items().Clear();
  if (FrmVensters) FrmVensters->Unregister(this);
  // The form frees itself on closing; whoever opened it must not use its pointer afterwards.
  action = caFree;
}

// Deleting the thread waits for it; its last synchronous calls still run meanwhile.
void TFrmZoeker::StopFinder() {
  if (!thread_) return;
  // Asks the thread to end before it is deleted. Without this the wait in its deletion would last
  // until the search had run its course.
  thread_->Terminate();
  thread_.reset();
}

// ---- Searching --------------------------------------------------------------------------------

FinderRequest TFrmZoeker::BuildRequest() const {
  FinderRequest opdracht;
  opdracht.Stambomen = Stambomen->Checked();
  opdracht.Veiligkopie = Veiligkopie->Checked();
  opdracht.Orvelin = Orvelin->Checked();
  // Fixed, removable and CD-ROM drives, then the network only when its first box is checked.
  for (size_t rij : {size_t(0), size_t(2), size_t(3), size_t(1)}) {
    // An unticked first network box leaves out the whole row, also further network drives that are
    // ticked. In the other rows each box decides for itself.
    if (rij == 1 && !RemoteCheck->Checked()) continue;
    for (const Schijf& schijf : schijven_[rij]) {
      if (schijf.Box->Checked()) opdracht.Mappen.push_back(schijf.Root);
    }
  }
  return opdracht;
}

void TFrmZoeker::Button1Click(TObject*) {
  ListView1->Items().Clear();
  // A previous search is ended before a new thread takes its place, so two searches do not fill
  // the same list.
  StopFinder();
  const FinderRequest opdracht = BuildRequest();
  // The choices stay locked while the search runs; Klaar releases them.
  EnableChoices(false);
  Button5->SetEnabled(false);
  Button3->SetEnabled(false);
  Button2->SetEnabled(true);
  // The thread is stored before it starts, so StopFinder can reach it from its first moment.
  thread_ = std::make_unique<ZoekHet>(*this, opdracht);
  thread_->Start();
}

void TFrmZoeker::Button2Click(TObject*) {
  Button5->SetEnabled(false);
  Button2->SetEnabled(false);
  StatusBar1->Panels(0).SetText(Tr(u"Onderbroken"));
  // What was found up to the stop remains in the list and can be saved.
  Button3->SetEnabled(true);
  StopFinder();
}

void TFrmZoeker::ToonStatus(const UnicodeString& text) { StatusBar1->Panels(0).SetText(text); }

// The status bar has fixed places: 0 for the state of the search, 1 for the sort order and 2 for
// the folder.
void TFrmZoeker::ToonMap(const UnicodeString& text) { StatusBar1->Panels(2).SetText(text); }

void TFrmZoeker::VoegRegelToe(const FinderRow& regel) {
  TListItem* item = ListView1->Items().Add();
  item->SetCaption(regel.Naam);
  // The subitems follow the column order after the name. A change here has to be matched in
  // kKolomNamen and in the column numbers used with Kolom.
  for (const UnicodeString* text : {&regel.Soort, &regel.Versie, &regel.Personen, &regel.Datum, &regel.Map}) {
    item->AddSubItem(*text);
  }
}

int TFrmZoeker::RowCount() { return ListView1->Items().Count(); }

void TFrmZoeker::Klaar() {
  // Rows arrive in the order they are found, so they are sorted once at the end instead of at each
  // addition.
  ListView1->CustomSort([this](const TListItem& a, const TListItem& b) { return ListView1Compare(a, b); });
  Button2->SetEnabled(false);
  EnableChoices(true);
  Button3->SetEnabled(true);
}

// ---- Sorting ----------------------------------------------------------------------------------

void TFrmZoeker::ListView1ColumnClick(TObject*, TListColumn* column) {
  if (column->Index() == sortColumn_) {
    // A second click on the same column turns the order round; a click on another column starts
    // ascending again.
    sortDirection_ = -sortDirection_;
  } else {
    sortColumn_ = column->Index();
    sortDirection_ = 1;
  }
  ShowSortOrder();
  ListView1->CustomSort([this](const TListItem& a, const TListItem& b) { return ListView1Compare(a, b); });
}

void TFrmZoeker::ShowSortOrder() {
  StatusBar1->Panels(1).SetText(ListView1->Columns().Items(sortColumn_)->Caption() +
                                (sortDirection_ == 1 ? u" v" : u" ^"));
}

UnicodeString TFrmZoeker::Kolom(const TListItem& item, int kolom) const {
  if (kolom == 0) return item.Caption();
  // Column 0 is the item's caption and the rest are subitems, one place lower: column 5 is
  // SubItems(4). A column that the row does not have gives an empty text.
  return kolom - 1 < item.SubItemCount() ? item.SubItems(kolom - 1) : UnicodeString();
}

int TFrmZoeker::ListView1Compare(const TListItem& a, const TListItem& b) const {
  if (sortColumn_ == 0) return CompareText(a.Caption(), b.Caption()) * sortDirection_;
  const UnicodeString ta = Kolom(a, sortColumn_);
  const UnicodeString tb = Kolom(b, sortColumn_);
  if (ta.IsEmpty() || tb.IsEmpty()) return -1;
  if (sortColumn_ == 3) {
    if (ta == u"-") return -1 * sortDirection_;
    if (tb == u"-") return 1 * sortDirection_;
    // Persons are compared as numbers, so 9 comes before 10; as text the 10 would come first.
    const long long na = std::atoll(ta.ToUtf8().c_str());
    const long long nb = std::atoll(tb.ToUtf8().c_str());
    return (na < nb ? -1 : (na > nb ? 1 : 0)) * sortDirection_;
  }
  return CompareText(ta, tb) * sortDirection_;
}

// ---- Opening, deleting and saving -------------------------------------------------------------

void TFrmZoeker::ListView1SelectItem(TObject*, TListItem* item, bool selected) {
  const UnicodeString soort = item ? Kolom(*item, 1) : UnicodeString();
  // Opening is offered for trees and backups alone. Losing the selection also disables the button.
  Button5->SetEnabled(selected && (IsBoomSoort(soort) || IsKopieSoort(soort)));
}

void TFrmZoeker::Button5Click(TObject*) {
  const TListItem* item = ListView1->Selected();
  if (!item || !open_) return;
  const UnicodeString soort = Kolom(*item, 1);
  if (IsBoomSoort(soort)) {
    // A tree row has folder and file name in separate columns, which are joined here. For a backup
    // the Map column by itself is passed as the path.
    open_(Pad(Kolom(*item, 5), item->Caption()));
  } else if (IsKopieSoort(soort)) {
    open_(Kolom(*item, 5));
  } else {
    return;
  }
  // Opening may have replaced the open tree, so the pointer is fetched anew. DeleteRow uses it to
  // recognise the tree that is in use.
  if (huidig_) tree_ = huidig_();
}

void TFrmZoeker::ListView1KeyDown(TObject*, uint16_t& key, TShiftState shift) {
  // Shift+Delete is required, so a plain Delete does nothing in the list.
  if (key != VK_DELETE || !shift.Contains(ssShift)) return;
  const int index = ListView1->ItemIndex();
  if (index < 0) return;
  // The row goes only when DeleteRow reports success; a refusal or a "no" leaves it in the list.
  if (DeleteRow(*ListView1->Items().Item(index))) ListView1->Items().Delete(index);
}

bool TFrmZoeker::DeleteRow(const TListItem& item) {
  const UnicodeString soort = Kolom(item, 1);
  const UnicodeString map = Kolom(item, 5);
  const UnicodeString bestand = Pad(map, item.Caption());
  if (IsBoomSoort(soort)) {
    // Paths are compared in lower case, so a difference in capitals between the row and the open
    // tree does not hide that they are the same file.
    const bool open = tree_ && tree_->IsOpen() && bestand.LowerCase() == tree_->GetContainerPath().LowerCase();
    // A tree that this or another running instance holds is never deleted.
    if (open || IsStamboomInUse(bestand)) {
      ShowError(Tr(u"Deze stamboom is in gebruik en kan niet verwijderd worden."));
      return false;
    }
    return Ja(Tr(u"Stamboom verwijderen?")) && VerwijderStamboom(map, item.Caption(), Kolom(item, 2));
  }
  if (IsKopieSoort(soort)) return Ja(Tr(u"Veiligheidskopie verwijderen?")) && VerwijderVeiligheidskopie(map);
  UnicodeString eerste;
  UnicodeString tweede = u"Dit bestand is niet meer nodig of kan opnieuw worden opgehaald";
  if (soort == Tr(u"Installatie")) {
    eerste = u"Installatiebestand verwijderen?";
  } else if (soort == Tr(u"Helpbestand")) {
    eerste = u"Helpbestand verwijderen?";
  } else if (soort == Tr(u"Configuratie")) {
    eerste = u"Configuratie verwijderen?";
    tweede = u"Alle instellingen van Orvelin moeten dan opnieuw gedaan worden";
  } else if (soort == Tr(u"Programma")) {
    // The running program is recognised by its version, not by its path: another copy of the same
    // version is refused as well.
    if (Kolom(item, 2) == ZoekHet::VersieTekst(ProgramInfo::VersionNumberText())) {
      ShowError(Tr(u"Huidig programma kan niet worden verwijderd"));
      return false;
    }
    eerste = u"Programmabestand verwijderen?";
  } else {
    // A kind that is not known here is left alone, without a question.
    return false;
  }
  if (!Ja(Tr(eerste) + kCrLf + Tr(tweede))) return false;
  DeleteFileLogged(bestand);
  return true;
}

// Only the files that belong to the tree go: its container and log, its own files in
// "genealogie" (by exact extension), and after their own questions the files of "materiaal" and
// "archief". The user sees the list before anything is deleted.
bool TFrmZoeker::VerwijderStamboom(const UnicodeString& map, const UnicodeString& naam, const UnicodeString& versie) {
  const UnicodeString stam = GetNameWithoutExtension(naam).LowerCase();
  std::vector<UnicodeString> files;
  for (const UnicodeString& file : BestandenIn(map)) {
    const UnicodeString lower = ExtractFileName(file).LowerCase();
    // The whole name has to match. For "Familie.orvf" the file familie.log goes along, while
    // familie2.orvf stays.
    if (lower == stam + u".qvd" || lower == stam + u".orvf" || lower == stam + u".log") files.push_back(file);
  }
  const UnicodeString genealogie = SubMap(map, u"genealogie");
  // The version text picks the list of extensions: "3.1" uses kSetB, while "4.0" or an empty
  // version uses kSetA.
  const bool setB = versie.view().starts_with(u"3");
  for (const UnicodeString& file : BestandenIn(genealogie)) {
    const UnicodeString fileName = ExtractFileName(file);
    // Trees can share a "genealogie" folder, so both the name and the extension must fit before a
    // file is put on the list.
    if (GetNameWithoutExtension(fileName).LowerCase() != stam) continue;
    const UnicodeString ext = ExtractFileExt(fileName).LowerCase();
    const auto in = [&ext](const auto& set) {
      return std::any_of(std::begin(set), std::end(set), [&ext](const char16_t* e) { return ext == e; });
    };
    if (setB ? in(kSetB) : in(kSetA)) files.push_back(file);
  }
  UnicodeString lijst;
  for (const UnicodeString& file : files) lijst += kCrLf + file;
  // Up to here files were just collected. A refusal returns before the first deletion.
  if (!Ja(Tr(u"De gegevens gaan voorgoed verloren. Doorgaan?") + kCrLf + lijst)) return false;
  Verwijder(files);
  VerwijderMapMetVraag(SubMap(map, u"materiaal"), u"Materiaal ook verwijderen?");
  VerwijderMapMetVraag(SubMap(map, u"archief"), u"Archief ook verwijderen?");
  // The folders are removed last, after the files in them have been dealt with; "genealogie" goes
  // before the folder that holds it.
  if (!genealogie.IsEmpty()) FileSystem::RemoveFolder(genealogie);
  FileSystem::RemoveFolder(map);
  return true;
}

bool TFrmZoeker::VerwijderVeiligheidskopie(const UnicodeString& bestand) {
  // A backup that has already gone counts as deleted, so its row disappears from the list without
  // a further question.
  if (!FileSystem::FileExists(bestand)) return true;
  if (!Ja(Tr(u"Veiligheidskopie verwijderen?") + kCrLf + Tr(u"Alle gegevens in deze kopie gaan verloren"))) return false;
  DeleteFileLogged(bestand);
  return true;
}

void TFrmZoeker::Button3Click(TObject*) {
  SaveDialog1->InitialDir = nsOrvelinFolder::GetRapportuitvoerFolder();
  if (!SaveDialog1->Execute()) return;
  UnicodeString text;
  for (int i = 0; i < ListView1->Items().Count(); ++i) {
    const TListItem& item = *ListView1->Items().Item(i);
    text += item.Caption();
    // One line per row with tabs between the six columns, in the order shown on screen. A missing
    // column gives an empty field, so the columns stay aligned.
    for (int kolom = 1; kolom < kKolommen; ++kolom) text += u"\t" + Kolom(item, kolom);
    text += kCrLf;
  }
  try {
    FileSystem::WriteFileAtomic(SaveDialog1->FileName, text.ToUtf16LE());
  } catch (const std::exception&) {
    // A failed write ends in a message; the result stays in the list and can be saved elsewhere.
    ShowError(Tr(u"Bestand kan niet gemaakt worden"));
  }
}
