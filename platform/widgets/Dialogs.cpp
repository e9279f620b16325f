/*
 * Turns the members of each dialog component into a request, lets the modal runner or the printing
 * code show the window, and copies the answer back. When the user cancels, the chosen file,
 * folder, colour or font stays untouched; custom colours are stored before that check. The text
 * property pairs let code that knows only a property's name read and replace the same members, and
 * pass other names on to TComponent.
 */
#include "platform/widgets/Dialogs.h"

#include "platform/runtime/FilePaths.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/Printing.h"
#include "platform/widgets/QtBridge.h"

namespace {

constexpr int kCustomColorCount = 16;

// Slot 0 is "ColorA" and slot 15 "ColorP"; reading and writing both build the name here, so they
// agree.
UnicodeString CustomColorName(int slot) { return UnicodeString("Color") + UnicodeString(QString(QChar(u'A' + slot))); }

// A typed name without an extension gets the default one, as the desktop's own dialogs do.
UnicodeString WithDefaultExt(const UnicodeString& file, const UnicodeString& defaultExt) {
  // With "txt" as default, "report" becomes "report.txt", while "report.pdf" stays as typed.
  if (defaultExt.IsEmpty() || !ExtractFileExt(file).IsEmpty()) return file;
  return file + "." + defaultExt;
}

}  // namespace

bool TOpenDialog::Execute() {
  FileDialogRequest request;
  request.DialogKind = Saving() ? FileDialogRequest::Save : FileDialogRequest::Open;
  request.Title = Title;
  request.InitialDir = InitialDir;
  request.FileName = FileName;
  request.Filter = Filter;
  request.FilterIndex = FilterIndex;
  request.DefaultExt = DefaultExt;
  request.MultiSelect = (Options & ofAllowMultiSelect) != 0;
  request.FileMustExist = (Options & ofFileMustExist) != 0;
  request.OverwritePrompt = (Options & ofOverwritePrompt) != 0;
  const FileDialogAnswer answer = TheModalRunner().RunFileDialog(request);
  // An accepted answer without files counts as cancelled, which also keeps front() below from
  // meeting an empty list. The earlier choice is cleared only after this point.
  if (!answer.Accepted || answer.Files.empty()) return false;
  files_.clear();
  for (const UnicodeString& file : answer.Files) files_.push_back(WithDefaultExt(file, DefaultExt));
  FileName = files_.front();
  FilterIndex = answer.FilterIndex;
  return true;
}

bool TOpenDialog::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (SameProperty(property, "Filter")) {
    value = Filter;
    return true;
  }
  if (SameProperty(property, "Title")) {
    value = Title;
    return true;
  }
  return TComponent::GetTextProperty(property, value);
}

bool TOpenDialog::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  // The names handled here have to match those in GetTextProperty, so that a text read by name can
  // be put back.
  if (SameProperty(property, "Filter")) {
    Filter = value;
    return true;
  }
  if (SameProperty(property, "Title")) {
    Title = value;
    return true;
  }
  return TComponent::SetTextProperty(property, value);
}

bool TFolderDialog::Execute() {
  FolderDialogRequest request;
  request.Title = Title;
  request.Directory = Directory;
  request.Caption = Caption;
  request.AllowCreate = AllowCreate;
  const FolderDialogAnswer answer = TheModalRunner().RunFolderDialog(request);
  if (!answer.Accepted) return false;
  Directory = answer.Directory;
  return true;
}

bool TFolderDialog::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (SameProperty(property, "Caption")) {
    value = Caption;
    return true;
  }
  if (SameProperty(property, "Title")) {
    value = Title;
    return true;
  }
  return TComponent::GetTextProperty(property, value);
}

bool TFolderDialog::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (SameProperty(property, "Caption")) {
    Caption = value;
    return true;
  }
  if (SameProperty(property, "Title")) {
    Title = value;
    return true;
  }
  return TComponent::SetTextProperty(property, value);
}

std::vector<TColor> TColorDialog::ParseCustomColors(const TStringList& lines) {
  std::vector<TColor> colors;
  // Each slot adds one entry, so a position in the result is the slot number. "CCFFFF" is read as
  // 0xCCFFFF; "1000000" is above 0xFFFFFF and gives white.
  for (int slot = 0; slot < kCustomColorCount; ++slot) {
    bool ok = false;
    const uint value = lines.Values(CustomColorName(slot)).qt().trimmed().toUInt(&ok, 16);
    colors.push_back(ok && value <= 0xFFFFFFu ? static_cast<TColor>(value) : clWhite);
  }
  return colors;
}

bool TColorDialog::Execute() {
  const ColorDialogAnswer answer = TheModalRunner().RunColorDialog({Color, ParseCustomColors(CustomColors)});
  // Comes before the look at Accepted, so custom colours the answer carries are kept after a
  // cancel too. A shorter list leaves the lines of the remaining slots alone.
  for (int slot = 0; slot < static_cast<int>(answer.CustomColors.size()) && slot < kCustomColorCount; ++slot) {
    // The mask drops everything above the 24 colour bits, so six digits suffice and
    // ParseCustomColors accepts the text again.
    const auto value = static_cast<uint64_t>(answer.CustomColors[static_cast<size_t>(slot)]) & 0xFFFFFFu;
    CustomColors.SetValues(CustomColorName(slot), IntToHex(value, 6));
  }
  if (!answer.Accepted) return false;
  Color = answer.Color;
  return true;
}

bool TFontDialog::Execute() {
  const FontDialogAnswer answer = TheModalRunner().RunFontDialog({Font});
  if (!answer.Accepted) return false;
  Font = answer.Font;
  return true;
}

bool TPrintDialog::Execute() { return AskForPrinter(DocumentName); }
