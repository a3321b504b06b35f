/*
 * Builds the default state of a panel page, registers its fields, and collects the ids it refers
 * to. PagePanelRow::Init allocates the six lists through one helper, which runs Init on each
 * entry; each entry's Init in turn resets its element part. The result is a complete tree with
 * empty texts instead of null ones. GetReferencedIds then reads just the title, text and link
 * data, and needs the text and link lists to be present.
 */
#include "game/data/records/PagePanelRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/String.h"

namespace
{
// Entry can be any type with an Init(int32_t). Allocation alone leaves the entries zeroed, with
// null text pointers; the Init pass is what replaces those with the empty string.
template <class Entry>
System::ArrayOf<Entry>* NewPanelEntries(int32_t count)
{
    auto* entries = System::ArrayOf<Entry>::New(count);
    // Iterates by reference so that Init changes the array's own elements; a by-value loop would
    // initialise copies and leave the array as it was.
    for (Entry& entry : *entries)
        entry.Init(0);
    return entries;
}

// Returns a ready element by value, so the entry Inits below can assign it in one step and share
// one definition of the default.
PanelElementEntry InitialElement()
{
    PanelElementEntry element{};
    element.Init(0);
    return element;
}
} // namespace

void PanelElementEntry::Init(int32_t)
{
    *this = PanelElementEntry{};
    // Comes after the reset, which would otherwise put the pointer back to null.
    text = System::String::GetEmpty();
}

void PanelElementEntry::RegisterClass(Runtime::ClassBuilder<PanelElementEntry>& builder)
{
    RECORD_FIELD(builder, PanelElementEntry, text);
    RECORD_FIELD(builder, PanelElementEntry, id);
    RECORD_FIELD(builder, PanelElementEntry, kind);
    RECORD_FIELD(builder, PanelElementEntry, value1);
    RECORD_FIELD(builder, PanelElementEntry, value2);
    RECORD_FIELD(builder, PanelElementEntry, value3);
    RECORD_FIELD(builder, PanelElementEntry, value4);
}

// Sets every field itself instead of resetting the whole struct, as do the other entry Inits
// below; a new field in one of these entries needs its own line in that Init.
void PageTextEntry::Init(int32_t)
{
    textId = 0;
    element = InitialElement();
}

void PageTextEntry::RegisterClass(Runtime::ClassBuilder<PageTextEntry>& builder)
{
    RECORD_FIELD(builder, PageTextEntry, textId);
    RECORD_FIELD(builder, PageTextEntry, element);
}

void PageLabelEntry::Init(int32_t)
{
    text = System::String::GetEmpty();
    value = 0;
    element = InitialElement();
}

void PageLabelEntry::RegisterClass(Runtime::ClassBuilder<PageLabelEntry>& builder)
{
    RECORD_FIELD(builder, PageLabelEntry, text);
    RECORD_FIELD(builder, PageLabelEntry, value);
    RECORD_FIELD(builder, PageLabelEntry, element);
}

void PageOptionEntry::Init(int32_t)
{
    text = System::String::GetEmpty();
    value = 0;
    element = InitialElement();
}

void PageOptionEntry::RegisterClass(Runtime::ClassBuilder<PageOptionEntry>& builder)
{
    RECORD_FIELD(builder, PageOptionEntry, text);
    RECORD_FIELD(builder, PageOptionEntry, value);
    RECORD_FIELD(builder, PageOptionEntry, element);
}

void PageImageEntry::Init(int32_t)
{
    text = System::String::GetEmpty();
    element = InitialElement();
}

void PageImageEntry::RegisterClass(Runtime::ClassBuilder<PageImageEntry>& builder)
{
    RECORD_FIELD(builder, PageImageEntry, text);
    RECORD_FIELD(builder, PageImageEntry, element);
}

void PageTitleEntry::Init(int32_t)
{
    text = System::String::GetEmpty();
    element = InitialElement();
}

void PageTitleEntry::RegisterClass(Runtime::ClassBuilder<PageTitleEntry>& builder)
{
    RECORD_FIELD(builder, PageTitleEntry, text);
    RECORD_FIELD(builder, PageTitleEntry, element);
}

void PageLinkEntry::Init(int32_t)
{
    value1 = 0;
    text = System::String::GetEmpty();
    value = 0;
    element = InitialElement();
}

void PageLinkEntry::RegisterClass(Runtime::ClassBuilder<PageLinkEntry>& builder)
{
    RECORD_FIELD(builder, PageLinkEntry, value1);
    RECORD_FIELD(builder, PageLinkEntry, text);
    RECORD_FIELD(builder, PageLinkEntry, value);
    RECORD_FIELD(builder, PageLinkEntry, element);
}

void PagePanelRow::Init(int32_t)
{
    *this = PagePanelRow{};
    // The lists are allocated after the reset, which nulls all six pointers. Calling Init again
    // replaces the lists, so entries filled in earlier are no longer reachable from the row.
    textEntries = NewPanelEntries<PageTextEntry>(kTextEntryCount);
    labelEntries = NewPanelEntries<PageLabelEntry>(kLabelEntryCount);
    optionEntries = NewPanelEntries<PageOptionEntry>(kOptionEntryCount);
    imageEntries = NewPanelEntries<PageImageEntry>(kImageEntryCount);
    // The title is held as a list of one, so it is built and registered in the same way as the
    // other lists.
    titleEntry = NewPanelEntries<PageTitleEntry>(kTitleEntryCount);
    linkEntries = NewPanelEntries<PageLinkEntry>(kLinkEntryCount);
}

System::ArrayOf<uint32_t>* PagePanelRow::GetReferencedIds()
{
    // Going through Ref raises the exception for a missing list here, for both lists, before the
    // result is allocated or filled.
    System::ArrayOf<PageTextEntry>* texts = Runtime::Ref<System::ArrayOf<PageTextEntry>>(textEntries).operator->();
    System::ArrayOf<PageLinkEntry>* links = Runtime::Ref<System::ArrayOf<PageLinkEntry>>(linkEntries).operator->();
    // Sized from the real lengths, not the constants: the default lists give 1 + 20 + 5 = 26,
    // while 3 texts and 2 links would give 6. The count must match the writes below exactly, so
    // another id source has to be added in both places.
    auto* ids = System::ArrayOf<uint32_t>::New(1 + texts->GetLength() + links->GetLength());
    int32_t next = 0;
    // The position tells where an id came from: with the default lists, index 0 is the title, 1 to
    // 20 the texts and 21 to 25 the links. Duplicates are kept.
    ids->At(next++) = titleText;
    for (const PageTextEntry& entry : *texts)
        ids->At(next++) = entry.textId;
    for (const PageLinkEntry& entry : *links)
        ids->At(next++) = entry.value1;
    return ids;
}

void PagePanelRow::RegisterClass(Runtime::ClassBuilder<PagePanelRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, PagePanelRow, id);
    RECORD_FIELD(builder, PagePanelRow, value2);
    RECORD_FIELD(builder, PagePanelRow, value3);
    RECORD_FIELD(builder, PagePanelRow, titleText);
    RECORD_FIELD(builder, PagePanelRow, value5);
    RECORD_FIELD_LENGTH(builder, PagePanelRow, textEntries, kTextEntryCount);
    RECORD_FIELD_LENGTH(builder, PagePanelRow, labelEntries, kLabelEntryCount);
    RECORD_FIELD_LENGTH(builder, PagePanelRow, optionEntries, kOptionEntryCount);
    RECORD_FIELD_LENGTH(builder, PagePanelRow, imageEntries, kImageEntryCount);
    RECORD_FIELD_LENGTH(builder, PagePanelRow, titleEntry, kTitleEntryCount);
    RECORD_FIELD_LENGTH(builder, PagePanelRow, linkEntries, kLinkEntryCount);
}
