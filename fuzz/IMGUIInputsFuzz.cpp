// The immediate-mode GUI's inputs from scripts, the platform and bundles: key descriptions of any
// text; event records built from arbitrary bytes through the script event's internal calls, then
// compared, hashed, printed, filtered, queued and popped, and run through clip pushes and pops of
// arbitrary rectangles; skin records (the skin writer's record form) through the script-field
// safe read into a skin whose styles are then looked up, measured and drawn; and serialized files
// whose GUITexture objects are read, woken and asked for their rectangle and nine-slice. The
// first byte picks the mode (its value modulo 4).
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/ui/imgui/GUIRuntimeState.h"
#include "engine/ui/imgui/GUIStyleDraw.h"
#include "engine/ui/imgui/GUIStyleMeasure.h"
#include "engine/ui/imgui/GUIText.h"
#include "engine/ui/imgui/GUITexture.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptableObject.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "fuzz/IMGUIFuzzSetup.h"
#include "platform/runtime/ClassOf.h"
#include "tools/imgui/GUISkinWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
// Reads the input front to back. `at` never passes `size`, so `size - at` cannot wrap below zero.
struct ByteReader
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    // When fewer bytes remain than T needs, the result is zero and the tail is dropped by moving
    // `at` to the end. With 6 bytes, two int32_t reads give the first 4 bytes as a value, then 0
    // with `at` at 6.
    template <class T>
    T Read()
    {
        T value{};
        if (size - at >= sizeof(T))
        {
            std::memcpy(&value, data + at, sizeof(T));
            at += sizeof(T);
        }
        else
            at = size;
        return value;
    }
};

void FuzzKeyDescription(const uint8_t* data, size_t size)
{
    // A trailing odd byte is left out: 5 bytes make 2 units.
    const int32_t units = static_cast<int32_t>(size / 2);
    System::String* text = System::String::NewFromUnitBytes(data, units);
    // A one-byte body stands for a null description, while an empty body gives a text of no units,
    // so both cases can be reached.
    NuvraEngine::Event* event = NuvraEngine::Event::KeyEventFromDescription(units == 0 && size == 1 ? nullptr : text);
    // Whatever the text, null included, the result must be a key-down event.
    if (event->get_rawType() != NuvraEngine::Event::kTypeKeyDown)
        std::abort();
    event->GetHashCode();
    event->ToString();
    event->Finalize();
}

void FuzzEventRecord(const uint8_t* data, size_t size)
{
    ByteReader in{data, size};
    auto* event = Runtime::New<NuvraEngine::Event>();
    // The order of these reads is the input's layout. The setters take 42 bytes, the enabled flag,
    // hot control and control id the next 9, and clip operations start at byte 51 of the body. A
    // shorter body leaves the remaining fields zero.
    event->set_type(in.Read<int32_t>());
    // Braces fix the evaluation order left to right, so the first four bytes are always the first
    // coordinate.
    event->set_mousePosition(NuvraEngine::Vector2{in.Read<float>(), in.Read<float>()});
    event->set_mouseDelta(NuvraEngine::Vector2{in.Read<float>(), in.Read<float>()});
    event->set_button(in.Read<int32_t>());
    event->set_modifiers(in.Read<int32_t>());
    event->set_pressure(in.Read<float>());
    event->set_clickCount(in.Read<int32_t>());
    event->set_character(in.Read<char16_t>());
    event->set_keyCode(in.Read<int32_t>());
    auto* copy = Runtime::New<NuvraEngine::Event>(event);
    // An event must equal itself, and a copy must hash as its source does. Equality with the copy
    // is only exercised below, not required.
    if (!event->Equals(event) || event->GetHashCode() != copy->GetHashCode())
        std::abort();
    event->Equals(copy);
    event->ToString();
    event->get_isKey();
    event->get_isMouse();

    GUIRuntimeState& state = GetGUIRuntimeState();
    state.enabled = in.Read<uint8_t>() & 1;
    state.GetControlGlobals().hotControl = in.Read<int32_t>();
    event->GetTypeForControl(in.Read<int32_t>());
    event->get_type();

    GUIEventManager& queue = GetGUIEventManager();
    // The event goes through the queue and is popped into `copy`, and the queue is then cleared so
    // that nothing queued here reaches the next input.
    queue.QueueEvent(*static_cast<GUIEventRecord*>(event->m_Ptr));
    NuvraEngine::Event::PopEvent(copy);
    queue.Clear();

    // From here the clip operations work on the record inside `copy`, which therefore has to
    // outlive the closing End.
    GUIEventRecord& record = *static_cast<GUIEventRecord*>(copy->m_Ptr);
    GUIClipStack& clips = state.GetClipStack();
    clips.Begin(record);
    // Each turn consumes at least its operation byte, so the loop ends with the input.
    while (in.at < in.size)
    {
        const uint8_t op = in.Read<uint8_t>();
        // The low two bits choose: zero pops, anything else pushes, and bit 2 is the push's last
        // argument. So 4 pops, while 5 pushes with that argument true. At a depth of 64 a push is
        // skipped and only its operation byte is used up.
        if ((op & 3) == 0)
            clips.Pop(record);
        else if (clips.GetCount() < 64)
            clips.Push(record, Rectf(in.Read<float>(), in.Read<float>(), in.Read<float>(), in.Read<float>()),
                       Vector2f(in.Read<float>(), in.Read<float>()), Vector2f(0, 0), (op & 4) != 0);
        state.GetTypeForControl(record, 1);
    }
    clips.End(record);
    event->Finalize();
    copy->Finalize();
}
void FuzzSkinRecord(const uint8_t* data, size_t size)
{
    auto* skin = static_cast<NuvraEngine::GUISkin*>(Scripting::CreateScriptableObjectByName("GUISkin"));
    if (skin == nullptr)
        std::abort();
    std::string error;
    // Neither the result nor the error text is examined, so the styles are used below even after a
    // failed read.
    ReadGUISkinRecord(data, size, skin, error);
    GUIRuntimeState& state = GetGUIRuntimeState();
    state.GetCurrentEvent().type = kGUIRepaint;
    state.GetClipStack().Begin(state.GetCurrentEvent());
    GUIContentRecord content;
    content.text = u"Fuzz";
    System::ArrayOf<NuvraEngine::GUIStyle*>* styles = skin->GetStyles();
    for (int32_t i = 0; styles != nullptr && i < styles->GetLength(); ++i)
    {
        // Entries may be null or lack a native record, which is dereferenced next.
        NuvraEngine::GUIStyle* style = (*styles)[i];
        if (style == nullptr || style->m_Ptr == nullptr)
            continue;
        const GUIStyleRecord& record = *static_cast<const GUIStyleRecord*>(style->m_Ptr);
        CalcGUIStyleSize(record, content);
        CalcGUIStyleHeight(record, content, 50.0f);
        float low = 0.0f, high = 0.0f;
        CalcGUIStyleMinMaxWidth(record, content, low, high);
        // Bits 0 and 1 of the index vary one flag in each of the two draws, so four consecutive
        // styles cover every pairing.
        DrawGUIStyle(state, record, Rectf(0, 0, 40, 20), content, true, true, (i & 1) != 0, true);
        DrawGUIStyleWithTextSelection(state, record, Rectf(0, 0, 40, 20), content, false, false, false, true, (i & 2) != 0,
                                      0, 3, ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0, 0, 1, 1));
        skin->TryStyleByName(style->get_name());
    }
    state.GetClipStack().End(state.GetCurrentEvent());
    // The native object is found through the wrapper's instance id and destroyed, so skins do not
    // pile up over the run.
    DestroyObjectHighLevel(Nuvra::Object::IDToPointer(GetInstanceIDFromScriptingWrapper(skin)));
}

void FuzzGUITextureFile(const uint8_t* data, size_t size)
{
    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    if (result == kSerializedFileOpened)
    {
        std::vector<Nuvra::Object*> loaded;
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            if (entry.classID != GUITexture::kClassID)
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemDefault, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            // The read's outcome is not examined: the object is woken and used with whatever
            // fields it has.
            file->ReadObject(pathID, 1, false, *object);
            object->OnAfterLoad(kLoadModeFromFile);
            loaded.push_back(object);
        }
        // Meshes are built only after all the objects have been read and woken.
        for (Nuvra::Object* object : loaded)
        {
            auto& element = static_cast<GUITexture&>(*object);
            GUITextureGeometry mesh;
            element.BuildMesh(Rectf(0, 0, 320, 240), mesh);
            // A nine-slice is a 4 by 4 grid of vertices, 16 in all, and 9 quads of two triangles,
            // 9 * 6 = 54 indices. The counts must hold for any borders the file gives.
            if (mesh.vertices.size() != 16 || mesh.indices.size() != 54)
                std::abort();
            element.GetScreenRect(Rectf(0, 0, 320, 240));
        }
        // Objects are destroyed in reverse order of loading, before the file is released.
        for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
            DestroySingleObject(*it);
    }
    // Reached whether or not the file opened.
    file->Release();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeIMGUIFuzz();
    (void)initialized;
    // The mode byte must exist before it is read. An input of one byte is valid and hands its mode
    // an empty body.
    if (size == 0)
        return 0;
    // For example, a first byte of 6 has low bits 2 and runs the skin record.
    switch (data[0] & 3)
    {
    case 0: FuzzKeyDescription(data + 1, size - 1); break;
    case 1: FuzzEventRecord(data + 1, size - 1); break;
    case 2: FuzzSkinRecord(data + 1, size - 1); break;
    default: FuzzGUITextureFile(data + 1, size - 1); break;
    }
    return 0;
}
