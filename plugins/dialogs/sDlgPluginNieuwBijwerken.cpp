// Removing a plug-in and updating the selected item of the plug-in manager.
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/CppWebBrowser.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "plugins/PackageInstall.h"
#include "plugins/dialogs/sDlgAutoUpdate.h"
#include "plugins/dialogs/sDlgPluginNieuw.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"

namespace {

// InstalleerPlugin compares the installed name with the same literal to report the arrival of this
// plug-in. Keep the two equal, or one of the two changes goes unreported.
constexpr const char16_t* kLanguagePlugin = u"Rirav iruzazozo";

// Only a plug-in's own folder, a direct child of the plug-ins folder, is ever removed.
bool IsOwnPluginFolder(const UnicodeString& folder) {
  // Without its trailing delimiter the path splits into parent and last part. With plug-ins folder
  // /p/, "/p/Abc/" becomes "/p/Abc" with parent "/p/" and may go, while "/p/Abc/sub" has parent
  // "/p/Abc/" and is refused. An empty path is refused too.
  const UnicodeString plain = ExcludeTrailingPathDelimiter(folder);
  return !plain.IsEmpty() && ExtractFilePath(plain) == IncludeTrailingPathDelimiter(nsOrvelinFolder::GetPluginFolder()) &&
         IsPlainPluginName(ExtractFileName(plain));
}

}  // namespace

void TDlgPluginNieuw::ButVerwijderen1Click(TObject*) {
  TTreeNode* node = Tree->Selected();
  if (node == nullptr) return;
  if (AskQuestion(MitVerwijderen->Caption() + u"?") != mrYes) return;
  Screen->SetCursor(crHourGlass);
  // This is a copy, so its name stays usable after the files are gone and ControleerVersies has
  // refilled the list.
  const Plugin plugin = GetPluginVanNode(node);
  const UnicodeString folder = IncludeTrailingPathDelimiter(plugin.GetFolderRef());
  if (IsOwnPluginFolder(folder)) {
    // Attributes are reset first, because read-only files could otherwise resist deletion.
    SetAttributesRecursive(folder, FileSystem::faNormal);
    DeleteFilesInFolder(folder, nullptr, false);
  }
  if (plugin.GetPluginName() == kLanguagePlugin && OnLanguagesChanged) OnLanguagesChanged(true);
  ControleerVersies();
  node->Delete();
  TTreeNode* top = Tree->Items().GetFirstNode();
  if (top != nullptr) {
    Tree->SetSelected(top);
  } else {
    // With an empty tree there is no node left to select, so the removed plug-in's page is cleared
    // here.
    Browser->Navigate(u"about:blank");
  }
  Screen->SetCursor(crDefault);
}

void TDlgPluginNieuw::ButBijwerkenClick(TObject*) {
  TTreeNode* node = Tree->Selected();
  if (node == nullptr) return;
  const Plugin plugin = GetPluginVanNode(node);
  if (mode_ == ProgramParts && plugin.GetPluginName() == u"Orvelin") {
    // The system's package tools install the program: its download page opens instead.
    ShowInformation(TDlgAutoUpdate::ManualInstallText());
    Shell::OpenUrl(nsOrvelin::DownloadPageUrl());
    return;
  }
  Screen->SetCursor(crHourGlass);
  // The worker records its outcome in this one-element list, so failure is read from list.front()
  // and not from plugin, which keeps its state from before the update.
  PluginList list{plugin};
  InstallList(list);
  Screen->SetCursor(crDefault);
  if (list.front().GetInstallFailed()) {
    ShowError(Tr(u"De invoegtoepassing is niet geïnstalleerd.") + u"\r\n" + list.front().GetFailureReason());
  }
  Vernieuw();
  // The item is looked up again after Vernieuw, so the page shown belongs to the refreshed entry.
  // An info address with a host is not opened here.
  const UnicodeString info = GetPluginVanNode(Tree->Selected()).GetInfo();
  if (!info.IsEmpty() && PluginWeb::HostOf(info).IsEmpty()) Browser->Navigate(info);
}
