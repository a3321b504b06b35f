// SystemUtil: the small services of the game's login, sharing and display code: the device
// identifier (the advertising identifier, asked for once per run), text encodings, MD5 digests
// as 32 upper-case hexadecimal digits, zero-padded numbers, and account texts of the form
// prefix letter, number, '@', name.
//
// PickNetworkAddress stores a device identifier from the network interfaces instead (without
// marking it loaded, so GetDeviceId still asks the platform once): among the
// Ethernet ones (interface types 6 and 117) that have a physical address, the first whose
// upper-cased name does not contain kPreferredInterfaceMarker wins; else the last one whose name
// does; else kDefaultAddress. Addresses are the hardware bytes in upper-case hexadecimal without
// separators. The platform's default text encoding is UTF-8 here.
//
// Managed failures are those of the class library: a null text raises NullReferenceException
// (ArgumentNullException for the encodings and digests), a FirstEight text shorter than 8
// ArgumentOutOfRangeException. ParseInt takes what Int32.TryParse takes (surrounding white space
// allowed). Lower-casing follows the invariant rules of the class library. An account text
// whose part before '@' is empty has no number: 0. Class-wide state, main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace System
{
class String;
}

class SystemUtil
{
public:
    static constexpr const char* kPreferredInterfaceMarker = "EN0";
    static constexpr const char* kDefaultAddress = "000000000000";
    static constexpr int32_t kEthernetType = 6;
    static constexpr int32_t kGigabitEthernetType = 117;

    // One network interface as the platform lists it.
    struct NetworkInterfaceInfo
    {
        std::string name;
        int32_t type;
        std::string physicalAddress;
    };

    static System::String* GetDeviceId();
    static void PickNetworkAddress();
    // The address PickNetworkAddress takes from a list of interfaces.
    static std::string ChooseNetworkAddress(const std::vector<NetworkInterfaceInfo>& interfaces);
    // The device's interfaces (getifaddrs): link-layer entries, Ethernet hardware as type 6.
    static std::vector<NetworkInterfaceInfo> ListNetworkInterfaces();

    static System::String* PadNumber(int32_t value, int32_t width);
    static System::ArrayOf<uint8_t>* DefaultEncodingBytes(System::String* text);
    static System::ArrayOf<uint8_t>* Utf8Bytes(System::String* text);
    static System::String* DefaultEncodingText(System::ArrayOf<uint8_t>* bytes);
    static System::String* Md5Hex(System::ArrayOf<uint8_t>* bytes);
    static System::String* Md5HexOfText(System::String* text);
    static System::String* FirstEight(System::String* text);
    static System::String* LastChars(System::String* text, int32_t count);
    static int32_t ParseInt(System::String* text);
    static System::String* AppendNumber(System::String* text, int32_t value);
    static int32_t AccountNumber(System::String* text);
    static System::String* AccountName(System::String* text);

    // The stored identifier as it is, without asking the platform (null before any is stored).
    static System::String* GetStoredDeviceId();
    // Forgets the cached identifier (tests; a new run).
    static void ResetDeviceId();
    static bool IsDeviceIdLoaded();
};
