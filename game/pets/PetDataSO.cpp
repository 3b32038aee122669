/*
 * Turns the catalogue's JSON into rows and answers lookups on them. RegisterLoader hands FromJson
 * to the resource system, Get loads the table through it, and Data, Find and LookPath work from
 * the rows it kept. Sprites are looked up only when Data is called, so parsing checks a preview
 * path as text alone.
 */
#include "pets/PetDataSO.h"

#include "core/ReadRules.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"

PetDataSO PetDataSO::FromJson(const engine::JsonReader& reader) {
    ReadRules::KnownKeys(reader, {"_data"});
    PetDataSO table;
    const engine::JsonReader list = reader["_data"];
    for (const engine::JsonReader& row : list.AsArray()) {
        ReadRules::KnownKeys(row, {"Index", "Name", "LevelRequired", "model", "preview"});
        Row r;
        // Rows kept so far plus one: with two stored, the next must carry Index 3.
        const int expected = static_cast<int>(table._data.size()) + 1;
        r.Index = row.Int("Index");
        if (r.Index != expected)
            row.Fail("Index", "Index " + std::to_string(r.Index) + " out of order (expected " + std::to_string(expected) +
                                  ": indices run 1..n without gaps)");
        r.Name = ReadRules::TextKey(row, "Name");
        r.LevelRequired = ReadRules::Int(row, "LevelRequired", 1, MAX_LEVEL);
        r.Model = ReadRules::Text(row, "model", ReadRules::MAX_NAME_CHARS);
        // The name becomes the last part of the look and preview paths, so a slash, dot or space
        // is refused here.
        if (r.Model.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
            row["model"].Fail("expected a look name (letters, digits, _), got " + ReadRules::Quote(r.Model));
        // The table holds only earlier rows, so the error lands on the second of two equal looks.
        for (const Row& earlier : table._data)
            if (earlier.Model == r.Model) row["model"].Fail(ReadRules::Quote(r.Model) + " is already the look of an earlier spirit animal");
        r.Preview = ReadRules::Text(row, "preview", ReadRules::MAX_PATH_CHARS);
        if (r.Preview != std::string(PREVIEW_PREFIX) + r.Model)
            row["preview"].Fail("expected \"" + std::string(PREVIEW_PREFIX) + r.Model + "\", got " + ReadRules::Quote(r.Preview));
        table._data.push_back(std::move(r));
    }
    if (table._data.empty()) list.Fail("expected at least one spirit animal");
    return table;
}

void PetDataSO::RegisterLoader() {
    engine::Resources::RegisterLoader<PetDataSO>(PATH, FILE, [](const std::string&, engine::JsonReader& reader) { return FromJson(reader); });
}

std::shared_ptr<const PetDataSO> PetDataSO::Get() {
    if (auto table = engine::Resources::Load<PetDataSO>(PATH)) return table;
    // One shared empty table answers failed loads, so callers need no null check.
    static const auto empty = std::make_shared<const PetDataSO>();
    return empty;
}

std::vector<PetData> PetDataSO::Data() const {
    std::vector<PetData> out;
    out.reserve(_data.size());
    for (const Row& r : _data) {
        std::shared_ptr<engine::Sprite> preview;
        // Has is asked first, so an unregistered picture leaves the preview null without a load
        // being tried.
        if (!r.Preview.empty() && engine::Resources::Has<engine::Sprite>(r.Preview))
            if (auto s = engine::Resources::Load<engine::Sprite>(r.Preview)) preview = std::make_shared<engine::Sprite>(*s);
        out.push_back({r.Name, std::move(preview), r.LevelRequired, r.Index});
    }
    return out;
}

const PetDataSO::Row* PetDataSO::Find(int index) const {
    for (const Row& r : _data)
        if (r.Index == index) return &r;
    return nullptr;
}

std::string PetDataSO::LookPath(int index) const {
    const Row* r = Find(index);
    return r ? std::string(LOOK_PREFIX) + r->Model : std::string();
}
