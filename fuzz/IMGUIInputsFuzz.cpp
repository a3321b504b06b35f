// The immediate-mode GUI's inputs from scripts and the platform: key descriptions of any text,
// and event records built from arbitrary bytes through the script event's internal calls, then
// compared, hashed, printed, filtered, queued and popped, and run through clip pushes and pops of
// arbitrary rectangles. The first byte picks the mode.
#include "Runtime/IMGUI/GUIEventBindings.h"
#include "Runtime/IMGUI/GUIEventManager.h"
#include "Runtime/IMGUI/GUIRuntimeState.h"
#include "Runtime/IMGUI/GUIUtilityBindings.h"
#include "engine/ui/imgui/Event.h"
#include "fuzz/UIFuzzSetup.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
bool InitializeIMGUIFuzz()
{
    InitializeUIFuzz();
    NuvraEngine::RegisterNuvraEngineGUIEventClass();
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    CreateGUIRuntimeState();
    return true;
}

struct ByteReader
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;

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
    const int32_t units = static_cast<int32_t>(size / 2);
    System::String* text = System::String::NewFromUnitBytes(data, units);
    NuvraEngine::Event* event = NuvraEngine::Event::KeyEventFromDescription(units == 0 && size == 1 ? nullptr : text);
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
    event->set_type(in.Read<int32_t>());
    event->set_mousePosition(NuvraEngine::Vector2{in.Read<float>(), in.Read<float>()});
    event->set_mouseDelta(NuvraEngine::Vector2{in.Read<float>(), in.Read<float>()});
    event->set_button(in.Read<int32_t>());
    event->set_modifiers(in.Read<int32_t>());
    event->set_pressure(in.Read<float>());
    event->set_clickCount(in.Read<int32_t>());
    event->set_character(in.Read<char16_t>());
    event->set_keyCode(in.Read<int32_t>());
    auto* copy = Runtime::New<NuvraEngine::Event>(event);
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
    queue.QueueEvent(*static_cast<GUIEventRecord*>(event->m_Ptr));
    NuvraEngine::Event::PopEvent(copy);
    queue.Clear();

    GUIEventRecord& record = *static_cast<GUIEventRecord*>(copy->m_Ptr);
    GUIClipStack& clips = state.GetClipStack();
    clips.Begin(record);
    while (in.at < in.size)
    {
        const uint8_t op = in.Read<uint8_t>();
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeIMGUIFuzz();
    (void)initialized;
    if (size == 0)
        return 0;
    if ((data[0] & 1) == 0)
        FuzzKeyDescription(data + 1, size - 1);
    else
        FuzzEventRecord(data + 1, size - 1);
    return 0;
}
