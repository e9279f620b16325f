// The main window's commands for the material and notes windows, and the material window
// following the person window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "lists/sFrmAantekening.h"
#include "lists/sFrmMateriaal.h"
#include "lists/sFrmViewerFoto.h"
#include "model/PersonComplete.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsProgrammaSettings.h"
#include "settings/nsOrvelin.h"
#include "tests/model/ImageFixtures.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tree/Stamboom.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "treefiles/TreeFileCommands.h"
#include "app/mainwindow/PersoonMaterial.h"

namespace {

using mainwindowtest::U;

class NotesMaterialWindowsTest : public personwindowtest::PersonWindowTest {
 protected:
  void SetUp() override {
    PersonWindowTest::SetUp();
    folder_ = testsupport::ScratchFolder("zijvensters");
    f = mainwindowtest::MakeFixtureTree(folder_ + "/Familie.orvf");
    Start(f.path);
    material_ = folder_ + "/materiaal/";
    std::filesystem::create_directories(material_);
    window->Tree()->GetSettings().SetFilesPath(U(material_));
  }
  UnicodeString Picture(const std::string& name) {
    testsupport::WriteBytes(material_ + name, imagefixture::Png(imagefixture::Sample(6, 4)));
    return U(material_ + name);
  }
  template <class T>
  T* Open(uint32_t kind) {
    Form* entry = nsOrvelin::OpenWindows.Get(kind);
    return entry ? dynamic_cast<T*>(entry->Window) : nullptr;
  }

  static TTreeNode* Node(TFrmAantekening& notes, const std::string& title) {
    for (int i = 0; i < notes.tlList->Items().Count(); ++i)
      if (notes.tlList->Items().Item(i)->Text().ToUtf8() == title) return notes.tlList->Items().Item(i);
    return nullptr;
  }

  std::string folder_, material_;
  mainwindowtest::FixtureTree f;
};

TEST_F(NotesMaterialWindowsTest, TheMaterialCommandOpensOneWindowThatFollowsThePerson) {
  EXPECT_TRUE(window->IsCommandAvailable(u"ActVensterMateriaal"));
  window->Material().ActVensterMateriaalExecute(nullptr);
  EXPECT_EQ(Open<TFrmMateriaal>(19), nullptr) << "no material, no window";
  window->GotoPersoon(f.father, false);
  window->Material().LinkFiles({Picture("a.png"), Picture("b.png")}, U(material_), 1);
  window->Material().ActVensterMateriaalExecute(nullptr);
  TFrmMateriaal* materials = Open<TFrmMateriaal>(19);
  ASSERT_NE(materials, nullptr);
  EXPECT_TRUE(materials->Visible());
  EXPECT_EQ(materials->GridMateriaal->RowCount(), 3);
  EXPECT_EQ(materials->Current().Number, window->Person()->GetCurrentMateriaalId());
  window->Material().ActVensterMateriaalExecute(nullptr);
  EXPECT_EQ(Open<TFrmMateriaal>(19), materials) << "the window is reused";
  // The person window shows another item: the material window goes with it.
  window->Material().ButFotoNextClick(nullptr);
  EXPECT_EQ(materials->Current().Number, window->Person()->GetCurrentMateriaalId());
  // A file linked in the person window appears in the list.
  window->Material().LinkFiles({Picture("c.png")}, U(material_), 1);
  EXPECT_EQ(materials->GridMateriaal->RowCount(), 4);
}

TEST_F(NotesMaterialWindowsTest, ATitleTypedInThePersonWindowReachesTheMaterialWindow) {
  window->GotoPersoon(f.father, false);
  window->Material().LinkFiles({Picture("a.png")}, U(material_), 1);
  window->Material().ActVensterMateriaalExecute(nullptr);
  TFrmMateriaal* materials = Open<TFrmMateriaal>(19);
  ASSERT_NE(materials, nullptr);
  auto* title = window->Comp<TMemo>("_PHOTTITL");
  ASSERT_NE(title, nullptr);
  window->VeldEnter(title);
  title->SetText(u"Op het strand");
  window->VeldExit(title);
  const auto& order = nsProgrammaSettings::MaterialList.ColumnOrder;
  const int column = static_cast<int>(std::find(order.begin(), order.end(), 4) - order.begin());
  EXPECT_EQ(materials->GridMateriaal->DisplayText(column, 1).ToUtf8(), "Op het strand");
}

TEST_F(NotesMaterialWindowsTest, ThePersonsPhotoOpensInTheViewer) {
  window->GotoPersoon(f.father, false);
  window->Material().LinkFiles({Picture("a.png")}, U(material_), 1);
  window->Material().FotoDblClick(nullptr);
  TFrmFotoViewer* viewer = nullptr;
  for (int i = 0; i < window->ComponentCount(); ++i)
    if (auto* v = dynamic_cast<TFrmFotoViewer*>(window->Components(i))) viewer = v;
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->Caption().ToUtf8(), material_ + "a.png");
}

TEST_F(NotesMaterialWindowsTest, TheNotesCommandOpensTheNotesWindow) {
  EXPECT_TRUE(window->IsCommandAvailable(u"MenuExtraNotities"));
  window->Material().MenuExtraNotitiesClick(nullptr);
  TFrmAantekening* notes = Open<TFrmAantekening>(10);
  ASSERT_NE(notes, nullptr);
  EXPECT_TRUE(notes->Visible());
  EXPECT_EQ(notes->GetStamboom(), window->Tree());
  window->Material().MenuExtraNotitiesClick(nullptr);
  EXPECT_EQ(Open<TFrmAantekening>(10), notes);
}

// Only a note changed: closing the tree asks to save it and the note is in the tree when it opens
// again, whether the window stored the note already or is still editing it.
TEST_F(NotesMaterialWindowsTest, ANoteChangedAloneIsSavedWhenTheTreeCloses) {
  for (const bool stored : {true, false}) {
    SCOPED_TRACE(stored ? "stored" : "being edited");
    if (!window->Tree()) window->TreeCommands().OpenBestand(U(f.path), false);
    ASSERT_NE(window->Tree(), nullptr);
    window->Material().MenuExtraNotitiesClick(nullptr);
    TFrmAantekening* notes = Open<TFrmAantekening>(10);
    ASSERT_NE(notes, nullptr);
    notes->tlList->SetSelected(Node(*notes, "Logboek"));
    const UnicodeString text = stored ? u"Archief bezocht" : u"Kerkboek gelezen";
    notes->Memo1->SetText(text);
    if (stored) notes->Commit();
    EXPECT_TRUE(window->Tree()->IsModified());
    user.shown.clear();
    ASSERT_TRUE(window->TreeCommands().CloseStamboom(true));  // Ja
    const std::vector<std::string> asked = user.Texts(DialogRequest::Question);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "Wijzigingen opslaan?"), 1);

    window->TreeCommands().OpenBestand(U(f.path), false);
    ASSERT_NE(window->Tree(), nullptr);
    window->Material().MenuExtraNotitiesClick(nullptr);
    notes = Open<TFrmAantekening>(10);
    ASSERT_NE(notes, nullptr);
    notes->tlList->SetSelected(Node(*notes, "Logboek"));
    EXPECT_EQ(notes->Memo1->Text(), text);
    EXPECT_FALSE(window->Tree()->IsModified()) << "showing the notes changes nothing";
    ASSERT_TRUE(window->TreeCommands().CloseStamboom(true));
  }
}

}  // namespace
