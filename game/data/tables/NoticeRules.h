// NoticeRules: the notice a server value asks for (group 2, subtype 32): nothing when the low 16
// bits are 0; otherwise the notice text row of the upper 16 bits, nothing when it has no row (id
// 0); else its display text (floating text of kind 7) and its parameter. Static; main thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

class DataMgr;

class NoticeRules
{
public:
    static constexpr int32_t kFloatingTextKind = 7;

    // NullReferenceException when the notice table is not stored (and the low bits are set).
    static bool TryGetNotice(const DataMgr& data, uint32_t value, System::String*& text, uint16_t& parameter);
};
