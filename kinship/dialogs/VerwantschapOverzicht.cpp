/*
 * Builds HTML page bodies as strings and shows a body through the internal report. Totaal and
 * Detail share Header, which leaves its tables open, and Footer, which closes them; the rows are
 * appended in between, so that order must stay. Row puts its value in as it stands, so callers
 * escape free text first, and Text does this for names. Beschrijvingen builds a table of its own
 * from the DescriptionList and needs no tree.
 */
#include "kinship/dialogs/VerwantschapOverzicht.h"

#include <algorithm>
#include <ctime>
#include <exception>

#include "core/MessageBoxes.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "kinship/DescriptionList.h"
#include "kinship/VerwantschapTeksten.h"
#include "reports/engine/RapportIntern.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace VerwantschapOverzicht {

namespace {

constexpr uint32_t kPreviewKind = 15;
constexpr const char16_t* kSpacer = u"<tr><td>&nbsp;</td><td>&nbsp;</td></tr>";

// The person as this thread may publish it.
UnicodeString Text(Stamboom& tree, uint32_t person) {
  // A record with number 0 stands for no person and gives an empty text.
  const PERSOON_REC record = tree.Personen().GetPersoonRec(person);
  return record.Number != 0 ? HtmlEscape(tree.Teksten().GetPersoonTekst(record, false)) : UnicodeString();
}

UnicodeString Number(uint64_t n) { return UnicodeString::FromUtf8(std::to_string(n)); }

// Detail pages have four columns, so a row there is filled up with two empty cells.
void Row(UnicodeString& html, const char16_t* label, const UnicodeString& value, bool total) {
  html += u"<tr><td valign=\"top\">" + Tr(label) + u":</td><td valign=\"top\">" + value;
  html += total ? u"</td></tr>" : u"</td><td></td><td></td></tr>";
}

// `index` must be the number of an existing code, also for the overview, where Totaal passes 0. A
// relation without codes must therefore not come here.
UnicodeString Header(Stamboom& tree, const Relation& relation, bool total, uint32_t index) {
  UnicodeString html = u"<style type=text/css>.rand { border: 1px; border-style: solid; border-color: #000000;}"
                       u"</style><table class=\"rand\" cellpadding =\"10\"><tr><td><table cellspacing=\"3\">";
  // A relation with one code gets the overview heading and the single percentage even on a detail
  // page; the layout keeps following `total`.
  const bool overview = total || relation.Count() == 1;
  html += u"<tr><th colspan=\"2\" valign=\"top\" align=\"left\"><b><h2>" + Tr(u"Verwantschap") + u" (" +
          Tr(overview ? u"totaaloverzicht" : u"detailoverzicht") + u")</h2></b></th></tr>";
  Row(html, u"Proband", Text(tree, relation.GetPersonA()), total);
  const PERSOON_REC b = tree.Personen().GetPersoonRec(relation.GetPersonB());
  Row(html, b.Number != 0 && b.Sex == Geslacht::Vrouw ? u"Verwante" : u"Verwant", Text(tree, relation.GetPersonB()), total);
  const UnicodeString description = relation.GetFullDescription(index);
  if (!description.IsEmpty()) Row(html, u"Omschrijving", HtmlEscape(description), total);
  const KinCode& code = relation.GetKinCode(index);
  Row(html, u"Kincode", code.GetText(), total);
  // The degree adds the generations up and down: 2 up and 1 down reads "3 (2 + 1)". When either
  // number is 1 the split is left out, and when either is 0 the whole row.
  if (code.GetUp() != 0 && code.GetDown() != 0) {
    const uint32_t up = Generatie(code.GetUp());
    const uint32_t down = Generatie(code.GetDown());
    UnicodeString degree = IntToStr(up + down);
    if (code.GetUp() != 1 && code.GetDown() != 1) degree += u" (" + IntToStr(up) + u" + " + IntToStr(down) + u")";
    Row(html, u"Graad", degree, total);
  }
  const UnicodeString whole = VerwantschapTeksten::Procent(relation.GetCoefficient()) + u"%";
  if (overview)
    Row(html, u"Consanguïniteit", whole, total);
  else
    Row(html, u"Consanguïniteit",
        VerwantschapTeksten::Procent(VerwantschapTeksten::CodeCoefficient(code)) + u"% (" + Tr(u"totaal") + u" " +
            whole + u")",
        total);
  if (!total) {
    html += u"</table><table cellspacing=\"1\"><tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>";
    html += u"<tr>";
    for (const char16_t* head : {u"Kwartier", u"Persoon", u"Kwartier", u"Persoon"})
      html += u"<td bgcolor=\"#F0F0F0\">" + Tr(head) + u"</td>";
    html += u"</tr>";
  }
  return html;
}

UnicodeString Footer() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills the local struct instead of a static one shared between threads. Its tm_year counts from
  // 1900.
  localtime_r(&now, &local);
  return u"</table><tr colspan=\"2\"><td><small><br /><br />" +
         Tr(u"De notatie van de kincodes is gebaseerd op de kwartierstaatnummering van") +
         u" <a href=\"https://nl.wikipedia.org/wiki/Kwartierstaat\">Kekulé von Stradonitz</a>.<br />" +
         Tr(u"Kwartierstaatnummering") + u" 1898-" + IntToStr(local.tm_year + 1900) + u"</small></td></tr></table>";
}

// Writes row j of one line, with the ancestor at j = 0 although it is stored last: with 4
// positions, j = 0 reads position 3. A line that has run out still writes its two cells, or the
// right line would slide into the left columns.
void LineCells(Stamboom& tree, UnicodeString& html, const AscentList& line, uint32_t j, bool right) {
  if (j >= line.Count()) {
    html += u"<td></td><td></td>";
    return;
  }
  const uint32_t i = line.Count() - 1 - j;
  html += right ? u"<td align=\"right\" valign=\"top\">&nbsp;&nbsp;<b>" : u"<td align=\"right\" valign=\"top\">&nbsp;<b>";
  if (line.GetCertainty(i) != 0) html += u"?&nbsp;";
  html += Number(line.GetNummer(i)) + u"</b>&nbsp;</td><td valign=\"top\">";
  const UnicodeString person = Text(tree, line.GetPersoonNr(i));
  html += j == 0 ? u"<b>" + person + u"</b>" : person;
  html += u"</td>";
}

}  // namespace

UnicodeString Detail(Stamboom& tree, const Relation& relation, uint32_t code, const AscentList& left,
                     const AscentList& right) {
  UnicodeString html = Header(tree, relation, false, code);
  const uint32_t rows = std::max(left.Count(), right.Count());
  for (uint32_t j = 0; j < rows; ++j) {
    html += u"<tr>";
    LineCells(tree, html, left, j, false);
    LineCells(tree, html, right, j, true);
    html += u"</tr>";
  }
  return html + Footer();
}

UnicodeString Totaal(Stamboom& tree, const Relation& relation) {
  UnicodeString html = Header(tree, relation, true, 0);
  // The number of leading codes under "Primair". It becomes 2 when the second code is one higher
  // than the first both up and down, as 4 and 2 followed by 5 and 3; in ancestor numbering 4 and 5
  // are a father and mother. The pair is found only if it opens the list.
  uint32_t primary = 1;
  if (relation.Count() > 1) {
    const KinCode& first = relation.GetKinCode(0);
    const KinCode& second = relation.GetKinCode(1);
    if (second.GetUp() == first.GetUp() + 1 && second.GetDown() == first.GetDown() + 1) primary = 2;
  }
  html += kSpacer;
  html += u"<tr><td bgcolor=\"#F0F0F0\">Kincode</td><td bgcolor=\"#F0F0F0\">" + Tr(u"Persoon") + u"</td></tr>";
  html += u"<tr><td valign=\"top\"><i>" + Tr(u"Primair") + u":</i></td><td></td></tr>";
  for (uint32_t i = 0; i < relation.Count(); ++i) {
    // Not reached when there are no codes beyond the primary ones, so the second heading then
    // stays out.
    if (i == primary) {
      html += kSpacer;
      html += u"<tr><td valign=\"top\"><i>" + Tr(u"Secundair") + u":</i></td><td></td></tr>";
    }
    const KinCode& code = relation.GetKinCode(i);
    html += u"<tr><td valign=\"top\">";
    if (code.IsFull()) html += u"&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    if (code.GetCertainty() != 0) html += u"?&nbsp;";
    html += code.GetText() + u"</td><td valign=\"top\">" + Text(tree, code.GetAncestor()) + u"</td></tr>";
  }
  return html + Footer();
}

UnicodeString Beschrijvingen() {
  const DescriptionList& phrases = DescriptionList::Get();
  UnicodeString html = u"<table><tr><td bgcolor=\"#F0F0F0\">KinCode</td><td bgcolor=\"#F0F0F0\">Beschrijving</td></tr>";
  html += kSpacer;
  for (uint64_t up = 1; up <= 31; ++up)
    html += u"<tr><td align=\"left\">" + Number(up) + u"&nbsp;&nbsp;&nbsp;</td><td>" +
            HtmlEscape(phrases.GetFullDescription(up, 1, 0, true, true)) + u"</td></tr>";
  html += kSpacer;
  // 4 and 1 give "4", 4 and 2 give "4.02", 4 and 12 give "4.12".
  const auto code = [](uint64_t up, uint64_t down) {
    UnicodeString text = Number(up);
    if (down > 1) text += (down < 10 ? u".0" : u".") + Number(down);
    return text;
  };
  static const std::pair<uint32_t, const char16_t*> kSexes[] = {{2, u" (M/V)"}, {1, u" (M)"}, {0, u" (V)"}};
  for (uint64_t up = 1; up <= 31; ++up) {
    for (uint64_t down = 1; down <= 15; ++down) {
      // From 16 up the table stops at down 7, which limits its length.
      if (up >= 16 && down >= 8) continue;
      // The phrase for sex 0 decides for all three: when it is empty, the combination gets no
      // rows.
      if (phrases.GetFullDescription(up, down, 0, false, true).IsEmpty()) continue;
      for (const auto& [sex, suffix] : kSexes)
        html += u"<tr><td align=\"left\">" + code(up, down) + suffix + u"&nbsp;</td><td>" +
                HtmlEscape(phrases.GetFullDescription(up, down, sex, false, true)) + u"</td></tr>";
      // Pair rows join an even number with the odd one after it, as 4.02 with 5.03. Direct lines
      // have no such row.
      if (up == 1 || down == 1 || up % 2 != 0) continue;
      for (const auto& [sex, suffix] : kSexes)
        html += u"<tr><td align=\"left\">" + code(up, down) + u"&nbsp;&nbsp;" + code(up + 1, down + 1) + suffix +
                u"&nbsp;</td><td>" + HtmlEscape(phrases.GetFullDescription(up, down, sex, true, true)) + u"</td></tr>";
    }
  }
  return html + u"</table>";
}

bool Toon(const UnicodeString& body) {
  try {
    // Creating, filling and finishing the report all stand inside the try, so a standard exception
    // from any of them ends in a message and false.
    RapportIntern report(Tr(u"Verwantschap"), kPreviewKind);
    report.html += body;
    report.Finish();
    return true;
  } catch (const std::exception& error) {
    ShowError(UnicodeString::FromUtf8(error.what()));
    return false;
  }
}

}  // namespace VerwantschapOverzicht
