#pragma once
// Trees for the kinship tests, built through the tree's own operations: persons by sex and the
// biological parent links (with a certainty) between them.
#include <cstdint>
#include <random>
#include <vector>

#include "tests/support/PersonFixture.h"
#include "tree/StamboomRelaties.h"

namespace kinshiptest {

class KinshipTreeTest : public persontest::TreeTest {
 protected:
  uint32_t Man(const char16_t* name) { return Person(name, u"Kin", Geslacht::Man); }
  uint32_t Woman(const char16_t* name) { return Person(name, u"Kin", Geslacht::Vrouw); }

  // A parent link of the child with its mirror.
  void Parent(uint32_t child, uint32_t parent, int32_t qualifier = RelatieSoort::Biologisch, uint32_t certainty = 0) {
    if (parent == 0) return;
    RELATIE_IDX link(child);
    link.Verwant = parent;
    link.Type = RelatieType::Ouder;
    link.Soort = qualifier;
    link.Betrouwbaarheid = certainty;
    ASSERT_TRUE(tree->Relaties().AddRelatieKoppeling(&link, false));
  }
  uint32_t Son(const char16_t* name, uint32_t father, uint32_t mother) { return Child(Man(name), father, mother); }
  uint32_t Daughter(const char16_t* name, uint32_t father, uint32_t mother) {
    return Child(Woman(name), father, mother);
  }
  uint32_t Child(uint32_t child, uint32_t father, uint32_t mother) {
    Parent(child, father);
    Parent(child, mother);
    return child;
  }

  // Large trees are built with the files in memory.
  void InMemory() { tree->SetDirecteModus(false, true); }

  // `generations` generations of `perGeneration` persons, half men; each person but the first
  // generation's gets a random father and mother from the generation above, so cousins marry.
  std::vector<uint32_t> RandomTree(uint32_t generations, uint32_t perGeneration, uint32_t seed) {
    InMemory();
    std::mt19937 random(seed);
    std::vector<uint32_t> all;
    std::vector<uint32_t> above;
    for (uint32_t g = 0; g < generations; ++g) {
      std::vector<uint32_t> now;
      for (uint32_t i = 0; i < perGeneration; ++i) {
        const uint32_t person = i % 2 == 0 ? Man(u"M") : Woman(u"V");
        if (!above.empty()) {
          std::uniform_int_distribution<uint32_t> pick(0, static_cast<uint32_t>(above.size() / 2 - 1));
          Parent(person, above[2 * pick(random)]);
          Parent(person, above[2 * pick(random) + 1]);
        }
        now.push_back(person);
      }
      all.insert(all.end(), now.begin(), now.end());
      above = now;
    }
    return all;
  }
};

}  // namespace kinshiptest
