#pragma once
// Every stored record, index entry and link of a tree, and the in-memory person records.
#include "recordfiles/RecordsFacts.h"
#include "recordfiles/RecordsGroup.h"
#include "recordfiles/RecordsIndex.h"
#include "recordfiles/RecordsMatch.h"
#include "recordfiles/RecordsPerson.h"
#include "recordfiles/RecordsVersion6.h"
