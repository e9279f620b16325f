#pragma once
// The GEDCOM 5.5 reader. One object, owned by the import dialog and reused for every import, turns a
// whole file already in memory as UTF-16 text into records of an open tree in three steps: the
// character-set check, the check pass (lines split, counted and linked) and the process pass
// (records written by the reader of each record kind).
//
// The object is the run's context (GedcomContext), which the readers share. Only values continued
// by CONC or CONT lines are copied, one at a time, into the object.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "gedcom/GedcomContext.h"
#include "gedcom/GedcomFactReader.h"
#include "gedcom/GedcomFamilyReader.h"
#include "gedcom/GedcomHeaderReader.h"
#include "gedcom/GedcomIndividualReader.h"
#include "gedcom/GedcomNameReader.h"
#include "gedcom/GedcomNoteStore.h"
#include "gedcom/GedcomObjectReader.h"
#include "gedcom/GedcomTextReader.h"
#include "platform/runtime/UnicodeString.h"

class Stamboom;

class Gedcom : public GedcomContext {
 public:
  Gedcom();

  // ---- Set by the dialog before a run. The text is not owned; the reader writes into it.
  void SetText(char16_t* text, uint32_t length, int encoding) {
    Text = text;
    Length = length;
    Encoding = encoding;
    Lines.SetBase(text);
  }
  void SetState(int state) { State = state; }
  int GetState() const { return State; }

  // Runs the three steps into `tree`, numbering persons from `firstPersonNo`. False when the file
  // was refused, a step failed or the user stopped; the object is reset for the next run either way.
  bool Import(Stamboom* tree, ProgressCallback onProgress, LogCallback onLog, StatusCallback onStatus,
              uint32_t firstPersonNo);

  // The record or header at Current through the reader of its kind; any other line is skipped
  // with its sub-lines.
  void ReadRecord();

  // ---- The readers of the record kinds.
  GedcomNoteStore& Notes() { return store_; }
  GedcomTextReader& Texts() { return texts_; }
  GedcomIndividualReader& Individuals() { return individual_; }
  GedcomNameReader& Names() { return names_; }

  // ---- Dates (values are packed dates; 0 is the empty date).
  static void ParseDateRange(std::u16string_view text, uint32_t& first, uint32_t& second);
  // What ParseDateValue says of a date as written.
  static constexpr uint8_t kDateDualYear = 1;  // a dual year ("1708/9") was read as its later year
  static constexpr uint8_t kDateNotHeld = 2;   // part or all of the text is no date the tree holds
  // A DATE value of another program into a first and a second date, read strictly: a text with
  // parts that are no part of a date gives no date and kDateNotHeld, so that its reader keeps the
  // text. An interpreted date keeps its date; its phrase is not held.
  static uint8_t ParseDateValue(std::u16string_view text, uint32_t& first, uint32_t& second);
  static void ParseDate(std::u16string_view text, uint32_t& result);
  // The date whose day, month and year are all given as "?": an event known to have taken place
  // whose date is not known ("1 DIV Y").
  static constexpr uint32_t kUnknownDate = (16381u << 1) | (13u << 16) | (32u << 20);
  // The one date an event holds of a DATE value's two: a range is its start as "after", an end
  // alone is "before".
  static uint32_t EventDateOf(uint32_t first, uint32_t second);
  // Whether a DATE value says more than the date the tree holds of it, so that its text is kept
  // and written back: a range or period ("BET", "FROM", "TO"), a calculated, estimated or
  // interpreted date, another calendar. `period`: the date of a fact, which holds FROM and TO.
  static bool SaysMoreThanItsDate(std::u16string_view text, bool period);
  static int ParseMonth(std::u16string_view word);
  static int ParseYear(std::u16string_view word);
  static int ParseDay(std::u16string_view word);

  // ---- Character set.
  void CheckCharacterSet();
  int ReadHeadChar(int fileEncoding, UnicodeString& declared) const;
  void ConvertAnsel();
  // "@@" to "@" inside a value, in place; answers the new length.
  static size_t CollapseAt(char16_t* value, size_t length);

  // ---- Check pass. A text of more than two stretches is read by several threads, a stretch
  // each, and taken in in file order: lines, numbers, messages and counts are those of one read.
  void CheckFile();

  // ---- Process pass: header, families in file order, the relation index stored, persons.
  void ProcessFile();

 private:
  void Reset();
  // The highest text id of every text pool before the import: the texts above it are its own.
  std::vector<uint32_t> HighestTextIds() const;
  // Removes the import's own texts that no field took in the end (a source record's text that
  // every citation extended, a note record that was read into its owner's note, a surname taken
  // from a name without slashes and then given up): what the removal of unused texts would find.
  void DropUnusedImportTexts(const std::vector<uint32_t>& highest);

  GedcomNoteStore store_{*this};
  GedcomTextReader texts_{*this, store_};
  GedcomHeaderReader header_{*this};
  GedcomFamilyReader family_{*this, store_, texts_};
  GedcomObjectReader objects_{*this, store_, texts_};
  GedcomFactReader facts_{*this, store_, texts_, individual_};
  GedcomNameReader names_{*this, store_, texts_, facts_, individual_};
  GedcomIndividualReader individual_{*this, store_, {texts_, facts_, names_, objects_}};
};
