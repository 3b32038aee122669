/*
 * Scans the raw text once without parsing it, counting the brackets open outside strings, and
 * stops at the first one beyond the limit.
 */
#include "engine/assets/JsonLimits.h"

#include <fmt/format.h>

namespace engine {

std::string JsonLimits::DepthError(std::string_view text, int maxDepth) {
    int depth = 0;
    size_t line = 1, column = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (c == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
        if (inString) {
            // In "a\"[" the escaped quote leaves the string open, so the bracket is not counted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return fmt::format("nested deeper than {} levels at line {}, column {}", maxDepth, line, column);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closers at depth 0 are ignored; a negative depth would understate later
            // nesting.
            --depth;
        }
    }
    return {};
}

}  // namespace engine
