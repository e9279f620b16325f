// The online match tags: the stored results of the matching service for the current person.
#include "reports/engine/TagFamilies.h"

int MatchTags::Evaluate(TagCall& call) {
  const int32_t code = call.code;
  if (code < 499 || code > 523 || code == 501 || code == 517) return sjab_.kNotInFamily;
  if (!sjab_.tree_ || !call.env.person) return EvalValue;
  const PERSOON& person = call.env.person->Persoon;
  switch (code) {
    case 519:  // _MHCALLDATE
    case 521:  // _MHNEXTDATE
      call.date = MatchDate(*sjab_.tree_, person, code);
      call.kind = KindDate;
      return EvalValue;
    case 520:  // _MHCALLTIME
    case 522:  // _MHNEXTTIME
      call.time = MatchTime(*sjab_.tree_, person, code);
      call.kind = KindTimeFull;
      return EvalValue;
    case 518:  // _MHRSLT
    case 523:  // _MHVLADTEXT
      call.text = MatchText(*sjab_.tree_, person, code);
      return EvalValue;
    default: {
      int value = 0;
      if (!MatchValue(*sjab_.tree_, person, code, value)) return EvalValue;
      call.number = value;
      call.kind = KindNumber;
      return EvalValue;
    }
  }
}
