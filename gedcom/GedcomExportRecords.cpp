// The NOTE records of the GEDCOM writer, the fields of a source text and a text as the export
// writes it.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/libFile.h"
#include "gedcom/GedcomExport.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StandardFolders.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"

UnicodeString GedcomExport::Filtered(const UnicodeString& text) {
  return Tree ? Tree->Teksten().ExpandPadVariabelen(text, SecretTextMode, false) : text;
}

void GedcomExport::WriteNotes() {
  for (const auto& [number, text] : InNumberOrder(Notes)) {
    WriteParts(0, {u"0 @N", Digits(number).view(), u"@ NOTE"});
    const UnicodeString note = text->IsEmpty() ? NoteText(number) : *text;
    WriteParts(0, {u"1 CONC ", note.view()}, true);
    StepProgress();
    FlushBlock();
  }
  Notes.clear();
}
