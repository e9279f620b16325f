// The FAMS and FAMC lines of an INDI record: the families the person's links gather for the FAM
// pass, and the lines to them with the kinds of a child's links.
#include <algorithm>
#include <utility>
#include <vector>

#include "gedcom/Gedcom.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomPersonWriter.h"
#include "gedcom/GedcomTags.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

using GedcomTags::kLine;

using Child = GedcomExport::Child;
using Digits = GedcomExport::Digits;
using Family = GedcomExport::Family;

void GedcomPersonWriter::AddPartnerFamilies(const PERSOON_REC& person, const std::vector<RELATIE_IDX>& partners) {
  const bool female = person.Sex == Geslacht::Vrouw;
  for (const RELATIE_IDX& link : partners) {
    const uint32_t key = x_.FamilyWriter().FamilyKey(link);
    Family& family = x_.FamilyWriter().FamilyOf(key);
    // Two partners of one side fill both slots, in the order in which they are written.
    uint32_t& own = female ? family.Wife : family.Husband;
    uint32_t& other = female ? family.Husband : family.Wife;
    (own == 0 ? own : other) = person.Number;
    family.Quay = link.Betrouwbaarheid;
    familyLines_.push_back({key, true});
  }
}

void GedcomPersonWriter::AddChildFamilies(const PERSOON_REC& person, const std::vector<RELATIE_IDX>& children) {
  const bool female = person.Sex == Geslacht::Vrouw;
  for (const RELATIE_IDX& link : children) {
    const uint32_t key = x_.FamilyWriter().FamilyKey(link);
    Family& family = x_.FamilyWriter().FamilyOf(key);
    uint32_t& slot = female ? family.Wife : family.Husband;
    if (slot == 0) {
      slot = person.Number;
      familyLines_.push_back({key, true});
    }
    const uint32_t quay = link.Betrouwbaarheid;
    auto child = std::find_if(family.Children.begin(), family.Children.end(),
                              [&](const Child& c) { return c.Person == link.Verwant; });
    if (child == family.Children.end()) {
      family.Children.push_back({link.Verwant, female ? 0 : quay, female ? quay : 0});
    } else {
      (female ? child->QuayWife : child->QuayHusband) = quay;
    }
  }
}

void GedcomPersonWriter::AddParentFamilies(const std::vector<RELATIE_IDX>& parents,
                                     const std::vector<RELATIE_IDX>& families) {
  // A person has a few child lines at most: the lines themselves tell which families have one.
  const size_t first = familyLines_.size();
  const auto added = [&](uint32_t key) {
    return std::any_of(familyLines_.begin() + static_cast<std::ptrdiff_t>(first), familyLines_.end(),
                       [key](const FamilyLine& line) { return line.Key == key; });
  };
  // Nearly every child is a child by birth, whose parents' sexes are not asked.
  const bool kinds = std::any_of(parents.begin(), parents.end(),
                                 [](const RELATIE_IDX& link) { return link.Soort != RelatieSoort::Biologisch; });
  for (const RELATIE_IDX& link : parents) {
    const uint32_t key = x_.FamilyWriter().FamilyKey(link);
    if (!added(key)) familyLines_.push_back({key, false});
    if (!kinds) continue;
    FamilyLine& line = *std::find_if(familyLines_.begin() + static_cast<std::ptrdiff_t>(first), familyLines_.end(),
                                     [key](const FamilyLine& l) { return l.Key == key; });
    const bool mother = x_.Tree->Personen().GetPersoonRec(link.Verwant).Sex == Geslacht::Vrouw;
    (mother ? line.MotherKind : line.FatherKind) = link.Soort;
    line.Parents |= mother ? 2 : 1;
  }
  // A family without parents: the person is one of its children, as the others linked to it.
  for (const RELATIE_IDX& link : families) {
    if (link.HuwelijkId == 0 || added(link.HuwelijkId)) continue;
    x_.FamilyWriter().FamilyOf(link.HuwelijkId).Children.push_back({link.Persoon, 0, 0});
    familyLines_.push_back({link.HuwelijkId, false});
  }
}

void GedcomPersonWriter::WriteChildLinkKinds(const FamilyLine& line) {
  static const char16_t* const kPedigree[] = {nullptr, kLine<2, ttPEDI, u" adopted">, kLine<2, ttPEDI, u" foster">,
                                              kLine<2, ttPEDI, u" step">, kLine<2, ttPEDI, u" legal">};
  // The words that other programs read under _FREL and _MREL, by kind.
  static const char16_t* const kRelation[] = {u"Natural", u"Adopted", u"Foster", u"Step", u"Legal"};
  const auto known = [](int32_t kind) { return kind >= RelatieSoort::Biologisch && kind <= RelatieSoort::Wettig; };
  if (line.Parents == 3 && line.FatherKind != line.MotherKind && known(line.FatherKind) && known(line.MotherKind)) {
    // PEDI says one kind for both parents.
    x_.WriteParts(2, {kLine<2, tt_FREL, u" ">, kRelation[line.FatherKind]});
    x_.WriteParts(2, {kLine<2, tt_MREL, u" ">, kRelation[line.MotherKind]});
    return;
  }
  const int32_t kind = line.FatherKind != RelatieSoort::Biologisch ? line.FatherKind : line.MotherKind;
  if (kind >= RelatieSoort::Adoptie && kind <= RelatieSoort::Wettig) x_.WriteLine(2, kPedigree[kind]);
}

void GedcomPersonWriter::WriteFamilyLines() {
  for (const FamilyLine& line : familyLines_) {
    x_.WritePointer(1, line.Partner ? kLine<1, ttFAMS, u" @F"> : kLine<1, ttFAMC, u" @F">,
                    x_.FamilyWriter().FamilyXref(line.Key));
    if (!line.Partner) WriteChildLinkKinds(line);
    WriteLinkNoteItems(line.Partner, line.Key);
  }
}

