#pragma once
// A tree of titled nodes as the notes tree is held between reading and writing it: each node has a
// text, a 32-bit data word (the id of its note text), an expanded state and children in order. The
// notes window's tree view implements it; NotesTree is a plain one in memory, for everything that
// needs no window.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/UnicodeString.h"

class ITreeNodes {
 public:
  struct NodeTag;
  using Node = NodeTag*;  // a handle of the implementation; null stands for the top level

  virtual ~ITreeNodes() = default;
  // A new last child of `parent`: empty text, data 0, collapsed.
  virtual Node AddChild(Node parent) = 0;
  virtual void SetText(Node node, const UnicodeString& text) = 0;
  virtual void SetData(Node node, uint32_t data) = 0;
  virtual void SetExpanded(Node node, bool expanded) = 0;

  // The tree as it stands, for writing it out; `parent` null is the top level.
  virtual int ChildCount(Node parent) const = 0;
  virtual Node Child(Node parent, int index) const = 0;
  virtual UnicodeString Text(Node node) const = 0;
  virtual uint32_t Data(Node node) const = 0;
  virtual bool IsExpanded(Node node) const = 0;
};

struct NotesNode {
  UnicodeString Text;
  uint32_t Data = 0;
  bool Expanded = false;
  std::vector<std::unique_ptr<NotesNode>> Children;
};

class NotesTree : public ITreeNodes {
 public:
  Node AddChild(Node parent) override;
  void SetText(Node node, const UnicodeString& text) override { Get(node).Text = text; }
  void SetData(Node node, uint32_t data) override { Get(node).Data = data; }
  void SetExpanded(Node node, bool expanded) override { Get(node).Expanded = expanded; }

  int ChildCount(Node parent) const override { return static_cast<int>(ChildrenOf(parent).size()); }
  Node Child(Node parent, int index) const override {
    return reinterpret_cast<Node>(ChildrenOf(parent)[static_cast<size_t>(index)].get());
  }
  UnicodeString Text(Node node) const override { return Get(node).Text; }
  uint32_t Data(Node node) const override { return Get(node).Data; }
  bool IsExpanded(Node node) const override { return Get(node).Expanded; }

  const std::vector<std::unique_ptr<NotesNode>>& Roots() const { return roots_; }

 private:
  static NotesNode& Get(Node node) { return *reinterpret_cast<NotesNode*>(node); }
  const std::vector<std::unique_ptr<NotesNode>>& ChildrenOf(Node parent) const {
    return parent ? Get(parent).Children : roots_;
  }

  std::vector<std::unique_ptr<NotesNode>> roots_;
};
