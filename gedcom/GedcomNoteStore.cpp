#include "gedcom/GedcomNoteStore.h"

#include "gedcom/GedcomContext.h"

#include "core/Translate.h"
#include "gedcom/GedcomLabels.h"
#include "tree/Stamboom.h"

uint32_t GedcomNoteStore::Store(TxtFile<char16_t>* pool, const UnicodeString& text) {
  // Free texts are matched exactly: a note that differs from another in case only is a text of
  // its own. The value lists (names, places, occupations ...) follow their case setting.
  const bool free = pool == c_.Pool(orvfNotitie) || pool == c_.Pool(orvfBronTekst) || pool == c_.Pool(orvfMateriaalTekst) ||
                    pool == c_.Pool(orvfTitel);
  return free ? pool->WriteExact(text, true) : pool->WriteString(text, true);
}

uint32_t GedcomNoteStore::StoreFree(TxtFile<char16_t>* pool, const UnicodeString& text, UnicodeString* stored) {
  const uint32_t id = Store(pool, text);
  if (stored && id != 0 && text.view().find(u'\0') == std::u16string_view::npos) *stored = text;
  return id;
}

uint32_t GedcomNoteStore::AppendText(TxtFile<char16_t>* pool, uint32_t oldId, uint32_t addedId, const UnicodeString& prefix,
                            const UnicodeString& addedText) {
  const UnicodeString added = addedText.IsEmpty() ? TextOfNote(pool, addedId) : addedText;
  // With nothing before it, as nearly always, the text to store is the added one trimmed. When
  // trimming takes nothing, that is the text of `addedId` itself (up to a zero unit, as the pool
  // gives it), which the pool stored or found for it, the ids of these pools coming from Store:
  // storing it again would only answer that id.
  if (oldId == 0 && prefix.IsEmpty() && !added.IsEmpty() && added.Trim().Length() == added.Length()) return addedId;
  return AppendLabelled(pool, oldId, added, prefix);
}

uint32_t GedcomNoteStore::AppendLabelled(TxtFile<char16_t>* pool, uint32_t oldId, const UnicodeString& value,
                                const UnicodeString& label) {
  if (!gatherNotes_ || pool != c_.NotesPool()) {
    UnicodeString text = oldId ? TextOfNote(pool, oldId) + u"\r\n" : UnicodeString();
    text += label + value;
    return Store(pool, text.Trim());
  }
  if (!IsDraftNote(oldId) || drafts_[oldId & ~kDraftNote].Settled) {
    drafts_.push_back({TextOfNote(pool, oldId).ToU16(), false, 0});
    oldId = kDraftNote | static_cast<uint32_t>(drafts_.size() - 1);
  }
  // As trimming the whole text would: the draft is trimmed already, so only the added end is.
  std::u16string& text = drafts_[oldId & ~kDraftNote].Text;
  const UnicodeString added = (label + value).TrimRight();
  if (text.empty()) {
    text = added.TrimLeft().ToU16();
  } else if (!added.IsEmpty()) {
    text += u"\r\n";
    text += added.view();
  }
  return oldId;
}

uint32_t GedcomNoteStore::SettleNote(uint32_t id) {
  if (!IsDraftNote(id)) return id;
  DraftNote& draft = drafts_[id & ~kDraftNote];
  if (!draft.Settled) {
    draft.Stored = draft.Text.empty() ? 0 : Store(c_.NotesPool(), UnicodeString(draft.Text));
    draft.Settled = true;
    std::u16string().swap(draft.Text);
  }
  return draft.Stored;
}

UnicodeString GedcomNoteStore::TextOfNote(TxtFile<char16_t>* pool, uint32_t id) const {
  if (!IsDraftNote(id)) return pool->getText(id);
  const DraftNote& draft = drafts_[id & ~kDraftNote];
  return draft.Settled ? pool->getText(draft.Stored) : UnicodeString(draft.Text);
}

void GedcomNoteStore::LinkAlias(TxtFile<char16_t>* pool, uint32_t mainId, const UnicodeString& alias) {
  if (mainId == 0) return;
  const uint32_t aliasId = Store(pool, alias);
  if (aliasId != 0 && aliasId != mainId) pool->SetLink(mainId, aliasId, true);
}

void GedcomNoteStore::HoldNoteLine(uint32_t& note, std::u16string line) {
  if (!line.empty()) heldNoteLines_.emplace_back(&note, std::move(line));
}

void GedcomNoteStore::AddHeldNoteLines() {
  // A note read back from an export holds the line already, wherever the export put the note.
  TxtFile<char16_t>* notes = c_.NotesPool();
  for (const auto& [note, line] : heldNoteLines_) {
    if (!GedcomTags::HasLine(TextOfNote(notes, *note).view(), line)) {
      *note = AppendLabelled(notes, *note, UnicodeString(line), UnicodeString());
    }
  }
  heldNoteLines_.clear();
}

UnicodeString GedcomNoteStore::Label(const char16_t* text) const { return TranslateString(TheTranslate(), text) + u": "; }

uint32_t GedcomNoteStore::WriteText(int pool, const UnicodeString& text) { return Store(c_.Pool(pool), text); }

uint32_t GedcomNoteStore::LabelledLinesFirst(uint32_t note) {
  if (note == 0) return 0;
  const UnicodeString text = TextOfNote(c_.NotesPool(), note);
  const UnicodeString ordered = GedcomLabels::InWriterOrder(text);
  return ordered == text ? note : Store(c_.NotesPool(), ordered);
}
