/*
 * Adds to what the desktop supplies: icons from an installed theme, and Qt's own texts, dates and
 * sizes in the interface language. Theme choice comes first, because pictures are looked up by
 * name in whatever theme QIcon uses at that moment. The language side replaces process-wide state,
 * the default QLocale and the installed translators, and then walks the forms of Screen to refresh
 * their menus. File dialogs are served one at a time, through a proxy model that reads the default
 * locale whenever a cell is asked for.
 */
#include "platform/widgets/DesktopLook.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QPainter>
#include <QStandardPaths>
#include <QTranslator>
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/QtBridge.h"

namespace {

// A theme's name alone does not prove that its files are there, so it counts only when a search
// folder holds its index file, such as breeze/index.theme.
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
    // New folders go behind those Qt already searches, which keep precedence; a second call finds
    // them present and changes nothing.
    paths.append(folder);
    added = true;
  }
  if (added) QIcon::setThemeSearchPaths(paths);
}

// Texts of Qt's file dialogs that its Dutch translation lacks.
class MissingDutchTexts : public QTranslator {
 public:
  // A QTranslator without a loaded file reports itself empty; this one carries its texts in code
  // and has to say otherwise.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    struct Text {
      const char* context;
      const char* source;
      const char16_t* dutch;
    };
    static constexpr Text kTexts[] = {
        {"QAbstractFileIconProvider", "Folder", u"Map"},
        {"QAbstractFileIconProvider", "Drive", u"Station"},
        {"QAbstractFileIconProvider", "Unknown", u"Onbekend"},
    };
    for (const Text& t : kTexts)
      if (std::strcmp(context, t.context) == 0 && std::strcmp(source, t.source) == 0) return QString::fromUtf16(t.dutch);
    // A null string makes Qt ask the next installed translator.
    return {};
  }
};

// The file model's date and size columns written in the default locale, the interface language.
class LocalizedFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
      case 1:
        // A folder keeps the model's own text, since it has no size to format.
        if (files->isDir(source)) break;
        return QLocale().formattedDataSize(files->size(source));
      case 3:
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
      default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
  }
};

void RemoveTranslator(QTranslator*& translator) {
  if (!translator) return;
  // Taken out of the application before it is deleted; the cleared pointer makes a repeated call
  // harmless.
  QCoreApplication::removeTranslator(translator);
  delete translator;
  translator = nullptr;
}

// Short-cut names are written into the menu items' texts; a new language writes them again.
void RewriteMenuTexts(TComponent& root) {
  for (int i = 0; i < root.ComponentCount(); ++i) {
    TComponent* component = root.Components(i);
    if (auto* item = dynamic_cast<TMenuItem*>(component)) {
      const TShortCut keys = item->ShortCut();
      if (keys == scNone) continue;
      // The keys are taken off and put back, so that the second call sets a value that differs
      // from the current one.
      item->SetShortCut(scNone);
      item->SetShortCut(keys);
    }
    RewriteMenuTexts(*component);
  }
}

}  // namespace

UnicodeString UseIconThemeWhenUnset() {
  // Has to come first: ThemeInstalled looks only in the search paths.
  SearchSystemIconFolders();
  const QString current = QIcon::themeName();
  // "hicolor" is the common fallback theme, so a desktop that names it has chosen none. A named
  // theme that is not installed is passed over too.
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
    // An icon that exists but renders to nothing does not end the search; the symbolic variant
    // still gets its turn.
    if (image.isNull()) continue;
    PictureAccess::SetImage(picture, image.convertToFormat(QImage::Format_ARGB32));
    break;
  }
  return picture;
}

bool LoadQtTranslation(const UnicodeString& language) {
  // Both pointers outlive the call, so that the next language can remove the translators of this
  // one.
  static QTranslator* installed = nullptr;
  static QTranslator* missing = nullptr;
  // Another language leaves nothing of the last one behind.
  RemoveTranslator(installed);
  RemoveTranslator(missing);
  const QLocale locale(Q(language));
  // QLocale turns a code it does not know into the C locale; the system's locale then takes its
  // place.
  QLocale::setDefault(locale.language() == QLocale::C ? QLocale::system() : locale);
  auto translator = std::make_unique<QTranslator>();
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  const bool loaded = translator->load(QStringLiteral("qtbase_") + Q(language), folder);
  if (loaded) {
    // The translator installed last is asked first: Qt's own file before the program's gaps.
    if (locale.language() == QLocale::Dutch) {
      missing = new MissingDutchTexts;
      QCoreApplication::installTranslator(missing);
    }
    // Ownership moves to the static pointer; a translator that failed to load is freed on return
    // instead.
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
  }
  // Runs after a failed load as well, because the previous translators are gone by then.
  for (int i = 0; i < Screen->FormCount(); ++i) RewriteMenuTexts(*Screen->Forms(i));
  return loaded;
}

void UseInterfaceLanguage(QFileDialog& dialog) {
  // The dialog is the proxy's parent and deletes it.
  dialog.setProxyModel(new LocalizedFileColumns(&dialog));
}

TPicture WithEmblem(const TPicture& base, const TPicture& emblem) {
  if (base.Empty() || emblem.Empty()) return base;
  QImage image = PictureAccess::Image(base).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Five eighths of the width in whole pixels: a 16 by 16 image gets an emblem of 10 at position
  // 6, 6. At width 1 the division gives 0, which the lower bound raises to 1.
  const int side = std::max(1, image.width() * 5 / 8);
  painter.drawImage(QRect(image.width() - side, image.height() - side, side, side), PictureAccess::Image(emblem));
  // Drawing has to be finished before the image is handed to the picture.
  painter.end();
  TPicture picture;
  PictureAccess::SetImage(picture, image);
  return picture;
}
