/*
 * Link-file work that needs no entry type: reporting missing links and preparing the disk file.
 */
#include "recordfiles/JoinFile.h"

#include "core/sFrmLog.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FileSystem.h"

namespace joinfile {

void ReportNotFound(const char16_t* where, const UnicodeString& name) {
  Diag::SendError(UnicodeString(where) + name + u" record niet gevonden");
  FrmLog->Write(name + u" record niet gevonden");
}

// The restore must come before the creation: once an empty file exists, this check returns early
// and never tries the copy.
void CreateWhenMissing(const UnicodeString& fileName, uint32_t entrySize) {
  if (FileSystem::FileExists(fileName) || indexfile::RestoreLeftoverCopy(fileName, entrySize)) return;
  indexfile::CreateEmptyFile(fileName);
}

}  // namespace joinfile
