/*
 * Checks what InstallTreeServices connects to a tree: the lookup of note texts in use, read from a
 * file beside the tree, and the change history of an open tree. The services are installed before
 * the tree is opened, and the tests clear hooks again at their end.
 */
#include "model/TreeServices.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/DataHistorie.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "tests/support/TestSupport.h"
#include "tests/tree/RecordTreeFixture.h"
#include "tree/StamboomTeksten.h"

namespace {

TEST(TreeServices, NoteTextsInUseComeFromTheNotesTreeFile) {
  InstallTreeServices();
  recordtest::TreeScope tree;
  const std::string notes = (tree->GetBasePath() + u"_at.qvf").ToUtf8();
  FileSystem::DeleteFile(UnicodeString::FromUtf8(notes));
  // No notes file: nothing can say which note texts are in use.
  EXPECT_THROW(tree->Teksten().GetGebruikteTekstIds(22), Exception);

  // A leading word, then one node "A" with note 17 and no children.
  std::string bytes(4, '\0');
  // The explicit lengths are needed because the pieces contain zero bytes, at which a plain
  // literal would be cut off.
  bytes += std::string("\x02\0\0\0A\0", 6) + std::string("\x11\0\0\0", 4) + std::string(4, '\0') + "\x01";
  testsupport::WriteBytes(notes, bytes);
  EXPECT_EQ(tree->Teksten().GetGebruikteTekstIds(22), std::set<uint32_t>{17});
  StamboomTeksten::SetAantekeningTeksten(nullptr);
}

TEST(TreeServices, TheOpenTreeHoldsAChangeHistoryUntilItCloses) {
  InstallTreeServices();
  recordtest::TreeScope tree;
  ASSERT_NE(tree->GetDataHistorie(), nullptr);
  EXPECT_EQ(tree->GetDataHistorie()->Count(), 0u);
  tree->Close();
  EXPECT_EQ(tree->GetDataHistorie(), nullptr);
  // The hooks are set on the classes and not on this tree, so they would otherwise carry over into
  // later tests.
  Stamboom::SetHistoryMaker(nullptr);
  StamboomTeksten::SetAantekeningTeksten(nullptr);
}

}  // namespace
