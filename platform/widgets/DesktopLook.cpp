#include "platform/widgets/DesktopLook.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>
#include <algorithm>
#include <memory>

#include "platform/widgets/QtBridge.h"

namespace {

bool ThemeInstalled(const QString& theme) {
  for (const QString& folder : QIcon::themeSearchPaths())
    if (QFileInfo::exists(folder + QLatin1Char('/') + theme + QStringLiteral("/index.theme"))) return true;
  return false;
}

// Platforms without a desktop theme (offscreen, bare X) search no system icon folders.
void SearchSystemIconFolders() {
  QStringList paths = QIcon::themeSearchPaths();
  const QStringList system = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                       QStandardPaths::LocateDirectory);
  bool added = false;
  for (const QString& folder : system) {
    if (paths.contains(folder)) continue;
    paths.append(folder);
    added = true;
  }
  if (added) QIcon::setThemeSearchPaths(paths);
}

}  // namespace

UnicodeString UseIconThemeWhenUnset() {
  SearchSystemIconFolders();
  const QString current = QIcon::themeName();
  if (!current.isEmpty() && current != QLatin1String("hicolor") && ThemeInstalled(current)) return U(current);
  for (const QString& theme : {QStringLiteral("breeze"), QStringLiteral("Adwaita")}) {
    if (!ThemeInstalled(theme)) continue;
    QIcon::setThemeName(theme);
    return U(theme);
  }
  return UnicodeString();
}

TPicture ThemedPicture(const UnicodeString& iconName, int size) {
  TPicture picture;
  const QString name = Q(iconName);
  for (const QString& candidate : {name, name + QStringLiteral("-symbolic")}) {
    if (!QIcon::hasThemeIcon(candidate)) continue;
    const QImage image = QIcon::fromTheme(candidate).pixmap(size, size).toImage();
    if (image.isNull()) continue;
    PictureAccess::SetImage(picture, image.convertToFormat(QImage::Format_ARGB32));
    break;
  }
  return picture;
}

bool LoadQtTranslation(const UnicodeString& language) {
  static QTranslator* installed = nullptr;
  if (installed) {  // another language leaves nothing of the last one behind
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  auto translator = std::make_unique<QTranslator>();
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load(QStringLiteral("qtbase_") + Q(language), folder)) return false;
  installed = translator.release();
  QCoreApplication::installTranslator(installed);
  return true;
}

TPicture WithEmblem(const TPicture& base, const TPicture& emblem) {
  if (base.Empty() || emblem.Empty()) return base;
  QImage image = PictureAccess::Image(base).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const int side = std::max(1, image.width() * 5 / 8);
  painter.drawImage(QRect(image.width() - side, image.height() - side, side, side), PictureAccess::Image(emblem));
  painter.end();
  TPicture picture;
  PictureAccess::SetImage(picture, image);
  return picture;
}
