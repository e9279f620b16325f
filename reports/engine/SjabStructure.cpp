// The structure tags that work on persons and on the configuration of a template-for block: the
// iteration over the report's persons, the swap to the enclosing person, the selection of _LIST
// and _RECO, and the hide-note flag.
#include "reports/engine/Sjab.h"

int Sjab::EvaluateStructureTag(int32_t code, extendedFile& in, extendedFile& out, int& number, int& kind,
                               const environment& env, int& count, Parms& parms) {
  switch (code) {
    case TagCode(u"_PERSBEGI"): {
      count = 1;
      parms[0].SetText(u"Orvelin", 0);
      auto* set = static_cast<USet*>(SetOfType(env, u"Orvelin", BSet::TypeUSet));
      if (!set) {
        USet none(false);
        IterateSet(in, out, env, none, env.person, false, false, kAllElements);
        return EvalValue;
      }
      IterateSet(in, out, env, *set, env.person, true, false, kAllElements);
      return EvalValue;
    }
    case TagCode(u"_SWAPBEGI"): {
      // Without an enclosing person the body runs for the current one.
      environment copy = env;
      copy.swapPerson = env.person;
      copy.person = env.swapPerson ? env.swapPerson : env.person;
      ExecuteBlock(in, out, copy, false);
      return EvalNone;
    }
    case TagCode(u"_RECO"):
    case TagCode(u"_LIST"): {
      if (env.mode != environment::Configuration) {
        // Outside the configuration run the selection block is passed over whole: run as plain
        // text, its end tag would end the block around it.
        UnicodeString skipped;
        extendedFile discard(&skipped, FileMode::InMemory);
        discard.Open("wb");
        ParseBlock(in, discard);
        in.SkipLineEnd();
        return EvalValue;
      }
      if (count > 0) selection_ = parms[0].code;
      if (count > 1) selection2_ = parms[1].code;
      recordMode_ = code == TagCode(u"_RECO");
      UnicodeString dropped;
      extendedFile sink(&dropped, FileMode::InMemory);
      sink.Open("wb");
      int index = 0;
      const int32_t next = tokens_.NextToken(in, sink, index, false, 0);
      listSortKeys_.fill(0);
      if (next == TagCode(u"_SORT")) tokens_.PushBack(index);
      return EvalValue;
    }
    case TagCode(u"_HIDENOTE"):
      number = env.person && env.person->Persoon.GetFlag(PersoonFlag::NoteHidden) ? 1 : 0;
      kind = KindNumber;
      return EvalValue;
    default:
      return EvalValue;
  }
}
