// OptionSwitchRow: one row of the option-switch table: the id of an option of window 126's menu
// to switch off (0 switches nothing off). A plain value (no Init).
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct OptionSwitchRow
{
    uint8_t optionId;

    bool operator==(const OptionSwitchRow&) const = default;
    bool Equals(const OptionSwitchRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<OptionSwitchRow>& builder);
};
