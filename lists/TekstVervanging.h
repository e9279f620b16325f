#pragma once
// The rewrite of one text id into another in every record of the tree that can hold a text of the
// pool: the correction of a text in the value-list window, which merges it with an equal text that
// exists already. It covers every field the tree's text-usage function reads (persons, births,
// relations, deaths, facts of every kind, sources, material and its links, groups, match
// records), so that the old text, deleted at the end, is named by no record afterwards; texts that
// sort as the old one sort as the new one.
//
// The records are written in memory mode and reach the disk in one flush. A failure part-way
// (a refused or failed write, a failed flush) puts the tree back as it was: the files, the cached
// persons, facts, sources and material, the sort-as links and the mode. Nothing is deleted until
// every record has been rewritten.
#include <cstdint>

#include "platform/runtime/Progress.h"
#include "tree/StamboomFiles.h"

class Stamboom;

struct TextReplaceResult {
  uint32_t Records = 0;  // records rewritten
  bool PersonenGewijzigd = false;
};

// Throws Exception when the rewrite cannot be done whole; the tree is then as it was. `old` 0,
// `old` == `nieuw`, and the notes-tree pool (whose users are not records) are refused that way
// too. `progress` (may be null) gets its range, steps and the line of the sort that follows a
// change of persons; it is neither shown nor hidden here.
TextReplaceResult ReplaceTextId(Stamboom& tree, orvf pool, uint32_t old, uint32_t nieuw, IProgress* progress);
