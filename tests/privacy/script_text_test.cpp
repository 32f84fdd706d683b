// The readers of the popup-script text, as tables: the language's odd rules are the cases.
#include "com/privacy/script_text.h"

#include <gtest/gtest.h>

namespace com::privacy {
namespace {

using Pairs = std::vector<NamedText>;

TEST(PairReader, ReadsNamesAndValuesAsTheLanguageDoes) {
    struct Case {
        const char* why;
        std::string text;
        Pairs expected;
    };
    const Case cases[] = {
        {"two pairs split by a comma", "a:'1', b:'2'", {{"a", "1"}, {"b", "2"}}},
        {"a space before the name", " onStart:'x=1;'", {{"onStart", "x=1;"}}},
        {"a name at the very start of the text", "x:'1'", {{"x", "1"}}},
        {"written together, both take the first name", "a:'1'b:'2'", {{"a", "1"}, {"a", "2"}}},
        {"a space between name and colon gives an empty name", "a :'1'", {{"", "1"}}},
        {"anything between colon and quote is passed over", "a: \t '1'", {{"a", "1"}}},
        {"the leftmost colon of the run ends the name", " a:b:'1'", {{"a", "1"}}},
        {"a line break is no separator", "a:'1',\nb:'2'", {{"a", "1"}, {"\nb", "2"}}},
        {"a tab before the name keeps the line break out", "a:'1',\n\tb:'2'", {{"a", "1"}, {"b", "2"}}},
        {"values keep line breaks, braces and colons", " t:'x\n{y}:z'", {{"t", "x\n{y}:z"}}},
        {"a value with no colon before it has no name", "'1'", {{"", "1"}}},
        {"an unclosed value is no pair", " a:'1', b:'2", {{"a", "1"}}},
        {"dotted names are one name", " btnMainConsent.scaleX:'0'", {{"btnMainConsent.scaleX", "0"}}},
        {"text outside quotes is ignored", "junk a:'1' more junk", {{"a", "1"}}},
        {"an empty value", " a:''", {{"a", ""}}},
        {"no quotes at all", "a:1, b:2", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(readPairs(c.text), c.expected) << c.why;
}

TEST(BlockReader, ReadsNamedBlocksByDepth) {
    struct Case {
        const char* why;
        std::string text;
        Pairs expected;
    };
    const Case cases[] = {
        {"two popups", " p1:{a} p2:{b}", {{"p1", "a"}, {"p2", "b"}}},
        {"inner blocks stay in the body", " p:{ e:{x:'1'} }", {{"p", " e:{x:'1'} "}}},
        {"a closing brace at depth 0 is ignored", "} p:{a}", {{"p", "a"}}},
        {"a brace in a quoted value counts", " p:{ t:'}' } q:{b}", {{"p", " t:'"}, {"q", "b"}}},
        {"an unclosed block is dropped", " p:{a} q:{b", {{"p", "a"}}},
        {"a name at the start of a line takes the line break", "\np:{a}", {{"\np", "a"}}},
        {"a tab keeps it out", "\n\tp:{a}", {{"p", "a"}}},
        {"no braces", "p:a", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(readBlocks(c.text, 64), c.expected) << c.why;
}

TEST(BlockReader, StopsAtTheNestingCap) {
    const std::string ok = " p:{" + std::string(10, '{') + std::string(10, '}') + "}";
    EXPECT_EQ(readBlocks(ok, 64).size(), 1u);
    const std::string deep = " a:{x} p:" + std::string(100000, '{') + std::string(100000, '}');
    const auto blocks = readBlocks(deep, 64);
    ASSERT_EQ(blocks.size(), 1u);  // what was closed before the cut
    EXPECT_EQ(blocks[0].first, "a");
}

TEST(CommandSplit, SplitsAtSemicolonsAndAfterBrackets) {
    struct Case {
        const char* why;
        std::string text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"two commands", "a=1;b=2;", {"a=1;", "b=2;"}},
        {"no final semicolon: the tail is no piece", "a=1;b=2", {"a=1;"}},
        {"a lone command without semicolon", "a=1", {}},
        {"a bracket block and the character after it", "if(a==1)[b=2;]; c=3;", {"if(a==1)[b=2;];", " c=3;"}},
        {"nested brackets count by depth", "if(a)[if(b)[c=1;];];d=1;", {"if(a)[if(b)[c=1;];];", "d=1;"}},
        {"a block followed directly by a command takes its first character",
         "if(a==1)[x=1;]y=2;",
         {"if(a==1)[x=1;]y", "=2;"}},
        {"a semicolon right after a semicolon opens the next piece", "a=1;;b=2;", {"a=1;", ";b=2;"}},
        {"an unclosed bracket ends the walk", "a=1; [b=2;", {"a=1;"}},
        {"a bracket right after a semicolon opens a piece", "a=1;[b=2;", {"a=1;", "[b=2;"}},
    };
    for (const auto& c : cases) {
        const auto split = splitCommandList(c.text);
        std::vector<std::string> got(split.pieces.begin(), split.pieces.end());
        EXPECT_EQ(got, c.pieces) << c.why;
    }
}

TEST(Tokens, AreSplitBySpacesTabsAndSemicolonsOnly) {
    struct Case {
        std::string text;
        size_t pos;
        bool before;  // the token before pos, or the one from pos on
        std::string token;
    };
    const Case cases[] = {
        {"a=b", 1, true, "a"},
        {"a=b", 2, false, "b"},
        {"  x.y \t= 7;", 7, true, "x.y"},
        {"  x.y \t= 7;", 8, false, "7"},
        {"int_age>=18", 7, true, "int_age"},
        {"(x>=18)", 4, false, "18)"},  // parentheses are part of a token
        {"k=str_hello world", 2, false, "str_hello"},
        {"a;;  b =", 7, true, "b"},
        {"a=", 2, false, ""},
        {"a=  ;", 2, false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.before ? tokenBefore(c.text, c.pos) : tokenAfter(c.text, c.pos), c.token) << c.text;
    }
}

}  // namespace
}  // namespace com::privacy
