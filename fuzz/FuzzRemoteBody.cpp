// A remote-configuration answer: read as the configuration object, then every value read the way
// the game reads them (number, flag, text).
#include <string>

#include "FuzzTarget.h"
#include "services/platform/RemoteConfigService.h"

WILDLANE_FUZZ_TARGET(remote_body) {
    std::string error;
    const nlohmann::json values = QuillmoorSDK::ParseRemoteConfigBody(std::string(FuzzText(data, size)), "fuzz", error);
    if (values.is_discarded()) return 0;
    for (auto& [key, value] : values.items()) {
        if (value.is_number()) (void)value.get<double>();
        else if (value.is_string()) (void)value.get_ref<const std::string&>();
        else (void)value.dump();
    }
    return 0;
}
