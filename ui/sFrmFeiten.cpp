/*
 * Links the window to its tree and sets caption and size.
 */
#include "ui/sFrmFeiten.h"

TFrmFeiten::TFrmFeiten(TComponent* owner, Stamboom* tree) : OrvelinForm(owner), TreeWindowLink(tree) {
  SetName("FrmFeiten");
  SetCaption("Feiten");
  SetClientWidth(635);
  SetClientHeight(299);
}
