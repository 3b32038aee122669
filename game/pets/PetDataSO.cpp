#include "pets/PetDataSO.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"

void PetDataSO::RegisterLoader() {
    engine::Resources::RegisterLoader<PetDataSO>(PATH, FILE, [](const std::string&, engine::JsonReader& reader) {
        PetDataSO table;
        for (engine::JsonReader& row : reader.Array("_data")) {
            Row r{row.Int("Index"), row.String("Name"), row.Int("LevelRequired"), row.String("model"), row.String("preview")};
            const int expected = static_cast<int>(table._data.size()) + 1;
            if (r.Index != expected)
                row.Fail("Index", "Index " + std::to_string(r.Index) + " out of order (expected " + std::to_string(expected) +
                                      ": indices run 1..n without gaps)");
            if (r.LevelRequired < 1 || r.LevelRequired > MAX_LEVEL)
                row.Fail("LevelRequired", "LevelRequired " + std::to_string(r.LevelRequired) + " outside 1.." + std::to_string(MAX_LEVEL));
            if (r.Name.empty()) row.Fail("Name", "empty name");
            if (r.Model.empty()) row.Fail("model", "empty look name");
            table._data.push_back(std::move(r));
        }
        return table;
    });
}

std::shared_ptr<const PetDataSO> PetDataSO::Get() {
    if (auto table = engine::Resources::Load<PetDataSO>(PATH)) return table;
    static const auto empty = std::make_shared<const PetDataSO>();
    return empty;
}

std::vector<PetData> PetDataSO::Data() const {
    std::vector<PetData> out;
    out.reserve(_data.size());
    for (const Row& r : _data) {
        std::shared_ptr<engine::Sprite> preview;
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
