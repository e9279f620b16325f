/*
 * Keeps one integer per tree under a single registry key, reading it back when asked. An empty
 * path is ignored, and an Exception is logged and goes no further, so the caller carries on
 * without a remembered person.
 */
#include "treefiles/LastViewedPerson.h"

#include "core/Md5.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Registry.h"
#include "tree/Stamboom.h"

namespace LastViewedPerson {

namespace {

constexpr char16_t kKey[] = u"\\Software\\Kolvinger\\Orvelin\\LastViewed";

// A path may hold any character; its digest is a value name the store always keeps.
UnicodeString ValueName(const UnicodeString& containerPath) { return Md5Hex(containerPath.ToUtf8().c_str()); }

}  // namespace

uint32_t Recall(const UnicodeString& containerPath) {
  if (containerPath.IsEmpty()) return 0;
  try {
    TRegistry registry;
    const UnicodeString name = ValueName(containerPath);
    // False keeps a mere look-up from creating the key; a missing key or value ends here, before
    // ReadInteger.
    if (!registry.OpenKey(kKey, false) || !registry.ValueExists(name)) return 0;
    return static_cast<uint32_t>(registry.ReadInteger(name));
  } catch (const Exception& e) {
    Stamboom::Log(u"Laatst getoonde persoon: [FOUT] " + e.Message);
    return 0;
  }
}

void Remember(const UnicodeString& containerPath, uint32_t person) {
  if (containerPath.IsEmpty()) return;
  try {
    TRegistry registry;
    const UnicodeString name = ValueName(containerPath);
    if (person == 0) {
      if (registry.OpenKey(kKey, false)) registry.DeleteValue(name);
      return;
    }
    // A number above 0x7FFFFFFF is stored negative: 0x80000001 goes in as -2147483647, and the
    // cast in Recall turns it back.
    if (registry.OpenKey(kKey, true)) registry.WriteInteger(name, static_cast<int>(person));
  } catch (const Exception& e) {
    Stamboom::Log(u"Laatst getoonde persoon: [FOUT] " + e.Message);
  }
}

}  // namespace LastViewedPerson
