#pragma once
// Advice to the kernel on large blocks of the program's own memory.
#include <cstddef>

namespace LargeMemory {

// Asks for huge pages behind the whole 2 MiB steps of a large block that is not touched yet: a
// block of hundreds of megabytes then costs a few hundred page faults instead of tens of thousands.
// Only advice; smaller blocks and systems without it are left as they are.
void AdviseHugePages(void* block, size_t bytes);

}  // namespace LargeMemory
