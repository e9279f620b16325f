// The NOTE records of the GEDCOM writer, the fields of a source text and a text as the export
// writes it.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/libFile.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomTags.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StandardFolders.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"

using GedcomTags::kLine;
using GedcomTags::kPart;

UnicodeString GedcomExport::Filtered(const UnicodeString& text) {
  return Tree ? Tree->Teksten().ExpandPadVariabelen(text, SecretTextMode, false) : text;
}

void GedcomExport::WriteNotes() {
  for (const auto& [number, text] : InNumberOrder(Notes)) {
    WriteParts(0, {u"0 @N", Digits(number).view(), kPart<ttNOTE, u"@ ">});
    const UnicodeString note = text->IsEmpty() ? NoteText(number) : *text;
    WriteParts(0, {kLine<1, ttCONC, u" ">, note.view()}, true);
    StepProgress();
    FlushBlock();
  }
  Notes.clear();
}
