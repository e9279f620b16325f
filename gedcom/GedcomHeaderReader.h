#pragma once
// The reader of the header (logged, the program remembered) and of the records the import does
// not take (SUBM, SUBN, REPO), which it steps over.
class GedcomContext;

class GedcomHeaderReader {
 public:
  explicit GedcomHeaderReader(GedcomContext& context) : c_(context) {}
  GedcomHeaderReader(const GedcomHeaderReader&) = delete;
  GedcomHeaderReader& operator=(const GedcomHeaderReader&) = delete;

  // The header and its SOUR and GEDC structures.
  void ReadHeader();
  void ReadHeaderSource();
  void ReadHeaderGedc();
  void SkipRecord();

 private:
  GedcomContext& c_;
};
