/*
 * Turns the unlock JSON into a checked table and, on request, into rows with sprites. Resources
 * reaches FromJson through the registered loader; each row is tested against the rows already
 * accepted, so the ranges join without gaps and no animal appears twice. Resolve looks the sprites
 * up separately, so a table can be read without its pictures.
 */
#include "ui/UnlockInfo.h"

#include <algorithm>

#include "core/ReadRules.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"

UnlockTable UnlockTable::FromJson(const engine::JsonReader& reader) {
    ReadRules::KnownKeys(reader, {"_unlockInfo"});
    UnlockTable table;
    const engine::JsonReader list = reader["_unlockInfo"];
    for (const engine::JsonReader& row : list.AsArray()) {
        ReadRules::KnownKeys(row, {"Animal", "Name", "Outline", "Image", "StartLevel", "EndLevel"});
        Row r;
        const std::string animal = row.String("Animal");
        const auto type = Configs::ParseAnimal(animal);
        // Fail throws, so the lines below can dereference type.
        if (!type) row["Animal"].Fail("unknown animal " + ReadRules::Quote(animal));
        if (*type == Configs::ANIMAL_TYPE::MONKEY || *type == Configs::ANIMAL_TYPE::HORSE || *type == Configs::ANIMAL_TYPE::FISH)
            row["Animal"].Fail(animal + " is a starting animal; nothing unlocks it");
        for (const Row& earlier : table.rows)
            if (earlier.Animal == *type) row["Animal"].Fail(animal + " is unlocked by an earlier row");
        r.Animal = *type;
        r.Name = ReadRules::TextKey(row, "Name");
        // The sprites are the animal's own: the silhouette and the first preview picture.
        std::string model(Configs::Name(*type));
        // Lower-cases all but the first letter: CHEETAH becomes Cheetah, so the row must give
        // AnimalOutline/Cheetah and AnimalPreview/Cheetah_0. Starting at begin() + 1 needs a
        // non-empty name.
        std::transform(model.begin() + 1, model.end(), model.begin() + 1, [](char c) { return static_cast<char>(std::tolower(c)); });
        r.Outline = ReadRules::Text(row, "Outline", ReadRules::MAX_PATH_CHARS);
        if (r.Outline != "AnimalOutline/" + model) row["Outline"].Fail("expected \"AnimalOutline/" + model + "\", got " + ReadRules::Quote(r.Outline));
        r.Image = ReadRules::Text(row, "Image", ReadRules::MAX_PATH_CHARS);
        if (r.Image != "AnimalPreview/" + model + "_0") row["Image"].Fail("expected \"AnimalPreview/" + model + "_0\", got " + ReadRules::Quote(r.Image));
        // After a row ending at 10 the next must start at 11. A row after one ending at 60 would
        // need 61, which the range check refuses.
        const int expectedStart = table.rows.empty() ? 1 : table.rows.back().EndLevel + 1;
        r.StartLevel = ReadRules::Int(row, "StartLevel", 1, MAX_LEVEL);
        if (r.StartLevel != expectedStart)
            row["StartLevel"].Fail(std::to_string(r.StartLevel) + " does not follow on from the previous range (expected " +
                                   std::to_string(expectedStart) + ")");
        // The row's own start is the lower bound, so a range may cover a single level but never
        // run backwards.
        r.EndLevel = ReadRules::Int(row, "EndLevel", r.StartLevel, MAX_LEVEL);
        table.rows.push_back(std::move(r));
    }
    // An empty list passes through the loop without a check, so it is refused here.
    if (table.rows.empty()) list.Fail("expected at least one row");
    return table;
}

void UnlockTable::RegisterLoader() {
    engine::Resources::RegisterLoader<UnlockTable>(PATH, FILE, [](const std::string&, engine::JsonReader& reader) { return FromJson(reader); });
}

std::vector<UnlockInfo> UnlockTable::Resolve() const {
    // Asking Has first turns a missing picture into null instead of a load attempt. The row gets
    // its own copy of the Sprite object, not the loaded one.
    auto sprite = [](const std::string& path) -> std::shared_ptr<engine::Sprite> {
        if (path.empty() || !engine::Resources::Has<engine::Sprite>(path)) return nullptr;
        auto s = engine::Resources::Load<engine::Sprite>(path);
        return s ? std::make_shared<engine::Sprite>(*s) : nullptr;
    };
    std::vector<UnlockInfo> out;
    // The values follow the declaration order of UnlockInfo; swapping the two levels would still
    // compile.
    for (const Row& r : rows) out.push_back({sprite(r.Outline), sprite(r.Image), r.StartLevel, r.EndLevel, r.Name});
    return out;
}
