// The declaration asset of remote values ("RemoteConfig/RemoteConfigData"): which keys exist,
// their type and the value used while nothing was fetched.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class JsonReader;
}

namespace QuillmoorSDK {

enum class DATA_TYPE : int { NUMBER = 0, BOOLEAN = 1, STRING = 2 };

struct RemoteConfigData {
    std::string VariableName;
    DATA_TYPE Type = DATA_TYPE::NUMBER;
    std::string DefaultValue;
    // Numbers only: a fetched value below Min means nothing and is refused (the stored value
    // stays); one above Max is used as Max (FirebaseManager::CopyIntoStore).
    std::optional<double> Min, Max;
    bool InRange(double v) const { return v == v && (!Min || v >= *Min) && (!Max || v <= *Max); }   // NaN is out
};

class QM_RemoteConfig {
public:
    static constexpr const char* PATH = "RemoteConfig/RemoteConfigData";
    static constexpr const char* FILE = "remoteconfig/RemoteConfigData.json";
    static constexpr size_t MAX_NAME_CHARS = 64, MAX_VALUE_CHARS = 1024;
    const std::vector<RemoteConfigData>& Data() const { return _data; }

    // Registers the asset's loader with the resources (assets/remoteconfig/RemoteConfigData.json).
    static void RegisterLoader();
    // The reader the loader and check-content share: "data", rows of VariableName (lower-case
    // letters, digits, _; once each), Type (NUMBER, BOOLEAN, STRING) and DefaultValue (a string:
    // a decimal integer within [Min, Max] for a NUMBER, which must declare both; true or false for
    // a BOOLEAN). Unknown keys are refused; throws engine::AssetError naming the field.
    static QM_RemoteConfig FromJson(const engine::JsonReader& reader);

private:
    std::vector<RemoteConfigData> _data;   // declaration order
};

}  // namespace QuillmoorSDK
