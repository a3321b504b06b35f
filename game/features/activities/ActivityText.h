// FormatActivityText: the text of a text id formatted with the given values (each boxed as its
// own type), as window 88's pages write their labels.
#pragma once

#include "game/framework/TextUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

template <class... T>
System::String* FormatActivityText(uint32_t textId, T... values)
{
    auto* args = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(sizeof...(T)));
    int32_t at = 0;
    ((args->At(at++) = Runtime::Box(values)), ...);
    return TextUtil::GetFormattedText(textId, args);
}
