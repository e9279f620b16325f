#pragma once
// The worker of the tree finder: walks the chosen folders (the mount points of the chosen drives),
// recognises tree files, backups and the program's own files, describes each in one row and hands
// the rows to the finder window one synchronous call at a time, so that they appear while the
// search goes on.
//
// The walk never follows a symbolic link, stays on the file system of the folder it started in and
// leaves /proc, /sys, /dev and /run alone, so that a link loop or a pseudo file system cannot keep it
// busy. Of a file that is not a tree only its first four bytes are read; a backup is never unpacked:
// the first bytes of its tree member are inflated in memory. A file or folder that cannot be read is
// passed over with a log line. Terminate() ends the walk at its next entry; the end step still runs.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Thread.h"
#include "platform/runtime/UnicodeString.h"

class TZipFile;

// One row of the finder's list, in column order.
struct FinderRow {
  UnicodeString Naam, Soort, Versie, Personen, Datum, Map;
};

// What the window asks for, taken when the search starts (the thread never reads a control).
struct FinderRequest {
  bool Stambomen = true;
  bool Veiligkopie = true;
  bool Orvelin = true;
  std::vector<UnicodeString> Mappen;  // the roots, in search order
};

// The window's side of the search; every call is made on the user-interface thread.
class FinderWindow {
 public:
  virtual ~FinderWindow() = default;
  virtual void ToonStatus(const UnicodeString& text) = 0;  // status panel 0
  virtual void ToonMap(const UnicodeString& text) = 0;     // status panel 2
  virtual void VoegRegelToe(const FinderRow& regel) = 0;
  virtual int RowCount() = 0;
  virtual void Klaar() = 0;
};

class ZoekHet : public TThread {
 public:
  // Created suspended; Start() begins the search.
  ZoekHet(FinderWindow& venster, FinderRequest opdracht);
  ~ZoekHet() override;

  // The row parts, for the window and the tests.
  static UnicodeString VersieTekst(const UnicodeString& text);
  static UnicodeString BestandsDatum(const UnicodeString& path);

 protected:
  void Execute() override;

 private:
  void Zoek();
  void ZoekMap(const UnicodeString& map, const UnicodeString& root);
  void analiseer_stamboom(const UnicodeString& file, const UnicodeString& toonMap);
  void analiseer_vk(const UnicodeString& file);
  bool AnalyseerKopie(TZipFile& zip, const UnicodeString& file);
  void analiseer_programma(const UnicodeString& file, const UnicodeString& map);
  void AddRow(const FinderRow& regel);
  void Status(const UnicodeString& text);
  void Map(const UnicodeString& text);

  FinderWindow& window_;
  FinderRequest request_;
};
