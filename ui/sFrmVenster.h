#pragma once
// The window registry: the small tool window "Vensters" that lists every window open beside the
// main window, rebuilds the main window's "Venster" menu from them, activates, maximises,
// minimises and closes them, and carries changes of the language, the read-only state and the
// list colours to all of them.
//
// Windows register when they are shown (the main window once at start-up, as the first entry) and
// unregister when they are hidden, closed or freed. The registry keeps plain pointers, so a window
// must unregister before it goes.
//
// Beside it stands the open-window list (nsOrvelin::OpenWindows) of the free windows that the main
// window's openers make once and then reuse. Those windows show the open tree, so they must not
// outlive it: ClearOpenWindows, called when the tree closes, frees them and empties the list.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "ui/objOrvelinForm.h"

class TAdvStringGrid;
class TImageList;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;

// The number a window registers under; the same numbers key the open-window list.
enum WindowKind : uint32_t {
  wkMain = 1,
  wkPersonList = 2,
  wkSummaryCard = 3,
  wkCalendar = 4,
  wkValueLists = 5,
  wkPhotoViewer = 6,
  wkLog = 7,
  wkCheckResults = 8,
  wkCheckWizard = 9,
  wkNotes = 10,
  wkPreview = 11,  // the report preview's opener may give another kind
  wkTreeFinder = 12,
  wkKinship = 13,
  wkGroups = 14,
  wkReports = 15,
  wkSearchResults = 16,
  wkPlugins = 17,
  wkMatchMonitor = 18,
  wkMaterial = 19,
  wkFacts = 20,  // in the open-window list only; it never registers
};

// The registry's three close commands and what each does with a window of a kind.
enum class CloseCommand {
  CloseAllWindows,  // the menu item "Sluit alle vensters"
  CloseWindow,      // the popup item "Venster sluiten" on one row
  TreeClosed,       // TFrmVensters::CloseAll
};
enum class CloseStep { Keep, Hide, Close };
CloseStep CloseStepFor(CloseCommand command, uint32_t kind);

// What a registered window can do when the registry carries a change to the windows of its kind.
// A window takes part by deriving from this as well as from its form class; one that does not, or
// that leaves a member as it is, is passed by.
class RegisteredWindowHooks {
 public:
  // TFrmVensters::RefreshWindows (kinds 2, 13, 16) and TFrmVensters::RefreshKind (kind 5): show the
  // content again as the tree now has it.
  virtual void RefreshContent() {}
  // TFrmVensters::ApplyListColours (kinds 2, 13, 16): take the list colour settings again.
  virtual void ApplyListColours() {}

 protected:
  ~RegisteredWindowHooks() = default;
};

class TFrmVensters : public OrvelinForm {
 public:
  explicit TFrmVensters(TComponent* owner);

  TPanel* Panel1;
  TSpeedButton* ButPuspin;
  TAdvStringGrid* GrdVenster;
  // One 16 x 16 picture per window kind, at the kind's number less one; also the pictures of the
  // "Venster" menu.
  TImageList* ImageList;
  TPopupMenu* PopupMenu1;
  TMenuItem* Vensteropvoorgrond1;
  TMenuItem* Venstermaximaliseren1;
  TMenuItem* Vnesterminimaliseren1;
  TMenuItem* Venstersluiten1;

  // The main window's "Venster" menu, which the registry fills with one item per entry and
  // "Sluit alle vensters" (null: none). Its menu bar's updates are suspended while it is rebuilt.
  // The main window hands it over at start-up and takes it back (null) before the menu goes.
  void SetWindowMenu(TMenuItem* menu);
  TMenuItem* WindowMenu() const { return windowMenu_; }

  // Controls of the main window that the list never covers (besides its tool bars), such as the
  // person's header; the main window names them and calls StayClear when they may have moved.
  void KeepClearOf(std::vector<const TControl*> controls) { keptClear_ = std::move(controls); }
  // Moves the shown list off the tool bars and the kept controls: beside the main window when the
  // work area has room there, else beside the control it covered.
  void StayClear();

  // --- the entries ---
  // Adds `form` under `kind`; a form registered already (under whatever kind) is left as it is.
  void Register(TForm* form, uint32_t kind);
  // Removes the form's entry; a form that is not registered changes nothing. While the session
  // ends the grid and the menu are left alone.
  void Unregister(TForm* form);
  // The form's row becomes the grid's current row.
  void SelectWindow(TForm* form);
  int Count() const { return static_cast<int>(entries_.size()); }
  TForm* Window(int index) const;
  uint32_t Kind(int index) const;
  // The form's entry, -1 when it is not registered.
  int IndexOf(const TForm* form) const;

  // --- commands ---
  // Shows this window (restored when minimised) and activates it; the list is open from then on.
  void ShowAndActivate();
  // Repaints every registered window and the grid, and rebuilds the menu.
  void RepaintAll();
  // For a tree close: closes every registered window but the main window and the tree finder.
  void CloseAll();
  // "Sluit alle vensters": hides or closes every window but the main window.
  void CloseAllWindows(TObject* Sender);
  // Turns every registered window back into Dutch, loads the two translation files (an empty
  // path is no file) and translates the windows and the menu again. `renameTreeFiles` gives the
  // open tree's files (when one is open) the display names a rename makes, so that they follow the
  // language. Answers whether the table could be loaded; without it every text stays Dutch.
  using FileRename = std::function<UnicodeString(const UnicodeString&)>;
  bool SwitchLanguage(const UnicodeString& translationFile, const UnicodeString& userTranslationFile,
                      const std::function<void(const FileRename&)>& renameTreeFiles = {});
  // Turns every registered window back into Dutch.
  void UntranslateAll();
  // Refreshes the registered windows of `kind`; only the value lists (kind 5) have anything to do.
  void RefreshKind(uint32_t kind);
  // Refreshes the person list, the kinship window and the search results (kinds 2, 13, 16).
  void RefreshWindows();
  // The list colour settings again for the person list, the kinship window and the search results.
  void ApplyListColours();
  // The font size for every registered window; the read-only state too for the main window, the
  // person list, the groups and the material windows, first by the base form's walk and then by
  // the window's own.
  void ApplyReadOnlyAll();

  // --- event handlers ---
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormHide(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);
  void ButPuspinClick(TObject* Sender);
  void GrdVensterDblClick(TObject* Sender);
  // The text of a grid row: the picture of its kind and the window's caption as it is now.
  void GrdVensterDrawCell(TObject* Sender, int ACol, int ARow, UnicodeString& Value);
  void GrdVensterMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Vensteropvoorgrond1Click(TObject* Sender);
  void Venstermaximaliseren1Click(TObject* Sender);
  void Vnesterminimaliseren1Click(TObject* Sender);
  void Venstersluiten1Click(TObject* Sender);
  // A window's item of the "Venster" menu: its Tag is the entry.
  void VensterItemClick(TObject* Sender);

 protected:
  void BeforeDestruction() override;

 private:
  void PlaceClear();
  std::vector<const TControl*> keptClear_;
  struct Entry {
    TForm* form;
    uint32_t kind;
  };

  void BuildControls();
  void BuildImages();
  TMenuItem* AddPopupItem(const char* name, const UnicodeString& caption, void (TFrmVensters::*click)(TObject*));
  void EntriesChanged();
  void RebuildMenu();
  void TakeMenuItemsOut();
  void ActivateEntry(int index);
  void ShowEntryAs(int index, TWindowState state);
  void StoreBounds();
  void FitTitle();
  void FitColumn();
  // The entries as they are now, each visited only while it is still registered: a window may
  // unregister, or go, while another is handled.
  template <class F>
  void ForEachEntry(F visit);

  std::vector<Entry> entries_;
  TMenuItem* windowMenu_ = nullptr;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The program's one registry, made at start-up; null before and after.
extern TFrmVensters* FrmVensters;
// Makes the program's window registry: FrmVensters, through which the free windows register.
TFrmVensters* CreateWindowRegistry(TComponent* owner);

// The tree is closing: every window of the open-window list is hidden, taken out of the registry
// and freed, and the list emptied, so that none of them keeps a pointer to the tree. The caller
// must not be running inside one of those windows' handlers.
void ClearOpenWindows();
