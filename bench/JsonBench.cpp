// The game's JSON library against nlohmann-json and rapidjson on one generated document of about
// 1 MB (an object holding an array of small records with strings, integers, floats, booleans, nulls and nested
// arrays and objects): text read to tokens, text read and written back, the document encoded as
// BSON from its tokens, and that BSON read to tokens. Peers: nlohmann parse, parse + dump,
// parse + to_bson and from_bson; rapidjson's Reader (tokens to a handler that ignores them) and
// Reader into its Writer. Prints each ratio (ours / nlohmann, ours / rapidjson) after the table;
// the target is within 3x of nlohmann, and like for like within 3x of rapidjson's Reader for the
// tokens. The token tree: text parsed into a tree (against nlohmann parse, within 1.5x, and
// rapidjson's Document, within 5x), and parsed and written back as compact text, against
// nlohmann parse + dump. The contract cache: a
// cached ContractFor hit against std::unordered_map::find over the same types (target 2x).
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
std::string g_Text;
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

Json::JsonTextParser* NewParser()
{
    return Runtime::New<Json::JsonTextParser>(Runtime::New<System::IO::StringReader>(g_ManagedText));
}

void BM_OurParse(benchmark::State& state)
{
    for (auto _ : state)
    {
        Json::JsonTextParser* parser = NewParser();
        int64_t tokens = 0;
        while (parser->Read())
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_Text.size()));
}
BENCHMARK(BM_OurParse)->Unit(benchmark::kMillisecond);

void BM_OurParseWrite(benchmark::State& state)
{
    for (auto _ : state)
    {
        System::IO::StringWriter* sink = Json::TextKit::NewInvariantWriter(static_cast<int32_t>(g_Text.size() + 16));
        Json::JsonTextEmitter* emitter = Runtime::New<Json::JsonTextEmitter>(sink);
        emitter->CopyFrom(NewParser());
        benchmark::DoNotOptimize(sink->GetStringBuilder()->GetLength());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_Text.size()));
}
BENCHMARK(BM_OurParseWrite)->Unit(benchmark::kMillisecond);

void BM_OurBsonEncode(benchmark::State& state)
{
    for (auto _ : state)
    {
        System::IO::MemoryStream* stream = Runtime::New<System::IO::MemoryStream>();
        Json::BsonEmitter* emitter = Runtime::New<Json::BsonEmitter>(stream);
        emitter->CopyFrom(NewParser());
        benchmark::DoNotOptimize(stream->GetLength());
    }
}
BENCHMARK(BM_OurBsonEncode)->Unit(benchmark::kMillisecond);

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
        Json::JsonToken* tree = Json::JsonToken::Parse(g_ManagedText);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_Text.size()));
}
BENCHMARK(BM_OurTreeParse)->Unit(benchmark::kMillisecond);

void BM_OurTreeParseWrite(benchmark::State& state)
{
    for (auto _ : state)
    {
        System::String* text = Json::JsonToken::Parse(g_ManagedText)->ToText(Json::WriterFormatting::Compact);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_Text.size()));
}
BENCHMARK(BM_OurTreeParseWrite)->Unit(benchmark::kMillisecond);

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

struct IgnoringHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, IgnoringHandler>
{
    bool Default() { return true; }
};

void BM_RapidjsonReader(benchmark::State& state)
{
    for (auto _ : state)
    {
        rapidjson::Reader reader;
        rapidjson::StringStream stream(g_Text.c_str());
        IgnoringHandler handler;
        benchmark::DoNotOptimize(reader.Parse(stream, handler).IsError());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_Text.size()));
}
BENCHMARK(BM_RapidjsonReader)->Unit(benchmark::kMillisecond);

void BM_RapidjsonReaderWriter(benchmark::State& state)
{
    for (auto _ : state)
    {
        rapidjson::Reader reader;
        rapidjson::StringStream stream(g_Text.c_str());
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        reader.Parse(stream, writer);
        benchmark::DoNotOptimize(buffer.GetSize());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_Text.size()));
}
BENCHMARK(BM_RapidjsonReaderWriter)->Unit(benchmark::kMillisecond);

// The tree peer like for like: rapidjson's DOM of the same text (strings copied, as ours are).
void BM_RapidjsonDocument(benchmark::State& state)
{
    for (auto _ : state)
    {
        rapidjson::Document document;
        document.Parse(g_Text.c_str(), g_Text.size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_Text.size()));
}
BENCHMARK(BM_RapidjsonDocument)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    Json::RegisterJsonLibrary();
    Runtime::MetadataRegistry::Freeze();
    g_Text = MakeDocument(1 << 20);
    g_ManagedText = System::String::NewUtf8(g_Text.data(), static_cast<int32_t>(g_Text.size()));
    System::IO::MemoryStream* stream = Runtime::New<System::IO::MemoryStream>();
    Runtime::New<Json::BsonEmitter>(stream)->CopyFrom(NewParser());
    g_Bson = stream->ToArray();
    g_NlohmannBson = nlohmann::json::to_bson(nlohmann::json::parse(g_Text));
    std::printf("document: %zu bytes of text, %d bytes of BSON\n", g_Text.size(), g_Bson->GetLength());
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
        {"BM_OurParse", "BM_NlohmannParse", "text read to tokens / nlohmann parse", "at most 3.00"},
        {"BM_OurParseWrite", "BM_NlohmannParseDump", "text read and written back / nlohmann parse + dump", "at most 3.00"},
        {"BM_OurBsonEncode", "BM_NlohmannToBson", "text read and encoded as BSON / nlohmann parse + to_bson",
         "at most 3.00"},
        {"BM_OurBsonParse", "BM_NlohmannFromBson", "BSON read to tokens / nlohmann from_bson", "at most 3.00"},
        {"BM_OurTreeParse", "BM_NlohmannParse", "text parsed into a token tree / nlohmann parse", "<= 1.5"},
        {"BM_OurTreeParseWrite", "BM_NlohmannParseDump", "text to a token tree and written back / nlohmann parse + dump",
         "at most 3.00"},
        {"BM_OurContractForHit", "BM_UnorderedMapFind", "cached ContractFor hit / std::unordered_map::find",
         "at most 2.00"},
        {"BM_OurParse", "BM_RapidjsonReader", "text read to tokens / rapidjson Reader", "<= 3"},
        {"BM_OurParseWrite", "BM_RapidjsonReaderWriter", "text read and written back / rapidjson Reader + Writer", nullptr},
        {"BM_OurTreeParse", "BM_RapidjsonDocument", "text parsed into a token tree / rapidjson Document", "<= 5"},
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
