// The shell's own commands of the main window.
#include "app/mainwindow/PersoonShellCommands.h"

#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Timer.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomTeksten.h"
#include "ui/ControlsBijwerken.h"
#include "ui/WindowTranslation.h"
#include "app/mainwindow/sFrmPersoonFormTables.h"

namespace {

// The empty check comes first because the last character is read at index Length(), and it also
// keeps an empty folder from turning into the root "/". "Talen" becomes "Talen/", while "Talen/"
// comes back unchanged.
UnicodeString WithSeparator(const UnicodeString& folder) {
  if (folder.IsEmpty() || folder[folder.Length()] == u'/') return folder;
  return folder + u"/";
}

// The vertical place of the menu bar's own texts by font size.
int MenuTextOffset(int fontSize) {
  // The offset drops as the font grows: 11 gives 3, 13 gives -1, and every size above 14 shares
  // -3.
  if (fontSize < 12) return 3;
  if (fontSize == 12) return 1;
  if (fontSize == 13) return -1;
  if (fontSize == 14) return -2;
  return -3;
}

// The look both drawn items of the menu bar share.
void BarItemLook(TMenuItemLook& look, TColor background, TColor ink, const UnicodeString& text, TFontStyles style) {
  // The size is read from the preferences at each call, so an item drawn after a change of font
  // size follows it.
  const int fontSize = nsOrvelinSettings::PreferencesMain.FontSize;
  look.ExtraWidth = fontSize == 15 ? 1 : 0;
  look.Background = background;
  look.TextColor = ink;
  look.Text = text;
  look.Style = style;
  look.TextLeft = 1;
  look.TextOffsetY = MenuTextOffset(fontSize);
}

}  // namespace

// ---- Language menu ----

void PersoonShellCommands::MenuTaalClick(TObject*) {
  TMenuItem* taal = c_.LanguageMenu;
  // The menu is rebuilt from the folder between BeginUpdate and EndUpdate, so every path through
  // the rebuild has to reach the EndUpdate at the end.
  c_.MainMenu->BeginUpdate();
  taal->Clear();
  const UnicodeString folder = WithSeparator(nsOrvelinFolder::GetLanguageFolder());
  std::vector<FileSystem::FolderEntry> entries;
  FileSystem::ListFolder(folder, entries);
  for (const FileSystem::FolderEntry& entry : entries) {
    // Subfolders and files with another extension are passed over; the extension is compared
    // without regard to case, so "Deutsch.QTR" counts too.
    if (entry.Kind == FileSystem::EntryKind::Folder || !ExtractFileExt(entry.Name).EqualsIC(u".qtr")) continue;
    auto* item = new TMenuItem(host_.PartOwner());
    // The file name without its extension is both the caption and the language's name: it is
    // compared with the stored setting below, and the click handler reads it back from the
    // caption.
    item->SetCaption(ChangeFileExt(entry.Name, UnicodeString()));
    item->Tag = taal->Tag;
    item->OnClick = [this](TObject* sender) { MenuTaalNederlandsClick(sender); };
    item->SetChecked(item->Caption() == nsProgrammaSettings::Language);
    // Alphabetical regardless of case.
    const UnicodeString key = item->Caption().LowerCase();
    // Finds the first item whose key sorts after the new one, which keeps the menu sorted at every
    // insert. With Deutsch and Nederlands present, English stops at index 1; an equal key goes
    // behind the existing one.
    int index = 0;
    while (index < taal->Count() && taal->Items(index)->Caption().LowerCase() <= key) ++index;
    taal->Insert(index, item);
  }
  // Without a single language file, the menu and its separator both disappear.
  const bool any = taal->Count() > 0;
  taal->SetVisible(any);
  c_.LanguageSeparator->SetVisible(any);
  c_.MainMenu->EndUpdate();
}

void PersoonShellCommands::MenuTaalNederlandsClick(TObject* sender) {
  auto* clicked = dynamic_cast<TMenuItem*>(sender);
  if (!clicked) return;
  TMenuItem* taal = c_.LanguageMenu;
  // All marks are cleared first, so that only the clicked language ends up checked.
  for (int i = 0; i < taal->Count(); ++i) taal->Items(i)->SetChecked(false);
  const UnicodeString language = clicked->Caption();
  host_.SwitchLanguage(language);
  clicked->SetChecked(true);
  if (tree_ && tree_->IsOpen() && persoon_) host_.GotoPersoon(persoon_->PersoonNr, true);
  // MenuTaalClick checks the item that equals this setting, so it must hold the caption exactly as
  // the menu shows it.
  nsProgrammaSettings::Language = language;
}

// ---- Tool-bar menus ----

// The tool bar that a tool-bar menu item's tag names, or null.
TToolBar* PersoonShellCommands::ToolBarOfItem(const TMenuItem& item) const {
  // Items of the two tool-bar menus can name the same bar: the remainder drops the offset, so a
  // tag of kViewMenuTagOffset + 3 is looked up as 3, provided the offset is larger than 3.
  const int tag = item.Tag % MainForm::kViewMenuTagOffset;
  const auto rows = MainForm::ToolBars();
  // Row i of the table belongs to bar i of the controls, so both must keep the same order; the
  // loop ends at the shorter of the two.
  for (size_t i = 0; i < rows.size() && i < c_.ToolBars.size(); ++i)
    if (rows[i].menuTag == tag) return c_.ToolBars[i];
  return nullptr;
}

void PersoonShellCommands::ToolBarMenuPopup(TObject*) {
  // Both menus are brought in line with the bars' real visibility; an item that names no bar keeps
  // its mark.
  for (TMenuItem* menu : {c_.ToolBarMenu->Items(), c_.ViewToolBarMenu}) {
    for (int i = 0; i < menu->Count(); ++i) {
      TMenuItem* item = menu->Items(i);
      if (TToolBar* bar = ToolBarOfItem(*item)) item->SetChecked(bar->Visible());
    }
  }
}

void PersoonShellCommands::ToolBarMenuItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  TToolBar* bar = item ? ToolBarOfItem(*item) : nullptr;
  if (!bar) return;
  // The mark still shows the state before the click, so its opposite is the wanted visibility. The
  // new mark is then read back from the bar itself.
  bar->SetVisible(!item->Checked());
  item->SetChecked(bar->Visible());
  FitToolBarPanel();
}

void PersoonShellCommands::FitToolBarPanel() {
  // The host must adjust first, since the panel copies the resulting height.
  c_.ToolBarHost->AdjustHeight();
  c_.ToolBarPanel->SetHeight(c_.ToolBarHost->Height());
}

// ---- View switches ----

void PersoonShellCommands::ToggleViewSetting(bool& setting) {
  // The reference points into the global settings, so the new value is in place before the refresh
  // and the layout run.
  setting = !setting;
  host_.CommitAndRefresh(false, false, 1);
  host_.LayOutPanes();
}

void PersoonShellCommands::MitToonLeeftijdoverzichtClick(TObject*) {
  ToggleViewSetting(nsOrvelinSettings::PreferencesScreenMain.ChronologyVisible);
}

void PersoonShellCommands::MitToonMateriaalClick(TObject*) {
  ToggleViewSetting(nsOrvelinSettings::PreferencesScreenMain.ShowImages);
}

void PersoonShellCommands::MitToonNotitieClick(TObject*) { ToggleViewSetting(nsOrvelinSettings::PreferencesScreenMain.ShowNote); }

// ---- Extra menu ----

void PersoonShellCommands::MenuExtraClick(TObject*) { host_.ApplySwitchCaptions(); }

void PersoonShellCommands::mitAutoCompleteClick(TObject*) {
  // The setting is stored negated, hence the second negation when it is passed to the open tree's
  // texts.
  nsProgrammaSettings::Main.NotAutoComplete = !nsProgrammaSettings::Main.NotAutoComplete;
  host_.ApplySwitchCaptions();
  if (tree_) tree_->Teksten().SetAutoAanvullen(!nsProgrammaSettings::Main.NotAutoComplete);
}

void PersoonShellCommands::MitPrivacyFilterClick(TObject*) {
  nsOrvelinSettings::PreferencesPrivacy.Active = !nsOrvelinSettings::PreferencesPrivacy.Active;
  nsProgrammaSettings::SaveSettings();
  // The groups are marked after the switch has flipped and before the refresh, so the refresh
  // finds them up to date.
  if (tree_) tree_->Groepen().MarkPrivacyGroepen();
  host_.CommitAndRefresh(false, false, 1);
}

// ---- The drawn items of the menu bar ----

void PersoonShellCommands::DrawBuildKindItem(TObject*, TMenuItemLook& look, bool) {
  // A test build takes precedence when both flags are set; with neither, the look stays as it was
  // passed in.
  if (nsOrvelin::TestBuild) {
    BarItemLook(look, clWhite, clBlack, Tr(u"Testversie"), host_.WindowFont().Style() | fsBold);
  } else if (nsOrvelin::ReleaseCandidate) {
    BarItemLook(look, clWhite, clRed, Tr(u"RC-versie"), host_.WindowFont().Style() | fsBold);
  }
}

void PersoonShellCommands::DrawDonationItem(TObject*, TMenuItemLook& look, bool) {
  const TFontStyles style = donationReminder ? host_.WindowFont().Style() | fsBold : host_.WindowFont().Style();
  BarItemLook(look, donationReminder ? clMoneyGreen : clBtnFace, clBlack, Tr(u"€ Doneer!"), style);
}

// After a minute the reminder ends: the item is drawn as every other item again.
void PersoonShellCommands::TimerDoneerknopTimer(TObject*) {
  c_.MainMenu->BeginUpdate();
  // Switching the timer off makes this a single event, and clearing the draw handler stops further
  // calls to DrawDonationItem.
  c_.DonationTimer->SetEnabled(false);
  c_.DonationItem->SetOnDrawItem(nullptr);
  donationReminder = false;
  c_.MainMenu->EndUpdate();
}

void PersoonShellCommands::MenuDoneerClick(TObject*) { Shell::OpenUrl(nsOrvelin::DonationPageUrl()); }

void PersoonShellCommands::MenuHelpOnlineSupportClick(TObject*) { Shell::OpenUrl(nsOrvelin::SupportPageUrl()); }

void PersoonShellCommands::MitBronnenClick(TObject*) {}

void PersoonShellCommands::MenuBestandAfsluitenClick(TObject*) { host_.CloseWindow(); }

// ---- Person-level items ----

void PersoonShellCommands::MenuClick(TObject* sender) {
  // Clicks that come in while controls are being updated, or during exclusive access, must not
  // change the person.
  if (ControlsBijwerken) return;
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || !persoon_ || ExclusiveAccess.load()) return;
  // The handler is set aside so that changing the mark cannot enter this method again and set the
  // field twice. It has to be put back afterwards, or the item would stop responding.
  TNotifyEvent handler = std::move(item->OnClick);
  item->OnClick = nullptr;
  item->SetChecked(persoon_->SetVeld(item->Name(), true));
  item->OnClick = std::move(handler);
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonShellCommands::ButKleurClick(TObject*) {
  if (!persoon_ || ExclusiveAccess.load()) return;
  // With Shift held no dialog opens, and the field is set without a new number being stored first.
  if (KeyState::IsKeyDown(VK_SHIFT)) {
    persoon_->SetVeld(u"_PERSCOLO", true);
  } else {
    TOwnedPtr<TColorDialog> dialog(new TColorDialog(nullptr));
    dialog->Color = static_cast<TColor>(persoon_->GetalVeld(false, u"_PERSCOLO", 0));
    // Cancelling leaves the stored colour alone, though the refresh below still runs.
    if (dialog->Execute()) {
      persoon_->SetGetalVeld(u"_PERSCOLO", static_cast<uint32_t>(dialog->Color));
      persoon_->SetVeld(u"_PERSCOLO", true);
    }
  }
  host_.CommitAndRefresh(false, false, 1);
}
