#pragma once
// What other parts of the main window ask of the link commands: the relation dialog, and the
// partners' order made manual or the selected partner moved.
struct NieuwPersoon;
class TObject;

class PersoonLinkCommandsService {
 public:
  // The window's relation dialog on `request`; its modal result.
  virtual int RunRelationDialog(NieuwPersoon& request, int helpContext) = 0;
  virtual void MitPartnerHandmatigClick(TObject* sender) = 0;
  virtual void MitPartnerNaarbovenClick(TObject* sender) = 0;
  virtual void MitPartnerNaaronderenClick(TObject* sender) = 0;

 protected:
  ~PersoonLinkCommandsService() = default;
};
