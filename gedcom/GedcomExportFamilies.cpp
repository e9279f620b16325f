// Who is exported, the relatives a person's record links to, and the lines the reader kept as tags.
#include <algorithm>
#include <utility>
#include <vector>

#include "gedcom/Gedcom.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomTags.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

using GedcomTags::kTags;

void GedcomExport::DecideExported() {
  const uint32_t count = Tree->Personen().List().CountView();
  std::vector<std::pair<uint32_t, uint32_t>> listed;  // (number, position)
  std::vector<uint32_t> exported;
  std::vector<uint32_t> reduced;
  listed.reserve(count);
  exported.reserve(count);
  listedNumbers_.clear();
  listedNumbers_.reserve(count);
  for (uint32_t position = 0; position < count; ++position) {
    const PERSOON_REC* record = Tree->Personen().List().GetViewItem(position);
    // Decided on a copy of the stored record, never on a masked one.
    PERSOON_REC copy = *record;
    if (Tree->Publicatie().IsPubliceerbaar(copy, false)) {
      exported.push_back(copy.Number);
    } else if (PERSOON_REC shown = *record; Tree->Publicatie().IsPubliceerbaar(shown, true)) {
      reduced.push_back(record->Number);
    }
    listed.emplace_back(record->Number, position);
    listedNumbers_.push_back(record->Number);
  }
  exported_.Assign(std::move(exported));
  reduced_.Assign(std::move(reduced));
  IndexListed(listed);
  decided_ = true;
}

void GedcomExport::ClearExported() {
  exported_.Clear();
  reduced_.Clear();
  familyBlocks_.clear();
  families_.ClearNumbers();
  listedNumbers_ = {};
  births_ = {};
  deaths_ = {};
  firstLinks_ = {};
}

bool GedcomExport::IsExported(uint32_t person) {
  if (!decided_) DecideExported();
  return exported_.Contains(person);
}

void GedcomExport::ExportedRelatives(const std::vector<RELATIE_IDX>& personLinks, int16_t kind, uint16_t keepOrder,
                                     std::vector<RELATIE_IDX>& links) {
  // Only relatives that are written themselves count, and they are persons of the list. The
  // links alone are asked for: copying every relative's record cost more than the rest of the query.
  Tree->Relaties().RelativeLinksListed(
      personLinks, kind, keepOrder, [this](uint32_t relative) { return relative != 0 && IsExported(relative); },
      links);
}

void GedcomExport::WriteKeptLines(std::u16string_view all, std::u16string_view label, const KeptBlocks& which) {
  // Each line: its level, its tag and its value; a line left out takes the lines below it along.
  struct Kept {
    int Level;
    std::u16string_view Tag;
    std::u16string_view Value;
  };
  std::vector<Kept> lines;
  for (size_t start = 0; start <= all.size();) {
    const size_t end = std::min(all.find(u"\r\n", start), all.size());
    std::u16string_view line = all.substr(start, end - start);
    start = end + 2;
    if (!line.starts_with(label)) continue;
    line.remove_prefix(label.size());
    const size_t blank = line.find(u' ');
    if (blank == std::u16string_view::npos || blank == 0 || blank > 2) continue;
    int level = 0;
    for (const char16_t digit : line.substr(0, blank)) level = level * 10 + (digit - u'0');
    line.remove_prefix(blank + 1);
    const size_t tagEnd = std::min(line.find(u' '), line.size());
    lines.push_back({level, line.substr(0, tagEnd), tagEnd < line.size() ? line.substr(tagEnd + 1) : std::u16string_view()});
  }
  int skipBelow = 0;  // a level whose deeper lines are left out; 0 for none
  int block = 0;      // the level of the first line of the block being written; 0 for none
  for (size_t i = 0; i < lines.size(); ++i) {
    const Kept& line = lines[i];
    if (skipBelow != 0 && line.Level > skipBelow) continue;
    skipBelow = 0;
    if (block == 0 || line.Level <= block) {
      block = line.Level;
      if (which && !which(line.Level, line.Tag)) {
        skipBelow = line.Level;
        continue;
      }
    }
    if (line.Tag == kTags<ttSOUR> && !line.Value.empty()) {
      // A source by its record's text: the value and its CONT lines, as its pointer again.
      UnicodeString source(line.Value);
      while (i + 1 < lines.size() && lines[i + 1].Level == line.Level + 1 && lines[i + 1].Tag == kTags<ttCONT>) {
        source += u"\r\n";
        source += UnicodeString(lines[++i].Value);
      }
      if (!Settings.ExportSource) {
        skipBelow = line.Level;
        continue;
      }
      texts_.WriteCitationText(line.Level, source);
      continue;
    }
    const Digits level(static_cast<uint64_t>(line.Level));
    bool family = false;
    uint32_t number = 0;
    if (GedcomLabels::IsTreePointer(line.Value, family, number)) {
      // A pointer to a record this export leaves out is not written, nor what it holds.
      const uint32_t xref = families_.KeptPointerXref(family, number);
      if (xref == 0) {
        skipBelow = line.Level;
        continue;
      }
      const std::u16string opening =
          std::u16string(level.view()) + u' ' + std::u16string(line.Tag) + (family ? u" @F" : u" @I");
      WritePointer(line.Level, opening, xref);
      continue;
    }
    if (line.Value.empty()) {
      WriteParts(line.Level, {level.view(), u" ", line.Tag});
    } else {
      WriteParts(line.Level, {level.view(), u" ", line.Tag, u" ", line.Value}, true);
    }
  }
}
