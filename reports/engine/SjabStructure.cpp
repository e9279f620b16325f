// The structure tags that work on persons and on the configuration of a template-for block: the
// iteration over the report's persons, the swap to the enclosing person, the selection of _LIST
// and _RECO, and the hide-note flag.
#include "reports/engine/Sjab.h"

int Sjab::EvaluateStructureTag(int32_t code, extendedFile& in, extendedFile& out, int& number, int& kind,
                               const environment& env, int& count, Parms& parms) {
  switch (code) {
    case TagCode(u"_PERSBEGI"):
      // The iteration of the report set "Orvelin", exactly as _SETBEGI over it.
      count = 1;
      parms[0].SetText(u"Orvelin", 0);
      if (!env.sets) {
        environment skip;
        skip.mode = environment::Skip;
        ExecuteBlock(in, out, skip, false);
        return EvalValue;
      }
      return IterateNamedSet(in, out, env, UnicodeString(u"Orvelin"), count, parms);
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
      // _SORT runs next; a block end is put back too, so that the configuration run ends at the
      // selection's end instead of evaluating the body.
      if (next == TagCode(u"_SORT") || (index != 0 && (tokens_.Entry(index).Flags & TagFlag::EndsBlock) != 0)) {
        tokens_.PushBack(index);
      }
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
