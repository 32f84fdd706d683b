#include "steps/item_number.h"

namespace steps {

int itemNumber(std::string_view prefix, std::string_view name) {
    if (name.substr(0, prefix.size()) != prefix) return 0;
    int n = 0;
    for (size_t i = prefix.size(); i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        // Beyond any item count a step has: a runaway number is no item.
        if (n > 100000) return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

}  // namespace steps
