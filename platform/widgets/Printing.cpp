#include "platform/widgets/Printing.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

#include "platform/runtime/Exception.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/QtBridge.h"

QPrinter& ThePrinter() {
  // Never destroyed: it must outlive every print, and Qt's print support is gone at exit.
  static QPrinter* const printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

bool AskForPrinter(const UnicodeString& documentName) {
  const PrintDialogAnswer answer = TheModalRunner().RunPrintDialog({documentName});
  if (!answer.Accepted) return false;
  QPrinter& printer = ThePrinter();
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
