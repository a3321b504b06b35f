/*
 * Turns the bytes of a page layout file into records and keeps them in an array indexed directly
 * by page id. LoadTable first has ReadRows parse the complete file through TableFrame and ReadRow,
 * and only then lets StoreRows replace the table. Lookups, including the DataMgr one defined here,
 * copy a record out of the instance. A slot whose record has id 0 is empty, and both storing and
 * looking up depend on that.
 */
#include "game/data/tables/PageLayoutTable.h"

#include "engine/core/Logging/LogAssert.h"
#include "game/data/DataMgr.h"
#include "game/data/internal/TableFrame.h"
#include "game/data/internal/TableFrameLoad.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <string>

namespace
{
// The reads follow the file's byte order. Since the path has a variable length, one read moved,
// added or left out would shift everything after it.
void ReadPlacement(TableReader* reader, ElementPlacement& placement)
{
    placement.parentPath = TableFrame::ReadText(reader);
    placement.drawOrder = reader->ReadUInt16();
    placement.flag = reader->ReadByte();
    placement.x = reader->ReadInt32();
    placement.y = reader->ReadInt32();
    placement.width = reader->ReadInt32();
    placement.height = reader->ReadInt32();
}

// Reads count specs of one kind. The callback takes the fields peculiar to that kind, then the
// shared placement is read, because the placement closes each spec in the file. The count comes
// from the caller and not from the file.
template <class Spec, class ReadSpec>
System::ArrayOf<Spec>* ReadSpecs(TableReader* reader, int32_t count, ReadSpec readSpec)
{
    auto* specs = System::ArrayOf<Spec>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        // A reference into the array, so both reads fill the stored element and not a copy.
        Spec& spec = specs->At(i);
        readSpec(spec);
        ReadPlacement(reader, spec.placement);
    }
    return specs;
}

// Reads one row; TableFrame::Load receives it as a callback. The six spec arrays must be read in
// this order, and their lengths are the record's constants, so changing a constant changes the
// file format and kMinRowBytes with it.
void ReadRow(TableReader* reader, PageLayoutRecord& row)
{
    row.id = reader->ReadByte();
    row.availability = reader->ReadByte();
    row.value = reader->ReadUInt16();
    row.titleTextId = reader->ReadUInt32();
    row.style = reader->ReadByte();
    row.texts = ReadSpecs<PageTextSpec>(reader, PageLayoutRecord::kTextCount,
                                        [reader](PageTextSpec& spec) { spec.textId = reader->ReadUInt32(); });
    row.images = ReadSpecs<PageImageSpec>(reader, PageLayoutRecord::kImageCount, [reader](PageImageSpec& spec) {
        spec.spriteName = TableFrame::ReadText(reader);
        spec.imageType = reader->ReadByte();
    });
    row.items = ReadSpecs<PageItemSpec>(reader, PageLayoutRecord::kItemCount, [reader](PageItemSpec& spec) {
        spec.iconName = TableFrame::ReadText(reader);
        spec.spare = reader->ReadByte();
    });
    row.buttons = ReadSpecs<PageButtonSpec>(reader, PageLayoutRecord::kButtonCount, [reader](PageButtonSpec& spec) {
        spec.imageName = TableFrame::ReadText(reader);
    });
    row.extraImages = ReadSpecs<PageExtraImageSpec>(reader, PageLayoutRecord::kExtraImageCount,
                                                    [reader](PageExtraImageSpec& spec) {
                                                        spec.imageName = TableFrame::ReadText(reader);
                                                    });
    row.labelButtons = ReadSpecs<PageLabelButtonSpec>(reader, PageLayoutRecord::kLabelButtonCount,
                                                      [reader](PageLabelButtonSpec& spec) {
                                                          spec.labelTextId = reader->ReadUInt32();
                                                          spec.spriteName = TableFrame::ReadText(reader);
                                                          spec.imageType = reader->ReadByte();
                                                      });
}
} // namespace

PageLayoutTable::PageLayoutTable()
{
    // One slot for each value a uint8_t id can take, so Find needs no range check.
    byId = System::ArrayOf<PageLayoutRecord>::New(256);
}

PageLayoutRecord PageLayoutTable::Find(uint8_t id) const
{
    return byId->At(id);
}

void PageLayoutTable::StoreRows(System::ArrayOf<PageLayoutRecord>* rows)
{
    // A new array drops the old rows in one step; null rows therefore leave an empty table with
    // count 0.
    byId = System::ArrayOf<PageLayoutRecord>::New(256);
    count = 0;
    for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
    {
        const PageLayoutRecord& row = rows->At(i);
        // A non-zero id in the slot means an earlier row took it. Rows with ids 3, 0, 3 store only
        // the first and leave count at 1.
        if (row.id == 0 || byId->At(row.id).id != 0)
            continue;
        byId->At(row.id) = row;
        ++count;
    }
}

System::ArrayOf<PageLayoutRecord>* PageLayoutTable::ReadRows(const uint8_t* bytes, size_t length)
{
    // The array length is an int32_t, so a larger size would not survive the cast below.
    if (bytes == nullptr || length > 0x7FFFFFFFu)
        return nullptr;
    auto* copy = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(length));
    if (length != 0)
        std::memcpy(copy->Data(), bytes, length);
    try
    {
        // The minimum of 1699 is 9 bytes of leading fields plus 500 for texts, 720 for images, 192
        // for items, 115 for buttons, 23 for the extra image and 140 for labelled buttons. Each
        // empty text still costs its 2-byte count, which makes a placement at least 21 bytes. A
        // new field in ReadRow has to be added to this sum.
        return TableFrame::Load<PageLayoutRecord>(copy, kMinRowBytes, "The page layout table holds bytes after its last row.",
                                                  &ReadRow);
    }
    catch (System::Exception*)
    {
        // A runtime exception raised while parsing becomes a null result, which LoadTable reports.
        return nullptr;
    }
}

bool PageLayoutTable::LoadTable(const uint8_t* bytes, size_t length)
{
    System::ArrayOf<PageLayoutRecord>* rows = ReadRows(bytes, length);
    // This test must stay ahead of StoreRows, which would take null as an order to empty the
    // table.
    if (rows == nullptr)
    {
        std::string line = kTableName;
        line += ": the table file is refused (";
        line += std::to_string(length);
        line += " bytes do not hold the rows its count names)";
        ReportEngineMessage(line.c_str(), 0, "", 0, kLogError);
        return false;
    }
    StoreRows(rows);
    return true;
}

bool PageLayoutTable::ReadFile(int32_t table, const uint8_t* bytes, size_t length)
{
    return table == 0 && get_Instance()->LoadTable(bytes, length);
}

PageLayoutRecord DataMgr::GetPageLayout(uint8_t id) const
{
    // Reads the table's own instance; no member of DataMgr is involved.
    return PageLayoutTable::get_Instance()->Find(id);
}

void PageLayoutTable::RegisterClass(Runtime::ClassBuilder<PageLayoutTable>& builder)
{
    builder.Field("byId", &PageLayoutTable::byId);
    builder.Field("count", &PageLayoutTable::count);
}

void RegisterPageLayoutTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a call made during them would return at the test above.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<ElementPlacement>(game, "", "ElementPlacement");
    Runtime::RegisterValueType<PageTextSpec>(game, "", "PageTextSpec");
    Runtime::RegisterValueType<PageImageSpec>(game, "", "PageImageSpec");
    Runtime::RegisterValueType<PageItemSpec>(game, "", "PageItemSpec");
    Runtime::RegisterValueType<PageButtonSpec>(game, "", "PageButtonSpec");
    Runtime::RegisterValueType<PageLabelButtonSpec>(game, "", "PageLabelButtonSpec");
    Runtime::RegisterValueType<PageLayoutRecord>(game, "", "PageLayoutRecord");
    Runtime::RegisterClass<PageLayoutTable, System::Object>(game, "", "PageLayoutTable");
}
