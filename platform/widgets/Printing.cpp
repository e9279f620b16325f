#include "platform/widgets/Printing.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <algorithm>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/QtBridge.h"

QPrinter& ThePrinter() {
  // Never destroyed: it must outlive every print, and Qt's print support is gone at exit.
  static QPrinter* const printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

namespace {

// The document's name without folder or extension; the dialog glues the name it is given onto a
// folder of its own, so a path there proposes a file in a folder that does not exist.
UnicodeString PlainName(const UnicodeString& document) {
  const UnicodeString name = ChangeFileExt(ExtractFileName(document), UnicodeString());
  return name.IsEmpty() ? UnicodeString(u"afdruk") : name;
}

// Where a PDF of `name` goes: beside the last PDF printed while its folder still exists, else in
// the documents folder, else in the home folder.
UnicodeString ProposedPdfFile(const QPrinter& printer, const UnicodeString& name) {
  UnicodeString folder = ExtractFileDir(UnicodeString(printer.outputFileName()));
  if (folder.IsEmpty() || !FileSystem::FolderExists(folder)) folder = StandardFolders::DocumentsFolder();
  if (!FileSystem::FolderExists(folder)) folder = StandardFolders::Home();
  return IncludeTrailingPathDelimiter(folder) + name + u".pdf";
}

}  // namespace

bool AskForPrinter(const UnicodeString& documentName) {
  QPrinter& printer = ThePrinter();
  const UnicodeString name = PlainName(documentName);
  // Printing to a file (chosen last time, or the only choice without printers) proposes a file
  // named after this document, not the one printed last.
  if (printer.outputFormat() == QPrinter::PdfFormat || QPrinterInfo::availablePrinterNames().isEmpty()) {
    printer.setOutputFileName(ProposedPdfFile(printer, name).qt());
  }
  const UnicodeString proposed =
      printer.outputFormat() == QPrinter::PdfFormat ? UnicodeString(printer.outputFileName()) : UnicodeString();
  const PrintDialogAnswer answer = TheModalRunner().RunPrintDialog({name, proposed});
  if (!answer.Accepted) return false;
  if (!answer.PdfFile.IsEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer.PdfFile.qt());
  }
  return true;
}

void TForm::Print() {
  const QPixmap image = Handle()->grab();
  QPrinter& printer = ThePrinter();
  QPainter painter;
  if (!painter.begin(&printer)) throw Exception("Het afdrukken kan niet beginnen: de printer is niet beschikbaar.");
  // As large on paper as on the screen, unless that does not fit the page.
  const QRect page = painter.viewport();
  const double screenScale = static_cast<double>(printer.resolution()) / ScreenPixelsPerInch();
  const double fit = std::min(page.width() / (image.width() * screenScale), page.height() / (image.height() * screenScale));
  const double scale = screenScale * std::min(1.0, fit);
  const QSize size(static_cast<int>(image.width() * scale), static_cast<int>(image.height() * scale));
  painter.drawPixmap(QRect(page.topLeft(), size), image);
  painter.end();
}
