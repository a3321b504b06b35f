// The device identifier (asked for once), the network-address choice over the interfaces, MD5
// texts, padded numbers and the account-text parsing.
#include "game/ui/SystemUtil.h"

#include "engine/scripting/bindings/ScriptHostServices.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

namespace
{
// The count is a global because the callback is a plain function without arguments; the test sets
// it to zero before use.
int g_IdentifierAsks = 0;
std::string CountingIdentifier()
{
    ++g_IdentifierAsks;
    return "6D92078A-8246-4BA4-AE5B-76104861E7DC";
}

std::string Text(System::String* text)
{
    return System::String::ToUtf8(text);
}

class SystemUtilTest : public SceneTest
{
};
} // namespace

TEST_F(SystemUtilTest, DeviceIdIsAskedForOncePerRun)
{
    // This object lives in the test's own frame, so its registration is withdrawn before the test
    // returns.
    Scripting::Bindings::ScriptHostServices services;
    services.advertisingIdentifier = &CountingIdentifier;
    Scripting::Bindings::SetScriptHostServices(&services);
    // Drops an identifier kept from an earlier test; with one still loaded, the callback would not
    // be asked and the count would stay 0.
    SystemUtil::ResetDeviceId();
    g_IdentifierAsks = 0;
    EXPECT_EQ(Text(SystemUtil::GetDeviceId()), "6D92078A-8246-4BA4-AE5B-76104861E7DC");
    EXPECT_EQ(Text(SystemUtil::GetDeviceId()), "6D92078A-8246-4BA4-AE5B-76104861E7DC");
    EXPECT_EQ(g_IdentifierAsks, 1);
    EXPECT_TRUE(SystemUtil::IsDeviceIdLoaded());
    Scripting::Bindings::SetScriptHostServices(nullptr);
    SystemUtil::ResetDeviceId();
}

TEST(SystemUtilNetworkTest, TheFirstPlainEthernetAddressWinsOverTheMarkedOne)
{
    using Info = SystemUtil::NetworkInterfaceInfo;
    struct Case
    {
        const char* name;
        std::vector<Info> interfaces;
        const char* expected;
    };
    // Types 6 and 117 both count as Ethernet here, and names containing "en0" are the marked ones.
    // In the first row AA0000000001 is a mere fallback, eth1 then wins, and eth2 no longer
    // replaces it. Among marked entries the later one replaces the earlier, so xen0 beats en0.
    // With no usable entry the default address is the answer.
    const Case cases[] = {
        {"plain first", {{"en0", 6, "AA0000000001"}, {"eth1", 6, "BB0000000002"}, {"eth2", 117, "CC"}}, "BB0000000002"},
        {"marked only, the last", {{"en0", 6, "AA01"}, {"xen0", 117, "AA02"}}, "AA02"},
        {"other types and empty addresses skipped",
         {{"lo", 24, "00"}, {"eth0", 6, ""}, {"wlan0", 71, "DD"}},
         SystemUtil::kDefaultAddress},
        {"none", {}, SystemUtil::kDefaultAddress},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemUtil::ChooseNetworkAddress(c.interfaces), c.expected) << c.name;

    // The machine's own list: loopback is no Ethernet; whatever is found is upper-case hex.
    for (const Info& entry : SystemUtil::ListNetworkInterfaces())
    {
        // Not every machine names its loopback "lo", so the type is checked just where that name
        // turns up.
        if (entry.name == "lo")
        {
            EXPECT_NE(entry.type, SystemUtil::kEthernetType);
        }
        // An empty address passes too, since the search finds no foreign character in it.
        EXPECT_EQ(entry.physicalAddress.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
    SystemUtil::ResetDeviceId();
    // Picking an address fills the stored identifier but leaves the loaded flag unset; the two are
    // separate pieces of state, and the reset clears up for later tests.
    SystemUtil::PickNetworkAddress();
    EXPECT_FALSE(Text(SystemUtil::GetStoredDeviceId()).empty());
    EXPECT_FALSE(SystemUtil::IsDeviceIdLoaded());
    SystemUtil::ResetDeviceId();
}

TEST(SystemUtilTextTest, DigestsAndNumbers)
{
    EXPECT_EQ(Text(SystemUtil::Md5HexOfText(SceneText("abc"))), "900150983CD24FB0D6963F7D28E17F72");
    // Empty text is not refused: this is the MD5 of zero bytes.
    EXPECT_EQ(Text(SystemUtil::Md5HexOfText(SceneText(""))), "D41D8CD98F00B204E9800998ECF8427E");
    // Non-ASCII text is digested as UTF-8 without a byte-order mark.
    EXPECT_EQ(Text(SystemUtil::Md5Hex(SystemUtil::Utf8Bytes(SceneText("\xc3\xa9")))),
              Text(SystemUtil::Md5HexOfText(SceneText("\xc3\xa9"))));
    // One character, two bytes in UTF-8; a byte-order mark would make it five.
    EXPECT_EQ(SystemUtil::Utf8Bytes(SceneText("\xc3\xa9"))->GetLength(), 2);
    EXPECT_EQ(Text(SystemUtil::DefaultEncodingText(SystemUtil::DefaultEncodingBytes(SceneText("h\xc3\xa9")))),
              "h\xc3\xa9");

    struct Pad
    {
        int32_t value;
        int32_t width;
        const char* expected;
    };
    // Zeros go in front of the finished text and the minus sign counts as a character, so -5 at
    // width 3 gets one zero and becomes "0-5". A number longer than the width is not cut.
    const Pad pads[] = {{7, 3, "007"}, {1234, 3, "1234"}, {0, 0, "0"}, {-5, 3, "0-5"}};
    for (const Pad& p : pads)
        EXPECT_EQ(Text(SystemUtil::PadNumber(p.value, p.width)), p.expected) << p.value;
    // The appended number is padded to five digits.
    EXPECT_EQ(Text(SystemUtil::AppendNumber(SceneText("S"), 42)), "S00042");

    struct Parse
    {
        const char* text;
        int32_t expected;
    };
    // The whole text must be a number: "12x" gives 0, not 12, though blanks around it are
    // accepted. 2147483648 is one above the int32_t maximum and gives 0 instead of wrapping. A
    // caller therefore cannot tell a failure from a real 0.
    const Parse parses[] = {{"12x", 0}, {"-5", -5}, {"", 0}, {"2147483648", 0}, {" 8 ", 8}};
    for (const Parse& p : parses)
        EXPECT_EQ(SystemUtil::ParseInt(SceneText(p.text)), p.expected) << p.text;
    EXPECT_EQ(SystemUtil::ParseInt(nullptr), 0);
}

TEST(SystemUtilTextTest, SlicesAndAccountTexts)
{
    EXPECT_EQ(Text(SystemUtil::FirstEight(SceneText("ABCDEFGHIJ"))), "ABCDEFGH");
    // Managed exceptions are thrown as pointers, so the expected type needs its asterisk.
    // FirstEight demands eight characters, while LastChars returns a shorter text whole.
    EXPECT_THROW(SystemUtil::FirstEight(SceneText("ABC")), System::ArgumentOutOfRangeException*);
    EXPECT_EQ(Text(SystemUtil::LastChars(SceneText("abc"), 5)), "abc");
    EXPECT_EQ(Text(SystemUtil::LastChars(SceneText("abcdef"), 2)), "ef");

    struct Account
    {
        const char* text;
        int32_t number;
        const char* name;
    };
    // The number is what follows the leading letter, parsed as a whole: "a12" gives 12, but "k7z"
    // leaves "7z" and gives 0. The name is the part between the first at sign and the next one or
    // the end, in lower case, so "x@Name@more" gives "name". Without an at sign the results are 0
    // and an empty name.
    const Account accounts[] = {
        {"a12@Hero", 12, "hero"},
        {"noat", 0, ""},
        {"x@Name@more", 0, "name"},
        {"k7z@N", 0, "n"},
        // Nothing before the at sign: no number, not a failure.
        {"@Solo", 0, "solo"},
    };
    for (const Account& a : accounts)
    {
        EXPECT_EQ(SystemUtil::AccountNumber(SceneText(a.text)), a.number) << a.text;
        EXPECT_EQ(Text(SystemUtil::AccountName(SceneText(a.text))), a.name) << a.text;
    }
}
