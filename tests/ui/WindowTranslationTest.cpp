/*
 * Translates a window that holds many kinds of control from Dutch to English and back, and checks
 * that the Dutch texts return unchanged. Collect takes a snapshot of a window as a map from
 * component path to text, and the tests compare such snapshots from before, between and after the
 * two calls. The translation table exists only as long as a TranslationScope does, so the Dutch
 * snapshot is taken before one is made. Some texts have a pair in the table but must stay Dutch,
 * to show which controls the walk passes over.
 */
#include "ui/WindowTranslation.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TranslationScope.h"

namespace {

using WindowTranslationTest = WidgetTest;
using Texts = std::map<UnicodeString, UnicodeString>;

// A memo of a kind of its own: the walk knows memos by their exact kind only.
class TNotitieMemo : public TMemo {
 public:
  using TMemo::TMemo;
};

// One of every kind of text a window holds, each a Dutch text with a pair in the test language.
class TTestWindow : public TForm {
 public:
  // Every component gets a name, because the snapshot builds its keys from names and two nameless
  // siblings would share a key.
  explicit TTestWindow(TComponent* owner) : TForm(owner) {
    SetCaption("Personen");
    SetHint("Venster|Het venster met personen");
    Make<TLabel>("LblNaam", this)->SetCaption("Naam");
    auto* edit = Make<TEdit>("EdtNaam", this);
    edit->SetText("Jansen");  // what the user typed is never translated
    edit->SetHint("Achternaam");
    Make<TMemo>("MemoNotitie", this)->SetText("Aantekening");
    auto* log = Make<TMemo>("MemoLog", this);
    log->SetText("Logregel");
    // The tag of 1 keeps this memo out of the translation: its text has a pair in the table, yet
    // stays "Logregel".
    log->Tag = 1;
    Make<TNotitieMemo>("MemoAfgeleid", this)->SetText("Aantekening");
    Sex = Make<TComboBox>("CmbSekse", this);
    Sex->SetStyle(csDropDownList);
    for (const char* s : {"Man", "Vrouw", "Onbekend"}) Sex->Items().Add(s);
    // The chosen item must survive its list being rewritten: index 1 goes from "Vrouw" to "Woman"
    // and remains the selection.
    Sex->SetItemIndex(1);
    auto* state = Make<TComboBox>("CmbStatus", this);
    for (const char* s : {"Vrij", "Bezet"}) state->Items().Add(s);
    // This box has free text instead of a chosen index, so its text has to be translated apart
    // from its items.
    state->SetText("Vrij");
    Make<TCheckBox>("ChkOverleden", this)->SetCaption("Overleden");
    Make<TRadioButton>("RadGeboren", this)->SetCaption("Geboren");
    Make<TButton>("ButAnnuleer", this)->SetCaption("Annuleer");
    Make<TGroupBox>("GrpNamen", this)->SetCaption("Namen");
    Make<TPanel>("PnlGegevens", this)->SetCaption("Gegevens");
    Make<TStaticText>("TxtLeeftijd", this)->SetCaption("Leeftijd");
    Make<TSpeedButton>("ButVast", this)->SetCaption("Vast");
    auto* pages = Make<TPageControl>("PageMain", this);
    for (const char* caption : {"Persoon", "Relatie"}) {
      auto* sheet = new TTabSheet(this);
      sheet->SetName(UnicodeString("Tab") + caption);
      // The sheets are owned by the window and only shown in the page control, so their keys sit
      // directly under the window.
      sheet->SetPageControl(pages);
      sheet->SetCaption(caption);
    }
    Tree = Make<TTreeView>("TreeOpties", this);
    // Sorted by text, the children stand as Algemeen, Lettertype in Dutch but as Font, General in
    // English, so translating must also reorder them.
    Tree->SetSortType(stText);
    TTreeNode* program = Tree->Items().Add(nullptr, "Programma");
    Tree->Items().AddChild(program, "Algemeen");
    Tree->Items().AddChild(program, "Lettertype");
    // The caption of this panel is an object with a text of its own, which the snapshot therefore
    // reads separately.
    Make<TAdvPanel>("PnlKinderen", this)->Caption().SetText("Kinderen");
    auto* files = Make<TListView>("LstBestanden", this);
    files->Columns().Add()->SetCaption("Bestand");
    files->Columns().Add()->SetCaption("Grootte");
    // Dialogs and menus have an owner but no parent, so a walk over child controls alone would
    // miss them.
    auto* open = new TOpenDialog(this);
    open->SetName("DlgOpen");
    open->Filter = "Stambomen (*.orvf)|*.orvf";
    auto* folder = new TFolderDialog(this);
    folder->SetName("DlgMap");
    folder->Caption = "Selecteer map";
    auto* menu = new TPopupMenu(this);
    menu->SetName("PopLijst");
    auto* copy = new TMenuItem(this);
    copy->SetName("MitKopieren");
    copy->SetCaption(u"Kopiëren");
    copy->SetHint("Kopieer de selectie");
    // The item hangs in the menu but is owned by the window, so its key has no menu name in it.
    menu->Items()->Add(copy);
    // A frame owns its own controls: the walk reaches them through the frame.
    auto* frame = Make<TFrame>("FrameLijst", this);
    // Owned by the frame, not by the window, which puts the frame's name in its key.
    auto* inFrame = new TLabel(frame);
    inFrame->SetName("LblInKader");
    inFrame->SetParent(frame);
    inFrame->SetCaption("In het kader");
  }

  TComboBox* Sex;
  // Kept so that the test can check the sort type after the translation.
  TTreeView* Tree;

 private:
  // Creates a control owned by the window, which frees it, and shown in the given parent.
  template <class T>
  T* Make(const char* name, TWinControl* parent) {
    auto* control = new T(this);
    control->SetName(name);
    control->SetParent(parent);
    return control;
  }
};

// No two pairs share a Dutch or an English text, so the way back is unambiguous. "Jansen" and
// "Logregel" are listed on purpose: without a pair they would stay Dutch even if the walk did
// touch them.
const testsupport::TranslationScope::Pairs kEnglish = {
    {u"Personen", u"Persons"},       {u"Venster|Het venster met personen", u"Window|The persons window"},
    {u"Naam", u"Name"},              {u"Jansen", u"Johnson"},
    {u"Achternaam", u"Surname"},     {u"Aantekening", u"Note"},
    {u"Logregel", u"Log line"},      {u"Man", u"Man"},
    {u"Vrouw", u"Woman"},            {u"Onbekend", u"Unknown"},
    {u"Vrij", u"Free"},              {u"Bezet", u"Taken"},
    {u"Overleden", u"Deceased"},     {u"Geboren", u"Born"},
    {u"Annuleer", u"Cancel"},        {u"Namen", u"Names"},
    {u"Gegevens", u"Details"},       {u"Leeftijd", u"Age"},
    {u"Vast", u"Pinned"},            {u"Persoon", u"Person"},
    {u"Relatie", u"Relation"},       {u"Programma", u"Program"},
    {u"Algemeen", u"General"},       {u"Lettertype", u"Font"},
    {u"Kinderen", u"Children"},      {u"Bestand", u"File"},
    {u"Grootte", u"Size"},           {u"Stambomen (*.orvf)|*.orvf", u"Family trees (*.orvf)|*.orvf"},
    {u"Selecteer map", u"Select folder"}, {u"In het kader", u"In the frame"},
    {u"Kopiëren", u"Copy"},          {u"Kopieer de selectie", u"Copy the selection"},
};

// Adds the texts of one component and then, recursively, of everything it owns. Keys join the
// names with slashes and end in the property, as in "TTestWindow/LblNaam.Caption".
void Collect(TComponent* component, const UnicodeString& path, Texts& texts) {
  for (const char* property : {"Caption", "Hint", "Text", "Filter"}) {
    UnicodeString value;
    // A component without the property adds no key, so the set of keys also shows what each
    // component has.
    if (component->GetTextProperty(property, value)) texts[path + "." + property] = value;
  }
  if (auto* combo = dynamic_cast<TComboBox*>(component)) {
    for (int i = 0; i < combo->Items().Count(); ++i) texts[path + ".Items" + IntToStr(i)] = combo->Items()[i];
    // The index is recorded with the texts so that a lost selection shows up as a difference.
    texts[path + ".ItemIndex"] = IntToStr(combo->ItemIndex());
  }
  if (auto* panel = dynamic_cast<TAdvPanel*>(component)) texts[path + ".Caption.Text"] = panel->Caption().Text();
  if (auto* list = dynamic_cast<TListView*>(component)) {
    for (int i = 0; i < list->Columns().Count(); ++i) texts[path + ".Column" + IntToStr(i)] = list->Columns()[i]->Caption();
  }
  if (auto* tree = dynamic_cast<TTreeView*>(component)) {
    int i = 0;
    // GetNext also steps down into child nodes, so the numbers follow the displayed order and a
    // changed sorting changes them.
    for (TTreeNode* node = tree->Items().GetFirstNode(); node; node = node->GetNext()) {
      texts[path + ".Node" + IntToStr(i++)] = node->Text();
    }
  }
  for (int i = 0; i < component->ComponentCount(); ++i) {
    TComponent* owned = component->Components(i);
    Collect(owned, path + "/" + owned->Name(), texts);
  }
}

// The top of every path is the class name, since the window itself is given no name.
Texts TextsOf(TComponent* window) {
  Texts texts;
  Collect(window, window->ClassName(), texts);
  return texts;
}

TEST_F(WindowTranslationTest, WindowTranslatesAndComesBackToDutch) {
  TOwnedPtr<TTestWindow> window(CreateForm<TTestWindow>(nullptr));
  // Taken before the table exists, as the reference for the way back.
  const Texts dutch = TextsOf(window.get());
  const testsupport::TranslationScope english(kEnglish);

  TranslateComponent(window.get());
  const Texts translated = TextsOf(window.get());
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"TTestWindow.Caption", "Persons"},
      {"TTestWindow.Hint", "Window|The persons window"},
      {"TTestWindow/LblNaam.Caption", "Name"},
      {"TTestWindow/EdtNaam.Text", "Jansen"},
      {"TTestWindow/EdtNaam.Hint", "Surname"},
      {"TTestWindow/MemoNotitie.Text", "Note"},
      {"TTestWindow/MemoLog.Text", "Logregel"},
      {"TTestWindow/MemoAfgeleid.Text", "Aantekening"},
      {"TTestWindow/CmbSekse.Items1", "Woman"},
      {"TTestWindow/CmbSekse.Text", "Woman"},
      {"TTestWindow/CmbSekse.ItemIndex", "1"},
      {"TTestWindow/CmbStatus.Items1", "Taken"},
      {"TTestWindow/CmbStatus.Text", "Free"},
      {"TTestWindow/ChkOverleden.Caption", "Deceased"},
      {"TTestWindow/RadGeboren.Caption", "Born"},
      {"TTestWindow/ButAnnuleer.Caption", "Cancel"},
      {"TTestWindow/GrpNamen.Caption", "Names"},
      {"TTestWindow/PnlGegevens.Caption", "Details"},
      {"TTestWindow/TxtLeeftijd.Caption", "Age"},
      {"TTestWindow/ButVast.Caption", "Pinned"},
      {"TTestWindow/TabPersoon.Caption", "Person"},
      {"TTestWindow/TabRelatie.Caption", "Relation"},
      // Sorted by text again once every node is translated.
      {"TTestWindow/TreeOpties.Node0", "Program"},
      {"TTestWindow/TreeOpties.Node1", "Font"},
      {"TTestWindow/TreeOpties.Node2", "General"},
      {"TTestWindow/PnlKinderen.Caption.Text", "Children"},
      {"TTestWindow/LstBestanden.Column0", "File"},
      {"TTestWindow/LstBestanden.Column1", "Size"},
      {"TTestWindow/DlgOpen.Filter", "Family trees (*.orvf)|*.orvf"},
      {"TTestWindow/DlgMap.Caption", "Select folder"},
      {"TTestWindow/FrameLijst/LblInKader.Caption", "In the frame"},
      {"TTestWindow/MitKopieren.Caption", "Copy"},
      {"TTestWindow/MitKopieren.Hint", "Copy the selection"},
  };
  for (const auto& [key, text] : expected) {
    // A missing key would make at() throw; this check names the key instead.
    ASSERT_TRUE(translated.count(key)) << key;
    EXPECT_EQ(translated.at(key), text) << key;
  }
  // Rewriting the nodes must not cost the tree its sorting.
  EXPECT_EQ(window->Tree->SortType(), stText);

  UntranslateComponent(window.get());
  // The way back uses the table in reverse, and that shared state has to be switched off again or
  // later translations would run the wrong way.
  EXPECT_FALSE(TheTranslate().IsReverse());
  const Texts back = TextsOf(window.get());
  for (const auto& [key, text] : dutch) {
    ASSERT_TRUE(back.count(key)) << key;
    EXPECT_EQ(back.at(key), text) << key;
  }
  // The loop finds missing or changed keys; the equal size rules out extra ones.
  EXPECT_EQ(back.size(), dutch.size());
}

TEST_F(WindowTranslationTest, NothingHappensWithoutATableOrAWindow) {
  TOwnedPtr<TTestWindow> window(CreateForm<TTestWindow>(nullptr));
  const Texts dutch = TextsOf(window.get());
  // No TranslationScope exists yet, so both calls run without a table and must leave every text
  // alone.
  TranslateComponent(window.get());
  UntranslateComponent(window.get());
  EXPECT_EQ(TextsOf(window.get()), dutch);
  const testsupport::TranslationScope english(kEnglish);
  // Now there is a table but no window: both calls must accept null and leave the direction of
  // translation forward.
  TranslateComponent(nullptr);
  UntranslateComponent(nullptr);
  EXPECT_FALSE(TheTranslate().IsReverse());
}

}  // namespace
