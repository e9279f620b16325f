// The dialog tags: a template defines a dialog of radio buttons, check boxes, text or number
// fields, fills it, shows it once through the report window and reads the answers back.
#include "reports/engine/RunTags.h"

namespace {

// Marks an item that was added without a number of its own. For a dialog of type 224, DialogAnswer
// swaps it for the digits in the item's second text just before showing.
constexpr uint32_t kNoNumber = 0x80000000u;
constexpr int kDefaultWidth = 170;
// A width beyond this would only make a window no screen can show.
constexpr int kMaxWidth = 100000;

const UnicodeString kWrongCall = u"Dialoogaanroep met onjuiste of geen parameters";

// The count is checked before the element is read, so callers may ask about an optional parameter
// past the end.
bool IsText(const Parms& parms, int count, int i) { return i < count && parms[i].kind == Parm::Text; }

}  // namespace

// The first run of digits in a text, 0 when there is none.
static uint32_t FirstDigits(const UnicodeString& text) {
  // Held in 64 bits so that one more digit cannot overflow before the clamp to INT32_MAX.
  // "ab12c34" gives 12, and "-5" gives 5 because signs are skipped like any other character.
  int64_t value = 0;
  bool found = false;
  for (int i = 1; i <= text.Length(); ++i) {
    const char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      found = true;
      value = value * 10 + (c - u'0');
      if (value > INT32_MAX) value = INT32_MAX;
    } else if (found) {
      break;
    }
  }
  return static_cast<uint32_t>(value);
}

int DialogTags::Evaluate(int32_t code, extendedFile& in, UnicodeString& text, int& number, int& kind,
                         const environment& env, int& count, Parms& parms) {
  const UnicodeString name = IsText(parms, count, 0) ? parms[0].text : UnicodeString();
  const UnicodeString missing = u"Dialoog " + name + u" niet gedefinieerd";
  // Looked up once for all the tags. It is null when the run has no dialogs, the name is empty or
  // not a text, or no DSet is stored under that name; each case that uses it must test for that.
  auto* dialog = env.dialog && !name.IsEmpty() ? dynamic_cast<DSet*>(env.dialog->GetSet(name)) : nullptr;
  switch (code) {
    case TagCode(u"_DIALDEF"): {
      if (count < 2) {
        sjab_.TemplateError(kWrongCall, 2, in);
        return EvalValue;
      }
      if (parms[1].kind != Parm::Tag) {
        sjab_.TemplateError(u"Tweede parameter niet herkend als token", 2, in);
        return EvalValue;
      }
      if (name.IsEmpty() && !IsText(parms, count, 0)) return EvalValue;
      UnicodeString caption = u"Sjabloon dialoog";
      UnicodeString prompt;
      int width = kDefaultWidth;
      // The optional parameters are told apart by kind, and i moves on only when a text is taken.
      // A name, a type tag, "Ask" and 300 give the caption "Ask", an empty prompt and width 300.
      int i = 2;
      if (IsText(parms, count, i)) caption = parms[i++].text;
      if (IsText(parms, count, i)) prompt = parms[i++].text;
      if (i < count && parms[i].kind == Parm::Number) {
        int w = width;
        int c = count - i;
        // A number that cannot be evaluated leaves the default of 170. Otherwise -20 becomes 0 and
        // 250000 becomes 100000.
        if (sjab_.NumericOperand(c, parms[i], w).IsEmpty()) width = std::clamp(w, 0, kMaxWidth);
      }
      if (env.dialog) {
        env.dialog->AddDSet(name, static_cast<uint32_t>(width), caption, prompt, static_cast<uint32_t>(parms[1].code));
      }
      return EvalValue;
    }
    case TagCode(u"_DIALADD"): {
      if (!IsText(parms, count, 0)) {
        sjab_.TemplateError(kWrongCall, 2, in);
        return EvalValue;
      }
      SjabDialog item;
      item.Value = kNoNumber;
      int i = 1;
      if (IsText(parms, count, i)) item.Text1 = parms[i++].text;
      if (IsText(parms, count, i)) item.Text2 = parms[i++].text;
      if (i < count && parms[i].kind == Parm::Number) item.Value = static_cast<uint32_t>(parms[i].value);
      if (!dialog) {
        sjab_.TemplateError(missing, 2, in);
        return EvalValue;
      }
      dialog->Add(item);
      return EvalValue;
    }
    case TagCode(u"_DIALEXP"):
      return DialogAnswer(in, text, number, kind, dialog, count, parms);
    case TagCode(u"_DIALCLR"):
    case TagCode(u"_DIALDEL"):
      if (!IsText(parms, count, 0)) return EvalValue;
      if (!dialog) {
        sjab_.TemplateError(missing, 2, in);
      } else if (code == TagCode(u"_DIALCLR")) {
        // Only the shown mark is cleared here, so the next _DIALEXP puts the same dialog on screen
        // again.
        dialog->Flag = false;
      } else {
        env.dialog->DeleteSet(name);
      }
      return EvalValue;
    case TagCode(u"_DIALERR"):
    case TagCode(u"_DIALINFO"):
      if (sjab_.messageBox_) {
        // Without a text the default message is shown, and the second argument is then true even
        // for _DIALINFO.
        const bool given = IsText(parms, count, 0);
        sjab_.messageBox_(given ? parms[0].text : UnicodeString(u"Foutieve invoer"),
                          !given || code == TagCode(u"_DIALERR"));
      }
      return EvalValue;
    default:
      return EvalValue;
  }
}

int DialogTags::DialogAnswer(extendedFile& in, UnicodeString& text, int& number, int& kind, DSet* dialog, int& count,
                             Parms& parms) {
  if (count < 1 || parms[0].kind != Parm::Text) {
    sjab_.TemplateError(u"Dialoog aanroep met onjuiste of geen parameters", 2, in);
    return EvalNone;
  }
  const UnicodeString& name = parms[0].text;
  if (!dialog || dialog->Count() == 0) {
    sjab_.TemplateError(u"Dialoog " + name + u" niet gedefinieerd", 2, in);
    return EvalNone;
  }
  const uint32_t type = dialog->Value2;
  const bool known = type == 221 || type == 222 || type == 223 || type == 224;
  // Shown only while Flag is off, so later _DIALEXP calls just read the answers. Without a window
  // callback the answers are the values from the definition.
  if (sjab_.showDialog_ && !dialog->Flag) {
    // Number fields show the number, or the first digits of the value when none was given.
    if (type == 224) {
      for (int i = 0; i < static_cast<int>(dialog->Count()); ++i) {
        auto* item = const_cast<SjabDialog*>(dialog->Get(i));
        if (item->Value == kNoNumber) item->Value = FirstDigits(item->Text2);
      }
    }
    // An unknown type never reaches the window and is handled as a dialog that was not confirmed.
    const bool confirmed = known && sjab_.showDialog_(*dialog);
    // Set before the outcome is looked at, so a cancelled dialog counts as shown too.
    dialog->Flag = true;
    if (!confirmed) {
      // Both flags are needed: loops such as TagFamily::IterateList reset breakFlag_ to stopped_
      // when they end, so with stopped_ set the break also reaches the enclosing loops.
      sjab_.stopped_ = true;
      sjab_.breakFlag_ = true;
      return EvalNone;
    }
  }
  const int n = static_cast<int>(dialog->Count());
  if (count >= 2) {
    int index = 0;
    int c = count - 1;
    const UnicodeString error = sjab_.NumericOperand(c, parms[1], index);
    if (!error.IsEmpty()) {
      sjab_.TemplateError(error, 2, in);
      return EvalNone;
    }
    // Zero and negative indexes count back from the end, and what is still out of range becomes 1.
    // With five items, 0 gives 5, -1 gives 4 and -4 gives 1, while -5 and 6 both give 1.
    if (index < 1 || index > n) index = index <= 0 && index > -n ? index + n : 1;
    const SjabDialog* item = dialog->Get(index - 1);
    if (type == 223) {
      text = item->Text2;
      kind = KindText;
    } else {
      number = static_cast<int>(item->Value);
      kind = KindNumber;
    }
    count = 0;
    return EvalValue;
  }
  if (type == 223 || type == 224) {
    sjab_.TemplateError(u"Dialoog " + name + u": Geen index opgegeven", 2, in);
    return EvalNone;
  }
  count = 0;
  // Without an index the answer is the position, from 1, of the first item with a nonzero value:
  // 0, 0, 1 gives 3. If all are zero, no value is returned.
  for (int i = 0; i < n; ++i) {
    if (dialog->Get(i)->Value != 0) {
      number = i + 1;
      kind = KindNumber;
      return EvalValue;
    }
  }
  return EvalNone;
}
