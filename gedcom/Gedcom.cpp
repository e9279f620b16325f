#include "gedcom/Gedcom.h"

#include <exception>
#include <utility>

#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "tree/Stamboom.h"
#include "tree/StamboomRelaties.h"

Gedcom::Gedcom() = default;

bool Gedcom::Import(Stamboom* tree, ProgressCallback onProgress, LogCallback onLog, StatusCallback onStatus,
                    uint32_t firstPersonNo) {
  if (!tree) return false;
  if (onLog) onLog(u"Initialiseer GEDCOM-import", 0);
  GedcomTags::Load();
  Boom = tree;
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
    ProcessFile();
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
