// Window names and window texts from prefabs: the id in characters 2 to 4 of a window name and
// the text-id marker of a text. The input is UTF-16 units; the first unit picks the case (even:
// a window name, odd: a text). A name parses to a number of at most three characters or raises
// a managed exception; the name made from a parsed id in 0..999 parses back to it. A text comes
// back unchanged unless it is a marker ("@", digits, "@"), which becomes the text of its id (the
// empty text here, no text table being loaded). A crash, a hang, another exception or a
// sanitizer report is a finding.
#include "game/framework/GameFrameworkClasses.h"
#include "game/framework/TextUtil.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WindowShowTask.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
bool InitializeWindowNameFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("Fuzz Domain"))
        std::abort();
    System::RegisterClassLibrary();
    RegisterGameFrameworkClasses();
    return true;
}

void CheckWindowName(System::String* name)
{
    int32_t id = 0;
    try
    {
        id = WindowBase::ParseIdOfName(name);
    }
    catch (System::Exception*)
    {
        return;
    }
    if (id < -99 || id > 999)
        std::abort();
    if (id >= 0 && WindowBase::ParseIdOfName(WindowShowTask::WindowNameOf(id)) != id)
        std::abort();
}

void CheckText(System::String* text)
{
    System::String* result = TextUtil::ResolveTextKey(text);
    const int32_t length = text->GetLength();
    const bool marker = length >= 3 && text->GetChars()[0] == u'@' && text->GetChars()[length - 1] == u'@';
    if (!marker && result != text)
        std::abort();
    if (result == nullptr)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeWindowNameFuzz();
    (void)initialized;
    if (size < 2 || size > 4096)
        return 0;
    std::vector<char16_t> units(size / 2);
    std::memcpy(units.data(), data, units.size() * 2);
    System::String* text = System::String::NewUtf16(units.data() + 1, static_cast<int32_t>(units.size() - 1));
    if ((units[0] & 1) == 0)
        CheckWindowName(text);
    else
        CheckText(text);
    return 0;
}
