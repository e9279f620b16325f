/*
 * Cuts paths at the last separator, found as a 1-based position with 0 for none, so a path without
 * one needs no special case. ChangeFileExt relies on ExtractFileExt for the length to cut, and
 * ExpandFileName joins a relative path to the current folder before it works through the dot
 * steps.
 */
#include "platform/runtime/FilePaths.h"

#include <vector>

#include "platform/runtime/FileSystem.h"

UnicodeString ExtractFilePath(const UnicodeString& path) { return path.SubString(1, path.LastDelimiter(u"/")); }

UnicodeString ExtractFileDir(const UnicodeString& path) {
  const int slash = path.LastDelimiter(u"/");
  // "/a/b" has its last slash at 3 and gives "/a"; "/a" has it at 1 and keeps it, giving "/".
  return path.SubString(1, slash > 1 ? slash - 1 : slash);
}

UnicodeString ExtractFileName(const UnicodeString& path) {
  return path.SubString(path.LastDelimiter(u"/") + 1, path.Length());
}

UnicodeString ExtractFileExt(const UnicodeString& path) {
  // Searching for both marks keeps a folder's dot out: in "/a.b/c" the slash is found last, so
  // there is no extension.
  const int dot = path.LastDelimiter(u"./");
  return dot > 0 && path[dot] == u'.' ? path.SubString(dot, path.Length()) : UnicodeString();
}

UnicodeString ChangeFileExt(const UnicodeString& path, const UnicodeString& extension) {
  const UnicodeString ext = ExtractFileExt(path);
  return path.SubString(1, path.Length() - ext.Length()) + extension;
}

UnicodeString IncludeTrailingPathDelimiter(const UnicodeString& path) {
  return path.LastChar() == u'/' ? path : path + u"/";
}

UnicodeString ExcludeTrailingPathDelimiter(const UnicodeString& path) {
  return path.LastChar() == u'/' ? path.SubString(1, path.Length() - 1) : path;
}

UnicodeString ExpandFileName(const UnicodeString& path) {
  const UnicodeString absolute =
      path.StartsWith(u"/") ? path : IncludeTrailingPathDelimiter(FileSystem::CurrentFolder()) + path;
  std::vector<UnicodeString> steps;
  int start = 1;
  // The turn past the end closes a last step that has no "/" after it.
  for (int i = 1; i <= absolute.Length() + 1; ++i) {
    if (i <= absolute.Length() && absolute[i] != u'/') continue;
    const UnicodeString step = absolute.SubString(start, i - start);
    start = i + 1;
    if (step.IsEmpty() || step == u".") continue;
    if (step == u"..") {
      if (!steps.empty()) steps.pop_back();
      continue;
    }
    steps.push_back(step);
  }
  UnicodeString answer;
  for (const UnicodeString& step : steps) answer += u"/" + step;
  if (answer.IsEmpty()) return u"/";
  return absolute.EndsWith(u"/") ? answer + u"/" : answer;
}
