// Writes the seed corpora of fuzz_json_text_parser and fuzz_bson_parser into the two folders
// given as arguments: documents written by the library's own text emitter (compact and
// indented, with every value kind, comments and a constructor) and BSON emitter, each seed led
// by the mode byte its harness reads first.
#include "fuzz/JsonFuzzSetup.h"

#include "game/lib/json/JsonTextEmitter.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/bson/BsonEmitter.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/String.h"

#include <cstdio>
#include <string>

namespace
{
System::String* Name(const char* text)
{
    return System::String::NewUtf8(text);
}

// One document with every kind of value the writers know.
void WriteSample(Json::JsonWriterBase* writer, bool text)
{
    // Opens and closes must stay paired, because both emitters receive this same sequence of
    // calls. The text flag only adds values inside the list.
    writer->OpenObject();
    writer->WriteMemberName(Name("name"));
    // The quote and the line feed need escaping in JSON text, and the last three bytes are a
    // single character in UTF-8.
    writer->WriteValue(Name("seed \"one\"\n\xE2\x82\xAC"));
    writer->WriteMemberName(Name("count"));
    writer->WriteValue(int64_t{-42});
    writer->WriteMemberName(Name("ratio"));
    writer->WriteValue(0.25);
    writer->WriteMemberName(Name("on"));
    writer->WriteValue(true);
    writer->WriteMemberName(Name("none"));
    writer->WriteNull();
    writer->WriteMemberName(Name("when"));
    // A fixed tick count, not the clock, keeps the seed the same from run to run.
    writer->WriteValue(System::DateTime::FromTicks(634000000000000000, System::DateTimeKind::Utc));
    writer->WriteMemberName(Name("bytes"));
    System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(5);
    // Gives 0, 51, 102, 153, 204, so values above 127 are included.
    for (int i = 0; i < 5; ++i)
        (*bytes)[i] = static_cast<uint8_t>(i * 51);
    writer->WriteValue(bytes);
    writer->WriteMemberName(Name("list"));
    writer->OpenArray();
    writer->WriteValue(int32_t{1});
    writer->WriteValue(System::Decimal::FromInt64(10));
    writer->OpenObject();
    writer->CloseObject();
    // The BSON run passes false, so its list ends after the empty object; the text runs go on with
    // a comment, a constructor holding one argument, and undefined.
    if (text)
    {
        writer->WriteComment(Name(" note "));
        writer->OpenConstructor(Name("Date"));
        writer->WriteValue(int64_t{0});
        writer->CloseConstructor();
        writer->WriteUndefined();
    }
    writer->CloseArray();
    writer->CloseObject();
}

bool Save(const std::string& path, uint8_t mode, const uint8_t* data, size_t size)
{
    // Binary mode keeps the line breaks of the indented text unchanged on every platform. The
    // folder must already exist, since fopen does not create it.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fwrite(&mode, 1, 1, file);
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <text parser corpus folder> <bson parser corpus folder>\n", argv[0]);
        return 2;
    }
    if (!InitializeJsonFuzzing())
        return 1;
    // Each pass gets its own sink and emitter, so the indented text does not follow on from the
    // compact one.
    for (int indented = 0; indented < 2; ++indented)
    {
        System::IO::StringWriter* sink = Json::TextKit::NewInvariantWriter(256);
        Json::JsonTextEmitter* emitter = Runtime::New<Json::JsonTextEmitter>(sink);
        // Set before the first token so that the whole document is indented.
        if (indented)
            emitter->SetFormatting(Json::WriterFormatting::Indented);
        WriteSample(emitter, true);
        const std::string text = sink->ToString()->ToUtf8();
        const std::string name = std::string(argv[1]) + (indented ? "/indented" : "/compact");
        if (!Save(name, 0, reinterpret_cast<const uint8_t*>(text.data()), text.size()))
            return 1;
    }
    // Four texts serve three modes: mode 1 joins entries 0 and 1 with a space, while modes 2 and 3
    // take the entry of their own number. Mode 2 therefore writes 1.10 to typed2 behind the byte
    // 2. In the last entry the C++ escapes leave a quoted string whose slashes are each preceded
    // by a backslash.
    const char* typed[] = {"[1,2,255]", "'AQID'", "1.10", "\"\\/Date(0+0545)\\/\""};
    for (int mode = 1; mode <= 3; ++mode)
    {
        const std::string text = mode == 1 ? std::string(typed[0]) + " " + typed[1] : typed[mode];
        if (!Save(std::string(argv[1]) + "/typed" + std::to_string(mode), static_cast<uint8_t>(mode),
                  reinterpret_cast<const uint8_t*>(text.data()), text.size()))
            return 1;
    }
    System::IO::MemoryStream* stream = Runtime::New<System::IO::MemoryStream>();
    Json::BsonEmitter* bson = Runtime::New<Json::BsonEmitter>(stream);
    WriteSample(bson, false);
    // BSON stores a document's total length ahead of its contents, so the bytes are taken only
    // after WriteSample has closed the outer object.
    System::ArrayOf<uint8_t>* document = stream->ToArray();
    // Both seeds hold the same BSON bytes and differ only in the leading mode byte, 0 or 1. If the
    // first cannot be opened, the second is not attempted.
    if (!Save(std::string(argv[2]) + "/document", 0, document->Data(), static_cast<size_t>(document->GetLength())) ||
        !Save(std::string(argv[2]) + "/as_array", 1, document->Data(), static_cast<size_t>(document->GetLength())))
        return 1;
    return 0;
}
