// The main window's numbered images, from the program's image table.
#include "platform/widgets/ImageList.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "ui/ProgramImages.h"

void TFrmPersoon::BuildImages() {
  Images = new TImageList(this);
  Images->SetName(u"Images");
  Images->SetSize(16, 16);
  FillProgramImages(*Images);
}
