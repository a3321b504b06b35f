// TableLineView: one display line that feature windows build from an item pack row: its place
// in the window list, the pack's first four (item id, count) entries, three texts and a byte.
// TextLineView: a kind byte, a value and a line text of at most 100 characters; TextLineKind
// names its kinds. Plain values; Init allocates the entries and sets the texts empty.
#pragma once

#include "game/data/records/ItemPackRow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct TableLineView
{
    static constexpr int32_t kEntryCount = 4;

    uint8_t index;
    System::ArrayOf<ItemCountEntry>* entries;
    System::String* text1;
    System::String* text2;
    System::String* text3;
    uint8_t value6;

    // Numbers 0, four zeroed entries, the three texts empty.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<TableLineView>& builder);
};

struct TextLineView
{
    static constexpr int32_t kTextLength = 100;

    uint8_t kind;
    uint32_t value;
    System::String* text;

    // kind and value 0, the text empty.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<TextLineView>& builder);
};

enum class TextLineKind : uint8_t
{
    Plain = 0,
    Title = 1,
    Value = 2,
    Item = 3,
    Notice = 4,
    Separator = 5,
};
