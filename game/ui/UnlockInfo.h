// One row of the end screen's unlock table: over levels StartLevel..EndLevel (inclusive) the next
// animal is earned; finishing EndLevel unlocks it. The table is the data asset
// "Data/Unlocks" (assets/unlocks.json), rows in ascending, consecutive level ranges.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Configs.h"
#include "engine/render/Sprite.h"

namespace engine {
class JsonReader;
}

struct UnlockInfo {
    std::shared_ptr<engine::Sprite> Outline;   // the next animal's silhouette
    std::shared_ptr<engine::Sprite> Image;     // its picture, revealed by "_FillAmount"
    int StartLevel = 0;
    int EndLevel = 0;
    std::string Name;                          // text key of the display name ("animal.cheetah"), shown in "{0}已解锁!"
};

struct UnlockTable {
    static constexpr const char* PATH = "Data/Unlocks";
    static constexpr const char* FILE = "unlocks.json";
    static constexpr int MAX_LEVEL = 60;
    // Rows as read from the file; sprites are looked up by their paths when the table is used.
    struct Row {
        std::string Outline, Image, Name;
        int StartLevel = 0, EndLevel = 0;
        Configs::ANIMAL_TYPE Animal = Configs::ANIMAL_TYPE::ELEPHANT;   // the animal the row frees
    };
    std::vector<Row> rows;

    static void RegisterLoader();
    // The reader the loader and check-content share. Each row: Animal (an animal that is not a
    // starting one, once), Name (the text key of a display name), Outline "AnimalOutline/<Model>", Image
    // "AnimalPreview/<Model>_0", StartLevel..EndLevel within 1..60, the first from 1 and each
    // following on from the one before. Unknown keys are refused; throws engine::AssetError.
    static UnlockTable FromJson(const engine::JsonReader& reader);
    // The rows with their sprites (none when a sprite asset is missing).
    std::vector<UnlockInfo> Resolve() const;
};
