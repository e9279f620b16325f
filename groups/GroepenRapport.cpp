/*
 * Builds the two HTML reports of the groups window and hands them to the report engine. Both
 * tables are put together from the same two pieces, a heading row per group and a row with its
 * conditions; the persons report then adds a line naming the set operation and a row per person.
 * The HTML functions only return text, while the Make functions wrap it in a report page, which
 * Finish closes after the table has been added.
 */
#include "groups/GroepenRapport.h"

#include "core/StringTool.h"
#include "core/Translate.h"
#include "groups/SelectieRegel.h"
#include "reports/engine/RapportIntern.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeTexts.h"

namespace {

UnicodeString Num(uint32_t n) { return UnicodeString(std::to_string(n).c_str()); }

// Group names come from shared trees and imports like any other text: escaped, ampersands too.
UnicodeString GroepKop(Stamboom& tree, uint32_t nummer, const char16_t* cel) {
  // The caller passes the opening row and cell markup in `cel`, which goes out unescaped; this
  // function closes both.
  const GROEP groep = tree.Groepen().GetGroep(nummer);
  const uint32_t leden = tree.Groepen().Links().CountLinks(nummer, ObjectSoort::Groep);
  return UnicodeString(cel) + HtmlEscape(PoolText(&tree, orvfGroepNaam, groep.GetNaamId())) + u" (" +
         Num(leden) + u")</td></tr>";
}

// The conditions of a group; `alleenBestaand`: a start person is written only when it exists.
UnicodeString Condities(Stamboom& tree, uint32_t groep, bool alleenBestaand, bool achternaamEerst) {
  std::vector<Conditie<char16_t>> condities;
  tree.Groepen().GetCondities(groep, condities);
  // A group without conditions gets no row, so its heading stands alone.
  if (condities.empty()) return UnicodeString();
  UnicodeString html = u"<tr><td valign=\"top\">" + Tr(u"selectie") + u":</td><td align=\"left\">";
  for (size_t j = 0; j < condities.size(); ++j) {
    const Conditie<char16_t>& c = condities[j];
    const uint32_t persoon = c.GetPersoonNr();
    // Without `alleenBestaand`, every number but 0 is written, whether or not the person is found
    // in the list.
    const bool schrijf = alleenBestaand ? tree.Personen().FindPersoonInLijst(persoon) != nullptr : persoon != 0;
    if (schrijf) {
      // The ordinal belongs to the start person's prefix and counts all conditions: if only the
      // first and third of three have a person to write, the lines begin with 1., nothing and 3.
      if (condities.size() > 1) html += Num(static_cast<uint32_t>(j + 1)) + u".&nbsp;";
      html +=
          HtmlEscape(tree.Teksten().GetPersoonTekst(tree.Personen().GetPersoonRec(persoon), achternaamEerst)) + u": ";
    }
    html += HtmlEscape(GetGroepSamenstellingText(c)) + u"</br >";
  }
  return html + u"</br ></td></tr>";
}

// With a single group, "exactly one" and "in each" would say nothing beyond the group itself, so
// they give an empty line; union and complement have a wording of their own for that case.
UnicodeString OperatieRegel(GroupOperation operatie, bool meerdere) {
  switch (operatie) {
    case GroupOperation::Vereniging:
      return Tr(meerdere ? u"Alle personen in bovenstaande groepen:" : u"Alle personen:");
    case GroupOperation::PreciesEen:
      return meerdere ? Tr(u"Personen die slechts in één van de bovenstaande groepen voorkomen:") : UnicodeString();
    case GroupOperation::Doorsnede:
      return meerdere ? Tr(u"Personen die in elk van de bovenstaande groepen voorkomen:") : UnicodeString();
    case GroupOperation::Complement:
      return Tr(meerdere ? u"Personen die in geen van de bovenstaande groepen voorkomen:"
                         : u"Personen die niet in de bovenstaand groep voorkomen:");
    case GroupOperation::Geen: break;
  }
  return UnicodeString();
}

}  // namespace

UnicodeString GroepenOverzichtHtml(Stamboom& tree, const std::vector<uint32_t>& groepen) {
  UnicodeString html = u"<table><tr><td colspan=\"2\"><b>" + Tr(u"Groepen") + u"</b></td></tr>";
  for (uint32_t groep : groepen) {
    html += GroepKop(tree, groep, u"<tr><td colspan=\"2\" bgcolor=\"#F0F0F0\">");
    html += Condities(tree, groep, false, false);
  }
  return html + u"</table>";
}

UnicodeString PersonenOverzichtHtml(Stamboom& tree, const std::vector<uint32_t>& gekozen, bool meerdere,
                                    GroupOperation operatie, const std::vector<uint32_t>& personen, bool privacyfilter) {
  // A named variable, so that it lives until the function returns: the start persons written by
  // Condities and the persons listed below are all read while it is in force.
  const nsOrvelin::ThreadPrivacyScope privacy(privacyfilter);
  UnicodeString html = u"<table><tr><td colspan = \"2\"><b>";
  html += Tr(meerdere ? u"Groepen" : u"Groep") + u"</b></td></tr>";
  for (uint32_t groep : gekozen) {
    html += GroepKop(tree, groep, u"<tr><td  bgcolor=\"#F0F0F0\" colspan=\"2\">");
    html += Condities(tree, groep, true, true);
  }
  html += u"<tr><td colspan=\"2\"><br /><i>" + OperatieRegel(operatie, meerdere) + u"</i></td></tr>";
  for (uint32_t nummer : personen) {
    // Number 0 stands for no person and gets no row.
    if (nummer == 0) continue;
    // Read again under the answer to the privacy question, not the records the result was made of.
    const PERSOON_REC persoon = tree.Personen().GetPersoonRec(nummer);
    html += u"<tr><td colspan=\"2\">" + HtmlEscape(tree.Teksten().GetPersoonTekst(persoon, true)) + u"</td></tr>";
  }
  return html + u"</table>";
}

UnicodeString MakeGroupsReport(Stamboom& tree, const std::vector<uint32_t>& groepen) {
  RapportIntern rapport(Tr(u"Groepen"), kGroepenRapportVenster);
  rapport.html += GroepenOverzichtHtml(tree, groepen);
  return rapport.Finish();
}

UnicodeString MakePersonsReport(Stamboom& tree, const std::vector<uint32_t>& gekozen, bool meerdere,
                                  GroupOperation operatie, const std::vector<uint32_t>& personen, bool privacyfilter) {
  RapportIntern rapport(Tr(u"Groepen"), kGroepenRapportVenster);
  rapport.html += PersonenOverzichtHtml(tree, gekozen, meerdere, operatie, personen, privacyfilter);
  return rapport.Finish();
}
