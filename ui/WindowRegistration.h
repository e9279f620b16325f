#pragma once
// What windows ask of the window registry (TFrmVensters): entering and leaving its list, having
// their row selected, and bringing the registry to the front. The registry installs itself here
// when it is made and takes itself out (Install({})) when it goes; until then, and for every
// operation it leaves empty, the calls do nothing, as a window without a registry has no list to
// be in.
#include <functional>

class TForm;

// The window kinds that the registry lists windows under.
namespace VensterSoort {
inline constexpr int Hoofdvenster = 1;
inline constexpr int Personenlijst = 2;
inline constexpr int Samenvatting = 3;
inline constexpr int Kalender = 4;
inline constexpr int Preview = 11;  // the preview of a report run
// The preview of an internal report: a preview like any other, closed (not hidden) by "Venster
// sluiten", so that its folder goes.
inline constexpr int Rapport = Preview;
inline constexpr int Rapporten = 15;  // the report catalogue, hidden and shown again
inline constexpr int Feiten = 20;   // only in the open-window list, never registered
}  // namespace VensterSoort

namespace WindowRegistration {

struct Registry {
  std::function<void(TForm* form, int kind)> Register;
  std::function<void(TForm* form)> Unregister;
  std::function<void(TForm* form)> SelectWindow;
  std::function<void()> ShowAndActivate;
};

// Replaces the installed registry; user-interface thread only.
void Install(Registry registry);

void Register(TForm* form, int kind);
void Unregister(TForm* form);
void SelectWindow(TForm* form);
void ShowAndActivate();

}  // namespace WindowRegistration
