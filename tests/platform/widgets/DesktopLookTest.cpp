// The desktop's share: the icon theme the program falls back on, and Qt's own texts in Dutch.
#include "platform/widgets/DesktopLook.h"

#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QAction>
#include <algorithm>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIcon>
#include <QLocale>
#include <vector>

#include "platform/widgets/Forms.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Menus.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"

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

// The rows a file dialog shows of `folder`, column by column, once its model has read them.
std::vector<std::vector<std::string>> ShownRows(QFileDialog& dialog, const QString& folder, int count) {
  QAbstractItemModel* shown = dialog.proxyModel();
  auto* files = qobject_cast<QFileSystemModel*>(dialog.proxyModel()->sourceModel());
  const QModelIndex root = dialog.proxyModel()->mapFromSource(files->index(folder));
  const QDeadlineTimer deadline(10000);
  while (shown->rowCount(root) < count && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < shown->rowCount(root); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < 4; ++c) row.push_back(shown->index(r, c, root).data().toString().toStdString());
    rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

TEST_F(DesktopLookTest, QtsOwnTextsFollowTheInterfaceLanguage) {
  const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  // A menu made before the language was chosen names its keys in it afterwards, all alike.
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  auto* menu = new TPopupMenu(form.get());
  std::vector<TMenuItem*> items;
  for (const uint16_t key : {VK_UP, VK_DOWN, VK_LEFT}) {
    auto* item = new TMenuItem(form.get());
    item->SetCaption(u"Persoon");
    item->SetShortCut(ShortCut(key, ssCtrl));
    menu->Items()->Add(item);
    items.push_back(item);
  }
  const auto keys = [&items] {
    std::vector<QString> texts;
    for (TMenuItem* item : items) texts.push_back(MenuAccess::Action(*item)->text().section(u'\t', 1));
    return texts;
  };

  // A folder and a file of unknown kind, last changed in December.
  const QString folder = QString::fromStdString(testsupport::ScratchFolder("filedialog"));
  ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("Stambomen")));
  QFile file(folder + QStringLiteral("/oud.xyzq"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("\x01\x02\x03");
  file.close();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 3), QTime(10, 0)), QFileDevice::FileModificationTime));
  file.close();
  const auto fileDialogRows = [&folder] {
    QFileDialog dialog(nullptr, QString(), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    UseInterfaceLanguage(dialog);
    return ShownRows(dialog, folder, 2);
  };

  ASSERT_TRUE(LoadQtTranslation(u"nl")) << "install qt6-translations-l10n (scripts/install-deps)";
  EXPECT_EQ(cancel(), QStringLiteral("Annuleren"));
  EXPECT_EQ(keys(), (std::vector<QString>{"Ctrl+Pijl omhoog", "Ctrl+Pijl omlaag", "Ctrl+Pijl links"}));
  const std::vector<std::vector<std::string>> rows = fileDialogRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "Stambomen");
  EXPECT_EQ(rows[0][2], "Map");
  EXPECT_EQ(rows[1], (std::vector<std::string>{"oud.xyzq", "3 byte", "onbekend", "03-12-2026 10:00"}));

  // A language Qt has no file of leaves its English, not the last language.
  EXPECT_FALSE(LoadQtTranslation(u"xx"));
  EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
  EXPECT_EQ(keys()[0], QStringLiteral("Ctrl+Up"));
}

}  // namespace
