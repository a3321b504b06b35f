// LinkKind and LinkInfo: what one clickable link of a shown text means and where its words
// stand in the display text. A LinkInfo is a value record (copied when passed or stored); its
// argument array holds the link's integer values in order, int32 max in the entries its kind
// does not fill. Made by LinkMarkup, kept by LinkText. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

// 0 none, 1 to 9 the nine kinds of link.
enum class LinkKind : uint8_t
{
    None = 0,
    Kind1 = 1,
    Kind2 = 2,
    Kind3 = 3,
    Kind4 = 4,
    Kind5 = 5,
    Kind6 = 6,
    Kind7 = 7,
    Kind8 = 8,
    Kind9 = 9,
};

struct LinkInfo
{
    static constexpr int32_t kArgCount = 10;
    static constexpr int32_t kUnsetArg = 2147483647;

    int32_t index;
    LinkKind kind;
    int32_t start;
    int32_t end;
    System::ArrayOf<int32_t>* args;
    System::String* text;
    bool underlined;

    // Index 0, no kind, start and end 0, a new argument array of int32 max, the empty text,
    // not underlined.
    static LinkInfo Fresh();

    // Field by field: the same argument array, equal texts.
    bool Equals(const LinkInfo& other) const;

    static void RegisterClass(Runtime::ClassBuilder<LinkInfo>& builder);
};
