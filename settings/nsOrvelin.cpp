/*
 * Holds the state shared by the whole process, such as server addresses, start-up flags and the
 * per-thread privacy flags, and checks for a newer release. Page addresses are joined from a
 * server variable and a fixed path at each call, so a changed server takes effect at once. A
 * privacy scope sets its thread's flag in the one shared map and puts the old state back at its
 * end. The release check fetches the download page, picks out its version line and compares that
 * with the running program's version.
 */
#include "settings/nsOrvelin.h"

#include <array>
#include <optional>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Environment.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/ProgramInfo.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/runtime/ThreadId.h"

namespace nsOrvelin {

namespace {

constexpr char16_t kRelayPath[] = u"/Movarserver.ashx";
constexpr char16_t kDownloadPagePath[] = u"/download/orvelin.qplg";
constexpr char16_t kSupportPagePath[] = u"/forum";
constexpr char16_t kDonationPagePath[] = u"/doneren";

}  // namespace

UnicodeString DownloadServer = u"https://download.orvelin.nl";
UnicodeString RelayServer = u"https://relay.orvelin.nl";
UnicodeString RelayDevelopmentServer = u"http://localhost";
UnicodeString MatchResultServer = u"https://www.myheritage.com";
UnicodeString MatchingApiServer;
UnicodeString MatchClientKey;
UnicodeString WebsiteServer = u"https://www.orvelin.nl";

UnicodeString PendingBackupPath;
GenericList<Form> OpenWindows;
// Joined once, while the globals are initialised in the order they stand here, so it must come
// after RelayServer. A later change of RelayServer does not reach it; RelayProductionUrl() builds
// the address anew from the current server.
UnicodeString RelayUrl = RelayServer + kRelayPath;

std::atomic<bool> HiddenSwitchActive{false};
std::atomic<bool> TestBuild{false};
std::atomic<bool> ReleaseCandidate{false};
std::atomic<bool> ShowMatchMonitor{false};
std::atomic<bool> Windows7OrLater{false};
std::atomic<bool> SessionEnding{false};
std::atomic<bool> AllowRepairOfCorruptFile{false};
std::atomic<int> OnlineMatchingState{0};

ThreadPrivacyMap ThreadPrivacy;

UnicodeString DownloadPageUrl() { return DownloadServer + kDownloadPagePath; }
UnicodeString RelayProductionUrl() { return RelayServer + kRelayPath; }
UnicodeString RelayDevelopmentUrl() { return RelayDevelopmentServer + kRelayPath; }
UnicodeString SupportPageUrl() { return WebsiteServer + kSupportPagePath; }
UnicodeString DonationPageUrl() { return WebsiteServer + kDonationPagePath; }

UnicodeString ProgramSettingsPath() {
  return StandardFolders::SettingsFolder() + u"/" + ChangeFileExt(ExtractFileName(Environment::ExecutablePath()), u".iniprogram");
}

bool ThreadPrivacyMap::Get(uint32_t threadId) {
  std::lock_guard lock(mutex_);
  // An existing entry is left alone; only an unknown thread gets false. That insertion counts as a
  // change, because an earlier "no entry" remembered by Find() no longer holds.
  const auto [entry, added] = flags_.try_emplace(threadId, false);
  if (added) Changed();
  return entry->second;
}

void ThreadPrivacyMap::Set(uint32_t threadId, bool on) {
  std::lock_guard lock(mutex_);
  flags_[threadId] = on;
  Changed();
}

bool ThreadPrivacyMap::Get() { return Get(CurrentThreadId()); }
void ThreadPrivacyMap::Set(bool on) { Set(CurrentThreadId(), on); }

// The caller must already hold mutex_. This does not lock by itself, since the mutex is not
// recursive and both Find methods call it from inside their own locked section.
std::optional<bool> ThreadPrivacyMap::FindLocked(uint32_t threadId) const {
  const auto found = flags_.find(threadId);
  if (found == flags_.end()) return std::nullopt;
  return found->second;
}

std::optional<bool> ThreadPrivacyMap::Find(uint32_t threadId) {
  std::lock_guard lock(mutex_);
  return FindLocked(threadId);
}

std::optional<bool> ThreadPrivacyMap::Find() {
  // The calling thread's last answer, with the map, the thread id (a forked child has a new one)
  // and the change count it came from.
  thread_local const ThreadPrivacyMap* map = nullptr;
  thread_local uint32_t thread = 0;
  thread_local uint64_t version = 0;
  thread_local std::optional<bool> answer;
  const uint32_t self = CurrentThreadId();
  // These thread-local variables serve every map, so the map's address is part of the match. Any
  // thread's change raises the count, so another thread's Set costs this one a locked lookup even
  // though its own entry is the same.
  if (map == this && thread == self && version == version_.load(std::memory_order_acquire)) return answer;
  std::lock_guard lock(mutex_);
  answer = FindLocked(self);
  // Relaxed order is enough: the count is raised only under mutex_, which is held here, so the
  // answer and the count describe the same state of the map.
  version = version_.load(std::memory_order_relaxed);
  thread = self;
  map = this;
  return answer;
}

void ThreadPrivacyMap::Restore(uint32_t threadId, std::optional<bool> previous) {
  std::lock_guard lock(mutex_);
  if (previous) {
    flags_[threadId] = *previous;
  } else {
    flags_.erase(threadId);
  }
  Changed();
}

// The members are initialised in declaration order, so threadId_ is known when Find reads the old
// state, and the body overwrites the flag only afterwards. Nested scopes each put back the state
// they met.
ThreadPrivacyScope::ThreadPrivacyScope(bool on) : threadId_(CurrentThreadId()), previous_(ThreadPrivacy.Find(threadId_)) {
  ThreadPrivacy.Set(threadId_, on);
}
ThreadPrivacyScope::~ThreadPrivacyScope() { ThreadPrivacy.Restore(threadId_, previous_); }

namespace {

// A release number as the program compares them: four parts, and whether build numbers count as
// betas, where the final build 0 comes after its betas. A version read from a program file counts
// its builds as betas; one read from a description text does not.
struct ReleaseNumber {
  std::array<int, 4> parts{};
  bool betaBuilds = false;
};

// "major.minor.release.build"; parts left off are 0. Nothing when a part is not a number (a fifth
// part makes the build "4.5", which is none).
std::optional<ReleaseNumber> ParseRelease(const UnicodeString& text, bool betaBuilds) {
  ReleaseNumber number{{}, betaBuilds};
  UnicodeString rest = text;
  for (int i = 0; i < 4 && !rest.IsEmpty(); ++i) {
    // The fourth part takes all that is left, dots included. "5.1" gives 5, 1, 0, 0, and an empty
    // text gives four zeros rather than nothing.
    const int dot = i < 3 ? rest.Pos(u".") : 0;
    const UnicodeString part = dot > 0 ? rest.SubString(1, dot - 1) : rest;
    rest = dot > 0 ? rest.SubString(dot + 1, rest.Length()) : UnicodeString();
    if (!part.TryToInt(number.parts[i]) || number.parts[i] < 0) return std::nullopt;
  }
  return number;
}

bool IsGreaterThan(const ReleaseNumber& a, const ReleaseNumber& b) {
  for (int i = 0; i < 3; ++i) {
    if (a.parts[i] != b.parts[i]) return a.parts[i] > b.parts[i];
  }
  const int buildA = a.parts[3];
  const int buildB = b.parts[3];
  const bool oneFinal = (buildA == 0) != (buildB == 0);
  if ((a.betaBuilds || b.betaBuilds) && oneFinal) return buildA == 0;
  return buildA > buildB;
}

// The keys a download page or plug-in description may hold; its first line must hold one of them.
constexpr std::array<const char16_t*, 9> kDescriptionKeys = {
    u"version", u"author", u"versionfile", u"checkautoupdate", u"pluginname",
    u"currentversion", u"orvelinversion", u"download", u"info"};

bool IsDescriptionKey(const UnicodeString& key) {
  for (const char16_t* known : kDescriptionKeys) {
    if (key == known) return true;
  }
  return false;
}

// The value of the last "currentversion" line; nothing when the text is not a description.
std::optional<UnicodeString> CurrentVersionLine(const UnicodeString& text) {
  std::optional<UnicodeString> value;
  int start = 1;
  for (int lineNumber = 0; start <= text.Length(); ++lineNumber) {
    int end = start;
    while (end <= text.Length() && text[end] != u'\n' && text[end] != u'\r') ++end;
    const UnicodeString line = text.SubString(start, end - start);
    start = end + (end <= text.Length() && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
    const int eq = line.Pos(u"=");
    const UnicodeString key = eq > 0 ? line.SubString(1, eq - 1).Trim().LowerCase() : UnicodeString();
    if (!IsDescriptionKey(key)) {
      // Foreign text, such as an HTML page, is recognised by its first line, and an empty first
      // line is refused too. Further down, unknown or blank lines are merely skipped.
      if (lineNumber == 0) return std::nullopt;
      continue;
    }
    if (key == u"currentversion") value = line.SubString(eq + 1, line.Length()).Trim();
  }
  return value;
}

}  // namespace

bool PageAnnouncesNewerRelease(const UnicodeString& pageText, const UnicodeString& ownVersion) {
  const std::optional<UnicodeString> line = CurrentVersionLine(pageText);
  if (!line) return false;
  // The page's number does not count builds as betas and the program's own does; one such side is
  // enough for IsGreaterThan to rank build 0 above the betas.
  const std::optional<ReleaseNumber> current = ParseRelease(*line, false);
  const std::optional<ReleaseNumber> own = ParseRelease(ownVersion, true);
  return current && own && IsGreaterThan(*current, *own);
}

bool CheckNewerRelease() {
  InternetSession session;
  return CheckNewerRelease(session);
}

bool CheckNewerRelease(HttpSession& session) {
  const HttpResponse page = session.Get(DownloadPageUrl());
  if (!page.IsSuccess()) return false;
  return PageAnnouncesNewerRelease(CodePage::FromCp1252(page.Body), ProgramInfo::VersionNumberText());
}

}  // namespace nsOrvelin
