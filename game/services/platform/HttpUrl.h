// An http(s)://host[:port][/path] address split into its parts: the local remote-configuration
// and analytics services talk HTTP to one. Anything else (another scheme, no host, a port that is
// not 1-65535) does not parse.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace QuillmoorSDK {

struct HttpUrl {
    std::string scheme;   // "http" or "https"
    std::string host;
    int port = 0;         // the scheme's default (80, 443) when the address gives none
    std::string path;     // "/" when the address gives none

    std::string Origin() const;   // scheme://host:port, what an HTTP client connects to
    static std::optional<HttpUrl> Parse(std::string_view url);
};

}  // namespace QuillmoorSDK
