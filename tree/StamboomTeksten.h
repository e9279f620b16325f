#pragma once
// The text store of a tree: the display texts and list markup of persons (StamboomTeksten.cpp), name
// particles and auto-completion (StamboomTussenvoegsels.cpp), which pool texts the records use
// (StamboomTekstgebruik.cpp), and path variables and protected text in free texts
// (StamboomPadVariabelen.cpp), and the replacement of a text in every record that names it
// (StamboomTekstVervanging.cpp). The text pools themselves are the tree's (GetTextPool).
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/runtime/Progress.h"
#include "platform/runtime/StringList.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/Records.h"
#include "recordfiles/TxtFile.h"
#include "tree/StamboomFiles.h"

class Stamboom;

// What a text replacement (StamboomTeksten::ReplaceTextId) rewrote.
struct TextReplaceResult {
  uint32_t Records = 0;  // records rewritten
  bool PersonenGewijzigd = false;
};

class StamboomTeksten {
 public:
  explicit StamboomTeksten(Stamboom& tree) : tree_(tree) {}
  StamboomTeksten(const StamboomTeksten&) = delete;
  StamboomTeksten& operator=(const StamboomTeksten&) = delete;

  // ---- The texts of the pools (StamboomTekstPools.cpp) ----
  // What windows read and store of the pools, which stay the tree's. `pool` is the kind of a text
  // pool (23-48). While the tree's pools are not open, a pool is not there: nothing is stored and
  // every answer is empty, false or 0.
  bool HasPool(orvf pool) const;
  // The stored text `id` as it stands: empty for id 0 or an unknown id.
  UnicodeString Text(orvf pool, uint32_t id) const;
  // The same, but a text that sorts as another text yields that other text.
  UnicodeString LinkedText(orvf pool, uint32_t id) const;
  // The number of stored texts.
  uint32_t Count(orvf pool) const;
  // The text at `position` in the pool's text order, with its id (and the id of the text it sorts
  // as, 0 when none); past the end the empty text, the ids untouched.
  UnicodeString TextAt(orvf pool, int position, uint32_t& id) const;
  UnicodeString TextAt(orvf pool, int position, uint32_t& id, uint32_t& sortAs) const;
  // Every stored text, in the pool's order.
  std::vector<UnicodeString> Texts(orvf pool) const;
  // The id of the stored text equal to `text` (case aside in a pool that ignores case); 0 when none.
  uint32_t FindText(orvf pool, const UnicodeString& text) const;
  // The id of the first stored text that does not sort before `text` (the last text when every
  // text does); 0 for an empty pool or text.
  uint32_t FindNearestText(orvf pool, const UnicodeString& text) const;
  // Stores a text, or finds it stored, and answers its id; 0 for an empty text or a refused write.
  // The exact form takes a stored text only when it is equal in every unit, so that a free text (a
  // note, a description) keeps its own spelling in a pool that ignores case.
  // Without `markDirty` a new text leaves the pool out of the tree's changed files.
  uint32_t StoreText(orvf pool, const UnicodeString& text, bool markDirty = true);
  uint32_t StoreExactText(orvf pool, const UnicodeString& text);
  // Gives the stored text equal to `text` (case aside in a pool that ignores case) the spelling of
  // `text`, under the same id; false when there is none, it has another length, or the write fails.
  bool Respell(orvf pool, const UnicodeString& text);
  // Deletes text `id`; the records that name it are the caller's.
  void DeleteText(orvf pool, uint32_t id);
  // Whether some text of the pool sorts as `id`, and the change of what `id` sorts as (0: as
  // itself); false when refused.
  bool IsSortAsTarget(orvf pool, uint32_t id) const;
  bool SetSortAs(orvf pool, uint32_t id, uint32_t sortAs);
  // The stored texts that begin with `typed`, case aside, in the pool's order, at most `most`;
  // none for an empty text or while the pool's auto-completion is off.
  std::vector<UnicodeString> Completions(orvf pool, const UnicodeString& typed, size_t most) const;
  // Whether the pool tells texts apart that differ in case only, and the change of that rule (the
  // flag in force afterwards).
  bool IsCaseSensitive(orvf pool) const;
  bool SetCaseSensitive(orvf pool, bool on);

  // ---- Person texts and list markup ----
  // The one-line display text of a person: name, age, the years of birth and death, and a summary
  // of partners and children ("Jan Jansen, 70, 1880-1950 (x1905-1920, 3k) "). Plain text: callers
  // that put it into HTML escape it. Empty for person number 0.
  UnicodeString GetPersoonTekst(const PERSOON_REC& persoon, bool achternaamEerst);
  // The event a person witnessed, as HTML: the principal's coloured name (escaped), the partner for
  // a relation, the date. `soort` is the witness link kind (13 to 16), `subSoort` its qualifier.
  UnicodeString GetGetuigeGebeurtenisTekst(const PERSOON_REC& hoofdpersoon, int16_t soort, int32_t subSoort,
                                           uint32_t relatieId);
  // The packed date of that event; 0 when there is none.
  uint32_t GetGetuigeGebeurtenisDatum(const PERSOON_REC& hoofdpersoon, int16_t soort, int32_t subSoort,
                                      uint32_t relatieId);
  // The fixed-width generations indicator ("1.......2", "3+......0"); "GR" without any link.
  UnicodeString GetGeneratiesTekst(uint32_t persoon, bool breed);
  // Whether the person, one of its relations or one of its facts has a note.
  bool HasNotitie(uint32_t persoon);
  // Whether any of the person's seven research marks is set.
  bool HasUitzoeken(uint32_t persoon);
  // The state icons (and, when asked, the online-match marker) the grids show before a name.
  UnicodeString GetPersoonIconenHtml(uint32_t persoon, bool metMatch);
  // The opening colour tag of a person's name; the caller closes it with "</FONT>".
  UnicodeString GetPersoonKleurHtml(const PERSOON_REC& persoon) const;
  uint32_t GetKleurKlasse(const PERSOON_REC& persoon) const { return persoon.ReferenceClass; }
  // The background colour of the online-match marker.
  UnicodeString GetMatchMarkerKleur(const PERSOON_REC& persoon) const;

  // ---- Name particles, auto-completion and text usage ----
  // Splits a leading particle ("van der Berg") or, in index order, a trailing one ("Berg van den")
  // off a surname and stores both texts. The surname id is always set; the particle id stays 0
  // when no particle was recognised.
  void SplitsTussenvoegsel(const UnicodeString& achternaam, uint32_t& achternaamId, uint32_t& tussenvoegselId);
  // The same split of texts only, and only of a particle at the start: the particle (empty when
  // none) and the rest of the surname. Nothing is stored.
  static void SplitsVoorvoegsel(const UnicodeString& achternaam, UnicodeString& achternaamRest,
                                UnicodeString& tussenvoegsel);
  // Splits the surnames of the listed persons that have no particle yet, writes those persons and
  // reads the person list again.
  void ConverteerTussenvoegsels();
  // Auto-completion on or off for the value lists that offer it.
  void SetAutoAanvullen(bool aan);
  // The ids that records of the tree refer to in the pool with that pool number (0 to 25, the
  // numbers of kTextPools): every field of every live record that can hold an id of that pool, so
  // a text outside the set is free to go. Pool 22 asks the notes tree file (SetAantekeningTeksten).
  // Throws when the answer could be partial (no notes service or an unreadable notes file, record
  // files held by another thread): it would give used texts away. Refills and answers the tree's set.
  const std::set<uint32_t>& GetGebruikteTekstIds(int poolNumber);
  // The notes subsystem's collection of the note text ids of the notes tree file; it throws when
  // the file cannot be read.
  using AantekeningTeksten = std::function<void(const Stamboom& tree, std::set<uint32_t>& ids)>;
  static void SetAantekeningTeksten(AantekeningTeksten collect);
  // Makes the list case-insensitive, unless two of its texts then become one: the list is then made
  // case-sensitive again, `tekst` names the two ("Berg en berg") and the answer is true.
  bool FindDubbeleTeksten(TxtFile<char16_t>& lijst, UnicodeString& tekst);
  // The same for a pool of the tree; false when it is not there.
  bool FindDubbeleTeksten(orvf pool, UnicodeString& tekst);
  // The display lines of a grid cell whose text lines are split by "<br />"; `tekstBreedte` measures
  // a text on the grid's canvas, `kolomBreedte` (> 0) is the column width in pixels.
  static int TelHtmlRegels(const std::function<int(const UnicodeString&)>& tekstBreedte, int kolomBreedte,
                           const UnicodeString& tekst);

  // ---- Text replacement (StamboomTekstVervanging.cpp) ----
  // The rewrite of one text id into another in every record of the tree that can hold a text of
  // the pool: the correction of a text in the value-list window, which merges it with an equal
  // text that exists already. It covers every field the text usage reads (persons, births,
  // relations, deaths, facts of every kind, sources, material and its links, groups, match
  // records), so that the old text, deleted at the end, is named by no record afterwards; texts
  // that sort as the old one sort as the new one.
  //
  // The records are written in memory mode and reach the disk in one flush. A failure part-way (a
  // refused or failed write, a failed flush) puts the tree back as it was: the files, the cached
  // persons, facts, sources and material, the sort-as links and the mode. Nothing is deleted until
  // every record has been rewritten. Throws Exception when the rewrite cannot be done whole; `old`
  // 0, `old` == `nieuw`, and the notes-tree pool (whose users are not records) are refused that way
  // too. `progress` (may be null) gets its range, steps and the line of the sort that follows a
  // change of persons; it is neither shown nor hidden here.
  TextReplaceResult ReplaceTextId(orvf pool, uint32_t old, uint32_t nieuw, IProgress* progress);

  // ---- Path variables and protected text ----
  // A free text prepared for output: protected sections ("[*" ... "*]", nested) left out (mode 0),
  // kept without their markers (1) or kept as they are (2), any other mode giving the empty text;
  // then "$MATERIAAL" and "$ORVELIN1" to "$ORVELIN4" replaced by the tree's material and alias
  // folders (GetSettings), or by nothing with `leeg`.
  UnicodeString ExpandPadVariabelen(const UnicodeString& tekst, int modus, bool leeg);
  // The files a text names through path variables (a variable, then the file part up to the next
  // double quote), as full paths in the order found. A variable without a folder names nothing, and
  // a file part that would leave its variable's folder ("..") is left out.
  std::unique_ptr<TStringList> GetPadVariabeleBestanden(const UnicodeString& tekst);

 private:
  void CollectUsedTextIds(int poolNumber, std::set<uint32_t>& ids);

  Stamboom& tree_;
  std::set<uint32_t> usedTextIds_;
};
