// The desktop's share: the icon theme the program falls back on, and Qt's own texts in Dutch.
#include "platform/widgets/DesktopLook.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QIcon>

#include "tests/platform/widgets/WidgetFixture.h"

namespace {

class DesktopLookTest : public WidgetTest {};

TEST_F(DesktopLookTest, WithoutADesktopThemeTheInstalledOneDrawsTheIcons) {
  // The application chose it at start; asking again keeps it.
  const UnicodeString theme = UseIconThemeWhenUnset();
  ASSERT_FALSE(theme.IsEmpty()) << "install breeze-icon-theme (scripts/install-deps)";
  EXPECT_EQ(QIcon::themeName(), theme.qt());
  EXPECT_EQ(UseIconThemeWhenUnset(), theme);
  const TPicture open = ThemedPicture(u"document-open", 16);
  ASSERT_FALSE(open.Empty());
  EXPECT_EQ(open.Width(), 16);
  EXPECT_TRUE(ThemedPicture(u"no-such-icon-anywhere", 16).Empty());
}

TEST_F(DesktopLookTest, QtsOwnTextsFollowTheInterfaceLanguage) {
  const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  ASSERT_TRUE(LoadQtTranslation(u"nl")) << "install qt6-translations-l10n (scripts/install-deps)";
  EXPECT_EQ(cancel(), QStringLiteral("Annuleren"));
  // A language Qt has no file of leaves its English, not the last language.
  EXPECT_FALSE(LoadQtTranslation(u"xx"));
  EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
}

}  // namespace
