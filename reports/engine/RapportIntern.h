#pragma once
// The plain HTML page that many windows show when the user asks to print or list what they hold.
// The caller gives a title, appends its own HTML (already escaped) to `html`, and calls Finish,
// which closes the page, writes it into a new numbered folder under the report output folder and
// hands it to the preview.
//
//   RapportIntern rapport(Tr(u"Aantekeningen"), 15);
//   rapport.html += u"<p>...</p>";
//   rapport.Finish();
#include <cstdint>
#include <functional>

#include "platform/runtime/UnicodeString.h"

class RapportIntern {
 public:
  // Shows a written page: the file, the window kind under which its window registers, and the
  // page's title, which names its window.
  using Viewer = std::function<void(const UnicodeString& file, uint32_t windowKind, const UnicodeString& title)>;

  // Writes the head of the page and opens its body.
  RapportIntern(const UnicodeString& title, uint32_t windowKind);
  // Never throws; a page that was not finished is not shown.
  ~RapportIntern() = default;
  RapportIntern(const RapportIntern&) = delete;
  RapportIntern& operator=(const RapportIntern&) = delete;

  // Closes the page, writes it as "tmporvelin.html" (UTF-8, no byte-order mark) into a folder of
  // its own and shows it. Answers the file written. Throws EFCreateError or EWriteError when the
  // folder or the file cannot be made; the page is then not shown. A second call does nothing and
  // answers the same file.
  UnicodeString Finish();

  // The preview window registers itself here; until one does, pages open in the user's browser.
  static void SetViewer(Viewer viewer);

  UnicodeString html;

 private:
  void AppendFooter();

  uint32_t windowKind_;
  UnicodeString title_;
  UnicodeString file_;
};

// A new folder below `parent` named by the next free unique number: created exclusively, so a
// folder left by an earlier session is never reused. Throws EFCreateError when none can be made.
UnicodeString CreateNumberedFolder(const UnicodeString& parent);
