#pragma once
// What the pages of the preferences dialog share: the working copy that storing fills before any
// setting changes, and the small helpers of building and converting.
#include <string>

#include "core/Translate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/WindowHelpers.h"

class TWinControl;

// Copies of every section the dialog changes; they replace the settings only when every page
// stored without an error and the folders were made.
struct PreferencesWorkingCopy {
  nsOrvelinSettings::PreferencesMainSection Main = nsOrvelinSettings::PreferencesMain;
  nsOrvelinSettings::PreferencesReportSection Report = nsOrvelinSettings::PreferencesReport;
  nsOrvelinSettings::PreferencesReportPathSection ReportPath = nsOrvelinSettings::PreferencesReportPath;
  nsOrvelinSettings::PreferencesReportGraphicSection Graphic = nsOrvelinSettings::PreferencesReportGraphic;
  nsOrvelinSettings::PreferencesReportTextSection Text = nsOrvelinSettings::PreferencesReportText;
  nsOrvelinSettings::PreferencesScreenSection Screen = nsOrvelinSettings::PreferencesScreen;
  nsOrvelinSettings::PreferencesScreenMainSection ScreenMain = nsOrvelinSettings::PreferencesScreenMain;
  nsOrvelinSettings::PreferencesScreenSourceSection ScreenSource = nsOrvelinSettings::PreferencesScreenSource;
  nsOrvelinSettings::PreferencesScreenCalendarSection Calendar = nsOrvelinSettings::PreferencesScreenCalendar;
  nsOrvelinSettings::PreferencesPrivacySection Privacy = nsOrvelinSettings::PreferencesPrivacy;
  nsOrvelinSettings::PreferencesGedcomSection Gedcom = nsOrvelinSettings::PreferencesGedcom;
  nsOrvelinSettings::PreferencesBackupSection Backup = nsOrvelinSettings::PreferencesBackup;
  nsOrvelinSettings::PreferencesUserSection User = nsOrvelinSettings::PreferencesUser;
  nsOrvelinSettings::PreferencesOnlineServicesSection Online = nsOrvelinSettings::PreferencesOnlineServices;
  nsOrvelinSettings::PreferencesOnlineServicesMyHeritageSection Matching =
      nsOrvelinSettings::PreferencesOnlineServicesMyHeritage;
  // The test page's switches (SimulateXP is the program's own switch and set only at the end).
  bool SimulatieProduction = nsOrvelinSettings::PreferencesTest.SimulatieProduction;
  bool SimulateXP = nsOrvelinSettings::PreferencesTest.SimulateXP;
  bool CodeSite = nsOrvelinSettings::PreferencesTest.CodeSite;
  bool MyHeritageMonitor = nsOrvelinSettings::PreferencesTest.MyHeritageMonitor;
  bool AllowRepairOfCorruptFile = false;
};

// Makes the copies the settings.
void ApplyWorkingCopy(const PreferencesWorkingCopy& work);

// A field that could not be stored, and why.
struct PreferencesFieldError {
  TWinControl* Field = nullptr;
  UnicodeString Message;
};

namespace voorkeur {

constexpr int kFieldLength = 63;

bool OnlyDigits(const UnicodeString& text);
// A whole number of a signed 32-bit integer in plain digits; false for anything else.
bool StrictNumber(const UnicodeString& text, int& value);
// The number the text begins with (after blanks, with a sign); 0 when it begins with none. Never
// fails: a number too large for 32 bits saturates.
int LeadingNumber(const UnicodeString& text);
// Converts a numeric field strictly; on failure fills `error` with the field and its name.
bool StoreNumber(TEdit* field, const char16_t* name, int& value, PreferencesFieldError& error);

UnicodeString WithDelimiter(const UnicodeString& folder);
TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const char* name, const UnicodeString& caption, int left,
                  int top, int width = 150);
TGroupBox* MakeFrame(TComponent* owner, TWinControl* parent, const char* name, const char16_t* caption, int left,
                     int top, int width, int height);

// A plain check box bound to a boolean of a settings section.
template <class Section>
struct BoxRow {
  const char* Name;
  const char16_t* Caption;
  bool Section::*Key;
};

template <class Section, size_t N, class Array>
void LoadBoxes(const BoxRow<Section> (&rows)[N], const Array& boxes, const Section& section) {
  for (size_t i = 0; i < N; ++i) boxes[i]->SetChecked(section.*rows[i].Key);
}

template <class Section, size_t N, class Array>
void StoreBoxes(const BoxRow<Section> (&rows)[N], const Array& boxes, Section& section) {
  for (size_t i = 0; i < N; ++i) section.*rows[i].Key = boxes[i]->Checked();
}

}  // namespace voorkeur
