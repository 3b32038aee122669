// The one formatter of the game's texts: positional arguments "{0}", "{1}" ... replaced by the
// given values, "{{" and "}}" for literal braces. Nothing else is special, so a text from a
// string table can never make formatting throw: an argument index with no value stays as
// written ("{3}"), and a stray brace is kept as it stands. `Arguments` reads the same syntax
// for the content check, which refuses what this formatter would only tolerate.
#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace TextFormat {

inline constexpr int MAX_ARGUMENT = 9;   // "{0}".."{9}": a text needs a handful at most

// `pattern` with every "{N}" replaced by args[N].
std::string Format(std::string_view pattern, const std::vector<std::string>& args);

// The argument indices `pattern` uses. A brace that is neither "{N}" (N within 0..MAX_ARGUMENT)
// nor doubled is an error: `error` says which and where ("stray \"}\" at character 4"), and
// the indices read so far are returned.
std::set<int> Arguments(std::string_view pattern, std::string* error = nullptr);

}  // namespace TextFormat
