/*
 * Runs the version manager window for either the program parts or the plug-ins, as mode_ says,
 * over a package list that the caller owns. FormShow restores the place of the window and calls
 * VulBoom, which fills the tree and selects a node; TreeChange then shows that package and decides
 * which buttons work. Tree nodes are tied to packages by name alone. Version checks work on the
 * list itself through a ThreadPlugin, so the tree must be filled again before it shows the
 * outcome.
 */
#include "plugins/dialogs/sDlgPluginNieuw.h"

#include "core/Translate.h"
#include "platform/runtime/StringList.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/CppWebBrowser.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "plugins/dialogs/ProgressReceiver.h"
#include "plugins/dialogs/sDlgWaitForPlugin.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowRegistration.h"
#include "ui/WindowTranslation.h"

namespace {

constexpr int kPluginWindowKind = 17;
constexpr int kImageNoCheck = 0;
constexpr int kImageCheck = 1;
constexpr int kImageRemove = 6;
constexpr int kImageNewer = 7;
// The first of a run of images for the program parts, counted on by list position: 8, 9, 10.
constexpr int kImageFirstPart = 8;

struct ModeTexts {
  const char16_t* caption;
  const char16_t* location;
  const char16_t* update;
  int helpContext;
};

ModeTexts TextsOf(int mode) {
  if (mode == TDlgPluginNieuw::ProgramParts) {
    return {u"Versiebeheer Orvelin", u"Onderdelen", u"Onderdeel bijwerken", 11810000};
  }
  return {u"Versiebeheer invoegtoepassingen", u"Invoegtoepassingen", u"Invoegtoepassing bijwerken", 11820000};
}

}  // namespace

// One flag for all instances: while it is true, FormClose keeps each manager open.
bool TDlgPluginNieuw::installationRunning_ = false;

TDlgPluginNieuw::TDlgPluginNieuw(TComponent* owner, PluginList* list, int mode)
    : OrvelinForm(owner), mode_(mode), list_(list) {
  SetName("DlgPluginNieuw");
  SetCaption(TextsOf(mode).caption);
  SetBorderStyle(bsSizeable);
  SetClientWidth(700);
  SetClientHeight(550);
  // The modes are tested here because TextsOf would give another mode the plug-in help page as
  // well.
  if (mode == ProgramParts || mode == Plugins) HelpContext = TextsOf(mode).helpContext;

  Statusbar = Make<THTMLStatusBar>(this, this, "Statusbar", 0, 531, 700, 19);
  Statusbar->SetAlign(alBottom);
  ProgressDownload = Make<TProgressBar>(this, Statusbar, "ProgressDownload", 2, 2, 209, 15);
  ProgressUnzip = Make<TProgressBar>(this, Statusbar, "ProgressUnzip", 215, 2, 469, 15);
  PnlLeft = Make<TPanel>(this, this, "PnlLeft", 0, 0, 218, 531);
  PnlLeft->SetAlign(alLeft);
  Splitter1 = Make<TSplitter>(this, this, "Splitter1", 218, 0, 4, 531);
  Splitter1->SetAlign(alLeft);
  Splitter1->MinSize = 100;
  PnlRight = Make<TPanel>(this, this, "PnlRight", 222, 0, 478, 531);
  PnlRight->SetAlign(alClient);

  LblLocatie = Make<TLabel>(this, PnlLeft, "LblLocatie", 8, 8, 150, 13);
  ButPluginDelete = Make<TSpeedButton>(this, PnlLeft, "ButPluginDelete", 188, 4, 23, 22);
  ButPluginDelete->SetHint("Verwijder invoegtoepassing...");
  Tree = Make<TTreeView>(this, PnlLeft, "Tree", 8, 28, 202, 380);
  Tree->SetShowRoot(false);
  LblLblNaam = Make<TLabel>(this, PnlLeft, "LblLblNaam", 8, 418, 90, 13);
  LblLblNaam->SetCaption("Naam");
  LblLblGeinstalleerd = Make<TLabel>(this, PnlLeft, "LblLblGeinstalleerd", 8, 438, 90, 13);
  LblLblGeinstalleerd->SetCaption("Geïnstalleerd");
  LblLblNieuwsteVersie = Make<TLabel>(this, PnlLeft, "LblLblNieuwsteVersie", 8, 458, 90, 13);
  LblLblNieuwsteVersie->SetCaption("Nieuwste versie");
  LblNaam = Make<TLabel>(this, PnlLeft, "LblNaam", 100, 418, 110, 13);
  LblGeinstalleerd = Make<TLabel>(this, PnlLeft, "LblGeinstalleerd", 100, 438, 110, 13);
  LblNieuwsteVersie = Make<TLabel>(this, PnlLeft, "LblNieuwsteVersie", 100, 458, 110, 13);
  ButBijwerken = Make<TButton>(this, PnlLeft, "ButBijwerken", 8, 486, 202, 25);
  ButBijwerken->SetCaption("Bijwerken");

  Label2 = Make<TLabel>(this, PnlRight, "Label2", 8, 8, 100, 13);
  Label2->SetCaption("Informatie");
  PnlRightClientBottom = Make<TPanel>(this, PnlRight, "PnlRightClientBottom", 0, 451, 478, 80);
  PnlRightClientBottom->SetAlign(alBottom);
  Browser = Make<TCppWebBrowser>(this, PnlRight, "Browser", 8, 28, 462, 415);
  Label1 = Make<TLabel>(this, PnlRightClientBottom, "Label1", 8, 8, 150, 13);
  Label1->SetCaption("Invoegtoepassing");
  URL = Make<TEdit>(this, PnlRightClientBottom, "URL", 8, 26, 390, 21);
  ButInformatie = Make<TSpeedButton>(this, PnlRightClientBottom, "ButInformatie", 402, 25, 23, 22);
  ButOpenDialoog = Make<TSpeedButton>(this, PnlRightClientBottom, "ButOpenDialoog", 428, 25, 23, 22);
  ButOpenDialoog->SetHint("Open plugin van schijf...");
  ButToevoegen = Make<TButton>(this, PnlRightClientBottom, "ButToevoegen", 376, 52, 94, 25);
  ButToevoegen->SetCaption("Installeer");
  ButToevoegen->SetEnabled(false);
  DlgOpen = new TOpenDialog(this);

  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  const auto item = [this](const char* name, const UnicodeString& caption) {
    TMenuItem* menuItem = new TMenuItem(this);
    menuItem->SetName(name);
    menuItem->SetCaption(caption);
    PopupMenu1->Items()->Add(menuItem);
    return menuItem;
  };
  N2 = item("N2", u"-");
  MitBijwerken = item("MitBijwerken", u"Bijwerken");
  MitBijwerken->SetImageIndex(kImageNewer);
  N1 = item("N1", u"-");
  MitVerwijderen = item("MitVerwijderen", u"Map verwijderen");
  // Image and caption hold until a node is selected; TreeChange then replaces both.
  MitVerwijderen->SetImageIndex(5);
  Tree->SetPopupMenu(PopupMenu1);

  ButPluginDelete->OnClick = [this](TObject* sender) { ButVerwijderen1Click(sender); };
  MitVerwijderen->OnClick = [this](TObject* sender) { ButVerwijderen1Click(sender); };
  ButBijwerken->OnClick = [this](TObject* sender) { ButBijwerkenClick(sender); };
  MitBijwerken->OnClick = [this](TObject* sender) { ButBijwerkenClick(sender); };
  URL->OnChange = [this](TObject* sender) { URLChange(sender); };
  URL->OnKeyUp = [this](TObject* sender, uint16_t& key, TShiftState shift) { URLKeyUp(sender, key, shift); };
  ButInformatie->OnClick = [this](TObject* sender) { ButInformatieClick(sender); };
  ButOpenDialoog->OnClick = [this](TObject* sender) { ButOpenDialoogClick(sender); };
  ButToevoegen->OnClick = [this](TObject* sender) { ButToevoegenClick(sender); };
  Browser->OnBeforeNavigate2 = [this](TObject* sender, const UnicodeString& url, bool& cancel) {
    BrowserBeforeNavigate2(sender, url, cancel);
  };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnDeactivate = [this](TObject* sender) { FormDeactivate(sender); };
  // Comes last, when the controls that TreeChange writes to exist.
  AttachTreeChange(true);
}

// A manager freed while shown (with the main window) leaves the window list too.
TDlgPluginNieuw::~TDlgPluginNieuw() { WindowRegistration::Unregister(this); }

// Lets VulBoom empty and fill the tree without TreeChange running for nodes that are about to go
// or not yet sorted.
void TDlgPluginNieuw::AttachTreeChange(bool attach) {
  if (attach) {
    Tree->OnChange = [this](TObject* sender, TTreeNode* node) { TreeChange(sender, node); };
  } else {
    Tree->OnChange = nullptr;
  }
}

void TDlgPluginNieuw::FormShow(TObject*) {
  TranslateComponent(this);
  const nsProgrammaSettings::WindowGeometry& layout = nsProgrammaSettings::Plugin;
  SetLeft(layout.ScreenLeft);
  SetTop(layout.ScreenTop);
  // A stored size of 0 means that none was kept, and the first size of 700 by 550 applies.
  // ClampFormBounds comes after place and size, since it works on the bounds set here.
  SetClientWidth(layout.ScreenWidth == 0 ? 700 : layout.ScreenWidth);
  SetClientHeight(layout.ScreenHeight == 0 ? 550 : layout.ScreenHeight);
  ClampFormBounds(*this);
  const bool plugins = mode_ == Plugins;
  PnlRightClientBottom->SetVisible(plugins);
  MitVerwijderen->SetVisible(plugins);
  N2->SetVisible(plugins);
  ButPluginDelete->SetVisible(false);
  const ModeTexts texts = TextsOf(mode_);
  SetCaption(Tr(texts.caption));
  LblLocatie->SetCaption(Tr(texts.location));
  const UnicodeString update = Tr(texts.update);
  ButBijwerken->SetHint(update);
  MitBijwerken->SetHint(update);
  MitBijwerken->SetCaption(update);
  WindowRegistration::Register(this, kPluginWindowKind);
  URL->SetText(u"");
  // Done after the text is cleared, because that may run URLChange, and the button has to start
  // disabled.
  ButToevoegen->SetEnabled(false);
  // Hidden until a package is selected: TreeChange shows them again, so with an empty list they
  // stay hidden.
  for (TLabel* label : {LblLblNaam, LblLblGeinstalleerd, LblLblNieuwsteVersie, LblNaam, LblGeinstalleerd, LblNieuwsteVersie}) {
    label->SetVisible(false);
  }
  ShowProgressBars(false);
  Browser->Navigate(u"about:blank");
  // Comes last, because selecting the first package runs TreeChange, which undoes the hiding above
  // and may load a page over the blank one.
  VulBoom();
}

void TDlgPluginNieuw::VulBoom() {
  AttachTreeChange(false);
  Tree->Items().Clear();
  TTreeNode* first = nullptr;
  for (size_t i = 0; i < list_->size(); ++i) {
    const Plugin& plugin = (*list_)[i];
    TTreeNode* node = Tree->Items().Add(nullptr, plugin.GetPluginName());
    // A newer version wins over the ordinary image in both modes.
    const bool newer = plugin.GetCurrentVersion() > plugin.GetVersion();
    if (newer) {
      node->ImageIndex = kImageNewer;
    } else if (mode_ == ProgramParts) {
      node->ImageIndex = kImageFirstPart + static_cast<int>(i);
    } else {
      node->ImageIndex = plugin.GetCheckAutoUpdate() ? kImageCheck : kImageNoCheck;
    }
    node->SelectedIndex = node->ImageIndex;
    // Kept from before the sort, so the first package of the list gets selected and not the first
    // by name.
    if (i == 0) first = node;
  }
  // Ordinal order of the names, as the list shows them.
  Tree->CustomSort([](TTreeNode* a, TTreeNode* b) { return a->Text().Compare(b->Text()); });
  Tree->FullExpand();
  // The handler goes back on before the selection, so that TreeChange fills the panel for the
  // chosen node.
  AttachTreeChange(true);
  if (first != nullptr) Tree->SetSelected(first);
}

Plugin TDlgPluginNieuw::GetPluginVanNode(const TTreeNode* node) const {
  if (node != nullptr) {
    for (const Plugin& plugin : *list_) {
      if (plugin.GetPluginName() == node->Text()) return plugin;
    }
  }
  return Plugin(u"", u"");
}

void TDlgPluginNieuw::TreeChange(TObject*, TTreeNode* node) {
  Browser->Navigate(u"about:blank");
  if (node == nullptr) return;
  ButToevoegen->SetEnabled(false);
  ButPluginDelete->SetVisible(mode_ == Plugins);
  MitVerwijderen->SetCaption(Tr(u"Invoegtoepassing verwijderen"));
  MitVerwijderen->SetImageIndex(kImageRemove);
  MitVerwijderen->SetEnabled(mode_ == Plugins);
  const Plugin plugin = GetPluginVanNode(node);
  const bool newer = plugin.GetCurrentVersion() > plugin.GetVersion();
  // With 1.2 installed and 1.3 known, newer holds, but updating also needs a running program of at
  // least the required version. If only the first holds, the buttons are off while the label below
  // can still name the version needed.
  const bool usable = newer && OrvVersion::Running() >= plugin.GetOrvelinVersion();
  ButBijwerken->SetEnabled(usable);
  MitBijwerken->SetEnabled(usable);
  LblNaam->SetCaption(plugin.GetPluginName());
  LblGeinstalleerd->SetCaption(plugin.GetVersion().GetShortText());
  if (plugin.GetCheckAutoUpdate()) {
    // A version that is looked for but unknown is red on the value alone; a newer one colours the
    // heading too. Both branches set both colours, since the labels may still have those of the
    // package selected before.
    if (plugin.GetVersionUnknown()) {
      LblNieuwsteVersie->SetCaption(Tr(u"Onbekend"));
      LblNieuwsteVersie->Font().SetColor(clRed);
      LblLblNieuwsteVersie->Font().SetColor(clWindowText);
    } else {
      UnicodeString text = plugin.GetCurrentVersion().GetShortText();
      if (newer) text += u" (" + Tr(u"vanaf") + u" " + plugin.GetOrvelinVersion().GetShortText() + u")";
      LblNieuwsteVersie->SetCaption(text);
      LblNieuwsteVersie->Font().SetColor(newer ? clRed : clWindowText);
      LblLblNieuwsteVersie->Font().SetColor(newer ? clRed : clWindowText);
    }
  } else {
    // Nothing is looked for: no newest version to show.
    LblNieuwsteVersie->SetCaption(u"");
  }
  for (TLabel* label : {LblLblNaam, LblLblGeinstalleerd, LblLblNieuwsteVersie, LblNaam, LblGeinstalleerd, LblNieuwsteVersie}) {
    label->SetVisible(true);
  }
  // The view shows local pages only: a page on the web is opened from its link, not on every
  // selection.
  const UnicodeString info = plugin.GetInfo();
  if (!info.IsEmpty() && PluginWeb::HostOf(info).IsEmpty()) Browser->Navigate(info);
}

void TDlgPluginNieuw::ControleerVersies() {
  ThreadPlugin holder;
  // The dialog uses holder and list_ while it is open. ShowModal returns after it closes, so the
  // local holder lives long enough.
  TDlgWaitForPlugin* wait = CreateForm<TDlgWaitForPlugin>(this, &holder, mode_, list_);
  wait->ShowModal();
}

void TDlgPluginNieuw::Vernieuw() {
  Screen->SetCursor(crHourGlass);
  // The tree takes its images from the versions in list_, so the check must come first.
  ControleerVersies();
  VulBoom();
  // VulBoom selects a package and may have loaded its page; this clears the view again.
  Browser->Navigate(u"about:blank");
  Screen->SetCursor(crDefault);
}

void TDlgPluginNieuw::ShowProgressBars(bool visible) {
  ProgressDownload->SetVisible(visible);
  ProgressUnzip->SetVisible(visible);
}

void TDlgPluginNieuw::InstallList(PluginList& list) {
  ShowProgressBars(true);
  Application->ProcessMessages();
  const PluginCallback download = BarReceiver(this, ProgressDownload);
  const PluginCallback unzip = BarReceiver(this, ProgressUnzip);
  ThreadPlugin holder;
  // There is no receiver for a total, as this window has two bars. The worker uses the list and
  // the receivers on this stack frame, so Wait must come before the method ends; the caller then
  // finds the results in its own list.
  holder.Start(&list, InstallListed, nullptr, &download, &unzip, nullptr);
  holder.Wait();
  ShowProgressBars(false);
}

// Client sizes are kept because FormShow sets client sizes; outer sizes would make the window grow
// with each showing.
void TDlgPluginNieuw::FormDeactivate(TObject*) {
  nsProgrammaSettings::WindowGeometry& layout = nsProgrammaSettings::Plugin;
  layout.ScreenTop = Top();
  layout.ScreenLeft = Left();
  layout.ScreenWidth = ClientWidth();
  layout.ScreenHeight = ClientHeight();
}

void TDlgPluginNieuw::FormClose(TObject* sender, TCloseAction& action) {
  // Refused before anything is saved or undone, so the window stays registered and translated.
  if (installationRunning_) {
    action = caNone;
    return;
  }
  FormDeactivate(sender);
  WindowRegistration::Unregister(this);
  UntranslateComponent(this);
  // Hidden, not freed: FormShow registers, translates and fills the window again on a next
  // showing. The destructor unregisters once more, so Unregister has to accept a window that is
  // already gone from its list.
  action = caHide;
}
