// Loaders of the tables whose rows carry text fields: the name parts (DataTable40), the panel
// pages (DataTable48) and the guide pages (DataTable62). The forbidden words (DataTable41) are
// read in TableParser.cpp.
#include "game/data/TableParser.h"

#include "game/data/internal/TableFrameLoad.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/records/GuidePageRow.h"
#include "game/data/records/PagePanelRow.h"
#include "game/data/records/ShortPairRecord.h"
#include "game/data/internal/TableReader.h"

namespace
{
// A panel page's entry list: exactly count entries, each read in index order.
template <class Entry>
System::ArrayOf<Entry>* ReadPanelEntries(TableReader* reader, int32_t count)
{
    // The length comes from the caller and not from the file, so a page with fewer bytes than its
    // entries need ends in EndOfStreamException from one of the reads below.
    auto* entries = System::ArrayOf<Entry>::New(count);
    // Iterates by reference so that each read fills the array's own element; Entry picks the
    // ReadRow overload.
    for (Entry& entry : *entries)
        TableParser::ReadRow(reader, entry);
    return entries;
}

// The least bytes of a row: every text of it empty.
constexpr int32_t kRandomNameRowBytes = 2 + 5 * 2;
// An element's own text counts as its 2-byte length, then id 2, kind 1 and four int32: 21 bytes.
constexpr int32_t kPanelElementBytes = 2 + 2 + 1 + 4 * 4;
// ReadRowCount multiplies this by the row count and refuses the file when fewer bytes are left. It
// must never exceed what the smallest real row takes, or a valid file would be refused. The terms
// follow the read order of ReadRow for PagePanelRow: 9 bytes of plain fields, then the six entry
// lists.
constexpr int32_t kPagePanelRowBytes = 1 + 1 + 2 + 4 + 1 + PagePanelRow::kTextEntryCount * (4 + kPanelElementBytes) +
                                       PagePanelRow::kLabelEntryCount * (2 + 1 + kPanelElementBytes) +
                                       PagePanelRow::kOptionEntryCount * (2 + 1 + kPanelElementBytes) +
                                       PagePanelRow::kImageEntryCount * (2 + kPanelElementBytes) +
                                       PagePanelRow::kTitleEntryCount * (2 + kPanelElementBytes) +
                                       PagePanelRow::kLinkEntryCount * (4 + 2 + 1 + kPanelElementBytes);
// Stops the build when an entry count or a width changes the sum: 9 bytes of plain fields plus
// 1690 of entries.
static_assert(kPagePanelRowBytes == 1699);
// The fields before the texts take 80 bytes: 21 up to value8, 56 for the fourteen int32, 2 for
// nextId and 1 for value24. Each text adds at least its 2-byte length.
constexpr int32_t kGuidePageRowBytes = 80 + GuidePageRow::kTextCount * 2;
} // namespace

System::ArrayOf<RandomNameRow>* TableParser::LoadDataTable40(System::ArrayOf<uint8_t>* bytes)
{
    // With 12 bytes as the least row, a count of 3 needs 36 bytes after it; with 35 left the load
    // raises EndOfStreamException before any row is read.
    return TableFrame::Load<RandomNameRow>(
        bytes, kRandomNameRowBytes, "The DataTable40 file holds bytes after its last row.",
        [](TableReader* reader, RandomNameRow& row) { ReadRow(reader, row); });
}

// Fields carry no tags in the file, so the order of the reads is the format: one swapped or
// missing read shifts everything after it.
void TableParser::ReadRow(TableReader* reader, RandomNameRow& row)
{
    row.id = reader->ReadUInt16();
    row.part1 = TableFrame::ReadText(reader);
    row.part2 = TableFrame::ReadText(reader);
    row.part3 = TableFrame::ReadText(reader);
    row.part4 = TableFrame::ReadText(reader);
    // ReadText shortens a text that the end of the file cuts off. For part1 to part4 the next
    // length read then raises EndOfStreamException; a cut in the last row's part5 leaves no bytes
    // over, so the load completes.
    row.part5 = TableFrame::ReadText(reader);
}

System::ArrayOf<PagePanelRow>* TableParser::LoadDataTable48(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<PagePanelRow>(
        bytes, kPagePanelRowBytes, "The DataTable48 file holds bytes after its last row.",
        [](TableReader* reader, PagePanelRow& row) { ReadRow(reader, row); });
}

// The shared tail of the six page entry types; each of their overloads reads its own leading
// fields first and then calls this one.
void TableParser::ReadRow(TableReader* reader, PanelElementEntry& row)
{
    row.text = TableFrame::ReadText(reader);
    row.id = reader->ReadUInt16();
    row.kind = reader->ReadByte();
    row.value1 = reader->ReadInt32();
    row.value2 = reader->ReadInt32();
    row.value3 = reader->ReadInt32();
    row.value4 = reader->ReadInt32();
}

// Holds a 4-byte text id where the other entries carry a text inline, so its least size is 4 + 21
// = 25 bytes.
void TableParser::ReadRow(TableReader* reader, PageTextEntry& row)
{
    row.textId = reader->ReadUInt32();
    ReadRow(reader, row.element);
}

// Two texts are read for one entry: its own here and the element's in the nested call. With both
// empty it takes 2 + 1 + 21 = 24 bytes.
void TableParser::ReadRow(TableReader* reader, PageLabelEntry& row)
{
    row.text = TableFrame::ReadText(reader);
    row.value = reader->ReadByte();
    ReadRow(reader, row.element);
}

void TableParser::ReadRow(TableReader* reader, PageOptionEntry& row)
{
    row.text = TableFrame::ReadText(reader);
    row.value = reader->ReadByte();
    ReadRow(reader, row.element);
}

// Has no value byte between the text and the element, unlike labels and options: at least 23
// bytes.
void TableParser::ReadRow(TableReader* reader, PageImageEntry& row)
{
    row.text = TableFrame::ReadText(reader);
    ReadRow(reader, row.element);
}

void TableParser::ReadRow(TableReader* reader, PageTitleEntry& row)
{
    row.text = TableFrame::ReadText(reader);
    ReadRow(reader, row.element);
}

// The uint32 stands before the text, which makes this the largest entry: at least 4 + 2 + 1 + 21 =
// 28 bytes.
void TableParser::ReadRow(TableReader* reader, PageLinkEntry& row)
{
    row.value1 = reader->ReadUInt32();
    row.text = TableFrame::ReadText(reader);
    row.value = reader->ReadByte();
    ReadRow(reader, row.element);
}

void TableParser::ReadRow(TableReader* reader, PagePanelRow& row)
{
    row.id = reader->ReadByte();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadUInt16();
    row.titleText = reader->ReadUInt32();
    row.value5 = reader->ReadByte();
    // The file holds no entry counts: every page stores all six lists at their constant lengths,
    // in this order, and an entry with empty texts still takes its least bytes.
    row.textEntries = ReadPanelEntries<PageTextEntry>(reader, PagePanelRow::kTextEntryCount);
    row.labelEntries = ReadPanelEntries<PageLabelEntry>(reader, PagePanelRow::kLabelEntryCount);
    row.optionEntries = ReadPanelEntries<PageOptionEntry>(reader, PagePanelRow::kOptionEntryCount);
    row.imageEntries = ReadPanelEntries<PageImageEntry>(reader, PagePanelRow::kImageEntryCount);
    // An array like the other lists, despite the singular name.
    row.titleEntry = ReadPanelEntries<PageTitleEntry>(reader, PagePanelRow::kTitleEntryCount);
    row.linkEntries = ReadPanelEntries<PageLinkEntry>(reader, PagePanelRow::kLinkEntryCount);
}

System::ArrayOf<GuidePageRow>* TableParser::LoadDataTable62(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<GuidePageRow>(
        bytes, kGuidePageRowBytes, "The DataTable62 file holds bytes after its last row.",
        [](TableReader* reader, GuidePageRow& row) { ReadRow(reader, row); });
}

// Four bytes, read as part of a guide page row.
void TableParser::ReadRow(TableReader* reader, ShortPairEntry& row)
{
    row.first = reader->ReadUInt16();
    row.second = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, GuidePageRow& row)
{
    row.id = reader->ReadUInt16();
    ReadRow(reader, row.match);
    row.value3 = reader->ReadByte();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadUInt32();
    row.value6 = reader->ReadInt32();
    row.value7 = reader->ReadInt32();
    row.value8 = reader->ReadByte();
    // Pointers in file order, so the loop reads 14 int32 (56 bytes) into separately named fields;
    // reordering the list would change which field gets which value.
    int32_t* const run[] = {&row.value9,  &row.value10, &row.value11, &row.value12, &row.value13,
                            &row.value14, &row.value15, &row.value16, &row.value17, &row.value18,
                            &row.value19, &row.value20, &row.value21, &row.value22};
    for (int32_t* value : run)
        *value = reader->ReadInt32();
    row.nextId = reader->ReadUInt16();
    row.value24 = reader->ReadByte();
    // The texts close the row. Their number has to agree with GuidePageRow::kTextCount, from which
    // the least row size is computed.
    System::String** const texts[] = {&row.text1, &row.text2, &row.text3, &row.text4, &row.text5,
                                      &row.text6, &row.text7, &row.text8, &row.text9, &row.text10};
    for (System::String** text : texts)
        *text = TableFrame::ReadText(reader);
}
