// The tab "Debug" of test builds: the dump of the current person's material and links.
#include "app/mainwindow/PersoonTabDebug.h"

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
  return link.Relatie.Type == RelatieType::Partner ? static_cast<int>(link.RelationType) : link.Relatie.Soort;
}

}  // namespace

// Takes the controls on each call but makes the memo only once. Without a tab nothing is made, and
// a later call with one can still do it. Fill has nowhere to write until then.
void PersoonTabDebug::Build(const PersoonTabDebugControls& controls) {
  controls_ = controls;
  if (!controls_.tab || memo_) return;
  auto* memo = new TMemo(host_.PartOwner());
  memo_ = memo;
  memo->SetName(u"DebugMemo");
  memo->SetParent(controls_.tab);
  memo->SetAlign(alClient);
  memo->SetReadOnly(true);
  // The memo is read-only, so typing brings no change event; entering it is what reports it to the
  // edit menu.
  memo->OnEnter = [this](TObject* sender) { editMenu_.EditChange(sender); };
}

// Appends one block: the person's number, then a line for each link. Fill uses it for the current
// person and again for each linked one, after checking that there is a tree.
void PersoonTabDebug::DumpKoppelingen(uint32_t person, std::vector<UnicodeString>& lines) {
  lines.push_back(DebugDump::Label(u"PERSOON") + IntToStr(person));
  PERSOON_RELATIE links;
  tree_->Relaties().AllRelatives(person, links);
  for (const PEREL& link : links) {
    const RELATIE_IDX& r = link.Relatie;
    // Prints Soort as the index holds it, also for partners, where the header made by Fill takes
    // the kind from HeaderQualifier.
    lines.push_back(DebugDump::KindLabel(r.Type) + IntToStr(r.Verwant) + u", RELATIE ID " + IntToStr(r.HuwelijkId) +
                    DebugDump::Qualifier(r.Type, r.Soort, false));
  }
}

// Gathers all lines first and touches the memo only at the end. When one of the conditions fails,
// the memo keeps the text it had.
void PersoonTabDebug::Fill() {
  TMemo* memo = memo_;
  if (!nsOrvelin::TestDiagnostics || !memo || !tree_ || !person_) return;
  std::vector<UnicodeString> lines;
  lines.push_back(u"Materiaal");
  lines.push_back(u"---------");
  lines.push_back(u"Huidige: " + IntToStr(person_->GetMateriaalIndex()));
  const StamboomTeksten& texts = tree_->Teksten();
  for (const ARCHIVE& item : person_->Materiaal) {
    lines.push_back(u"Volgorde: " + IntToStr(item.Volgorde));
    // The number in brackets is the stored reference and the text is what it leads to, so a
    // reference to the wrong text can be seen.
    lines.push_back(u"Path: [" + IntToStr(item.Path) + u"] " + texts.Text(orvfMateriaalTekst, item.Path));
    lines.push_back(u"Omschrijving: [" + IntToStr(item.Description) + u"] " +
                    texts.Text(orvfMateriaalTekst, item.Description));
  }
  lines.push_back(UnicodeString());
  lines.push_back(UnicodeString());
  lines.push_back(UnicodeString(80, u'='));
  lines.push_back(DebugDump::Label(u"KOPPELINGEN") + IntToStr(person_->PersoonNr) + u" (" +
                  tree_->Personen().GetPersoonNaam(person_->Persoon) + u")");
  lines.push_back(DebugDump::Label(u"record") + IntToStr(person_->Persoon.RecordNr));
  {
    // The braces end the privacy scope right after this one question; the names and links that
    // follow are read outside it.
    nsOrvelin::ThreadPrivacyScope privacy(true);
    PERSOON_REC record = person_->Persoon;
    lines.push_back(tree_->Publicatie().IsPubliceerbaar(record, false) ? u"Niet privacygevoelig"
                                                                          : u"Privacygevoelig");
  }
  lines.push_back(UnicodeString(80, u'-'));
  // The person's own links come first, then a block for each linked person. A link between 12 and
  // 15 that is indexed on both sides shows under 12 and again under 15; one that is missing on a
  // side stands out. Somebody linked in two ways gets two blocks.
  DumpKoppelingen(person_->PersoonNr, lines);
  PERSOON_RELATIE links;
  // Read again because DumpKoppelingen keeps its list to itself.
  tree_->Relaties().AllRelatives(person_->PersoonNr, links);
  for (const PEREL& link : links) {
    const RELATIE_IDX& r = link.Relatie;
    lines.push_back(UnicodeString());
    lines.push_back(UnicodeString(80, u'='));
    const PERSOON_REC other = tree_->Personen().GetPersoonRec(r.Verwant);
    // The closing bracket is already part of the name in both cases, so the header below adds only
    // the opening one. A record with number 0 means that the link leads to nobody.
    const UnicodeString name =
        other.Number != 0 ? tree_->Personen().GetPersoonNaam(other) + u")" : UnicodeString(u"niet gevonden)");
    lines.push_back(DebugDump::KindLabel(r.Type) + IntToStr(r.Verwant) + u" (" + name + u", RELATIE ID " +
                    IntToStr(r.HuwelijkId) + DebugDump::Qualifier(r.Type, HeaderQualifier(link), true));
    lines.push_back(UnicodeString(80, u'-'));
    DumpKoppelingen(r.Verwant, lines);
  }
  TStrings& memoLines = memo->Lines();
  // Holds back the repainting until all lines are in, as a dump can be long.
  memoLines.BeginUpdate();
  memoLines.Clear();
  for (const UnicodeString& line : lines) memoLines.Add(line);
  memoLines.EndUpdate();
  // Puts the caret at the start, so that the dump is read from the top.
  memo->SetSelStart(0);
  memo->SetSelLength(0);
}
