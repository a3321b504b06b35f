// The safe read of a script object's fields against the streamed read of the same object: a
// script class of 50 fields (20 ints, 20 floats, 5 int arrays and 5 float arrays of 1,000
// elements) written once by the streamed write, read per iteration by the streamed read and by
// the safe read over the class's own type tree (every field found by name, no conversion).
// Prints the safe read's time relative to the streamed read's after the table (target: at most
// 3), and checks first that both read the object back equal.
#include "BenchmarkSupport.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/scripting/fields/ScriptFieldTransfer.h"
#include "engine/scripting/fields/ScriptFieldsSafeRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedWrite.h"
#include "engine/scripting/fields/ScriptFieldsTypeTree.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/SafeReadTransfer.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Object.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Both reads go through the same TransferScriptFields call over the same class and differ only in
// the transfer object handed to it. Stored builds the shared input on its first call: a filled
// object, its streamed bytes and a type tree made by the same walk over the fields. The two read
// functions each set up a fresh reader over those bytes, and the benchmarks call nothing else in
// their loops. Before Stored can run, main has to register the class, install the class table and
// register the field operations of all four transfers. The element count here sizes every array
// that is filled and compared.
constexpr int kElements = 1000;

// The arrays carry nearly all the data: 10 of 1,000 four-byte elements make 40,000 bytes, against
// 160 for the 40 scalars. A field added here also needs its line in RegisterClass and its entry in
// one of the member tables below; without the entry MakeFilled leaves it at its default and
// SameFields does not compare it.
class FiftyFields : public System::Object
{
public:
    int32_t i0 = 0;
    int32_t i1 = 0;
    int32_t i2 = 0;
    int32_t i3 = 0;
    int32_t i4 = 0;
    int32_t i5 = 0;
    int32_t i6 = 0;
    int32_t i7 = 0;
    int32_t i8 = 0;
    int32_t i9 = 0;
    int32_t i10 = 0;
    int32_t i11 = 0;
    int32_t i12 = 0;
    int32_t i13 = 0;
    int32_t i14 = 0;
    int32_t i15 = 0;
    int32_t i16 = 0;
    int32_t i17 = 0;
    int32_t i18 = 0;
    int32_t i19 = 0;
    float f0 = 0;
    float f1 = 0;
    float f2 = 0;
    float f3 = 0;
    float f4 = 0;
    float f5 = 0;
    float f6 = 0;
    float f7 = 0;
    float f8 = 0;
    float f9 = 0;
    float f10 = 0;
    float f11 = 0;
    float f12 = 0;
    float f13 = 0;
    float f14 = 0;
    float f15 = 0;
    float f16 = 0;
    float f17 = 0;
    float f18 = 0;
    float f19 = 0;
    System::ArrayOf<int32_t>* ia0 = nullptr;
    System::ArrayOf<int32_t>* ia1 = nullptr;
    System::ArrayOf<int32_t>* ia2 = nullptr;
    System::ArrayOf<int32_t>* ia3 = nullptr;
    System::ArrayOf<int32_t>* ia4 = nullptr;
    System::ArrayOf<float>* fa0 = nullptr;
    System::ArrayOf<float>* fa1 = nullptr;
    System::ArrayOf<float>* fa2 = nullptr;
    System::ArrayOf<float>* fa3 = nullptr;
    System::ArrayOf<float>* fa4 = nullptr;
    // Ties each name to its member for the runtime. The transfers are given only the class and an
    // object, so they learn of the fields through this registration and not from the C++
    // declaration.
    static void RegisterClass(Runtime::ClassBuilder<FiftyFields>& b)
    {
        b.Field("i0", &FiftyFields::i0, Runtime::kFieldPublic);
        b.Field("i1", &FiftyFields::i1, Runtime::kFieldPublic);
        b.Field("i2", &FiftyFields::i2, Runtime::kFieldPublic);
        b.Field("i3", &FiftyFields::i3, Runtime::kFieldPublic);
        b.Field("i4", &FiftyFields::i4, Runtime::kFieldPublic);
        b.Field("i5", &FiftyFields::i5, Runtime::kFieldPublic);
        b.Field("i6", &FiftyFields::i6, Runtime::kFieldPublic);
        b.Field("i7", &FiftyFields::i7, Runtime::kFieldPublic);
        b.Field("i8", &FiftyFields::i8, Runtime::kFieldPublic);
        b.Field("i9", &FiftyFields::i9, Runtime::kFieldPublic);
        b.Field("i10", &FiftyFields::i10, Runtime::kFieldPublic);
        b.Field("i11", &FiftyFields::i11, Runtime::kFieldPublic);
        b.Field("i12", &FiftyFields::i12, Runtime::kFieldPublic);
        b.Field("i13", &FiftyFields::i13, Runtime::kFieldPublic);
        b.Field("i14", &FiftyFields::i14, Runtime::kFieldPublic);
        b.Field("i15", &FiftyFields::i15, Runtime::kFieldPublic);
        b.Field("i16", &FiftyFields::i16, Runtime::kFieldPublic);
        b.Field("i17", &FiftyFields::i17, Runtime::kFieldPublic);
        b.Field("i18", &FiftyFields::i18, Runtime::kFieldPublic);
        b.Field("i19", &FiftyFields::i19, Runtime::kFieldPublic);
        b.Field("f0", &FiftyFields::f0, Runtime::kFieldPublic);
        b.Field("f1", &FiftyFields::f1, Runtime::kFieldPublic);
        b.Field("f2", &FiftyFields::f2, Runtime::kFieldPublic);
        b.Field("f3", &FiftyFields::f3, Runtime::kFieldPublic);
        b.Field("f4", &FiftyFields::f4, Runtime::kFieldPublic);
        b.Field("f5", &FiftyFields::f5, Runtime::kFieldPublic);
        b.Field("f6", &FiftyFields::f6, Runtime::kFieldPublic);
        b.Field("f7", &FiftyFields::f7, Runtime::kFieldPublic);
        b.Field("f8", &FiftyFields::f8, Runtime::kFieldPublic);
        b.Field("f9", &FiftyFields::f9, Runtime::kFieldPublic);
        b.Field("f10", &FiftyFields::f10, Runtime::kFieldPublic);
        b.Field("f11", &FiftyFields::f11, Runtime::kFieldPublic);
        b.Field("f12", &FiftyFields::f12, Runtime::kFieldPublic);
        b.Field("f13", &FiftyFields::f13, Runtime::kFieldPublic);
        b.Field("f14", &FiftyFields::f14, Runtime::kFieldPublic);
        b.Field("f15", &FiftyFields::f15, Runtime::kFieldPublic);
        b.Field("f16", &FiftyFields::f16, Runtime::kFieldPublic);
        b.Field("f17", &FiftyFields::f17, Runtime::kFieldPublic);
        b.Field("f18", &FiftyFields::f18, Runtime::kFieldPublic);
        b.Field("f19", &FiftyFields::f19, Runtime::kFieldPublic);
        b.Field("ia0", &FiftyFields::ia0, Runtime::kFieldPublic);
        b.Field("ia1", &FiftyFields::ia1, Runtime::kFieldPublic);
        b.Field("ia2", &FiftyFields::ia2, Runtime::kFieldPublic);
        b.Field("ia3", &FiftyFields::ia3, Runtime::kFieldPublic);
        b.Field("ia4", &FiftyFields::ia4, Runtime::kFieldPublic);
        b.Field("fa0", &FiftyFields::fa0, Runtime::kFieldPublic);
        b.Field("fa1", &FiftyFields::fa1, Runtime::kFieldPublic);
        b.Field("fa2", &FiftyFields::fa2, Runtime::kFieldPublic);
        b.Field("fa3", &FiftyFields::fa3, Runtime::kFieldPublic);
        b.Field("fa4", &FiftyFields::fa4, Runtime::kFieldPublic);
    }
};

// Pointers to members, so that filling and comparing can loop over the fields instead of naming
// each one. The order matters to MakeFilled, which numbers the fields as it walks the tables.
constexpr int32_t FiftyFields::*kInts[] = {&FiftyFields::i0, &FiftyFields::i1, &FiftyFields::i2, &FiftyFields::i3, &FiftyFields::i4, &FiftyFields::i5, &FiftyFields::i6, &FiftyFields::i7, &FiftyFields::i8, &FiftyFields::i9, &FiftyFields::i10, &FiftyFields::i11, &FiftyFields::i12, &FiftyFields::i13, &FiftyFields::i14, &FiftyFields::i15, &FiftyFields::i16, &FiftyFields::i17, &FiftyFields::i18, &FiftyFields::i19};
constexpr float FiftyFields::*kFloats[] = {&FiftyFields::f0, &FiftyFields::f1, &FiftyFields::f2, &FiftyFields::f3, &FiftyFields::f4, &FiftyFields::f5, &FiftyFields::f6, &FiftyFields::f7, &FiftyFields::f8, &FiftyFields::f9, &FiftyFields::f10, &FiftyFields::f11, &FiftyFields::f12, &FiftyFields::f13, &FiftyFields::f14, &FiftyFields::f15, &FiftyFields::f16, &FiftyFields::f17, &FiftyFields::f18, &FiftyFields::f19};
constexpr System::ArrayOf<int32_t>* FiftyFields::*kIntArrays[] = {&FiftyFields::ia0, &FiftyFields::ia1, &FiftyFields::ia2, &FiftyFields::ia3, &FiftyFields::ia4};
constexpr System::ArrayOf<float>* FiftyFields::*kFloatArrays[] = {&FiftyFields::fa0, &FiftyFields::fa1, &FiftyFields::fa2, &FiftyFields::fa3, &FiftyFields::fa4};

// Has static lifetime because main installs it by address and the transfers run long after that
// call.
ScriptFieldClassTable gBenchTable;

// Everything a read needs, kept together so that both readers work from the same bytes. The
// streamed read uses only the bytes; the safe read uses the tree as well.
struct StoredFields
{
    TypeTree tree;
    std::vector<uint8_t> bytes;
    // The object the bytes were written from, kept as the expected result for the check in main.
    FiftyFields* original = nullptr;
};

// A null slot with the right pointer type, passed by the write and the tree build, which run once
// and so use no cache. The reads pass gCacheSlot instead.
ScriptTransferCacheSlot* NoScriptCache()
{
    return nullptr;
}

// Gives every field a value of its own, so that a read which swaps two fields or skips one shows
// up in SameFields. One counter runs on through all four tables: i0 gets 7 and i19 gets 140, then
// f0 gets 10.5 and f19 gets 20.
FiftyFields* MakeFilled()
{
    FiftyFields* object = Runtime::New<FiftyFields>();
    int k = 1;
    for (auto member : kInts)
        object->*member = k++ * 7;
    for (auto member : kFloats)
        object->*member = float(k++) * 0.5f;
    // The counter arrives here at 41, so ia0 holds 0, 41, 82 and so on, and ia4, with 45, ends at
    // 999 * 45 = 44955.
    for (auto member : kIntArrays)
    {
        object->*member = System::ArrayOf<int32_t>::New(kElements);
        for (int i = 0; i < kElements; ++i)
            (*(object->*member))[i] = i * k;
        ++k;
    }
    // From 46 on: fa0 runs from 46 to 295.75 in steps of 0.25. Halves and quarters of this size
    // are exact in a float, so no rounding enters the comparison.
    for (auto member : kFloatArrays)
    {
        object->*member = System::ArrayOf<float>::New(kElements);
        for (int i = 0; i < kElements; ++i)
            (*(object->*member))[i] = float(i) * 0.25f + float(k);
        ++k;
    }
    return object;
}

// The first argument must be a filled object, since its arrays are used without a null check. The
// second may still have null arrays, as a fresh object has before a read, and then counts as
// different.
bool SameFields(const FiftyFields* a, const FiftyFields* b)
{
    for (auto member : kInts)
        if (a->*member != b->*member)
            return false;
    for (auto member : kFloats)
        if (a->*member != b->*member)
            return false;
    // Compares the elements as raw memory, 4 bytes each, so 4,000 bytes per array.
    for (auto member : kIntArrays)
        if (b->*member == nullptr || std::memcmp((a->*member)->Data(), (b->*member)->Data(), kElements * 4) != 0)
            return false;
    for (auto member : kFloatArrays)
        if (b->*member == nullptr || std::memcmp((a->*member)->Data(), (b->*member)->Data(), kElements * 4) != 0)
            return false;
    return true;
}

// The first call comes from main's check, after the registrations and before any benchmark, so
// building the data is never part of a timed run. Later calls return the same object.
const StoredFields& Stored()
{
    // Allocated once and never deleted, so references to it stay valid until the process ends.
    static StoredFields* stored = [] {
        StoredFields* result = new StoredFields();
        result->original = MakeFilled();
        DynamicArray<uint8_t> bytes;
        MemoryCacheWriter sink(bytes);
        StreamWriteTransfer writer(0);
        writer.GetCursor().Begin(sink);
        TransferScriptFields(writer, result->original, Runtime::ClassOf<FiftyFields>(), NoScriptCache());
        writer.GetCursor().CompleteWriting();
        // Copied after CompleteWriting has ended the cursor's work on the sink, and into the
        // result because the sink's array is local to this initializer.
        result->bytes.assign(bytes.begin(), bytes.end());
        TypeTreeBuildTransfer builder(result->tree, 0);
        // The root node's name and type must be the ones SafeReadFields passes to BeginTransfer.
        builder.BeginField("Base", "MonoBehaviour", 0);
        // The same walk as the write, with a builder in place of the writer, so the tree describes
        // the fields just as they lie in the bytes.
        TransferScriptFields(builder, result->original, Runtime::ClassOf<FiftyFields>(), NoScriptCache());
        builder.EndField();
        return result;
    }();
    return *stored;
}

// The cached command lists of the class, as a script's cache holds them.
ScriptTransferCacheSlot gCacheSlot{nullptr};

// Takes the fields in stream order with no tree to consult, so the class must be the one the bytes
// were written from. The reader is built anew on each call, as in SafeReadFields, so both timings
// include that setup.
void StreamedReadFields(const StoredFields& stored, FiftyFields* out)
{
    MemoryCacheReader source(stored.bytes.data(), stored.bytes.size());
    StreamReadTransfer reader(0);
    reader.GetCursor().Begin(source, 0, stored.bytes.size());
    TransferScriptFields(reader, out, Runtime::ClassOf<FiftyFields>(), &gCacheSlot);
    reader.GetCursor().End();
}

void SafeReadFields(const StoredFields& stored, FiftyFields* out)
{
    MemoryCacheReader source(stored.bytes.data(), stored.bytes.size());
    SafeReadTransfer reader(0);
    // Starts at the root of the stored tree and covers the whole byte range from offset 0.
    reader.Begin(stored.tree.Root(), source, 0, stored.bytes.size());
    // Enters the root node first, because the script's fields are its children. EndTransfer leaves
    // it again before End closes the reader.
    reader.BeginTransfer("Base", "MonoBehaviour", nullptr, false);
    TransferScriptFields(reader, out, Runtime::ClassOf<FiftyFields>(), &gCacheSlot);
    reader.EndTransfer();
    reader.End();
}

void BM_StreamedReadFields(benchmark::State& state)
{
    const StoredFields& stored = Stored();
    // Made outside the loop and already holding arrays of 1,000 elements, unlike the empty objects
    // that main's check reads into. Every iteration overwrites this one object.
    FiftyFields* out = MakeFilled();
    for (auto _ : state)
    {
        StreamedReadFields(stored, out);
        // Makes the compiler treat memory as read here, so it cannot drop the stores of a read
        // whose result nobody looks at.
        benchmark::ClobberMemory();
    }
}

// Kept the same as the streamed benchmark but for the read call, so that the ratio compares only
// the two reads.
void BM_SafeReadFields(benchmark::State& state)
{
    const StoredFields& stored = Stored();
    FiftyFields* out = MakeFilled();
    for (auto _ : state)
    {
        SafeReadFields(stored, out);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_StreamedReadFields)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SafeReadFields)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    Runtime::ManagedRuntime::Initialize();
    InitializeEngineMainThread();
    // Has to come before the first use of ClassOf for FiftyFields. The image name is used again
    // below to open the image for the class table.
    Runtime::RegisterClass<FiftyFields, System::Object>(Runtime::MetadataRegistry::CreateImage("SafeReadBench.dll"),
                                                        "Bench", "FiftyFields");
    gBenchTable.systemObject = Runtime::ClassOf<System::Object>();
    gBenchTable.assemblyImages = {Runtime::MetadataRegistry::OpenImage("SafeReadBench.dll")};
    SetScriptFieldClassTable(&gBenchTable);
    // One registration for each kind of transfer used here: the write and the type tree serve
    // Stored, the other two serve the reads. All must be done before Stored is called below.
    RegisterStreamedWriteScriptFieldOperations();
    RegisterStreamedReadScriptFieldOperations();
    RegisterSafeReadScriptFieldOperations();
    RegisterTypeTreeScriptFieldOperations();
    {
        const StoredFields& stored = Stored();
        // Fresh objects with zero scalars and null arrays, so any value that matches the original
        // must have come from the read.
        FiftyFields* streamed = Runtime::New<FiftyFields>();
        FiftyFields* safe = Runtime::New<FiftyFields>();
        StreamedReadFields(stored, streamed);
        SafeReadFields(stored, safe);
        // A mismatch ends the program with code 1 before anything is timed, so no ratio is printed
        // for reads that give wrong data.
        if (!SameFields(stored.original, streamed) || !SameFields(stored.original, safe))
        {
            std::fprintf(stderr, "the reads do not give back the stored object\n");
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratio is optional, and the line is left out when the reporter has none to give. The
    // target is only printed: a ratio above 3 does not change the exit code.
    if (const std::optional<double> ratio = reporter.Ratio("BM_SafeReadFields", "BM_StreamedReadFields"))
        std::printf("ratio safe read / streamed read, 50 fields, arrays of %d: %.2f (target at most 3)\n", kElements,
                    *ratio);
    benchmark::Shutdown();
    std::fflush(stdout);
    // Ends the process without running static destructors or flushing the C streams, which is why
    // stdout is flushed just before.
    std::_Exit(0);
}
