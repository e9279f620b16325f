// Everyday editing in the main window as a person does it: typing with completion, linking through
// the relation dialog, the notes window, moving to relatives, the read-only command, material of a
// new tree and the side windows' keys. Every step goes through the controls on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTreeWidget>
#include <filesystem>
#include <string>

#include "core/ExclusiveAccess.h"
#include "core/PackedDate.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomImportRun.h"
#include "kinship/dialogs/sFrmKoppelen.h"
#include "lists/sCmpPersonenlijst.h"
#include "lists/sFrmAantekening.h"
#include "lists/sFrmOnderhoud.h"
#include "lists/sFrmViewerFoto.h"
#include "model/PersonComplete.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tests/model/ImageFixtures.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/sFrmPersoonMaterial.h"
#include "treefiles/dialogs/sDlgBestandNietInVoorkeur.h"
#include "treefiles/dialogs/sDlgRestore.h"

namespace {

using mainwindowtest::U;

constexpr const char16_t* kWindsor = u"Windsor Castle,,,England";

class DailyEditingTest : public personwindowtest::PersonWindowTest {
 protected:
  void SetUp() override {
    PersonWindowTest::SetUp();
    folder_ = testsupport::ScratchFolder("dagelijks");
    f = mainwindowtest::MakeFixtureTree(folder_ + "/Familie.orvf");
    Stamboom tree(nullptr, true);
    ASSERT_TRUE(tree.Open(U(f.path), false));
    tree.GetTextPool(orvfPlaats)->WriteString(kWindsor, false);
    hendrik_ = AddPerson(tree, u"Hendrik", u"Smit", 1880);
    teun_ = AddPerson(tree, u"Teun", u"Jansen", 2020);
    for (int i = 0; i < extraPersons_; ++i) AddPerson(tree, u"Lid", (u"Zz" + IntToStr(100 + i)).c_str(), 1800 + i);
    tree.Save();
  }
  static uint32_t AddPerson(Stamboom& tree, const char16_t* first, const char16_t* surname, int year) {
    PERSOON_REC p(0);
    p.FirstNames = tree.GetTextPool(orvfVoornaam)->WriteString(first, false);
    p.Surname = tree.GetTextPool(orvfAchternaam)->WriteString(surname, false);
    p.Sex = Geslacht::Man;
    p.BirthDate = PackedDate(1, 6, year).GetValue();
    return tree.Personen().AddPersoon(p, true);
  }

  TMenuItem* Item(const char* name) {
    auto* item = window->Comp<TMenuItem>(name);
    EXPECT_NE(item, nullptr) << name;
    return item;
  }
  // The item is chosen from its menu: it must be there to be seen.
  void Choose(const char* name) {
    TMenuItem* item = Item(name);
    ASSERT_NE(item, nullptr);
    for (TMenuItem* i = item; i; i = i->Parent()) {
      if (!i->Caption().IsEmpty()) {
        ASSERT_TRUE(i->Visible()) << i->Caption().ToUtf8();
      }
    }
    ASSERT_TRUE(item->Enabled()) << name;
    item->Click();
  }
  // The sub-item of a "Ga naar" list whose caption holds `first`.
  TMenuItem* Relative(const char* menu, const char16_t* first) {
    TMenuItem* list = Item(menu);
    for (int i = 0; list && i < list->Count(); ++i)
      if (list->Items(i)->Caption().Pos(first) > 0) return list->Items(i);
    return nullptr;
  }
  uint32_t Current() const { return window->Person() ? window->Person()->PersoonNr : 0; }
  std::string Stored(const char16_t* tag) { return window->Person()->TekstVeld(false, tag, u"").ToUtf8(); }
  std::string FirstName(uint32_t number) {
    Stamboom& tree = *window->Tree();
    return UnicodeString(tree.GetTextPool(orvfVoornaam)->getText(tree.Personen().GetPersoonRec(number).FirstNames))
        .ToUtf8();
  }
  template <class T>
  T* Open(uint32_t kind) {
    Form* entry = nsOrvelin::OpenWindows.Get(kind);
    return entry ? dynamic_cast<T*>(entry->Window) : nullptr;
  }
  // The desktop gives a dialog that opens the keyboard; offscreen it is asked for.
  static void Activate(TForm& form) {
    QApplication::setActiveWindow(form.Handle());
    Simulate::ProcessEvents();
    ASSERT_EQ(QApplication::activeWindow(), form.Handle());
  }
  // Types into a field the way a person does: a click in it, then the keys.
  static void TypeInto(TWinControl* field, const UnicodeString& text) {
    Simulate::Click(field);
    Simulate::Type(field, text);
  }
  // The relation dialog's list row that shows `person`, clicked.
  void ClickRow(TDlgRelatie& d, uint32_t person) {
    TAdvStringGrid* grid = d.PersonList->Grid;
    Stamboom& tree = *window->Tree();
    const int row = tree.PersonenLijst.GetPositie(tree.Personen().FindPersoonInLijst(person)) + 1;
    if (row < grid->TopRow() || row >= grid->TopRow() + grid->VisibleRowCount()) grid->SetTopRow(row);
    const TRect cell = grid->CellRect(1, row);
    Simulate::ClickAt(grid, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
  }
  // The relation dialog picks `person` by a click on its row and "Kies uit lijst", then OK.
  void PickWithClick(uint32_t person) {
    Script().PushForm([this, person](TForm& form) {
      auto& d = static_cast<TDlgRelatie&>(form);
      ClickRow(d, person);
      Simulate::Click(d.ButKiesUItLijst);
      Simulate::Click(d.ButOK);
    });
  }

  std::string folder_;
  mainwindowtest::FixtureTree f;
  uint32_t hendrik_ = 0, teun_ = 0;
  int extraPersons_ = 0;
};

// ---- Completion -----------------------------------------------------------------------------------

// The rest of "Windsor Castle,,,England" is proposed as a selected suffix; only Enter or Tab takes
// it, a click elsewhere keeps what was typed.
TEST_F(DailyEditingTest, CompletionProposesAndOnlyEnterOrTabTakesIt) {
  Start(f.path);
  window->GotoPersoon(f.father, false);
  auto* place = window->Comp<TEdit>("_BIRTPLAC");
  auto* date = window->Comp<TEdit>("_BIRTDATE");
  ASSERT_NE(place, nullptr);
  // Each case types a longer prefix: what the one before stored is nearer to its own text.
  struct Case {
    const char* name;
    uint16_t key;  // 0: a click in another field
    const char16_t* typed;
    bool taken;
  };
  for (const Case& c : {Case{"click elsewhere", 0, u"Wind", false}, Case{"Tab", VK_TAB, u"Winds", true},
                        Case{"Enter", VK_RETURN, u"Windso", true}}) {
    SCOPED_TRACE(c.name);
    const UnicodeString typed(c.typed);
    Simulate::Click(place);
    place->SelectAll();
    Simulate::Key(place, VK_BACK);
    Simulate::Type(place, typed);
    EXPECT_EQ(place->Text(), kWindsor) << "the proposal is shown";
    EXPECT_EQ(place->SelText(), UnicodeString(kWindsor).SubString(typed.Length() + 1, 100)) << "as a selected suffix";
    if (c.key) Simulate::Key(place, c.key);
    Simulate::Click(date);
    const std::string stored = c.taken ? UnicodeString(kWindsor).ToUtf8() : typed.ToUtf8();
    EXPECT_EQ(place->Text().ToUtf8(), stored);
    EXPECT_EQ(Stored(u"_BIRTPLAC"), stored);
  }
}

// The relation dialog: a place typed into a new person's field and OK stores the typed text.
TEST_F(DailyEditingTest, OkInTheRelationDialogKeepsTheTypedPlace) {
  Start(f.path);
  window->GotoPersoon(f.secondWife, false);
  Script().PushForm([](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    TypeInto(d.EdtVoornaam, u"Gerrit");
    TypeInto(d.EdtGeborenPlaats, u"Wind");
    EXPECT_EQ(d.EdtGeborenPlaats->Text(), kWindsor);
    Simulate::Click(d.ButOK);
  });
  Choose("Vader1");
  ASSERT_EQ(window->Person()->Ouders.Count(), 1u);
  const PERSOON_REC father = window->Tree()->Personen().GetPersoonRec(window->Person()->Ouders[0].Persoon.Number);
  EXPECT_EQ(UnicodeString(window->Tree()->GetTextPool(orvfPlaats)->getText(father.BirthPlace)).ToUtf8(), "Wind");
}

// ---- The relation dialog ----------------------------------------------------------------------------

TEST_F(DailyEditingTest, KiesUitLijstTakesTheClickedRow) {
  Start(f.path);
  window->GotoPersoon(f.secondWife, false);
  PickWithClick(hendrik_);
  Choose("Vader1");
  ASSERT_EQ(window->Person()->Ouders.Count(), 1u);
  EXPECT_EQ(FirstName(window->Person()->Ouders[0].Persoon.Number), "Hendrik");
  // Also after a name was typed: the click still picks the row clicked, not the row found.
  window->GotoPersoon(f.grandmother, false);
  Script().PushForm([this](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    Activate(d);
    TypeInto(d.EdtVoornaam, u"Aal");
    ClickRow(d, hendrik_);
    EXPECT_NE(d.ActiveControl(), d.EdtVoornaam) << "the field was left";
    Simulate::Click(d.ButKiesUItLijst);
    EXPECT_EQ(d.EdtVoornaam->Text(), u"Hendrik");
    Simulate::Click(d.ButOK);
  });
  Choose("Vader1");
  ASSERT_EQ(window->Person()->Ouders.Count(), 1u);
  EXPECT_EQ(FirstName(window->Person()->Ouders[0].Persoon.Number), "Hendrik");
}

class RelationListTest : public DailyEditingTest {
 protected:
  RelationListTest() { extraPersons_ = 80; }
};

TEST_F(RelationListTest, WisInvoerKeepsTheListWhereItWas) {
  Start(f.path);
  window->GotoPersoon(f.secondWife, false);
  Script().PushForm([](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    TAdvStringGrid* grid = d.PersonList->Grid;
    grid->SetTopRow(40);  // the person scrolled down the list
    const TRect cell = grid->CellRect(1, 43);
    Simulate::ClickAt(grid, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
    ASSERT_EQ(grid->Row(), 43);
    const uint32_t clicked = d.PersonList->GetCurrentPersonNumber();
    Simulate::Click(d.ButWisInvoer);
    EXPECT_EQ(grid->TopRow(), 40);
    EXPECT_EQ(grid->Row(), 43);
    EXPECT_EQ(d.PersonList->GetCurrentPersonNumber(), clicked);
    Simulate::Click(d.CancelBtn);
  });
  Choose("Vader1");
  EXPECT_EQ(Script().Pending(), 0);
}

TEST_F(DailyEditingTest, EveryButtonOfTheRelationDialogIsOnScreenAtItsDefaultSize) {
  Start(f.path);
  window->GotoPersoon(f.secondWife, false);
  Script().PushForm([](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    const QRect client = d.Handle()->rect();
    for (TButton* button : {d.ButWisInvoer, d.ButKiesUItLijst, d.ButVolgende, d.ButOK, d.CancelBtn}) {
      SCOPED_TRACE(button->Caption().ToUtf8());
      EXPECT_TRUE(button->Handle()->isVisible());
      const QRect shown(button->Handle()->mapTo(d.Handle(), QPoint(0, 0)), button->Handle()->size());
      EXPECT_TRUE(client.contains(shown)) << "button at " << shown.x() << "," << shown.y() << " in "
                                          << client.width() << "x" << client.height();
    }
    Simulate::Click(d.CancelBtn);
  });
  Choose("Vader1");
}

// A witness born after the event and a parent under twelve at the child's birth are linked only
// when the person says yes.
TEST_F(DailyEditingTest, ImplausibleLinksAskFirst) {
  Start(f.path);
  struct Case {
    const char* name;
    uint32_t person;
    const char* command;
    uint32_t picked;
    bool asks;
  };
  const Case cases[] = {
      {"witness born after the birth", f.children[0], "GetuigeGNieuw", teun_, true},
      {"witness born before", f.children[0], "GetuigeGNieuw", f.grandfather, false},
      {"parent born after the child", f.secondWife, "Vader1", f.children[2], true},
      {"parent twenty years older", f.grandfather, "Vader1", hendrik_, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int answer : {mrNo, mrYes}) {
      if (!c.asks && answer == mrNo) continue;
      window->GotoPersoon(c.person, false);
      const size_t before = std::string(c.command) == "Vader1" ? window->Person()->Ouders.Count()
                                                               : window->Person()->GetuigenGeboorte.Count();
      user.shown.clear();
      user.answers = {answer};
      PickWithClick(c.picked);
      Choose(c.command);
      EXPECT_EQ(user.Texts(DialogRequest::Question).size(), c.asks ? 1u : 0u);
      const size_t after = std::string(c.command) == "Vader1" ? window->Person()->Ouders.Count()
                                                              : window->Person()->GetuigenGeboorte.Count();
      EXPECT_EQ(after, before + (answer == mrYes ? 1u : 0u));
    }
  }
}

// ---- Notes --------------------------------------------------------------------------------------

TEST_F(DailyEditingTest, EachNotesCategoryKeepsItsOwnText) {
  Start(f.path);
  const auto clickNode = [](TFrmAantekening& notes, const char16_t* title) {
    auto* tree = static_cast<QTreeWidget*>(notes.tlList->Handle());
    const QList<QTreeWidgetItem*> found =
        tree->findItems(QString::fromUtf16(title), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    const QPoint at = tree->viewport()->mapTo(tree, tree->visualItemRect(found.front()).center());
    Simulate::ClickAt(notes.tlList, {at.x(), at.y()});
  };
  Choose("MenuExtraNotities");
  TFrmAantekening* notes = Open<TFrmAantekening>(10);
  ASSERT_NE(notes, nullptr);
  clickNode(*notes, u"Aantekeningen");
  TypeInto(notes->Memo1, u"Archief Leiden");
  clickNode(*notes, u"Bronnen");
  EXPECT_EQ(notes->Memo1->Text(), u"") << "a category of its own";
  TypeInto(notes->Memo1, u"Kerkboek Ede");
  clickNode(*notes, u"Aantekeningen");
  EXPECT_EQ(notes->Memo1->Text(), u"Archief Leiden");
  Simulate::CloseBox(notes);
  ASSERT_TRUE(window->CloseStamboom(true, false));  // Ja: save
  window->OpenBestand(U(f.path), false);
  ASSERT_NE(window->Tree(), nullptr);
  Choose("MenuExtraNotities");
  notes = Open<TFrmAantekening>(10);
  ASSERT_NE(notes, nullptr);
  clickNode(*notes, u"Bronnen");
  EXPECT_EQ(notes->Memo1->Text(), u"Kerkboek Ede");
  clickNode(*notes, u"Aantekeningen");
  EXPECT_EQ(notes->Memo1->Text(), u"Archief Leiden");
  clickNode(*notes, u"Te doen");
  EXPECT_EQ(notes->Memo1->Text(), u"");
}

// ---- Navigation ---------------------------------------------------------------------------------

TEST_F(DailyEditingTest, F2F3AndGaNaarGoWhereTheySayWhenTheRelativeExists) {
  Start(f.path);
  window->GotoPersoon(f.children[0], false);
  Simulate::Key(window, VK_F2);
  EXPECT_EQ(Current(), f.father);
  window->GotoPersoon(f.children[0], false);
  Simulate::Key(window, VK_F3);
  EXPECT_EQ(Current(), f.mother);

  window->GotoPersoon(f.children[0], false);
  Choose("MenuVensterGanaarVader");
  EXPECT_EQ(Current(), f.father);
  window->GotoPersoon(f.children[0], false);
  Choose("MenuVensterGanaarMoeder");
  EXPECT_EQ(Current(), f.mother);

  window->GotoPersoon(f.children[0], false);
  ASSERT_TRUE(Item("PupGotoGezin2")->Enabled());
  TMenuItem* anna = Relative("PupGotoGezin2", u"Anna");
  ASSERT_NE(anna, nullptr);
  anna->Click();
  EXPECT_EQ(Current(), f.children[1]);

  window->GotoPersoon(f.father, false);
  ASSERT_TRUE(Item("PupGotoPartner2")->Enabled());
  TMenuItem* maria = Relative("PupGotoPartner2", u"Maria");
  ASSERT_NE(maria, nullptr);
  maria->Click();
  EXPECT_EQ(Current(), f.mother);

  window->GotoPersoon(f.father, false);
  ASSERT_TRUE(Item("PupGotoKind2")->Enabled());
  TMenuItem* klaas = Relative("PupGotoKind2", u"Klaas");
  ASSERT_NE(klaas, nullptr);
  klaas->Click();
  EXPECT_EQ(Current(), f.children[2]);

  // A person without parents or children: those items are off and the keys stay put.
  window->GotoPersoon(f.secondWife, false);
  for (const char* name : {"MenuVensterGanaarVader", "MenuVensterGanaarMoeder", "PupGotoKind2", "PupGotoGezin2"})
    EXPECT_FALSE(Item(name)->Enabled()) << name;
  EXPECT_TRUE(Item("PupGotoPartner2")->Enabled());
  Simulate::Key(window, VK_F2);
  Simulate::Key(window, VK_F3);
  EXPECT_EQ(Current(), f.secondWife);
}

// ---- Read-only mode -----------------------------------------------------------------------------

TEST_F(DailyEditingTest, TheReadOnlyCommandStandsInExtraAndIsCheckedWhileOn) {
  Start(f.path);
  Choose("mitReadOnly");
  EXPECT_TRUE(ExclusiveAccess && ExclusiveOwnerThread == 0);
  EXPECT_TRUE(Item("mitReadOnly")->Checked());
  EXPECT_EQ(Item("mitReadOnly")->Parent(), Item("MenuExtra"));
  Choose("mitReadOnly");
  EXPECT_FALSE(ExclusiveAccess);
  EXPECT_FALSE(Item("mitReadOnly")->Checked());
}

// ---- Material of new trees ----------------------------------------------------------------------

TEST_F(DailyEditingTest, AnImportedTreeTakesAPhotoAtOnce) {
  const std::string gedcom = folder_ + "/Familie.ged";
  testsupport::WriteBytes(gedcom, "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Jan /Visser/\r\n0 TRLR\r\n");
  const std::string target = folder_ + "/Import/Visser.orvf";
  std::filesystem::create_directories(folder_ + "/Import");
  {
    DialogService* previous = InstalledDialogService();
    InstallDialogService(&user);
    Gedcom reader;
    GedcomImportRun run(reader);
    const auto result = run.IntoNewTree(U(target), U(gedcom));
    InstallDialogService(previous);
    for (const std::string& t : user.Refusals()) ADD_FAILURE() << t;
    ASSERT_EQ(result, GedcomImportRun::Result::Imported);
    ASSERT_NE(run.NewTree, nullptr);
    run.NewTree->SetModified(true);
    ASSERT_TRUE(run.NewTree->Save());
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder_ + "/Import/Materiaal"));
  Start(target);
  EXPECT_EQ(window->Tree()->GetSettings().GetFilesPath().ToUtf8(), folder_ + "/Import/Materiaal/");
  const std::string photo = folder_ + "/Import/Materiaal/jan.png";
  testsupport::WriteBytes(photo, imagefixture::Png(imagefixture::Sample(6, 4)));
  ASSERT_EQ(window->Tree()->PersonenLijst.Count(), 1u);
  window->GotoPersoon(window->Tree()->PersonenLijst.GetItem(0)->Number, false);
  FileDialogAnswer answer;
  answer.Accepted = true;
  answer.Files = {U(photo)};
  Script().PushFile(answer);
  Choose("MitMatToevoegen");
  EXPECT_TRUE(user.Refusals().empty()) << user.Refusals().front();
  EXPECT_EQ(window->Person()->GetAantalMateriaal(), 1u);
}

TEST_F(DailyEditingTest, ANewTreeGetsAMaterialFolderBesideIt) {
  Start(f.path);
  const std::string target = folder_ + "/Nieuw/Boom.orvf";
  Script().PushForm([&](TForm& form) {
    auto& d = static_cast<TDlgRestore&>(form);
    EXPECT_EQ(d.Caption(), u"Nieuw Orvelin-bestand");
    d.edtStamboom->SetText(U(target));
    Simulate::Click(d.Button1);
  });
  Choose("MitBestandNieuw");
  ASSERT_NE(window->Tree(), nullptr);
  EXPECT_EQ(window->Tree()->GetContainerPath().ToUtf8(), target);
  EXPECT_EQ(window->Tree()->GetSettings().GetFilesPath().ToUtf8(), folder_ + "/Nieuw/Materiaal/");
  EXPECT_TRUE(std::filesystem::is_directory(folder_ + "/Nieuw/Materiaal"));
}

TEST_F(DailyEditingTest, TheNotInThePreferredFolderQuestionShowsItsWholeText) {
  Start(f.path);
  TOwnedPtr<TBestandNietInVoorkeur> question(CreateForm<TBestandNietInVoorkeur>(window));
  question->Show();
  auto* label = static_cast<QLabel*>(question->Label1->Handle());
  const QRect needed = QFontMetrics(label->font()).boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap,
                                                                label->text());
  EXPECT_LE(needed.width(), label->width());
  EXPECT_LE(needed.height(), label->height());
  EXPECT_LE(question->Label1->Left() + question->Label1->Width(), question->ClientWidth());
  EXPECT_LE(question->Label1->Top() + question->Label1->Height(), question->ButKopie->Top());
}

// ---- Side windows -------------------------------------------------------------------------------

TEST_F(DailyEditingTest, EscapeClosesThePhotoViewer) {
  Start(f.path);
  const std::string material = folder_ + "/materiaal/";
  std::filesystem::create_directories(material);
  window->Tree()->GetSettings().SetFilesPath(U(material));
  testsupport::WriteBytes(material + "a.png", imagefixture::Png(imagefixture::Sample(6, 4)));
  window->GotoPersoon(f.father, false);
  window->Material().LinkFiles({U(material + "a.png")}, U(material), 1);
  auto* photo = window->Comp<TControl>("Foto");
  ASSERT_NE(photo, nullptr);
  Simulate::DoubleClickAt(photo, {photo->Width() / 2, photo->Height() / 2});
  TFrmFotoViewer* viewer = nullptr;
  for (int i = 0; i < window->ComponentCount(); ++i)
    if (auto* v = dynamic_cast<TFrmFotoViewer*>(window->Components(i))) viewer = v;
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(viewer->Visible());
  Simulate::Key(viewer, VK_ESCAPE);
  for (int i = 0; i < window->ComponentCount(); ++i) {
    if (auto* v = dynamic_cast<TFrmFotoViewer*>(window->Components(i))) {
      EXPECT_FALSE(v->Visible());
    }
  }
}

TEST_F(DailyEditingTest, ChoosingAValueListRestoresItsMinimisedWindow) {
  Start(f.path);
  Choose("OnderhoudPlaats");
  auto* lists = Open<TFrmString>(5);
  ASSERT_NE(lists, nullptr);
  lists->SetWindowState(wsMinimized);
  Choose("OnderhoudLand");
  EXPECT_NE(lists->WindowState(), wsMinimized);
  EXPECT_TRUE(lists->Visible());
}

TEST_F(DailyEditingTest, SaveAsHasItsOwnTitle) {
  Start(f.path);
  UnicodeString caption;
  Script().PushForm([&](TForm& form) {
    caption = form.Caption();
    Simulate::Click(static_cast<TDlgRestore&>(form).Button2);
  });
  Choose("MitOpslaanAls");
  EXPECT_EQ(caption, u"Opslaan als");
}

}  // namespace
