/*
 * Looks up the row that declares a concrete key and puts rows into words for display. Find is the
 * base for both Entry and Refusal; it gives null for an undeclared key, which Entry turns into an
 * exception and Refusal into the plain int limits.
 */
#include "core/SavedKeys.h"

#include <climits>
#include <stdexcept>

#include <fmt/format.h>

const SavedKey* SavedKeys::Find(std::string_view key) {
    // The first matching row wins, so the order of ALL would decide if two rows matched one key.
    for (const SavedKey* row : ALL)
        if (row->Matches(key)) return row;
    return nullptr;
}

SavedEntry SavedKeys::Entry(std::string_view key) {
    const SavedKey* row = Find(key);
    if (!row) throw std::logic_error(fmt::format("saved key \"{}\" is not declared in core/SavedKeys.h", key));
    // Uses the constructor that takes a key, since the one taking only a row throws for patterns.
    return SavedEntry(*row, std::string(key));
}

std::string SavedKeys::TypeName(const SavedKey& row) {
    switch (row.type) {
        case SavedType::INT: return "int";
        case SavedType::BOOL: return "bool";
        case SavedType::FLAG: return "flag";
        case SavedType::TEXT: return "text";
    }
    return "?";
}

std::string SavedKeys::DefaultShown(const SavedKey& row) {
    switch (row.type) {
        case SavedType::INT: return std::to_string(row.defaultValue);
        case SavedType::BOOL: return row.defaultValue == 1 ? "true" : "false";
        case SavedType::FLAG: return "unset";
        case SavedType::TEXT: return fmt::format("\"{}\"", row.defaultText);
    }
    return "?";
}

std::string SavedKeys::RangeShown(const SavedKey& row) {
    return row.range ? fmt::format("{}..{}", row.range->lo, row.range->hi) : std::string("none");
}

// An empty result means the value is accepted. It arrives as long long so that one too big for the
// store can be seen: without a range, 2147483648 is refused, being one above INT_MAX.
std::string SavedKeys::Refusal(std::string_view key, long long value) {
    const SavedKey* row = Find(key);
    const std::optional<SavedRange> range = row ? row->range : std::nullopt;
    const long long lo = range ? range->lo : INT_MIN;
    const long long hi = range ? range->hi : INT_MAX;
    if (value >= lo && value <= hi) return {};
    return fmt::format("{} is a whole number within {}..{}", key, lo, hi);
}
