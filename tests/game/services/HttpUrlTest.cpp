// The address form the local services accept for remote configuration and analytics uploads.
#include <gtest/gtest.h>

#include "services/platform/HttpUrl.h"

using QuillmoorSDK::HttpUrl;

// Each row gives an address, whether it parses, and the origin and path expected of it. The origin
// always carries a port, 80 for http and 443 for https when the address names none, and a missing
// path becomes "/". A query stays in the path. Ports 0 and 65536 mark the two ends just outside
// the accepted range.
TEST(HttpUrlTest, SplitsHttpAddressesAndRefusesEverythingElse) {
    struct Row {
        const char* url;
        bool ok;
        const char* origin;
        const char* path;
    };
    const Row rows[] = {
        {"http://127.0.0.1:8080/events", true, "http://127.0.0.1:8080", "/events"},
        {"https://config.example.org", true, "https://config.example.org:443", "/"},
        {"http://host/a/b?c=1", true, "http://host:80", "/a/b?c=1"},
        {"ftp://host/file", false, "", ""},
        {"http://", false, "", ""},
        {"http://:80/x", false, "", ""},
        {"http://host:0/", false, "", ""},
        {"http://host:65536/", false, "", ""},
        {"http://host:80a/", false, "", ""},
        {"http://host:/", false, "", ""},
        {"host:80/path", false, "", ""},
    };
    for (const Row& r : rows) {
        const auto url = HttpUrl::Parse(r.url);
        ASSERT_EQ(url.has_value(), r.ok) << r.url;
        // Refused rows end here, since there is no value to read.
        if (!url) continue;
        EXPECT_EQ(url->Origin(), r.origin) << r.url;
        EXPECT_EQ(url->path, r.path) << r.url;
    }
}
