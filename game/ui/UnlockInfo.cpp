#include "ui/UnlockInfo.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"

void UnlockTable::RegisterLoader() {
    engine::Resources::RegisterLoader<UnlockTable>(PATH, "unlocks.json", [](const std::string&, engine::JsonReader& reader) {
        UnlockTable table;
        int previousEnd = 0;
        for (engine::JsonReader& row : reader.Array("_unlockInfo")) {
            Row r{row.String("Outline"), row.String("Image"), row.String("Name"), row.Int("StartLevel"), row.Int("EndLevel")};
            if (r.EndLevel < r.StartLevel)
                throw engine::AssetError(row["EndLevel"].FieldPath(), "EndLevel " + std::to_string(r.EndLevel) + " is below StartLevel " +
                                                                          std::to_string(r.StartLevel));
            if (r.EndLevel <= previousEnd)
                throw engine::AssetError(row["EndLevel"].FieldPath(), "rows must be in ascending EndLevel order");
            previousEnd = r.EndLevel;
            table.rows.push_back(std::move(r));
        }
        return table;
    });
}

std::vector<UnlockInfo> UnlockTable::Resolve() const {
    auto sprite = [](const std::string& path) -> std::shared_ptr<engine::Sprite> {
        if (path.empty() || !engine::Resources::Has<engine::Sprite>(path)) return nullptr;
        auto s = engine::Resources::Load<engine::Sprite>(path);
        return s ? std::make_shared<engine::Sprite>(*s) : nullptr;
    };
    std::vector<UnlockInfo> out;
    for (const Row& r : rows) out.push_back({sprite(r.Outline), sprite(r.Image), r.StartLevel, r.EndLevel, r.Name});
    return out;
}
