#include "platform/runtime/System/Net/WebAddress.h"

#include <gtest/gtest.h>

namespace
{
struct WebAddressCase
{
    const char* url;
    bool withoutHost;
};

// Hostless web addresses are the ones a transfer would resolve a path segment of as a host.
constexpr WebAddressCase kWebAddressCases[] = {
    {"https:///iOS_B/v1/tables/list.txt", true},
    {"HTTP:///folder", true},
    {"http://", true},
    {"https:", true},
    {"http:/folder/file", true},
    {"https://?query", true},
    {"https://127.0.0.1:8080/v1/list.txt", false},
    {"http://localhost/", false},
    {"HTTPS://content.example.test/a", false},
    {"file:///tmp/bundle.assetbundle", false},
    {"ftp:///file", false},
    {"", false},
};

TEST(WebAddress, HttpAddressesWithoutAHostAreFound)
{
    for (const WebAddressCase& entry : kWebAddressCases)
        EXPECT_EQ(System::Net::IsWebAddressWithoutHost(entry.url), entry.withoutHost) << entry.url;
}
} // namespace
