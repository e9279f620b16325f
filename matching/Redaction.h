#pragma once
// Credentials never reach a log, the monitor or an error text: every text about a request passes
// through here first.
#include <string>
#include <vector>

#include "platform/runtime/UnicodeString.h"

// The text with the values of the JSON keys "client_key" and "bearer_token", of the query key
// "bearer_token" and of an "Authorization" header replaced by asterisks, and every occurrence of
// one of `secrets` (texts of at least four characters) as well.
std::string RedactSecrets(const std::string& text, const std::vector<std::string>& secrets = {});
UnicodeString RedactSecrets(const UnicodeString& text, const std::vector<std::string>& secrets = {});
