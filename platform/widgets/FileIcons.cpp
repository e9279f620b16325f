/*
 * Fetches a file's icon from Qt's icon provider, brings it to the requested size and returns it as
 * a picture.
 */
#include "platform/widgets/FileIcons.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>

#include "platform/widgets/QtBridge.h"

TPicture FileIcon(const UnicodeString& path, bool large) {
  static const QFileIconProvider provider;
  const int side = large ? 32 : 16;
  const QFileInfo info(Q(path));
  QIcon icon = info.exists() ? provider.icon(info) : QIcon();
  // Reached for a path that does not exist as well as for one the provider has no icon for.
  if (icon.isNull()) icon = provider.icon(QAbstractFileIconProvider::File);
  QImage image = icon.pixmap(side, side).toImage();
  // Every icon the same size, whatever the theme had to offer.
  if (!image.isNull() && image.size() != QSize(side, side)) {
    image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  TPicture picture;
  PictureAccess::SetImage(picture, image);
  return picture;
}
