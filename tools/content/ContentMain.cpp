// nuvra-content: the game's content files, written and read with the game's own code.
//   nuvra-content pack <pack> <name>=<file>...   writes a pack of the files under those names
//   nuvra-content list <pack>                     prints each entry: <name> <stored> <length>
//   nuvra-content unpack <pack> <folder>          writes each entry into the folder (names with
//                                                 a path separator, "." or ".." are refused)
//   nuvra-content compress <in> <out> [-fast]     one chunked LZ4 stream (1 MiB blocks, high
//                                                 compression unless -fast)
//   nuvra-content decompress <in> <out>           the bytes of a chunked LZ4 stream
//   nuvra-content encrypt <in> <out>              a UTF-8 list text as the game stores the main
//   nuvra-content decrypt <in> <out>              list (DES-CBC, Base64), and back
//   nuvra-content site <folder> [-groups <n>] [-change <k>]
//                                                 a demo content site for this build: the server
//                                                 list (this build's key to folder "v1"), the
//                                                 patch list (one pack), the full list (two
//                                                 packs, also carrying the pictures of windows
//                                                 111, 113 and 126) and the encrypted main list (n groups,
//                                                 default 3, of two entries each, as chunk
//                                                 streams); -change gives main group k's entries
//                                                 a new value
//   nuvra-content serve <folder> [-port <n>] [-seconds <n>]
//                                                 serves the folder on 127.0.0.1 (an ephemeral
//                                                 port unless given; 600 s unless given, or
//                                                 until SIGINT/SIGTERM), printing the port
//                                                 first and the requests per path at the end
// Exit status: 0 done, 1 a file could not be read, written or decoded, 2 a usage error.
#include "engine/core/Utilities/ProgramOptions.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/framework/BuildConfig.h"
#include "game/framework/ChannelConfig.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/framework/lz4/Lz4ChunkStream.h"
#include "game/framework/lz4/PackFile.h"
#include "game/framework/update/ResList.h"
#include "game/framework/update/ResPath.h"
#include "game/features/activities/views/ActivitySlotLineCell.h"
#include "game/features/badges/views/Window113.h"
#include "game/features/gifts/views/TimedGiftWindow.h"
#include "game/features/optionmenu/views/MenuSources.h"
#include "game/features/puzzle/views/PuzzleWindow.h"
#include "game/framework/update/ResUpdater.h"
#include "tools/content/ContentFolderServer.h"
#include "tools/images/PngFixtureWriter.h"
#include "tools/tables/ListRowTableFiles.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/String.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
const ProgramOption kContentOptions[] = {
    {"fast", nullptr, "compress: fast compression (default: high)"},
    {"groups", "n", "site: main groups, 1 to 1000 (default 3)"},
    {"change", "k", "site: main group k (0 to 999) gets a new value"},
    {"port", "n", "serve: the port on 127.0.0.1 (default: an ephemeral one)"},
    {"seconds", "n", "serve: how long to serve, 1 to 86400 (default 600)"},
};
const ProgramCommandLine kContentLine{"nuvra-content",
                                      "usage: nuvra-content pack <pack> <name>=<file>...\n"
                                      "       nuvra-content list <pack>\n"
                                      "       nuvra-content unpack <pack> <folder>\n"
                                      "       nuvra-content compress <in> <out> [-fast]\n"
                                      "       nuvra-content decompress <in> <out>\n"
                                      "       nuvra-content encrypt <in> <out>\n"
                                      "       nuvra-content decrypt <in> <out>\n"
                                      "       nuvra-content site <folder> [-groups <n>] [-change <k>]\n"
                                      "       nuvra-content serve <folder> [-port <n>] [-seconds <n>]",
                                      "Writes and reads the game's content files; writes and serves a demo content site.",
                                      kContentOptions, sizeof(kContentOptions) / sizeof(kContentOptions[0])};

// The options read from the command line, and the command they go with.
ProgramArguments gArguments;
std::string gCommand;

int Usage()
{
    return ProgramUsageError(kContentLine, "wrong arguments for " + gCommand);
}

int Usage(const std::string& sentence)
{
    return ProgramUsageError(kContentLine, sentence);
}

// The whole-number value of an option in [low, high] (`value` when not given); false after a
// usage error naming it.
bool NumberOption(const char* name, int64_t low, int64_t high, int64_t& value)
{
    const std::string* text = gArguments.Value(name);
    if (text == nullptr || ParseProgramNumber(*text, low, high, value))
        return true;
    Usage(gArguments.Spelling(name) + " needs a number from " + std::to_string(low) + " to " + std::to_string(high) +
          ", not \"" + *text + "\"");
    return false;
}

struct ContentFailure
{
    std::string message;
};

// The largest file the tool reads: what one managed byte array holds.
constexpr size_t kMaxContentFileBytes = 0x7FFFFFC7u;

System::ArrayOf<uint8_t>* ReadContentFile(const std::string& path)
{
    std::string content;
    std::string error;
    if (!ReadProgramFile(path, kMaxContentFileBytes, content, error))
        throw ContentFailure{error};
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(content.size()));
    if (!content.empty())
        std::memcpy(bytes->Data(), content.data(), content.size());
    return bytes;
}

void WriteContentFile(const std::string& path, const uint8_t* bytes, size_t count)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    if (!out)
        throw ContentFailure{"cannot write " + path};
}

System::String* ContentText(const std::string& text)
{
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}

// An entry name that stays inside the output folder.
bool IsPlainEntryName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

int Pack(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    const int32_t count = argc - 3;
    auto* names = System::ArrayOf<System::String*>::New(count);
    auto* contents = System::ArrayOf<System::ArrayOf<uint8_t>*>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const std::string argument = argv[3 + i];
        const size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0)
            return Usage();
        names->At(i) = ContentText(argument.substr(0, equals));
        contents->At(i) = ReadContentFile(argument.substr(equals + 1));
    }
    PackFile::Write(ContentText(argv[2]), names, contents);
    return 0;
}

std::vector<PackFile::Entry> PackEntries(System::ArrayOf<uint8_t>* bytes, const char* path)
{
    std::vector<PackFile::Entry> entries;
    if (!PackFile::ReadHeader(bytes, 0, bytes->GetLength(), entries))
        throw ContentFailure{std::string("not a sound pack: ") + path};
    return entries;
}

int List(int argc, char** argv)
{
    if (argc != 3)
        return Usage();
    for (const PackFile::Entry& entry : PackEntries(ReadContentFile(argv[2]), argv[2]))
        std::printf("%s %u %u\n", entry.name.c_str(), entry.compressedLength, entry.uncompressedLength);
    return 0;
}

int Unpack(int argc, char** argv)
{
    if (argc != 4)
        return Usage();
    System::ArrayOf<uint8_t>* bytes = ReadContentFile(argv[2]);
    for (const PackFile::Entry& entry : PackEntries(bytes, argv[2]))
    {
        if (!IsPlainEntryName(entry.name))
            throw ContentFailure{"refused entry name: " + entry.name};
        System::ArrayOf<uint8_t>* data = PackFile::Decompress(bytes, static_cast<int32_t>(entry.dataOffset),
                                                              static_cast<int32_t>(entry.compressedLength),
                                                              entry.uncompressedLength);
        WriteContentFile(std::string(argv[3]) + "/" + entry.name, data->Data(), static_cast<size_t>(data->GetLength()));
    }
    return 0;
}

int Compress(int argc, char** argv)
{
    if (argc != 4)
        return Usage();
    System::ArrayOf<uint8_t>* input = ReadContentFile(argv[2]);
    auto* memory = Runtime::New<System::IO::MemoryStream>();
    auto* stream = Runtime::New<Lz4ChunkStream>(memory, Lz4ChunkStream::kCompress, !gArguments.Has("fast"),
                                                Lz4ChunkStream::kContentBlockSize);
    stream->Write(input, 0, input->GetLength());
    stream->Flush();
    System::ArrayOf<uint8_t>* output = memory->ToArray();
    stream->Close();
    WriteContentFile(argv[3], output->Data(), static_cast<size_t>(output->GetLength()));
    return 0;
}

int Decompress(int argc, char** argv)
{
    if (argc != 4)
        return Usage();
    auto* stream = Runtime::New<Lz4ChunkStream>(Runtime::New<System::IO::MemoryStream>(ReadContentFile(argv[2]), false),
                                                Lz4ChunkStream::kDecompress, false, Lz4ChunkStream::kContentBlockSize);
    std::vector<uint8_t> output;
    auto* piece = System::ArrayOf<uint8_t>::New(1 << 16);
    for (int32_t got; (got = stream->Read(piece, 0, piece->GetLength())) > 0;)
        output.insert(output.end(), piece->Data(), piece->Data() + got);
    WriteContentFile(argv[3], output.data(), output.size());
    return 0;
}

int Cipher(int argc, char** argv, bool encrypt)
{
    if (argc != 4)
        return Usage();
    System::ArrayOf<uint8_t>* input = ReadContentFile(argv[2]);
    System::String* text = System::String::NewUtf8(reinterpret_cast<const char*>(input->Data()), input->GetLength());
    const std::string result = System::String::ToUtf8(encrypt ? ResPath::EncryptText(text) : ResPath::DecryptText(text));
    WriteContentFile(argv[3], reinterpret_cast<const uint8_t*>(result.data()), result.size());
    return 0;
}
void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteContentFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Writes one group file and adds its entries (value 1, or 2 when changed) to the list.
void AddGroup(ResList* list, const std::string& folder, const std::string& file, const std::vector<uint8_t>& bytes,
              const std::string& group, const std::vector<std::string>& names, bool changed)
{
    std::filesystem::create_directories(std::filesystem::path(folder + file).parent_path());
    WriteContentFile(folder + file, bytes.data(), bytes.size());
    for (const std::string& name : names)
        list->AddEntry(ContentText(name), Runtime::New<ResEntry>(ContentText("demo"), ContentText("res/" + name),
                                                                 ContentText(group), changed ? 2 : 1,
                                                                 static_cast<int64_t>(bytes.size())));
}

// A pack of the files under their names.
std::vector<uint8_t> PackOf(const std::string& scratch, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files)
{
    const int32_t count = static_cast<int32_t>(files.size());
    auto* names = System::ArrayOf<System::String*>::New(count);
    auto* contents = System::ArrayOf<System::ArrayOf<uint8_t>*>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const std::vector<uint8_t>& content = files[static_cast<size_t>(i)].second;
        names->At(i) = ContentText(files[static_cast<size_t>(i)].first);
        contents->At(i) = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(content.size()));
        if (!content.empty())
            std::memcpy(contents->At(i)->Data(), content.data(), content.size());
    }
    PackFile::Write(ContentText(scratch), names, contents);
    System::ArrayOf<uint8_t>* bytes = ReadContentFile(scratch);
    std::filesystem::remove(scratch);
    return std::vector<uint8_t>(bytes->Data(), bytes->Data() + bytes->GetLength());
}

std::vector<uint8_t> TextBytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The puzzle's picture (window 111), drawn here: six 32 x 32 tiles in their own hues, each with a
// light corner at its upper left, so a scrambled piece shows which it is.
std::vector<uint8_t> PuzzlePictureBytes()
{
    Nuvra::Tools::PngFixture picture;
    picture.width = 96;
    picture.height = 64;
    const uint16_t hues[6][3] = {{200, 70, 60}, {220, 160, 50}, {90, 170, 80}, {60, 150, 190}, {110, 90, 200}, {190, 80, 160}};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            const int tile = (y / 32) * 3 + x / 32;
            const bool corner = x % 32 < 10 && y % 32 < 10;
            for (int channel = 0; channel < 3; ++channel)
                picture.samples.push_back(corner ? 240 : hues[tile][channel]);
            picture.samples.push_back(255);
        }
    return Nuvra::Tools::WritePngFixture(picture);
}

// One of window 113's two page pictures, drawn here: the size in one hue, lighter along its upper
// edge.
std::vector<uint8_t> InfoPagePictureBytes(const uint16_t (&hue)[3])
{
    Nuvra::Tools::PngFixture picture;
    picture.width = 380;
    picture.height = 210;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            for (int channel = 0; channel < 3; ++channel)
                picture.samples.push_back(y < picture.height / 5 ? 230 : hue[channel]);
            picture.samples.push_back(255);
        }
    return Nuvra::Tools::WritePngFixture(picture);
}

// A picture drawn here: the size in one hue inside a rim of another, `rim` pixels wide (window
// 126's square emblem beside the menu's titles, window 112's background and card faces).
std::vector<uint8_t> RimmedPictureBytes(int width, int height, const uint16_t (&hue)[3], const uint16_t (&rimHue)[3], int rim)
{
    Nuvra::Tools::PngFixture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            const bool edge = x < rim || y < rim || x >= picture.width - rim || y >= picture.height - rim;
            for (int channel = 0; channel < 3; ++channel)
                picture.samples.push_back(edge ? rimHue[channel] : hue[channel]);
            picture.samples.push_back(255);
        }
    return Nuvra::Tools::WritePngFixture(picture);
}

std::vector<uint8_t> ChunkStreamOf(const std::string& content)
{
    auto* input = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(content.size()));
    std::memcpy(input->Data(), content.data(), content.size());
    System::ArrayOf<uint8_t>* compressed = PackFile::Compress(input);
    return std::vector<uint8_t>(compressed->Data(), compressed->Data() + compressed->GetLength());
}

int Site(int argc, char** argv)
{
    if (argc != 3)
        return Usage();
    int64_t groups = 3;
    int64_t changed = -1;
    if (!NumberOption("groups", 1, 1000, groups) || !NumberOption("change", 0, 999, changed))
        return 2;
    // The build configuration asks the engine's application facts.
    RegisterCoreInternalCalls();
    ChannelConfigBase* config = BuildConfig::GetCurrent();
    const std::string root = std::string(argv[2]) + "/" + System::String::ToUtf8(config->get_PlatformFolder()) + "/";
    const std::string folder = "v1";
    auto* servers = System::ArrayOf<ResServerEntry>::New(1);
    servers->At(0) = ResServerEntry{config->get_ServerListKey(), ContentText(folder)};
    WriteText(root + ResPath::kServerListName, System::String::ToUtf8(ResServerList::ToJson(servers)));
    const std::string base = root + folder + "/";
    const std::string scratch = base + ".scratch.pack";
    std::filesystem::create_directories(base);

    ResList* patch = Runtime::New<ResList>();
    patch->set_Version(ContentText("p1"));
    AddGroup(patch, base, "patch/pg0.pack", PackOf(scratch, {{"pg0.txt", TextBytes("patch content 0")}}), "pg0", {"p0"}, false);
    WriteText(base + "patch/" + ResUpdater::kPatchListFile, System::String::ToUtf8(ResList::ToJson(patch)));

    ResList* full = Runtime::New<ResList>();
    full->set_Version(ContentText("f1"));
    for (int k = 0; k < 2; ++k)
    {
        const std::string group = "fg" + std::to_string(k);
        // The groups also carry the windows' pictures into the local folder they load from: the
        // first the puzzle's, the second window 113's two page pictures, window 126's, window
        // 112's background and card faces and window 114's activity tiles' pictures.
        std::vector<std::pair<std::string, std::vector<uint8_t>>> files{{group + ".txt", TextBytes("full content " + group)}};
        if (k == 0)
            files.emplace_back(PuzzleWindow::kPictureName, PuzzlePictureBytes());
        if (k == 1)
        {
            files.emplace_back(Window113::kPictureA, InfoPagePictureBytes({70, 100, 140}));
            files.emplace_back(Window113::kPictureB, InfoPagePictureBytes({120, 80, 60}));
            files.emplace_back(MenuListSource::kImageName, RimmedPictureBytes(56, 56, {80, 130, 180}, {230, 230, 230}, 4));
            files.emplace_back(TimedGiftWindow::kBackgroundName, RimmedPictureBytes(184, 104, {30, 34, 58}, {70, 80, 120}, 2));
            files.emplace_back(TimedGiftWindow::kCardBackgroundName, RimmedPictureBytes(64, 64, {46, 38, 74}, {120, 104, 170}, 2));
            const uint16_t tileHues[ListRowTableFiles::ActivityTileDemo::kTiles][3] = {
                {150, 110, 60}, {60, 120, 160}, {110, 70, 130}, {60, 130, 90}};
            for (int32_t i = 0; i < ListRowTableFiles::ActivityTileDemo::kTiles; ++i)
            {
                std::string name = ActivitySlotLineCell::kPictureFormat;
                name.replace(name.find("{0}"), 3, std::to_string(ListRowTableFiles::ActivityTileDemo::kPictures[i]));
                files.emplace_back(name, RimmedPictureBytes(46, 36, tileHues[i], {230, 230, 230}, 2));
            }
        }
        AddGroup(full, base, "full/" + group + ".pack", PackOf(scratch, files), group, {"f" + std::to_string(k)}, false);
    }
    WriteText(base + "full/" + ResUpdater::kFullListFile, System::String::ToUtf8(ResList::ToJson(full)));

    ResList* main = Runtime::New<ResList>();
    main->set_Version(ContentText("m1"));
    for (long k = 0; k < groups; ++k)
    {
        const std::string group = "mg" + std::to_string(k);
        const std::string name = "m" + std::to_string(k);
        AddGroup(main, base, "main/" + group + ResPath::kBundleExtension,
                 ChunkStreamOf("bundle " + group + (k == changed ? " (changed)" : "")), group, {name, name + ".b"},
                 k == changed);
    }
    WriteText(base + "main/" + ResUpdater::kMainListFile,
              System::String::ToUtf8(ResPath::EncryptText(ResList::ToJson(main))));
    std::printf("nuvra-content: site written to %s (server list key %s, folder %s, %ld main groups)\n", argv[2],
                System::String::ToUtf8(config->get_ServerListKey()).c_str(), folder.c_str(), groups);
    return 0;
}

std::atomic<bool> g_StopServing{false};

void StopServing(int)
{
    g_StopServing.store(true);
}

int Serve(int argc, char** argv)
{
    if (argc != 3)
        return Usage();
    int64_t port = 0;
    int64_t seconds = 600;
    if (!NumberOption("port", 0, 65535, port) || !NumberOption("seconds", 1, 86400, seconds))
        return 2;
    ContentFolderServer server(argv[2]);
    std::string error;
    if (!server.Listen(static_cast<int>(port), error))
        throw ContentFailure{error};
    std::signal(SIGINT, &StopServing);
    std::signal(SIGTERM, &StopServing);
    std::printf("nuvra-content: serving %s at 127.0.0.1:%d\n", argv[2], server.Port());
    std::fflush(stdout);
    server.Serve(g_StopServing, static_cast<double>(seconds), 100000);
    int requests = 0;
    for (const auto& [path, count] : server.RequestCounts())
        requests += count;
    std::printf("nuvra-content: %d requests, %lld bytes sent\n", requests, server.BytesSent());
    for (const auto& [path, count] : server.RequestCounts())
        std::printf("  %s %d\n", path.c_str(), count);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    const int status = FinishProgramArguments(kContentLine, gArguments, gArguments.Read(kContentLine, argc, argv));
    if (status >= 0)
        return status;
    if (gArguments.Positionals().empty())
        return Usage("a command is missing");
    gCommand = gArguments.Positionals()[0];
    static const struct
    {
        const char* option;
        const char* command;
    } kOptionCommands[] = {{"fast", "compress"}, {"groups", "site"}, {"change", "site"},
                           {"port", "serve"},    {"seconds", "serve"}};
    for (const auto& entry : kOptionCommands)
    {
        if (gArguments.Has(entry.option) && gCommand != entry.command)
            return Usage(gArguments.Spelling(entry.option) + " does not go with " + gCommand);
    }
    // What the command's words name is checked before any work starts.
    using Kind = ProgramValueKind;
    static const struct
    {
        const char* command;
        std::vector<ProgramWord> words;
    } kCommandWords[] = {
        {"pack", {{"<pack>", Kind::kOutputFile}}},
        {"list", {{"<pack>", Kind::kInputFile}}},
        {"unpack", {{"<pack>", Kind::kInputFile}, {"<folder>", Kind::kInputFolder}}},
        {"compress", {{"<in>", Kind::kInputFile}, {"<out>", Kind::kOutputFile}}},
        {"decompress", {{"<in>", Kind::kInputFile}, {"<out>", Kind::kOutputFile}}},
        {"encrypt", {{"<in>", Kind::kInputFile}, {"<out>", Kind::kOutputFile}}},
        {"decrypt", {{"<in>", Kind::kInputFile}, {"<out>", Kind::kOutputFile}}},
        {"serve", {{"<folder>", Kind::kInputFolder}}},
    };
    for (const auto& entry : kCommandWords)
    {
        if (gCommand != entry.command)
            continue;
        const std::string sentence = CheckProgramWords(gArguments.Positionals(), entry.words);
        if (!sentence.empty())
            return Usage(sentence);
    }
    if (gCommand == "pack")
    {
        // Each <name>=<file>'s file.
        for (size_t i = 2; i < gArguments.Positionals().size(); ++i)
        {
            const std::string& word = gArguments.Positionals()[i];
            const size_t equals = word.find('=');
            const std::string sentence =
                equals == std::string::npos || equals == 0
                    ? std::string()
                    : CheckProgramValue(Kind::kInputFile, "pack <name>=<file>", word.substr(equals + 1));
            if (!sentence.empty())
                return Usage(sentence);
        }
    }
    // The commands read their words as argv[1] (the command), argv[2] ...
    std::vector<char*> words = {argv[0]};
    for (const std::string& word : gArguments.Positionals())
        words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    argc = static_cast<int>(words.size()) - 1;
    argv = words.data();
    const std::string& command = gCommand;
    if (!Runtime::ManagedRuntime::Initialize("nuvra-content"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameFrameworkClasses();
    try
    {
        if (command == "pack")
            return Pack(argc, argv);
        if (command == "list")
            return List(argc, argv);
        if (command == "unpack")
            return Unpack(argc, argv);
        if (command == "compress")
            return Compress(argc, argv);
        if (command == "decompress")
            return Decompress(argc, argv);
        if (command == "encrypt")
            return Cipher(argc, argv, true);
        if (command == "decrypt")
            return Cipher(argc, argv, false);
        if (command == "site")
            return Site(argc, argv);
        if (command == "serve")
            return Serve(argc, argv);
    }
    catch (ContentFailure& failure)
    {
        std::fprintf(stderr, "nuvra-content: %s\n", failure.message.c_str());
        return 1;
    }
    catch (System::Exception* error)
    {
        // The library's reason alone does not say which file it was at: the first word after the
        // command names the file (or folder) the command works on.
        const std::vector<std::string>& words = gArguments.Positionals();
        const std::string file = words.size() > 1 ? words[1] + ": " : std::string();
        std::fprintf(stderr, "nuvra-content: %s %s%s\n", command.c_str(), file.c_str(),
                     System::String::ToUtf8(error->GetMessage()).c_str());
        return 1;
    }
    return Usage("unknown command \"" + command + "\"");
}
