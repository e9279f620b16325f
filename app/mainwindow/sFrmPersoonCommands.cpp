// The shell's own commands of the main window: the language menu, the tool-bar menus, the view
// switches, the Extra menu switches, the donation and build-kind items of the menu bar, and the
// person-level items the shell serves.
#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ExtCtrls.h"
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
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/sFrmPersoonFormTables.h"

namespace {

// Indexes count from 1, so the character at Length() is the last one; the empty test comes first
// because an empty text has none. "talen" becomes "talen/", and "talen/" stays as it is.
UnicodeString WithSeparator(const UnicodeString& folder) {
  if (folder.IsEmpty() || folder[folder.Length()] == u'/') return folder;
  return folder + u"/";
}

// The tool bar that a tool-bar menu item's tag names, or null.
TToolBar* ToolBarOfItem(const TFrmPersoon& form, const TMenuItem& item) {
  // The remainder lets an item tagged n and one tagged n plus the offset find the same tool bar.
  // Were the offset 100, tags 3 and 103 would both give 3.
  const int tag = item.Tag % MainForm::kViewMenuTagOffset;
  for (const MainForm::ToolBarRow& row : MainForm::ToolBars())
    if (row.menuTag == tag) return form.Comp<TToolBar>(row.name);
  // Comp also gives null when the window has no tool bar of the row's name, so callers must test
  // the result in either case.
  return nullptr;
}

// The vertical place of the menu bar's own texts by font size.
int MenuTextOffset(int fontSize) {
  // The offset falls as the font grows: size 11 gives 3, size 13 gives -1, and size 15 or more
  // gives -3.
  if (fontSize < 12) return 3;
  if (fontSize == 12) return 1;
  if (fontSize == 13) return -1;
  if (fontSize == 14) return -2;
  return -3;
}

// The look both drawn items of the menu bar share.
void BarItemLook(TMenuItemLook& look, TColor background, TColor ink, const UnicodeString& text, TFontStyles style) {
  // Read anew for each drawing, so a changed font size counts from the next one. Only size 15
  // exactly gets the extra unit of width; 14 and 16 get none.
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

void TFrmPersoon::MenuTaalClick(TObject*) {
  auto* taal = Comp<TMenuItem>("MenuTaal");
  Hoofdmenu->BeginUpdate();
  // The list is rebuilt from the folder on each run; without clearing it first, every language
  // would be added again.
  taal->Clear();
  const UnicodeString folder = WithSeparator(nsOrvelinFolder::GetLanguageFolder());
  std::vector<FileSystem::FolderEntry> entries;
  FileSystem::ListFolder(folder, entries);
  for (const FileSystem::FolderEntry& entry : entries) {
    // A folder is passed over even when its name ends in .qtr, and the extension matches in upper
    // or lower case.
    if (entry.Kind == FileSystem::EntryKind::Folder || !ExtractFileExt(entry.Name).EqualsIC(u".qtr")) continue;
    auto* item = new TMenuItem(this);
    // The caption is the file name without its extension. MenuTaalNederlandsClick takes the
    // language from it, so it must stay exactly that.
    item->SetCaption(ChangeFileExt(entry.Name, UnicodeString()));
    item->Tag = taal->Tag;
    item->OnClick = [this](TObject* sender) { MenuTaalNederlandsClick(sender); };
    item->SetChecked(item->Caption() == nsProgrammaSettings::Language);
    // Alphabetical regardless of case.
    const UnicodeString key = item->Caption().LowerCase();
    // Linear search for the first caption that sorts after the new one; equal keys go behind those
    // already there. With "Deutsch" and "Nederlands" present, "english" passes the first, stops at
    // the second and is inserted at index 1.
    int index = 0;
    while (index < taal->Count() && taal->Items(index)->Caption().LowerCase() <= key) ++index;
    taal->Insert(index, item);
  }
  // Without language files the menu disappears together with its separator.
  const bool any = taal->Count() > 0;
  taal->SetVisible(any);
  Comp<TMenuItem>("MenuScheidingTaal")->SetVisible(any);
  Hoofdmenu->EndUpdate();
}

void TFrmPersoon::MenuTaalNederlandsClick(TObject* sender) {
  auto* clicked = dynamic_cast<TMenuItem*>(sender);
  if (!clicked) return;
  auto* taal = Comp<TMenuItem>("MenuTaal");
  // All marks go first, so that only the clicked language ends up checked.
  for (int i = 0; i < taal->Count(); ++i) taal->Items(i)->SetChecked(false);
  const UnicodeString language = clicked->Caption();
  SwitchLanguage(language);
  clicked->SetChecked(true);
  // Goes to the same person again once the language has been switched, so this must stay after
  // SwitchLanguage.
  if (stamboom && stamboom->IsOpen() && persoon) GotoPersoon(persoon->PersoonNr, true);
  nsProgrammaSettings::Language = language;
}

// ---- Tool-bar menus ----

void TFrmPersoon::ToolBarMenuPopup(TObject*) {
  // The pop-up menu and the submenu hold items for the same tool bars. The marks are taken from
  // the bars themselves, so both menus agree however a bar was shown or hidden; items that name no
  // bar are left alone.
  for (TMenuItem* menu : {Comp<TPopupMenu>("PupTB")->Items(), Comp<TMenuItem>("Knoppenbalk1")}) {
    for (int i = 0; i < menu->Count(); ++i) {
      TMenuItem* item = menu->Items(i);
      if (TToolBar* bar = ToolBarOfItem(*this, *item)) item->SetChecked(bar->Visible());
    }
  }
}

void TFrmPersoon::ToolBarMenuItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  TToolBar* bar = item ? ToolBarOfItem(*this, *item) : nullptr;
  if (!bar) return;
  // The new state is the opposite of the item's mark, not of the bar's visibility, so it relies on
  // the marks that ToolBarMenuPopup brings up to date. The mark is then read back from the bar.
  bar->SetVisible(!item->Checked());
  item->SetChecked(bar->Visible());
  FitToolBarPanel();
}

void TFrmPersoon::FitToolBarPanel() {
  auto* bar = Comp<TControlBar>("ControlBar1");
  // The control bar must settle its own height first, because the panel around it copies that
  // height.
  bar->AdjustHeight();
  PnlToolbar->SetHeight(bar->Height());
}

// ---- View switches ----

void TFrmPersoon::ToggleViewSetting(bool& setting) {
  // The reference points at the stored setting itself, so it changes in place before the refresh
  // and the splitter handling run.
  setting = !setting;
  CommitAndRefresh(false, false, 1);
  SplitLeftRightMoved(this);
}

void TFrmPersoon::MitToonLeeftijdoverzichtClick(TObject*) {
  ToggleViewSetting(nsOrvelinSettings::PreferencesScreenMain.ChronologyVisible);
}

void TFrmPersoon::MitToonMateriaalClick(TObject*) {
  ToggleViewSetting(nsOrvelinSettings::PreferencesScreenMain.ShowImages);
}

void TFrmPersoon::MitToonNotitieClick(TObject*) { ToggleViewSetting(nsOrvelinSettings::PreferencesScreenMain.ShowNote); }

// ---- Extra menu ----

void TFrmPersoon::MenuExtraClick(TObject*) { ApplySwitchCaptions(); }

void TFrmPersoon::mitAutoCompleteClick(TObject*) {
  // The setting is stored in the negative: true means no completion. Switching it from false to
  // true therefore passes false to the tree's texts below; without a tree only the setting and the
  // caption change.
  nsProgrammaSettings::Main.NotAutoComplete = !nsProgrammaSettings::Main.NotAutoComplete;
  ApplySwitchCaptions();
  if (stamboom) stamboom->Teksten().SetAutoAanvullen(!nsProgrammaSettings::Main.NotAutoComplete);
}

void TFrmPersoon::MitPrivacyFilterClick(TObject*) {
  nsOrvelinSettings::PreferencesPrivacy.Active = !nsOrvelinSettings::PreferencesPrivacy.Active;
  nsProgrammaSettings::SaveSettings();
  // The groups are marked again before the refresh, so that the window is filled with the marks of
  // the new filter state.
  if (stamboom) stamboom->Groepen().MarkPrivacyGroepen();
  CommitAndRefresh(false, false, 1);
}

// ---- The drawn items of the menu bar ----

void TFrmPersoon::DrawBuildKindItem(TObject*, TMenuItemLook& look, bool) {
  // A test build takes precedence when both flags are set; with neither, the look is left as it
  // came in.
  if (nsOrvelin::TestBuild) {
    BarItemLook(look, clWhite, clBlack, Tr(u"Testversie"), Font().Style() | fsBold);
  } else if (nsOrvelin::ReleaseCandidate) {
    BarItemLook(look, clWhite, clRed, Tr(u"RC-versie"), Font().Style() | fsBold);
  }
}

void TFrmPersoon::DrawDonationItem(TObject*, TMenuItemLook& look, bool) {
  const TFontStyles style = donationReminder ? Font().Style() | fsBold : Font().Style();
  BarItemLook(look, donationReminder ? clMoneyGreen : clBtnFace, clBlack, Tr(u"€ Doneer!"), style);
}

// After a minute the reminder ends: the item is drawn as every other item again.
void TFrmPersoon::TimerDoneerknopTimer(TObject*) {
  Hoofdmenu->BeginUpdate();
  // Disabled here, so the reminder ends once and the timer does not fire again.
  TimerDoneerknop->SetEnabled(false);
  // Without this handler DrawDonationItem is no longer called for the item, so its colours and
  // text stop coming from there.
  Comp<TMenuItem>("MenuDoneer")->SetOnDrawItem(nullptr);
  donationReminder = false;
  Hoofdmenu->EndUpdate();
}

void TFrmPersoon::MenuDoneerClick(TObject*) { Shell::OpenUrl(nsOrvelin::DonationPageUrl()); }

void TFrmPersoon::MenuHelpOnlineSupportClick(TObject*) { Shell::OpenUrl(nsOrvelin::SupportPageUrl()); }

void TFrmPersoon::MitBronnenClick(TObject*) {}

void TFrmPersoon::MenuBestandAfsluitenClick(TObject*) { Close(); }

// ---- Person-level items ----

// The disposal kinds and the childless and no-relation marks: the item's name is the field.
void TFrmPersoon::MenuClick(TObject* sender) {
  if (ControlsBijwerken) return;
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || !persoon || ExclusiveAccess.load()) return;
  // The handler is taken off while the mark is set, so that changing the mark cannot start this
  // method again. It must be put back before leaving, or the item would no longer respond.
  TNotifyEvent handler = std::move(item->OnClick);
  item->OnClick = nullptr;
  // The mark shows what SetVeld returns, not simply the opposite of the old mark.
  item->SetChecked(persoon->SetVeld(item->Name(), true));
  item->OnClick = std::move(handler);
  CommitAndRefresh(false, false, 1);
}

void TFrmPersoon::ButKleurClick(TObject*) {
  if (!persoon || ExclusiveAccess.load()) return;
  // With Shift held no dialog opens and no colour number is written; only SetVeld is called for
  // the field.
  if (KeyState::IsKeyDown(VK_SHIFT)) {
    persoon->SetVeld(u"_PERSCOLO", true);
  } else {
    TOwnedPtr<TColorDialog> dialog(new TColorDialog(nullptr));
    dialog->Color = static_cast<TColor>(persoon->GetalVeld(false, u"_PERSCOLO", 0));
    // Cancelling writes nothing to the person, though the commit and refresh at the end still run.
    // On acceptance the colour number is written before SetVeld is called.
    if (dialog->Execute()) {
      persoon->SetGetalVeld(u"_PERSCOLO", static_cast<uint32_t>(dialog->Color));
      persoon->SetVeld(u"_PERSCOLO", true);
    }
  }
  CommitAndRefresh(false, false, 1);
}

void TFrmPersoon::ClickEvent(TObject*) {}
