// nuvra-tables: writes and reads the game's table files.
//   nuvra-tables text <file> [-z] [<id> <text>]...   writes a text table (-z: zlib-compressed, as
//                                                   the game stores it); texts are UTF-8
//   nuvra-tables dump <file>                         prints the text table's rows as the game's
//                                                   loader reads them (inflating a zlib file
//                                                   first), one line each: <id> "<text>"
//   nuvra-tables dump <Table> <file>                 prints the rows of any table (DataTable02,
//                                                   EntryTable, TextTable ...) as its loader
//                                                   reads them, inflating a file of a table
//                                                   stored compressed first: one field a line,
//                                                   [<row>].<name>=<value> (nested records as
//                                                   outer.inner, array elements as name[i])
//   nuvra-tables write <Table> <file> <rows>         writes a file of that many rows of the
//                                                   table's layout with made-up values, stored
//                                                   as the table's asset is (compressed or not);
//                                                   a lineup, craft or task table ("BondTable",
//                                                   "RecipeTable" ...) at most 255 rows, keyed
//                                                   1 to rows
//   nuvra-tables ids <folder>                        loads the folder's tables and prints the
//                                                   referenced ids the data manager collects,
//                                                   one table a line in walk order:
//                                                   <table>: <id> ... (or "not stored")
//   nuvra-tables record <Type> <file>                reads one record of the game's message
//                                                   record type from the file's bytes with the
//                                                   record codec and prints its fields in
//                                                   declaration order, one name=value a line
//                                                   (nested records as outer.inner, array
//                                                   elements as name[i], texts quoted)
//   nuvra-tables attrs <folder> <unit file>          loads the folder's tables, computes the
//                                                   character of the unit file (UnitFile.h)
//                                                   and prints every attribute code with its
//                                                   value, "<code> <value>" a line, then
//                                                   "power <combat power>"
#include "game/data/GameDataClasses.h"
#include "game/data/TableParser.h"
#include "game/data/tables/TextTable.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Utilities/ProgramOptions.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "engine/serialize/SerializeClassRegistration.h"
#include "game/data/DataMgr.h"
#include "tools/tables/TableFileWriter.h"
#include "tools/tables/ReferencedIdReport.h"
#include "tools/tables/TableFolder.h"
#include "tools/tables/TableLayouts.h"
#include "tools/tables/TableLoaders.h"
#include "tools/tables/TableRecordFields.h"
#include "tools/tables/UnitFile.h"
#include "game/data/AttributeCalc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
const ProgramOption kTablesOptions[] = {
    {"z", nullptr, "text: the table zlib-compressed, as the game stores it"},
    {"scale", "n", "gen: that many times the rows (1 to 100000, default 1)"},
};
const ProgramCommandLine kTablesLine{"nuvra-tables",
                                     "usage: nuvra-tables text <file> [-z] [<id> <text>]...\n"
                                     "       nuvra-tables dump <file>\n"
                                     "       nuvra-tables dump <Table> <file>\n"
                                     "       nuvra-tables write <Table> <file> <rows>\n"
                                     "       nuvra-tables record <Type> <file>\n"
                                     "       nuvra-tables gen <folder> [-scale <n>]\n"
                                     "       nuvra-tables load <folder>\n"
                                     "       nuvra-tables lookup <Table> <key> <folder>\n"
                                     "       nuvra-tables attrs <folder> <unit file>\n"
                                     "       nuvra-tables ids <folder>",
                                     "Writes and reads the game's table files (\"--\" before texts that begin with \"-\").",
                                     kTablesOptions, 2};

int Usage(const std::string& sentence)
{
    return ProgramUsageError(kTablesLine, sentence);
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

int WriteText(int argc, char** argv, bool compressed)
{
    int next = 3;
    if ((argc - next) % 2 != 0)
        return Usage("text needs an id and a text for each row");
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
    if (text == nullptr)
        return "\"\"";
    return TableRecordFields::Quoted(std::u16string(text->GetChars(), static_cast<size_t>(text->GetLength())));
}

// The largest file the tool reads: what one managed byte array holds.
constexpr size_t kMaxTableFileBytes = 0x7FFFFFC7u;

// Reads the file whole; false after printing why.
bool ReadTableFile(const char* path, std::string& content)
{
    std::string error;
    if (ReadProgramFile(path, kMaxTableFileBytes, content, error))
        return true;
    std::fprintf(stderr, "nuvra-tables: %s\n", error.c_str());
    return false;
}

// The file's bytes as a managed array (the runtime started).
System::ArrayOf<uint8_t>* ManagedBytes(const std::string& content)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(content.size()));
    if (!content.empty())
        std::memcpy(bytes->Data(), content.data(), content.size());
    return bytes;
}

int Dump(const char* path)
{
    std::string content;
    if (!ReadTableFile(path, content))
        return 1;
    if (!Runtime::ManagedRuntime::Initialize("nuvra-tables"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    auto* bytes = ManagedBytes(content);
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
        std::fprintf(stderr, "nuvra-tables: %s: %s\n", path, System::String::ToUtf8(error->GetMessage()).c_str());
        return 1;
    }
    return 0;
}

int PrintRecord(const char* typeName, const char* path)
{
    std::string content;
    if (!ReadTableFile(path, content))
        return 1;
    if (!Runtime::ManagedRuntime::Initialize("nuvra-tables"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    Runtime::Class* klass =
        Runtime::MetadataRegistry::FindClass(Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll"), "", typeName);
    if (klass == nullptr || !klass->IsValueType() || klass->IsEnum())
    {
        std::fprintf(stderr, "nuvra-tables: not a record type: %s\n", typeName);
        return 2;
    }
    auto* bytes = ManagedBytes(content);
    PacketReader reader{0, bytes->GetLength(), bytes};
    // The record lives in a one-element array of its type, so the collector sees the
    // references it takes.
    System::Array* holder = System::Array::New(klass, 1);
    void* value = holder->GetData();
    try
    {
        PacketCodec::ReadObject(reader, value, klass);
    }
    catch (System::Exception* error)
    {
        std::fprintf(stderr, "nuvra-tables: %s: %s\n", path, System::String::ToUtf8(error->GetMessage()).c_str());
        return 1;
    }
    for (const TableRecordField& field : TableRecordFields::Walk(value, klass))
        std::printf("%s=%s\n", field.name.c_str(), field.text.c_str());
    return 0;
}

int DumpTable(const char* table, const char* path)
{
    const NamedTableLoader* loader = TableLoaders::Find(table);
    if (loader == nullptr)
    {
        std::fprintf(stderr, "nuvra-tables: not a table: %s\n", table);
        return 2;
    }
    std::string content;
    if (!ReadTableFile(path, content))
        return 1;
    if (!Runtime::ManagedRuntime::Initialize("nuvra-tables"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    auto* bytes = ManagedBytes(content);
    const TableLayout* layout = TableLayouts::Find(table);
    if (layout != nullptr && layout->compressed)
    {
        if (System::ArrayOf<uint8_t>* inflated = PacketCodec::Decompress(bytes, 0, bytes->GetLength()))
            bytes = inflated;
    }
    try
    {
        System::Array* rows = loader->load(bytes);
        const Runtime::Class* klass = rows->GetElementClass();
        const int32_t size = rows->GetElementSize();
        for (int32_t i = 0; i < rows->GetLength(); ++i)
        {
            for (const TableRecordField& field :
                 TableRecordFields::Walk(rows->GetElementAddress(i, size), klass, "[" + std::to_string(i) + "]."))
                std::printf("%s=%s\n", field.name.c_str(), field.text.c_str());
        }
    }
    catch (System::Exception* error)
    {
        std::fprintf(stderr, "nuvra-tables: %s: %s\n", path, System::String::ToUtf8(error->GetMessage()).c_str());
        return 1;
    }
    return 0;
}

// The file of a lineup, craft or task table of that many rows (TableFolder::TableFileAssets);
// false for another name.
bool TableFileOf(const char* table, uint32_t rowCount, std::vector<uint8_t>& bytes)
{
    for (auto& [name, file] : TableFolder::TableFileAssets(static_cast<int32_t>(rowCount)))
        if (name == table)
        {
            bytes = std::move(file);
            return true;
        }
    return false;
}

int WriteTable(const char* table, const char* path, const char* rowText)
{
    const TableLayout* layout = TableLayouts::Find(table);
    uint32_t rowCount = 0;
    std::vector<uint8_t> bytes;
    // The lineup tables key their rows by a byte: at most 255 (the craft and task tables alike).
    const bool rowsRead = ParseTextId(rowText, rowCount) && rowCount <= (layout != nullptr ? 100000u : 255u);
    if (!rowsRead || (layout == nullptr && !TableFileOf(table, rowCount, bytes)))
    {
        std::fprintf(stderr, "nuvra-tables: not a table or row count: %s %s\n", table, rowText);
        return 2;
    }
    if (layout != nullptr)
        bytes = TableLayouts::WriteAsset(*layout, static_cast<int32_t>(rowCount));
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
    {
        std::fprintf(stderr, "nuvra-tables: cannot write %s\n", path);
        return 1;
    }
    return 0;
}
} // namespace

bool StartRuntime()
{
    if (!Runtime::ManagedRuntime::Initialize("nuvra-tables"))
        return false;
    System::RegisterClassLibrary();
    // The engine's log of a failed table.
    RegisterCoreInternalCalls();
    RegisterGameDataClasses();
    return true;
}

int GenFolder(char** argv, int32_t scale)
{
    if (!StartRuntime())
        return 1;
    // The table bundle is written from the engine's own objects.
    RegisterCoreClassCallbacks();
    RegisterSerializeClassCallbacks();
    InitializeClassRegistry();
    std::vector<std::string> written;
    if (!TableFolder::Gen(argv[2], scale, written))
    {
        std::fprintf(stderr, "nuvra-tables: cannot write into %s\n", argv[2]);
        return 1;
    }
    std::printf("tables written %zu\n", written.size());
    return 0;
}

// Loads the folder's tables into the data manager; prints each load and the count when loud.
int LoadFolder(const char* folder, DataMgr* data, bool loud)
{
    int32_t counted = 0;
    const std::vector<TableFolderEntry> entries = TableFolder::Load(folder, data);
    for (const TableFolderEntry& entry : entries)
    {
        counted += entry.counted ? 1 : 0;
        if (!loud)
            continue;
        if (!entry.present)
            std::printf("%s missing\n", entry.assetName.c_str());
        else
            std::printf("%s %s rows %d\n", entry.assetName.c_str(), entry.counted ? "stored" : "not stored", entry.rows);
    }
    if (loud)
        std::printf("tables %d/%zu\n", counted, entries.size());
    return counted;
}

int LookupRecord(const char* table, const char* keyText, const char* folder)
{
    char* end = nullptr;
    const unsigned long key = std::strtoul(keyText, &end, 10);
    if (end == keyText || *end != '\0' || key > 0xFFFFFFFFul)
        return Usage(std::string("not a key: ") + keyText);
    if (!StartRuntime())
        return 1;
    DataMgr* data = DataMgr::get_Instance();
    LoadFolder(folder, data, false);
    std::vector<std::string> lines;
    try
    {
        if (!TableFolder::Lookup(data, table, static_cast<uint32_t>(key), lines))
        {
            std::fprintf(stderr, "nuvra-tables: no lookup for %s\n", table);
            return 2;
        }
    }
    catch (System::Exception* error)
    {
        std::fprintf(stderr, "nuvra-tables: %s not loaded\n", table);
        return 1;
    }
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    return 0;
}

int ComputeAttributes(const char* folder, const char* unitPath)
{
    std::string text;
    std::string readError;
    if (!ReadProgramFile(unitPath, 64 * 1024, text, readError))
    {
        std::fprintf(stderr, "nuvra-tables: %s\n", readError.c_str());
        return 1;
    }
    if (!StartRuntime())
        return 1;
    UnitFileContent content{};
    std::string error;
    if (!UnitFile::Parse(text, content, error))
    {
        std::fprintf(stderr, "nuvra-tables: %s: %s\n", unitPath, error.c_str());
        return 1;
    }
    LoadFolder(folder, DataMgr::get_Instance(), false);
    const FinalAttributes final = AttributeCalc::Calculate(content.unit, content.final, content.sources);
    for (int32_t code = 1; code <= 28; ++code)
    {
        if (code != 25 && code != 27)
            std::printf("%d %lld\n", code, static_cast<long long>(AttributeCalc::FinalValue(final, code)));
    }
    std::printf("power %d\n", final.combatPower);
    return 0;
}

namespace
{
// The commands by their arguments after the command word; "-z" belongs to text, "-scale" to gen.
int RunCommand(int argc, char** argv, const ProgramArguments& arguments)
{
    const std::string command = argv[1];
    for (const std::string& name : arguments.GivenNames())
    {
        if ((name == "z" && command != "text") || (name == "scale" && command != "gen"))
            return Usage(arguments.Spelling(name.c_str()) + " does not go with " + command);
    }
    // What the command's words name is checked before any work starts (by the command's word count,
    // as the commands are told apart below; a count no command takes gets its usage error there).
    using Kind = ProgramValueKind;
    static const struct
    {
        const char* command;
        int argc; // 0: any count
        std::vector<ProgramWord> words;
    } kCommandWords[] = {
        {"text", 0, {{"<file>", Kind::kOutputFile}}},
        {"dump", 3, {{"<file>", Kind::kInputFile}}},
        {"dump", 4, {{"<Table>", Kind::kText}, {"<file>", Kind::kInputFile}}},
        {"write", 5, {{"<Table>", Kind::kText}, {"<file>", Kind::kOutputFile}}},
        {"record", 4, {{"<Type>", Kind::kText}, {"<file>", Kind::kInputFile}}},
        {"load", 3, {{"<folder>", Kind::kInputFolder}}},
        {"ids", 3, {{"<folder>", Kind::kInputFolder}}},
        {"lookup", 5, {{"<Table>", Kind::kText}, {"<key>", Kind::kText}, {"<folder>", Kind::kInputFolder}}},
        {"attrs", 4, {{"<folder>", Kind::kInputFolder}, {"<unit file>", Kind::kInputFile}}},
    };
    for (const auto& entry : kCommandWords)
    {
        if (command != entry.command || (entry.argc != 0 && argc != entry.argc))
            continue;
        const std::string sentence = CheckProgramWords(arguments.Positionals(), entry.words);
        if (!sentence.empty())
            return Usage(sentence);
    }
    if (argc == 4 && std::strcmp(argv[1], "attrs") == 0)
        return ComputeAttributes(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "gen") == 0)
    {
        int64_t scale = 1;
        const std::string* scaleText = arguments.Value("scale");
        if (scaleText != nullptr && !ParseProgramNumber(*scaleText, 1, 100000, scale))
            return Usage(arguments.Spelling("scale") + " needs a number from 1 to 100000, not \"" + *scaleText + "\"");
        return GenFolder(argv, static_cast<int32_t>(scale));
    }
    if (argc == 3 && std::strcmp(argv[1], "load") == 0)
    {
        if (!StartRuntime())
            return 1;
        LoadFolder(argv[2], DataMgr::get_Instance(), true);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "ids") == 0)
    {
        if (!StartRuntime())
            return 1;
        DataMgr* data = DataMgr::get_Instance();
        LoadFolder(argv[2], data, false);
        int missing = 0;
        for (const std::string& line : ReferencedIdReport::Lines(data, missing))
            std::printf("%s\n", line.c_str());
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "lookup") == 0)
        return LookupRecord(argv[2], argv[3], argv[4]);
    if (argc >= 3 && std::strcmp(argv[1], "text") == 0)
        return WriteText(argc, argv, arguments.Has("z"));
    if (argc == 3 && std::strcmp(argv[1], "dump") == 0)
        return Dump(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "dump") == 0)
        return DumpTable(argv[2], argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "write") == 0)
        return WriteTable(argv[2], argv[3], argv[4]);
    if (argc == 4 && std::strcmp(argv[1], "record") == 0)
        return PrintRecord(argv[2], argv[3]);
    static const char* const kCommands[] = {"text", "dump", "write", "record", "gen", "load", "lookup", "attrs", "ids"};
    for (const char* known : kCommands)
    {
        if (command == known)
            return Usage("wrong arguments for " + command);
    }
    return Usage("unknown command \"" + command + "\"");
}
} // namespace

int main(int argc, char** argv)
{
    ProgramArguments arguments;
    const int status = FinishProgramArguments(kTablesLine, arguments, arguments.Read(kTablesLine, argc, argv));
    if (status >= 0)
        return status;
    if (arguments.Positionals().empty())
        return Usage("a command is missing");
    // The commands read their words as argv[1] (the command), argv[2] ...
    std::vector<char*> words = {argv[0]};
    for (const std::string& word : arguments.Positionals())
        words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    return RunCommand(static_cast<int>(words.size()) - 1, words.data(), arguments);
}
