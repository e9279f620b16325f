// Fuzz target of the GEDCOM reader: the input's first byte picks the decoding the text-file reader
// would have reported and the options; the rest is the file. The check pass must keep every line
// inside the text, the line cursor must walk every line with the text readers, and a whole import
// must end with the reader reset. Everything happens in memory: one tree, opened empty in memory
// mode, is put back to that state after the walk and after the import without a file call.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/libTextFile.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomTags.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Exception.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tree/Stamboom.h"
#include "tree/TreeMemoryReset.h"

namespace {

// Never destroyed at exit: closing a tree logs, and the log's statics may be gone by then.
Stamboom* g_tree = nullptr;
// The freshly opened empty tree, put back after every input without a file call: each run then
// meets the same empty tree, and the sorts at the end of an import see that run's records only.
TreeMemoryReset* g_empty = nullptr;

// Memory mode: the runs change the tree in memory only.
void OpenTree(const UnicodeString& path) {
  g_tree = new Stamboom(nullptr, false);
  if (!g_tree->Open(path, false)) std::abort();
  g_empty = new TreeMemoryReset(*g_tree);
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

std::u16string Decode(std::string_view bytes, int encoding) {
  switch (encoding) {
    case teUtf8:
    case teUtf8NoBom: return UnicodeString::FromUtf8(bytes).ToU16();
    case teUtf16BE: return UnicodeString::FromUtf16BE(bytes).ToU16();
    case teUtf16LE: return UnicodeString::FromUtf16LE(bytes).ToU16();
    default: return CodePage::FromCp1252(bytes).ToU16();
  }
}

bool Inside(std::u16string_view view, const char16_t* text, uint32_t length) {
  return !view.data() || (view.data() >= text && view.data() + view.size() <= text + length);
}

// The check pass, then every line through the cursor and the readers that the handlers share.
void Walk(std::u16string text, int encoding, uint8_t options) {
  Gedcom reader;
  reader.SetText(text.data(), static_cast<uint32_t>(text.size()), encoding);
  reader.Tree = g_tree;
  reader.UnknownToNote = (options & 0x10) != 0;
  try {
    reader.CheckCharacterSet();
    reader.CheckFile();
  } catch (const Exception&) {
    return;
  }
  for (uint32_t k = 0; k < reader.Lines.size(); ++k) {
    const GedcomLine line = reader.Lines[k];
    Check(Inside(line.Value, reader.Text, reader.Length));
    Check(Inside(line.Pointer, reader.Text, reader.Length));
    Check(Inside(line.TagText, reader.Text, reader.Length));
  }
  TxtFile<char16_t>* notes = g_tree->GetTextPool(orvfNotitie);
  uint32_t note = 0;
  uint32_t unknown = 0;
  reader.Cursor = 0;
  uint32_t steps = 0;
  while (reader.GetLine()) {
    Check(++steps <= reader.Lines.size());
    // Each record has a note of its own; an input of only unknown lines would otherwise spend the
    // run rewriting one ever longer note.
    if (reader.Current.Level == 0 || ++unknown % 32 == 0) note = 0;
    switch (reader.Current.Type) {
      case ttNOTE: reader.Texts().ReadNote(); break;
      case ttSOUR: reader.Texts().ReadSource(); break;
      case ttCHAN: {
        uint32_t date = 0, time = 0;
        reader.Texts().ReadChange(date, time);
        break;
      }
      case ttNone: note = reader.Notes().ReportUnknownTag(notes, note, ttINDI); break;
      case rkIndi:
      case rkFam:
        // Persons and families are the import's own work, with the same options: running their
        // handlers here too would only double the cost of every input.
        while (reader.Cursor < reader.Lines.size() && reader.Lines.LevelOf(reader.Cursor) > 0) ++reader.Cursor;
        break;
      default:
        // Structure handlers fill the record of their caller; only records and the header make
        // their own. The whole import below reaches the rest.
        if (reader.Current.IsRecord || reader.Current.Type == ttHEAD) reader.ReadRecord();
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const UnicodeString path = UnicodeString::FromUtf8(fuzzscratch::Open("orvelin-fuzz-gedcom") + "/Fuzz.orvf");
  {
    Stamboom maker(nullptr, true);
    if (!maker.CreateNew(path, UnicodeString())) std::abort();
  }
  OpenTree(path);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int encoding = data[0] % 7;
  const std::u16string text = Decode(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), encoding);
  Walk(text, encoding, data[0]);
  // The walk's handlers stored records of their own: the import meets the empty tree, as an import
  // into a new tree does, and not numbers taken already.
  if (!g_empty->Restore()) std::abort();

  std::u16string copy = text;
  Gedcom reader;
  reader.SetText(copy.data(), static_cast<uint32_t>(copy.size()), encoding);
  reader.SetState(1);
  reader.UnknownToNote = (data[0] & 0x10) != 0;
  reader.Import(g_tree, nullptr, [](const UnicodeString&, int) {}, nullptr, 1);
  Check(reader.Lines.empty() && reader.Xrefs.empty() && reader.Cursor == 0);
  if (!g_empty->Restore()) std::abort();
  fuzzscratch::AfterInput();
  return 0;
}
