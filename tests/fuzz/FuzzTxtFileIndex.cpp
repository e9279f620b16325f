// Fuzz target of the text-pool index build: the input's first byte picks the pool (current or
// version 6), the mode, the case default and whether a text is written afterwards; the rest is the
// file. Every indexed text must be readable by id and by position, and be found again by its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Streams.h"
#include "recordfiles/TxtFile.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

UnicodeString g_path;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

UnicodeString AsText(const UnicodeString& text) { return text; }
UnicodeString AsText(const std::string& text) { return CodePage::FromCp1252(text); }

template <typename T>
void Walk(TxtFile<T>& pool) {
  const int count = static_cast<int>(pool.getCount());
  uint32_t previousId = 0;
  for (int k = 0; k < count; ++k) {
    uint32_t id = 0, link = 0, length = 0;
    const auto byId = pool.getTextByIdPos(k, id, link);
    Check(id != 0 && id >= previousId);
    previousId = id;
    pool.getText(id, &length, true);
    Check(length >= 1 && length <= pool.Size());
    const auto byText = pool.getTextByPos(k, id, false);
    Check(id != 0);
    // Found again under the list's own equality: the id of an equal text, never none.
    Check(pool.FindTextId(AsText(byText)) != 0 || AsText(byText).IsEmpty());
    pool.FindNearestId(AsText(byId));
    pool.IsLinkTarget(link);
  }
}

template <typename T>
void Exercise(uint8_t choice) {
  TxtFile<T> pool(g_path, u"Fuzz", (choice & 2) != 0);
  try {
    pool.Init(choice >> 4, (choice & 4) != 0);
  } catch (const Exception&) {
    return;
  }
  Walk(pool);
  if constexpr (std::is_same_v<T, char16_t>) {
    if ((choice & 8) == 0) return;
    // A new text (or the stored one equal to it) must survive a save and a reload.
    const uint32_t id = pool.WriteString(u"fuzz", true);
    if (id == 0) return;
    Check(pool.getText(id).EqualsIC(u"fuzz"));
    pool.flush();
    pool.close();
    pool.Init(choice >> 4, (choice & 4) != 0);
    Walk(pool);
    Check(pool.getText(id).EqualsIC(u"fuzz"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Everything the program writes (its log) stays in a folder of this run.
  g_path = UnicodeString::FromUtf8(fuzzscratch::Open("orvelin-fuzz-txt") + "/Fuzz_an.qvf");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FileSystem::DeleteFile(g_path);
  {
    TFileStream file(g_path, fmCreate);
    file.WriteBuffer(data + 1, static_cast<int64_t>(size - 1));
  }
  if (data[0] & 1) {
    Exercise<char>(data[0]);
  } else {
    Exercise<char16_t>(data[0]);
  }
  fuzzscratch::AfterInput();
  return 0;
}
