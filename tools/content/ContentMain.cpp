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
// Exit status: 0 done, 1 a file could not be read, written or decoded, 2 a usage error.
#include "game/framework/GameFrameworkClasses.h"
#include "game/framework/Lz4ChunkStream.h"
#include "game/framework/PackFile.h"
#include "game/framework/update/ResPath.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/String.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: nuvra-content pack <pack> <name>=<file>...\n"
                         "       nuvra-content list <pack>\n"
                         "       nuvra-content unpack <pack> <folder>\n"
                         "       nuvra-content compress <in> <out> [-fast]\n"
                         "       nuvra-content decompress <in> <out>\n"
                         "       nuvra-content encrypt <in> <out>\n"
                         "       nuvra-content decrypt <in> <out>\n");
    return 2;
}

struct ContentFailure
{
    std::string message;
};

System::ArrayOf<uint8_t>* ReadContentFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ContentFailure{"cannot read " + path};
    const std::vector<char> content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (content.size() > 0x7FFFFFC7u)
        throw ContentFailure{"too large: " + path};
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
    if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "-fast") == 0))
        return Usage();
    System::ArrayOf<uint8_t>* input = ReadContentFile(argv[2]);
    auto* memory = Runtime::New<System::IO::MemoryStream>();
    auto* stream = Runtime::New<Lz4ChunkStream>(memory, Lz4ChunkStream::kCompress, argc == 4,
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
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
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
    }
    catch (ContentFailure& failure)
    {
        std::fprintf(stderr, "nuvra-content: %s\n", failure.message.c_str());
        return 1;
    }
    catch (System::Exception* error)
    {
        std::fprintf(stderr, "nuvra-content: %s\n", System::String::ToUtf8(error->GetMessage()).c_str());
        return 1;
    }
    return Usage();
}
