/*
 * Turns the database requests and replies into messages and back. The write functions append
 * fields through Writer, which is given the message identifier first; the read functions take the
 * bytes after it through Reader, in the same field order, so each pair must change together.
 * Reader remembers a failure and then yields zeros and empty texts, which lets the decoders read
 * several fields and test ok() later. They fill the caller's object as they go, so after false it
 * may hold part of a message.
 */
#include "platform/kits/network/NetworkDatabase.h"

#include <cstring>

namespace
{
class Writer
{
public:
    explicit Writer(uint8_t id) { m_Bytes.push_back(id); }
    void U8(uint8_t value) { m_Bytes.push_back(value); }
    void U16(uint16_t value)
    {
        U8(uint8_t(value >> 8));
        U8(uint8_t(value));
    }
    void U32(uint32_t value)
    {
        U16(uint16_t(value >> 16));
        U16(uint16_t(value));
    }
    void Text(const std::string& text)
    {
        // Longer texts are cut to 65535 bytes, so the count always matches the bytes that follow.
        const size_t length = text.size() > 0xFFFF ? 0xFFFF : text.size();
        U16(uint16_t(length));
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.begin() + std::ptrdiff_t(length));
    }
    void Value(const DatabaseCell& cell)
    {
        if (cell.type == kCellNumeric)
        {
            // The double travels as its bit pattern, high half first: 1.0 is 0x3FF0000000000000,
            // so its first two bytes are 3F F0.
            uint64_t bits = 0;
            std::memcpy(&bits, &cell.number, sizeof bits);
            U32(uint32_t(bits >> 32));
            U32(uint32_t(bits));
        }
        else if (cell.type == kCellText)
            Text(cell.bytes);
        else
        {
            // Binary data has a 32-bit count, so it is not cut at 65535 as a text is.
            U32(uint32_t(cell.bytes.size()));
            m_Bytes.insert(m_Bytes.end(), cell.bytes.begin(), cell.bytes.end());
        }
    }
    // Moves the message out, so the writer is finished after this call.
    std::vector<uint8_t> Take() { return std::move(m_Bytes); }

private:
    std::vector<uint8_t> m_Bytes;
};

// Walks over bytes it does not own, which must outlive it. Null bytes count as no bytes, whatever
// the length. m_Bytes and m_Left move together, and m_Ok never returns to true.
class Reader
{
public:
    Reader(const uint8_t* bytes, size_t length) : m_Bytes(bytes), m_Left(bytes == nullptr ? 0 : length) {}
    bool ok() const { return m_Ok; }
    bool AtEnd() const { return m_Left == 0; }
    size_t Left() const { return m_Left; }
    uint8_t U8()
    {
        uint8_t value = 0;
        Take(&value, 1);
        return value;
    }
    uint16_t U16()
    {
        // Read in a statement of its own, because the operands of | have no set order of
        // evaluation.
        const uint16_t high = U8();
        return uint16_t(high << 8 | U8());
    }
    uint32_t U32()
    {
        const uint32_t high = U16();
        return high << 16 | U16();
    }
    std::string Bytes(size_t length)
    {
        // Compared before the string is built, so a huge count from the message allocates nothing.
        // Dropping the remaining bytes makes later nonempty reads fail too.
        if (length > m_Left)
        {
            m_Ok = false;
            m_Left = 0;
            return std::string();
        }
        std::string text(reinterpret_cast<const char*>(m_Bytes), length);
        m_Bytes += length;
        m_Left -= length;
        return text;
    }
    // When the count itself is cut short it reads as 0, giving an empty text with m_Ok already
    // false.
    std::string Text() { return Bytes(U16()); }
    void Value(DatabaseCell& cell)
    {
        if (cell.type == kCellNumeric)
        {
            const uint64_t bits = uint64_t(U32()) << 32 | U32();
            std::memcpy(&cell.number, &bits, sizeof bits);
        }
        else if (cell.type == kCellText)
            cell.bytes = Text();
        else if (cell.type == kCellBinary)
            cell.bytes = Bytes(U32());
        else
            m_Ok = false;
    }

private:
    void Take(uint8_t* out, size_t length)
    {
        if (length > m_Left)
        {
            m_Ok = false;
            m_Left = 0;
            // The output is zeroed so that callers never see an uninitialised value.
            std::memset(out, 0, length);
            return;
        }
        std::memcpy(out, m_Bytes, length);
        m_Bytes += length;
        m_Left -= length;
    }

    const uint8_t* m_Bytes;
    size_t m_Left;
    bool m_Ok = true;
};
} // namespace

std::vector<uint8_t> WriteUpdateRow(const DatabaseUpdateRow& request)
{
    Writer out(kDatabaseUpdateRow);
    for (uint8_t part : request.version)
        out.U8(part);
    out.Text(request.table);
    out.Text(request.password);
    out.U8(request.mode);
    out.U8(request.hasRow ? 1 : 0);
    // Written even when hasRow is false, so the fields after it keep their place.
    out.U32(request.row);
    // The count is one byte, so cells beyond the first 255 are left out.
    const size_t count = request.cells.size() > 255 ? 255 : request.cells.size();
    out.U8(uint8_t(count));
    for (size_t i = 0; i < count; ++i)
    {
        const DatabaseCell& cell = request.cells[i];
        // Cut to the length that ReadUpdateRow accepts; a longer name would make it refuse the
        // whole message.
        out.Text(cell.column.substr(0, DatabaseCell::kMaxColumnName));
        out.U8(cell.type);
        out.Value(cell);
    }
    return out.Take();
}

std::vector<uint8_t> WriteQuery(const DatabaseQuery& request)
{
    Writer out(kDatabaseQueryTable);
    for (uint8_t part : request.version)
        out.U8(part);
    out.Text(request.table);
    out.Text(request.password);
    out.U8(0);
    out.U8(0);
    out.U8(0);
    return out.Take();
}

std::vector<uint8_t> WriteRemoveRow(const DatabaseRemoveRow& request)
{
    Writer out(kDatabaseRemoveRow);
    out.Text(request.table);
    out.Text(request.password);
    out.U32(request.row);
    return out.Take();
}

std::vector<uint8_t> WriteTable(const DatabaseTable& table)
{
    Writer out(kDatabaseTable);
    out.U16(uint16_t(table.columns.size()));
    for (const DatabaseColumn& column : table.columns)
    {
        out.Text(column.name);
        out.U8(column.type);
    }
    out.U32(uint32_t(table.rows.size()));
    for (const DatabaseRow& row : table.rows)
    {
        out.U32(row.row);
        for (size_t c = 0; c < table.columns.size(); ++c)
        {
            // A row with fewer cells than columns is padded with absent ones, since the reader
            // expects a present byte for every column.
            const bool present = c < row.cells.size() && row.cells[c].present;
            out.U8(present ? 1 : 0);
            if (present)
            {
                // The copy takes the column's type, because that is the type the reader will use
                // to decode the value; the cell's own type is not sent.
                DatabaseCell cell = row.cells[c];
                cell.type = table.columns[c].type;
                out.Value(cell);
            }
        }
    }
    return out.Take();
}

bool ReadUpdateRow(const uint8_t* bytes, size_t length, DatabaseUpdateRow& request)
{
    Reader in(bytes, length);
    for (uint8_t& part : request.version)
        part = in.U8();
    request.table = in.Text();
    request.password = in.Text();
    request.mode = in.U8();
    request.hasRow = in.U8() != 0;
    request.row = in.U32();
    const size_t count = in.U8();
    // Drops cells from an earlier use of the object, even if the count is refused next.
    request.cells.clear();
    // A cell takes at least three bytes: no more cells than that are reserved.
    if (count > in.Left() / 3)
        return false;
    // The least cell is an empty name (two count bytes) and a type byte. With 14 bytes left, 14 /
    // 3 = 4, so a count of 5 has been refused.
    request.cells.reserve(count);
    // Stops at the first failed cell, which is still appended; the final ok() reports the failure.
    for (size_t i = 0; i < count && in.ok(); ++i)
    {
        DatabaseCell cell;
        cell.column = in.Text();
        cell.type = in.U8();
        cell.present = true;
        in.Value(cell);
        if (cell.column.size() > DatabaseCell::kMaxColumnName)
            return false;
        request.cells.push_back(std::move(cell));
    }
    return in.ok();
}

bool ReadQuery(const uint8_t* bytes, size_t length, DatabaseQuery& request)
{
    Reader in(bytes, length);
    for (uint8_t& part : request.version)
        part = in.U8();
    request.table = in.Text();
    request.password = in.Text();
    // The three count bytes are read only so that a message ending before them fails.
    in.U8();
    in.U8();
    in.U8();
    return in.ok();
}

bool ReadRemoveRow(const uint8_t* bytes, size_t length, DatabaseRemoveRow& request)
{
    Reader in(bytes, length);
    request.table = in.Text();
    request.password = in.Text();
    request.row = in.U32();
    return in.ok();
}

bool ReadTable(const uint8_t* bytes, size_t length, DatabaseTable& table)
{
    Reader in(bytes, length);
    // The old contents go before anything is checked, so they are lost even when the decode fails.
    table = DatabaseTable{};
    const size_t columns = in.U16();
    // Each column needs at least two bytes of name count and one of type, which bounds the resize
    // below.
    if (columns > in.Left() / 3)
        return false;
    table.columns.resize(columns);
    for (DatabaseColumn& column : table.columns)
    {
        column.name = in.Text();
        column.type = in.U8();
        // Checked once here, because every present cell in the column is decoded by this type.
        if (column.type > kCellBinary)
            return false;
    }
    const size_t rows = in.U32();
    // A row takes its identifier and a present byte for every column.
    if (!in.ok() || rows > in.Left() / (4 + columns))
        return false;
    // With 2 columns a row takes at least 4 + 2 = 6 bytes, so 20 bytes left allow at most 3 rows.
    table.rows.reserve(rows);
    for (size_t r = 0; r < rows && in.ok(); ++r)
    {
        DatabaseRow row;
        row.row = in.U32();
        row.cells.resize(columns);
        for (size_t c = 0; c < columns; ++c)
        {
            DatabaseCell& cell = row.cells[c];
            // Name and type are not repeated in the rows, so each cell gets them from its column,
            // by position.
            cell.column = table.columns[c].name;
            cell.type = table.columns[c].type;
            cell.present = in.U8() != 0;
            // An absent cell takes just its present byte and keeps the default value.
            if (cell.present)
                in.Value(cell);
        }
        table.rows.push_back(std::move(row));
    }
    // Bytes left after the last row do not make the decode fail.
    return in.ok();
}
