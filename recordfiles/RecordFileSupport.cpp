#include "recordfiles/RecordFileSupport.h"

#include <string>

#include "core/MessageBoxes.h"
#include "core/libFile.h"
#include "core/libWorkFiles.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Thread.h"
#include "recordfiles/FaultInjection.h"

namespace RecordFileSupport {

void LogLine(const UnicodeString& text) { FrmLog->Write(text); }

void SetAttributes(const UnicodeString& path, uint32_t attributes) { SetFileAttributesLogged(path, attributes); }

UnicodeString MessageOf(const std::exception& e) {
  if (const auto* own = dynamic_cast<const Exception*>(&e)) return own->Message;
  return UnicodeString::FromUtf8(e.what());
}

void ReportOpenFailure(const UnicodeString& title, const std::exception& e, const UnicodeString& fileName,
                       const UnicodeString& displayName) {
  Diag::SendException(title, e);
  // The folder that holds the tree: the parent of the work folder.
  const UnicodeString treeFolder = ExtractParentFolder(ExtractParentFolder(fileName));
  const UnicodeString text = GetOpenErrorText(fileName, displayName, treeFolder);
  if (IsMainThread()) {
    ShowError(text);
    return;
  }
  LogLine(text);
  Diag::SendError(text);
}

namespace {
thread_local AtomicFileSet* stagingSet = nullptr;
}  // namespace

StagedReplacements::StagedReplacements(AtomicFileSet& set) : outer_(stagingSet) { stagingSet = &set; }

StagedReplacements::~StagedReplacements() { stagingSet = outer_; }

bool IsStaged(const UnicodeString& fileName) { return stagingSet && stagingSet->Holds(fileName); }

bool ImageNeedsWriting(const UnicodeString& fileName, bool unsaved, int64_t size) {
  return unsaved || FileSystem::FileSize(fileName) != size;
}

bool ReplaceWithCopy(const UnicodeString& fileName, const UnicodeString& copySuffix, std::string_view head,
                     std::string_view tail, const char* faultName, std::function<void()> abandoned) {
  if (IsStaged(fileName)) {
    // The copy carries the marks of a written record file already, so that the commit's rename
    // is all that is left to do.
    const UnicodeString copy = stagingSet->Stage(fileName, head, tail);
    SetAttributes(copy, kReadOnlyArchive);
    if (abandoned) stagingSet->OnAbandon(std::move(abandoned));
    FaultPoint((std::string(faultName) + "-copy-written").c_str());
    return false;
  }
  const UnicodeString copy = fileName + copySuffix;
  FileSystem::WriteFileDurable(copy, head, tail);
  FaultPoint((std::string(faultName) + "-copy-written").c_str());
  if (!FileSystem::MoveFileReplacing(copy, fileName)) {
    const UnicodeString reason = FileSystem::LastErrorText();
    FileSystem::DeleteFile(copy);
    throw EWriteError(u"Kan bestand niet hernoemen: " + copy + u" (" + reason + u")");
  }
  FaultPoint((std::string(faultName) + "-renamed").c_str());
  // The contents are in place; only the durability of the rename is in doubt.
  if (!FileSystem::SyncFolder(ExtractParentFolder(fileName))) {
    LogLine(fileName + u": " + FileSystem::LastErrorText());
  }
  return true;
}

}  // namespace RecordFileSupport
