/*
 * Builds the decision; without a flag value the thread's privacy flag stays untouched.
 */
#include "settings/PrivacyDecision.h"

PrivacyDecision::PrivacyDecision(bool stop, std::optional<bool> flag) : stop_(stop) {
  if (flag) scope_.emplace(*flag);
}
