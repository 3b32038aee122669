/*
 * Makes 32-digit hex ids from the system's random device and keeps one in the saved store as the
 * install id, replacing a stored value that does not have that form.
 */
#include "services/platform/AnalyticsIdentity.h"

#include <random>

#include "core/SavedData.h"

namespace QuillmoorSDK {

std::string AnalyticsIdentity::RandomId() {
    static std::random_device device;   // urandom on a desktop, crypto.getRandomValues in a browser
    static const char* digits = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (int word = 0; word < 4; ++word) {
        const unsigned bits = device();
        // Lowest nibble first: 0x1234ABCD is appended as "dcba4321".
        for (int nibble = 0; nibble < 8; ++nibble) id.push_back(digits[(bits >> (4 * nibble)) & 0xF]);
    }
    return id;
}

std::string AnalyticsIdentity::InstallId() {
    if (!SavedData::IsOpen()) {
        // Not written to the store: calls made once it is open use the saved id, which differs
        // from this one.
        static const std::string processId = RandomId();
        return processId;
    }
    std::string id = SavedData::GetText(SavedKeys::ANALYTICS_INSTALL_ID);
    if (id.size() != 32 || id.find_first_not_of("0123456789abcdef") != std::string::npos) {
        id = RandomId();   // first launch (or a damaged value): a new anonymous install
        SavedData::SetText(SavedKeys::ANALYTICS_INSTALL_ID, id);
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
