// The install bar of the plug-in manager: a plug-in named as a file or web address is described,
// checked against what is installed, confirmed by the user and installed.
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StringList.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/ZipFile.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/CppWebBrowser.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/StdCtrls.h"
#include "plugins/PackageInstall.h"
#include "plugins/dialogs/sDlgPluginNieuw.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "ui/WindowHelpers.h"

namespace {

constexpr const char16_t* kCrLf = u"\r\n";
// 1024 * 1024 is 1,048,576 bytes. A description of exactly that size is still read; one byte more
// is refused.
constexpr size_t kMaxDescriptionBytes = 1024 * 1024;
constexpr uint32_t kZipLocalHeader = 0x04034B50;

// Recognises a package by its content, not its extension: the bytes 50 4B 03 04 combine, lowest
// first, to 0x04034B50. A file that is shorter than four bytes or can't be opened counts as no
// package, and HaalBeschrijving then tries it as plain text.
bool IsPackage(const UnicodeString& path) {
  try {
    TFileStream file(path, fmOpenRead | fmShareDenyWrite);
    unsigned char head[4];
    if (file.Read(head, 4) != 4) return false;
    const auto byte = [&](int i) { return static_cast<uint32_t>(head[i]); };
    return (byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24) == kZipLocalHeader;
  } catch (const Exception&) {
    return false;
  }
}

// UTF-8 is tried first because it can be rejected: a lone byte E9 between plain letters is invalid
// UTF-8, so the text is read as code page 1252, where it is é. The other order would garble valid
// UTF-8.
UnicodeString DecodeText(const std::string& bytes) {
  UnicodeString text;
  return UnicodeString::TryFromUtf8(bytes, text) ? text : CodePage::FromCp1252(bytes);
}

std::unique_ptr<TStringList> LinesOf(const UnicodeString& text) {
  auto lines = std::make_unique<TStringList>();
  lines->SetText(text);
  return lines;
}

// Takes the first .qplg member, in any letter case and at any depth, and ignores later ones.
// Returns null when the archive can't be opened or has no such member.
std::unique_ptr<TStringList> PackageDescription(const UnicodeString& path) {
  TZipFile zip;
  if (!zip.TryOpenRead(path)) return nullptr;
  for (size_t i = 0; i < zip.Count(); ++i) {
    const TZipFile::Member member = zip.GetMember(i);
    if (member.IsFolder || ExtractFileExt(member.Name).LowerCase() != u".qplg") continue;
    // The size is tested before reading, so an oversized member is not unpacked into memory. It
    // ends the search instead of moving on to the next member.
    if (member.Size > kMaxDescriptionBytes) return nullptr;
    return LinesOf(DecodeText(zip.ReadStart(i, member.Size)));
  }
  return nullptr;
}

// Turns null lines, a refused description and an exception alike into ok = false. The returned
// plug-in may then be empty or half filled, so KiesPlugin and InstalleerPlugin test ok before they
// use it.
Plugin Parse(const TStringList* lines, bool& ok) {
  Plugin description(u"", u"");
  try {
    ok = lines != nullptr && description.ReadDescription(lines);
  } catch (const Exception&) {
    ok = false;
  }
  return description;
}

}  // namespace

// Any edit makes the earlier check worthless: the button installs chosen_, which still holds the
// previous choice, so it stays disabled until KiesPlugin approves the new one.
void TDlgPluginNieuw::URLChange(TObject*) {
  ButInformatie->SetEnabled(!URL->Text().IsEmpty());
  installAllowed_ = false;
  ButToevoegen->SetEnabled(false);
  Browser->Navigate(u"about:blank");
}

void TDlgPluginNieuw::URLKeyUp(TObject* sender, uint16_t& key, TShiftState shift) {
  if (key == VK_RETURN) return ButInformatieClick(sender);
  if (!shift.Contains(ssCtrl)) return;
  switch (key) {
    case 'V':
      URL->PasteFromClipboard();
      // A pasted address is looked up at once, as if Enter had followed.
      KiesPlugin(URL->Text());
      break;
    case 'X': URL->CutToClipboard(); break;
    case 'C': URL->CopyToClipboard(); break;
    case 'Z': URL->Undo(); break;
    default: break;
  }
}

void TDlgPluginNieuw::ButInformatieClick(TObject*) { KiesPlugin(URL->Text()); }

void TDlgPluginNieuw::ButOpenDialoogClick(TObject* sender) {
  if (!DlgOpen->Execute()) return;
  URL->SetText(DlgOpen->FileName);
  ButInformatieClick(sender);
}

// Turns links in a page into choices. A link with the marker is never navigated to: the text after
// it goes to KiesPlugin. Other web links open outside this window, and remaining addresses, such
// as about:blank, load normally.
void TDlgPluginNieuw::BrowserBeforeNavigate2(TObject*, const UnicodeString& url, bool& cancel) {
  const UnicodeString upper = url.UpperCase();
  const int marker = upper.Pos(u"[PLUGIN]");
  if (marker == 0) {
    // A plug-in's page (or its description's info address) is someone else's text.
    if (upper.StartsWith(u"HTTP://") || upper.StartsWith(u"HTTPS://")) {
      cancel = true;
      OpenOutsideAddress(url);
    }
    return;
  }
  cancel = true;
  // The marker is 8 characters long and positions start at 1: in "about:[PLUGIN]my%20file" it is
  // found at 7, so the choice starts at 15. The search used the upper-case copy, but the text is
  // cut from url, which keeps its letter case.
  UnicodeString chosen = url.SubString(marker + 8, url.Length());
  while (chosen.Pos(u"%20") > 0) {
    const int at = chosen.Pos(u"%20");
    // For "my%20file" at is 3: "my", a space, and the rest from position 6, "file". Each pass
    // removes one %20, so the loop ends.
    chosen = chosen.SubString(1, at - 1) + u" " + chosen.SubString(at + 3, chosen.Length());
  }
  // Only plug-ins of the maker's own server may be chosen from a page.
  if (!PluginWeb::SameHost(PluginWeb::WithScheme(chosen), nsOrvelin::DownloadServer)) return;
  KiesPlugin(chosen);
}

// An existing file wins over a web address; any other text is treated as an address. Null covers
// an unreadable file, a package without a description, no connection and an empty answer.
std::unique_ptr<TStringList> TDlgPluginNieuw::HaalBeschrijving(const UnicodeString& text) const {
  if (FileSystem::FileExists(text)) {
    if (IsPackage(text)) return PackageDescription(text);
    auto lines = std::make_unique<TStringList>();
    try {
      lines->LoadFromFile(text);
    } catch (const Exception&) {
      return nullptr;
    }
    return lines;
  }
  InternetSession session;
  if (!PluginWeb::IsOnline(session)) return nullptr;
  const UnicodeString body = PluginWeb::ReadUrl(session, PluginWeb::WithScheme(text));
  if (body.IsEmpty()) return nullptr;
  return LinesOf(body);
}

// Looks up, shows and checks a choice, but installs nothing. The text is kept in chosen_ for
// ButToevoegenClick, since a link in a page can choose a plug-in without changing the URL field.
void TDlgPluginNieuw::KiesPlugin(const UnicodeString& text) {
  chosen_ = text;
  const std::unique_ptr<TStringList> lines = HaalBeschrijving(text);
  bool ok = false;
  const Plugin description = Parse(lines.get(), ok);
  if (FileSystem::FileExists(text)) {
    if (!ok) {
      ShowInformation(Tr(u"Het gekozen bestand bevat geen invoegtoepassing."));
      return;
    }
    Browser->Navigate(description.GetInfo(), navNoHistory);
  } else if (!ok) {
    Browser->Navigate(u"about:blank");
    return;
  } else if (PluginWeb::IsAllowedAddress(description.GetInfo())) {
    // A description from the web has its page on the web; a local path in it is never opened.
    Browser->Navigate(description.GetInfo(), navNoReadFromCache);
  }
  installAllowed_ = ControleerBeschrijving(*lines, false);
  ButToevoegen->SetEnabled(installAllowed_);
}

// Decides whether the described plug-in may be installed, and tells the user why not. An existing
// folder is acceptable only if the list has a plug-in of that name by the same author, both
// compared without regard to case.
bool TDlgPluginNieuw::ControleerBeschrijving(const TStringList& lines, bool useCurrentVersion) {
  bool ok = false;
  const Plugin description = Parse(&lines, ok);
  if (description.GetOrvelinVersion() > OrvVersion::Running()) {
    ShowError(Tr(u"Deze invoegtoepassing is alleen geschikt vanaf Orvelinversie") + u" " +
              description.GetOrvelinVersion().GetShortText());
    return false;
  }
  if (!ControleerGeinstalleerd(description, useCurrentVersion)) return false;
  const UnicodeString name = description.GetPluginName();
  // The name is checked before it is appended to the plug-ins folder, so a name that fails never
  // becomes part of a path.
  if (!IsPlainPluginName(name)) {
    ShowError(Tr(u"De naam van de invoegtoepassing is ongeldig:") + u" '" + name + u"'");
    return false;
  }
  const UnicodeString folder = nsOrvelinFolder::GetPluginFolder() + name;
  if (!FileSystem::FolderExists(folder)) return true;
  const auto same = std::find_if(list_->begin(), list_->end(), [&](const Plugin& p) {
    return p.GetPluginName().UpperCase() == name.UpperCase();
  });
  const UnicodeString rename = UnicodeString(kCrLf) + kCrLf +
                               Tr(u"Hernoem of verwijder deze map om de invoegtoepassing te kunnen installeren.");
  if (same == list_->end()) {
    ShowError(Tr(u"De map") + u" " + folder + u" " + Tr(u"is in gebruik, maar bevat geen invoegtoepassing.") + rename);
    return false;
  }
  if (same->GetAuthor().UpperCase() != description.GetAuthor().UpperCase()) {
    ShowError(Tr(u"De map") + u" " + folder + u" " +
              Tr(u"bevat een invoegtoepassing die door iemand anders is gemaakt.") + rename);
    return false;
  }
  return true;
}

// True when the plug-in is not in the list, or when it comes from the same version file and is
// newer. With version 3 installed, 4 passes, while 3 and 2 are refused with their own messages. A
// plug-in that updates itself is refused before versions are compared.
bool TDlgPluginNieuw::ControleerGeinstalleerd(const Plugin& plugin, bool useCurrentVersion) {
  const UnicodeString& name = plugin.GetPluginName();
  const auto installed = std::find_if(list_->begin(), list_->end(), [&](const Plugin& p) { return p.GetPluginName() == name; });
  if (installed == list_->end()) return true;
  const OrvVersion version = useCurrentVersion ? plugin.GetCurrentVersion() : plugin.GetVersion();
  if (installed->GetCheckAutoUpdate()) {
    ShowInformation(name + Tr(u" is reeds geïnstalleerd en wordt automatisch bijgewerkt."));
    return false;
  }
  if (installed->GetVersionFile() != plugin.GetVersionFile()) {
    ShowError(name + u" " + Tr(u"komt van een andere locatie dan de geïnstalleerde versie.") + kCrLf +
              Tr(u"Uit veiligheidsoverweging wordt de geïnstalleerde invoegtoepassing niet overschreven."));
    return false;
  }
  if (installed->GetVersion() == version) {
    ShowError(name + u" " + version.GetShortText() + u" " + Tr(u"is al geïnstalleerd."));
    return false;
  }
  if (installed->GetVersion() > version) {
    ShowError(name + u" " + version.GetShortText() + u" " + Tr(u"is ouder dan de geïnstalleerde versie."));
    return false;
  }
  return true;
}

void TDlgPluginNieuw::ButToevoegenClick(TObject*) {
  Screen->SetCursor(crHourGlass);
  for (TControl* control : std::initializer_list<TControl*>{URL, ButInformatie, ButOpenDialoog, ButToevoegen, Tree}) {
    control->SetEnabled(false);
  }
  InstalleerPlugin(chosen_);
  // ButToevoegen is left out on purpose: it stays disabled until KiesPlugin approves another
  // choice.
  for (TControl* control : std::initializer_list<TControl*>{URL, ButInformatie, ButOpenDialoog, Tree}) {
    control->SetEnabled(true);
  }
  Screen->SetCursor(crDefault);
}

// Fetches the description again, fixes source and target folder, asks the user, and then installs
// and reports.
void TDlgPluginNieuw::InstalleerPlugin(const UnicodeString& chosen) {
  const std::unique_ptr<TStringList> lines = HaalBeschrijving(chosen);
  bool ok = false;
  Plugin description = Parse(lines.get(), ok);
  if (!ok) return;
  const bool local = FileSystem::FileExists(chosen);
  if (local) {
    // A local file supplies its own name and source: "Abc.qplg" is installed as "Abc", whatever
    // name the description gives.
    description.SetPluginName(ChangeFileExt(ExtractFileName(chosen), u""));
    description.SetDownload(chosen);
  } else if (!PluginWeb::SameHost(description.GetDownload(), PluginWeb::WithScheme(chosen))) {
    ShowError(Tr(u"De invoegtoepassing is niet geïnstalleerd.") + kCrLf + description.GetDownload() + u" " +
              Tr(u"ligt niet op de server van de beschrijving."));
    return;
  }
  try {
    description.SetFolder(PluginTargetFolder(nsOrvelinFolder::GetPluginFolder(), description.GetPluginName()));
  } catch (const EPackageRefused& e) {
    ShowError(Tr(u"De invoegtoepassing is niet geïnstalleerd.") + kCrLf + e.Message);
    return;
  }
  // Installing puts the maker's files on this computer: the user says yes to the name and source.
  const UnicodeString question = Tr(u"Invoegtoepassing") + u" " + description.GetPluginName() + u" " +
                                 Tr(u"van") + u" " + description.GetAuthor() + kCrLf + Tr(u"Bron") + u": " +
                                 description.GetDownload() + kCrLf + kCrLf + Tr(u"Installeren?");
  if (AskQuestion(question) != mrYes) return;
  PluginList list{description};
  // The flag spans both attempts, including the question in between, so InstallationRunning stays
  // true until the outcome is final.
  installationRunning_ = true;
  InstallList(list);
  if (list.front().GetRefusedAsOlder() &&
      AskQuestion(list.front().GetFailureReason() + kCrLf + kCrLf + Tr(u"Toch deze oudere versie installeren?")) == mrYes) {
    // Only this explicit answer lets an older package replace a newer one.
    list.front().SetOlderAllowed(true);
    InstallList(list);
  }
  installationRunning_ = false;
  const Plugin& result = list.front();
  if (result.GetInstallFailed()) {
    ShowError(Tr(u"De invoegtoepassing is niet geïnstalleerd.") + kCrLf + result.GetFailureReason());
    return;
  }
  ShowInformation(result.GetPluginName() + u" " + Tr(u"is geïnstalleerd."));
  if (result.GetPluginName() == u"Rirav iruzazozo" && OnLanguagesChanged) OnLanguagesChanged(false);
  // The versions are checked before the node is added, because its icon depends on
  // GetPluginVanNode finding the new plug-in's details.
  ControleerVersies();
  TTreeNode* node = Tree->Items().Add(nullptr, result.GetPluginName());
  node->ImageIndex = GetPluginVanNode(node).GetCheckAutoUpdate() ? 1 : 0;
  node->SelectedIndex = node->ImageIndex;
  Tree->SetSelected(node);
}
