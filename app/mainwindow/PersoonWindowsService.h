#pragma once
// What other parts of the main window ask of the free windows: the window list, and the
// value-list window on a list.
struct ValueListRequest;

class PersoonWindowsService {
 public:
  virtual void ShowWindowList() = 0;
  // The one value-list window on the request's list; false without a tree.
  virtual bool ShowValueList(const ValueListRequest& request) = 0;

 protected:
  ~PersoonWindowsService() = default;
};
