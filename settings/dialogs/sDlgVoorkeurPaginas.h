#pragma once
// The tab pages of the preferences dialog, each a part of its own: it makes its controls on its
// sheet, fills them from the settings and copies them into the working copy. The controls stay
// the dialog's, so that the groups that span pages (the hint group, the online enabling, the
// folders made on storing) reach them in one place.
#include "settings/dialogs/sDlgVoorkeur.h"
#include "settings/dialogs/sDlgVoorkeurIntern.h"

class TObject;

namespace voorkeur {

class Page {
 public:
  explicit Page(TVoorkeuren& dialog) : d_(dialog) {}
  virtual ~Page() = default;
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  virtual void Build() = 0;
  virtual void Load() {}
  // False with `error` set when a field cannot be converted.
  virtual bool Store(PreferencesWorkingCopy& work, PreferencesFieldError& error);
  // After the dialog is translated, before its frames are fitted to their texts.
  virtual void Translated() {}
  // When the dialog is shown, once its pages and tree are set.
  virtual void Shown() {}

 protected:
  TVoorkeuren& d_;
};

// Page 0.
class GeneralPage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
  bool Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) override;

 private:
  // Forgets every remembered answer at once, also when the dialog is then cancelled.
  void butToonDialogenClick(TObject* Sender);
};

// Page 1.
class ReportsPage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
  bool Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) override;

 private:
  void ChkKAantalClick(TObject* Sender);
};

// Page 2.
class ReportFilesPage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
  bool Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) override;

 private:
  void TemplateButtonClick(int index);
};

// Page 3.
class GraphicPage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
  bool Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) override;
};

// Page 4.
class TextPage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
  bool Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) override;

 private:
  // The text-report group: Shift sets all of it; the photo and death options follow their boxes.
  void chkSecretClick(TObject* Sender);
  void UpdateTextEnabling();
};

// Page 5; it also stores the main-window and sources pages, whose settings share its sections.
class WindowsPage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
  bool Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) override;
  void Translated() override { CentreMarkerHeads(); }

 private:
  void CentreMarkerHeads();
  void ButStandaardClick(TObject* Sender);
  // A Shift-click on a note marker sets the four boxes of its row.
  void ChkAanduidingRijClick(TObject* Sender);
};

// Page 6.
class MainWindowPage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
};

// Page 7.
class CalendarPage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
  bool Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) override;
};

// Page 8.
class PrivacyPage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
  bool Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) override;

 private:
  void ButPFStandaardClick(TObject* Sender);
  void chkPrivacyKeuzeClick(TObject* Sender);
  void UpdatePrivacyEnabling();
};

// Page 9.
class GedcomPage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
  bool Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) override;

 private:
  void ChkGedcomBeveiligdeTekstClick(TObject* Sender);
  void UpdateGedcomEnabling();
};

// Page 10.
class BackupPage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
  bool Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) override;

 private:
  void ChkCopyAfsluitenClick(TObject* Sender);
  void ButMapVeiligheidskopieClick(TObject* Sender);
};

// Page 11.
class UserPage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
  bool Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) override;
};

// Page 12.
class OnlinePage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
  bool Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) override;

 private:
  // Shift sets the three boxes alike.
  void ChkTabOnlineInformatieClick(TObject* Sender);
};

// Page 13.
class MatchingPage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
  bool Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) override;
  void Shown() override { FillMatchTypes(); }

 private:
  // The items of the match-type list, translated.
  void FillMatchTypes();
  void ButMovarDefaultClick(TObject* Sender);
  void TBMinimalmatchconfidenceChange(TObject* Sender);
  void LblLearnAboutMHClick(TObject* Sender);
};

// Page 14; stored with page 5.
class SourcesPage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
};

// Page 15.
class TestPage final : public Page {
 public:
  using Page::Page;
  void Build() override;
  void Load() override;
  bool Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) override;

 private:
  void ChkSimuleerProductieversieClick(TObject* Sender);
  void UpdateTestEnabling();
};

}  // namespace voorkeur
