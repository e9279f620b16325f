// The file, output and translation tags: output type and mode, per-person output files, copies of
// support files, progress and translated texts. Every file a template writes or copies stays inside
// the report-output folder: absolute paths, ".." steps and links that lead out of it are refused.
#include "core/Memory.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "reports/engine/Sjab.h"
#include "settings/nsOrvelinFolder.h"

namespace {

const UnicodeString kOutside = u"Pad buiten de uitvoermap niet toegestaan";

// A type is a short run of letters and digits: it is appended to file names.
bool IsPlainType(const UnicodeString& type) {
  // Dots and slashes fail the test below, so "html" is accepted and "tar.gz" is not.
  if (type.IsEmpty() || type.Length() > 10) return false;
  for (int i = 1; i <= type.Length(); ++i) {
    const char16_t c = type[i];
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
  }
  return true;
}

bool HasDrive(const UnicodeString& path) { return path.Length() >= 2 && path[2] == u':'; }

// Looks for the two dots anywhere, also inside a name.
bool HasDotDot(const UnicodeString& path) { return path.Pos(u"..") > 0; }

UnicodeString Slashed(const UnicodeString& path) {
  UnicodeString result = path;
  for (int i = 1; i <= result.Length(); ++i) {
    if (result[i] == u'\\') result[i] = u'/';
  }
  return result;
}

}  // namespace

// Ends in a delimiter, so that callers can append a relative path or a file name without adding
// one.
UnicodeString Sjab::ReportOutputRoot() { return IncludeTrailingPathDelimiter(nsOrvelinFolder::GetRapportuitvoerFolder()); }

// Both paths are resolved to their real location and then compared as text. For the folder "/uit"
// and the path "/uit/a/b.html", where only "/uit/a" exists, that part is resolved, "b.html" is put
// back behind it, and the result is tested for the beginning "/uit/". The path has to be absolute.
bool Sjab::InsideFolder(const UnicodeString& path, const UnicodeString& folder) {
  if (path.IsEmpty() || path[1] != u'/' || path.Pos(UnicodeString(u'\0')) > 0) return false;
  // The folder has to exist before it can be resolved, so asking the question also creates it.
  FileSystem::ForceFolders(folder);
  const UnicodeString root = FileSystem::CanonicalPath(folder);
  if (root.IsEmpty()) return false;
  // The longest part of the path that exists is resolved; what follows it must hold no step back.
  UnicodeString existing = ExcludeTrailingPathDelimiter(ExpandFileName(path));
  UnicodeString rest;
  while (!existing.IsEmpty() && FileSystem::CanonicalPath(existing).IsEmpty()) {
    const UnicodeString name = ExtractFileName(existing);
    if (name == u"." || name == u"..") return false;
    // Names move one at a time from the end of existing to the front of rest: first "b.html", then
    // "a/b.html".
    rest = rest.IsEmpty() ? name : name + u"/" + rest;
    existing = ExtractFileDir(existing);
    if (existing == u"/") break;
  }
  // Links in the existing part have been followed here, so a link that lies inside the folder but
  // points elsewhere is judged by its target.
  UnicodeString resolved = IncludeTrailingPathDelimiter(FileSystem::CanonicalPath(existing)) + rest;
  resolved = IncludeTrailingPathDelimiter(resolved);
  const UnicodeString base = IncludeTrailingPathDelimiter(root);
  // Both sides end in a delimiter, so "/uitvoer/" does not pass as lying in "/uit/". The folder
  // itself does count as inside.
  return resolved.Length() >= base.Length() && resolved.SubString(1, base.Length()) == base;
}

// --- the run's folder --------------------------------------------------------------------------------

void Sjab::ChooseRunFolder() {
  runMarker = 1;
  const UnicodeString base = IncludeTrailingPathDelimiter(
      runSettings_.outputFolder.IsEmpty() ? ReportOutputRoot() : runSettings_.outputFolder);
  if (!InsideFolder(base, ReportOutputRoot())) {
    // An empty outFolder_ leaves the choice to WritingFolder. The same happens when all attempts
    // below fail.
    outFolder_ = UnicodeString();
    return;
  }
  FileSystem::ForceFolders(base);
  // A folder left by an earlier session is never reused: the next number is taken instead.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    // The mask clears the top bit, so the number stays positive as an int and the folder name has
    // no minus sign.
    const UnicodeString folder = base + IntToStr(static_cast<int>(NewUniqueNumber() & 0x7FFFFFFF));
    if (FileSystem::CreateFolder(folder)) {
      outFolder_ = folder + u"/";
      return;
    }
  }
  outFolder_ = UnicodeString();
}

// The folder is settled at the first use and kept until _METAPATH or _METAWINDOW changes
// outFolder_.
UnicodeString Sjab::WritingFolder() {
  if (outFolder_.IsEmpty()) outFolder_ = IncludeTrailingPathDelimiter(runSettings_.outputFolder.IsEmpty()
                                                                          ? ReportOutputRoot()
                                                                          : runSettings_.outputFolder);
  // Also recorded in the settings, so that a later call with an empty outFolder_ returns to this
  // folder and not to the root.
  runSettings_.outputFolder = outFolder_;
  return outFolder_;
}

bool Sjab::WriteOutputFile(const UnicodeString& path, const UnicodeString& text, const extendedFile& in) {
  return WriteOutputFile(path, in, [&text](extendedFile& file) { file.Write(text); });
}

// Answers true when the file has been written and closed. The callback is run in either case,
// because for SjabFor and RunElement it is also what moves the template reader past the block.
bool Sjab::WriteOutputFile(const UnicodeString& path, const extendedFile& in,
                           const std::function<void(extendedFile&)>& write) {
  if (!InsideFolder(path, ReportOutputRoot())) {
    // A refused path still runs the block, into a sink that is thrown away. Without this the
    // reader would stay before the block and the walk would go on at the wrong place.
    extendedFile discard{extendedFile::MessageSink()};
    discard.Open("wb");
    write(discard);
    TemplateError(kOutside, 2, in);
    return false;
  }
  // Comes after the InsideFolder test, so that no folder is made for a refused path.
  FileSystem::ForceFolders(ExtractFilePath(path));
  // extendedFile takes a pointer to its name, and path is const, so it gets a local copy that
  // lives as long as the file.
  UnicodeString name = path;
  extendedFile file(&name, static_cast<FileMode>(fileMode_));
  file.Open("wb");
  try {
    write(file);
  } catch (...) {
    // A run broken off by a fault leaves no half-written file.
    file.Discard();
    throw;
  }
  try {
    file.Close();
  } catch (const Exception&) {
    TemplateError(u"Kan het bestand " + path + u" niet schrijven", 2, in);
    // stopped_ is set along with breakFlag_, because IterateSet resets breakFlag_ to stopped_ and
    // would otherwise go on to the next person.
    stopped_ = true;
    breakFlag_ = true;
    return false;
  }
  if (ExtractFileName(path).EqualsIC(u"index.html")) indexFlag_ = true;
  return true;
}

// Runs a text as a template of its own and collects the output in memory. MetaPath,
// EvaluateFileName and _TRAN use it. The body is copied before result is emptied, so both may be
// the same string.
void Sjab::RunText(const UnicodeString& body, UnicodeString& result, const environment& env, int callType) {
  UnicodeString source = body;
  extendedFile reader(&source, FileMode::InMemory);
  reader.Open("rb");
  result = UnicodeString();
  extendedFile sink(&result, FileMode::InMemory);
  sink.Open("wb");
  environment copy = env;
  // The text is evaluated in full whatever mode the caller is in, for example during the
  // configuration run of SjabFor.
  copy.mode = environment::Normal;
  copy.callType = callType;
  ExecuteBlock(reader, sink, copy, false);
}

// Evaluates the pattern for the person in env and turns the result into a single name. "Jan
// Smit/1.HTML" becomes "jan_smit_1.html": the slash is replaced too, so a name cannot add a
// folder. Dots stay, since callers look for an extension.
UnicodeString Sjab::EvaluateFileName(const UnicodeString& pattern, const environment& env) {
  UnicodeString name;
  RunText(pattern, name, env, 2);
  name = name.LowerCase();
  for (int i = 1; i <= name.Length(); ++i) {
    const char16_t c = name[i];
    if (c != u'.' && c != u'-' && !IsLetterOrDigit(c)) name[i] = u'_';
  }
  return name;
}

void Sjab::SetOutputTypeFromName(const UnicodeString& fileName) {
  const UnicodeString ext = ExtractFileExt(fileName);
  // Covers both a missing extension and a lone dot, which leave the output type as it was.
  if (ext.Length() < 2) return;
  const UnicodeString type = ext.SubString(2, ext.Length() - 1);
  if (IsPlainType(type)) SetOutputType(type);
}

// --- the tags ----------------------------------------------------------------------------------------

int Sjab::EvaluateOutputTag(int32_t code, extendedFile& in, extendedFile& out, UnicodeString& text, int& number,
                            int& kind, const environment& env, int& count, Parms& parms, bool& escape) {
  (void)out;
  switch (code) {
    case TagCode(u"_FILEMODE"): {
      if (count == 0) {
        text = outType_;
        return EvalValue;
      }
      // The message does not end the case: the parameters that are there are still used, and
      // missing ones count as empty.
      if (count != 2) TemplateError(u"Fout in parameters", 2, in);
      UnicodeString type = count >= 1 && parms[0].kind == Parm::Text ? parms[0].text : UnicodeString();
      while (type.Length() > 0 && type[1] == u'.') type.Delete(1, 1);
      if (type.IsEmpty() || IsPlainType(type)) {
        outType_ = type;
        SetOutputType(type);  // values written from here on escape for this kind
      } else {
        TemplateError(u"Ongeldig bestandstype", 2, in);
      }
      // WriteOutputFile opens the files that follow in this mode. A file already open keeps its
      // own.
      fileMode_ = FileModeCode(count >= 2 && parms[1].kind == Parm::Text ? parms[1].text : UnicodeString());
      return EvalValue;
    }
    case TagCode(u"_FILENAME"):
      if (count != 1) {
        text = outName_;
        return EvalValue;
      }
      if (parms[0].kind == Parm::Tag) {
        // The tag _METALINK as a parameter takes over the link pattern. Other tags leave the name
        // unchanged. In either form the name is stored unevaluated.
        if (parms[0].code == TagCode(u"_METALINK")) outName_ = linkDefinition_;
      } else {
        outName_ = parms[0].kind == Parm::Text ? parms[0].text : UnicodeString();
      }
      return EvalValue;
    case TagCode(u"_FILEPATH"):
      text = ReportOutputRoot();
      escape = false;
      return EvalValue;
    case TagCode(u"_WRITBEGI"):
      return WriteBlock(in, env);
    case TagCode(u"_FILECOPY"):
    case TagCode(u"_FILECOPYBACK"):
      CopyFileTag(code, in, count, parms);
      return EvalValue;
    case TagCode(u"_PROGRESS"):
      if (count == 1) {
        int n = 0;
        const UnicodeString error = NumericOperand(count, parms[0], n);
        if (!error.IsEmpty()) TemplateError(error, 2, in);
        // A total of 10 or less is ignored without a message. This also keeps progressTotal_ above
        // zero for the divisions below, which run once templateProgress_ is set.
        if (error.IsEmpty() && n > 10) {
          templateProgress_ = true;
          withProgress_ = false;  // the template moves the bar from now on
          progressTotal_ = n;
          progressCount_ = 0;
          if (progressReset_) progressReset_();
        }
      } else if (count == 0 && templateProgress_) {
        ++progressCount_;
        // The bar moves by the difference between two whole percentages. With a total of 200 the
        // first call gives 0 - 0 and no step, the second 1 - 0 and one step. With a total of 50 a
        // call gives two steps. The 64-bit type keeps the product from overflowing.
        const int64_t a = int64_t{progressCount_} * 100 / progressTotal_;
        const int64_t b = int64_t{progressCount_ - 1} * 100 / progressTotal_;
        for (int64_t i = 0; i < a - b && progressStep_; ++i) progressStep_();
      }
      return EvalValue;
    case TagCode(u"_TRAN"): {
      escape = false;
      if (count == 0 || parms[0].kind != Parm::Text) return EvalValue;
      // The translation is run as a template, so tags inside a translated text are evaluated for
      // the current person.
      RunText(TranslateString(TheTranslate(), TrimWideSpace(parms[0].text)), text, env, env.callType);
      return EvalValue;
    }
    case TagCode(u"_LANG"):
      number = static_cast<int>(TheTranslate().GetLanguage());
      kind = KindNumber;
      return EvalValue;
    default:
      return EvalValue;
  }
}

// The block is collected in memory and written afterwards. The name is evaluated after the body
// has run, so a _FILENAME inside the block still applies to this file.
int Sjab::WriteBlock(extendedFile& in, const environment& env) {
  if (reportAbort) return EvalValue;
  // Taken before the body runs: a _METAPATH inside the block does not move this file.
  const UnicodeString folder = WritingFolder();
  if (!outName_.IsEmpty()) {
    runSettings_.outputName = outName_;
  } else {
    // outName_ is emptied after a file is written, so a block that sets no name goes on with the
    // last one used.
    outName_ = runSettings_.outputName;
  }
  runSettings_.outputType = outType_;
  // Without an explicit type the extension of the name decides, and it must do so before the body
  // is run, since values are escaped while they are being written.
  if (outType_.IsEmpty()) SetOutputTypeFromName(outName_);
  UnicodeString body;
  extendedFile sink(&body, FileMode::InMemory);
  sink.Open("wb");
  environment copy = env;
  ExecuteBlock(in, sink, copy, false);
  // A cancelled block is cut short: its text is never written, so no file is left half-written.
  if (reportAbort) return EvalNone;
  if (outName_.IsEmpty()) {
    // With no name at all the text goes to the run's result, after that of earlier blocks.
    runSettings_.resultText += body;
    return EvalNone;
  }
  UnicodeString name = EvaluateFileName(outName_, env);
  outName_ = UnicodeString();
  if (ExtractFileExt(name).IsEmpty() && !outType_.IsEmpty()) name += u"." + outType_;
  runSettings_.outputName = name;
  WriteOutputFile(folder + name, body, in);
  return EvalNone;
}

// For both tags the first parameter is the path on the template side and the second the path on
// the output side. _FILECOPY goes from first to second, _FILECOPYBACK from second to first. The
// text of the paths is tested first, the real locations later.
void Sjab::CopyFileTag(int32_t code, const extendedFile& in, int count, const Parms& parms) {
  if (count != 2) {
    TemplateError(u"_FILECOPY moet twee parameters hebben", 2, in);
    return;
  }
  if (parms[0].kind != Parm::Text || parms[1].kind != Parm::Text) {
    TemplateError(u"_FILECOPY moet stringparameters hebben", 2, in);
    return;
  }
  const UnicodeString from = Slashed(parms[0].text);
  const UnicodeString to = Slashed(parms[1].text);
  if (HasDrive(from) || HasDrive(to)) {
    TemplateError(u"Schijfspecificatie niet toegestaan", 2, in);
    return;
  }
  if (HasDotDot(from) || HasDotDot(to)) {
    TemplateError(u"Gebruik .. in het pad niet toegestaan", 2, in);
    return;
  }
  // The trimmed copies serve the tests below, so that a blank in front does not hide a slash or
  // tilde.
  const UnicodeString tf = TrimWideSpace(from);
  const UnicodeString tt = TrimWideSpace(to);
  if (tf.IsEmpty() || tt.IsEmpty() || tf[1] == u'/' || tt[1] == u'/' || tf[1] == u'~' || tt[1] == u'~' ||
      from.Pos(UnicodeString(u'\0')) > 0 || to.Pos(UnicodeString(u'\0')) > 0) {
    TemplateError(u"Alleen relatieve paden toegestaan", 2, in);
    return;
  }
  const UnicodeString folder = WritingFolder();
  // A template held in memory has no folder. _FILECOPY then skips that source, and _FILECOPYBACK
  // has no target and is refused.
  const UnicodeString templateFolder =
      functionFile_ && functionFile_->Mode() != FileMode::InMemory ? ExtractFilePath(functionFile_->Name())
                                                                    : UnicodeString();
  std::vector<UnicodeString> sources;
  UnicodeString target;
  if (code == TagCode(u"_FILECOPY")) {
    // The order is the order of preference, as the first file that exists is taken: beside the
    // template, then the search folder, then the two libraries. The library entries are added
    // unconditionally, so sources is not empty when front() is read.
    if (!templateFolder.IsEmpty()) sources.push_back(templateFolder + from);
    if (!searchFolder_.IsEmpty()) sources.push_back(IncludeTrailingPathDelimiter(searchFolder_) + from);
    sources.push_back(IncludeTrailingPathDelimiter(nsOrvelinFolder::GetPluginFolder()) + u"lib User/" + from);
    sources.push_back(IncludeTrailingPathDelimiter(nsOrvelinFolder::GetSjablonenFolder()) + u"lib Orvelin/" + from);
    target = folder + to;
  } else {
    // Copying back writes beside the template; like every other write it must land inside the
    // report-output folder.
    sources.push_back(folder + to);
    target = templateFolder.IsEmpty() ? UnicodeString() : templateFolder + from;
  }
  // An extension may be left out on one side and is then taken from the other: "logo.png" copied
  // to "img/logo" gives "img/logo.png". The first source can speak for all of them, since they end
  // in the same relative path.
  UnicodeString extension = ExtractFileExt(sources.front());
  if (extension.IsEmpty()) {
    extension = ExtractFileExt(target);
  } else if (!ExtractFileExt(target).IsEmpty() && ExtractFileExt(target) != extension) {
    TemplateError(u"Bestandsextenties niet gelijk", 2, in);
    return;
  }
  if (!extension.IsEmpty()) {
    target = ChangeFileExt(target, extension);
    for (UnicodeString& source : sources) source = ChangeFileExt(source, extension);
  }
  UnicodeString source;
  for (const UnicodeString& candidate : sources) {
    if (FileSystem::FileExists(candidate)) {
      source = candidate;
      break;
    }
  }
  if (source.IsEmpty()) {
    TemplateError(u"File " + sources.front() + u" bestaat niet", 2, in);
    return;
  }
  // Copying out reads from the template and library folders, so there just the target is held to
  // the output folder. Copying back reads from the output folder, so both ends are tested.
  const bool back = code == TagCode(u"_FILECOPYBACK");
  if (target.IsEmpty() || !InsideFolder(target, ReportOutputRoot()) ||
      (back && !InsideFolder(source, ReportOutputRoot()))) {
    TemplateError(kOutside, 2, in);
    return;
  }
  if (!FileSystem::ForceFolders(ExtractFilePath(target))) {
    TemplateError(u"Kan de doelmap niet maken", 2, in);
    return;
  }
  CopyFileWithAttributeReset(source, target, false);
}
