/*
 * Rewrites old template folder names in the configured report paths and saves the settings when
 * one changed. RemoveOldProgramFiles calls MigrateTemplatePaths, which tries each old parent and
 * child pair with both separators. Rewritten paths no longer match, so a later start saves
 * nothing.
 */
#include "reports/ui/TemplateFolders.h"

#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"

namespace {

// Case-sensitive, every occurrence; true when something was replaced.
bool ReplaceAll(UnicodeString& text, const UnicodeString& from, const UnicodeString& to) {
  bool changed = false;
  UnicodeString result;
  int at = text.Pos(from);
  if (at == 0) return false;
  UnicodeString rest = text;
  // The search goes on behind each replacement, so inserted text is never searched again and the
  // loop ends even if `to` contains `from`.
  while ((at = rest.Pos(from)) > 0) {
    result += rest.SubString(1, at - 1) + to;
    rest = rest.SubString(at + from.Length(), rest.Length());
    changed = true;
  }
  text = result + rest;
  return changed;
}

// Both separators, since a path may have been written on another system.
bool ReplaceFolder(UnicodeString& path, const char16_t* oldParent, const char16_t* oldChild, const char16_t* newParent,
                   const char16_t* newChild) {
  bool changed = false;
  for (const char16_t* separator : {u"\\", u"/"}) {
    // Parent and child must follow each other: "Orvelin sjablonen/CBG rapporten/x.qsj" becomes
    // "Orvelin-sjablonen/CBG-rapporten/x.qsj", but "Orvelin sjablonen/Eigen/x.qsj" stays.
    changed |= ReplaceAll(path, UnicodeString(oldParent) + separator + oldChild,
                          UnicodeString(newParent) + separator + newChild);
  }
  return changed;
}

}  // namespace

bool MigrateTemplatePaths(nsOrvelinSettings::PreferencesReportPathSection& paths) {
  bool changed = false;
  for (UnicodeString* text : {&paths.TextAncestor, &paths.TextTreeRoot, &paths.TextDecendant}) {
    // `|=` makes every call run, also after an earlier change; a short-circuiting `||` would skip
    // the remaining paths.
    changed |= ReplaceFolder(*text, u"Orvelin sjablonen", u"Orvelin rapporten", u"Orvelin-sjablonen", u"Orvelin-rapporten");
    changed |= ReplaceFolder(*text, u"Orvelin sjablonen", u"CBG rapporten", u"Orvelin-sjablonen", u"CBG-rapporten");
  }
  for (UnicodeString* graphic : {&paths.GraphicAncestor, &paths.GraphicDecendant}) {
    changed |= ReplaceFolder(*graphic, u"Orvelin sjablonen", u"Grafische rapporten", u"Orvelin-sjablonen",
                             u"Grafische rapporten");
  }
  return changed;
}

void RemoveOldProgramFiles() {
  if (MigrateTemplatePaths(nsOrvelinSettings::PreferencesReportPath)) {
    nsOrvelinSettings::Save(nsProgrammaSettings::ProfilePath());
  }
}
