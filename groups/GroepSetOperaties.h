#pragma once
// The set operations of the groups window over member lists sorted by person number: each is a
// linear merge, and the complement is taken over the given universe once.
#include <cstdint>
#include <vector>

class Stamboom;

using LedenLijst = std::vector<uint32_t>;  // person numbers, ascending, each once

// The persons linked to the group, ascending.
LedenLijst GroepLeden(const Stamboom& tree, uint32_t groep);

// In at least one of the groups.
LedenLijst Vereniging(const std::vector<LedenLijst>& groepen);
// In every group, in the given order: a group without members makes the result empty.
LedenLijst Doorsnede(const std::vector<LedenLijst>& groepen);
// In exactly one of the groups; groups without members change nothing.
LedenLijst PreciesEen(const std::vector<LedenLijst>& groepen);
// The persons of the universe (any order) in none of the groups.
LedenLijst Complement(LedenLijst universum, const std::vector<LedenLijst>& groepen);
