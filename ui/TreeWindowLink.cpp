#include "ui/TreeWindowLink.h"

#include <algorithm>
#include <vector>

namespace {

// Every live link, in the order the windows were made.
std::vector<TreeWindowLink*>& Links() {
  static std::vector<TreeWindowLink*> links;
  return links;
}

}  // namespace

TreeWindowLink::TreeWindowLink(Stamboom* tree) : tree_(tree) { Links().push_back(this); }

TreeWindowLink::~TreeWindowLink() { std::erase(Links(), this); }

void TreeWindowLink::DetachAll(const Stamboom* tree) {
  if (!tree) return;
  // A copy: a window may free another one when it lets its tree go.
  const std::vector<TreeWindowLink*> links = Links();
  for (TreeWindowLink* link : links) {
    if (std::find(Links().begin(), Links().end(), link) == Links().end()) continue;
    if (link->tree_ == tree) link->SetStamboom(nullptr);
  }
}
