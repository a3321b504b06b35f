#include "engine/scripting/InternalCallRegistration.h"

#include "engine/scripting/KeptInternalCallNames.h"
#include "platform/runtime/InternalCallTable.h"
#include "platform/runtime/Throw.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>

namespace
{
// kStandIns is indexed by positions in the kept-name table, so this must not be smaller than
// GetKeptInternalCallCount().
constexpr int32_t kKeptCount = 777;

// Splits the name at "::" and skips both colons: "A.B::C" gives class "A.B" and method "C".
[[noreturn]] void RaiseUnresolved(int32_t index)
{
    const std::string name = GetKeptInternalCallName(index);
    const size_t separator = name.find("::");
    Runtime::ThrowMissingMethod(name.substr(0, separator).c_str(), name.substr(separator + 2).c_str());
}

// One stand-in per kept name, so that the raised error names the call. Called through the
// script side's function pointer type; it reads no arguments.
template <int32_t I>
void UnresolvedInternalCall()
{
    RaiseUnresolved(I);
}

using StandIn = void (*)();

template <int32_t... I>
constexpr auto MakeStandIns(std::integer_sequence<int32_t, I...>)
{
    return std::array<StandIn, sizeof...(I)>{&UnresolvedInternalCall<I>...};
}
} // namespace

namespace
{
const std::array<StandIn, kKeptCount> kStandIns = MakeStandIns(std::make_integer_sequence<int32_t, kKeptCount>{});
} // namespace

void RegisterInternalCall(const char* name, const void* function)
{
    Runtime::InternalCallTable::Add(name, function);
}

const void* ResolveInternalCall(const char* name)
{
    return Runtime::InternalCallTable::Resolve(name);
}

void RegisterKeptInternalCalls()
{
    for (int32_t i = 0; i < GetKeptInternalCallCount(); ++i)
    {
        // A subsystem that registered its function first keeps it.
        if (Runtime::InternalCallTable::Resolve(GetKeptInternalCallName(i)) == nullptr)
            RegisterInternalCall(GetKeptInternalCallName(i), reinterpret_cast<const void*>(kStandIns[i]));
    }
}

bool IsKeptInternalCallResolved(int32_t index)
{
    const char* name = GetKeptInternalCallName(index);
    // An index without a name counts as unresolved, before kStandIns is touched.
    if (name == nullptr)
        return false;
    const void* function = Runtime::InternalCallTable::Resolve(name);
    return function != nullptr && function != reinterpret_cast<const void*>(kStandIns[index]);
}

std::vector<const char*> GetUnresolvedKeptInternalCalls()
{
    std::vector<const char*> names;
    for (int32_t i = 0; i < GetKeptInternalCallCount(); ++i)
    {
        if (!IsKeptInternalCallResolved(i))
            names.push_back(GetKeptInternalCallName(i));
    }
    return names;
}
