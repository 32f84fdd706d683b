// The readers of the popup-script text. Their rules are the script language's own, and the server's scripts
// are written for them, so they are kept exactly, odd ones included:
//
//  - a value is the text between two single quotes, with no escape;
//  - a name is found backwards from its value's opening quote (or its block's "{"): the leftmost colon of the
//    run ends it, and the first space, tab or comma before that colon starts it. A line break is no
//    separator, so a name at the very start of a line takes the line break in; with no separator at all the
//    scan runs on into the pair before, so two pairs written together both get the first one's name;
//  - a block is a brace pair counted by depth; quotes are not looked at, so a brace inside a quoted value
//    counts;
//  - a command list splits at ";" and after bracket blocks, and the character that opens a new piece is
//    never a split point; a lone command without ";" runs nothing.
//
// Every reader is a loop over the text (none recurses) and costs time linear in its length; nesting deeper
// than the interpreter's cap is cut with a debug line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace com::privacy {

using NamedText = std::pair<std::string, std::string>;  // (name, value or body)

// The name:'value' pairs of a text, in text order.
std::vector<NamedText> readPairs(std::string_view text);

// The named brace blocks at depth 0 of a text, in order: (name, body between the braces). Nesting deeper than
// maxDepth stops the reader (logged); an unclosed block is dropped.
std::vector<NamedText> readBlocks(std::string_view text, int maxDepth);

// The pieces of a command list, split as the language splits it (see above), and the text after the last
// piece. An unclosed "[" ends the walk there: the rest is left after the pieces.
struct CommandPieces {
    std::vector<std::string_view> pieces;
    bool unclosedBracket = false;
};
CommandPieces splitCommandList(std::string_view text);

// The index of the bracket or parenthesis that closes the one at `open` (nested by a depth count), or npos.
size_t findClosing(std::string_view text, size_t open, char openChar, char closeChar);

// Token separators of the command language: space, tab and ";".
inline bool isTokenSeparator(char c) { return c == ' ' || c == '\t' || c == ';'; }
// The token that ends before `pos`: backwards over separators, then up to the next separator or the start.
std::string_view tokenBefore(std::string_view text, size_t pos);
// The token that starts at or after `pos`: forwards over separators, then up to the next separator or the
// end.
std::string_view tokenAfter(std::string_view text, size_t pos);

}  // namespace com::privacy
