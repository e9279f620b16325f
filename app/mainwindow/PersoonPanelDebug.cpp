// The debug tab of test builds: a dump of the current person's material and of the links of the
// person and of every person linked to it, so that the tree's relation index can be inspected.
#include "app/mainwindow/PersoonPanel.h"

#include "model/PersonComplete.h"
#include "personeditor/DebugDump.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

// The qualifier a partner link's header shows is the relation's kind, which the partner entry holds.
int HeaderQualifier(const PEREL& link) {
  // DumpKoppelingen prints Soort for partner links too, so the header and the line of one partner
  // link can show different qualifiers.
  return link.Relatie.Type == RelatieType::Partner ? static_cast<int>(link.RelationType) : link.Relatie.Soort;
}

}  // namespace

// Builds the memo once: a second call returns because debugMemo_ is set. Without a debug tab no
// memo is made, and VulDebugTab then does nothing.
void PersoonPanel::BuildTabDebug() {
  if (!controls_.debugTab || debugMemo_) return;
  auto* memo = new TMemo(host_.PartOwner());
  debugMemo_ = memo;
  memo->SetName(u"DebugMemo");
  memo->SetParent(controls_.debugTab);
  memo->SetAlign(alClient);
  memo->SetReadOnly(true);
  // EditChange ignores its sender and looks at the window's active control, so entering the memo
  // sets the Edit menu by the memo's selection and text.
  memo->OnEnter = [this](TObject* sender) { EditChange(sender); };
}

// Appends to `lines` without clearing it: one header line, then one line per link, so a person
// with three links adds four lines.
void PersoonPanel::DumpKoppelingen(uint32_t person, std::vector<UnicodeString>& lines) {
  lines.push_back(DebugDump::Label(u"PERSOON") + IntToStr(person));
  PERSOON_RELATIE links;
  stamboom->Relaties().AllRelatives(person, links);
  for (const PEREL& link : links) {
    const RELATIE_IDX& r = link.Relatie;
    lines.push_back(DebugDump::KindLabel(r.Type) + IntToStr(r.Verwant) + u", RELATIE ID " + IntToStr(r.HuwelijkId) +
                    DebugDump::Qualifier(r.Type, r.Soort, false));
  }
}

// Collects the whole dump in `lines` first and touches the memo only at the end, so the old text
// stays until the new one is complete.
void PersoonPanel::VulDebugTab() {
  TMemo* memo = debugMemo_;
  if (!nsOrvelin::TestDiagnostics || !memo || !stamboom || !persoon) return;
  std::vector<UnicodeString> lines;
  lines.push_back(u"Materiaal");
  lines.push_back(u"---------");
  lines.push_back(u"Huidige: " + IntToStr(persoon->GetMateriaalIndex()));
  const StamboomTeksten& texts = stamboom->Teksten();
  for (const ARCHIVE& item : persoon->Materiaal) {
    lines.push_back(u"Volgorde: " + IntToStr(item.Volgorde));
    // The number is printed beside the text it refers to, so that an odd text can be traced back
    // to its entry.
    lines.push_back(u"Path: [" + IntToStr(item.Path) + u"] " + texts.Text(orvfMateriaalTekst, item.Path));
    lines.push_back(u"Omschrijving: [" + IntToStr(item.Description) + u"] " +
                    texts.Text(orvfMateriaalTekst, item.Description));
  }
  lines.push_back(UnicodeString());
  lines.push_back(UnicodeString());
  lines.push_back(UnicodeString(80, u'='));
  lines.push_back(DebugDump::Label(u"KOPPELINGEN") + IntToStr(persoon->PersoonNr) + u" (" +
                  stamboom->Personen().GetPersoonNaam(persoon->Persoon) + u")");
  lines.push_back(DebugDump::Label(u"record") + IntToStr(persoon->Persoon.RecordNr));
  {
    // The braces end this scope object right after the check, so the names and links printed below
    // are produced outside it.
    nsOrvelin::ThreadPrivacyScope privacy(true);
    PERSOON_REC record = persoon->Persoon;
    lines.push_back(stamboom->Publicatie().IsPubliceerbaar(record, false) ? u"Niet privacygevoelig"
                                                                          : u"Privacygevoelig");
  }
  lines.push_back(UnicodeString(80, u'-'));
  DumpKoppelingen(persoon->PersoonNr, lines);
  PERSOON_RELATIE links;
  stamboom->Relaties().AllRelatives(persoon->PersoonNr, links);
  for (const PEREL& link : links) {
    const RELATIE_IDX& r = link.Relatie;
    lines.push_back(UnicodeString());
    lines.push_back(UnicodeString(80, u'='));
    // A record with Number 0 counts as not found. Both forms of `name` bring their own closing
    // bracket, because the header line below adds only the opening one.
    const PERSOON_REC other = stamboom->Personen().GetPersoonRec(r.Verwant);
    const UnicodeString name =
        other.Number != 0 ? stamboom->Personen().GetPersoonNaam(other) + u")" : UnicodeString(u"niet gevonden)");
    lines.push_back(DebugDump::KindLabel(r.Type) + IntToStr(r.Verwant) + u" (" + name + u", RELATIE ID " +
                    IntToStr(r.HuwelijkId) + DebugDump::Qualifier(r.Type, HeaderQualifier(link), true));
    lines.push_back(UnicodeString(80, u'-'));
    // Goes one level deep: the relative's links are listed but not followed, so the mutual links
    // of parent and child cannot lead to endless recursion.
    DumpKoppelingen(r.Verwant, lines);
  }
  TStrings& memoLines = memo->Lines();
  memoLines.BeginUpdate();
  memoLines.Clear();
  for (const UnicodeString& line : lines) memoLines.Add(line);
  memoLines.EndUpdate();
  // Puts the caret at the start with nothing selected, so the dump is read from its top.
  memo->SetSelStart(0);
  memo->SetSelLength(0);
}
