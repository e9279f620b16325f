/*
 * Keeps a vector of pictures that are each width_ by height_ or empty. Add, Replace and Put pass
 * the incoming picture through Fitted before storing it, and every change ends in Changed, which
 * raises OnChange. Reading goes through ImageListAccess::Image, whose null for a missing or empty
 * number lets the drawing code skip it.
 */
#include "platform/widgets/ImageList.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "platform/runtime/Exception.h"
#include "platform/widgets/MiniHtml.h"
#include "platform/widgets/QtBridge.h"

namespace {

TPicture Fitted(const TPicture& picture, int width, int height) {
  const QImage& image = PictureAccess::Image(picture);
  if (image.isNull()) throw Exception("An empty picture cannot be added to an image list");
  if (image.width() == width && image.height() == height) return picture;
  TPicture fitted;
  // The picture is stretched to fill, without keeping its proportions: 32x16 put into a 16x16 list
  // is squeezed to half its width.
  PictureAccess::SetImage(fitted, image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return fitted;
}

void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) throw ERangeError("Image index out of range (" + IntToStr(index) + ")");
}

}  // namespace

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

TImageList::~TImageList() = default;

void TImageList::SetSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  images_.clear();
  Changed();
}

int TImageList::Add(const TPicture& picture) {
  images_.push_back(Fitted(picture, width_, height_));
  Changed();
  return Count() - 1;
}

void TImageList::Replace(int index, const TPicture& picture) {
  CheckIndex(index, Count());
  images_[static_cast<size_t>(index)] = Fitted(picture, width_, height_);
  Changed();
}

void TImageList::Put(int index, const TPicture& picture) {
  if (index < 0) throw ERangeError("Image index out of range (" + IntToStr(index) + ")");
  // Fitted can throw, so it runs before the resize and a refused picture leaves the list as it
  // was. With 2 pictures, Put(5) grows the list to 6 and leaves 2 to 4 empty.
  TPicture fitted = Fitted(picture, width_, height_);
  if (index >= Count()) images_.resize(static_cast<size_t>(index) + 1);
  images_[static_cast<size_t>(index)] = std::move(fitted);
  Changed();
}

void TImageList::Delete(int index) {
  CheckIndex(index, Count());
  // Later pictures move down one number: after Delete(1), the former number 2 answers to 1.
  images_.erase(images_.begin() + index);
  Changed();
}

void TImageList::Clear() {
  if (images_.empty()) return;
  images_.clear();
  Changed();
}

void TImageList::Changed() {
  if (OnChange) OnChange(this);
}

const QImage* ImageListAccess::Image(const TImageList& list, int index) {
  if (index < 0 || index >= list.Count()) return nullptr;
  const QImage& image = PictureAccess::Image(list.images_[static_cast<size_t>(index)]);
  // The pointer leads into the list's own picture, so use it before the list changes again.
  return image.isNull() ? nullptr : &image;
}

QSize ImageListImages::ImageSize(int index) const {
  const QImage* image = list_ ? ImageListAccess::Image(*list_, index) : nullptr;
  return image ? image->size() : QSize();
}

void ImageListImages::DrawImage(QPainter& painter, QPoint topLeft, int index) const {
  if (const QImage* image = list_ ? ImageListAccess::Image(*list_, index) : nullptr) painter.drawImage(topLeft, *image);
}
