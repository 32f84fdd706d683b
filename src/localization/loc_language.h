// One language entry of a string table, fixed when the table registers it.
#pragma once

#include <string>

namespace localization {

struct LocLanguage {
    // The whole decoded text of the language's string-table file (its content, not a file name).
    std::string strFile;
    // The frame label of the language's flag in the picker ("en_us", "es_ar"); unique within a table.
    std::string iconLabel;
    // Two upper-case letters ("EN"), matched against the system language and stored as the player's
    // choice. Two entries of one table may share it ("EN" for en_us and en_uk).
    std::string shortCode;
    // The language's name in its own language, as the picker shows it ("deutsch").
    std::string longName;
};

}  // namespace localization
