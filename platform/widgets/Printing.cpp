#include "platform/widgets/Printing.h"

#include <QPrinter>

#include "platform/widgets/ModalRunner.h"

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
