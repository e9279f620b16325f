#pragma once
// The main window as the host of its field events part, and the controls it gives the part once
// they are built.
#include "app/mainwindow/FieldEventsHost.h"

class TFrmPersoon;
struct FieldEventControls;

class WindowFieldEventsHost final : public FieldEventsHost {
 public:
  explicit WindowFieldEventsHost(TFrmPersoon& window) : w_(window) {}

  void FieldChanged(TObject* field) override;
  void FieldEntered(TObject* field) override;
  void FieldLeft(TObject* field) override;
  void DeleteSelectedFact(TObject* sender) override;
  void UpdateInterface() override;
  void LayOutPanes() override;
  void SetCommandEnabled(const UnicodeString& command, bool enabled) override;
  void MarkCommandUnavailable(const UnicodeString& command) override;

 private:
  TFrmPersoon& w_;
};

// The window's twin fields, dissolution choice, fact menu, tabs and burial-kind controls.
FieldEventControls WindowFieldEventControls(const TFrmPersoon& window);
