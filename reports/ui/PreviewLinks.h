#pragma once
// What the preview does with a navigation, decided from its target as the HTML view reports it
// (decoded; a local file as its path). Pure, so that the policy is tested from tables.
//
// Inside the view only local files under the given folders are shown (the report output, the
// template and plug-in folders, the folder of the shown file); web addresses go to the user's
// browser; "[JUMP]" links move the main window to a person; everything else is refused.
#include <cstdint>
#include <vector>

#include "platform/runtime/UnicodeString.h"

struct PreviewLink {
  enum Action { Jump, Inside, Outside, Refuse };
  Action action = Refuse;
  uint32_t person = 0;    // Jump: the person number
  UnicodeString address;  // Outside: the web address to open
};

PreviewLink DecidePreviewLink(const UnicodeString& target, const std::vector<UnicodeString>& insideFolders);

// A finished report that the run window may hand to the desktop: an existing regular file inside
// `folder` whose extension is that of a document (html, htm, txt, csv, pdf, rtf, xml, svg).
bool IsReportDocument(const UnicodeString& file, const UnicodeString& folder);
