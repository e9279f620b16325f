/*
 * Sets up a tree host window for the calendar, handing the host its window kind and layout
 * section.
 */
#include "ui/sFrmKalender.h"

#include "ui/WindowRegistration.h"

namespace {

constexpr int kHelpContext = 50000000;

}  // namespace

TFrmkalender::TFrmkalender(TComponent* owner, Stamboom* tree)
    : TFrmTreeHost(owner, tree, VensterSoort::Kalender, nsProgrammaSettings::Calendar) {
  SetName("Frmkalender");
  SetCaption("Kalender");
  SetClientWidth(648);
  SetClientHeight(532);
  HelpContext = kHelpContext;
}
