// The annotation tags: blocks that walk the tree's notes tree one level each, its tests and counts,
// and the name and text of the current note.
#include <array>
#include <exception>
#include <iterator>

#include "model/AantekeningFile.h"
#include "recordfiles/TreeNodes.h"
#include "reports/engine/TagFamilies.h"
#include "tree/Stamboom.h"

namespace {

void CopyChildren(const std::vector<std::unique_ptr<NotesNode>>& from, std::vector<std::unique_ptr<NotesNode>>& to) {
  for (const auto& node : from) {
    auto copy = std::make_unique<NotesNode>();
    copy->Text = node->Text;
    copy->Data = node->Data;
    CopyChildren(node->Children, copy->Children);
    to.push_back(std::move(copy));
  }
}

}  // namespace

const NotesNode* AnnotationTags::AnnotationRoot() {
  if (annotationTree_ || !sjab_.tree_) return annotationTree_.get();
  // The file is read as the notes window reads it, node by node, so a damaged file gives the nodes
  // before the damage and never reads past what it holds.
  NotesTree notes;
  try {
    AantekeningFile file(sjab_.tree_, &notes);
    file.Load();
  } catch (const std::exception&) {
    return nullptr;  // tried again at the next annotation tag
  }
  annotationTree_ = std::make_shared<NotesNode>();
  CopyChildren(notes.Roots(), annotationTree_->Children);
  return annotationTree_.get();
}

int AnnotationTags::Evaluate(TagCall& call) {
  switch (call.code) {
    case TagCode(u"_ANNOBEGI"):
    case TagCode(u"_ANNO"):
    case TagCode(u"_ANNOAMOU"):
    case TagCode(u"_ANNONAME"):
    case TagCode(u"_ANNONOTE"): break;
    default: return sjab_.kNotInFamily;
  }
  // The root becomes the current note of the block at its first annotation block, test or count.
  environment& env = const_cast<environment&>(call.env);
  if (call.code == TagCode(u"_ANNONAME") || call.code == TagCode(u"_ANNONOTE")) {
    if (!env.note) return EvalValue;
    call.text = call.code == TagCode(u"_ANNONAME") ? env.note->Text : sjab_.FieldText(orvfAantekening, env.note->Data);
    return EvalValue;
  }
  if (!env.note) env.note = AnnotationRoot();
  const NotesNode* note = env.note;
  const uint32_t count = note ? static_cast<uint32_t>(note->Children.size()) : 0;
  if (call.code != TagCode(u"_ANNOBEGI")) {
    call.number = call.code == TagCode(u"_ANNO") ? (count > 0 ? 1 : 0) : static_cast<int>(count);
    call.kind = KindNumber;
    return EvalValue;
  }
  IterateList(call.in, call.out, env, count, [&](environment& pass, uint32_t i) {
    pass.note = note->Children[i].get();
    pass.amount = count;
  });
  return EvalNone;
}
