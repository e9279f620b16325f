#include "gedcom/Gedcom.h"

#include <exception>
#include <set>
#include <utility>

#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFiles.h"
#include "tree/StamboomTeksten.h"
#include "tree/StamboomRelaties.h"

Gedcom::Gedcom() = default;

bool Gedcom::Import(Stamboom* tree, ProgressCallback onProgress, LogCallback onLog, StatusCallback onStatus,
                    uint32_t firstPersonNo) {
  if (!tree) return false;
  if (onLog) onLog(u"Initialiseer GEDCOM-import", 0);
  GedcomTags::Load();
  Tree = tree;
  OnProgress = std::move(onProgress);
  OnLog = std::move(onLog);
  OnStatus = std::move(onStatus);
  NextPersonNo = firstPersonNo;
  Log(u"Initialiseer GEDCOM-import gereed", 0);

  bool imported = false;
  try {
    CheckCharacterSet();
    CheckFile();
    const bool checked = State != 2;
    const std::vector<uint32_t> highest = HighestTextIds();
    ProcessFile();
    DropUnusedImportTexts(highest);
    LogUnknownCounts();
    imported = checked && State != 2;
  } catch (const std::exception& e) {
    Diag::SendException(u"Gedcom::Import", e);
    const auto* known = dynamic_cast<const Exception*>(&e);
    Log(known ? known->Message : UnicodeString::FromUtf8(e.what()), 1);
    Log(u"Het importeren van de GEDCOM is gestopt op regel " + IntToStr(Cursor), 1);
  }
  Reset();
  return imported;
}

namespace {

// The pools whose unused texts the import takes away again. A source record's text stays although
// no field names it: the export finds it in a citation's text and writes the record once.
bool IsCleanedPool(const TextPoolKind& kind) {
  return kind.Kind != orvfAantekening && kind.Kind != orvfMatchUrlPrefix && kind.Kind != orvfBronTekst;
}

}  // namespace

std::vector<uint32_t> Gedcom::HighestTextIds() const {
  std::vector<uint32_t> highest;
  for (const TextPoolKind& kind : kTextPools) {
    const TxtFile<char16_t>* pool = Tree->GetTextPool(kind.Kind);
    uint32_t id = 0;
    uint32_t link = 0;
    if (pool && pool->getCount() > 0) pool->getTextByIdPos(static_cast<int>(pool->getCount()) - 1, id, link);
    highest.push_back(id);
  }
  return highest;
}

void Gedcom::DropUnusedImportTexts(const std::vector<uint32_t>& highest) {
  for (size_t k = 0; k < kTextPools.size() && k < highest.size(); ++k) {
    const TextPoolKind& kind = kTextPools[k];
    TxtFile<char16_t>* pool = Tree->GetTextPool(kind.Kind);
    if (!pool || !IsCleanedPool(kind)) continue;
    std::vector<uint32_t> candidates;
    std::set<uint32_t> targets;
    for (uint32_t pos = 0; pos < pool->getCount(); ++pos) {
      uint32_t id = 0;
      uint32_t link = 0;
      pool->getTextIdLinkByPos(static_cast<int>(pos), id, link);
      if (link != 0) targets.insert(link);
      // An alias (a text with a link) is the import's on purpose: it stays.
      if (id > highest[k] && link == 0) candidates.push_back(id);
    }
    if (candidates.empty()) continue;
    std::set<uint32_t> used;
    try {
      used = Tree->Teksten().GetGebruikteTekstIds(static_cast<int>(kind.PoolNumber));
    } catch (const std::exception& e) {
      Diag::SendException(u"Gedcom::DropUnusedImportTexts", e);
      return;  // the users cannot be known: nothing is removed
    }
    for (const uint32_t id : candidates) {
      if (!used.contains(id) && !targets.contains(id)) pool->DeleteId(id, true);
    }
  }
}

void Gedcom::Reset() {
  if (OnProgress) OnProgress(0, 0);
  ResetRun();
  names_.Reset();
  individual_.Reset();
}

void Gedcom::ReadRecord() {
  if (!HandlerFits(Current.Handler)) {
    IgnoreStructure();
    return;
  }
  // The structures of the record fill a record of its kind.
  if (Current.IsRecord) RecordKind = Current.Type;
  switch (Current.Handler) {
    case ghHeader: header_.ReadHeader(); break;
    case ghIndividual: individual_.ReadIndividual(); break;
    case ghFamily: family_.ReadFamily(); break;
    case ghSkipRecord: header_.SkipRecord(); break;
    // A structure outside a record has no record to fill.
    default: IgnoreStructure(); break;
  }
  RecordKind = 0;
}
