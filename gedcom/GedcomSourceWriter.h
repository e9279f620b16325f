#pragma once
// The writer of SOUR and REPO records: one record per cited source, its fields as the reader
// labelled them, the repositories they name, and the fields of a citation under its SOUR line.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime/UnicodeString.h"

class GedcomExport;

class GedcomSourceWriter {
 public:
  explicit GedcomSourceWriter(GedcomExport& exporter) : x_(exporter) {}
  GedcomSourceWriter(const GedcomSourceWriter&) = delete;
  GedcomSourceWriter& operator=(const GedcomSourceWriter&) = delete;

  // A source text's lines as the reader labelled them; lines without a label continue the field
  // before them, and lines before the first label are the record's text. Tag and value are views
  // into the text (a value of several lines is one stretch of it, line breaks included).
  struct SourceField {
    enum Kinds { Text, RecordTag, Repository, CallNumber, RepositoryNote, CitationTag, DataDate, DataText, RecordMedia, CitationMedia } Kind;
    std::u16string_view Tag;
    std::u16string_view Value;
  };
  static std::vector<SourceField> SourceFields(const UnicodeString& text);
  void WriteSources();
  // The REPO records the SOUR records named, one per repository text: its first line is the NAME,
  // the others a NOTE (the reader joins them again).
  uint32_t RepositoryNumber(std::u16string_view text);
  void WriteRepositories();
  // PAGE, QUAY, DATA and notes of a citation, under its "<level> SOUR" line.
  void WriteCitationFields(const UnicodeString& text, int level = 2);

 private:
  void WriteSourceFields(const UnicodeString& text);
  void WriteDerivedTitle(const std::vector<SourceField>& fields);
  // The first line of a text, without the blanks around it.
  static std::u16string_view FirstLineOf(std::u16string_view text);

  GedcomExport& x_;
};
