#pragma once
// The online-match store of a tree: the stored answers of the online matching service per person
// (match records and their value-adds, in the match files of the tree), the queue of persons whose
// data must be sent, the hint text and result page of a person's answers, and the reset that wipes
// all of it (StamboomMatches.cpp). The queue lives in memory only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/Records.h"
#include "tree/RecordReader.h"
#include "tree/Stamboom.h"

// Why a person is queued for an online match request.
namespace MatchReden {
inline constexpr int Geen = 0;
inline constexpr int Handmatig = 1;     // asked by hand; the queue decides as for any other
inline constexpr int Eerste = 2;        // the first request for the person
inline constexpr int Gewijzigd = 3;     // the person's data changed
inline constexpr int Verlopen = 4;      // the stored answer is due for renewal
inline constexpr int Instellingen = 5;  // the search settings changed since the last request
inline constexpr int Geforceerd = 6;
}  // namespace MatchReden

// One person waiting to be sent to the online matching service (in memory only).
struct MatchVerzoek {
  uint32_t Persoon = 0;
  bool InBehandeling = false;  // set by the sender while the request is under way
  int16_t Koppeling = 0;       // 0 the person itself, 1 partner, 2 parent, 3 child, 6 family
  uint32_t Teller = 0;         // the queue's change counter when the entry was added
  objDatetime DatumTijd;       // when the request is due
  int Reden = MatchReden::Geen;
  UnicodeString Tekst;    // the person's display text
  std::string Verzoek;    // the request text, UTF-8
  UnicodeString Sleutel;  // lowercase hexadecimal MD5 of the request text
};

class StamboomMatches {
 public:
  explicit StamboomMatches(Stamboom& tree) : tree_(tree) {}
  StamboomMatches(const StamboomMatches&) = delete;
  StamboomMatches& operator=(const StamboomMatches&) = delete;

  // The stored match record of the person and kind, or an empty one (person number 0) when there
  // is none or its slot is deleted.
  MyHeritageMatch GetMatches(uint32_t persoon, uint32_t soort);
  // Adds the record unless its person and kind have one; true also then. False when it cannot be
  // stored (nothing is left behind).
  bool AddMatch(const MyHeritageMatch& match, bool markeer);
  // Rewrites the stored record of the person and kind when it differs; false when there is none.
  bool SaveMatch(const MyHeritageMatch& match, bool markeer);
  // The record with its value-adds; false when the person and kind have none.
  bool DeleteMatch(const MyHeritageMatch& match, bool markeer);
  // The live value-adds of the match's person and kind of one match type (0: every type).
  std::vector<MyHeritageValueAdd> GetValueAdds(const MyHeritageMatch& match, int32_t matchType);
  // False when it cannot be stored (nothing is left behind).
  bool AddValueAdd(const MyHeritageValueAdd& valueAdd, bool markeer);
  // False when the person and kind have none.
  bool DeleteValueAdds(const MyHeritageMatch& match, bool markeer);
  // The translated label of a value-add's data item; "Onbekend" for an unknown code.
  static UnicodeString GetValueAddFactorNaam(int32_t factor);

  // What the queue needs of the online matching client and the main window. Without them no person
  // can be prepared for a request and nothing is sent.
  struct MatchService {
    // Prepares the person's request data; false when the person cannot be matched.
    std::function<bool(Stamboom& tree, uint32_t persoon)> Prepare;
    // The request text of the person (built from the person's complete record).
    std::function<UnicodeString(Stamboom& tree, uint32_t persoon)> RequestText;
    // The main window's steps that send the next queued entry: directly, or through the relay.
    std::function<void()> SendNextDirect;
    std::function<void()> SendNextViaRelay;
  };
  static void SetMatchService(MatchService service);

  // Queues the person (with `koppeling`, why: 0 itself, else the link kind that brought it in);
  // true when the queue changed.
  bool AddMatchWachtrij(uint32_t persoon, int reden, int16_t koppeling, bool force);
  // Queues the person, its parents, partners, children and brothers and sisters.
  void MarkeerVoorMatch(uint32_t persoon, int reden, bool force);
  // Fills the entry and decides whether a request is needed (the entry then has its reason).
  bool BereidMatchVoor(MatchVerzoek& verzoek, int reden, bool force);
  // The 1-based place of the person's first entry; 0 when it is not queued.
  int GetMatchWachtrijPositie(uint32_t persoon) const;
  // Hands the next request to the main window, unless one is under way.
  void ProcessMatchWachtrij();
  // Empties the queue and switches online matching off for the rest of this opening (the close).
  void StopOnlineMatching();
  // Lets the queue take persons again (online matching switched back on in the preferences).
  void OpenMatchWachtrij() { onlineMatchingActive_ = true; }
  // The queue in order; the sender sets an entry's in-progress flag and takes it out when done.
  std::vector<MatchVerzoek>& GetMatchWachtrij() { return matchWachtrij_; }
  // Raised whenever the queue changes (once for a whole marking).
  uint32_t GetMatchWachtrijTeller() const { return matchTeller_; }
  // The settings word that a request made now records: match type, asked statuses, confidence.
  static uint32_t GetMatchSettings();

  // The hint text of the person's stored results, with the heading when asked.
  UnicodeString GetOnlineZoekresultaatTekst(uint32_t persoon, bool header);
  // The address of the result page of a stored match; empty when it has no request key.
  UnicodeString GetOnlineZoekresultaatUrl(const MyHeritageMatch& match);
  // Opens the result page of the person's match in the browser, when it lies on the configured
  // result server (the prefix comes from the tree file, which anyone may have made).
  bool OpenOnlineZoekresultaat(uint32_t persoon);
  // Switches online matching off and wipes the online-match data of every person and the files.
  bool ResetOnlineMatching();

  // Whether the queue takes persons: from the opening of the tree until matching is stopped.
  bool IsOnlineMatchingActive() const { return onlineMatchingActive_; }

  // ---- Reading what is stored (every change goes through the methods above) ----
  const IndexFile<MyHeritageMatchIndex>& Index() const { return tree_.fileMatchIdx; }
  const IndexFile<MyHeritageValueAddIndex>& ValueIndex() const { return tree_.fileMatchValueIdx; }
  RecordReader<MyHeritageMatch> MatchRecords() const { return RecordReader<MyHeritageMatch>(tree_.fileMatch); }
  RecordReader<MyHeritageValueAdd> ValueRecords() const {
    return RecordReader<MyHeritageValueAdd>(tree_.fileMatchValue);
  }

  // For the other stores: the person's match records and value-adds go with the person; the other
  // person of a link that goes with a removed person is queued.
  void DeleteMatchesOf(uint32_t persoon);
  void QueueRelativeOfRemoved(const RELATIE_IDX& link);
  // For the tree's close: empties the queue without counting a change, and stops the queueing.
  void ClearOnClose() {
    onlineMatchingActive_ = false;
    matchWachtrij_.clear();
  }

 private:
  Stamboom& tree_;
  std::vector<MatchVerzoek> matchWachtrij_;
  uint32_t matchTeller_ = 0;
  bool markingForMatch_ = false;
  bool onlineMatchingActive_ = false;
};
