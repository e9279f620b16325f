#include "ui/sFrmVenster.h"

#include <algorithm>
#include <array>
#include <exception>
#include <new>

#include "core/StringTool.h"
#include "core/Translate.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Glyphs.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ToolBars.h"
#include "platform/widgets/UpdateLock.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowRegistration.h"
#include "ui/ProgramImages.h"
#include "ui/WindowTranslation.h"
#include "ui/ReapplyReadOnly.h"
#include "ui/objStyle.h"

TFrmVensters* FrmVensters = nullptr;

namespace {

// The list stands below the main window's tool bars rather than over them.
void KeepOffToolBars(TForm& list, const TForm* main) {
  if (!main || main == &list || !main->Visible()) return;
  for (int i = 0; i < main->ComponentCount(); ++i) {
    auto* bars = dynamic_cast<TControlBar*>(main->Components(i));
    if (!bars || !bars->Visible()) continue;
    const TPoint topLeft = bars->ClientToScreen({0, 0});
    const TPoint bottomRight = bars->ClientToScreen({bars->Width(), bars->Height()});
    const bool across = list.Left() < bottomRight.x && topLeft.x < list.Left() + list.Width();
    if (across && list.Top() < bottomRight.y && topLeft.y < list.Top() + list.Height()) list.SetTop(bottomRight.y + 8);
  }
}

// The screen rectangle of a control; a window's is its frame's.
TBounds ScreenRect(const TControl& control) {
  if (dynamic_cast<const TForm*>(&control)) return {control.Left(), control.Top(), control.Width(), control.Height()};
  const TPoint origin = control.ClientToScreen({0, 0});
  return {origin.x, origin.y, control.Width(), control.Height()};
}

// Shown once its window is: the main window may be on its way to the screen.
bool ShownWithParents(const TControl& control) {
  for (const TControl* c = &control; c; c = c->Parent())
    if (!c->Visible()) return false;
  return true;
}

bool Overlap(const TBounds& a, const TBounds& b) {
  return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height && b.Top < a.Top + a.Height;
}

using nsProgrammaSettings::Screens;

constexpr int kHelpContext = 80000000;
constexpr int kDesignRowHeight = 20;
constexpr int kMaxCaptionLength = 255;
constexpr uint32_t kLastTableKind = wkMaterial;

// Per kind 1..19: "Sluit alle vensters", "Venster sluiten", the tree close.
struct CloseRow {
  CloseStep all;
  CloseStep one;
  CloseStep tree;
};
constexpr CloseStep K = CloseStep::Keep;
constexpr CloseStep H = CloseStep::Hide;
constexpr CloseStep C = CloseStep::Close;
constexpr std::array<CloseRow, kLastTableKind> kCloseTable = {{
    {K, K, K},  // 1 main window
    {H, H, C},  // 2 person list
    {C, C, C},  // 3 summary card
    {H, H, C},  // 4 calendar
    {H, H, C},  // 5 value lists
    {C, C, C},  // 6 photo viewer
    {C, C, C},  // 7 log
    {C, C, C},  // 8 check results
    {C, C, C},  // 9 check wizard
    {H, C, C},  // 10 notes
    {C, C, C},  // 11 preview
    {C, C, K},  // 12 tree finder
    {H, H, C},  // 13 kinship
    {H, H, C},  // 14 groups
    {H, H, C},  // 15 reports
    {C, C, C},  // 16 search results
    {C, C, C},  // 17 plug-ins
    {C, C, C},  // 18 matching monitor
    {H, H, C},  // 19 material
}};

// The pictures of the kinds 1..19: the desktop theme's icon of what the window shows, as the
// menus and tool bars draw it; the symbol only where the theme has none.
struct KindIcon {
  const char* icon;
  const char16_t* symbol;
};
constexpr std::array<KindIcon, kLastTableKind> kKindIcons = {{
    {"avatar-default", u"H"},                // main window
    {"x-office-address-book", u"P"},         // person list
    {"document-print-preview", u"S"},        // summary card
    {"x-office-calendar", u"K"},             // calendar
    {"accessories-dictionary", u"W"},        // value lists
    {"image-x-generic", u"F"},               // photo viewer
    {"text-x-generic", u"L"},                // log
    {"tools-check-spelling", u"C"},          // check results
    {"system-run", u"CW"},                   // check wizard
    {"accessories-text-editor", u"A"},       // notes
    {"text-html", u"V"},                     // preview
    {"edit-find", u"Z"},                     // tree finder
    {"emblem-symbolic-link", u"Vw"},         // kinship
    {"system-users", u"G"},                  // groups
    {"x-office-document", u"R"},             // reports
    {"system-search", u"Zr"},                // search results
    {"application-x-addon", u"+"},           // plug-ins
    {"network-workgroup", u"M"},             // matching monitor
    {"folder-pictures", u"Ma"},              // material
}};

UnicodeString ShortCaption(const TForm& form) { return form.Caption().SubString(1, kMaxCaptionLength); }

bool IsOneOf(uint32_t kind, std::initializer_list<uint32_t> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

void ProcessMessages() {
  if (Application) Application->ProcessMessages();
}

void Apply(CloseStep step, TForm& form) {
  if (step == CloseStep::Hide) form.Hide();
  if (step == CloseStep::Close) form.Close();
}

// The menu bar's drawing waits while the "Venster" menu is rebuilt.
class MenuBarUpdate {
 public:
  explicit MenuBarUpdate(TMenuItem* item) : menu_(item ? dynamic_cast<TMainMenu*>(item->GetParentMenu()) : nullptr) {
    if (menu_) menu_->BeginUpdate();
  }
  ~MenuBarUpdate() {
    if (menu_) menu_->EndUpdate();
  }
  MenuBarUpdate(const MenuBarUpdate&) = delete;
  MenuBarUpdate& operator=(const MenuBarUpdate&) = delete;

 private:
  TMainMenu* menu_;
};

// Whether `component` is owned, directly or further up, by one of `forms`.
bool OwnedByOneOf(const TComponent* component, const std::vector<TForm*>& forms) {
  for (const TComponent* owner = component->Owner(); owner; owner = owner->Owner()) {
    if (std::find(forms.begin(), forms.end(), owner) != forms.end()) return true;
  }
  return false;
}

}  // namespace

CloseStep CloseStepFor(CloseCommand command, uint32_t kind) {
  if (kind < 1 || kind > kLastTableKind) return CloseStep::Close;
  const CloseRow& row = kCloseTable[kind - 1];
  switch (command) {
    case CloseCommand::CloseAllWindows:
      return row.all;
    case CloseCommand::CloseWindow:
      return row.one;
    case CloseCommand::TreeClosed:
      return row.tree;
  }
  return CloseStep::Keep;
}

// --- construction ---

TFrmVensters::TFrmVensters(TComponent* owner) : OrvelinForm(owner) {
  SetName("FrmVensters");
  SetCaption("Vensters");
  SetBorderStyle(bsSizeToolWin);
  SetBorderIcons(biSystemMenu);
  SetFormStyle(fsStayOnTop);
  SetPosition(poDesigned);
  SetClientWidth(289);
  SetClientHeight(267);
  HelpContext = kHelpContext;
  BuildImages();
  BuildControls();
  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnResize = [this](TObject* sender) { FormResize(sender); };
  OnHide = [this](TObject* sender) { FormHide(sender); };
  OnDeactivate = [this](TObject* sender) { FormHide(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
}

void TFrmVensters::BuildImages() {
  ImageList = new TImageList(this);
  ImageList->SetName("ImageList");
  ImageList->SetSize(16, 16);
  for (size_t kind = 0; kind < kKindIcons.size(); ++kind) {
    ImageList->Put(static_cast<int>(kind), ThemedIcon(kKindIcons[kind].icon, 16, kKindIcons[kind].symbol));
  }
}

void TFrmVensters::BuildControls() {
  Panel1 = new TPanel(this);
  Panel1->SetName("Panel1");
  Panel1->SetParent(this);
  Panel1->SetAlign(alTop);
  Panel1->SetHeight(25);
  Panel1->SetBevelOuter(bvNone);
  Panel1->SetCaption("");

  ButPuspin = new TSpeedButton(this);
  ButPuspin->SetName("ButPuspin");
  ButPuspin->SetParent(Panel1);
  ButPuspin->SetBounds(2, 1, 23, 22);
  ButPuspin->SetFlat(true);
  ButPuspin->SetGroupIndex(1);
  ButPuspin->SetAllowAllUp(true);
  ButPuspin->Glyph() = PinGlyph(16, 16, clRed);
  ButPuspin->OnClick = [this](TObject* sender) { ButPuspinClick(sender); };

  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  Vensteropvoorgrond1 = AddPopupItem("Vensteropvoorgrond1", "Venster op voorgrond", &TFrmVensters::Vensteropvoorgrond1Click);
  Vensteropvoorgrond1->SetVisible(false);
  Venstermaximaliseren1 =
      AddPopupItem("Venstermaximaliseren1", "Venster maximaliseren", &TFrmVensters::Venstermaximaliseren1Click);
  Vnesterminimaliseren1 =
      AddPopupItem("Vnesterminimaliseren1", "Venster minimaliseren", &TFrmVensters::Vnesterminimaliseren1Click);
  Venstersluiten1 = AddPopupItem("Venstersluiten1", "Venster sluiten", &TFrmVensters::Venstersluiten1Click);

  GrdVenster = new TAdvStringGrid(this);
  GrdVenster->SetName("GrdVenster");
  GrdVenster->SetParent(this);
  GrdVenster->SetAlign(alClient);
  GrdVenster->SetColCount(1);
  GrdVenster->SetFixedCols(0);
  GrdVenster->SetFixedRows(0);
  GrdVenster->SetRowCount(1);
  GrdVenster->SetDefaultRowHeight(kDesignRowHeight);
  GrdVenster->SetOptions(GrdVenster->Options() | goThumbTracking);
  GrdVenster->SetColor(clBtnFace);
  GrdVenster->SetGridImages(ImageList);
  GrdVenster->SetPopupMenu(PopupMenu1);
  GrdVenster->OnClick = [this](TObject* sender) { GrdVensterDblClick(sender); };
  GrdVenster->OnDblClick = [this](TObject* sender) { GrdVensterDblClick(sender); };
  GrdVenster->OnGetDisplText = [this](TObject* sender, int col, int row, UnicodeString& value) {
    GrdVensterDrawCell(sender, col, row, value);
  };
  GrdVenster->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    GrdVensterMouseDown(sender, button, shift, x, y);
  };
}

TMenuItem* TFrmVensters::AddPopupItem(const char* name, const UnicodeString& caption,
                                      void (TFrmVensters::*click)(TObject*)) {
  auto* item = new TMenuItem(this);
  item->SetName(name);
  item->SetCaption(caption);
  item->OnClick = [this, click](TObject* sender) { (this->*click)(sender); };
  PopupMenu1->Items()->Add(item);
  return item;
}

void TFrmVensters::BeforeDestruction() {
  if (windowMenu_) {
    windowMenu_->Clear();
    windowMenu_->SetSubMenuImages(nullptr);
    windowMenu_ = nullptr;
  }
  OrvelinForm::BeforeDestruction();
  if (FrmVensters == this) {
    FrmVensters = nullptr;
    WindowRegistration::Install({});
  }
}

TFrmVensters* CreateWindowRegistry(TComponent* owner) {
  FrmVensters = CreateForm<TFrmVensters>(owner);
  WindowRegistration::Install({
      [](TForm* form, int kind) { FrmVensters->Register(form, static_cast<uint32_t>(kind)); },
      [](TForm* form) { FrmVensters->Unregister(form); },
      [](TForm* form) { FrmVensters->SelectWindow(form); },
      [] { FrmVensters->ShowAndActivate(); },
  });
  return FrmVensters;
}

// --- entries ---

TForm* TFrmVensters::Window(int index) const {
  return index >= 0 && index < Count() ? entries_[static_cast<size_t>(index)].form : nullptr;
}

uint32_t TFrmVensters::Kind(int index) const {
  return index >= 0 && index < Count() ? entries_[static_cast<size_t>(index)].kind : 0;
}

int TFrmVensters::IndexOf(const TForm* form) const {
  for (int i = 0; i < Count(); ++i) {
    if (entries_[static_cast<size_t>(i)].form == form) return i;
  }
  return -1;
}

template <class F>
void TFrmVensters::ForEachEntry(F visit) {
  const std::vector<Entry> snapshot = entries_;
  for (const Entry& entry : snapshot) {
    if (IndexOf(entry.form) >= 0) visit(entry);
  }
}

void TFrmVensters::Register(TForm* form, uint32_t kind) {
  if (!form || IndexOf(form) >= 0) return;
  try {
    entries_.push_back({form, kind});
  } catch (const std::bad_alloc&) {
    return;  // no room for the entry: the window goes unlisted
  }
  EntriesChanged();
  if (Screens.Visible) Show();
  RebuildMenu();
}

void TFrmVensters::Unregister(TForm* form) {
  const int index = IndexOf(form);
  if (index < 0) return;
  entries_.erase(entries_.begin() + index);
  if (nsOrvelin::SessionEnding) return;
  EntriesChanged();
  RebuildMenu();
}

void TFrmVensters::EntriesChanged() {
  GrdVenster->SetRowCount(std::max(1, Count()));
  GrdVenster->Invalidate();
}

void TFrmVensters::SelectWindow(TForm* form) {
  const int index = IndexOf(form);
  if (index >= 0 && index < GrdVenster->RowCount()) GrdVenster->SetRow(index);
  // The list was placed when the main window had no frame yet; by the main window's first
  // activation the desktop has framed it, and its tool bars may have moved down under the list.
  static const TForm* framedMain = nullptr;
  if (form && form == Application->MainForm() && form != framedMain && Visible()) {
    framedMain = form;
    StayClear();
  }
}

void TFrmVensters::StayClear() {
  PlaceClear();
  // What the main window shows next (a tree's panels after an open) is laid out by then.
  std::weak_ptr<int> alive = alive_;
  QueueOnMainThread([this, alive] {
    if (!alive.expired() && Visible()) PlaceClear();
  });
}

void TFrmVensters::PlaceClear() {
  // The registered main window; before it registers, the program's.
  const TForm* main = Application ? Application->MainForm() : nullptr;
  for (const Entry& entry : entries_)
    if (entry.kind == wkMain) main = entry.form;
  KeepOffToolBars(*this, main);
  const TBounds area = Screen->WorkArea();
  const auto fits = [&area](const TBounds& b) {
    return b.Left >= area.Left && b.Top >= area.Top && b.Left + b.Width <= area.Left + area.Width &&
           b.Top + b.Height <= area.Top + area.Height;
  };
  for (const TControl* control : keptClear_) {
    const TForm* main = control ? control->ParentForm() : nullptr;
    if (!main || main == this || !ShownWithParents(*control)) continue;
    const TBounds kept = ScreenRect(*control);
    const TBounds list = ScreenRect(*this);
    if (!Overlap(kept, list)) continue;
    // Beside the main window, else beside the control, else below it: the first place on the
    // work area.
    const TBounds window = ScreenRect(*main);
    const TBounds places[] = {{window.Left + window.Width + 8, list.Top, list.Width, list.Height},
                              {kept.Left + kept.Width + 8, list.Top, list.Width, list.Height},
                              {list.Left, kept.Top + kept.Height + 8, list.Width, list.Height}};
    for (const TBounds& place : places) {
      if (!fits(place) || Overlap(kept, place)) continue;
      SetBounds(place.Left, place.Top, Width(), Height());
      break;
    }
  }
  KeepFormOnWorkArea(*this);
}

// --- the "Venster" menu ---

void TFrmVensters::SetWindowMenu(TMenuItem* menu) {
  if (menu == windowMenu_) return;
  if (windowMenu_) {
    TakeMenuItemsOut();
    windowMenu_->SetSubMenuImages(nullptr);
  }
  windowMenu_ = menu;
  if (!windowMenu_) return;
  windowMenu_->SetSubMenuImages(ImageList);
  RebuildMenu();
}

// The items are taken out at once but freed only once the events queued now are done: the click
// of one of them may be what rebuilds the menu, and it must not be freed under its own handler.
void TFrmVensters::TakeMenuItemsOut() {
  std::vector<TMenuItem*> items;
  while (windowMenu_->Count() > 0) {
    const int last = windowMenu_->Count() - 1;
    TMenuItem* item = windowMenu_->Items(last);
    windowMenu_->Delete(last);
    if (item->Owner() == this) {
      items.push_back(item);
    } else {
      item->Free();
    }
  }
  if (items.empty()) return;
  std::weak_ptr<int> alive = alive_;
  QueueOnMainThread([alive, items] {
    if (alive.expired()) return;  // the registry, their owner, freed them
    for (TMenuItem* item : items) item->Free();
  });
}

void TFrmVensters::RebuildMenu() {
  if (!windowMenu_) return;
  MenuBarUpdate update(windowMenu_);
  TakeMenuItemsOut();
  for (int i = 0; i < Count(); ++i) {
    auto* item = new TMenuItem(this);
    item->SetCaption(i == 0 ? Tr("Hoofdvenster") : ShortCaption(*Window(i)));
    item->SetImageIndex(static_cast<int>(Kind(i)) - 1);
    item->Tag = i;
    item->OnClick = [this](TObject* sender) { VensterItemClick(sender); };
    windowMenu_->Add(item);
  }
  if (Count() < 2) return;
  auto* line = new TMenuItem(this);
  line->SetCaption("-");
  windowMenu_->Add(line);
  auto* closeAll = new TMenuItem(this);
  closeAll->SetCaption(Tr("Sluit alle vensters"));
  closeAll->SetShortCut(ShortCut('Q', ssAlt));
  closeAll->OnClick = [this](TObject* sender) { CloseAllWindows(sender); };
  windowMenu_->Add(closeAll);
}

void TFrmVensters::VensterItemClick(TObject* Sender) {
  if (auto* item = dynamic_cast<TMenuItem*>(Sender)) ActivateEntry(item->Tag);
}

// --- activating, showing and closing the windows ---

void TFrmVensters::ActivateEntry(int index) {
  TForm* form = Window(index);
  if (!form) return;
  if (form->WindowState() == wsMinimized) form->SetWindowState(wsNormal);
  if (!form->Visible() || !form->Enabled()) return;
  form->BringToFront();
  form->SetFocus();
}

void TFrmVensters::ShowEntryAs(int index, TWindowState state) {
  if (TForm* form = Window(index)) form->SetWindowState(state);
}

void TFrmVensters::ShowAndActivate() {
  if (WindowState() == wsMinimized) SetWindowState(wsNormal);
  Show();
  SetFocus();
  Screens.Visible = true;
}

void TFrmVensters::CloseAllWindows(TObject*) {
  if (Count() < 2) return;
  MenuBarUpdate update(windowMenu_);
  // Backwards from the last entry to the second: a window that unregisters while it closes
  // disturbs nothing still to come.
  const std::vector<Entry> snapshot(entries_.begin() + 1, entries_.end());
  for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry) {
    if (IndexOf(entry->form) < 1) continue;
    Apply(CloseStepFor(CloseCommand::CloseAllWindows, entry->kind), *entry->form);
  }
}

void TFrmVensters::CloseAll() {
  std::vector<Entry> closing;
  for (const Entry& entry : entries_) {
    if (CloseStepFor(CloseCommand::TreeClosed, entry.kind) == CloseStep::Close) closing.push_back(entry);
  }
  for (const Entry& entry : closing) {
    if (IndexOf(entry.form) < 0) continue;  // went with a window closed before it
    try {
      entry.form->Close();
    } catch (const std::exception& e) {
      Diag::SendException(u"TFrmVensters::CloseAll", e);
    }
  }
}

// --- carrying changes to every window ---

void TFrmVensters::RepaintAll() {
  ForEachEntry([](const Entry& entry) {
    TUpdateLock lock(entry.form);
    entry.form->Repaint();
    lock.Release();
    ProcessMessages();
  });
  GrdVenster->Invalidate();
  RebuildMenu();
}

bool TFrmVensters::SwitchLanguage(const UnicodeString& translationFile, const UnicodeString& userTranslationFile,
                                  const std::function<void(const FileRename&)>& renameTreeFiles) {
  Translate& table = TheTranslate();
  std::vector<TUpdateLock> locks;
  ForEachEntry([&](const Entry& entry) {
    locks.emplace_back(entry.form);
    UntranslateComponent(table, entry.form);
    ProcessMessages();
  });
  UntranslateComponent(table, this);
  if (renameTreeFiles) {
    renameTreeFiles([&table](const UnicodeString& name) {
      ProcessMessages();
      return table.Untranslate(name);
    });
  }
  const bool loaded = table.Load(translationFile, userTranslationFile);
  TranslateComponent(table, this);
  FitTitle();
  ForEachEntry([&](const Entry& entry) {
    TranslateComponent(table, entry.form);
    entry.form->Repaint();
    ProcessMessages();
  });
  locks.clear();
  RebuildMenu();
  GrdVenster->Invalidate();
  if (renameTreeFiles) renameTreeFiles([&table](const UnicodeString& name) { return table.LookupString(name); });
  return loaded;
}

void TFrmVensters::UntranslateAll() {
  Translate& table = TheTranslate();
  ForEachEntry([&](const Entry& entry) {
    TUpdateLock lock(entry.form);
    UntranslateComponent(table, entry.form);
    lock.Release();
    ProcessMessages();
  });
}

void TFrmVensters::RefreshKind(uint32_t kind) {
  if (kind != wkValueLists) return;
  ForEachEntry([kind](const Entry& entry) {
    if (entry.kind != kind) return;
    if (auto* hooks = dynamic_cast<RegisteredWindowHooks*>(entry.form)) hooks->RefreshContent();
  });
}

void TFrmVensters::RefreshWindows() {
  ForEachEntry([](const Entry& entry) {
    if (!IsOneOf(entry.kind, {wkPersonList, wkKinship, wkSearchResults})) return;
    if (auto* hooks = dynamic_cast<RegisteredWindowHooks*>(entry.form)) hooks->RefreshContent();
  });
}

void TFrmVensters::ApplyListColours() {
  ForEachEntry([](const Entry& entry) {
    if (!IsOneOf(entry.kind, {wkPersonList, wkKinship, wkSearchResults})) return;
    if (auto* hooks = dynamic_cast<RegisteredWindowHooks*>(entry.form)) hooks->ApplyListColours();
  });
}

void TFrmVensters::ApplyReadOnlyAll() {
  ForEachEntry([](const Entry& entry) {
    ApplyFontSize(entry.form);
    // The value-list window keeps its edit commands in step with the mode, as the others do.
    if (!IsOneOf(entry.kind, {wkMain, wkPersonList, wkValueLists, wkGroups, wkMaterial})) return;
    if (auto* form = dynamic_cast<OrvelinForm*>(entry.form)) ReapplyReadOnly(*form);
  });
}

// --- the registry window's own events ---

void TFrmVensters::FormCreate(TObject*) {
  entries_.clear();
  SetBounds(0, 0, 200, 200);
  SetFormStyle(fsStayOnTop);
  ButPuspin->SetDown(true);
}

void TFrmVensters::FormShow(TObject*) {
  TranslateComponent(TheTranslate(), this);
  FitTitle();
  // The stored place is the frame's: placed as such, it stays the frame's when the desktop's frame
  // arrives, instead of the client's (which moved the list by the frame at every start).
  PlaceFrame({Screens.ScreenLeft, Screens.ScreenTop, Width(), Height()});
  SetClientWidth(Screens.ScreenWidth);
  SetClientHeight(Screens.ScreenHeight);
  KeepFormOnWorkArea(*this);
  StayClear();
  ClampFormBounds(*this);
  // Rows follow the font, so that a large font size still fits them.
  GrdVenster->SetDefaultRowHeight(std::max(kDesignRowHeight, TextHeight(GrdVenster->Font(), u"Hg") + 4));
  FitColumn();
  // A hidden grid lays out its client area only as it is shown: the column follows once more then.
  std::weak_ptr<int> alive = alive_;
  QueueOnMainThread([this, alive] {
    if (!alive.expired()) FitColumn();
  });
  Screens.Pin = ButPuspin->Down();
}

void TFrmVensters::FormResize(TObject*) {
  FitTitle();  // the desktop's frame may have arrived, with the real height of its title bar
  FitColumn();
}

// The list is never narrower than its title needs: it is narrow enough that the desktop would
// otherwise cut the title down to a few letters. Wider stored sizes stay as they are.
void TFrmVensters::FitTitle() {
  TSizeConstraints limits = Constraints();
  limits.MinWidth = TitleClientWidth();
  if (limits != Constraints()) SetConstraints(limits);
}

// The only column is as wide as the grid's client area, once the grid has its new size.
void TFrmVensters::FitColumn() {
  Realign();
  GrdVenster->SetColWidths(0, GrdVenster->ClientWidth());
}

void TFrmVensters::StoreBounds() {
  Screens.ScreenTop = Top();
  Screens.ScreenLeft = Left();
  Screens.ScreenWidth = ClientWidth();
  Screens.ScreenHeight = ClientHeight();
}

void TFrmVensters::FormHide(TObject*) { StoreBounds(); }

void TFrmVensters::FormClose(TObject*, TCloseAction&) {
  StoreBounds();
  if (!nsOrvelin::SessionEnding) Screens.Visible = false;
}

void TFrmVensters::FormDestroy(TObject*) { entries_.clear(); }

void TFrmVensters::ButPuspinClick(TObject*) {
  SetFormStyle(ButPuspin->Down() ? fsStayOnTop : fsNormal);
  Screens.Pin = ButPuspin->Down();
}

// --- the grid and its popup menu ---

void TFrmVensters::GrdVensterDblClick(TObject*) { ActivateEntry(GrdVenster->Row()); }

void TFrmVensters::GrdVensterDrawCell(TObject*, int, int ARow, UnicodeString& Value) {
  TForm* form = Window(ARow);
  if (!form) return;
  const int image = ARow == 0 ? 0 : static_cast<int>(Kind(ARow)) - 1;
  const UnicodeString text = ARow == 0 ? Tr("Hoofdvenster") : Tr(ShortCaption(*form));
  Value = u"<IMG src=\"idx:" + IntToStr(image) + u"\"> " + HtmlEscape(text);
}

void TFrmVensters::GrdVensterMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
  int col = -1;
  int row = -1;
  GrdVenster->MouseToCell(X, Y, col, row);
  if (row >= 0 && row < Count()) GrdVenster->SetRow(row);
}

void TFrmVensters::Vensteropvoorgrond1Click(TObject*) { ActivateEntry(GrdVenster->Row()); }

void TFrmVensters::Venstermaximaliseren1Click(TObject*) { ShowEntryAs(GrdVenster->Row(), wsMaximized); }

void TFrmVensters::Vnesterminimaliseren1Click(TObject*) { ShowEntryAs(GrdVenster->Row(), wsMinimized); }

void TFrmVensters::Venstersluiten1Click(TObject*) {
  const int row = GrdVenster->Row();
  if (TForm* form = Window(row)) Apply(CloseStepFor(CloseCommand::CloseWindow, Kind(row)), *form);
}

// --- the open-window list ---

void ClearOpenWindows() {
  std::vector<TForm*> windows;
  for (const Form* entry : nsOrvelin::OpenWindows.Records()) {
    if (entry->Window && std::find(windows.begin(), windows.end(), entry->Window) == windows.end()) {
      windows.push_back(entry->Window);
    }
  }
  // Emptied first, so that a window's own hide or destroy handling finds no entry to reuse.
  nsOrvelin::OpenWindows.clear(true);
  for (TForm* window : windows) {
    try {
      if (window->Visible()) window->Hide();
    } catch (const std::exception& e) {
      Diag::SendException(u"ClearOpenWindows", e);
    }
    if (FrmVensters) FrmVensters->Unregister(window);
  }
  // A window owned by another of them goes with its owner: the owners are picked before any goes.
  std::vector<TForm*> owners;
  for (TForm* window : windows) {
    if (!OwnedByOneOf(window, windows)) owners.push_back(window);
  }
  for (TForm* window : owners) window->Free();
}
