// The safe read against the streamed read of the same objects, from memory: 20,000 objects of one
// class (ints, floats, a string and an array of ints) written back to back by the streamed writer,
// read once per iteration through `StreamReadTransfer` (the peer) and through `SafeReadTransfer`
// over the class's own type tree (every field found by name, no conversion), and through a plain
// type-tree reader written directly (each field found by name among the stored tree's children,
// the fields passed over skipped by their stored extents). Prints, after the table, the safe
// read's time relative to the plain reader's (the target) and to the streamed read's (above 1 is
// slower), and checks that all three read the objects back equal.
#include "BenchmarkSupport.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/SafeReadTransfer.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace
{
constexpr int kObjectCount = 20000;

struct Sample
{
    int32_t id = 0;
    int32_t count = 0;
    float x = 0, y = 0, z = 0;
    EngineString name;
    std::vector<int32_t> values;
    int32_t flags = 0;

    void TransferFields(Transfer& transfer)
    {
        TransferField(transfer, "m_ID", id);
        TransferField(transfer, "m_Count", count);
        TransferField(transfer, "m_X", x);
        TransferField(transfer, "m_Y", y);
        TransferField(transfer, "m_Z", z);
        TransferField(transfer, "m_Name", name);
        TransferArrayField(transfer, "m_Values", values);
        TransferField(transfer, "m_Flags", flags);
    }

    bool operator==(const Sample& o) const
    {
        return id == o.id && count == o.count && x == o.x && y == o.y && z == o.z && name == o.name &&
               values == o.values && flags == o.flags;
    }
};

struct Stored
{
    DynamicArray<uint8_t> bytes;
    std::vector<size_t> starts;
    std::vector<size_t> sizes;
    TypeTree tree;
    std::vector<Sample> originals;
};

Sample MakeSample(int i)
{
    Sample s;
    s.id = i;
    s.count = i * 3;
    s.x = float(i) * 0.5f;
    s.y = -float(i);
    s.z = 1.25f;
    s.name = ("object_" + std::to_string(i)).c_str();
    for (int k = 0; k < 8 + i % 8; ++k)
        s.values.push_back(i + k);
    s.flags = i & 0xFF;
    return s;
}

const Stored& StoredObjects()
{
    static Stored* stored = [] {
        Stored* result = new Stored();
        MemoryCacheWriter sink(result->bytes);
        StreamWriteTransfer writer(0);
        writer.GetCursor().Begin(sink);
        for (int i = 0; i < kObjectCount; ++i)
        {
            result->originals.push_back(MakeSample(i));
            const size_t start = writer.GetCursor().GetPosition();
            result->originals.back().TransferFields(writer);
            writer.Align();
            result->starts.push_back(start);
            result->sizes.push_back(writer.GetCursor().GetPosition() - start);
        }
        writer.GetCursor().CompleteWriting();
        TypeTreeBuildTransfer builder(result->tree, 0);
        builder.BeginField("Base", "Sample", 0);
        result->originals[0].TransferFields(builder);
        builder.EndField();
        return result;
    }();
    return *stored;
}

[[gnu::noinline]] void StreamedRead(const Stored& stored, std::vector<Sample>& out)
{
    MemoryCacheReader source(stored.bytes);
    for (size_t i = 0; i < stored.starts.size(); ++i)
    {
        StreamReadTransfer reader(0);
        reader.GetCursor().Begin(source, stored.starts[i], stored.sizes[i]);
        out[i].TransferFields(reader);
        reader.GetCursor().End();
    }
}

[[gnu::noinline]] void SafeRead(const Stored& stored, std::vector<Sample>& out)
{
    MemoryCacheReader source(stored.bytes);
    for (size_t i = 0; i < stored.starts.size(); ++i)
    {
        SafeReadTransfer reader(0);
        reader.Begin(stored.tree.Root(), source, stored.starts[i], stored.sizes[i]);
        if (reader.BeginField("Base", "Sample", 0))
        {
            out[i].TransferFields(reader);
            reader.EndField();
        }
        reader.End();
    }
}

// The three reads are functions of their own, so that callgrind counts each apart.
// The plain type-tree reader: what a person would write to read these objects by field name over
// the class's stored tree, bounds checked. Each field is looked up among the root's children from
// the one after the field found last (string comparison of the names); every child passed over
// advances the position by its stored extent: its byte size when fixed, else its parts (an
// array's count times its element's extent), rounded up to four bytes where the node says so.
class PlainTreeReader
{
public:
    PlainTreeReader(const TypeTree& tree, const uint8_t* data, size_t size)
        : m_Cursor(tree.Root().FirstChild()), m_Data(data), m_Size(size)
    {
    }

    bool Int(const char* name, int32_t& out) { return Find(name) && Read(m_Position, out) && Advance(); }
    bool Float(const char* name, float& out) { return Find(name) && Read(m_Position, out) && Advance(); }
    bool String(const char* name, EngineString& out)
    {
        int32_t length = 0;
        if (!Find(name) || !Read(m_Position, length) || length < 0 || m_Size - m_Position - 4 < size_t(length))
            return false;
        out.assign(reinterpret_cast<const char*>(m_Data + m_Position + 4), size_t(length));
        return Advance();
    }
    bool Ints(const char* name, std::vector<int32_t>& out)
    {
        int32_t count = 0;
        if (!Find(name) || !Read(m_Position, count) || count < 0 || (m_Size - m_Position - 4) / 4 < size_t(count))
            return false;
        out.resize(size_t(count));
        if (count > 0)
            std::memcpy(out.data(), m_Data + m_Position + 4, size_t(count) * 4);
        return Advance();
    }

private:
    template <class T>
    bool Read(size_t at, T& out) const
    {
        if (at > m_Size || m_Size - at < sizeof(T))
            return false;
        std::memcpy(&out, m_Data + at, sizeof(T));
        return true;
    }
    // The bytes the field at `node` takes from `at` on, or -1 past the data.
    int64_t Extent(TypeTreeNodeRef node, size_t at) const
    {
        int64_t extent = node.ByteSize();
        if (extent < 0 && node.IsArray())
        {
            int32_t count = 0;
            const TypeTreeNodeRef element = node.FirstChild().NextSibling();
            const int32_t elementSize = element.ByteSize();
            if (!Read(at, count) || count < 0 || elementSize < 0)
                return -1;
            extent = 4 + int64_t(count) * elementSize;
        }
        else if (extent < 0)
        {
            extent = 0;
            for (TypeTreeNodeRef child = node.FirstChild(); child; child = child.NextSibling())
            {
                const int64_t part = Extent(child, at + size_t(extent));
                if (part < 0)
                    return -1;
                extent += part;
            }
        }
        if ((node.MetaFlags() & kTypeTreeAlignBytesFlag) != 0)
            extent = int64_t((at + size_t(extent) + 3) & ~size_t(3)) - int64_t(at);
        return at + size_t(extent) <= m_Size ? extent : -1;
    }
    bool Find(const char* name)
    {
        for (TypeTreeNodeRef child = m_Cursor; child; child = child.NextSibling())
        {
            if (std::strcmp(child.Name(), name) == 0)
            {
                m_Cursor = child;
                return true;
            }
            const int64_t extent = Extent(child, m_Position);
            if (extent < 0)
                return false;
            m_Position += size_t(extent);
        }
        return false;
    }
    // Past the field found last.
    bool Advance()
    {
        const int64_t extent = Extent(m_Cursor, m_Position);
        if (extent < 0)
            return false;
        m_Position += size_t(extent);
        m_Cursor = m_Cursor.NextSibling();
        return true;
    }

    TypeTreeNodeRef m_Cursor;
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
};

[[gnu::noinline]] void PlainTreeRead(const Stored& stored, std::vector<Sample>& out)
{
    for (size_t i = 0; i < stored.starts.size(); ++i)
    {
        PlainTreeReader reader(stored.tree, stored.bytes.data() + stored.starts[i], stored.sizes[i]);
        Sample& s = out[i];
        reader.Int("m_ID", s.id) && reader.Int("m_Count", s.count) && reader.Float("m_X", s.x) &&
            reader.Float("m_Y", s.y) && reader.Float("m_Z", s.z) && reader.String("m_Name", s.name) &&
            reader.Ints("m_Values", s.values) && reader.Int("m_Flags", s.flags);
    }
}

// One read of every object an iteration, into objects kept from one iteration to the next.
void TimeRead(benchmark::State& state, void (*read)(const Stored&, std::vector<Sample>&))
{
    const Stored& stored = StoredObjects();
    std::vector<Sample> out(stored.starts.size());
    for (auto _ : state)
    {
        read(stored, out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kObjectCount);
}

void BM_PlainTreeRead(benchmark::State& state)
{
    TimeRead(state, &PlainTreeRead);
}

void BM_StreamedRead(benchmark::State& state)
{
    TimeRead(state, &StreamedRead);
}

void BM_SafeRead(benchmark::State& state)
{
    TimeRead(state, &SafeRead);
}

BENCHMARK(BM_StreamedRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SafeRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTreeRead)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    {
        const Stored& stored = StoredObjects();
        std::vector<Sample> streamed(stored.starts.size());
        std::vector<Sample> safe(stored.starts.size());
        std::vector<Sample> plain(stored.starts.size());
        StreamedRead(stored, streamed);
        SafeRead(stored, safe);
        PlainTreeRead(stored, plain);
        if (streamed != stored.originals || safe != stored.originals || plain != stored.originals)
        {
            fprintf(stderr, "the reads do not give back the stored objects\n");
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_SafeRead", "BM_StreamedRead"))
        printf("ratio safe read / streamed read, %d objects: %.2f\n", kObjectCount, *ratio);
    reporter.PrintRatio("safe read / plain type-tree reader by field name, " + std::to_string(kObjectCount) + " objects",
                        "BM_SafeRead", "BM_PlainTreeRead", "<= 3");
    benchmark::Shutdown();
    return 0;
}
