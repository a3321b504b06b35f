#include "platform/runtime/System/Globalization/CultureInfo.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <mutex>

namespace System::Globalization
{
namespace
{
// Cultures live for the process: the table is static data, which the collector scans.
constexpr int kMaxCultures = 32;
CultureInfo* s_Cultures[kMaxCultures];
int s_CultureCount = 0;
std::mutex s_CultureLock;
// Current cultures are always entries of s_Cultures, so the thread-local pointer needs no root.
thread_local CultureInfo* t_CurrentCulture = nullptr;

bool WritesDecimalComma(const char* name)
{
    static const char* const kLanguages[] = {"de", "fr", "es", "it", "pt", "ru", "nl", "pl", "tr", "sv", "da", "fi", "nb"};
    for (const char* language : kLanguages)
        if (std::strncmp(name, language, 2) == 0 && (name[2] == '\0' || name[2] == '-'))
            return true;
    return false;
}
} // namespace

CultureInfo* CultureInfo::GetInvariantCulture()
{
    return GetCultureInfo("");
}

CultureInfo* CultureInfo::GetCultureInfo(const char* name)
{
    if (name == nullptr)
        name = "";
    std::lock_guard<std::mutex> lock(s_CultureLock);
    for (int i = 0; i < s_CultureCount; ++i)
        if (s_Cultures[i]->GetName()->EqualsAscii(name))
            return s_Cultures[i];
    const bool comma = WritesDecimalComma(name);
    CultureInfo* culture = Runtime::New<CultureInfo>(String::NewUtf8(name), comma ? u',' : u'.', comma ? u'.' : u',');
    if (s_CultureCount < kMaxCultures)
        s_Cultures[s_CultureCount++] = culture;
    return culture;
}

CultureInfo* CultureInfo::GetCurrentCulture()
{
    if (t_CurrentCulture == nullptr)
        return GetInvariantCulture();
    return t_CurrentCulture;
}

void CultureInfo::SetCurrentCulture(CultureInfo* culture)
{
    // Only table entries are kept per thread (see above); others fall back to their name's entry.
    t_CurrentCulture = culture == nullptr ? nullptr : GetCultureInfo(culture->GetName()->ToUtf8().c_str());
}
} // namespace System::Globalization
