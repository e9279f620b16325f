#pragma once
// The test preference "Bestand opschonen en Bestandscontrole en -reparatie bij corrupt bestand":
// lets a run start on a tree whose data files fail the size check. Not stored; false at every start.
namespace nsHerstel {
inline bool CorruptBestandToestaan = false;
}  // namespace nsHerstel
