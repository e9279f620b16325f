#pragma once
// What the privacy question before a publication decided, and the callers' fixed questions. The
// decision holds the calling thread's privacy flag while the caller keeps it; the dialog that asks
// lives one floor up (settings/dialogs/sDlgPrivacyFilter.h), so that commands below the windows
// can hold a decision that their window host asked for.
#include <optional>

#include "settings/nsOrvelin.h"

// What the question decided. Stop: the caller must not publish. Otherwise the thread's flag holds
// the answer (Ja: the filter applies) until this object is destroyed. Not copyable or movable:
// keep it in a local for the length of the publication.
class PrivacyDecision {
 public:
  PrivacyDecision(bool stop, std::optional<bool> flag);
  PrivacyDecision(const PrivacyDecision&) = delete;
  PrivacyDecision& operator=(const PrivacyDecision&) = delete;

  bool Stop() const { return stop_; }

 private:
  bool stop_;
  std::optional<nsOrvelin::ThreadPrivacyScope> scope_;
};

// The three fixed questions of the callers.
inline constexpr const char16_t* kPrivacyReportQuestion =
    u"Het privacyfilter is actief. Daardoor worden mogelijk niet alle gegevens in het rapport opgenomen. Moet bij "
    u"het maken van het rapport rekening gehouden worden met het privacyfilter?";
inline constexpr const char16_t* kPrivacyGedcomQuestion =
    u"Het privacyfilter is actief. Daardoor worden mogelijk niet alle gegevens in het GEDCOM-bestand opgenomen. "
    u"Moet bij het maken van het GEDCOM-bestand rekening gehouden worden met het privacyfilter?";
inline constexpr const char16_t* kPrivacySplitQuestion =
    u"Het privacyfilter is actief. Daardoor worden mogelijk niet alle gegevens in de af te splitsen stamboom "
    u"opgenomen. Moet bij het maken van de af te splitsen stamboom rekening gehouden worden met het privacyfilter?";
