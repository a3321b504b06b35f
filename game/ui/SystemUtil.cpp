#include "game/ui/SystemUtil.h"

#include "engine/scripting/api/core/SystemInfo.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/Security/Cryptography/MD5.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/Text/Encoding.h"
#include "platform/runtime/Throw.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if_arp.h>
#include <sys/socket.h>

#include <cctype>

namespace
{
// The cached identifier, kept alive by a strong handle (static storage is not scanned).
uint32_t s_DeviceId = 0;
bool s_DeviceIdLoaded = false;

void StoreDeviceId(System::String* id)
{
    Runtime::GCHandle::Free(s_DeviceId);
    s_DeviceId = Runtime::GCHandle::New(id != nullptr ? id : System::String::GetEmpty());
}

System::String* PadLeft(System::String* text, int32_t width)
{
    const int32_t length = text->GetLength();
    if (width <= length)
        return text;
    System::String* padded = System::String::NewUninitialized(width);
    char16_t* units = padded->GetCharsForInit();
    const int32_t pad = width - length;
    for (int32_t i = 0; i < pad; ++i)
        units[i] = u'0';
    for (int32_t i = 0; i < length; ++i)
        units[pad + i] = text->GetChars()[i];
    return padded;
}

std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Upper-case hexadecimal, two digits a byte.
void AppendHex(std::string& out, uint8_t byte)
{
    static const char kHex[] = "0123456789ABCDEF";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

System::String* Checked(System::String* text)
{
    if (text == nullptr)
        Runtime::ThrowNullReference();
    return text;
}

System::ArrayOf<System::String*>* SplitAtSign(System::String* text)
{
    const char16_t at = u'@';
    return System::StringFormatter::Split(text, &at, 1);
}
} // namespace

System::String* SystemUtil::GetDeviceId()
{
    if (!s_DeviceIdLoaded)
    {
        StoreDeviceId(NuvraEngine::iOS::Device::get_advertisingIdentifier());
        s_DeviceIdLoaded = true;
    }
    return static_cast<System::String*>(Runtime::GCHandle::GetTarget(s_DeviceId));
}

System::String* SystemUtil::GetStoredDeviceId()
{
    return static_cast<System::String*>(Runtime::GCHandle::GetTarget(s_DeviceId));
}

void SystemUtil::ResetDeviceId()
{
    Runtime::GCHandle::Free(s_DeviceId);
    s_DeviceId = 0;
    s_DeviceIdLoaded = false;
}

bool SystemUtil::IsDeviceIdLoaded()
{
    return s_DeviceIdLoaded;
}

std::string SystemUtil::ChooseNetworkAddress(const std::vector<NetworkInterfaceInfo>& interfaces)
{
    std::string preferred;
    std::string first;
    bool firstTaken = false;
    for (const NetworkInterfaceInfo& entry : interfaces)
    {
        if (entry.physicalAddress.empty() || (entry.type != kEthernetType && entry.type != kGigabitEthernetType))
            continue;
        if (UpperCase(entry.name).find(kPreferredInterfaceMarker) != std::string::npos)
        {
            preferred = entry.physicalAddress;
        }
        else if (!firstTaken)
        {
            first = entry.physicalAddress;
            firstTaken = true;
        }
    }
    if (!first.empty())
        return first;
    if (!preferred.empty())
        return preferred;
    return kDefaultAddress;
}

std::vector<SystemUtil::NetworkInterfaceInfo> SystemUtil::ListNetworkInterfaces()
{
    std::vector<NetworkInterfaceInfo> interfaces;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return interfaces;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET || entry->ifa_name == nullptr)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        NetworkInterfaceInfo info;
        info.name = entry->ifa_name;
        info.type = link->sll_hatype == ARPHRD_ETHER ? kEthernetType : 0;
        const int32_t length = link->sll_halen <= sizeof(link->sll_addr) ? link->sll_halen : 0;
        for (int32_t i = 0; i < length; ++i)
            AppendHex(info.physicalAddress, link->sll_addr[i]);
        interfaces.push_back(std::move(info));
    }
    freeifaddrs(list);
    return interfaces;
}

void SystemUtil::PickNetworkAddress()
{
    StoreDeviceId(System::String::NewUtf8(ChooseNetworkAddress(ListNetworkInterfaces()).c_str()));
}

System::String* SystemUtil::PadNumber(int32_t value, int32_t width)
{
    return PadLeft(System::Number::ToString(value), width);
}

System::ArrayOf<uint8_t>* SystemUtil::DefaultEncodingBytes(System::String* text)
{
    return System::Text::Encoding::get_UTF8()->GetBytes(text);
}

System::ArrayOf<uint8_t>* SystemUtil::Utf8Bytes(System::String* text)
{
    return System::Text::Encoding::get_UTF8()->GetBytes(text);
}

System::String* SystemUtil::DefaultEncodingText(System::ArrayOf<uint8_t>* bytes)
{
    return System::Text::Encoding::get_UTF8()->GetString(bytes);
}

System::String* SystemUtil::Md5Hex(System::ArrayOf<uint8_t>* bytes)
{
    System::ArrayOf<uint8_t>* digest = System::Security::Cryptography::MD5::Create()->ComputeHash(bytes);
    std::string text;
    for (int32_t i = 0; i < digest->GetLength(); ++i)
        AppendHex(text, digest->At(i));
    return PadLeft(System::String::NewUtf8(text.c_str()), 32);
}

System::String* SystemUtil::Md5HexOfText(System::String* text)
{
    return Md5Hex(Utf8Bytes(text));
}

System::String* SystemUtil::FirstEight(System::String* text)
{
    return Checked(text)->Substring(0, 8);
}

System::String* SystemUtil::LastChars(System::String* text, int32_t count)
{
    const int32_t length = Checked(text)->GetLength();
    if (length < count)
        return text;
    return text->Substring(length - count, count);
}

int32_t SystemUtil::ParseInt(System::String* text)
{
    int32_t value = 0;
    if (text == nullptr || !System::Number::TryParseInt32(text, value))
        return 0;
    return value;
}

System::String* SystemUtil::AppendNumber(System::String* text, int32_t value)
{
    return System::String::Concat(text, PadNumber(value, 5));
}

int32_t SystemUtil::AccountNumber(System::String* text)
{
    System::ArrayOf<System::String*>* parts = SplitAtSign(Checked(text));
    if (parts->GetLength() < 2)
        return 0;
    System::String* prefix = parts->At(0);
    // No letter before the number: nothing to parse (and nothing to drop).
    if (prefix->GetLength() == 0)
        return 0;
    return ParseInt(prefix->Substring(1, prefix->GetLength() - 1));
}

System::String* SystemUtil::AccountName(System::String* text)
{
    System::ArrayOf<System::String*>* parts = SplitAtSign(Checked(text));
    if (parts->GetLength() < 2)
        return System::String::GetEmpty();
    return System::StringFormatter::ToLowerInvariant(parts->At(1));
}
