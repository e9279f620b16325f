#pragma once
// The writer of the HEAD record, the submitter record it points to, and the trailer.

class GedcomExport;

class GedcomHeaderWriter {
 public:
  explicit GedcomHeaderWriter(GedcomExport& exporter) : x_(exporter) {}
  GedcomHeaderWriter(const GedcomHeaderWriter&) = delete;
  GedcomHeaderWriter& operator=(const GedcomHeaderWriter&) = delete;

  void WriteHeader();
  void WriteTrailer();

 private:
  void WriteSubmitter();

  GedcomExport& x_;
};
