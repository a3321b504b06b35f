// PageLayoutTable: the page layout table of window 88 (PageLayoutRecord), a plain singleton beside
// the data manager (DataMgr::GetPageLayout reads it). The table is downloaded content: LoadTable
// reads a whole file or refuses it (one error line naming the table, the table as it was);
// of several rows with one id the first is kept.
//
// The file: an int32 row count, then the rows in the record's field order, little-endian: id,
// availability (bytes), the value (uint16), the title text id (uint32), the style (byte), then
// 20 text specs {text id uint32, placement}, 30 image specs {sprite name, image type byte,
// placement}, 8 item specs {icon name, a byte, placement}, 5 button specs {image name,
// placement}, 1 extra image spec {name, placement} and 5 labelled button specs {label text id
// uint32, sprite name, image type byte, placement}; a placement is {parent path, draw order
// uint16, a byte, x, y, width, height int32}; a text is a uint16 byte count and that many bytes of
// UTF-16LE. A negative count, a count the bytes cannot hold, a short row or bytes after the last
// row refuse the file. Main thread only.
#pragma once

#include "game/data/records/PageLayoutRecord.h"
#include "game/framework/Singleton.h"

#include <cstddef>
#include <cstdint>

class PageLayoutTable final : public Singleton<PageLayoutTable>
{
public:
    static constexpr const char* kTableName = "PageLayoutTable";
    // The fewest bytes a row takes (every text empty).
    static constexpr int32_t kMinRowBytes = 1699;

    PageLayoutTable();

    // The row of the page id; a zeroed record when there is none.
    PageLayoutRecord Find(uint8_t id) const;
    int32_t GetCount() const { return count; }
    // Replaces the table by the rows (a row of id 0 is dropped; the first row of an id is kept).
    void StoreRows(System::ArrayOf<PageLayoutRecord>* rows);
    // Reads a table file; false (and the error line) for a refused file.
    bool LoadTable(const uint8_t* bytes, size_t length);
    // The rows of a table file, or null for a refused one (no line written).
    static System::ArrayOf<PageLayoutRecord>* ReadRows(const uint8_t* bytes, size_t length);
    // LoadTable of the instance in the shape of a table-file reader (table 0 only).
    static bool ReadFile(int32_t table, const uint8_t* bytes, size_t length);

    static void RegisterClass(Runtime::ClassBuilder<PageLayoutTable>& builder);

private:
    // 256 records indexed by id (id 0: no row).
    System::ArrayOf<PageLayoutRecord>* byId = nullptr;
    int32_t count = 0;
};

// Registers the table's class and its record types in the game's assembly; later calls do nothing.
void RegisterPageLayoutTableClasses();
