// The game's JSON library against nlohmann-json and rapidjson. Three documents of at least 1 MB,
// generated here (the same bytes every run): the bench's (an object holding an array of small
// records with strings, integers, floats, booleans, nulls and nested arrays and objects), a
// number-heavy one (rows of integers and floats with signs, fractions and exponents) and a
// key-heavy one (records of many short-valued fields under distinct names). Every text row of
// ours starts from the document's UTF-8 bytes, as the game reads a download: the conversion into
// the managed string is timed with the read. Rows: text read to tokens, text read and written
// back, the document encoded as BSON from its tokens, and that BSON read to tokens. Peers:
// nlohmann parse, parse + dump, parse + to_bson and from_bson (the bench's document); rapidjson's
// Reader (tokens to a handler that ignores them) and Reader into its Writer (all three). Prints
// each ratio (ours / nlohmann, ours / rapidjson) after the table; the target is within 3x of
// nlohmann, and like for like within 3x of rapidjson's Reader for the tokens. The token tree:
// text parsed into a tree (against nlohmann parse, within 1.5x, and rapidjson's Document, within
// 5x), and parsed and written back as compact text, against nlohmann parse + dump. The contract
// cache: a cached ContractFor hit against std::unordered_map::find over the same types (target 2x).
#include "BenchmarkSupport.h"

#include "game/lib/json/JsonLibrary.h"
#include "game/lib/json/JsonTextEmitter.h"
#include "game/lib/json/JsonTextParser.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/bson/BsonEmitter.h"
#include "game/lib/json/bson/BsonParser.h"
#include "game/lib/json/JsonUniqueId.h"
#include "game/lib/json/mapping/StandardContractProvider.h"
#include "game/lib/json/tree/JsonToken.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/IO/TextReader.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Guid.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/TimeSpan.h"
#include "platform/runtime/System/Uri.h"
#include "platform/runtime/System/Text/StringBuilder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// The documents' UTF-8 texts: the bench's, the number-heavy and the key-heavy one.
constexpr int kDocuments = 3;
std::string g_Texts[kDocuments];
const std::string& g_Text = g_Texts[0];
// The managed copies live in static data, which the collector scans.
System::String* g_ManagedText = nullptr;
System::ArrayOf<uint8_t>* g_Bson = nullptr;
std::vector<uint8_t> g_NlohmannBson;

std::string MakeDocument(size_t minimumBytes)
{
    std::string text = "{\"items\":[";
    for (int i = 0; text.size() < minimumBytes; ++i)
    {
        if (i > 0)
            text += ",";
        text += "{\"id\":" + std::to_string(i) + ",\"name\":\"item number " + std::to_string(i) +
                "\",\"value\":" + std::to_string(i) + ".25,\"active\":" + (i % 2 ? "true" : "false") +
                ",\"tags\":[\"alpha\",\"beta\",\"gamma\"],\"nested\":{\"x\":" + std::to_string(i * 7) +
                ",\"y\":null,\"label\":\"caf\\u00e9 \\\"quoted\\\"\"}}";
    }
    return text + "]}";
}

// A fixed pseudo-random sequence for the generated documents.
struct Sequence
{
    uint32_t seed;
    uint32_t Next()
    {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    }
};

// Rows of twelve numbers: integers of up to ten digits with either sign, decimal fractions and
// numbers with exponents, in turn.
std::string MakeNumberDocument(size_t minimumBytes)
{
    Sequence random{2024};
    std::string text = "{\"series\":[";
    char number[64];
    for (int row = 0; text.size() < minimumBytes; ++row)
    {
        text += row > 0 ? ",[" : "[";
        for (int i = 0; i < 12; ++i)
        {
            const uint32_t a = random.Next();
            const uint32_t b = random.Next();
            switch (i % 3)
            {
            case 0:
                std::snprintf(number, sizeof number, "%s%u", (a & 1) ? "-" : "", b % (1u << (4 + a % 20)));
                break;
            case 1: std::snprintf(number, sizeof number, "%.6f", (double(a) - 8388608.0) / double(1 + b % 1000)); break;
            default:
                std::snprintf(number, sizeof number, "%.9e", double(a) * (1.0 + double(b % 97)) * 1e-5);
                break;
            }
            if (i > 0)
                text += ",";
            text += number;
        }
        text += "]";
    }
    return text + "]}";
}

// Records of sixteen fields whose names differ from record to record (a word and a number), each
// holding a short value: a small integer, a boolean, null or a short string.
std::string MakeKeyDocument(size_t minimumBytes)
{
    static const char* const kWords[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel",
                                         "india", "juliet", "kilo", "lima", "mike", "november", "oscar", "papa"};
    Sequence random{77};
    std::string text = "{\"records\":[";
    for (int record = 0; text.size() < minimumBytes; ++record)
    {
        text += record > 0 ? ",{" : "{";
        for (int i = 0; i < 16; ++i)
        {
            const uint32_t a = random.Next();
            if (i > 0)
                text += ",";
            text += "\"";
            text += kWords[(a >> 4) % 16];
            text += "_" + std::to_string(a % 1000) + "_" + std::to_string(i) + "\":";
            switch (a % 4)
            {
            case 0: text += std::to_string(a % 100); break;
            case 1: text += (a & 16) ? "true" : "false"; break;
            case 2: text += "null"; break;
            default: text += "\"v" + std::to_string(a % 10) + "\""; break;
            }
        }
        text += "}";
    }
    return text + "]}";
}

// The document of the run's argument, converted from its UTF-8 bytes into a managed string.
System::String* ManagedText(const benchmark::State& state)
{
    const std::string& text = g_Texts[state.range(0)];
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}

int64_t TextBytes(const benchmark::State& state)
{
    return state.iterations() * static_cast<int64_t>(g_Texts[state.range(0)].size());
}

Json::JsonTextParser* NewParser(System::String* text)
{
    return Runtime::New<Json::JsonTextParser>(Runtime::New<System::IO::StringReader>(text));
}

void BM_OurParse(benchmark::State& state)
{
    for (auto _ : state)
    {
        Json::JsonTextParser* parser = NewParser(ManagedText(state));
        int64_t tokens = 0;
        while (parser->Read())
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(TextBytes(state));
}
BENCHMARK(BM_OurParse)->DenseRange(0, kDocuments - 1)->Unit(benchmark::kMillisecond);

void BM_OurParseWrite(benchmark::State& state)
{
    for (auto _ : state)
    {
        const size_t size = g_Texts[state.range(0)].size();
        System::IO::StringWriter* sink = Json::TextKit::NewInvariantWriter(static_cast<int32_t>(size + 16));
        Json::JsonTextEmitter* emitter = Runtime::New<Json::JsonTextEmitter>(sink);
        emitter->CopyFrom(NewParser(ManagedText(state)));
        benchmark::DoNotOptimize(sink->GetStringBuilder()->GetLength());
    }
    state.SetBytesProcessed(TextBytes(state));
}
BENCHMARK(BM_OurParseWrite)->DenseRange(0, kDocuments - 1)->Unit(benchmark::kMillisecond);

void BM_OurBsonEncode(benchmark::State& state)
{
    for (auto _ : state)
    {
        System::IO::MemoryStream* stream = Runtime::New<System::IO::MemoryStream>();
        Json::BsonEmitter* emitter = Runtime::New<Json::BsonEmitter>(stream);
        emitter->CopyFrom(NewParser(ManagedText(state)));
        benchmark::DoNotOptimize(stream->GetLength());
    }
}
BENCHMARK(BM_OurBsonEncode)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_OurBsonParse(benchmark::State& state)
{
    for (auto _ : state)
    {
        Json::BsonParser* parser = Runtime::New<Json::BsonParser>(Runtime::New<System::IO::MemoryStream>(g_Bson, false),
                                                                  false, 1);
        int64_t tokens = 0;
        while (parser->Read())
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(BM_OurBsonParse)->Unit(benchmark::kMillisecond);

void BM_NlohmannParse(benchmark::State& state)
{
    for (auto _ : state)
    {
        nlohmann::json document = nlohmann::json::parse(g_Text);
        benchmark::DoNotOptimize(document.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_Text.size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

void BM_OurTreeParse(benchmark::State& state)
{
    for (auto _ : state)
    {
        Json::JsonToken* tree = Json::JsonToken::Parse(ManagedText(state));
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(TextBytes(state));
}
BENCHMARK(BM_OurTreeParse)->DenseRange(0, kDocuments - 1)->Unit(benchmark::kMillisecond);

void BM_OurTreeParseWrite(benchmark::State& state)
{
    for (auto _ : state)
    {
        System::String* text = Json::JsonToken::Parse(ManagedText(state))->ToText(Json::WriterFormatting::Compact);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(TextBytes(state));
}
BENCHMARK(BM_OurTreeParseWrite)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_NlohmannParseDump(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string text = nlohmann::json::parse(g_Text).dump();
        benchmark::DoNotOptimize(text.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_Text.size()));
}
BENCHMARK(BM_NlohmannParseDump)->Unit(benchmark::kMillisecond);

void BM_NlohmannToBson(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::vector<uint8_t> bytes = nlohmann::json::to_bson(nlohmann::json::parse(g_Text));
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_NlohmannToBson)->Unit(benchmark::kMillisecond);

void BM_NlohmannFromBson(benchmark::State& state)
{
    for (auto _ : state)
    {
        nlohmann::json document = nlohmann::json::from_bson(g_NlohmannBson);
        benchmark::DoNotOptimize(document.size());
    }
}
BENCHMARK(BM_NlohmannFromBson)->Unit(benchmark::kMillisecond);

// The types whose contracts the cache holds, asked for in turn.
std::vector<Runtime::Class*> g_ContractTypes;
Json::StandardContractProvider* g_Provider = nullptr;

void BM_OurContractForHit(benchmark::State& state)
{
    const size_t count = g_ContractTypes.size();
    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(g_Provider->ContractFor(g_ContractTypes[next]));
        next = next + 1 == count ? 0 : next + 1;
    }
}
BENCHMARK(BM_OurContractForHit);

void BM_UnorderedMapFind(benchmark::State& state)
{
    std::unordered_map<const Runtime::Class*, Json::TypeContract*> map;
    for (Runtime::Class* type : g_ContractTypes)
        map.emplace(type, g_Provider->ContractFor(type));
    const size_t count = g_ContractTypes.size();
    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(map.find(g_ContractTypes[next])->second);
        next = next + 1 == count ? 0 : next + 1;
    }
}
BENCHMARK(BM_UnorderedMapFind);

// Counts the reader's events (one a token, as ours counts them) and keeps nothing else.
struct CountingHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CountingHandler>
{
    int64_t tokens = 0;
    bool Default()
    {
        ++tokens;
        return true;
    }
};

// The tokens of a document by each reader: -1 for a reader that stops on an error.
int64_t OurTokens(int document)
{
    const std::string& text = g_Texts[document];
    Json::JsonTextParser* parser =
        NewParser(System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size())));
    int64_t tokens = 0;
    while (parser->Read())
        ++tokens;
    return tokens;
}

int64_t RapidjsonTokens(int document)
{
    rapidjson::Reader reader;
    rapidjson::StringStream stream(g_Texts[document].c_str());
    CountingHandler handler;
    return reader.Parse(stream, handler).IsError() ? -1 : handler.tokens;
}

void BM_RapidjsonReader(benchmark::State& state)
{
    for (auto _ : state)
    {
        rapidjson::Reader reader;
        rapidjson::StringStream stream(g_Texts[state.range(0)].c_str());
        CountingHandler handler;
        benchmark::DoNotOptimize(reader.Parse(stream, handler).IsError());
        benchmark::DoNotOptimize(handler.tokens);
    }
    state.SetBytesProcessed(TextBytes(state));
}
BENCHMARK(BM_RapidjsonReader)->DenseRange(0, kDocuments - 1)->Unit(benchmark::kMillisecond);

void BM_RapidjsonReaderWriter(benchmark::State& state)
{
    for (auto _ : state)
    {
        rapidjson::Reader reader;
        rapidjson::StringStream stream(g_Texts[state.range(0)].c_str());
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        reader.Parse(stream, writer);
        benchmark::DoNotOptimize(buffer.GetSize());
    }
    state.SetBytesProcessed(TextBytes(state));
}
BENCHMARK(BM_RapidjsonReaderWriter)->DenseRange(0, kDocuments - 1)->Unit(benchmark::kMillisecond);

// The tree peer like for like: rapidjson's DOM of the same text (strings copied, as ours are).
void BM_RapidjsonDocument(benchmark::State& state)
{
    for (auto _ : state)
    {
        const std::string& text = g_Texts[state.range(0)];
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    state.SetBytesProcessed(TextBytes(state));
}
BENCHMARK(BM_RapidjsonDocument)->DenseRange(0, kDocuments - 1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    Json::RegisterJsonLibrary();
    Runtime::MetadataRegistry::Freeze();
    g_Texts[0] = MakeDocument(1 << 20);
    g_Texts[1] = MakeNumberDocument(1 << 20);
    g_Texts[2] = MakeKeyDocument(1 << 20);
    g_ManagedText = System::String::NewUtf8(g_Text.data(), static_cast<int32_t>(g_Text.size()));
    System::IO::MemoryStream* stream = Runtime::New<System::IO::MemoryStream>();
    Runtime::New<Json::BsonEmitter>(stream)->CopyFrom(NewParser(g_ManagedText));
    g_Bson = stream->ToArray();
    g_NlohmannBson = nlohmann::json::to_bson(nlohmann::json::parse(g_Text));
    std::fprintf(stderr, "documents: %zu, %zu and %zu bytes of text; the first %d bytes of BSON\n", g_Texts[0].size(),
                 g_Texts[1].size(), g_Texts[2].size(), g_Bson->GetLength());
    for (int document = 0; document < kDocuments; ++document)
    {
        const int64_t ours = OurTokens(document);
        const int64_t theirs = RapidjsonTokens(document);
        std::fprintf(stderr, "document %d: %lld tokens\n", document, static_cast<long long>(ours));
        if (ours != theirs || ours <= 0)
        {
            std::fprintf(stderr, "document %d: ours read %lld tokens, rapidjson's Reader %lld\n", document,
                         static_cast<long long>(ours), static_cast<long long>(theirs));
            return 1;
        }
    }
    g_Provider = Runtime::New<Json::StandardContractProvider>();
    g_ContractTypes = {Runtime::ClassOf<bool>(), Runtime::ClassOf<char16_t>(), Runtime::ClassOf<int8_t>(),
                       Runtime::ClassOf<uint8_t>(), Runtime::ClassOf<int16_t>(), Runtime::ClassOf<uint16_t>(),
                       Runtime::ClassOf<int32_t>(), Runtime::ClassOf<uint32_t>(), Runtime::ClassOf<int64_t>(),
                       Runtime::ClassOf<uint64_t>(), Runtime::ClassOf<float>(), Runtime::ClassOf<double>(),
                       Runtime::ClassOf<System::String>(), Runtime::ClassOf<System::Guid>(),
                       Runtime::ClassOf<System::TimeSpan>(), Runtime::ClassOf<System::DateTime>(),
                       Runtime::ClassOf<System::DateTimeOffset>(), Runtime::ClassOf<System::Decimal>(),
                       Runtime::ClassOf<System::Uri>(), Runtime::ClassOf<Json::JsonUniqueId>()};
    for (Runtime::Class* type : g_ContractTypes)
        g_Provider->ContractFor(type);

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Ours, the peer, the label, the target (none where the peer is not like for like).
    const char* pairs[][4] = {
        {"BM_OurParse/0", "BM_NlohmannParse", "text read to tokens / nlohmann parse", "at most 3.00"},
        {"BM_OurParseWrite/0", "BM_NlohmannParseDump", "text read and written back / nlohmann parse + dump",
         "at most 3.00"},
        {"BM_OurBsonEncode/0", "BM_NlohmannToBson", "text read and encoded as BSON / nlohmann parse + to_bson",
         "at most 3.00"},
        {"BM_OurBsonParse", "BM_NlohmannFromBson", "BSON read to tokens / nlohmann from_bson", "at most 3.00"},
        {"BM_OurTreeParse/0", "BM_NlohmannParse", "text parsed into a token tree / nlohmann parse", "<= 1.5"},
        {"BM_OurTreeParseWrite/0", "BM_NlohmannParseDump",
         "text to a token tree and written back / nlohmann parse + dump", "at most 3.00"},
        {"BM_OurContractForHit", "BM_UnorderedMapFind", "cached ContractFor hit / std::unordered_map::find",
         "at most 2.00"},
        {"BM_OurParse/0", "BM_RapidjsonReader/0", "text read to tokens / rapidjson Reader", "<= 3"},
        {"BM_OurParseWrite/0", "BM_RapidjsonReaderWriter/0", "text read and written back / rapidjson Reader + Writer",
         nullptr},
        {"BM_OurTreeParse/0", "BM_RapidjsonDocument/0", "text parsed into a token tree / rapidjson Document", "<= 5"},
        {"BM_OurParse/1", "BM_RapidjsonReader/1", "number-heavy text read to tokens / rapidjson Reader", "<= 3"},
        {"BM_OurParseWrite/1", "BM_RapidjsonReaderWriter/1",
         "number-heavy text read and written back / rapidjson Reader + Writer", nullptr},
        {"BM_OurTreeParse/1", "BM_RapidjsonDocument/1", "number-heavy text parsed into a token tree / rapidjson Document",
         "<= 5"},
        {"BM_OurParse/2", "BM_RapidjsonReader/2", "key-heavy text read to tokens / rapidjson Reader", "<= 3"},
        {"BM_OurParseWrite/2", "BM_RapidjsonReaderWriter/2",
         "key-heavy text read and written back / rapidjson Reader + Writer", nullptr},
        {"BM_OurTreeParse/2", "BM_RapidjsonDocument/2", "key-heavy text parsed into a token tree / rapidjson Document",
         "<= 5"},
    };
    for (const auto& pair : pairs)
        if (const std::optional<double> ratio = reporter.Ratio(pair[0], pair[1]))
        {
            if (pair[3] != nullptr)
                std::printf("ratio %s: %.2f (target %s)\n", pair[2], *ratio, pair[3]);
            else
                std::printf("ratio %s: %.2f\n", pair[2], *ratio);
        }
    return 0;
}
