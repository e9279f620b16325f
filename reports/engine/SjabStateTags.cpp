// The iteration state of the enclosing block (number, first, last, amount), the certainty of the
// current link, and the trace switches.
#include "reports/engine/TagFamilies.h"
#include "settings/nsOrvelinSettings.h"

// Answers state tags from the environment of the call: a numeric tag goes through the local
// helper, which sets number and kind before returning EvalValue, while the two trace tags only
// flip a switch on the shared engine and return EvalNone.
int StateTags::Evaluate(TagCall& call) {
  const auto number = [&](int value) {
    call.number = value;
    call.kind = KindNumber;
    return EvalValue;
  };
  switch (call.code) {
    case TagCode(u"_NUMB"): return number(static_cast<int>(call.env.number));
    case TagCode(u"_FIRS"): return number((call.env.flags & 2u) != 0 ? 1 : 0);
    case TagCode(u"_LAST"): return number((call.env.flags & 1u) != 0 ? 1 : 0);
    case TagCode(u"_AMOU"): return number(static_cast<int>(call.env.amount));
    case TagCode(u"_QUAY"): {
      // Without options, and outside a condition text, the four configured texts become one
      // option, joined by semicolons; options given in the template stay as they are.
      if (call.count == 0 && call.env.mode != environment::ConditionText) {
        const auto& texts = nsOrvelinSettings::PreferencesReport.ReliabilityText;
        call.parms[0].SetText(texts[0] + u";" + texts[1] + u";" + texts[2] + u";" + texts[3], 0);
        call.count = 1;
      }
      return number(static_cast<int>(call.env.quality));
    }
    case TagCode(u"_ON"): sjab_.traceOn = true; return EvalNone;
    case TagCode(u"_OFF"): sjab_.traceOn = false; return EvalNone;
    default: return sjab_.kNotInFamily;
  }
}
