#pragma once
// The change of a relation's kind (marriage, registered partnership, living together, another
// relation, no relation, unknown): what it does to the relation's witnesses and data, and which
// question the user must answer first.
#include <cstdint>

class PersonComplete;

namespace RelationKind {

// Whether the person's current relation holds anything: witnesses, or any date, place, source,
// reason or note. False without a current relation.
bool HeeftRelatieGegevens(const PersonComplete& person);

enum class Question {
  None,
  Witnesses,  // the witnesses go: "Door het wijzigen van de relatievorm worden de getuigen verwijderd. ..."
  Data,       // "Geen relatie": everything of the relation goes
};

struct Plan {
  Question question = Question::None;
  bool deleteWitnesses = false;
  int16_t witnessLinkKind = 0;  // 7 or 8: the witnesses stay with this link kind; 0 unchanged
  bool clearDissolution = false;
  bool clearRelationFields = false;  // the relation tab's fields are emptied
};

// What changing kind `current` into `next` does. Between marriage and registered partnership the
// witnesses stay and change their role; from either into living together, another relation or an
// unknown form they go (asked first when there are any); "Geen relatie" takes everything (asked
// first when the relation holds anything).
Plan PlanChange(int current, int next, bool hasWitnesses, bool hasData);

}  // namespace RelationKind
