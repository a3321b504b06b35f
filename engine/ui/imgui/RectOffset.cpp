/*
 * Gives scripts a managed object over a native record of four integer offsets. Accessors and the
 * text form reach the record through one checked method, while growing and shrinking a rectangle
 * go through internal calls. Whether a source style is set decides who owns the record, and the
 * finalizer relies on that alone.
 */
#include "engine/ui/imgui/RectOffset.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

namespace NuvraEngine
{
namespace
{
// The last Rect pointer receives the result; the one before it is the input rectangle.
InternalCall<void(RectOffset*, Rect*, Rect*)> s_RectOffsetAdd{
    "NuvraEngine.RectOffset::INTERNAL_CALL_Add(NuvraEngine.RectOffset,NuvraEngine.Rect&,NuvraEngine.Rect&)"};
InternalCall<void(RectOffset*, Rect*, Rect*)> s_RectOffsetRemove{
    "NuvraEngine.RectOffset::INTERNAL_CALL_Remove(NuvraEngine.RectOffset,NuvraEngine.Rect&,NuvraEngine.Rect&)"};
} // namespace

Rect RectOffset::Add(Rect rect)
{
    // The call gets the address of the by-value parameter, so the caller's rectangle is not
    // touched.
    Rect result{0, 0, 0, 0};
    s_RectOffsetAdd(this, &rect, &result);
    return result;
}

Rect RectOffset::Remove(Rect rect)
{
    Rect result{0, 0, 0, 0};
    s_RectOffsetRemove(this, &rect, &result);
    return result;
}

// The record of an offset of its own is freed by the offset's finalizer alone.
RectOffset::RectOffset() : m_Ptr(new RectOffsetRecord())
{
    Runtime::GarbageCollector::MarkHeldByCollectedObject(m_Ptr);
}

RectOffset::RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom) : m_Ptr(new RectOffsetRecord())
{
    Runtime::GarbageCollector::MarkHeldByCollectedObject(m_Ptr);
    // The braces fill the record in its declared member order, which has to stay left, right, top,
    // bottom.
    Record() = RectOffsetRecord{left, right, top, bottom};
}

// The source must not be null when the record lies inside another one, because a null source makes
// the finalizer delete the pointer.
RectOffset::RectOffset(GUIStyle* source, void* record) : m_Ptr(record), m_SourceStyle(source)
{
}

void RectOffset::Finalize()
{
    // The style is only compared with null, never dereferenced, so it does not matter whether it
    // was finalized earlier. The cast is needed because deleting through void* is undefined.
    if (m_SourceStyle == nullptr)
        delete static_cast<RectOffsetRecord*>(m_Ptr);
    // Later accessor calls then raise the null reference instead of reading freed memory.
    m_Ptr = nullptr;
    System::Object::Finalize();
}

// Returns a writable reference even from a const object, so a setter on a view changes the style's
// own record.
RectOffsetRecord& RectOffset::Record() const
{
    if (m_Ptr == nullptr)
        Runtime::ThrowNullReference("GetRef");
    return *static_cast<RectOffsetRecord*>(m_Ptr);
}

int32_t RectOffset::get_left() const { return Record().left; }
// Setters store the value unchanged, negative numbers included.
void RectOffset::set_left(int32_t value) { Record().left = value; }
int32_t RectOffset::get_right() const { return Record().right; }
void RectOffset::set_right(int32_t value) { Record().right = value; }
int32_t RectOffset::get_top() const { return Record().top; }
void RectOffset::set_top(int32_t value) { Record().top = value; }
int32_t RectOffset::get_bottom() const { return Record().bottom; }
void RectOffset::set_bottom(int32_t value) { Record().bottom = value; }
// Computed on each call, not stored: left 3 and right 4 give 7.
int32_t RectOffset::get_horizontal() const { return Record().left + Record().right; }
int32_t RectOffset::get_vertical() const { return Record().top + Record().bottom; }

// Offsets 1, 2, 3, 4 give "RectOffset (l:1 r:2 t:3 b:4)".
System::String* RectOffset::ToString()
{
    const std::string text = "RectOffset (l:" + std::to_string(Record().left) + " r:" + std::to_string(Record().right) +
                             " t:" + std::to_string(Record().top) + " b:" + std::to_string(Record().bottom) + ")";
    return System::String::NewUtf8(text.c_str());
}

void RectOffset::RegisterClass(Runtime::ClassBuilder<RectOffset>& builder)
{
    builder.Field("m_Ptr", &RectOffset::m_Ptr);
    builder.Field("m_SourceStyle", &RectOffset::m_SourceStyle);
    builder.Constructor<int32_t, int32_t, int32_t, int32_t>();
    builder.Property<&RectOffset::get_left, &RectOffset::set_left>("left");
    builder.Property<&RectOffset::get_right, &RectOffset::set_right>("right");
    builder.Property<&RectOffset::get_top, &RectOffset::set_top>("top");
    builder.Property<&RectOffset::get_bottom, &RectOffset::set_bottom>("bottom");
    // Registered with a getter alone, so the two sums are read-only to scripts.
    builder.Property<&RectOffset::get_horizontal>("horizontal");
    builder.Property<&RectOffset::get_vertical>("vertical");
    builder.Method<&RectOffset::Add>("Add");
    builder.Method<&RectOffset::Remove>("Remove");
}

void RegisterNuvraEngineRectOffsetClass()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // Makes a repeated call harmless: a class that is already registered is left as it is.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "RectOffset") != nullptr)
        return;
    Runtime::RegisterClass<RectOffset>(engine, "NuvraEngine", "RectOffset", Runtime::kClassPublic | Runtime::kClassSerializable);
}
} // namespace NuvraEngine
