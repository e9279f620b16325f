#pragma once
// The layout value of the report previews: every preview opens with it and leaves it behind. Kept
// in the layout file with the other windows' bounds.
#include "settings/nsProgrammaSettings.h"

namespace nsProgrammaSettings {
extern WindowGeometry Preview;
}  // namespace nsProgrammaSettings
