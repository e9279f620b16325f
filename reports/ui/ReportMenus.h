#pragma once
// Where report templates live and how the report menus are built from the template folders when
// they open, and the one start routine that every report entry goes through.
//
// Every entry carries a kind and a relative name (no extension, "/" between folders); the kind
// says how the name becomes a file path. The entries of a menu keep their relative name here,
// by item, so that a translated caption is never turned back into a file name.
#include <functional>
#include <map>

#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Controls.h"

class Stamboom;
class TComponent;
class TMenuItem;

namespace RapportKind {
inline constexpr int Text = 0;      // standard folder + name + ".qsj"
inline constexpr int Graphic = 1;   // standard folder + "Grafische rapporten/" + name + ".qsj"
inline constexpr int Plugin = 2;    // plug-ins folder + name + ".qsj"
inline constexpr int Shortcut = 3;  // the target of plug-ins folder + name + ".lnk"
inline constexpr int Link = 4;      // the target of plug-ins folder + name + ".qlnk"
inline constexpr int Any = 5;       // the name itself
inline constexpr int Recent = 6;    // the recent-report entry at the index
}  // namespace RapportKind

UnicodeString GetRapportFileName(const UnicodeString& name, int kind, int index);

// Whether a folder entry of that name shows in a menu or branch of that kind.
bool IsRapportEntryAccepted(const UnicodeString& name, int kind);

// The "Lib" folder of the plug-in package (a folder holding a ".qplg" file) that holds the
// template, looking upwards but never above the plug-ins folder; empty when there is none.
UnicodeString GetPluginLibFolder(const UnicodeString& templatePath);

class ReportMenuBuilder {
 public:
  explicit ReportMenuBuilder(TNotifyEvent onClick) : onClick_(std::move(onClick)) {}

  // Rebuilds the user, standard text, standard graphic and recent menus from the disk.
  void FillRapportMenus(TMenuItem& user, TMenuItem& text, TMenuItem& graphic, TMenuItem& recent);
  // Fills `menu` with the entries of `folder` accepted for `kind`; recursive. `relative` is the
  // relative name of the folder ("" at the top, else ending in "/").
  void FillRapportMenu(TMenuItem& menu, const UnicodeString& folder, int kind, const UnicodeString& relative = {});
  // The template file of an item built here; empty for any other item.
  UnicodeString FileOf(const TMenuItem* item) const;

 private:
  struct Entry {
    UnicodeString name;
    int kind = 0;
    int index = 0;
  };
  void AddTemplate(TMenuItem& menu, const UnicodeString& caption, const Entry& entry);

  TNotifyEvent onClick_;
  std::map<const TMenuItem*, Entry> entries_;
};

// Runs one template for the person: checks the file; with Shift (and not Ctrl) the report
// preferences first, on the graphic or text page; with Ctrl and Shift only opens the template
// with the desktop's editor; asks about the privacy filter when it is on; runs the report window
// modally for the person as the filter then shows it and puts the template first in the recent
// list. Ctrl keeps the run window open, Alt leaves the user's libraries out. True when the report
// ran, so that the caller shows what it may have changed.
bool StartRapport(Stamboom* tree, uint32_t person, const UnicodeString& templatePath, bool ctrl, bool shift, bool alt,
                  TComponent* owner);
