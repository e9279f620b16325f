#pragma once
// The template that the report wizard writes: a fixed frame of template text around the eight
// piece files shipped in the wizard folder ("sj1.dat" ... "sj8.dat"), each copied after a token
// substitution that carries the user's choices (range, indexes, colours, font). Free of windows,
// so that every combination of choices can be generated and run in tests.
#include <vector>

#include "core/Memory.h"
#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Graphics.h"

// What the wizard's pages hold when the user presses OK.
struct WizardChoices {
  enum class Range { None, Whole, Part, Person };
  enum class Line { Male, Female, Both };

  UnicodeString outputFolder;  // PlaatsMap
  bool createFolder = true;    // PlaatsGenereer
  Range range = Range::Whole;
  bool ancestors = false;   // BereikVoor
  bool descendants = true;  // BereikNa
  Line line = Line::Both;
  bool surnameIndex = false;  // ExtraNaam
  bool initialIndex = false;  // ExtraHoofd
  UnicodeString letters = u"1";  // ExtraLetters, as the field holds it
  // Colours as the platform holds them: low byte red, then green, then blue.
  TColor textColor = clWindowText;
  TColor hover = 0x0000FF;
  TColor link = 0xFF0000;
  TColor visited = 0x990000;
  TColor background = 0xCCFFFF;
  TColor page = 0x99FFFF;
  UnicodeString fontName = u"Tahoma";
  int fontSize = 10;
  UnicodeString name;  // NaamMenuNaam
};

// The tokens a piece may hold, by name; a derived sorted name table, built for one piece.
class WizardTokens : public Symbol {
 public:
  WizardTokens();
  ~WizardTokens() override = default;
  // The code of a token (0 to 13), or -1 when the word is not exactly one.
  int CodeOf(const UnicodeString& word) const;
};

// The text that token `code` stands for under these choices.
UnicodeString WizardTokenValue(int code, const WizardChoices& choices);
// The range expression of the choices ("_FAMIFILE", "_DESC,_MALE", ...).
UnicodeString WizardRangeExpression(const WizardChoices& choices);
// A platform colour as "#RRGGBB"; a system colour as it shows now.
UnicodeString WizardColorText(TColor color);
// The template file for a name in the plug-ins folder: its extension becomes ".qsj". Separators
// and ".." steps are dropped from the name first, so that the file stays in the folder; empty when
// nothing of the name is left.
UnicodeString WizardTemplateFile(const UnicodeString& pluginsFolder, const UnicodeString& name);

// Reads the next word of a piece from `position`: every character before it is appended to
// `text`. A word is a run of ASCII letters, digits and "_" that starts with a letter or "_"; the
// answer is empty at the end of the piece.
UnicodeString WizardNextWord(UnicodeString& text, const char16_t* piece, uint32_t& position, uint32_t length);

class WizardTemplate {
 public:
  struct Message {
    bool error;
    UnicodeString text;  // translated
  };

  WizardTemplate(const WizardChoices& choices, const UnicodeString& wizardFolder);

  // Builds the whole template text; false when a piece that the site needs is missing or
  // unreadable. The messages for the user come in the order they arose.
  bool Build();
  // Appends one piece, wrapped for its output file when `extension` is not empty (an empty
  // `fileName` is the file of each person); false when the piece is missing or unreadable.
  bool AppendPiece(const UnicodeString& extension, const UnicodeString& fileName, const UnicodeString& fileMode,
                   const UnicodeString& piece);
  // Build, then write the file into the plug-ins folder (made when missing): the whole
  // generation of the wizard's OK. True when the template was written.
  bool Generate(const UnicodeString& pluginsFolder);

  const UnicodeString& Text() const { return text_; }
  // The output folder as the template names it, with its trailing delimiter.
  const UnicodeString& OutputFolder() const { return outputFolder_; }
  const UnicodeString& TemplatePath() const { return templatePath_; }
  const std::vector<Message>& Messages() const { return messages_; }

 private:
  void AppendHeader();
  void AppendExpanded(const char16_t* piece, uint32_t length);
  void Error(const UnicodeString& text) { messages_.push_back({true, text}); }

  WizardChoices choices_;
  UnicodeString wizardFolder_;
  UnicodeString text_;
  UnicodeString outputFolder_;
  UnicodeString templatePath_;
  std::vector<Message> messages_;
};

// Writes the template text as UTF-8 without a byte-order mark; throws Exception when the file
// cannot be written.
void SaveWizardTemplate(const UnicodeString& text, const UnicodeString& path);
