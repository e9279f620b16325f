#pragma once
// What the person window's event tabs ("Geboorte", "Huwelijk", "Overlijden") share: a tab whose
// fields stand above its note, and the note, placement and witness rules they all follow.
#include <initializer_list>
#include <vector>

#include "app/mainwindow/NamedControls.h"
#include "personeditor/PersonTabs.h"

class TControl;
class TTabSheet;
class TPanel;
class TWinControl;

// A tab whose fields stand above its note, with the witnesses' panel among the fields.
struct PersoonEventTab {
  TTabSheet* tab = nullptr;
  TPanel* fields = nullptr;
  TControl* splitter = nullptr;
  TControl* notePanel = nullptr;
  TControl* witnesses = nullptr;
};

// The note shows by the setting; when that changes, the field panel takes two thirds of the
// stored height (the user's splitter position stays otherwise).
void ArrangeNotePanel(const PersoonEventTab& tab);
// The note's colour and the tab's image that shows whether the note holds text.
void SetNoteImage(const NamedControls& named, const char* tab, const char* memo);
// The placements of a tab's layout applied to the named controls.
void ApplyPlacements(const NamedControls& named, const std::vector<PersonTabs::Placement>& placements);
// The layouts' widths are made for narrower fonts than the desktop's may be.
void FitPanels(std::initializer_list<TWinControl*> panels);
// The witnesses reach to the foot of their tab's fields.
void FillDownward(TControl* witnesses);
