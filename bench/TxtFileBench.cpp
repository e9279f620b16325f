// Opening a tree builds the indexes of its 26 text pools; the surname pool of a large tree is the
// biggest. Builds a pool of 100,000 different surnames and times Init in both modes, and the
// appending of new texts to it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/FileSystem.h"
#include "recordfiles/TxtFile.h"

namespace {

// Appends the low byte first, whatever the byte order of the machine: 258 becomes the bytes 02 01
// 00 00.
void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
}

// Joins two to four parts and a number from 0 to 999, then capitalises the first character;
// SubString counts from 1. The parts "van" and "dam" with 42 give "Vandam42". Results can repeat,
// so callers append a counter.
UnicodeString Surname(std::mt19937& random) {
  static const char16_t* const kParts[] = {u"jan",  u"sen",  u"de",   u"vries", u"bak",  u"ker", u"van",
                                           u"dam",  u"berg", u"hof",  u"stra",  u"ma",   u"é",   u"ij",
                                           u"meer", u"wijk", u"kamp", u"huis",  u"veld", u"Ö"};
  UnicodeString name;
  const int parts = 2 + static_cast<int>(random() % 3);
  for (int k = 0; k < parts; ++k) name += kParts[random() % 20];
  name += IntToStr(random() % 1000);
  return name.SubString(1, 1).UpperCase() + name.SubString(2, name.Length() - 1);
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main() {
  const UnicodeString folder = UnicodeString::FromUtf8(
      std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/orvelin-txtbench");
  FileSystem::DeleteTree(folder);
  FileSystem::ForceFolders(folder);
  const UnicodeString path = folder + u"/Boom_an.qvf";

  constexpr uint32_t kTexts = 100'000;
  // The fixed seed repeats the same names and the same shuffle on each run, which keeps timings
  // comparable.
  std::mt19937 random(7);
  std::vector<uint32_t> ids(kTexts);
  for (uint32_t k = 0; k < kTexts; ++k) ids[k] = k + 1;
  // The ids 1 to 100,000 are each used once but out of order, so a record's position in the file
  // says nothing about its id.
  std::shuffle(ids.begin(), ids.end(), random);
  std::string bytes;
  for (uint32_t k = 0; k < kTexts; ++k) {
    const UnicodeString text = Surname(random) + IntToStr(k);
    PutU32(bytes, k == 0 ? 0x07E3C1B0 : 0x07E3C1B2);
    PutU32(bytes, ids[k]);
    PutU32(bytes, 0);
    // The length is in bytes and includes the two-byte terminator: nine characters give 2 * 9 + 2
    // = 20. It must match what the next two appends write.
    PutU32(bytes, static_cast<uint32_t>(2 * text.Length() + 2));
    bytes += text.ToUtf16LE();
    bytes += std::string(2, '\0');
  }
  FileSystem::WriteFileAtomic(path, bytes);

  for (bool direct : {false, true}) {
    // Constructed per pass and destroyed at its end, before the next mode opens the same file;
    // only Init is timed.
    TxtFile<char16_t> pool(path, u"Achternaam", direct);
    const auto start = std::chrono::steady_clock::now();
    pool.Init(1, false);
    std::printf("Init %s mode, %u texts, %u bytes: %.0f ms\n", direct ? "direct" : "memory", pool.getCount(),
                pool.Size(), Milliseconds(start));
  }
  TxtFile<char16_t> pool(path, u"Achternaam", false);
  pool.Init(1, false);
  const auto start = std::chrono::steady_clock::now();
  // No name part contains an "x", so a text such as "Vandam42x7" cannot equal one in the pool, and
  // the counter after it keeps the new texts apart. Each write therefore adds a text.
  for (int k = 0; k < 10'000; ++k) pool.WriteString(Surname(random) + u"x" + IntToStr(k), true);
  std::printf("10,000 new texts in memory mode: %.0f ms\n", Milliseconds(start));
  FileSystem::DeleteTree(folder);
  return 0;
}
