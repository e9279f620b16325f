#pragma once
// The about box: the program's version, the version of the installed report package, the line of
// rights, the makers, the thanks and the credits of the outside components with their web pages.
// Shown modally from the main window's "Informatie..." command; it frees itself when it closes, so
// the caller only creates it and shows it.
#include <array>
#include <utility>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Controls.h"
#include "ui/objOrvelinForm.h"

class TButton;
class TImage;
class TLabel;
class TMemo;
class TPanel;

class TFrmAbout : public OrvelinForm {
 public:
  explicit TFrmAbout(TComponent* owner);

  static constexpr int kCreditCount = 4;
  static constexpr int kMakerCount = 5;

  // One credit line: the component's text and, after it, the link to its web page.
  struct Credit {
    TLabel* Text = nullptr;
    TLabel* Link = nullptr;
  };

  TPanel* Panel1;  // the white inside of the thin frame
  TPanel* Panel3;  // the black band along the top
  TLabel* lblVersieNummer;
  TLabel* lblRapportModule;
  TImage* Image1;
  TLabel* LblMakers;
  TMemo* Memo;
  TPanel* Panel4;
  TLabel* LblDank;
  TMemo* Memo1;
  TLabel* LblAuteursrechten;
  std::array<Credit, kCreditCount> Credits;
  TLabel* LblRechten;
  TLabel* LblWebsite;
  TButton* ButOK;

  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  // A mouse button released over the rights or a version label closes the box.
  void InfoMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // The memos never keep the focus.
  void MemoEnter(TObject* Sender);
  // Opens the web page behind a link label.
  void LinkClick(TObject* Sender);

  // The makers as the program names them, in their stored order.
  static const std::array<const char16_t*, kMakerCount>& MakerNames();
  // The description of the installed report package: "rapporten.qplg" beside the templates in use.
  static UnicodeString ReportPackagePath();

 private:
  void BuildBand();
  void BuildMakers();
  void BuildCredits();
  void BuildFooter();
  TLabel* MakeLink(TWinControl* parent, const char* name, const UnicodeString& caption, const UnicodeString& url,
                   int left, int top);
  void ShowMakersShuffled();
  void PlaceCredits();
  void FitMakers();
  void WidenBy(int pixels);

  std::vector<std::pair<TLabel*, UnicodeString>> links_;
};

// The short text of the report package's version: major, minor, release and build with the trailing
// zero parts left off (a zero part stays when a later part is not 0), as its description file at
// `path` gives it in the line "version=..."; empty when the file is missing or unreadable or the
// version is no dotted run of whole numbers. A description whose first line names no known key is
// refused, and its version is then 0.
UnicodeString ReportPackageVersionText(const UnicodeString& path);
