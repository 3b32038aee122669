// Limits on JSON text before it is parsed. Parsing itself copes with any nesting, but copying,
// printing and walking a parsed value recurse once per level, so a hand-edited or hostile file
// of 100,000 nested arrays would overflow the stack far from the parser. Every format the game
// reads nests a few levels at most, so text that nests deeper than MAX_DEPTH is refused before
// it is parsed, with the place where it went too deep.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct JsonLimits {
    static constexpr int MAX_DEPTH = 64;   // arrays and objects inside each other

    // Empty when `text` nests at most `maxDepth` levels; else where it first went deeper:
    // "nested deeper than 64 levels at line 3, column 7". Brackets inside strings do not count;
    // the text need not be valid JSON (the parser reports other faults).
    static std::string DepthError(std::string_view text, int maxDepth = MAX_DEPTH);
};

}  // namespace engine
