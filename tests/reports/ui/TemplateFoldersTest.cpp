// The start-up rewrite of the configured templates' old folder names.
#include <gtest/gtest.h>

#include "reports/ui/TemplateFolders.h"
#include "settings/nsOrvelinSettings.h"

namespace {

TEST(TemplateFolders, OldFolderNamesInTheConfiguredTemplatesAreRewritten) {
  nsOrvelinSettings::PreferencesReportPathSection paths;
  paths.TextAncestor = u"/opt/o/Orvelin sjablonen/Orvelin rapporten/Kwartierstaat.qsj";
  // Either separator may surround an old folder name. The space in "Gezinsblad (CBG).qsj" stays,
  // as does "Grafische rapporten" below: the spaces of the known old folder names change, not
  // those of a path in general.
  paths.TextTreeRoot = u"C:\\P\\Orvelin sjablonen\\CBG rapporten\\Gezinsblad (CBG).qsj";
  paths.TextDecendant = u"/home/u/Mijn/Parenteel.qsj";
  paths.GraphicAncestor = u"/opt/o/Orvelin sjablonen/Grafische rapporten/Kwartierstaat (Grafisch).qsj";
  paths.GraphicDecendant = u"/opt/o/orvelin sjablonen/Grafische rapporten/x.qsj";  // case differs: kept
  EXPECT_TRUE(MigrateTemplatePaths(paths));
  EXPECT_EQ(paths.TextAncestor, u"/opt/o/Orvelin-sjablonen/Orvelin-rapporten/Kwartierstaat.qsj");
  EXPECT_EQ(paths.TextTreeRoot, u"C:\\P\\Orvelin-sjablonen\\CBG-rapporten\\Gezinsblad (CBG).qsj");
  EXPECT_EQ(paths.TextDecendant, u"/home/u/Mijn/Parenteel.qsj");
  EXPECT_EQ(paths.GraphicAncestor, u"/opt/o/Orvelin-sjablonen/Grafische rapporten/Kwartierstaat (Grafisch).qsj");
  EXPECT_EQ(paths.GraphicDecendant, u"/opt/o/orvelin sjablonen/Grafische rapporten/x.qsj");
  // The result tells whether a path was changed. After the first call no old name is left, so a
  // second start-up has nothing to rewrite.
  EXPECT_FALSE(MigrateTemplatePaths(paths));
}

}  // namespace
