// PagePanelRow: one data-driven panel page, keyed by its page byte: a title text id, a few
// values and six fixed lists of entries (20 text, 30 label, 8 option, 5 image, 1 title and 5
// link entries). Every entry ends with its PanelElementEntry element part (a text, an id, a
// kind and four integers), which the table file carries after the entry's own values. Plain
// values; Init allocates the six lists with every entry after its Init (texts empty, numbers 0).
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct PanelElementEntry
{
    System::String* text;
    uint16_t id;
    uint8_t kind;
    int32_t value1;
    int32_t value2;
    int32_t value3;
    int32_t value4;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<PanelElementEntry>& builder);
};

struct PageTextEntry
{
    uint32_t textId;
    PanelElementEntry element;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<PageTextEntry>& builder);
};

struct PageLabelEntry
{
    System::String* text;
    uint8_t value;
    PanelElementEntry element;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<PageLabelEntry>& builder);
};

struct PageOptionEntry
{
    System::String* text;
    uint8_t value;
    PanelElementEntry element;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<PageOptionEntry>& builder);
};

struct PageImageEntry
{
    System::String* text;
    PanelElementEntry element;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<PageImageEntry>& builder);
};

struct PageTitleEntry
{
    System::String* text;
    PanelElementEntry element;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<PageTitleEntry>& builder);
};

struct PageLinkEntry
{
    uint32_t value1;
    System::String* text;
    uint8_t value;
    PanelElementEntry element;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<PageLinkEntry>& builder);
};

struct PagePanelRow
{
    static constexpr int32_t kTextEntryCount = 20;
    static constexpr int32_t kLabelEntryCount = 30;
    static constexpr int32_t kOptionEntryCount = 8;
    static constexpr int32_t kImageEntryCount = 5;
    static constexpr int32_t kTitleEntryCount = 1;
    static constexpr int32_t kLinkEntryCount = 5;

    uint8_t id;
    uint8_t value2;
    uint16_t value3;
    uint32_t titleText;
    uint8_t value5;
    System::ArrayOf<PageTextEntry>* textEntries;
    System::ArrayOf<PageLabelEntry>* labelEntries;
    System::ArrayOf<PageOptionEntry>* optionEntries;
    System::ArrayOf<PageImageEntry>* imageEntries;
    System::ArrayOf<PageTitleEntry>* titleEntry;
    System::ArrayOf<PageLinkEntry>* linkEntries;

    void Init(int32_t ignored);
    // titleText, the textId of each of the 20 text entries, the value1 of each of the 5 link
    // entries: 26 ids, zeros included. NullReferenceException when either list is missing.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const PagePanelRow&) const = default;
    bool Equals(const PagePanelRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<PagePanelRow>& builder);
};
