// The one rule for an item's number: the digits right after the prefix of its instance name. "item12" is item
// 12; a letter after the digits names a variant of the same item ("item3b" and "cup3b" are item 3); a name
// without the prefix, or without digits right after it, is no item (0).
#pragma once

#include <string_view>

namespace steps {

int itemNumber(std::string_view prefix, std::string_view instanceName);

}  // namespace steps
