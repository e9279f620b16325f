#pragma once
// The tree side of the matching client: the request text of a person (what the queue sends) and
// the taking over of an answer into the person's stored match record, value adds and flags.
#include <cstdint>
#include <functional>
#include <vector>

#include "matching/MatchRecords.h"
#include "platform/runtime/UnicodeString.h"

class Stamboom;
class PersonComplete;
struct FEIT;
struct HUWELIJK;
struct PERSOON_REC;

// One event of a person (kind 0) or of a couple (kind 1) on its way into the request.
struct MMAPIEvent {
  int32_t Kind = -1;  // -1 not filled
  UnicodeString EventType;
  UnicodeString Header;  // facts only
  uint32_t Date = 0;
  uint32_t EndDate = 0;  // facts only; it decides whether "date" is written, never written itself
  uint32_t Place = 0;    // _pl
};

// The names of one person as the service wants them.
struct MMAPINames {
  UnicodeString FirstName;
  UnicodeString NickName;
  UnicodeString LastName;
  UnicodeString MarriedLastName;  // nothing fills it
  UnicodeString FatherLastName;
  UnicodeString HusbandLastName;

  bool HasLastName() const {
    return !LastName.IsEmpty() || !MarriedLastName.IsEmpty() || !FatherLastName.IsEmpty() || !HusbandLastName.IsEmpty();
  }
  bool HasGivenName() const { return !FirstName.IsEmpty() || !NickName.IsEmpty(); }
};

class objMatchAPI {
 public:
  explicit objMatchAPI(Stamboom* tree) : tree_(tree) {}

  // The request text of the proband with the publishable close family (the queue keeps its UTF-8).
  UnicodeString BuildRequest(PersonComplete& proband);
  // The names of the person; relatives that the online privacy rule withholds give no names.
  void GetNames(uint32_t persoon, MMAPINames& names);
  // Moves a trailing prefix word ("van", "van der") from the first names to the last name.
  static void MovePrefix(MMAPINames& names, const UnicodeString& prefix);
  // "12 MAR 1898", "ABT 1750", "BEF JUN 1802", "44 BC"; empty for no date.
  static UnicodeString DateText(uint32_t packedDate);
  // "<GUID>-<person number>".
  UnicodeString IndividualId(uint32_t persoon) const;

  // A token answer renews the window's token; an error or a missing answer leaves it.
  void VerwerkToken(const MyHeritageMatchComplete* answer, MyHeritageAccessToken& token);
  // A match answer for the person (reason as queued). Monitor lines go to `monitor` when given.
  void VerwerkResultaat(const MyHeritageMatchComplete* answer, uint32_t persoon, int reden,
                        const std::function<void(const UnicodeString&)>& monitor = {});
  // Whether `a` holds a value add that `b` lacks; the "all" section and, for a person with photos,
  // the photo items do not count.
  static bool HasNewValueAdd(const std::vector<MyHeritageValueAdd>& a, const std::vector<MyHeritageValueAdd>& b,
                             bool hasPhotos);
  // The person's searched, error and wait marks, match count and value-add score.
  void SetPersoonMatchStatus(uint32_t persoon, int32_t matches, int32_t score, bool error, bool wait);
  // A stored answer is replaced only by one that differs in these fields.
  static bool SameMatch(const MyHeritageMatch& a, const MyHeritageMatch& b);
  static bool SameValueAdd(const MyHeritageValueAdd& a, const MyHeritageValueAdd& b);

 private:
  bool HasPhotos(uint32_t persoon);
  bool Publishable(uint32_t persoon);
  UnicodeString Pool(int kind, uint32_t id) const;
  // Facts for the proband only, the couple's relation record for a spouse only.
  UnicodeString PersonJson(const UnicodeString& relation, const PERSOON_REC& person, const std::vector<FEIT>* facts,
                           const HUWELIJK* couple, bool proband);
  void AddPersonEvents(const PERSOON_REC& person, std::vector<MMAPIEvent>& events);
  void AddFactEvents(const std::vector<FEIT>& facts, std::vector<MMAPIEvent>& events);
  static void AddFamilyEvents(const HUWELIJK& couple, std::vector<MMAPIEvent>& events);
  // Drops the empty events; "" when none is left, else the array ("events" or "family_events").
  UnicodeString EventsJson(std::vector<MMAPIEvent>& events, bool moreFollows);
  UnicodeString PicturesJson(uint32_t persoon);
  // A text of the tree with its protected parts handled as the report preference says.
  UnicodeString HeaderText(const UnicodeString& text);
  void KeepServerErrorTime(uint32_t persoon, const MyHeritageMatch& answer);

  Stamboom* tree_;
};
