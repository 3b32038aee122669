// The spirit-animal catalogue, the data asset "Data/Pets" (assets/pets.json): one row per spirit
// animal in display order, each with its companion look ("Prefabs/PetLooks/<Model>") and its list
// picture (a sprite path). The race manager, the list and the new-spirit popup read the same asset.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "pets/PetData.h"

namespace engine {
class JsonReader;
}

class PetDataSO {
public:
    static constexpr const char* PATH = "Data/Pets";
    static constexpr const char* FILE = "pets.json";
    static constexpr const char* LOOK_PREFIX = "Prefabs/PetLooks/";
    static constexpr const char* PREVIEW_PREFIX = "PetPreview/";
    static constexpr int MAX_LEVEL = 60;   // LevelRequired lies in 1..MAX_LEVEL

    struct Row {
        int Index = 0;
        std::string Name;
        int LevelRequired = 0;
        std::string Model;     // look name, e.g. "Firefly"
        std::string Preview;   // sprite path, e.g. "PetPreview/Firefly"
    };

    // Registers the loader of PATH. A bad file is refused whole with an error naming the file,
    // the field and the value (indices must run 1..n in order, levels lie in 1..60, names and
    // looks are non-empty).
    static void RegisterLoader();
    // The reader the loader and check-content share: "_data", rows of Index (1..n in order),
    // Name (the text key of a display name), LevelRequired (1..60), model (a look name, each once) and preview
    // ("PetPreview/<model>"). Unknown keys are refused; throws engine::AssetError naming the field.
    static PetDataSO FromJson(const engine::JsonReader& reader);
    // The loaded catalogue, or an empty one (with the loader's error logged) when the file is bad.
    static std::shared_ptr<const PetDataSO> Get();

    // The rows as the game passes them around, previews resolved now (none while the picture
    // is not registered).
    std::vector<PetData> Data() const;
    const std::vector<Row>& Rows() const { return _data; }
    // The row of that Index, or null.
    const Row* Find(int index) const;
    // "Prefabs/PetLooks/<Model>" of that Index, or "" when there is no such row.
    std::string LookPath(int index) const;

private:
    std::vector<Row> _data;
};
