#pragma once
// Counts every heap allocation of the benchmark program: malloc, calloc and realloc (which Qt's
// containers and strings use directly) and operator new, which this counter routes through malloc
// so that each allocation counts once. Linking AllocationCounter.cpp into an executable replaces
// those functions for the whole process (glibc's own allocator does the work underneath).

namespace bench {

// Allocations since the process started.
long AllocationCount();

} // namespace bench
