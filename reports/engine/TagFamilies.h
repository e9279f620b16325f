#pragma once
// The families of tags that read the tree, each a handler the interpreter offers a tag to: a new
// tag of a family is a case in its own unit, and a new family one class and one row in TreeTags.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "reports/engine/Sjab.h"

// A family of tags. Evaluate answers Sjab::kNotInFamily for a code that is not the family's own.
class TagFamily {
 public:
  explicit TagFamily(Sjab& sjab) : sjab_(sjab) {}
  virtual ~TagFamily() = default;
  TagFamily(const TagFamily&) = delete;
  TagFamily& operator=(const TagFamily&) = delete;
  virtual int Evaluate(TagCall& call) = 0;

 protected:
  // Runs a block once per item of a list (facts, material, notes), each pass with its item set by
  // `set` in the copied context.
  void IterateList(extendedFile& in, extendedFile& out, const environment& env, uint32_t count,
                   const std::function<void(environment&, uint32_t)>& set);
  // A block, test or amount over a list of relatives. `set` is the caller's own list: a block
  // walks its records in place.
  int RelativesResult(TagCall& call, USet& set, SetUse use);
  Sjab& sjab_;
};

class PersonTags final : public TagFamily {
 public:
  using TagFamily::TagFamily;
  int Evaluate(TagCall& call) override;

 private:
  UnicodeString DescendantNumber(const PersoonData& data, int& count, Parms& parms);
};

class EventTags final : public TagFamily {
 public:
  using TagFamily::TagFamily;
  int Evaluate(TagCall& call) override;
};

class WitnessTags final : public TagFamily {
 public:
  using TagFamily::TagFamily;
  int Evaluate(TagCall& call) override;
};

class RelationTags final : public TagFamily {
 public:
  using TagFamily::TagFamily;
  int Evaluate(TagCall& call) override;

 private:
  int relationDepth_ = 0;  // partner blocks around the tag (_INRELA)
};

class ChildTags final : public TagFamily {
 public:
  using TagFamily::TagFamily;
  int Evaluate(TagCall& call) override;

 private:
  // The relatives' numbers of a child or parent tag, checked for a person linked twice.
  std::vector<uint32_t> linkedNumbers_;
};

class FactTags final : public TagFamily {
 public:
  using TagFamily::TagFamily;
  int Evaluate(TagCall& call) override;
};

class MaterialTags final : public TagFamily {
 public:
  using TagFamily::TagFamily;
  int Evaluate(TagCall& call) override;
};

class KinshipTags final : public TagFamily {
 public:
  using TagFamily::TagFamily;
  int Evaluate(TagCall& call) override;
};

class MatchTags final : public TagFamily {
 public:
  using TagFamily::TagFamily;
  int Evaluate(TagCall& call) override;
};

class StateTags final : public TagFamily {
 public:
  using TagFamily::TagFamily;
  int Evaluate(TagCall& call) override;
};

class AnnotationTags final : public TagFamily {
 public:
  using TagFamily::TagFamily;
  int Evaluate(TagCall& call) override;

 private:
  // The notes tree of the tree's notes file, read at the first use; null while it cannot be read.
  const NotesNode* AnnotationRoot();
  std::shared_ptr<NotesNode> annotationTree_;
};

// Every family that reads the tree, tried in a fixed order.
class TreeTags {
 public:
  explicit TreeTags(Sjab& sjab);
  // Sjab::kNotInFamily for a code of no family.
  int Evaluate(TagCall& call);

 private:
  PersonTags person_;
  EventTags event_;
  WitnessTags witness_;
  RelationTags relation_;
  ChildTags child_;
  FactTags fact_;
  MaterialTags material_;
  KinshipTags kinship_;
  MatchTags match_;
  StateTags state_;
  AnnotationTags annotation_;
  std::array<TagFamily*, 11> families_;
  // The family that took each tag code, as Evaluate found it: which family a code belongs to
  // follows from the code alone, and trying every family for each tag was a good part of a large
  // report's time. kFamilyUnknown until the code is met, kNoFamily for a code of none.
  static constexpr int8_t kFamilyUnknown = -1;
  static constexpr int8_t kNoFamily = -2;
  std::array<int8_t, kUserTagCode + 1> tagFamily_ = [] {
    std::array<int8_t, kUserTagCode + 1> families{};
    families.fill(kFamilyUnknown);
    return families;
  }();
};
