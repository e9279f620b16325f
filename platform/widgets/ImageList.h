#pragma once
// Numbered pictures of one size, shared by the controls that show images by number (grid cells
// with <IMG src="idx:N">, menus, tool buttons, tabs). The numbers are what the window code relies
// on; a number the list does not have shows nothing.
#include "platform/widgets/Component.h"
#include "platform/widgets/Graphics.h"

#include <vector>

class QImage;

class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* owner);
  ~TImageList() override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // A new size empties the list.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }

  int Count() const { return static_cast<int>(images_.size()); }
  // Appends the picture, scaled to the list's size when it has another; answers its number.
  // Throws when the picture is empty.
  int Add(const TPicture& picture);
  // Throws ERangeError for a number the list does not have.
  void Replace(int index, const TPicture& picture);
  // Puts the picture at number `index` (>= 0), the list growing with empty numbers up to it; an
  // empty number shows nothing. So a list can be filled by the numbers the window code uses.
  void Put(int index, const TPicture& picture);
  void Delete(int index);
  void Clear();

  // Raised after every change.
  TNotifyEvent OnChange;

 private:
  friend struct ImageListAccess;
  void Changed();

  int width_ = 16;
  int height_ = 16;
  std::vector<TPicture> images_;
};

// Inside the window layer: the image of a number, or null (also for an empty number).
struct ImageListAccess {
  static const QImage* Image(const TImageList& list, int index);
};
