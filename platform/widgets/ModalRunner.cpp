/*
 * Runs modal dialogs in one of two ways: with real Qt dialogs, or from a queue of prepared
 * answers. Callers go through TheModalRunner, which picks the installed runner or else the
 * interactive one. The interactive runner turns a request into Qt types, shows the dialog and
 * turns the outcome back. The scripted runner notes the dialog, takes the front step of its queue
 * if the kind matches, and otherwise reports the dialog and cancels it. One queue serves forms and
 * dialogs alike, so steps must be pushed in the order the program asks for them.
 */
#include "platform/widgets/ModalRunner.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include "platform/widgets/Forms.h"
#include "platform/widgets/Printing.h"
#include "platform/widgets/QtBridge.h"

namespace {

TColor FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

TFont FromQFont(const QFont& qfont, TColor color) {
  TFont font;
  font.SetName(U(qfont.family()));
  // Qt answers -1 for the size that was not set, so only one branch has a usable number. A font
  // set to 13 pixels gets height -13; one set in points has pixelSize -1 and goes by its point
  // size.
  if (qfont.pixelSize() > 0) {
    font.SetHeight(-qfont.pixelSize());
  } else {
    font.SetSize(qfont.pointSize());
  }
  TFontStyles style = 0;
  if (qfont.bold()) style |= fsBold;
  if (qfont.italic()) style |= fsItalic;
  if (qfont.underline()) style |= fsUnderline;
  if (qfont.strikeOut()) style |= fsStrikeOut;
  font.SetStyle(style);
  font.SetColor(color);
  return font;
}

// The 1-based index of `selected` among the desktop filters of `filter`.
int FilterIndexOf(const QString& filter, const QString& selected) {
  const QStringList filters = filter.split(QStringLiteral(";;"));
  const int index = static_cast<int>(filters.indexOf(selected));
  // An entry that is not found counts as the first. In "A (*.a);;B (*.b)" the entry "B (*.b)" is
  // found at 1 and gives 2.
  return index < 0 ? 1 : index + 1;
}

QString SelectedFilter(const QString& filter, int index) {
  const QStringList filters = filter.split(QStringLiteral(";;"));
  // An index out of range gives an empty string, upon which RunFileDialog leaves the dialog's own
  // choice of filter alone.
  if (index < 1 || index > filters.size()) return {};
  return filters[index - 1];
}

class InteractiveRunner : public ModalRunner {
 public:
  int RunForm(TForm& form) override { return form.RunModalLoop({}); }

  FileDialogAnswer RunFileDialog(const FileDialogRequest& request) override {
    QFileDialog dialog(nullptr, Q(request.Title), Q(request.InitialDir));
    const QString filter = Q(DesktopFileFilter(request.Filter));
    dialog.setNameFilter(filter);
    if (!filter.isEmpty()) dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    const QString selected = SelectedFilter(filter, request.FilterIndex);
    if (!selected.isEmpty()) dialog.selectNameFilter(selected);
    if (!request.FileName.IsEmpty()) dialog.selectFile(Q(request.FileName));
    dialog.setDefaultSuffix(Q(request.DefaultExt));
    if (request.DialogKind == FileDialogRequest::Save) {
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
    } else {
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      // MultiSelect outranks FileMustExist: several files can be chosen only among existing ones.
      // With neither set, a name that does not exist yet is accepted.
      dialog.setFileMode(request.MultiSelect     ? QFileDialog::ExistingFiles
                         : request.FileMustExist ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
    }
    FileDialogAnswer answer;
    // A cancelled dialog hands back the filter index it was asked with, and no files.
    answer.FilterIndex = request.FilterIndex;
    if (dialog.exec() != QDialog::Accepted) return answer;
    answer.Accepted = true;
    for (const QString& file : dialog.selectedFiles()) answer.Files.push_back(U(file));
    answer.FilterIndex = FilterIndexOf(filter, dialog.selectedNameFilter());
    return answer;
  }

  FolderDialogAnswer RunFolderDialog(const FolderDialogRequest& request) override {
    QFileDialog dialog(nullptr, Q(request.Caption.IsEmpty() ? request.Title : request.Caption), Q(request.Directory));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    // A read-only dialog offers no "new folder".
    dialog.setOption(QFileDialog::ReadOnly, !request.AllowCreate);
    // With both texts given, the caption heads the window and the title moves to the label beside
    // the folder box. With only a title, that became the window's caption above.
    if (!request.Caption.IsEmpty() && !request.Title.IsEmpty()) dialog.setLabelText(QFileDialog::LookIn, Q(request.Title));
    // The requested directory comes back on cancel, so the answer still holds the folder the
    // caller started from.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {false, request.Directory};
    return {true, U(dialog.selectedFiles().constFirst())};
  }

  ColorDialogAnswer RunColorDialog(const ColorDialogRequest& request) override {
    // Qt keeps the custom colours for the whole process. A request with three colours overwrites
    // slots 0 to 2 and the rest stay as an earlier dialog left them; colours beyond customCount
    // are ignored.
    for (int i = 0; i < static_cast<int>(request.CustomColors.size()) && i < QColorDialog::customCount(); ++i) {
      QColorDialog::setCustomColor(i, ToQColor(request.CustomColors[static_cast<size_t>(i)]));
    }
    const QColor color = QColorDialog::getColor(ToQColor(request.Color));
    std::vector<TColor> custom;
    // Read before the test for cancel, because the user may have changed custom colours and then
    // dismissed the dialog. An invalid colour is how Qt reports the cancel.
    for (int i = 0; i < QColorDialog::customCount(); ++i) custom.push_back(FromQColor(QColorDialog::customColor(i)));
    if (!color.isValid()) return {false, request.Color, custom};
    return {true, FromQColor(color), custom};
  }

  FontDialogAnswer RunFontDialog(const FontDialogRequest& request) override {
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, ToQFont(request.Font));
    if (!accepted) return {false, request.Font};
    // Qt's font dialog chooses no colour, so the request's colour is carried over to the new font.
    return {true, FromQFont(chosen, request.Font.Color())};
  }

  PrintDialogAnswer RunPrintDialog(const PrintDialogRequest& request) override {
    QPrinter& printer = ThePrinter();
    printer.setDocName(Q(request.DocumentName));
    QPrintDialog dialog(&printer);
    // PdfFile stays empty because the dialog has put the user's choice into the shared printer
    // itself; AskForPrinter then leaves the output settings as they are.
    return {dialog.exec() == QDialog::Accepted, {}};
  }
};

InteractiveRunner& Interactive() {
  static InteractiveRunner runner;
  return runner;
}

ModalRunner* g_installed = nullptr;

// Declared without a body, so a new answer type needs a specialisation here before Take can be
// called with its name.
template <class T>
const char* KindName();
template <>
const char* KindName<FileDialogAnswer>() {
  return "FileDialog";
}
template <>
const char* KindName<FolderDialogAnswer>() {
  return "FolderDialog";
}
template <>
const char* KindName<ColorDialogAnswer>() {
  return "ColorDialog";
}
template <>
const char* KindName<FontDialogAnswer>() {
  return "FontDialog";
}
template <>
const char* KindName<PrintDialogAnswer>() {
  return "PrintDialog";
}

}  // namespace

ModalRunner& TheModalRunner() { return g_installed ? *g_installed : Interactive(); }

// The pointer is kept as it is, so the runner must live until another one, or null, is installed.
void InstallModalRunner(ModalRunner* runner) { g_installed = runner; }

UnicodeString DesktopFileFilter(const UnicodeString& filter) {
  const QStringList parts = Q(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Parts are read in pairs, and a last description without patterns is dropped. "Images
  // (*.a;*.b)|*.a;*.b" gives the patterns "*.a *.b"; the description, its semicolons made blanks,
  // ends with "(*.a *.b)" and is kept alone.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString shown = QLatin1Char('(') + patterns.trimmed() + QLatin1Char(')');
    QString description = parts[i];
    // "Stambomen (*.orvf)" names its patterns already (the desktop wants them apart by blanks).
    if (description.replace(QLatin1Char(';'), QLatin1Char(' ')).endsWith(shown)) {
      filters << description;
    } else {
      // Uses parts[i] because the test above has already changed the semicolons in description,
      // which here may be ordinary text.
      filters << parts[i] + QLatin1Char(' ') + shown;
    }
  }
  return U(filters.join(QStringLiteral(";;")));
}

void ScriptedModalRunner::PushForm(FormStep step) { steps_.push_back(std::move(step)); }

void ScriptedModalRunner::PushResult(int result) {
  PushForm([result](TForm& form) { form.SetModalResult(result); });
}

void ScriptedModalRunner::PushFile(FileDialogAnswer answer) { steps_.push_back(std::move(answer)); }
void ScriptedModalRunner::PushFolder(FolderDialogAnswer answer) { steps_.push_back(std::move(answer)); }
void ScriptedModalRunner::PushColor(ColorDialogAnswer answer) { steps_.push_back(std::move(answer)); }
void ScriptedModalRunner::PushFont(FontDialogAnswer answer) { steps_.push_back(std::move(answer)); }
void ScriptedModalRunner::PushPrint(PrintDialogAnswer answer) { steps_.push_back(std::move(answer)); }

// The unexpected handler survives a reset; only steps and records are cleared.
void ScriptedModalRunner::Reset() {
  steps_.clear();
  shown_.clear();
  lastFile_ = {};
  lastFolder_ = {};
  lastColor_ = {};
  lastPrint_ = {};
}

template <class T>
bool ScriptedModalRunner::Take(const UnicodeString& dialog, T& out) {
  // Noted before the check, so Shown() also lists dialogs that met no fitting step.
  shown_.push_back(dialog);
  if (steps_.empty() || !std::holds_alternative<T>(steps_.front())) {
    // A step of another kind stays at the front, where it keeps blocking the steps behind it until
    // a dialog of its own kind comes along. `out` is left untouched.
    if (unexpected_) unexpected_(dialog);
    return false;
  }
  out = std::get<T>(std::move(steps_.front()));
  steps_.pop_front();
  return true;
}

int ScriptedModalRunner::RunForm(TForm& form) {
  FormStep step;
  if (!Take(form.ClassName(), step)) {
    const int cancel = form.CancelResult;
    // Even without a step the form runs its modal loop, and is closed from inside it with its own
    // CancelResult.
    return form.RunModalLoop([&form, cancel] { form.SetModalResult(cancel); });
  }
  return form.RunModalLoop([&form, step] { step(form); });
}

FileDialogAnswer ScriptedModalRunner::RunFileDialog(const FileDialogRequest& request) {
  lastFile_ = request;
  FileDialogAnswer answer;
  // The result can be ignored: on a miss the answer keeps its defaults, not accepted and without
  // files.
  Take(UnicodeString(KindName<FileDialogAnswer>()), answer);
  return answer;
}

FolderDialogAnswer ScriptedModalRunner::RunFolderDialog(const FolderDialogRequest& request) {
  lastFolder_ = request;
  FolderDialogAnswer answer;
  if (!Take(UnicodeString(KindName<FolderDialogAnswer>()), answer)) return {false, request.Directory};
  return answer;
}

ColorDialogAnswer ScriptedModalRunner::RunColorDialog(const ColorDialogRequest& request) {
  lastColor_ = request;
  ColorDialogAnswer answer{false, request.Color};
  if (!Take(UnicodeString(KindName<ColorDialogAnswer>()), answer)) return {false, request.Color};
  return answer;
}

FontDialogAnswer ScriptedModalRunner::RunFontDialog(const FontDialogRequest& request) {
  FontDialogAnswer answer{false, request.Font};
  if (!Take(UnicodeString(KindName<FontDialogAnswer>()), answer)) return {false, request.Font};
  return answer;
}

PrintDialogAnswer ScriptedModalRunner::RunPrintDialog(const PrintDialogRequest& request) {
  lastPrint_ = request;
  PrintDialogAnswer answer;
  if (!Take(UnicodeString(KindName<PrintDialogAnswer>()), answer)) return {};
  if (answer.Accepted && answer.PdfFile.IsEmpty()) answer.PdfFile = request.ProposedPdfFile;
  // A test never reaches a real printer.
  if (answer.Accepted && answer.PdfFile.IsEmpty()) {
    // The step has already left the queue here, so this is reported as unexpected and answered as
    // a cancel.
    if (unexpected_) unexpected_(u"PrintDialog answered without a PDF file");
    return {};
  }
  return answer;
}
