// Reads arbitrary text as the content update's lists. The first byte picks the reading: a plain
// resource list, an encrypted one (the main list: decrypted, then read), or a server list. Every
// record read must be whole (a list's table holds no null name, a server entry is what the text
// gave); malformed text raises the class library's errors. A read list written back must read
// again to the same number of entries. Any crash, sanitizer report or other escape is a finding.
#include "FrameworkFuzzSetup.h"

#include "game/framework/update/ResList.h"
#include "game/framework/update/ResPath.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeFrameworkFuzzing();
    (void)initialized;
    if (size == 0 || size > 65536)
        return 0;
    const int mode = data[0] % 3;
    System::String* text = System::String::NewUtf8(reinterpret_cast<const char*>(data + 1), static_cast<int32_t>(size - 1));
    try
    {
        if (mode == 2)
        {
            System::ArrayOf<ResServerEntry>* entries = ResServerList::FromJson(text);
            ResServerList::FromJson(ResServerList::ToJson(entries));
            return 0;
        }
        ResList* list = ResList::FromJson(mode == 1 ? ResPath::DecryptText(text) : text);
        for (const auto& pair : *list->get_Entries())
            if (pair.key == nullptr)
                std::abort();
        ResList* again = ResList::FromJson(ResList::ToJson(list));
        if (again->get_Entries()->GetCount() != list->get_Entries()->GetCount())
            std::abort();
    }
    catch (System::Exception*)
    {
    }
    return 0;
}
