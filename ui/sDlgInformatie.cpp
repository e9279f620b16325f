/*
 * Builds a modal box of version, makers and credits in code, and reads the report package's
 * version from a small key=value text file. The constructor creates the controls at their design
 * places, the outer panel first because the other parts are put on it. Texts that depend on the
 * language, the clock or installed files are filled in only when the box shows; after that the
 * makers' list and the credit links are measured, and the box is widened where they do not fit.
 * Link labels are registered with their addresses in one list, which the shared click handler
 * searches.
 */
#include "ui/sDlgInformatie.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <random>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/ProgramInfo.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/StringList.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinFolder.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"

namespace {

constexpr TColor kBandColor = clBlack;
constexpr TColor kCreditsColor = static_cast<TColor>(15790320);  // light grey
// The bytes run blue, green, red from the high end: CC of blue, 66 of green and no red.
constexpr TColor kLinkColor = static_cast<TColor>(0x00CC6600);    // blue
constexpr int kLinkGap = 5;
// What a memo's frame and document margins take beside its text.
constexpr int kMemoTextMargin = 12;

// The credits of the outside components: the text, the link's caption and its web page.
struct CreditText {
  const char* Name;
  const char16_t* Text;
  const char16_t* Caption;
  const char16_t* Url;
};
// BuildCredits reads one entry for every index below kCreditCount, so a new credit needs both an
// entry here and a higher count in the header.
constexpr CreditText kCredits[TFrmAbout::kCreditCount] = {
    {"LblQt", u"Vensters: Qt (LGPL)", u"www.qt.io", u"https://www.qt.io"},
    {"LblIcu", u"Tekst: ICU (Unicode-licentie)", u"icu.unicode.org", u"https://icu.unicode.org"},
    {"LblCurl", u"Internet: libcurl (curl-licentie)", u"curl.se", u"https://curl.se"},
    {"LblPng", u"Afbeeldingen: libpng, libjpeg-turbo", u"www.libpng.org", u"http://www.libpng.org"},
};

TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const char* name, const UnicodeString& caption, int left,
                  int top, bool bold) {
  auto* label = new TLabel(owner);
  label->SetName(name);
  label->SetParent(parent);
  label->SetLeft(left);
  label->SetTop(top);
  label->SetCaption(caption);
  if (bold) label->Font().SetStyle(fsBold);
  return label;
}

TMemo* MakeListMemo(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width,
                    int height, TColor color) {
  auto* memo = Make<TMemo>(owner, parent, name, left, top, width, height);
  memo->SetReadOnly(true);
  memo->SetBorderStyle(bsNone);
  memo->SetColor(color);
  memo->SetTabStop(false);
  return memo;
}

// A whole number of a version text; none for an empty part or any character but a digit.
std::optional<uint32_t> VersionPart(const UnicodeString& text) {
  // Ten digits are enough for the largest 32-bit number, 4294967295, and keep the sum below far
  // from overflowing its 64 bits. Longer texts are refused even when they only have leading zeros.
  if (text.IsEmpty() || text.Length() > 10) return std::nullopt;
  uint64_t value = 0;
  for (char16_t c : text.view()) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - u'0');
  }
  // Ten digits can still be too much: 9999999999 passes the length test and is refused here.
  if (value > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(value);
}

// The four numbers of a dotted text: the first three parts each up to a ".", the rest the fourth.
// Parts the text leaves out are 0; none when a part is no whole number.
std::optional<std::array<uint32_t, 4>> ParseVersion(const UnicodeString& text) {
  std::array<uint32_t, 4> parts{};
  UnicodeString rest = text;
  // "3.10.2" gives "3" with the rest "10.2", then "10" with the rest "2", then "2" with nothing
  // left, so the result is 3, 10, 2, 0. An empty text never enters the loop and gives four zeros.
  for (int i = 0; i < 4 && !rest.IsEmpty(); ++i) {
    // The fourth part is not split any further: in "1.2.3.4.5" it is "4.5", which VersionPart
    // refuses because of the dot.
    const int dot = i < 3 ? rest.Pos(u".") : 0;
    const UnicodeString part = dot == 0 ? rest : rest.SubString(1, dot - 1);
    rest = dot == 0 ? UnicodeString() : rest.SubString(dot + 1, rest.Length() - dot);
    const std::optional<uint32_t> value = VersionPart(part);
    if (!value) return std::nullopt;
    parts[static_cast<size_t>(i)] = *value;
  }
  return parts;
}

UnicodeString ShortVersionText(const std::array<uint32_t, 4>& parts) {
  // Counts back over trailing zeros but always keeps the first part: 3, 10, 0, 0 becomes "3.10",
  // 3, 0, 2, 0 becomes "3.0.2" and four zeros become "0".
  size_t shown = 4;
  while (shown > 1 && parts[shown - 1] == 0) --shown;
  UnicodeString text = IntToStr(parts[0]);
  for (size_t i = 1; i < shown; ++i) text += u"." + IntToStr(parts[i]);
  return text;
}

// Compares exactly, so the caller has to trim the key and put it in lower case first. The empty
// key of a line without "=" matches nothing.
bool IsDescriptionKey(const UnicodeString& key) {
  static const char16_t* const kKeys[] = {u"version",    u"author",        u"versionfile",
                                          u"checkautoupdate", u"pluginname", u"currentversion",
                                          u"orvelinversion",  u"download",   u"info"};
  return std::any_of(std::begin(kKeys), std::end(kKeys), [&](const char16_t* k) { return key == k; });
}

}  // namespace

UnicodeString ReportPackageVersionText(const UnicodeString& path) {
  if (!FileSystem::FileExists(path)) return {};
  TStringList lines;
  try {
    lines.LoadFromFile(path);
  } catch (const std::exception& e) {
    FrmLog->Write(u"Rapportversie: " + UnicodeString::FromUtf8(e.what()));
    return {};
  }
  // Stays empty when the loop stops at the first line or meets no version line; ParseVersion then
  // yields zeros and the result is "0", not an empty text.
  UnicodeString version;
  for (int i = 0; i < lines.Count(); ++i) {
    const UnicodeString line = lines[i];
    const int equals = line.Pos(u"=");
    const UnicodeString key = equals == 0 ? UnicodeString() : line.SubString(1, equals - 1).Trim().LowerCase();
    if (!IsDescriptionKey(key)) {
      // A description must begin with one of its keys; other lines are skipped.
      if (i == 0) break;
      continue;
    }
    // Only the first "=" divides the line, so the value may hold more of them. When the key occurs
    // more than once, the last line wins.
    if (key == u"version") version = line.SubString(equals + 1, line.Length() - equals).Trim();
  }
  const std::optional<std::array<uint32_t, 4>> parts = ParseVersion(version);
  return parts ? ShortVersionText(*parts) : UnicodeString();
}

TFrmAbout::TFrmAbout(TComponent* owner) : OrvelinForm(owner) {
  SetName("FrmAbout");
  SetCaption("Orvelin ");
  SetBorderStyle(bsNone);
  SetPosition(poScreenCenter);
  // The caption-text colour shows around the white panel as a frame of one pixel.
  SetColor(clCaptionText);
  SetClientWidth(512);
  SetClientHeight(453);
  Panel1 = Make<TPanel>(this, this, "Panel1", 1, 1, 510, 451);
  Panel1->SetBevelOuter(bvNone);
  Panel1->SetColor(clWhite);
  BuildBand();
  BuildMakers();
  BuildCredits();
  BuildFooter();
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

void TFrmAbout::BuildBand() {
  Panel3 = Make<TPanel>(this, Panel1, "Panel3", 0, 0, 510, 38);
  Panel3->SetAlign(alTop);
  Panel3->SetBevelOuter(bvNone);
  Panel3->SetColor(kBandColor);
  // Walks over the addresses of the two members, so that each new label is stored in its own
  // field. Automatic sizing is switched off because the text is aligned to the right within a
  // fixed width: 8 + 494 leaves 8 of the band's 510 pixels free at the right.
  for (TLabel** label : {&lblVersieNummer, &lblRapportModule}) {
    const bool first = label == &lblVersieNummer;
    *label = MakeLabel(this, Panel3, first ? "lblVersieNummer" : "lblRapportModule", UnicodeString(), 8, first ? 3 : 19,
                       true);
    (*label)->SetAutoSize(false);
    (*label)->SetBounds(8, first ? 3 : 19, 494, 16);
    (*label)->SetAlignment(taRightJustify);
    (*label)->Font().SetColor(clWhite);
    (*label)->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      InfoMouseUp(s, b, sh, x, y);
    };
  }
}

void TFrmAbout::BuildMakers() {
  Image1 = Make<TImage>(this, Panel1, "Image1", 8, 46, 127, 167);
  const UnicodeString picture = nsOrvelinFolder::GetProgramDataFolder() + u"images/about.png";
  // A missing or damaged picture must not keep the box from opening, so the exception ends here.
  try {
    Image1->Picture().LoadFromFile(picture);
  } catch (const std::exception& e) {
    // The box is whole without its picture; the log says why it is missing.
    FrmLog->Write(u"TFrmAbout: " + picture + u": " + UnicodeString::FromUtf8(e.what()));
  }
  LblMakers = MakeLabel(this, Panel1, "LblMakers", u"Gemaakt door:", 144, 48, true);
  Memo = MakeListMemo(this, Panel1, "Memo", 144, 66, 118, 90, clWhite);
  // Filled in a new order at every showing, with translated names.
  Memo->Tag = 1;
  Memo->OnEnter = [this](TObject* sender) { MemoEnter(sender); };
}

void TFrmAbout::BuildCredits() {
  Panel4 = Make<TPanel>(this, Panel1, "Panel4", 270, 46, 232, 300);
  Panel4->SetBevelOuter(bvNone);
  Panel4->SetColor(kCreditsColor);
  LblDank = MakeLabel(this, Panel4, "LblDank", u"Met speciale dank aan:", 8, 8, true);
  Memo1 = MakeListMemo(this, Panel4, "Memo1", 8, 26, 216, 80, kCreditsColor);
  Memo1->SetText(
      u"De gebruikers die fouten meldden\r\n"
      u"De vertalers van de taalbestanden\r\n"
      u"De schrijvers van rapportsjablonen");
  Memo1->OnEnter = [this](TObject* sender) { MemoEnter(sender); };
  LblAuteursrechten = MakeLabel(this, Panel4, "LblAuteursrechten", u"Auteursrechten van derden:", 8, 120, true);
  // The rows start at 140, 160, 180 and 200. Text and link are first made at the same left;
  // PlaceCredits moves the link behind the text once the translated width is known.
  for (int i = 0; i < kCreditCount; ++i) {
    const CreditText& credit = kCredits[i];
    const int top = 140 + 20 * i;
    const UnicodeString linkName = UnicodeString(credit.Name) + u"Link";
    Credits[static_cast<size_t>(i)].Text = MakeLabel(this, Panel4, credit.Name, credit.Text, 8, top, false);
    Credits[static_cast<size_t>(i)].Link =
        MakeLink(Panel4, linkName.ToUtf8().c_str(), credit.Caption, credit.Url, 8, top);
  }
}

void TFrmAbout::BuildFooter() {
  LblRechten = MakeLabel(this, Panel1, "LblRechten", UnicodeString(), 8, 410, false);
  LblRechten->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    InfoMouseUp(s, b, sh, x, y);
  };
  const UnicodeString site = ProgramInfo::WebSiteAddress();
  LblWebsite = MakeLink(Panel1, "LblWebsite", site.SubString(site.Pos(u"//") + 2, site.Length()), site, 8, 428);
  // The right edge, 427 + 75 = 502, lines up with that of the band's labels; WidenBy moves both by
  // the same amount.
  ButOK = Make<TButton>(this, Panel1, "ButOK", 427, 418, 75, 25);
  ButOK->SetCaption(u"OK");
  ButOK->SetDefault(true);
  ButOK->ModalResult = mrOk;
}

TLabel* TFrmAbout::MakeLink(TWinControl* parent, const char* name, const UnicodeString& caption,
                            const UnicodeString& url, int left, int top) {
  TLabel* link = MakeLabel(this, parent, name, caption, left, top, false);
  link->Font().SetStyle(fsUnderline);
  link->Font().SetColor(kLinkColor);
  link->SetCursor(crHandPoint);
  link->OnClick = [this](TObject* sender) { LinkClick(sender); };
  // LinkClick finds the address through this entry; a link label that is not registered here would
  // do nothing when clicked.
  links_.emplace_back(link, url);
  return link;
}

const std::array<const char16_t*, TFrmAbout::kMakerCount>& TFrmAbout::MakerNames() {
  static const std::array<const char16_t*, kMakerCount> kNames = {
      u"Het programmeerteam", u"Het ontwerpteam", u"Het documentatieteam", u"Het testteam", u"Het vertaalteam"};
  return kNames;
}

UnicodeString TFrmAbout::ReportPackagePath() {
  // The file name is joined on directly, so the folder text has to end in a separator.
  return nsOrvelinFolder::GetPartDataFolder(u"Orvelin-sjablonen/") + u"rapporten.qplg";
}

void TFrmAbout::FormShow(TObject*) {
  // Translation comes first, since the captions set below are put together from parts that are
  // already translated. The makers are filled in before FitMakers, which measures the lines as
  // they stand in the memo.
  TranslateComponent(this);
  // Without a version number the caption shows a dash in its place.
  const UnicodeString version = ProgramInfo::VersionNumberText().IsEmpty() ? UnicodeString(u"- ")
                                                                           : ProgramInfo::VersionDisplayText();
  lblVersieNummer->SetCaption(Tr(u"Orvelin-versie") + u" " + version);
  LblRechten->SetCaption(Tr(u"© De makers van Orvelin, ") + IntToStr(Clock::Now().Year));
  lblRapportModule->SetCaption(Tr(u"Rapportversie") + u" " + ReportPackageVersionText(ReportPackagePath()));
  ShowMakersShuffled();
  FitMakers();
  PlaceCredits();
  // Starts the focus on the button, so that neither memo has it when the box opens.
  SetActiveControl(ButOK);
}

void TFrmAbout::ShowMakersShuffled() {
  // Shuffles a copy; the shared array keeps its stored order.
  std::array<const char16_t*, kMakerCount> names = MakerNames();
  // The clock is the only seed, so two showings at the same clock value list the makers in the
  // same order.
  std::mt19937 random(static_cast<uint32_t>(Clock::UnixTime()));
  std::shuffle(names.begin(), names.end(), random);
  TStrings& lines = Memo->Lines();
  lines.BeginUpdate();
  lines.Clear();
  for (const char16_t* name : names) lines.Add(Tr(name));
  lines.EndUpdate();
}

void TFrmAbout::PlaceCredits() {
  for (const Credit& credit : Credits) {
    credit.Link->SetTop(credit.Text->Top());
    credit.Link->SetLeft(credit.Text->Left() + TextWidth(credit.Text->Font(), credit.Text->Caption()) + kLinkGap);
    // The panel must hold the link and a gap after it. A text 200 wide at left 8 puts the link at
    // 213; a link 60 wide then needs 278, so a panel of 232 grows by 46. Later credits are tested
    // against the width already grown, so the panel ends up fitting the widest one.
    const int needed = credit.Link->Left() + TextWidth(credit.Link->Font(), credit.Link->Caption()) + kLinkGap;
    if (Panel4->Width() < needed) WidenBy(needed - Panel4->Width());
  }
}

// Each maker's name stands on one line: the list widens to the longest (translated) name and the
// credits beside it move right, the box growing with them.
void TFrmAbout::FitMakers() {
  const TStrings& lines = Memo->Lines();
  int widest = 0;
  for (int i = 0; i < lines.Count(); ++i) widest = std::max(widest, TextWidth(Memo->Font(), lines[i]));
  // With the memo at its design width of 118 and a longest name of 130 pixels, this is 130 + 12 -
  // 118 = 24. A result of zero or less leaves the layout alone, so the list never shrinks.
  const int pixels = widest + kMemoTextMargin - Memo->Width();
  if (pixels <= 0) return;
  Memo->SetWidth(Memo->Width() + pixels);
  Panel4->SetLeft(Panel4->Left() + pixels);
  WidenBy(pixels);
  // WidenBy has widened the credits panel as well; here that is taken back, because the panel only
  // had to move. Its right edge has then shifted by the same amount as that of the white panel.
  Panel4->SetWidth(Panel4->Width() - pixels);
}

// A long (translated) credit keeps its link in view: the credits panel, the white inside, the
// band's texts and the box all grow by the same amount, and the OK button keeps its corner.
void TFrmAbout::WidenBy(int pixels) {
  Panel4->SetWidth(Panel4->Width() + pixels);
  Panel1->SetWidth(Panel1->Width() + pixels);
  for (TLabel* label : {lblVersieNummer, lblRapportModule}) label->SetWidth(label->Width() + pixels);
  ButOK->SetLeft(ButOK->Left() + pixels);
  SetClientWidth(ClientWidth() + pixels);
}

void TFrmAbout::FormClose(TObject*, TCloseAction& action) { action = caFree; }

// Setting a modal result is what ends the modal showing; FormClose then has the form freed.
void TFrmAbout::InfoMouseUp(TObject*, TMouseButton, TShiftState, int, int) { SetModalResult(mrCancel); }

// Passes the focus on at once, so a click in a read-only list leaves no caret there.
void TFrmAbout::MemoEnter(TObject*) { ButOK->SetFocus(); }

void TFrmAbout::LinkClick(TObject* sender) {
  // Links are matched by the label's identity, not its caption, so translating a caption cannot
  // break them. A sender that is not in the list is ignored.
  for (const auto& [label, url] : links_) {
    if (label != sender) continue;
    // The message includes the address, so the user can still open the page by hand.
    if (!Shell::OpenUrl(url)) ShowError(Tr(u"De webpagina kan niet in de browser worden geopend: ") + url);
    return;
  }
}
