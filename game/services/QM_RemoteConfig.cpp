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
                    if (row.Has("Min")) d.Min = row.Double("Min");
                    if (row.Has("Max")) d.Max = row.Double("Max");
                    if (d.Min && d.Max && *d.Min > *d.Max) row["Max"].Fail("is below Min");
                    if (!d.InRange(std::stod(d.DefaultValue))) row["DefaultValue"].Fail("\"" + d.DefaultValue + "\" is outside [Min, Max]");
                } else if (row.Has("Min") || row.Has("Max")) {
                    row.Fail("Min and Max are for NUMBER values only");
                }
                asset._data.push_back(std::move(d));
            }
            return asset;
        });
}

}  // namespace QuillmoorSDK
