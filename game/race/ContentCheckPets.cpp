// The spirit-animal half of the content check: assets/pets.json. Indices run 1..n in order without
// gaps, required levels lie within 1..60, names are given, and each row names a known companion
// look and its list picture "PetPreview/<look>" (the looks the companion art registers).
#include <set>
#include <string>

#include "pets/PetDataSO.h"
#include "race/ContentCheck.h"
#include "race/ContentRules.h"
#if __has_include("art/PetLooks.h")
#include "art/PetLooks.h"
#endif

using nlohmann::json;
using namespace ContentRules;

namespace {

// The companion looks, in Index order of the catalogue they were drawn for.
std::vector<std::string> KnownLooks() {
#if __has_include("art/PetLooks.h")
    std::vector<std::string> names;
    for (const auto& n : PetLooks::Names()) names.emplace_back(n);
    return names;
#else
    return {"Firefly", "Butterfly", "Owl", "Fox", "Jellyfish", "Phoenix", "Dragon", "Unicorn"};
#endif
}

}  // namespace

void ContentCheck::CheckPets() {
    const std::string rel = PetDataSO::FILE;
    const json d = Load(rel);
    if (d.is_null()) return;
    const json rows = d.is_object() ? d.value("_data", json()) : json();
    if (!rows.is_array() || rows.empty()) {
        Problem(rel, "_data", "expected a non-empty list");
        return;
    }
    const std::vector<std::string> looks = KnownLooks();
    std::string known;
    for (const auto& l : looks) known += (known.empty() ? "" : ", ") + l;
    std::set<std::string> usedLooks;
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& r = rows[i];
        const std::string f = fmt::format("_data[{}]", i);
        if (!r.is_object()) {
            Problem(rel, f, "expected an object");
            continue;
        }
        const json index = r.value("Index", json());
        if (!index.is_number_integer() || index.get<int>() != static_cast<int>(i) + 1)
            Problem(rel, f + ".Index", fmt::format("expected {} (indices run 1..n without gaps), found {}", i + 1, Shown(index)));
        const json level = r.value("LevelRequired", json());
        if (!level.is_number_integer() || level.get<int>() < 1 || level.get<int>() > PetDataSO::MAX_LEVEL)
            Problem(rel, f + ".LevelRequired", fmt::format("expected a level within 1..{}, found {}", PetDataSO::MAX_LEVEL, Shown(level)));
        if (Str(r.value("Name", json())).empty()) Problem(rel, f + ".Name", "expected a non-empty string");
        const std::string model = Str(r.value("model", json()));
        if (std::find(looks.begin(), looks.end(), model) == looks.end()) {
            Problem(rel, f + ".model", "expected a companion look (" + known + "), found " + Shown(r.value("model", json())));
        } else if (!usedLooks.insert(model).second) {
            Problem(rel, f + ".model", "\"" + model + "\" is already the look of an earlier spirit animal");
        }
        const std::string preview = Str(r.value("preview", json()));
        if (preview.empty() || preview != "PetPreview/" + model)
            Problem(rel, f + ".preview", "expected \"PetPreview/" + model + "\", found " + Shown(r.value("preview", json())));
    }
}
