// Heap allocations made by this process so far: the bench replaces the global operator new to count them.
#pragma once

namespace bench {
long allocations();
}
