// MD5 (RFC 1321) of a byte string, for the consent form's test-device id. Not for security:
// the id is the hash the ad network's console shows, nothing more.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace QuillmoorSDK {

std::array<uint8_t, 16> Md5(std::string_view bytes);

}  // namespace QuillmoorSDK
