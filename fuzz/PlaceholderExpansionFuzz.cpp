// Expands arbitrary texts with a resolver of arbitrary values. The input is split at its first
// zero byte pair: before it, the values (UTF-16 units, separated by unit 0xFFFF; a value whose
// first unit is 0xFFFE makes its codes fail), after it the text, starting with a 16-bit start
// position. Code c (taken as unsigned) gets value c mod the number of values; no values: every
// code fails. The expansion must end, and its result can be no longer than the text with every
// three units replaced by the longest value; a hang, a crash or a sanitizer report is a finding.
#include "game/framework/GameFrameworkClasses.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
std::vector<std::u16string> g_Values;

bool ResolveFuzzValue(System::String*& value, int32_t code, int32_t parameter, System::ArrayOf<System::Object*>* args)
{
    if (g_Values.empty())
        return false;
    const std::u16string& chosen = g_Values[static_cast<uint32_t>(code) % g_Values.size()];
    if (!chosen.empty() && chosen[0] == 0xFFFE)
        return false;
    value = System::String::NewUtf16(chosen.data(), static_cast<int32_t>(chosen.size()));
    return true;
}

bool InitializePlaceholderFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("Fuzz Domain"))
        std::abort();
    System::RegisterClassLibrary();
    RegisterGameFrameworkClasses();
    TextUtil::SetValueResolver(&ResolveFuzzValue);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializePlaceholderFuzz();
    (void)initialized;
    if (size > (1u << 16))
        return 0;
    std::vector<char16_t> units(size / 2);
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * 2);
    size_t split = 0;
    while (split < units.size() && units[split] != 0)
        ++split;
    g_Values.clear();
    g_Values.emplace_back();
    size_t longest = 0;
    for (size_t i = 0; i < split; ++i)
    {
        if (units[i] == 0xFFFF)
        {
            g_Values.emplace_back();
            continue;
        }
        g_Values.back().push_back(units[i]);
        longest = std::max(longest, g_Values.back().size());
    }
    if (split == 0)
        g_Values.clear();
    if (split + 1 >= units.size())
        return 0;
    const int32_t start = static_cast<int16_t>(units[split + 1]);
    const char16_t* textUnits = units.data() + split + 2;
    const size_t length = units.size() - split - 2;
    System::String* text = System::String::NewUtf16(textUnits, static_cast<int32_t>(length));
    System::String* expanded = TextUtil::ExpandPlaceholders(text, nullptr, start);
    if (expanded == nullptr || static_cast<size_t>(expanded->GetLength()) > length + (length / 3 + 1) * longest)
        std::abort();
    return 0;
}
