// nuvra-tables: writes and reads the game's table files.
//   nuvra-tables text <file> [-z] [<id> <text>]...   writes a text table (-z: zlib-compressed, as
//                                                   the game stores it); texts are UTF-8
//   nuvra-tables dump <file>                         prints the text table's rows as the game's
//                                                   loader reads them (inflating a zlib file
//                                                   first), one line each: <id> "<text>"
#include "game/data/GameDataClasses.h"
#include "game/data/TableParser.h"
#include "game/data/tables/TextTable.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "tools/tables/TableFileWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: nuvra-tables text <file> [-z] [<id> <text>]...\n"
                         "       nuvra-tables dump <file>\n");
    return 2;
}

bool ParseTextId(const char* text, uint32_t& id)
{
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0' || value > 0xFFFFFFFFull)
        return false;
    id = static_cast<uint32_t>(value);
    return true;
}

int WriteText(int argc, char** argv)
{
    int next = 3;
    const bool compressed = next < argc && std::strcmp(argv[next], "-z") == 0;
    if (compressed)
        ++next;
    if ((argc - next) % 2 != 0)
        return Usage();
    std::vector<TextTableRow> rows;
    for (; next < argc; next += 2)
    {
        uint32_t id = 0;
        if (!ParseTextId(argv[next], id))
        {
            std::fprintf(stderr, "nuvra-tables: not a text id: %s\n", argv[next]);
            return 2;
        }
        rows.emplace_back(id, Utf8ToUtf16(argv[next + 1]));
    }
    const std::vector<uint8_t> bytes = WriteTextTableFile(rows, compressed);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
    {
        std::fprintf(stderr, "nuvra-tables: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

std::string Quoted(System::String* text)
{
    std::string out = "\"";
    for (char c : System::String::ToUtf8(text))
    {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n')
        {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

int Dump(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "nuvra-tables: cannot read %s\n", path);
        return 1;
    }
    const std::vector<char> content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!Runtime::ManagedRuntime::Initialize("nuvra-tables"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(content.size()));
    if (!content.empty())
        std::memcpy(bytes->Data(), content.data(), content.size());
    if (System::ArrayOf<uint8_t>* inflated = PacketCodec::Decompress(bytes, 0, bytes->GetLength()))
        bytes = inflated;
    try
    {
        System::ArrayOf<TextTable>* rows = TableParser::LoadTextTable(bytes);
        for (const TextTable& row : *rows)
            std::printf("%u %s\n", row.id, Quoted(row.text).c_str());
    }
    catch (System::Exception* error)
    {
        std::fprintf(stderr, "nuvra-tables: %s\n", System::String::ToUtf8(error->GetMessage()).c_str());
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "text") == 0)
        return WriteText(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "dump") == 0)
        return Dump(argv[2]);
    return Usage();
}
