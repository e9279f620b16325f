// The variable tags: named whole numbers of one run, with 32-bit two's complement arithmetic.
#include <cstdint>

#include "reports/engine/Sjab.h"

namespace {

// Every operation is defined for every input: results wrap to 32 bits, and the one quotient that
// does not fit (the smallest number divided by -1) wraps too.
int Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

}  // namespace

// The definition, removal, absolute value and read or store tags return from inside the switch;
// the other codes go on to the arithmetic below it. Only _VAROUT fills number and kind. A failed
// check reports through TemplateError and leaves the stored value as it was.
int Sjab::EvaluateVariableTag(int32_t code, extendedFile& in, int& count, Parms& parms, int& number, int& kind) {
  const bool named = count >= 1 && parms[0].kind == Parm::Text;
  const UnicodeString& name = parms[0].text;
  const UnicodeString unknown = u"Variabele '" + name + u"' onbekend.";
  switch (code) {
    case TagCode(u"_VARDEF"):
      if (count != 1 || !named) {
        TemplateError(u"Foutieve parameter bij _VARDEF", 2, in);
      } else if (!variables_.emplace(name, 0).second) {
        // emplace adds only an absent name, so a second definition ends here and the existing
        // value stays. A new variable starts at 0.
        TemplateError(u"Variabele '" + name + u"' kan niet worden gecre\u00EBerd", 2, in);
      }
      return EvalValue;
    case TagCode(u"_VARDEL"):
      // Erasing an unknown name does nothing, and wrong parameters are passed over without an
      // error.
      if (count == 1 && named) variables_.erase(name);
      return EvalValue;
    case TagCode(u"_VARABS"): {
      if ((count != 1 && count != 2) || !named) {
        TemplateError(u"Foutieve parameter bij _VARABS", 2, in);
        return EvalValue;
      }
      auto found = variables_.find(name);
      if (found == variables_.end()) {
        TemplateError(unknown, 2, in);
        return EvalValue;
      }
      const int v = count == 2 ? NumericValue(parms[1], in) : found->second;
      // The negation is done in 64 bits because -2147483648 has no positive 32-bit counterpart;
      // Wrap turns 2147483648 back into -2147483648.
      found->second = v < 0 ? Wrap(-static_cast<int64_t>(v)) : v;
      return EvalValue;
    }
    case TagCode(u"_VARIN"):
    case TagCode(u"_VAROUT"): {
      const bool in2 = code == TagCode(u"_VARIN");
      if ((in2 ? count != 2 : (count != 1 && count != 2)) || !named) {
        TemplateError(u"Foutieve parameter bij _VARADD", 2, in);
        return in2 ? EvalValue : EvalNone;
      }
      auto found = variables_.find(name);
      if (found == variables_.end()) {
        TemplateError(unknown, 2, in);
        return in2 ? EvalValue : EvalNone;
      }
      if (in2) {
        found->second = NumericValue(parms[1], in);
        return EvalValue;
      }
      // The name comes off first, so that an option given after it is what remains in parms.
      DropFirstOption(count, parms.data());
      number = found->second;
      kind = KindNumber;
      return EvalValue;
    }
    default:
      break;
  }
  // The arithmetic tags share one procedure.
  if ((count != 2 && count != 3) || !named) {
    TemplateError(u"Foutieve parameter bij _VARADD", 2, in);
    return EvalValue;
  }
  auto found = variables_.find(name);
  if (found == variables_.end()) {
    TemplateError(unknown, 2, in);
    return EvalValue;
  }
  // With three parameters the variable only receives the result and its old value is not read;
  // with two it is the left operand. For x = 7, subtracting 2 stores 5, while the operands 10 and
  // 4 store 6.
  const int64_t a = count == 3 ? NumericValue(parms[1], in) : found->second;
  const int64_t b = NumericValue(parms[count - 1], in);
  switch (code) {
    case TagCode(u"_VARADD"): found->second = Wrap(a + b); break;
    case TagCode(u"_VARSUB"): found->second = Wrap(a - b); break;
    case TagCode(u"_VARMUL"): found->second = Wrap(a * b); break;
    case TagCode(u"_VARDIV"):
    case TagCode(u"_VARMOD"):
      if (b == 0) {
        TemplateError(u"Delen door 0", 2, in);
      } else {
        // Both truncate towards zero: -7 and 2 give the quotient -3 and the remainder -1.
        found->second = Wrap(code == TagCode(u"_VARDIV") ? a / b : a % b);
      }
      break;
    case TagCode(u"_VARMIN"): found->second = static_cast<int>(a < b ? a : b); break;
    case TagCode(u"_VARMAX"): found->second = static_cast<int>(a > b ? a : b); break;
    default: break;
  }
  return EvalValue;
}
