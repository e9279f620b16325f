/*
 * Edits one selection rule by walking linked vocabulary lists: a rubric names its list of fields,
 * a field its list of operators or fixed values, and the chosen row tells whether a value is
 * typed. The three record pointers hold the current path and the drop-downs mirror it; loading a
 * rule or picking a row updates the pointers and ends in UpdateControls. GetConditie turns the
 * path and the typed text into a rule and ShowRule does the reverse, so both depend on the same
 * field-code tables for the encoding of the value word.
 */
#include "groups/dialogs/sCmpSelectie.h"

#include <algorithm>
#include <iterator>

#include "core/PackedDate.h"
#include "core/TimeOfDay.h"
#include "core/Translate.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/objStyle.h"

namespace {

template <class Range>
bool Holds(const Range& range, int32_t code) {
  return std::find(std::begin(range), std::end(range), code) != std::end(range);
}

// The field groups the editor converts a typed value for.
constexpr int32_t kPeriodeVelden[] = {141, 142};
// ShowRule and GetConditie test dates, times and numbers in that order, so a code listed in two
// groups would follow the first match.
constexpr int32_t kTijdVelden[] = {39, 78};
constexpr int32_t kGetalVelden[] = {-996, -995, -994, -993, -992, -991, -990, -989, -988, -987, -986, -985,
                                    -984, -975, 27,   29,   32,   41,   36,   37,   50,   88,   101,  149,
                                    266,  270,  288,  470,  504,  505,  506,  507,  508,  509,  510,  511,
                                    512,  513,  514,  515};
// Fixed-value fields whose value word is the choice's mapped value, not its code.
constexpr int32_t kGemapteVelden[] = {-999, -969, -968, -967, 6,   46,  53,  54,  61,  62,  73,  84,  95,  107, 251,
                                      252,  253,  254,  255,  256, 262, 278, 281, 282, 458, 459, 460, 461, 462, 464,
                                      465};

// Dates with a comparison operator go into the value word. The registration dates and the all-data
// date are among them, as the evaluator reads them there.
bool IsDatum(int32_t veld) { return IsDateRuleField(veld) && !Holds(kPeriodeVelden, veld); }

// Both ranges rest on the numeric order of RegelOperator: an operator added inside one becomes a
// text operator here, which affects how dates are stored and which boxes appear.
bool IsTekstOperator(int32_t op) {
  return op == RegelOperator::Bevat || (op >= RegelOperator::BegintMet && op <= RegelOperator::EindigtNietOp) ||
         (op >= RegelOperator::BevatGeen && op <= RegelOperator::BevatReeks);
}

bool ToontHoofdletters(int32_t op) { return op >= RegelOperator::Gelijk && op <= RegelOperator::KleinerGelijk; }

[[noreturn]] void Ongeldig(const UnicodeString& tekst) {
  throw EConvertError(u"'" + tekst + u"' " + Tr(u"is geen geldige waarde"));
}

// A value word of 0 means no date, so text that yields 0 is refused instead of being stored.
uint32_t DatumWaarde(const UnicodeString& tekst) {
  const PackedDate datum(tekst);
  if (datum.GetValue() == 0) Ongeldig(tekst);
  return datum.GetValue();
}

}  // namespace

// Only the rubric list is filled here. The record pointers stay null, so GetConditie returns a
// default rule until a rubric is picked or a rule is shown.
TcmpSelectie::TcmpSelectie(TComponent* owner, TButton* ok, Stamboom*)
    : TFrame(owner), ok_(ok), model_(SelectieRegel::GetInstance()) {
  SetName("cmpSelectie");
  SetWidth(320);
  SetHeight(140);
  CmbParent = MakeControl<TComboBox>(this, this, "CmbParent", 0, 0, 320, 21);
  CmbToken = MakeControl<TComboBox>(this, this, "CmbToken", 0, 21, 320, 21);
  CmbConditie = MakeControl<TComboBox>(this, this, "CmbConditie", 0, 42, 320, 21);
  for (TComboBox* combo : {CmbParent, CmbToken, CmbConditie}) {
    combo->SetStyle(csDropDownList);
    combo->SetDropDownCount(20);
  }
  TxtWaarde = MakeControl<TEdit>(this, this, "TxtWaarde", 0, 63, 320, 21);
  TxtWaarde->SetMaxLength(63);
  CmbWaarde = MakeControl<TComboBox>(this, this, "CmbWaarde", 0, 63, 308, 21);
  CmbWaarde->SetStyle(csDropDownList);
  CmbWaarde->SetVisible(false);
  ChkCase = MakeControl<TCheckBox>(this, this, "ChkCase", 8, 94, 145, 17);
  ChkCase->SetCaption(u"Hoofdlettergevoelig");
  ChkWord = MakeControl<TCheckBox>(this, this, "ChkWord", 8, 116, 145, 17);
  ChkWord->SetCaption(u"Hele woorden");

  CmbParent->OnChange = [this](TObject* s) { CmbParentChange(s); };
  CmbToken->OnChange = [this](TObject* s) { CmbTokenChange(s); };
  CmbConditie->OnChange = [this](TObject* s) { CmbConditieChange(s); };
  TxtWaarde->OnChange = [this](TObject* s) { TxtWaardeChange(s); };
  OnResize = [this](TObject*) { UpdateLayout(); };

  if (ok_) ok_->SetEnabled(false);
  FillList(CmbParent, RegelLijst::Rubrieken, nullptr);
  UpdateLayout();
}

// A row whose Volgende is neither Waarde nor GeenWaarde is itself the value. Without a choice the
// result is -1, so callers must test choice_ before treating the row that way.
TypeRubriek TcmpSelectie::ValueListKind() const { return choice_ ? choice_->Volgende : -1; }

// No record is skipped, so a drop-down's ItemIndex can be passed straight to GetRecord for the
// same list. `selected` is matched by address and must come from model_; null leaves nothing
// selected.
void TcmpSelectie::FillList(TComboBox* combo, TypeRubriek lijst, const RegelRecord* selected) {
  combo->Items().BeginUpdate();
  combo->Items().Clear();
  int index = -1;
  const auto& rows = model_.GetRecords(lijst);
  for (size_t i = 0; i < rows.size(); ++i) {
    combo->Items().Add(Tr(rows[i]->Tekst));
    if (rows[i] == selected) index = static_cast<int>(i);
  }
  combo->Items().EndUpdate();
  combo->SetItemIndex(index);
}

void TcmpSelectie::SetConditie(const ConditieRegel& regel) {
  TxtWaarde->SetText(UnicodeString());
  ChkCase->SetChecked(regel.IsHoofdletterGevoelig());
  ChkWord->SetChecked(regel.IsHeleWoorden());
  try {
    ShowRule(regel);
  } catch (const Exception& error) {
    // The controls keep what was set before the unknown code.
    Diag::SendException(u"TcmpSelectie::SetConditie", error);
  }
  UpdateControls();
}

// Resolves the whole path into locals before touching a member, so a lookup that throws leaves the
// three pointers on their previous path.
void TcmpSelectie::ShowRule(const ConditieRegel& regel) {
  const RegelRecord& rubriek = model_.GetToken(RegelLijst::Rubrieken, regel.GetRubriek());
  const RegelRecord& veld = model_.GetToken(rubriek.Volgende, regel.GetToken());
  const RegelRecord* keuze = nullptr;
  // A rule without an operator is a fixed choice identified by its value word. Mapped fields need
  // WaardeToToken to get the row's code back; for the others a value word of 12 simply means code
  // 12.
  if (regel.GetOperator() == RegelOperator::Geen) {
    const int32_t code = Holds(kGemapteVelden, veld.Code)
                             ? SelectieRegel::WaardeToToken(veld.Code, regel.GetWaarde())
                             : static_cast<int32_t>(regel.GetWaarde());
    keuze = &model_.GetOperator(veld.Volgende, code);
  } else {
    keuze = &model_.GetOperator(veld.Volgende, regel.GetOperator());
  }
  rubriek_ = &rubriek;
  veld_ = &veld;
  choice_ = keuze;

  UnicodeString waarde = regel.GetWaardeTekst();
  const int32_t code = veld.Code;
  // A stored text is shown as it is, which covers dates under a text operator. Only an empty text
  // is rebuilt from the value word.
  if (waarde.IsEmpty() && ValueListKind() == RegelLijst::Waarde) {
    if (IsDateRuleField(code)) {
      if (regel.GetWaarde() != 0) waarde = PackedDate::Format(PackedDate(regel.GetWaarde()), 0);
    } else if (Holds(kTijdVelden, code)) {
      waarde = objTime(regel.GetWaarde()).Format(1);
    } else if (Holds(kGetalVelden, code)) {
      waarde = IntToStr(static_cast<int32_t>(regel.GetWaarde()));
    }
  }
  TxtWaarde->SetText(waarde);
  FillList(CmbParent, RegelLijst::Rubrieken, rubriek_);
  FillList(CmbToken, rubriek_->Volgende, veld_);
  FillList(CmbConditie, veld_->Volgende, choice_);
}

// regel_ is assigned only after a rule is built, so input that throws leaves the last good rule in
// place. An incomplete path returns that rule too.
ConditieRegel TcmpSelectie::GetConditie() {
  if (!rubriek_ || !veld_ || !choice_) return regel_;
  const int32_t rubriek = rubriek_->Code;
  const int32_t veld = veld_->Code;
  const TypeRubriek lijst = ValueListKind();
  ConditieRegel regel;
  // For a fixed value the operator is Geen and the value word carries the choice. ShowRule
  // reverses this mapping, so the two must change together.
  if (lijst != RegelLijst::Waarde && lijst != RegelLijst::GeenWaarde) {
    regel = MakeConditionRule(rubriek, veld, RegelOperator::Geen, UnicodeString(), false, true);
    const int32_t code = choice_->Code;
    regel.SetWaarde(static_cast<uint32_t>(Holds(kGemapteVelden, veld) ? SelectieRegel::TokenToWaarde(code) : code));
    regel_ = regel;
    return regel;
  }
  const int16_t op = static_cast<int16_t>(choice_->Code);
  const UnicodeString tekst = TxtWaarde->Text();
  const bool isTekst = !(IsDateRuleField(veld) || Holds(kTijdVelden, veld) || Holds(kGetalVelden, veld));
  if (lijst == RegelLijst::GeenWaarde) {
    regel = MakeConditionRule(rubriek, veld, op, UnicodeString(), false, !isTekst);
  } else if (IsDatum(veld) && IsTekstOperator(op)) {
    // The text stays unparsed, so a fragment such as "185" can be used with Bevat. IsDatum leaves
    // out kPeriodeVelden, whose text must convert to a date under any operator that takes a value.
    regel = MakeConditionRule(rubriek, veld, op, tekst, false, false);
  } else if (IsDateRuleField(veld)) {
    regel = MakeConditionRule(rubriek, veld, op, UnicodeString(), false, true);
    regel.SetWaarde(DatumWaarde(tekst));
  } else if (Holds(kTijdVelden, veld)) {
    const objTime tijd(tekst);
    if (tijd.GetValue() == 0) Ongeldig(tekst);
    regel = MakeConditionRule(rubriek, veld, op, UnicodeString(), false, true);
    regel.SetWaarde(tijd.GetValue());
  } else if (Holds(kGetalVelden, veld)) {
    int getal = 0;
    if (!tekst.Trim().TryToInt(getal)) Ongeldig(tekst);
    regel = MakeConditionRule(rubriek, veld, op, UnicodeString(), false, true);
    // A negative number wraps in the unsigned word: -5 becomes 4294967291. ShowRule and TestNumber
    // cast it back to int32_t and get -5 again.
    regel.SetWaarde(static_cast<uint32_t>(getal));
  } else {
    // A hidden box keeps its tick from an earlier operator, so Visible is tested too; otherwise a
    // setting the user cannot see would enter the rule.
    const bool hoofdletters = ChkCase->Visible() && ChkCase->Checked();
    const bool woorden = ChkWord->Visible() && ChkWord->Checked();
    regel = MakeConditionRule(rubriek, veld, op, tekst, hoofdletters, woorden);
  }
  regel_ = regel;
  return regel;
}

// Nothing below a changed rubric can be kept, so the path restarts at its first field and that
// field's first row, and the typed value is dropped.
void TcmpSelectie::CmbParentChange(TObject*) {
  const RegelRecord* rubriek = model_.GetRecord(RegelLijst::Rubrieken, CmbParent->ItemIndex());
  if (!rubriek) return;
  TxtWaarde->SetText(UnicodeString());
  CmbWaarde->Items().Clear();
  rubriek_ = rubriek;
  veld_ = model_.GetRecord(rubriek_->Volgende, 0);
  choice_ = veld_ ? model_.GetRecord(veld_->Volgende, 0) : nullptr;
  FillList(CmbToken, rubriek_->Volgende, veld_);
  if (veld_) FillList(CmbConditie, veld_->Volgende, choice_);
  UpdateControls();
}

void TcmpSelectie::CmbTokenChange(TObject*) {
  if (!rubriek_) return;
  const RegelRecord* veld = model_.GetRecord(rubriek_->Volgende, CmbToken->ItemIndex());
  if (!veld) return;
  veld_ = veld;
  // A field with the same operator list keeps the operator and the typed value.
  if (!choice_ || veld_->Volgende != choice_->Lijst) {
    TxtWaarde->SetText(UnicodeString());
    choice_ = model_.GetRecord(veld_->Volgende, 0);
    FillList(CmbConditie, veld_->Volgende, choice_);
  }
  UpdateControls();
}

void TcmpSelectie::CmbConditieChange(TObject*) {
  if (!veld_) return;
  if (const RegelRecord* keuze = model_.GetRecord(veld_->Volgende, CmbConditie->ItemIndex())) choice_ = keuze;
  UpdateControls();
}

void TcmpSelectie::TxtWaardeChange(TObject*) { UpdateControls(); }

// OK asks only for some text, not for a convertible one: "abc" in a number field enables it, and
// GetConditie refuses it later.
void TcmpSelectie::UpdateControls() {
  const TypeRubriek lijst = ValueListKind();
  const bool typed = lijst == RegelLijst::Waarde;
  if (ok_) ok_->SetEnabled(choice_ && (!typed || !TxtWaarde->Text().IsEmpty()));
  TxtWaarde->SetVisible(typed);
  bool hoofdletters = false;
  bool woorden = false;
  if (choice_ && choice_->Lijst == RegelLijst::TekstOperatoren) {
    hoofdletters = ToontHoofdletters(choice_->Code) || IsTekstOperator(choice_->Code);
    woorden = IsTekstOperator(choice_->Code);
  }
  ChkCase->SetVisible(hoofdletters);
  ChkWord->SetVisible(woorden);
}

// Multiplies before dividing to keep the fraction until the end. Size 10 gives the constructor's
// positions, rows of 21 and boxes at 94 and 116; size 12 gives rows of 21 * 12 / 10 = 25 and the
// first box at 110.
void TcmpSelectie::UpdateLayout() {
  const int n = GetFontSize();
  const int row = 21 * n / 10;
  const int width = Width();
  CmbParent->SetBounds(0, 0, width, row);
  CmbToken->SetBounds(0, row, width, row);
  CmbConditie->SetBounds(0, 2 * row, width, row);
  TxtWaarde->SetBounds(0, 3 * row, width, row);
  CmbWaarde->SetBounds(0, 3 * row, std::max(0, width - 12 * n / 10), row);
  const int boxHeight = 17 * n / 10;
  const int boxWidth = 145 * n / 10;
  ChkCase->SetBounds(8, 4 * row + 10, boxWidth, boxHeight);
  ChkWord->SetBounds(8, 4 * row + 10 + boxHeight + 5, boxWidth, boxHeight);
}
