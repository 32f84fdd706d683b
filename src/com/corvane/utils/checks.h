// What the kit accepts from outside before it acts on it: addresses the server sends (opened or fetched),
// keys of the shared list files (used as folder names) and package ids (looked for on the disk).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace com::corvane {

// A store page the kit may open: https, or a store's own scheme (market://, itms-apps://, itms-appss://).
bool isStorePage(std::string_view url);
// An address the kit may fetch: http or https, with a host.
bool isFetchable(std::string_view url);

// A key of the more-games list: "<campaign id>_<game id>", both plain decimal numbers.
struct ListKey {
    long long campaign = 0;
    long long game = 0;
    // Rebuilt from the numbers, so it is the only thing a folder name is made from.
    std::string text() const;
};
std::optional<ListKey> parseListKey(std::string_view key);

// A dotted package id, "com.studio.game": two or more parts of letters, digits and "_", each starting with a
// letter or "_"; no "/", no "..", nothing else.
bool isPackageId(std::string_view id);

}  // namespace com::corvane
