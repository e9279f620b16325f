#pragma once
// What the layout file's reader shares with the settings entry points: the default column layouts
// (also used to put a list's columns back) and the profile name rule.
#include <array>

#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"

namespace nsProgrammaSettings {

// Where a free window's layout section places it before the window was ever placed.
inline constexpr WindowGeometry kFirstWindowPlace = {30, 30, 800, 600};

template <int N>
struct ColumnDefaults {
  std::array<int, N> Order;
  std::array<int, N> Width;
  std::array<int, N> VWidth;
  std::array<int, N> Sort;
};

// Column 18's widths come from PersonsListMatchColumnWidth.
inline constexpr ColumnDefaults<kPersonsListColumns> kPersonsListDefaults = {
    {13, 18, 15, 12, 11, 0, 17, 1, 2, 3, 4, 5, 16, 6, 7, 8, 9, 10, 14},
    {55, 125, 125, 75, 70, 110, 60, 70, 110, 60, 55, 25, 100, 100, 140, 70, 250, 75, 50},
    {0, 125, 125, 0, 70, 110, 0, 70, 110, 0, 55, 0, 0, 100, 140, 0, 250, 0, 50},
    {2, 3}};

inline constexpr ColumnDefaults<kMaterialListColumns> kMaterialListDefaults = {
    {3, 4, 2, 1, 5, 6, 0, 7},
    {85, 65, 125, 130, 115, 80, 95, 80},
    {0, 65, 125, 130, 115, 80, 95, 80},
    {4}};

// Entry 6 of the order and the widths is written but never read.
inline constexpr ColumnDefaults<kFactListColumns> kFactListDefaults = {
    {1, 2, 3, 5, 4, 6, 0},
    {55, 75, 75, 125, 100, 100, 0},
    {0, 75, 75, 125, 100, 100, 0},
    {}};

inline constexpr ColumnDefaults<kSourceListColumns> kSourceListDefaults = {
    {0, 1, 2, 3, 4},
    {60, 100, 150, 75, 640},
    {0, 100, 150, 75, 640},
    {2, 5}};

// The online-match column starts hidden while matching is not in use.
inline int PersonsListMatchColumnWidth() {
  return nsOrvelin::OnlineMatchingState == nsOrvelin::kMatchingNotInUse ? 0 : 50;
}

// The part of a profile name after its last folder delimiter: profiles always lie in the program
// folder.
inline UnicodeString BareFileName(const UnicodeString& name) {
  return name.SubString(name.LastDelimiter(u"\\:/") + 1, name.Length());
}

}  // namespace nsProgrammaSettings
