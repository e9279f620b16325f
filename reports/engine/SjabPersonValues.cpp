// Age, kinship and match values of the report tags: computed from a person's records, writing
// nothing.
#include <bit>

#include "core/Translate.h"
#include "kinship/Relation.h"
#include "platform/runtime/Exception.h"
#include "reports/engine/Sjab.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"

namespace {

constexpr uint32_t kOwnRequest = 1;  // the kind of the program's own match records
constexpr int32_t kRecordMatches = 1;
constexpr int32_t kSmartMatches = 2;

const KinCode& CodeOf(const Relation& relation, uint32_t n) {
  if (!relation.HasKinCodes()) throw Exception(Tr(u"Geen verwantschap tussen de personen."));
  return relation.GetKinCode(n);
}

// "Nieuw: a, b. " for a list of labels; empty for none.
UnicodeString LabelSentence(const UnicodeString& heading, const std::vector<UnicodeString>& labels) {
  if (labels.empty()) return UnicodeString();
  UnicodeString text = Tr(heading) + u": ";
  for (const UnicodeString& label : labels) text += label + u", ";
  text[text.Length() - 1] = u'.';
  return text;
}

// The address of the result page only when it lies on the matching service's own server: the
// prefix comes from the tree file, which anyone may have made.
bool OnResultServer(const UnicodeString& url) {
  const UnicodeString server = nsOrvelin::MatchResultServer;
  if (server.IsEmpty() || server.SubString(1, 8) != u"https://") return false;
  const UnicodeString base = server[server.Length()] == u'/' ? server : server + u"/";
  return url.Length() > base.Length() && url.SubString(1, base.Length()) == base;
}

}  // namespace

UnicodeString AgeText(const PERSOON& person, PackedDate date) {
  if (person.BirthDate == 0 || date.GetValue() == 0) return UnicodeString();
  return StamboomPersonen::GetLeeftijdTekst(PackedDate(person.BirthDate), date);
}

UnicodeString AgeYears(const PERSOON& person) {
  if (person.BirthDate == 0 && person.BaptismDate == 0) return UnicodeString();
  const bool deceased = person.GetFlag(PersoonFlag::Deceased);
  if (person.DeathDate == 0 && person.BurialDate == 0 && deceased) return UnicodeString();
  const bool fromBirth = person.BirthDate != 0;
  const PackedDate start(fromBirth ? person.BirthDate : person.BaptismDate);
  const unsigned end = person.DeathDate != 0 ? person.DeathDate : person.BurialDate;
  if (start.YearField() > PackedDate::kMaxYear) return UnicodeString();
  const PackedDate period(PackedDate::Difference(start.GetValue(), end != 0 ? end : PackedDate().GetValue()));
  if (period.YearField() >= PackedDate::kYearUnknown) return UnicodeString();
  UnicodeString text;
  if (!fromBirth || (end != 0 && person.DeathDate == 0)) text = u"~ ";
  static const char16_t* const kMarks[] = {u"", u"< ", u"\u00B1 ", u"> "};
  return text + kMarks[period.QualifierField()] + IntToStr(period.YearField());
}

int AhnentafelGeneration(uint64_t number) { return number < 2 ? 0 : std::bit_width(number) - 1; }

int CivilDegree(const Relation& relation, uint32_t n) {
  const KinCode& code = CodeOf(relation, n);
  return AhnentafelGeneration(code.GetUp()) + AhnentafelGeneration(code.GetDown());
}

int CanonicalDegree(const Relation& relation, uint32_t n) {
  const KinCode& code = CodeOf(relation, n);
  return std::max(AhnentafelGeneration(code.GetUp()), AhnentafelGeneration(code.GetDown()));
}

bool MatchValue(Stamboom& tree, const PERSOON& person, int32_t code, int& value) {
  const MyHeritageMatch match = tree.Matches().GetMatches(person.Number, kOwnRequest);
  if (match.Persoon == 0) return false;
  switch (code) {
    case 499: value = person.GetFlag(PersoonFlag::OnlineMatching) ? 1 : 0; return true;        // _MHSRCH
    case 500: value = person.GetFlag(PersoonFlag::OnlineRequestFailed) ? 1 : 0; return true;   // _MHSRCHERR
    case 503: value = person.OnlineValue; return true;                                         // _MHVLAD
    case 504: value = match.Count; return true;                                                // _MHALL
    case 505: value = match.SmartPending + match.RecordPending; return true;                   // _MHALLP
    case 506: value = match.SmartConfirmed + match.RecordConfirmed; return true;               // _MHALLC
    case 507: value = match.SmartRejected + match.RecordRejected; return true;                 // _MHALLR
    case 508: value = match.SmartPending + match.SmartConfirmed + match.SmartRejected; return true;
    case 509: value = match.SmartPending; return true;
    case 510: value = match.SmartConfirmed; return true;
    case 511: value = match.SmartRejected; return true;
    case 512: value = match.RecordPending + match.RecordConfirmed + match.RecordRejected; return true;
    case 513: value = match.RecordPending; return true;
    case 514: value = match.RecordConfirmed; return true;
    case 515: value = match.RecordRejected; return true;
    case 516: value = match.MatchConfidence; return true;                                      // _MHMINC
    default: return false;
  }
}

unsigned MatchDate(Stamboom& tree, const PERSOON& person, int32_t code) {
  const MyHeritageMatch match = tree.Matches().GetMatches(person.Number, kOwnRequest);
  if (match.Persoon == 0) return 0;
  return code == 519 ? match.CallDate : code == 521 ? match.NextDate : 0;
}

unsigned MatchTime(Stamboom& tree, const PERSOON& person, int32_t code) {
  const MyHeritageMatch match = tree.Matches().GetMatches(person.Number, kOwnRequest);
  if (match.Persoon == 0) return 0;
  return code == 520 ? match.CallTime : code == 522 ? match.NextTime : 0;
}

UnicodeString MatchText(Stamboom& tree, const PERSOON& person, int32_t code) {
  const MyHeritageMatch match = tree.Matches().GetMatches(person.Number, kOwnRequest);
  if (match.Persoon == 0) return UnicodeString();
  if (code == 518) {  // _MHRSLT
    const UnicodeString url = tree.Matches().GetOnlineZoekresultaatUrl(match);
    return OnResultServer(url) ? url : UnicodeString();
  }
  if (code != 523) return UnicodeString();  // _MHVLADTEXT
  if (person.GetFlag(PersoonFlag::OnlineRequestFailed)) {
    return Tr(u"Door een fout kon er geen overeenkomst gevonden worden.");
  }
  if (match.Count == 0) return UnicodeString();
  std::vector<UnicodeString> added;
  std::vector<UnicodeString> extended;
  for (const int32_t type : {kRecordMatches, kSmartMatches}) {
    for (const MyHeritageValueAdd& item : tree.Matches().GetValueAdds(match, type)) {
      (item.Modifier == 0 ? added : extended).push_back(StamboomMatches::GetValueAddFactorNaam(item.Factor));
    }
  }
  return LabelSentence(u"Nieuw", added) + LabelSentence(u"Aanvulling", extended);
}
