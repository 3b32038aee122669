#include "services/platform/AnalyticsIdentity.h"

#include <random>

#include "engine/storage/PlayerPrefs.h"

namespace QuillmoorSDK {

std::string AnalyticsIdentity::RandomId() {
    static std::random_device device;   // urandom on a desktop, crypto.getRandomValues in a browser
    static const char* digits = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (int word = 0; word < 4; ++word) {
        const unsigned bits = device();
        for (int nibble = 0; nibble < 8; ++nibble) id.push_back(digits[(bits >> (4 * nibble)) & 0xF]);
    }
    return id;
}

std::string AnalyticsIdentity::InstallId() {
    if (!engine::PlayerPrefs::IsOpen()) {
        static const std::string processId = RandomId();
        return processId;
    }
    std::string id = engine::PlayerPrefs::GetString(INSTALL_ID_KEY);
    if (id.size() != 32 || id.find_first_not_of("0123456789abcdef") != std::string::npos) {
        id = RandomId();   // first launch (or a damaged value): a new anonymous install
        engine::PlayerPrefs::SetString(INSTALL_ID_KEY, id);
    }
    return id;
}

const char* AnalyticsIdentity::Platform() {
#ifdef __EMSCRIPTEN__
    return "web";
#else
    return "desktop";
#endif
}

}  // namespace QuillmoorSDK
