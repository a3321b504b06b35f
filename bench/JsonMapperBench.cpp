// The object mapper against nlohmann-json's typed conversions on 10,000 records (an integer, a
// text, a float, a flag and a list of two texts each): text read into a typed array of records
// with JsonCodec::Deserialize<T[]>, and the array written with JsonCodec::Serialize; the peers
// are nlohmann parse + get<std::vector<record>> through from_json, and json(records).dump()
// through to_json; like for like, rapidjson's Document read into the same records and its Writer
// writing them. Prints the ratios after the table; targets: within 5x of nlohmann, 6x of
// rapidjson reading and 10x writing.
#include "BenchmarkSupport.h"

#include "game/lib/json/JsonCodec.h"
#include "game/lib/json/JsonLibrary.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Times the same records through three JSON libraries. main builds one text, copies it into a
// managed string, and derives from it the managed array and the standard-library records; the
// benchmarks take no arguments of their own, so they read these inputs from the globals. The
// globals must therefore be filled before the benchmarks run and stay unchanged while they do.
// Reading benchmarks start from the text, writing ones from the records already read. A round trip
// through rapidjson has to reproduce the text byte for byte before anything is timed.
constexpr int kRecords = 10000;

// The managed form of a record. RegisterClass ties each member to a field name spelled exactly
// like the key MakeText writes, so a change to a key has to be made in both places, and in the
// peers' conversions too.
class BenchRecord final : public System::Object
{
public:
    int32_t Id = 0;
    System::String* Name = nullptr;
    double Score = 0.0;
    bool Active = false;
    // The list's closed generic type is also named in main before the registry is frozen; changing
    // the element type here means changing it there.
    System::Collections::Generic::List<System::String*>* Tags = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<BenchRecord>& builder)
    {
        builder.Field("Id", &BenchRecord::Id, Runtime::kFieldPublic);
        builder.Field("Name", &BenchRecord::Name, Runtime::kFieldPublic);
        builder.Field("Score", &BenchRecord::Score, Runtime::kFieldPublic);
        builder.Field("Active", &BenchRecord::Active, Runtime::kFieldPublic);
        builder.Field("Tags", &BenchRecord::Tags, Runtime::kFieldPublic);
    }
};

// The same five fields in standard types, shared by the nlohmann and rapidjson peers. It has to
// stay default constructible, because nlohmann's vector conversion creates each element first and
// then fills it through from_json.
struct PeerRecord
{
    int Id = 0;
    std::string Name;
    double Score = 0.0;
    bool Active = false;
    std::vector<std::string> Tags;
};

// Found by argument-dependent lookup, so it must stay in PeerRecord's namespace. at() throws on a
// missing key, so an absent field is an error and does not silently keep its default.
void from_json(const nlohmann::json& j, PeerRecord& r)
{
    j.at("Id").get_to(r.Id);
    j.at("Name").get_to(r.Name);
    j.at("Score").get_to(r.Score);
    j.at("Active").get_to(r.Active);
    j.at("Tags").get_to(r.Tags);
}

void to_json(nlohmann::json& j, const PeerRecord& r)
{
    // Every inner list is a pair beginning with a string, which makes nlohmann build an object and
    // not an array of arrays. Its default object type sorts the keys, so dump() starts with Active
    // and its text differs in order from g_Text.
    j = nlohmann::json{{"Id", r.Id}, {"Name", r.Name}, {"Score", r.Score}, {"Active", r.Active}, {"Tags", r.Tags}};
}

std::string g_Text;
// Kept reachable by GC handles.
System::String* g_ManagedText = nullptr;
System::ArrayOf<BenchRecord*>* g_Records = nullptr;
std::vector<PeerRecord> g_PeerRecords;

// Builds the input without any of the measured libraries. Record 8, for example, becomes
// {"Id":8,"Name":"record 8","Score":8.25,"Active":true,"Tags":["red","tag1"]}, since 8 is even and
// 8 % 7 is 1. The fraction .25 is exact in binary, so a score can be printed back with the same
// digits.
std::string MakeText()
{
    std::string text = "[";
    for (int i = 0; i < kRecords; ++i)
    {
        // The comma goes before every record but the first, which leaves none after the last.
        if (i > 0)
            text += ',';
        text += "{\"Id\":" + std::to_string(i) + ",\"Name\":\"record " + std::to_string(i) + "\",\"Score\":" +
                std::to_string(i) + ".25,\"Active\":" + (i % 2 == 0 ? "true" : "false") +
                ",\"Tags\":[\"red\",\"tag" + std::to_string(i % 7) + "\"]}";
    }
    return text + "]";
}

void BM_OurDeserializeRecords(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Each iteration creates a whole new array of records and keeps no reference to the
        // previous one, so allocation is part of the measured work.
        auto* records = Json::JsonCodec::Deserialize<System::ArrayOf<BenchRecord*>*>(g_ManagedText);
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_OurDeserializeRecords)->Unit(benchmark::kMillisecond);

void BM_NlohmannFromJson(benchmark::State& state)
{
    for (auto _ : state)
    {
        // The parsed tree is freed at the end of this statement and the records at the end of the
        // loop body, so both destructions are timed as well.
        std::vector<PeerRecord> records = nlohmann::json::parse(g_Text).get<std::vector<PeerRecord>>();
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_NlohmannFromJson)->Unit(benchmark::kMillisecond);

void BM_OurSerializeRecords(benchmark::State& state)
{
    for (auto _ : state)
    {
        System::String* text = Json::JsonCodec::Serialize(g_Records);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_OurSerializeRecords)->Unit(benchmark::kMillisecond);

void BM_NlohmannToJson(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Builds a complete json tree from the records before dumping it, and the time includes
        // both steps.
        std::string text = nlohmann::json(g_PeerRecords).dump();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_NlohmannToJson)->Unit(benchmark::kMillisecond);

// The like-for-like peers: rapidjson's Document read into the same typed records (a missing field
// or a wrong type is an error, as the mapper's), and its Writer writing them.
bool RapidjsonRecords(const std::string& text, std::vector<PeerRecord>& records)
{
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    // The vector is touched only after the text has parsed as an array. A failure further down
    // returns false with the records read so far still in it, so callers must not use the contents
    // then.
    if (document.HasParseError() || !document.IsArray())
        return false;
    records.clear();
    records.reserve(document.Size());
    for (const rapidjson::Value& item : document.GetArray())
    {
        if (!item.IsObject())
            return false;
        const auto id = item.FindMember("Id");
        const auto name = item.FindMember("Name");
        const auto score = item.FindMember("Score");
        const auto active = item.FindMember("Active");
        const auto tags = item.FindMember("Tags");
        // Each comparison with MemberEnd() comes before the access to that member's value, because
        // the end iterator must not be dereferenced. Score accepts any number, so an integer such
        // as 3 would be read as 3.0, while Id must fit an int.
        if (id == item.MemberEnd() || !id->value.IsInt() || name == item.MemberEnd() || !name->value.IsString() ||
            score == item.MemberEnd() || !score->value.IsNumber() || active == item.MemberEnd() ||
            !active->value.IsBool() || tags == item.MemberEnd() || !tags->value.IsArray())
            return false;
        PeerRecord& record = records.emplace_back();
        record.Id = id->value.GetInt();
        // The length is passed explicitly, so a string containing a zero character is copied
        // whole.
        record.Name.assign(name->value.GetString(), name->value.GetStringLength());
        record.Score = score->value.GetDouble();
        record.Active = active->value.GetBool();
        for (const rapidjson::Value& tag : tags->value.GetArray())
        {
            if (!tag.IsString())
                return false;
            record.Tags.emplace_back(tag.GetString(), tag.GetStringLength());
        }
    }
    return true;
}

void BM_RapidjsonReadRecords(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::vector<PeerRecord> records;
        if (!RapidjsonRecords(g_Text, records))
        {
            // SkipWithError marks the run as failed but does not leave the function, hence the
            // return.
            state.SkipWithError("rapidjson could not read the records");
            return;
        }
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_RapidjsonReadRecords)->Unit(benchmark::kMillisecond);

// Writes the keys in the order MakeText uses and adds no whitespace; main compares the result with
// g_Text, so reordering the keys here makes the program stop with an error.
std::string RapidjsonWriteRecords(const std::vector<PeerRecord>& records)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const PeerRecord& record : records)
    {
        writer.StartObject();
        writer.Key("Id");
        writer.Int(record.Id);
        writer.Key("Name");
        writer.String(record.Name.data(), rapidjson::SizeType(record.Name.size()));
        writer.Key("Score");
        writer.Double(record.Score);
        writer.Key("Active");
        writer.Bool(record.Active);
        writer.Key("Tags");
        writer.StartArray();
        for (const std::string& tag : record.Tags)
            writer.String(tag.data(), rapidjson::SizeType(tag.size()));
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    // Copies the text out, because the buffer that owns it is destroyed on return.
    return std::string(buffer.GetString(), buffer.GetSize());
}

void BM_RapidjsonWriteRecords(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string text = RapidjsonWriteRecords(g_PeerRecords);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_RapidjsonWriteRecords)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    // The library, the image and the record class are all registered before Freeze, and the first
    // Deserialize comes after it.
    Json::RegisterJsonLibrary();
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("JsonMapperBench.dll");
    Runtime::RegisterClass<BenchRecord, System::Object>(image, "Bench", "BenchRecord");
    // The mapper's generic instances, named before the registry is frozen.
    Runtime::ClassOf<System::ArrayOf<BenchRecord*>>();
    Runtime::ClassOf<System::Collections::Generic::List<System::String*>>();
    Runtime::ClassOf<System::Collections::Generic::List<System::Object*>>();
    Runtime::MetadataRegistry::Freeze();
    g_Text = MakeText();
    g_ManagedText = System::String::NewUtf8(g_Text.data(), static_cast<int32_t>(g_Text.size()));
    // The handle is not stored, so nothing here releases it and the string stays reachable until
    // the process ends. The same holds for the record array below.
    Runtime::GCHandle::New(g_ManagedText);
    g_Records = Json::JsonCodec::Deserialize<System::ArrayOf<BenchRecord*>*>(g_ManagedText);
    Runtime::GCHandle::New(g_Records);
    g_PeerRecords = nlohmann::json::parse(g_Text).get<std::vector<PeerRecord>>();
    // The mapper's own round trip is only reported as yes or no; it does not change the exit code.
    std::printf("records: %d, %zu bytes of text; written back equal: %s\n", g_Records->GetLength(), g_Text.size(),
                System::String::ToUtf8(Json::JsonCodec::Serialize(g_Records)) == g_Text ? "yes" : "no");
    std::vector<PeerRecord> rapidjsonRecords;
    // The size is compared before the text is written back, and any mismatch ends the program
    // before timing starts.
    if (!RapidjsonRecords(g_Text, rapidjsonRecords) || rapidjsonRecords.size() != g_PeerRecords.size() ||
        RapidjsonWriteRecords(rapidjsonRecords) != g_Text)
    {
        std::fprintf(stderr, "rapidjson did not read and write back the records text\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The second and third arguments are benchmark names, which BENCHMARK takes from the function
    // names; renaming a function means changing its string here.
    reporter.PrintRatio("Deserialize<T[]> / nlohmann parse + from_json", "BM_OurDeserializeRecords",
                        "BM_NlohmannFromJson", "at most 5.00");
    reporter.PrintRatio("Serialize / nlohmann to_json + dump", "BM_OurSerializeRecords", "BM_NlohmannToJson",
                        "at most 5.00");
    reporter.PrintRatio("Deserialize<T[]> / rapidjson Document into records", "BM_OurDeserializeRecords",
                        "BM_RapidjsonReadRecords", "<= 6");
    reporter.PrintRatio("Serialize / rapidjson Writer of the records", "BM_OurSerializeRecords",
                        "BM_RapidjsonWriteRecords", "<= 10");
    return 0;
}
