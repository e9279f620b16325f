#pragma once
// The main window's commands as data: one row per action, menu item and tool button, with the
// handler that serves it, on the shell or on the part that owns the command. A row whose handler
// is null is a command whose code is not built yet: it is created with its name, caption,
// short-cut and hint, and stays disabled (see TFrmPersoon::IsCommandAvailable). A menu item or button linked to an action follows the action;
// an item with sub-items only opens them.
#include <span>

#include "platform/widgets/Keyboard.h"
#include "platform/widgets/ToolBars.h"
#include "app/mainwindow/sFrmPersoon.h"

class PersoonReports;

class PersoonMatching;

class OnlineResultView;

class PersoonPlugins;

class PersoonChecks;

class PersoonRepair;

class PersoonGroepen;

class PersoonTreeFiles;

class PersoonBladwijzers;

class PersoonMaterial;

class PersoonEditMenu;
class PersoonTabFeit;
class PersoonPanel;

class PersoonRelativeGrids;
class PersoonWitnesses;
class PersoonLinkCommands;
class PersoonFieldEvents;

class PersoonKinship;

class PersoonNavigation;
class PersoonShellCommands;
class PersoonWindows;
class PersoonPreferences;

namespace MainForm {

using Command = void (*)(TFrmPersoon&, TObject*);

// The object of the window that owns a handler: the shell itself or one of its parts.
inline TFrmPersoon& PartOf(TFrmPersoon& window, const TFrmPersoon*) { return window; }
inline PersoonNavigation& PartOf(TFrmPersoon& window, const PersoonNavigation*) { return window.Navigation(); }
inline PersoonKinship& PartOf(TFrmPersoon& window, const PersoonKinship*) { return window.Kinship(); }
inline PersoonRelativeGrids& PartOf(TFrmPersoon& window, const PersoonRelativeGrids*) { return window.RelativeGrids(); }
inline PersoonWitnesses& PartOf(TFrmPersoon& window, const PersoonWitnesses*) { return window.Witnesses(); }
inline PersoonLinkCommands& PartOf(TFrmPersoon& window, const PersoonLinkCommands*) { return window.LinkCommands(); }
inline PersoonFieldEvents& PartOf(TFrmPersoon& window, const PersoonFieldEvents*) { return window.FieldEvents(); }
inline PersoonPanel& PartOf(TFrmPersoon& window, const PersoonPanel*) { return window.Panel(); }
inline PersoonEditMenu& PartOf(TFrmPersoon& window, const PersoonEditMenu*) { return window.EditMenu(); }
inline PersoonTabFeit& PartOf(TFrmPersoon& window, const PersoonTabFeit*) { return window.TabFeit(); }
inline PersoonMaterial& PartOf(TFrmPersoon& window, const PersoonMaterial*) { return window.Material(); }
inline PersoonBladwijzers& PartOf(TFrmPersoon& window, const PersoonBladwijzers*) { return window.Bladwijzers(); }
inline PersoonTreeFiles& PartOf(TFrmPersoon& window, const PersoonTreeFiles*) { return window.TreeFileMenu(); }
inline PersoonGroepen& PartOf(TFrmPersoon& window, const PersoonGroepen*) { return window.Groepen(); }
inline PersoonChecks& PartOf(TFrmPersoon& window, const PersoonChecks*) { return window.Checks(); }
inline PersoonRepair& PartOf(TFrmPersoon& window, const PersoonRepair*) { return window.Repair(); }
inline PersoonPlugins& PartOf(TFrmPersoon& window, const PersoonPlugins*) { return window.PluginCommands(); }
inline OnlineResultView& PartOf(TFrmPersoon& window, const OnlineResultView*) { return window.OnlineResult(); }
inline PersoonMatching& PartOf(TFrmPersoon& window, const PersoonMatching*) { return window.Matching(); }
inline PersoonReports& PartOf(TFrmPersoon& window, const PersoonReports*) { return window.Reports(); }
inline PersoonPreferences& PartOf(TFrmPersoon& window, const PersoonPreferences*) { return window.Preferences(); }
inline PersoonWindows& PartOf(TFrmPersoon& window, const PersoonWindows*) { return window.Windows(); }
inline PersoonShellCommands& PartOf(TFrmPersoon& window, const PersoonShellCommands*) { return window.ShellCommands(); }

template <class Handler>
struct HandlerOwner;
template <class Owner>
struct HandlerOwner<void (Owner::*)(TObject*)> {
  using type = Owner;
};

// The handler `H` as a table's command; the owner's header must be included where it is used.
template <auto H>
void On(TFrmPersoon& window, TObject* sender) {
  using Owner = typename HandlerOwner<decltype(H)>::type;
  (PartOf(window, static_cast<const Owner*>(nullptr)).*H)(sender);
}

constexpr TShortCut Ctrl(uint16_t key) { return ShortCut(key, ssCtrl); }
constexpr TShortCut CtrlShift(uint16_t key) { return ShortCut(key, ssCtrl | ssShift); }
constexpr TShortCut CtrlAlt(uint16_t key) { return ShortCut(key, ssCtrl | ssAlt); }
constexpr TShortCut AltShift(uint16_t key) { return ShortCut(key, ssAlt | ssShift); }
constexpr TShortCut Alt(uint16_t key) { return ShortCut(key, ssAlt); }
constexpr TShortCut Key(uint16_t key) { return ShortCut(key, TShiftState()); }

struct ActionRow {
  const char* name;
  const char16_t* caption;
  TShortCut shortCut;
  const char16_t* hint;  // "text|n": n is the status-bar image of the hint
  int image;
  int tag;
  Command handler;
};

// Items of the main menu and of the pop-up menus. `parent` names the menu or the item the row
// goes into; rows come in menu order. An empty name is an item nothing refers to (separators).
struct MenuRow {
  const char* name;
  const char* parent;
  const char16_t* caption;  // "-" is a separator
  const char* action;       // the linked action, or null
  TShortCut shortCut;       // the item's own key (an action-linked item shows the action's)
  int image;
  int tag;
  bool visible;
  Command handler;
  const char16_t* hint = nullptr;
};

struct ToolBarRow {
  const char* name;
  const char16_t* caption;  // of its item in the tool-bar menus
  int menuTag;              // the item's tag in PupTB; Knoppenbalk1 adds 100
};

struct ToolButtonRow {
  const char* name;
  const char* toolBar;
  const char* action;
  TToolButtonStyle style;
  const char* dropdown;  // the drop-down menu, or null
  const char16_t* hint;
  int image;
  Command handler;
};

// The tool bars in their standard order, left to right.
std::span<const ToolBarRow> ToolBars();
std::span<const ActionRow> Actions();
std::span<const MenuRow> MainMenuItems();
std::span<const MenuRow> PopupMenuItems();
// The pop-up menus by name, in creation order.
std::span<const char* const> PopupMenus();
std::span<const ToolButtonRow> ToolButtons();

// The tag that Knoppenbalk1's items add to PupTB's.
constexpr int kViewMenuTagOffset = 100;

}  // namespace MainForm
