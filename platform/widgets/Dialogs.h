#pragma once
// The desktop's common dialogs as components: a form owns them like its controls, so the walks
// over its components (translation of Filter and Title among them) reach them. Execute() shows the
// dialog through the modal runner and answers whether the user confirmed; the chosen values are
// then in the dialog's members, and stay as they were when the user cancelled.
#include <vector>

#include "platform/runtime/StringList.h"
#include "platform/widgets/Component.h"
#include "platform/widgets/Graphics.h"

enum TOpenOption : unsigned {
  ofOverwritePrompt = 1,
  ofHideReadOnly = 2,
  ofAllowMultiSelect = 4,
  ofPathMustExist = 8,
  ofFileMustExist = 16,
};
using TOpenOptions = unsigned;

// An open dialog. Filter is "Description|*.a;*.b|Other|*.c", FilterIndex counts from 1 and is
// the filter the user chose after Execute.
class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}

  UnicodeString Title;
  UnicodeString InitialDir;
  // The chosen file (the first when several); the proposed name before Execute.
  UnicodeString FileName;
  UnicodeString Filter;
  int FilterIndex = 1;
  // Without the dot: a chosen name without an extension gets this one.
  UnicodeString DefaultExt;
  TOpenOptions Options = ofHideReadOnly;
  // Every chosen file, full paths.
  const std::vector<UnicodeString>& Files() const { return files_; }

  bool Execute();

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

 protected:
  virtual bool Saving() const { return false; }

 private:
  std::vector<UnicodeString> files_;
};

class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}

 protected:
  bool Saving() const override { return true; }
};

// A folder dialog: Caption is the window's caption, Title the line above the folders; Directory
// is where it starts and, after Execute, the chosen folder.
class TFolderDialog : public TComponent {
 public:
  explicit TFolderDialog(TComponent* owner) : TComponent(owner) {}

  UnicodeString Caption;
  UnicodeString Title;
  UnicodeString Directory;
  bool AllowCreate = true;

  bool Execute();

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;
};

// A colour dialog. CustomColors holds lines "ColorA=CCFFFF" ... "ColorP=...": the sixteen custom
// colours as hexadecimal colour values (0xBBGGRR); after Execute they are as the user left them.
class TColorDialog : public TComponent {
 public:
  explicit TColorDialog(TComponent* owner) : TComponent(owner) {}

  TColor Color = clBlack;
  TStringList CustomColors;

  bool Execute();

  // The custom colours of `lines` in slot order (A to P); a slot that is missing or not a colour
  // is white, as the desktop's empty slots are.
  static std::vector<TColor> ParseCustomColors(const TStringList& lines);
};

class TFontDialog : public TComponent {
 public:
  explicit TFontDialog(TComponent* owner) : TComponent(owner) {}

  TFont Font;

  bool Execute();
};

// The print dialog on the program's one printer: after Execute the printer prints where the user
// chose, with the settings chosen.
class TPrintDialog : public TComponent {
 public:
  explicit TPrintDialog(TComponent* owner) : TComponent(owner) {}

  // What the printer's queue shows for the next print.
  UnicodeString DocumentName;

  bool Execute();
};
