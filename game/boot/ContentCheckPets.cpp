// The spirit-animal half of the content check: assets/pets.json read by the catalogue's own reader,
// then each row's look checked against the looks the companion art registers.
#include <set>
#include <string>

#include "pets/PetDataSO.h"
#include "boot/ContentCheck.h"
#include <algorithm>

#include <fmt/format.h>

#include "core/ReadRules.h"
#include "engine/assets/JsonReader.h"
#if __has_include("art/PetLooks.h")
#include "art/PetLooks.h"
#endif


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
    PetDataSO table;
    if (!Read(rel, [&](const engine::JsonReader& r) { table = PetDataSO::FromJson(r); })) return;
    const std::vector<std::string> looks = KnownLooks();
    std::string known;
    for (const auto& l : looks) known += (known.empty() ? "" : ", ") + l;
    for (size_t i = 0; i < table.Rows().size(); ++i) {
        CheckNamedText(rel, fmt::format("_data[{}].Name", i), table.Rows()[i].Name);
        const std::string& model = table.Rows()[i].Model;
        if (std::find(looks.begin(), looks.end(), model) == looks.end())
            Problem(rel, fmt::format("_data[{}].model", i), "expected a companion look (" + known + "), found " + ReadRules::Quote(model));
    }
}
