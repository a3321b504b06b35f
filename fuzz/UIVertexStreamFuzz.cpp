// The UI vertex stream conversions on managed lists of arbitrary contents: a vertex list, six
// channel lists of independent lengths and an index list of arbitrary values (negative, past
// the channels). Split must give every channel and the index list the vertex count; create must
// give either one vertex per index, each the channels' values at its index, or nothing when an
// index falls outside a channel. A broken invariant aborts; so does any sanitizer finding.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/graphics/UIVertex.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
using System::Collections::Generic::List;
using namespace NuvraEngine;

bool InitializeStreamFuzz()
{
    InitializeFuzzEngine();
    if (!Runtime::ManagedRuntime::Initialize("UI Vertex Stream Fuzz"))
        std::abort();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterNuvraEngineGraphicsClasses();
    // Lists of an unregistered value type would get the wrong element size.
    if (Runtime::ClassOf<List<UIVertex>>() == nullptr ||
        Runtime::MetadataRegistry::FindClass(Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll"), "NuvraEngine",
                                             "UIVertex") == nullptr)
        std::abort();
    return true;
}

// Reads the input front to back; past its end every read gives zero bytes.
struct Reader
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    void Bytes(void* out, size_t count)
    {
        std::memset(out, 0, count);
        const size_t n = at < size ? std::min(count, size - at) : 0;
        std::memcpy(out, data + at, n);
        at += count;
    }
    template <class T>
    T Value()
    {
        T value;
        Bytes(&value, sizeof(value));
        return value;
    }
};

template <class T>
List<T>* ListOf(Reader& reader, int32_t count)
{
    auto* list = Runtime::New<List<T>>();
    for (int32_t i = 0; i < count; ++i)
        list->Add(reader.Value<T>());
    return list;
}

template <class T>
const T& At(List<T>* list, int32_t i)
{
    return list->GetItems()->Data()[i];
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeStreamFuzz();
    (void)initialized;
    Reader reader{data, size};
    const int32_t vertexCount = reader.Value<uint8_t>() % 65;
    int32_t channel[6];
    for (int32_t& count : channel)
        count = reader.Value<uint8_t>() % 33;
    const int32_t indexCount = reader.Value<uint8_t>() % 97;

    List<UIVertex>* vertices = ListOf<UIVertex>(reader, vertexCount);
    List<Vector3>* positions = ListOf<Vector3>(reader, channel[0]);
    List<Color32>* colors = ListOf<Color32>(reader, channel[1]);
    List<Vector2>* uv0s = ListOf<Vector2>(reader, channel[2]);
    List<Vector2>* uv1s = ListOf<Vector2>(reader, channel[3]);
    List<Vector3>* normals = ListOf<Vector3>(reader, channel[4]);
    List<Vector4>* tangents = ListOf<Vector4>(reader, channel[5]);
    auto* indices = Runtime::New<List<int32_t>>();
    for (int32_t i = 0; i < indexCount; ++i)
        indices->Add(reader.Value<int8_t>());

    // Create from the arbitrary channels first: they are replaced by the split below.
    auto* made = Runtime::New<List<UIVertex>>();
    UI::CreateUIVertexStream(made, positions, colors, uv0s, uv1s, normals, tangents, indices);
    int32_t limit = 1 << 30;
    for (int32_t count : channel)
        limit = std::min(limit, count);
    bool inRange = true;
    for (int32_t i = 0; i < indexCount; ++i)
        inRange = inRange && At(indices, i) >= 0 && At(indices, i) < limit;
    Check(made->GetCount() == (inRange ? indexCount : 0));
    for (int32_t j = 0; j < made->GetCount(); ++j)
    {
        const int32_t g = At(indices, j);
        Check(std::memcmp(&At(made, j).position, &At(positions, g), sizeof(Vector3)) == 0);
        Check(std::memcmp(&At(made, j).color, &At(colors, g), sizeof(Color32)) == 0);
        Check(std::memcmp(&At(made, j).tangent, &At(tangents, g), sizeof(Vector4)) == 0);
    }

    UI::SplitUIVertexStreams(vertices, positions, colors, uv0s, uv1s, normals, tangents);
    UI::SplitIndexStream(vertices, indices);
    Check(positions->GetCount() == vertexCount && colors->GetCount() == vertexCount &&
          uv0s->GetCount() == vertexCount && uv1s->GetCount() == vertexCount && normals->GetCount() == vertexCount &&
          tangents->GetCount() == vertexCount && indices->GetCount() == vertexCount);
    for (int32_t i = 0; i < vertexCount; ++i)
    {
        Check(At(indices, i) == i);
        Check(std::memcmp(&At(uv1s, i), &At(vertices, i).uv1, sizeof(Vector2)) == 0);
    }
    // Split and create again: the vertices come back byte for byte.
    UI::CreateUIVertexStream(made, positions, colors, uv0s, uv1s, normals, tangents, indices);
    Check(made->GetCount() == vertexCount);
    if (vertexCount > 0)
        Check(std::memcmp(made->GetItems()->Data(), vertices->GetItems()->Data(), sizeof(UIVertex) * vertexCount) == 0);
    // Null lists: nothing read, nothing written.
    UI::SplitUIVertexStreams(nullptr, positions, nullptr, nullptr, nullptr, nullptr, nullptr);
    Check(positions->GetCount() == 0);
    UI::CreateUIVertexStream(nullptr, positions, colors, uv0s, uv1s, normals, tangents, indices);
    return 0;
}
