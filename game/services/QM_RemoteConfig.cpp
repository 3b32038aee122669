#include "services/QM_RemoteConfig.h"

#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"

namespace QuillmoorSDK {

void QM_RemoteConfig::RegisterLoader() {
    engine::Resources::RegisterLoader<QM_RemoteConfig>(
        PATH, "remoteconfig/RemoteConfigData.json", [](const std::string&, engine::JsonReader& reader) {
            QM_RemoteConfig asset;
            for (engine::JsonReader& row : reader.Array("data")) {
                RemoteConfigData d;
                d.VariableName = row.String("VariableName");
                d.Type = row["Type"].Json().is_number()
                             ? static_cast<DATA_TYPE>(row.Int("Type"))
                             : row.Enum<DATA_TYPE>("Type", {{"NUMBER", DATA_TYPE::NUMBER}, {"BOOLEAN", DATA_TYPE::BOOLEAN}, {"STRING", DATA_TYPE::STRING}});
                d.DefaultValue = row.String("DefaultValue");
                if (d.Type == DATA_TYPE::NUMBER) {
                    // A number's default must be a decimal integer: the getters parse it on every read.
                    size_t used = 0;
                    bool ok = !d.DefaultValue.empty();
                    try {
                        (void)std::stoi(d.DefaultValue, &used);
                        ok = ok && used == d.DefaultValue.size();
                    } catch (...) {
                        ok = false;
                    }
                    if (!ok) throw engine::AssetError(row["DefaultValue"].FieldPath(), "\"" + d.DefaultValue + "\" is not a decimal integer");
                }
                asset._data.push_back(std::move(d));
            }
            return asset;
        });
}

}  // namespace QuillmoorSDK
