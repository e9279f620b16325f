#pragma once
// The program-wide state that lives as long as the process: the match relay's endpoint, the layout
// file's path, the version text, the per-thread privacy flags and the flags the start-up sets, and
// the check for a newer final release.
//
// Settings of an open tree are not here: they belong to that tree (its `Stamboom`), so that two
// trees open at once (a conversion, a split) keep their own.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "core/ExclusiveAccess.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/GenericList.h"

class TForm;  // the window layer's form

// An entry of the open-window list: a window and the kind it is registered under.
struct Form {
  uint32_t Kind = 0;  // first, as the list's number
  TForm* Window = nullptr;

  Form() = default;
  Form(uint32_t kind, TForm* window) : Kind(kind), Window(window) {}
};

namespace nsOrvelin {

// The backup file that the backup command chose and has still to write: when the preference
// PreferencesBackup/Reindex is on, the file check and repair runs first and the backup is written
// here when the repair reports its end.
extern UnicodeString PendingBackupPath;

// The translated word "versie", a blank and the running program's version: the program log's own.
inline UnicodeString& VersionText = ::VersionText;

// Where the relay requests of the online matching are posted: the production endpoint until the
// matching client chooses, by its test preference, the production or the development one.
extern UnicodeString RelayUrl;

// The servers, as "scheme://host[:port]": settings of the layout file, with these defaults.
extern UnicodeString DownloadServer;         // the maker's download server
extern UnicodeString RelayServer;            // the match relay in production
extern UnicodeString RelayDevelopmentServer;  // a relay under development, on this machine
extern UnicodeString MatchResultServer;       // where the matching service shows its result pages
// The matching service's own address for direct requests ("https://host/"), and the key under
// which it knows this program: configuration, empty until configured.
extern UnicodeString MatchingApiServer;
extern UnicodeString MatchClientKey;
extern UnicodeString WebsiteServer;           // the maker's web site (support forum, donations); not stored
UnicodeString DownloadPageUrl();      // the page that names the newest final release
UnicodeString RelayProductionUrl();
UnicodeString RelayDevelopmentUrl();
UnicodeString SupportPageUrl();   // the maker's support forum
UnicodeString DonationPageUrl();  // the maker's donation page

// The open windows by kind: an opener looks its kind up and shows the window that is there, or
// creates one and adds it; code that must refresh an open window finds it here.
extern GenericList<Form> OpenWindows;

// The window and list layout file: the running program file's name with its extension replaced
// by ".iniprogram", in the settings folder (where this system keeps what the original kept beside
// the program file).
UnicodeString ProgramSettingsPath();

// Flags of the start-up, false until it sets them. Workers read them.
extern std::atomic<bool> HiddenSwitchActive;  // the command line holds the hidden test switch
extern std::atomic<bool> TestBuild;           // a beta that is no release candidate, or the hidden switch
extern std::atomic<bool> ReleaseCandidate;    // a release candidate (never under the hidden switch)
// Step-by-step log lines: in test builds the start-up sets it from PreferencesTest/SimulatieProduction.
inline std::atomic<bool>& TestDiagnostics = ::DebugLogging;
extern std::atomic<bool> ShowMatchMonitor;          // test builds: the matching monitor is offered
extern std::atomic<bool> Windows7OrLater;           // the system offers all the program uses
extern std::atomic<bool> SessionEnding;             // the program is ending: rebuilds and matching stop
extern std::atomic<bool> AllowRepairOfCorruptFile;  // a run-time switch of the preferences' test page
// The thread that owns the record files exclusively, 0 when none.
inline std::atomic<uint32_t>& OwnerThreadId = ::ExclusiveOwnerThread;

// The state of the online matching client: 3 when matching is not in use, 2 in the hidden test mode,
// 0 otherwise (further values are the client's own).
extern std::atomic<int> OnlineMatchingState;
constexpr int kMatchingNotInUse = 3;

// The per-thread privacy flags that the tree's privacy decisions read: each thread sets and reads
// only its own entry; an absent entry reads as false and is added. One lock serialises every use,
// since a read may insert into the shared map; only the calling thread's Find, which every privacy
// decision asks, answers without it while the map stays as that thread last saw it.
class ThreadPrivacyMap {
 public:
  bool Get(uint32_t threadId);
  void Set(uint32_t threadId, bool on);
  // The calling thread's entry.
  bool Get();
  void Set(bool on);
  // The entry as it stands, without adding one: nothing when the thread never set its flag.
  std::optional<bool> Find(uint32_t threadId);
  std::optional<bool> Find();
  // Puts an entry back to what Find answered (nothing removes the entry).
  void Restore(uint32_t threadId, std::optional<bool> previous);

 private:
  std::optional<bool> FindLocked(uint32_t threadId) const;
  void Changed() { version_.fetch_add(1, std::memory_order_release); }

  std::mutex mutex_;
  std::map<uint32_t, bool> flags_;
  // Counts the changes of the map: a thread's last answer holds while the count is the same.
  std::atomic<uint64_t> version_{1};
};
extern ThreadPrivacyMap ThreadPrivacy;
inline ThreadPrivacyMap& ThreadPrivacyFlags = ThreadPrivacy;

// Sets the calling thread's privacy flag for a scope and puts the previous state back at its end,
// also when an exception leaves the scope; a thread that had no entry has none again, so it does
// not come out of the scope with the filter explicitly off.
class ThreadPrivacyScope {
 public:
  explicit ThreadPrivacyScope(bool on);
  ~ThreadPrivacyScope();
  ThreadPrivacyScope(const ThreadPrivacyScope&) = delete;
  ThreadPrivacyScope& operator=(const ThreadPrivacyScope&) = delete;

 private:
  uint32_t threadId_;
  std::optional<bool> previous_;
};

// Whether the maker's download page announces, under the key "currentversion", a final release
// newer than the running program. Blocks while it fetches. A page that cannot be fetched, or that
// names no version or an unreadable one, answers false; nothing is shown or logged.
bool CheckNewerRelease();
// The same through `session`, which another thread may cancel to end the wait at once.
bool CheckNewerRelease(HttpSession& session);
// The comparison behind it: whether `pageText` (key=value lines) names a newer release than
// `ownVersion` ("major.minor.release.build", parts left off count as 0).
bool PageAnnouncesNewerRelease(const UnicodeString& pageText, const UnicodeString& ownVersion);

}  // namespace nsOrvelin

// The connection holder that the newer-release check and the plug-in code keep for their requests.
using InternetSession = HttpSession;
