/*
 * Sorts a link target of the report preview into a jump to a person, an outside address or a page
 * inside the given folders, and tests whether a file is a report document. The forms are tried in
 * a fixed order and the first match decides. A target that fits none gets a PreviewLink as it is
 * constructed.
 */
#include "reports/ui/PreviewLinks.h"

#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "reports/engine/Sjab.h"

namespace {

bool StartsWith(const UnicodeString& text, const char16_t* prefix) {
  const UnicodeString p(prefix);
  return text.Length() >= p.Length() && text.SubString(1, p.Length()) == p;
}

// The person number after "[JUMP]": at most 31 characters are read, and only digits count.
PreviewLink JumpLink(const UnicodeString& target, int at) {
  PreviewLink link;
  // Positions count from 1 and the mark has six characters, so at + 6 is the first one after it.
  const UnicodeString digits = target.SubString(at + 6, 31);
  uint64_t number = 0;
  int i = 1;
  for (; i <= digits.Length() && digits[i] >= u'0' && digits[i] <= u'9'; ++i) {
    number = number * 10 + static_cast<uint64_t>(digits[i] - u'0');
    // Checked after every digit, so the 64-bit number cannot overflow: 4294967295 is accepted,
    // 4294967296 is not.
    if (number > UINT32_MAX) return link;
  }
  // No digit was read. Characters after the digits do no harm: 12abc gives person 12.
  if (i == 1) return link;
  link.action = PreviewLink::Jump;
  link.person = static_cast<uint32_t>(number);
  return link;
}

// The file part of a local target: without its query and fragment.
UnicodeString FilePart(const UnicodeString& target) {
  // One past the last character unless a mark is found: in /a/b.html?x the mark is at 10, so 9
  // characters remain.
  int end = target.Length() + 1;
  for (int i = 1; i <= target.Length(); ++i) {
    if (target[i] == u'?' || target[i] == u'#') {
      end = i;
      break;
    }
  }
  return target.SubString(1, end - 1);
}

}  // namespace

PreviewLink DecidePreviewLink(const UnicodeString& target, const std::vector<UnicodeString>& insideFolders) {
  PreviewLink link;
  // Tested before all other forms and anywhere in the target, so a web address containing the mark
  // is also handled as a jump.
  if (const int at = target.Pos(u"[JUMP]"); at > 0) return JumpLink(target, at);
  if (target == u"about:blank") {
    link.action = PreviewLink::Inside;
    return link;
  }
  // For comparing only; the address handed on keeps its own case.
  const UnicodeString upper = target.UpperCase();
  if (StartsWith(upper, u"HTTP://") || StartsWith(upper, u"HTTPS://")) {
    link.action = PreviewLink::Outside;
    link.address = target;
    return link;
  }
  if (StartsWith(upper, u"WWW.")) {
    link.action = PreviewLink::Outside;
    link.address = u"https://" + target;
    return link;
  }
  // Local files are recognised by an absolute path; a relative target gets no action here.
  if (!StartsWith(target, u"/")) return link;
  const UnicodeString file = FilePart(target);
  for (const UnicodeString& folder : insideFolders) {
    if (!folder.IsEmpty() && Sjab::InsideFolder(file, folder)) {
      link.action = PreviewLink::Inside;
      return link;
    }
  }
  return link;
}

bool IsReportDocument(const UnicodeString& file, const UnicodeString& folder) {
  static const char16_t* const kDocuments[] = {u".html", u".htm", u".txt", u".csv", u".pdf", u".rtf", u".xml", u".svg"};
  const UnicodeString ext = ExtractFileExt(file).LowerCase();
  bool document = false;
  for (const char16_t* d : kDocuments) document = document || ext == UnicodeString(d);
  // A symbolic link is refused wherever it points, and the folder is tested only for an existing
  // file.
  return document && FileSystem::FileExists(file) && !FileSystem::IsSymbolicLink(file) && Sjab::InsideFolder(file, folder);
}
