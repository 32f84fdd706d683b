#include "platform/device.h"

namespace platform {

double uniformUnit(std::mt19937_64& engine) {
    // The top 53 bits, so every value is exact and 1.0 can never come out (std distributions may vary by
    // library, and a seeded test must see the same numbers everywhere).
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

}  // namespace platform
