#pragma once
// Tests of the file formats reach a tree's record files as they are; only tests use this door.
#include "tree/TreeRepairFiles.h"

struct TreeRepairFilesTestDoor {
  static TreeRepairFiles Open(Stamboom& tree) { return TreeRepairFiles(tree); }
};

inline TreeRepairFiles TestRepairFiles(Stamboom& tree) { return TreeRepairFilesTestDoor::Open(tree); }
