#pragma once
// The texts a GEDCOM run writes into the tree's pools, and the notes of the record being read.
// Storing each longer text as a line is added would make a note of n lines cost n squared in the
// pool: while a person or a family is read its notes grow here under draft ids and are stored
// once, when the record that names them is written.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/TxtFile.h"

class GedcomContext;

class GedcomNoteStore {
 public:
  explicit GedcomNoteStore(GedcomContext& context) : c_(context) {}
  GedcomNoteStore(const GedcomNoteStore&) = delete;
  GedcomNoteStore& operator=(const GedcomNoteStore&) = delete;

  // Gathers the notes of one record while it lives; the outermost one empties the drafts.
  class NoteGathering {
   public:
    explicit NoteGathering(GedcomNoteStore& store) : store_(store), outer_(!store.gatherNotes_) {
      store_.gatherNotes_ = true;
    }
    ~NoteGathering() {
      if (!outer_) return;
      store_.gatherNotes_ = false;
      store_.drafts_.clear();
    }
    NoteGathering(const NoteGathering&) = delete;
    NoteGathering& operator=(const NoteGathering&) = delete;

   private:
    GedcomNoteStore& store_;
    bool outer_;
  };

  // Writes `text` to `pool`, matched exactly in the pools of free texts; answers its id.
  uint32_t Store(TxtFile<char16_t>* pool, const UnicodeString& text);
  // Store for a pool of free texts, giving in `stored` the text the answered id holds: the text
  // itself, which such a pool keeps as given unless a zero unit cuts it (then `stored` stays empty).
  uint32_t StoreFree(TxtFile<char16_t>* pool, const UnicodeString& text, UnicodeString* stored);
  // Store into the tree's pool of that kind.
  uint32_t WriteText(int pool, const UnicodeString& text);
  // Old text, CR LF when there was one, prefix and the added text (same pool); trimmed and stored.
  // `addedId` is an id that Store answered in `pool`, a pool of free texts; `addedText`, when not
  // empty, is its text, which then need not be read back.
  uint32_t AppendText(TxtFile<char16_t>* pool, uint32_t oldId, uint32_t addedId, const UnicodeString& prefix,
                      const UnicodeString& addedText = UnicodeString());
  // Old text, CR LF when there was one, label and value; trimmed and stored. While a person or a
  // family is read, a note is gathered in memory under a draft id instead (see SettleNote).
  uint32_t AppendLabelled(TxtFile<char16_t>* pool, uint32_t oldId, const UnicodeString& value,
                          const UnicodeString& label);
  // The note id to write into a record: a draft is stored now (once; the same id after), any
  // other id is answered as it is.
  uint32_t SettleNote(uint32_t id);
  // The text of `id`, a draft's as gathered so far.
  UnicodeString TextOfNote(TxtFile<char16_t>* pool, uint32_t id) const;
  // A stored note with its labelled lines first, in the order the writer gives their tags back
  // (GedcomLabels::InWriterOrder), so that the writer's file gives the same note back.
  uint32_t LabelledLinesFirst(uint32_t note);
  // Writes `alias` to `pool` and makes the text `mainId` sort as it; nothing without either.
  void LinkAlias(TxtFile<char16_t>* pool, uint32_t mainId, const UnicodeString& alias);
  // A label of a note line, translated, with ": " after it.
  UnicodeString Label(const char16_t* text) const;
  // Reports a sub-line that the calling reader does not take (once per context, level and tag)
  // and, with UnknownToNote, appends it to the note `noteId` of `pool`; answers the note id to keep.
  uint32_t ReportUnknownTag(TxtFile<char16_t>* pool, uint32_t noteId, int context);

  // A line for a note of the record being read (a field of the person or relation being built),
  // added by AddHeldNoteLines at the record's end unless the note holds it by then.
  void HoldNoteLine(uint32_t& note, std::u16string line);
  void AddHeldNoteLines();
  // The line held last goes before the others.
  void MoveLastHeldLineFirst() { std::rotate(heldNoteLines_.begin(), heldNoteLines_.end() - 1, heldNoteLines_.end()); }
  // A new record holds no lines yet.
  void DropHeldNoteLines() { heldNoteLines_.clear(); }

 private:
  struct DraftNote {
    std::u16string Text;  // trimmed, as the stored text would be
    bool Settled = false;
    uint32_t Stored = 0;
  };
  static constexpr uint32_t kDraftNote = 0x80000000u;
  static bool IsDraftNote(uint32_t id) { return (id & kDraftNote) != 0; }

  GedcomContext& c_;
  std::vector<DraftNote> drafts_;  // only while gatherNotes_; emptied with every record
  bool gatherNotes_ = false;
  std::vector<std::pair<uint32_t*, std::u16string>> heldNoteLines_;
};
