#pragma once
// The writer of OBJE structures: the object of one material record, with the optional copy of its
// file beside the GEDCOM file, and the media lines the reader kept labelled.
#include <string_view>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsFacts.h"

class GedcomExport;

class GedcomObjectWriter {
 public:
  explicit GedcomObjectWriter(GedcomExport& exporter) : x_(exporter) {}
  GedcomObjectWriter(const GedcomObjectWriter&) = delete;
  GedcomObjectWriter& operator=(const GedcomObjectWriter&) = delete;

  void WriteObject(const ARCHIVE& material);
  // Whether a material name is a web or mail address ("https://...", "mailto:...").
  static bool IsWebAddress(const UnicodeString& name);
  // A line of media that the reader kept labelled (FILE, FORM or TITL): "<level> OBJE" first when
  // it starts an object (a FILE, or the first media line after other lines: `open` false), then the
  // line below it.
  void WriteMediaLine(int level, std::u16string_view tag, std::u16string_view value, bool& open);
  void WriteMediaLine(int level, const UnicodeString& tag, const UnicodeString& value, bool& open) {
    WriteMediaLine(level, tag.view(), value.view(), open);
  }
  // The FILE of a material's stored name.
  UnicodeString ExportedFilePath(const UnicodeString& name) const;

 private:
  void CopyMaterial(const UnicodeString& name);

  GedcomExport& x_;
};
