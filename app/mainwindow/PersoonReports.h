#pragma once
// The main window's report commands: the report menus built from the template folders when they
// open, the fixed report commands with the configured templates, the report catalogue and the
// report wizard, opening an existing report, and the start of a report for the current person.
#include <memory>

#include "app/mainwindow/PersoonReportsHost.h"
#include "app/mainwindow/PersoonReportsService.h"
#include "app/mainwindow/PointerView.h"
#include "reports/ui/ReportMenus.h"

class PersonComplete;
class Stamboom;
class TAdvStringGrid;
class TImageList;
class TMenuItem;
class TObject;
class TPopupMenu;

class PersoonReports final : public PersoonReportsService {
 public:
  PersoonReports(PersoonReportsHost& host, PointerView<Stamboom> tree, PointerView<PersonComplete> person)
      : host_(host), tree_(tree), persoon(person) {}
  PersoonReports(const PersoonReports&) = delete;
  PersoonReports& operator=(const PersoonReports&) = delete;

  // The window's controls the report commands fill or read.
  struct Controls {
    TPopupMenu* reportPopup = nullptr;
    TMenuItem* userReports = nullptr;
    TMenuItem* textReports = nullptr;
    TMenuItem* graphicReports = nullptr;
    TMenuItem* recentReports = nullptr;
    TAdvStringGrid* facts = nullptr;  // refilled after a run: a report may add facts
    TImageList* images = nullptr;     // the previews' images
  };

  // Runs one template for the current person; Ctrl keeps the run window open, Alt leaves the
  // user's libraries out.
  void StartRapport(const UnicodeString& templatePath, bool ctrl, bool shift, bool alt);
  void MenuRapportClick(TObject* sender);
  void PupRapportPopup(TObject* sender);
  void FillRapportMenus();
  void Kwartierstaat1Click(TObject* sender);
  void MenuOverzichtenTekstGenealogieClick(TObject* sender);
  void MenuOverzichtenTekstPersoonskaartClick(TObject* sender);
  void Openbestaandoverzicht1Click(TObject* sender);
  // Shows an HTML file (an existing report) in a new preview window of no report kind.
  void OpenOverzicht(const UnicodeString& path) override;
  // The report catalogue (one window, shown again) and the report wizard (modal).
  void Rapporten1Click(TObject* sender);
  void SjabloonWizard1Click(TObject* sender);
  void ConnectReportMenus(const Controls& controls);

 private:
  PersoonReportsHost& host_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
  Controls controls_;
  std::unique_ptr<ReportMenuBuilder> reportMenus_;
};
