/*
 * Generates a report template from the wizard's choices and writes it to the plug-ins folder.
 * Generate works out the file path, lets Build assemble the text and saves it. Build puts a
 * header, an optional head piece and four wrapped pieces in a fixed order; each piece is read from
 * the wizard folder and copied word by word, with the known tokens replaced by values from the
 * choices. Text and messages gather in the object, and a failure is reported through both the
 * result and the message list.
 */
#include "reports/ui/WizardTemplate.h"

#include <memory>

#include "core/StringTool.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "core/libTextFile.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"

namespace {

struct TokenRow {
  const char16_t* name;
  int code;
};

// The codes tie this table to the switch in WizardTokenValue: a new token needs a row here and a
// case there, or it is replaced by nothing.
constexpr TokenRow kTokens[] = {
    {u"_WIZBEREIK", 0},      {u"_WIZSORT1", 1},         {u"_WIZSORT2", 2},          {u"_WIZSORT3", 3},
    {u"_WIZKLEUR", 4},       {u"_WIZ_LINK_KLEUR", 5},   {u"_WIZ_VISIT_KLEUR", 6},   {u"_WIZ_HOVER_KLEUR", 7},
    {u"_WIZ_ACTIVE_KLEUR", 8}, {u"_WIZBGKLEUR", 9},     {u"_WIZTBKLEUR", 10},       {u"_WIZFONT", 11},
    {u"_WIZFONTSIZE", 12},   {u"_WIZPAR1", 13},
};

constexpr int kTokenCount = static_cast<int>(std::size(kTokens));

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsWordStart(char16_t c) { return IsAsciiLetter(c) || c == u'_'; }
// Digits count only after the first character. Accented letters are no word characters, so they
// end a word and are copied as plain text.
bool IsWordChar(char16_t c) { return IsWordStart(c) || (c >= u'0' && c <= u'9'); }

UnicodeString Quoted(const UnicodeString& text) { return u"\"" + text + u"\""; }

// The head of _FILEMODE shared by both wrappers.
UnicodeString FileModeLine(const UnicodeString& extension, const UnicodeString& mode) {
  return u"_FILEMODE( " + Quoted(extension) + u", " + Quoted(mode) + u" )\n";
}

struct PieceRow {
  const char16_t* piece;
  const char16_t* mode;
};

// The four wrapped pieces of a variant: "naam.html", one file per person, "start.html", "index.html".
struct Variant {
  PieceRow names, person, start, index;
};

// Without the surname index the initial index has no say in the pieces. The first two variants
// differ only in the index piece; in the plain one "start.html" and "index.html" also swap their
// modes.
const Variant& VariantFor(const WizardChoices& choices) {
  static const Variant both{{u"sj2.dat", u"ifNewer"}, {u"sj1.dat", u"ifNewer"}, {u"sj4.dat", u"ifNotExist"},
                            {u"sj3.dat", u"ifNewer"}};
  static const Variant surnames{{u"sj2.dat", u"ifNewer"}, {u"sj1.dat", u"ifNewer"}, {u"sj4.dat", u"ifNotExist"},
                                {u"sj8.dat", u"ifNewer"}};
  static const Variant plain{{u"sj5.dat", u"ifNewer"}, {u"sj1.dat", u"ifNewer"}, {u"sj4.dat", u"ifNewer"},
                             {u"sj6.dat", u"ifNotExist"}};
  if (!choices.surnameIndex) return plain;
  return choices.initialIndex ? both : surnames;
}

}  // namespace

WizardTokens::WizardTokens() : Symbol(static_cast<uint32_t>(kTokenCount)) {
  // The code goes into the first of the four numbers of an entry, which is where CodeOf reads it.
  for (const TokenRow& row : kTokens) {
    // The table never writes through its names; they stay the static texts above.
    Add(SymbolEntry{const_cast<char16_t*>(row.name), {row.code, 0, 0, 0}});
  }
}

int WizardTokens::CodeOf(const UnicodeString& word) const { return Get(Find(word.c_str()))->Word[0]; }

// The line suffix applies to a partial range only. Descendants alone with the male line give
// "_DESC,_MALE"; both directions give "_FAMITREE", and neither gives "_PERS", still with the
// suffix.
UnicodeString WizardRangeExpression(const WizardChoices& choices) {
  using Range = WizardChoices::Range;
  switch (choices.range) {
    case Range::Whole:
      return u"_FAMIFILE";
    case Range::Part: {
      UnicodeString range = choices.ancestors && !choices.descendants   ? u"_ASCE"
                            : choices.descendants && !choices.ancestors ? u"_DESC"
                            : choices.ancestors                         ? u"_FAMITREE"
                                                                        : u"_PERS";
      if (choices.line == WizardChoices::Line::Male) range += u",_MALE";
      if (choices.line == WizardChoices::Line::Female) range += u",_FEMA";
      return range;
    }
    case Range::Person:
      return u"_PERS";
    case Range::None:
      break;
  }
  return UnicodeString();
}

UnicodeString WizardColorText(TColor color) {
  // ColorToRGB turns a system colour into a real one first, and the mask keeps the three colour
  // bytes. As red is the low byte, the default link colour 0xFF0000 comes out as "#0000FF".
  return ColorToHtml(static_cast<uint32_t>(ColorToRGB(color)) & 0xFFFFFFu);
}

UnicodeString WizardTokenValue(int code, const WizardChoices& choices) {
  switch (code) {
    case 0: return WizardRangeExpression(choices);
    case 4: return WizardColorText(choices.textColor);
    case 5: return WizardColorText(choices.link);
    case 6:
    case 8: return WizardColorText(choices.visited);
    case 7: return WizardColorText(choices.hover);
    case 9: return WizardColorText(choices.background);
    case 10: return WizardColorText(choices.page);
    case 11: return choices.fontName;
    case 12: return IntToStr(choices.fontSize) + u"pt";
    // "0" stands for no initial index; otherwise the text of the field is passed on unchecked.
    case 13: return choices.initialIndex ? choices.letters : UnicodeString(u"0");
    default: return UnicodeString();  // the sort tokens stand for nothing
  }
}

// The order matters: removing separators can bring dots together, so ".." is removed after them,
// and repeatedly. "../my..site.html" becomes "..my..site.html", then "mysite.html" and finally
// "mysite.qsj". Leading dots go as well, since ChangeFileExt could take all of ".site" for an
// extension and leave no name. In "v1.2" the ".2" counts as the extension, which gives "v1.qsj".
UnicodeString WizardTemplateFile(const UnicodeString& pluginsFolder, const UnicodeString& name) {
  // The name is the user's text: no separator or step back may take the file out of the folder.
  UnicodeString plain;
  for (int i = 1; i <= name.Length(); ++i) {
    if (name[i] != u'/' && name[i] != u'\\' && name[i] != u'\0') plain += UnicodeString(name[i]);
  }
  while (plain.Pos(u"..") > 0) plain.Delete(plain.Pos(u".."), 2);
  plain = plain.Trim();
  while (plain.Length() > 0 && plain[1] == u'.') plain.Delete(1, 1);
  if (plain.IsEmpty()) return UnicodeString();
  return IncludeTrailingPathDelimiter(pluginsFolder) + ChangeFileExt(plain, u".qsj");
}

// The word itself is not appended; the caller decides what takes its place. For "12pt;" the first
// call appends "12" and answers "pt", the second appends ";" and answers an empty word at the end.
// Each call before the end moves `position` on, so a loop over it finishes.
UnicodeString WizardNextWord(UnicodeString& text, const char16_t* piece, uint32_t& position, uint32_t length) {
  const uint32_t start = position;
  while (position < length && !IsWordStart(piece[position])) ++position;
  if (position > start) text += UnicodeString(piece + start, static_cast<int>(position - start));
  const uint32_t word = position;
  while (position < length && IsWordChar(piece[position])) ++position;
  return UnicodeString(piece + word, static_cast<int>(position - word));
}

WizardTemplate::WizardTemplate(const WizardChoices& choices, const UnicodeString& wizardFolder)
    : choices_(choices), wizardFolder_(IncludeTrailingPathDelimiter(wizardFolder)) {}

void WizardTemplate::AppendHeader() {
  // OutputFolder() is empty until this has run, so callers can ask for it only after Build.
  outputFolder_ = IncludeTrailingPathDelimiter(choices_.outputFolder);
  text_ += u"[?\n_METAINFO\n_METAPATH( " + Quoted(outputFolder_);
  if (choices_.createFolder) text_ += u", " + Quoted(u"g");
  text_ += u" )\n\n?]";
}

void WizardTemplate::AppendExpanded(const char16_t* piece, uint32_t length) {
  const WizardTokens tokens;
  uint32_t position = 0;
  while (position < length) {
    const UnicodeString word = WizardNextWord(text_, piece, position, length);
    // The text after the last word has already been appended by WizardNextWord, so nothing is lost
    // by stopping here.
    if (word.IsEmpty()) break;
    const int code = tokens.CodeOf(word);
    // Whole words are compared, so "_WIZFONTSIZE" is not taken for "_WIZFONT" plus a rest, and
    // unknown words are copied unchanged. A value goes to text_ and is not searched for tokens
    // again.
    text_ += code < 0 ? word : WizardTokenValue(code, choices_);
  }
}

// The wrapper is appended before the file is looked for, so after a failure text_ ends in an open
// block and must not be used. Without an extension nothing is appended until the piece has been
// read.
bool WizardTemplate::AppendPiece(const UnicodeString& extension, const UnicodeString& fileName,
                                 const UnicodeString& fileMode, const UnicodeString& piece) {
  if (!extension.IsEmpty()) {
    text_ += u"[?\n" + FileModeLine(extension, fileMode);
    if (!fileName.IsEmpty()) {
      text_ += u"_FILENAME( " + Quoted(fileName) + u" )\n?]_FILENAME\n[?";
    } else {
      // The file of each person is written inside a loop over MOEDERSET, and _WRITBEGI opens the
      // part that the piece fills. The matching _WRITEND and _SETEND follow after the piece under
      // the same condition; change both places together.
      text_ += u"?]_SETBEGI( MOEDERSET ).[?\n_FILENAME( _METALINK )\n_WRITBEGI";
    }
  }
  const UnicodeString path = wizardFolder_ + piece;
  if (!FileSystem::FileExists(path)) {
    Error(Tr(u"Rapportagewizard-bestand ") + piece + Tr(u" ontbreekt"));
    return false;
  }
  uint32_t count = 0;
  int encoding = 0;
  // The buffer is released with MemFree on every way out, also when expanding the piece throws.
  std::unique_ptr<char16_t, void (*)(void*)> buffer(nullptr, MemFree);
  try {
    buffer.reset(ReadTextFileInBuffer(path, count, encoding));
  } catch (const std::exception&) {
    buffer.reset();
  }
  // A read that throws and one that answers null end in the same message.
  if (!buffer) {
    Error(Tr(u"Te weinig geheugen"));
    return false;
  }
  AppendExpanded(buffer.get(), count);
  buffer.reset();
  if (!extension.IsEmpty() && fileName.IsEmpty()) text_ += u"_WRITEND\n?]_SETEND[?\n";
  if (!extension.IsEmpty()) text_ += u"?]";
  return true;
}

bool WizardTemplate::Build() {
  text_ = UnicodeString();
  AppendHeader();
  // The head piece may be missing: the site still works without what it adds.
  AppendPiece(UnicodeString(), UnicodeString(), u"ifNotExist", u"sj7.dat");
  const Variant& variant = VariantFor(choices_);
  // The chain stops at the first piece that fails, so later pieces are not tried and add no
  // messages. The messages of an earlier Build are not cleared.
  const bool built = AppendPiece(u".html", u"naam.html", variant.names.mode, variant.names.piece) &&
                     AppendPiece(u".html", UnicodeString(), variant.person.mode, variant.person.piece) &&
                     AppendPiece(u".html", u"start.html", variant.start.mode, variant.start.piece) &&
                     AppendPiece(u".html", u"index.html", variant.index.mode, variant.index.piece);
  if (built) text_ += u"_METAEND\n";
  return built;
}

bool WizardTemplate::Generate(const UnicodeString& pluginsFolder) {
  const UnicodeString folder = IncludeTrailingPathDelimiter(pluginsFolder);
  if (!FileSystem::ForceFolders(folder)) {
    Error(Tr(u"De map ") + folder + Tr(u" kan niet worden gecreeerd"));
    return false;
  }
  templatePath_ = WizardTemplateFile(folder, choices_.name);
  // A name of which nothing is left skips Build and ends in the general error below, with no file
  // to delete.
  if (!templatePath_.IsEmpty() && Build()) {
    try {
      SaveWizardTemplate(text_, templatePath_);
    } catch (const std::exception& e) {
      Error(UnicodeString::FromUtf8(e.what()));
      // A failed save leaves here without the deletion below, and text_ keeps the complete
      // template.
      return false;
    }
    messages_.push_back(
        {false, Tr(u"Rapportbeschrijving is klaar. Genereer dit rapport onder 'Overige rapporten'.")});
    return true;
  }
  Error(Tr(u"Fouten tijdens genereren rapportbeschrijving"));
  // The user agreed to replace a template of this name; a half-built one must not stay.
  if (!templatePath_.IsEmpty() && FileSystem::FileExists(templatePath_)) DeleteFileLogged(templatePath_);
  // Text() is then empty rather than a half-built template.
  text_ = UnicodeString();
  return false;
}

void SaveWizardTemplate(const UnicodeString& text, const UnicodeString& path) {
  try {
    FileSystem::WriteFileAtomic(path, text.ToUtf8());
  } catch (const std::exception&) {
    // The cause of the failure is replaced by a translated message with the path, which Generate
    // shows to the user as it is.
    throw Exception(Tr(u"Kan het bestand niet schrijven") + u": " + path);
  }
}
