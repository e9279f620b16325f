#pragma once
// The link of a window to the open tree it shows. Windows that stay open beside the main window
// (the free host windows, the summary cards) keep their tree only through this link, so that the
// close of a tree can detach every one of them before the tree goes: no window keeps a pointer to
// a closed tree, and every handler of such a window reads the tree through GetStamboom() and does
// nothing of the tree's while it is null.
//
// User-interface thread only.
class Stamboom;

class TreeWindowLink {
 public:
  TreeWindowLink(const TreeWindowLink&) = delete;
  TreeWindowLink& operator=(const TreeWindowLink&) = delete;

  // The tree shown; null once detached.
  Stamboom* GetStamboom() const { return tree_; }
  // Binds the window to another tree, or detaches it (null). The tree left is not touched: it may
  // be on its way out.
  virtual void SetStamboom(Stamboom* tree) { tree_ = tree; }

  // Detaches every live window linked to `tree`; the owner of the tree calls it before the tree is
  // closed and deleted. Null detaches nothing.
  static void DetachAll(const Stamboom* tree);

 protected:
  explicit TreeWindowLink(Stamboom* tree);
  virtual ~TreeWindowLink();

 private:
  Stamboom* tree_;
};
