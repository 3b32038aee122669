/*
 * Splits an address from left to right: scheme, then authority up to the first slash, then path,
 * with the port taken from the authority. Parse returns nullopt at the first part that does not
 * fit.
 */
#include "services/platform/HttpUrl.h"

#include <charconv>

namespace QuillmoorSDK {

std::string HttpUrl::Origin() const { return scheme + "://" + host + ":" + std::to_string(port); }

std::optional<HttpUrl> HttpUrl::Parse(std::string_view url) {
    HttpUrl out;
    for (std::string_view scheme : {"http", "https"}) {
        if (url.size() > scheme.size() + 3 && url.substr(0, scheme.size()) == scheme && url.substr(scheme.size(), 3) == "://") {
            out.scheme = scheme;
            url.remove_prefix(scheme.size() + 3);
            break;
        }
    }
    if (out.scheme.empty()) return std::nullopt;
    const size_t slash = url.find('/');
    const std::string_view authority = url.substr(0, slash);
    out.path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    const size_t colon = authority.find(':');
    out.host = std::string(authority.substr(0, colon));
    if (out.host.empty()) return std::nullopt;
    out.port = out.scheme == "https" ? 443 : 80;
    if (colon != std::string_view::npos) {
        const std::string_view digits = authority.substr(colon + 1);
        int port = 0;
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // The whole text must be a number: "80x" stops before the end, an empty port has no
        // digits, and 70000 is out of range.
        if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() || port < 1 || port > 65535)
            return std::nullopt;
        out.port = port;
    }
    return out;
}

}  // namespace QuillmoorSDK
