/*
 * Implements the native side of the style and style-state calls: it creates, copies, frees and
 * edits the records that script objects hold in m_Ptr. Each record made here is also entered in a
 * set of live addresses, which IsLiveGUIStyleRecord searches. Accessors reach their record through
 * one checked lookup that raises when it is missing, and small templates turn record fields into
 * callable functions. RegisterGUIStyleInternalCalls ties these functions to their script names and
 * must run before the calls can be resolved by those names.
 */
#include "engine/ui/imgui/GUIStyleBindings.h"

#include "engine/ui/imgui/GUIStyleDraw.h"
#include "engine/ui/imgui/GUIStyleMeasure.h"
#include "engine/ui/imgui/GUITexture.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIStyleState.h"
#include "engine/ui/imgui/RectOffset.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <unordered_set>

namespace
{
using NuvraEngine::GUIStyle;
using NuvraEngine::GUIStyleState;
using NuvraEngine::Vector2;

// The set is allocated on first use and never deleted, so it still exists if a record is freed
// during static destruction at exit. Style and state records share it, and there is no lock around
// it.
std::unordered_set<void*>& LiveRecords()
{
    static auto* records = new std::unordered_set<void*>();
    return *records;
}

// Copies the source record, or builds a default one for null, and lists it as live. FreeRecord is
// the counterpart that takes it off the list.
template <class Record>
Record* NewRecord(const Record* source)
{
    auto* record = source != nullptr ? new Record(*source) : new Record();
    LiveRecords().insert(record);
    return record;
}

// Frees the object's own record once: the slot is cleared first.
template <class Record, class Owner>
void FreeRecord(Owner* self)
{
    // A null object or an empty slot is accepted quietly, so cleanup can follow a failed
    // construction or an earlier cleanup. The slot must hold an address from NewRecord: state
    // addresses from StyleGetStateAddress lie inside a style's record and cannot be deleted on
    // their own.
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    auto* record = static_cast<Record*>(self->m_Ptr);
    self->m_Ptr = nullptr;
    // Taken off the list before the delete, so the set never names memory that is already freed.
    LiveRecords().erase(record);
    delete record;
}

// The cast is not verified at run time, so the Record type named by the caller must match what the
// owner's m_Ptr points to.
template <class Record, class Owner>
Record& RecordOrRaise(Owner* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        Runtime::ThrowNullReference("GetRef");
    return *static_cast<Record*>(self->m_Ptr);
}

GUIStyleRecord& Style(GUIStyle* self) { return RecordOrRaise<GUIStyleRecord>(self); }

void StyleInit(GUIStyle* self)
{
    if (self == nullptr)
        Runtime::ThrowNullReference("GetRef");
    // Overwrites m_Ptr without freeing an earlier record, so this belongs to construction and
    // should run once per object.
    self->m_Ptr = NewRecord<GUIStyleRecord>(nullptr);
}

void StyleInitCopy(GUIStyle* self, GUIStyle* other)
{
    // The source is checked before anything is allocated, so a null or record-less original raises
    // and leaves self as it was.
    const GUIStyleRecord& source = Style(other);
    if (self == nullptr)
        Runtime::ThrowNullReference("GetRef");
    self->m_Ptr = NewRecord(&source);
}

void StyleCleanup(GUIStyle* self) { FreeRecord<GUIStyleRecord>(self); }

System::String* StyleGetName(GUIStyle* self) { return CreateScriptingString(Style(self).name); }

void StyleSetName(GUIStyle* self, System::String* value)
{
    GUIStyleRecord& record = Style(self);
    record.name = value != nullptr ? ScriptingStringToCpp(value) : EngineString();
}

void* StyleGetStateAddress(GUIStyle* self, int32_t index)
{
    GUIStyleRecord& record = Style(self);
    // The record is looked up first, so a missing record raises even for a bad index, while a bad
    // index alone gives null. The address points into the style's record and is valid only as long
    // as that record lives.
    return index >= 0 && index < kGUIStyleStateCount ? &record.states[index] : nullptr;
}

// Fixes the native numbering: 0 border, 1 margin, 2 padding, 3 overflow. The array is local, but
// the pointers in it lead into the record, so the result outlives the call.
RectOffsetRecord* OffsetOf(GUIStyleRecord& record, int32_t index)
{
    RectOffsetRecord* offsets[] = {&record.border, &record.margin, &record.padding, &record.overflow};
    return index >= 0 && index < 4 ? offsets[index] : nullptr;
}

void* StyleGetOffsetAddress(GUIStyle* self, int32_t index) { return OffsetOf(Style(self), index); }

void StyleAssignOffset(GUIStyle* self, int32_t index, void* source)
{
    RectOffsetRecord* target = OffsetOf(Style(self), index);
    // Raised even when the index is out of range; with a valid source, a bad index is ignored.
    if (source == nullptr)
        Runtime::ThrowNullReference("GetRef");
    // Source and target are the same when a style's own offset wrapper is assigned back to it, and
    // then there is nothing to copy.
    if (target != nullptr && target != source)
        *target = *static_cast<const RectOffsetRecord*>(source);
}

template <auto Field>
auto GetStyleField(GUIStyle* self)
{
    return Style(self).*Field;
}

// T is named separately from the field so that registration fixes the parameter type of the call,
// such as int32_t for alignment.
template <auto Field, class T>
void SetStyleField(GUIStyle* self, T value)
{
    Style(self).*Field = value;
}

template <uint8_t GUIStyleRecord::*Field>
int32_t GetStyleFlag(GUIStyle* self)
{
    return Style(self).*Field != 0 ? 1 : 0;
}

template <uint8_t GUIStyleRecord::*Field>
void SetStyleFlag(GUIStyle* self, int32_t value)
{
    // Compares before narrowing to a byte: a value of 256 is stored as 1, whereas a direct cast to
    // uint8_t would give 0.
    Style(self).*Field = value != 0 ? 1 : 0;
}

template <float (GUIStyleRecord::*Field)[2]>
void GetStyleVector(GUIStyle* self, Vector2* out)
{
    // Fetched before the pointer test, so a missing record raises even when out is null.
    const GUIStyleRecord& record = Style(self);
    if (out != nullptr)
        *out = Vector2{(record.*Field)[0], (record.*Field)[1]};
}

template <float (GUIStyleRecord::*Field)[2]>
void SetStyleVector(GUIStyle* self, Vector2* value)
{
    GUIStyleRecord& record = Style(self);
    if (value != nullptr)
    {
        (record.*Field)[0] = value->x;
        (record.*Field)[1] = value->y;
    }
}

// Turns a wrapper into the id that records store, with 0 for no object.
int32_t InstanceIDOf(ScriptingObjectPtr wrapper)
{
    return wrapper != nullptr ? GetInstanceIDFromScriptingWrapper(wrapper) : 0;
}

// Only the id is kept, so the record does not hold the font itself; the getter looks the wrapper
// up again from the id each time.
void StyleSetFont(GUIStyle* self, ScriptingObjectPtr font) { Style(self).font = InstanceIDOf(font); }
ScriptingObjectPtr StyleGetFont(GUIStyle* self) { return Scripting::WrapperForInstanceID(Style(self).font); }

GUIStyleStateRecord& State(GUIStyleState* self) { return RecordOrRaise<GUIStyleStateRecord>(self); }

void StateInit(GUIStyleState* self)
{
    if (self == nullptr)
        Runtime::ThrowNullReference("GetRef");
    self->m_Ptr = NewRecord<GUIStyleStateRecord>(nullptr);
}

void StateCleanup(GUIStyleState* self) { FreeRecord<GUIStyleStateRecord>(self); }

ScriptingObjectPtr StateGetBackground(GUIStyleState* self)
{
    return Scripting::WrapperForInstanceID(State(self).background);
}

void StateSetBackground(GUIStyleState* self, ScriptingObjectPtr texture) { State(self).background = InstanceIDOf(texture); }

void StateSetTextColor(GUIStyleState* self, NuvraEngine::Color* value)
{
    GUIStyleStateRecord& record = State(self);
    // A null colour leaves the old one in place, but a missing record has already raised by then.
    if (value != nullptr)
    {
        record.textColor[0] = value->r;
        record.textColor[1] = value->g;
        record.textColor[2] = value->b;
        record.textColor[3] = value->a;
    }
}

// Drops the function's type so that differing signatures fit one table. Nothing compares them
// afterwards, so each function must match the signature declared by its caller.
template <class F>
const void* Entry(F function)
{
    return reinterpret_cast<const void*>(function);
}
} // namespace

bool IsLiveGUIStyleRecord(const void* record)
{
    // Only the address is looked up and the record is never read, so the pointer may be stale.
    // Null is never inserted and gives false.
    return LiveRecords().count(const_cast<void*>(record)) != 0;
}

void RegisterGUIStyleInternalCalls()
{
    struct Call
    {
        const char* name;
        const void* function;
    };
    // These names stop before the parameter list, unlike the strings declared in GUIStyle.cpp. A
    // new accessor needs an entry here as well as a declaration on the calling side.
    const Call calls[] = {
        {"NuvraEngine.GUIStyle::Init", Entry(&StyleInit)},
        {"NuvraEngine.GUIStyle::InitCopy", Entry(&StyleInitCopy)},
        {"NuvraEngine.GUIStyle::Cleanup", Entry(&StyleCleanup)},
        {"NuvraEngine.GUIStyle::get_name", Entry(&StyleGetName)},
        {"NuvraEngine.GUIStyle::set_name", Entry(&StyleSetName)},
        {"NuvraEngine.GUIStyle::GetStyleStatePtr", Entry(&StyleGetStateAddress)},
        {"NuvraEngine.GUIStyle::GetRectOffsetPtr", Entry(&StyleGetOffsetAddress)},
        {"NuvraEngine.GUIStyle::AssignRectOffset", Entry(&StyleAssignOffset)},
        {"NuvraEngine.GUIStyle::get_imagePosition", Entry(&GetStyleField<&GUIStyleRecord::imagePosition>)},
        {"NuvraEngine.GUIStyle::set_alignment", Entry(&SetStyleField<&GUIStyleRecord::alignment, int32_t>)},
        {"NuvraEngine.GUIStyle::get_wordWrap", Entry(&GetStyleFlag<&GUIStyleRecord::wordWrap>)},
        {"NuvraEngine.GUIStyle::set_wordWrap", Entry(&SetStyleFlag<&GUIStyleRecord::wordWrap>)},
        {"NuvraEngine.GUIStyle::INTERNAL_get_contentOffset", Entry(&GetStyleVector<&GUIStyleRecord::contentOffset>)},
        {"NuvraEngine.GUIStyle::INTERNAL_set_contentOffset", Entry(&SetStyleVector<&GUIStyleRecord::contentOffset>)},
        {"NuvraEngine.GUIStyle::INTERNAL_set_Internal_clipOffset", Entry(&SetStyleVector<&GUIStyleRecord::clipOffset>)},
        {"NuvraEngine.GUIStyle::get_fixedWidth", Entry(&GetStyleField<&GUIStyleRecord::fixedWidth>)},
        {"NuvraEngine.GUIStyle::get_fixedHeight", Entry(&GetStyleField<&GUIStyleRecord::fixedHeight>)},
        {"NuvraEngine.GUIStyle::set_fixedHeight", Entry(&SetStyleField<&GUIStyleRecord::fixedHeight, float>)},
        {"NuvraEngine.GUIStyle::get_stretchWidth", Entry(&GetStyleFlag<&GUIStyleRecord::stretchWidth>)},
        {"NuvraEngine.GUIStyle::set_stretchWidth", Entry(&SetStyleFlag<&GUIStyleRecord::stretchWidth>)},
        {"NuvraEngine.GUIStyle::get_stretchHeight", Entry(&GetStyleFlag<&GUIStyleRecord::stretchHeight>)},
        {"NuvraEngine.GUIStyle::set_stretchHeight", Entry(&SetStyleFlag<&GUIStyleRecord::stretchHeight>)},
        {"NuvraEngine.GUIStyle::SetFontInternal", Entry(&StyleSetFont)},
        {"NuvraEngine.GUIStyle::GetFontInternal", Entry(&StyleGetFont)},
        {"NuvraEngine.GUIStyle::set_fontSize", Entry(&SetStyleField<&GUIStyleRecord::fontSize, int32_t>)},
        {"NuvraEngine.GUIStyle::set_fontStyle", Entry(&SetStyleField<&GUIStyleRecord::fontStyle, int32_t>)},
        {"NuvraEngine.GUIStyleState::Init", Entry(&StateInit)},
        {"NuvraEngine.GUIStyleState::Cleanup", Entry(&StateCleanup)},
        {"NuvraEngine.GUIStyleState::GetBackgroundInternal", Entry(&StateGetBackground)},
        {"NuvraEngine.GUIStyleState::SetBackgroundInternal", Entry(&StateSetBackground)},
        {"NuvraEngine.GUIStyleState::INTERNAL_set_textColor", Entry(&StateSetTextColor)},
    };
    for (const Call& call : calls)
        RegisterInternalCall(call.name, call.function);
    // The table has no measuring or drawing entries; running these registrations here lets one
    // call set up all the groups.
    RegisterGUIStyleMeasureInternalCalls();
    RegisterGUIStyleDrawInternalCalls();
    RegisterGUITextureInternalCalls();
}
