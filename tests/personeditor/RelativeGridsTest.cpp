/*
 * Checks the menu captions for unlinking a relative and the fixed table of grids with their panels
 * and hints. UnlinkCaption puts a role word before the name only when kind and sex give one. Hint
 * joins an optional text and an image number with a bar between them.
 */
#include "personeditor/RelativeGrids.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using RelativeGrids::UnlinkKind;

TEST(RelativeGridsTest, UnlinkCaptionsByKindAndSex) {
  struct Case {
    UnlinkKind kind;
    uint8_t sex;
    const char16_t* expected;
  } cases[] = {
      {UnlinkKind::Parent, 1, u"Vader Jan Jansen ontkoppelen..."},
      {UnlinkKind::Parent, 0, u"Moeder Jan Jansen ontkoppelen..."},
      {UnlinkKind::Parent, 2, u"Jan Jansen ontkoppelen..."},  // unknown sex: no role word
      {UnlinkKind::Child, 1, u"Zoon Jan Jansen ontkoppelen..."},
      {UnlinkKind::Child, 0, u"Dochter Jan Jansen ontkoppelen..."},
      {UnlinkKind::Child, 3, u"Jan Jansen ontkoppelen..."},
      {UnlinkKind::Partner, 2, u"Partner Jan Jansen ontkoppelen..."},
  };
  // A partner gets the same word for unknown sex, where parent and child lose theirs.
  for (const Case& c : cases)
    EXPECT_EQ(RelativeGrids::UnlinkCaption(c.kind, c.sex, u"Jan Jansen"), UnicodeString(c.expected))
        << static_cast<int>(c.kind) << " " << int(c.sex);
}

TEST(RelativeGridsTest, FifteenGridsEachOnItsOwnPanelWithAHint) {
  const auto& grids = RelativeGrids::Grids();
  ASSERT_EQ(grids.size(), 15u);
  // Sets drop duplicates, so a name or panel used twice would make the counts below fall short of
  // 15.
  std::set<std::string> names, panels;
  for (const auto& g : grids) {
    names.insert(g.name);
    panels.insert(g.panel);
    // SubString counts from 1, so this takes the last two characters. The check therefore holds
    // only for image numbers of one digit.
    const UnicodeString hint = RelativeGrids::Hint(g);
    EXPECT_EQ(hint.SubString(hint.Length() - 1, 2), u"|" + IntToStr(g.hintImage)) << g.name;
  }
  EXPECT_EQ(names.size(), 15u);
  EXPECT_EQ(panels.size(), 15u);
  EXPECT_EQ(RelativeGrids::Hint(*RelativeGrids::Find("GrdGezin")), u"|2");
  EXPECT_EQ(RelativeGrids::Hint(*RelativeGrids::Find("GrdGroep")), u"Gebruik rechter muisknop voor groepopties|7");
  EXPECT_EQ(std::string(RelativeGrids::Find("GrdKind")->hintHolder), "dpKinderen");
}

}  // namespace
