#include "core/ExclusiveAccess.h"

std::atomic<bool> ExclusiveAccess{false};
std::atomic<uint32_t> ExclusiveOwnerThread{0};
