#pragma once
// Every modal dialog of the program runs through the modal runner: forms (message boxes and
// questions included, which are forms), and the desktop's file, folder, colour, font and print
// dialogs. The program uses the interactive runner; a test installs a ScriptedModalRunner and
// queues what the user does in each dialog, in order.
#include <deque>
#include <functional>
#include <variant>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Graphics.h"

class TForm;

// An open or save dialog. Filter is "Description|*.a;*.b|Other|*.c"; FilterIndex counts from 1.
struct FileDialogRequest {
  enum Kind { Open, Save };
  Kind DialogKind = Open;
  UnicodeString Title;
  UnicodeString InitialDir;
  UnicodeString FileName;
  UnicodeString Filter;
  int FilterIndex = 1;
  UnicodeString DefaultExt;  // without the dot; added to a typed name without extension
  bool MultiSelect = false;
  bool FileMustExist = false;
  bool OverwritePrompt = false;
};

struct FileDialogAnswer {
  bool Accepted = false;
  std::vector<UnicodeString> Files;  // full paths
  int FilterIndex = 1;
};

struct FolderDialogRequest {
  UnicodeString Title;  // the line above the folders
  UnicodeString Directory;
  UnicodeString Caption;  // the window's caption; empty: the title
  bool AllowCreate = true;  // the user may make a new folder in the dialog
};

struct FolderDialogAnswer {
  bool Accepted = false;
  UnicodeString Directory;
};

struct ColorDialogRequest {
  TColor Color = clBlack;
  std::vector<TColor> CustomColors;
};

struct ColorDialogAnswer {
  bool Accepted = false;
  TColor Color = clBlack;
  // The custom colours as the dialog left them; empty keeps the request's.
  std::vector<TColor> CustomColors;
};

struct FontDialogRequest {
  TFont Font;
};

struct FontDialogAnswer {
  bool Accepted = false;
  TFont Font;
};

// The print dialog, on the program's printer, which keeps what was chosen for the next print.
struct PrintDialogRequest {
  UnicodeString DocumentName;  // what the printer's queue shows: a name, never a path
  // The PDF file the dialog proposes when it prints to a file; empty when it proposes a printer.
  UnicodeString ProposedPdfFile;
};

struct PrintDialogAnswer {
  bool Accepted = false;
  // Print into this PDF file instead of the printer. A scripted answer that prints without one
  // takes the proposed file, as a person who accepts the dialog does; without a proposal it must
  // name one.
  UnicodeString PdfFile;
};

class ModalRunner {
 public:
  virtual ~ModalRunner() = default;
  // Shows `form` modally and answers its ModalResult.
  virtual int RunForm(TForm& form) = 0;
  virtual FileDialogAnswer RunFileDialog(const FileDialogRequest& request) = 0;
  virtual FolderDialogAnswer RunFolderDialog(const FolderDialogRequest& request) = 0;
  virtual ColorDialogAnswer RunColorDialog(const ColorDialogRequest& request) = 0;
  virtual FontDialogAnswer RunFontDialog(const FontDialogRequest& request) = 0;
  virtual PrintDialogAnswer RunPrintDialog(const PrintDialogRequest& request) = 0;
};

// The runner in use: the installed one, else the interactive one.
ModalRunner& TheModalRunner();
// Makes `runner` the one in use (not owned); null brings back the interactive runner.
void InstallModalRunner(ModalRunner* runner);

// Turns a filter "Text files|*.txt;*.csv|All|*" into the desktop's form
// "Text files (*.txt *.csv);;All (*)".
UnicodeString DesktopFileFilter(const UnicodeString& filter);

// Answers dialogs from a queue. A form step acts on the shown form from inside its modal loop, as
// the user would (set a result, click a button, press Esc); the form's ModalResult is the answer.
// A dialog that meets no step, or a step of another kind, is reported to the unexpected handler
// and cancelled.
class ScriptedModalRunner : public ModalRunner {
 public:
  using FormStep = std::function<void(TForm& form)>;

  void PushForm(FormStep step);
  // The form closes with `result`, as if the user had pressed a button with that result.
  void PushResult(int result);
  void PushFile(FileDialogAnswer answer);
  void PushFolder(FolderDialogAnswer answer);
  void PushColor(ColorDialogAnswer answer);
  void PushFont(FontDialogAnswer answer);
  void PushPrint(PrintDialogAnswer answer);

  int Pending() const { return static_cast<int>(steps_.size()); }
  // Class names (forms) or kinds ("FileDialog", ...) of the dialogs run, in order.
  const std::vector<UnicodeString>& Shown() const { return shown_; }
  void Reset();
  void SetUnexpectedHandler(std::function<void(const UnicodeString& dialog)> handler) {
    unexpected_ = std::move(handler);
  }
  // The request of the last dialog of each kind, for tests that check what was asked.
  const FileDialogRequest& LastFileRequest() const { return lastFile_; }
  const FolderDialogRequest& LastFolderRequest() const { return lastFolder_; }
  const ColorDialogRequest& LastColorRequest() const { return lastColor_; }
  const PrintDialogRequest& LastPrintRequest() const { return lastPrint_; }

  int RunForm(TForm& form) override;
  FileDialogAnswer RunFileDialog(const FileDialogRequest& request) override;
  FolderDialogAnswer RunFolderDialog(const FolderDialogRequest& request) override;
  ColorDialogAnswer RunColorDialog(const ColorDialogRequest& request) override;
  FontDialogAnswer RunFontDialog(const FontDialogRequest& request) override;
  PrintDialogAnswer RunPrintDialog(const PrintDialogRequest& request) override;

 private:
  using Step = std::variant<FormStep, FileDialogAnswer, FolderDialogAnswer, ColorDialogAnswer, FontDialogAnswer,
                            PrintDialogAnswer>;

  template <class T>
  bool Take(const UnicodeString& dialog, T& out);

  std::deque<Step> steps_;
  std::vector<UnicodeString> shown_;
  std::function<void(const UnicodeString&)> unexpected_;
  FileDialogRequest lastFile_;
  FolderDialogRequest lastFolder_;
  ColorDialogRequest lastColor_;
  PrintDialogRequest lastPrint_;
};
