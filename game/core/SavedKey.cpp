/*
 * Turns rows of the key table into concrete store keys, and tells whether a given key belongs to a
 * row. At fills a pattern's placeholder with an item, and Matches does the reverse by cutting the
 * item out and checking it. Both lead to a SavedEntry, whose constructors refuse a row outside the
 * table.
 */
#include "core/SavedKey.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "core/SavedKeys.h"

namespace {
constexpr std::string_view ANIMAL = "{ANIMAL}";
constexpr std::string_view LEVEL_NUMBER = "{N}";
constexpr std::string_view PET_INDEX = "{k}";

// Accepts one leading minus because std::to_string writes one for a negative number; a minus alone
// is refused.
bool IsDecimal(std::string_view text) {
    if (!text.empty() && text[0] == '-') text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

std::string_view SavedKey::Placeholder() const {
    const std::string_view key(name);
    for (std::string_view p : {ANIMAL, LEVEL_NUMBER, PET_INDEX})
        if (key.find(p) != std::string_view::npos) return p;
    return {};
}

SavedEntry SavedKey::At(Configs::ANIMAL_TYPE animal) const {
    if (Placeholder() != ANIMAL) throw std::logic_error(fmt::format("saved key \"{}\" is not made per animal", name));
    std::string key(name);
    // The check above guarantees that find succeeds.
    key.replace(key.find(ANIMAL), ANIMAL.size(), Configs::Name(animal));
    return SavedEntry(*this, std::move(key));
}

SavedEntry SavedKey::At(int number) const {
    const std::string_view p = Placeholder();
    if (p != LEVEL_NUMBER && p != PET_INDEX) throw std::logic_error(fmt::format("saved key \"{}\" is not made per number", name));
    std::string key(name);
    key.replace(key.find(p), p.size(), std::to_string(number));
    return SavedEntry(*this, std::move(key));
}

bool SavedKey::Matches(std::string_view key) const {
    const std::string_view pattern(name);
    const std::string_view p = Placeholder();
    if (p.empty()) return key == pattern;
    const std::string_view before = pattern.substr(0, pattern.find(p));
    const std::string_view after = pattern.substr(before.size() + p.size());
    // An equal length would mean an empty item, so it is refused too; this also keeps the length
    // in the substr below above zero.
    if (key.size() <= before.size() + after.size() || !key.starts_with(before) || !key.ends_with(after)) return false;
    // For completed_level_7 the part before is 16 characters and the part after is empty, which
    // leaves "7".
    const std::string_view item = key.substr(before.size(), key.size() - before.size() - after.size());
    return p == ANIMAL ? Configs::ParseAnimal(item).has_value() : IsDecimal(item);
}

// The delegated constructor runs first, so a row outside the table is reported as unlisted even
// when it is also a pattern.
SavedEntry::SavedEntry(const SavedKey& row) : SavedEntry(row, row.name) {
    if (row.IsPattern())
        throw std::logic_error(fmt::format("saved key \"{}\" is a pattern: name its item with At()", row.name));
}

SavedEntry::SavedEntry(const SavedKey& row, std::string key) : _row(&row), _key(std::move(key)) {
    // Compares addresses, not names: a copy of a listed row is refused. The entry keeps a pointer
    // to the row, so the row must outlive it.
    if (std::find(SavedKeys::ALL.begin(), SavedKeys::ALL.end(), &row) == SavedKeys::ALL.end())
        throw std::logic_error(fmt::format("saved key \"{}\" is not listed in SavedKeys::ALL (core/SavedKeys.h)", row.name));
}
