// The main window and the window registry: its own entry, the Windows menu and the language switch
// (the free windows themselves are PersoonWindows').
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "ui/WindowTranslation.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "platform/widgets/DesktopLook.h"
#include "platform/widgets/Application.h"
#include "ui/sFrmVenster.h"

namespace {

constexpr uint32_t kMainWindowKind = 1;

// The display names of the tree's files follow the language; none without a tree.
std::function<void(const TFrmVensters::FileRename&)> TreeFileNames(Stamboom* tree) {
  if (!tree) return {};
  return [tree](const TFrmVensters::FileRename& rename) { tree->RenameFiles(rename); };
}

// The ISO code of Qt's own translation for a language file's name; the name itself (lower case)
// where it is none of these, which finds no translation and leaves Qt's English.
UnicodeString QtLanguageCode(const UnicodeString& language) {
  static const std::pair<const char16_t*, const char16_t*> kCodes[] = {
      {u"nederlands", u"nl"}, {u"english", u"en"}, {u"deutsch", u"de"}, {u"français", u"fr"},
      {u"francais", u"fr"},   {u"español", u"es"}, {u"italiano", u"it"}, {u"dansk", u"da"},
      {u"svenska", u"sv"},    {u"norsk", u"nb"},   {u"polski", u"pl"},   {u"português", u"pt"}};
  const UnicodeString name = language.LowerCase();
  for (const auto& [file, code] : kCodes)
    if (name == UnicodeString(file)) return code;
  return name;
}

}  // namespace

void TFrmPersoon::ShowQtTextsIn(const UnicodeString& language) { LoadQtTranslation(QtLanguageCode(language)); }

void TFrmPersoon::RegisterMainWindow() {
  if (!FrmVensters) return;
  FrmVensters->SetWindowMenu(Comp<TMenuItem>("Venster"));
  // Off the person's header first, and beside the window where the screen has room for it.
  FrmVensters->KeepClearOf({PnlLeftTop, this});
  FrmVensters->Register(this, kMainWindowKind);
}

void TFrmPersoon::SwitchLanguage(const UnicodeString& language) {
  const UnicodeString programFile = nsOrvelinFolder::GetLanguageFolder() + language + u".qtr";
  const UnicodeString folder = nsProgrammaSettings::Path.Translation;
  const UnicodeString userFile = folder.IsEmpty() ? UnicodeString() : folder + language + u".utr";
  if (FrmVensters) {
    FrmVensters->SwitchLanguage(programFile, userFile, TreeFileNames(tree_));
  } else {
    TheTranslate().Load(programFile, userFile);
  }
  TranslateComponent(this);
  ShowQtTextsIn(language);
}

