// The drag and composed-label scripts (DragFollowPointer, DragRotateTarget, ComposedLabel).
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/ui/ComposedLabel.h"
#include "game/ui/DragFollowPointer.h"
#include "game/ui/DragRotateTarget.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/Throw.h"

using NuvraEngine::Vector3;

// The handlers without a parameter only read the pointer; the arithmetic is in the At forms. Only
// the former are registered by name.
void DragFollowPointer::OnPress()
{
    OnPressAt(NuvraEngine::Input::get_mousePosition());
}

void DragFollowPointer::OnDrag()
{
    OnDragAt(NuvraEngine::Input::get_mousePosition());
}

void DragFollowPointer::OnPressAt(Vector3 pointer)
{
    const Vector3 own = get_transform()->get_position();
    // Pointer and world position are subtracted without conversion, so one unit of pointer
    // movement moves the object one world unit. A pointer at (300, 200, 0) and an object at (280,
    // 150, 0) give the offset (20, 50, 0); a drag to (310, 220, 0) then puts the object at (290,
    // 170, 0).
    GrabOffset = Vector3{pointer.x - own.x, pointer.y - own.y, pointer.z - own.z};
}

void DragFollowPointer::OnDragAt(Vector3 pointer)
{
    // Undoes the subtraction of the press, so a drag without movement leaves the object in place.
    // Before a first press the offset is zero and the object goes to the pointer itself.
    get_transform()->set_position(Vector3{pointer.x - GrabOffset.x, pointer.y - GrabOffset.y, pointer.z - GrabOffset.z});
}

void DragFollowPointer::RegisterClass(Runtime::ClassBuilder<DragFollowPointer>& builder)
{
    builder.Field("GrabOffset", &DragFollowPointer::GrabOffset);
    builder.Method<&DragFollowPointer::OnPress>("OnPress");
    builder.Method<&DragFollowPointer::OnDrag>("OnDrag");
}

void DragRotateTarget::OnPress()
{
    OnPressAt(NuvraEngine::Input::get_mousePosition());
}

void DragRotateTarget::OnDrag()
{
    OnDragAt(NuvraEngine::Input::get_mousePosition());
}

void DragRotateTarget::OnPressAt(Vector3 pointer)
{
    // Searched anew at each press and assigned before the test, so a failed search drops the
    // former target, and a drag after it raises the exception instead of turning the old object.
    TargetObject = NuvraEngine::GameObject::Find(System::String::NewUtf8(kTargetName));
    if (!NuvraEngine::Object::op_Implicit(TargetObject))
        return;
    // Both press values are taken together after the test, so they belong to the same press.
    PressAngles = TargetObject->get_transform()->get_eulerAngles();
    PressPointer = pointer;
}

void DragRotateTarget::OnDragAt(Vector3 pointer)
{
    if (!NuvraEngine::Object::op_Implicit(TargetObject))
        Runtime::ThrowNullReference();
    // x and y are swapped on purpose: vertical movement turns about the x axis and horizontal
    // movement about the y axis, one degree per unit. With press angles (10, 20, 0), a move from
    // (100, 100) to (130, 140) gives d = (40, 30, 0) and the angles (-30, -10, 0).
    const Vector3 d{pointer.y - PressPointer.y, pointer.x - PressPointer.x, pointer.z - PressPointer.z};
    // Computed from the press angles and not from the current ones, so bringing the pointer back
    // to the press point restores the starting rotation.
    TargetObject->get_transform()->set_eulerAngles(
        Vector3{PressAngles.x - d.x, PressAngles.y - d.y, PressAngles.z - d.z});
}

void DragRotateTarget::RegisterClass(Runtime::ClassBuilder<DragRotateTarget>& builder)
{
    builder.Field("TargetObject", &DragRotateTarget::TargetObject);
    builder.Field("PressPointer", &DragRotateTarget::PressPointer);
    builder.Field("PressAngles", &DragRotateTarget::PressAngles);
    builder.Method<&DragRotateTarget::OnPress>("OnPress");
    builder.Method<&DragRotateTarget::OnDrag>("OnDrag");
}

namespace
{
// These words carry their own trailing space because the format joins the first three places
// directly; an empty word then leaves no gap. The words of the other two lists have none, as the
// format supplies the spaces after them.
constexpr const char* kWordsA[ComposedLabel::kCountA] = {"", "Swift ", "Brave ", "Silent ", "Golden "};
// The sizes come from the class constants. A new word needs a larger constant, and a constant
// larger than its list would leave null entries at the end.
constexpr const char* kWordsB[ComposedLabel::kCountB] = {"", "Fox", "Hawk", "Wolf", "Bear", "Stag"};
constexpr const char* kWordsC[ComposedLabel::kCountC] = {"",          "of Dawn",  "of Dusk",   "of Ash",    "of Frost",
                                                         "of Embers", "of Tides", "of Stones", "of Storms"};
// IndexA1 1, IndexA2 4, IndexB 3 and IndexC 2 give "Swift Golden Wolf of Dusk" and then the
// amount. The spaces around {3} stay even when the words are empty.
constexpr const char kFormat[] = "{0}{1}{2} {3} {4}";

// The list arrives as a bare pointer, so its length must be passed along. The index is unsigned
// and needs only the upper test.
const char* WordAt(const char* const* words, int32_t count, uint8_t index)
{
    if (index >= count)
        Runtime::ThrowIndexOutOfRange();
    return words[index];
}
} // namespace

void ComposedLabelSettings::RegisterClass(Runtime::ClassBuilder<ComposedLabelSettings>& builder)
{
    builder.Field("Amount", &ComposedLabelSettings::Amount, Runtime::kFieldPublic);
    builder.Field("IndexA1", &ComposedLabelSettings::IndexA1, Runtime::kFieldPublic);
    builder.Field("IndexA2", &ComposedLabelSettings::IndexA2, Runtime::kFieldPublic);
    builder.Field("IndexB", &ComposedLabelSettings::IndexB, Runtime::kFieldPublic);
    builder.Field("IndexC", &ComposedLabelSettings::IndexC, Runtime::kFieldPublic);
}

System::String* ComposedLabel::BuildText() const
{
    // The return type is the common base, so that the words can share one argument list with the
    // boxed number.
    auto word = [](const char* text) -> System::Object* { return System::String::NewUtf8(text); };
    return System::StringFormatter::Format(
        kFormat, {word(WordAt(kWordsA, kCountA, Settings.IndexA1)), word(WordAt(kWordsA, kCountA, Settings.IndexA2)),
                  word(WordAt(kWordsB, kCountB, Settings.IndexB)), word(WordAt(kWordsC, kCountC, Settings.IndexC)),
                  Runtime::Box(Settings.Amount)});
}

void ComposedLabel::Apply()
{
    // Tested before the text is built, so a missing target is reported ahead of a bad index.
    if (!NuvraEngine::Object::op_Implicit(Target))
        Runtime::ThrowNullReference();
    // A bad index throws inside BuildText, before the target is touched, so the old text stays.
    Target->set_text(BuildText());
}

void ComposedLabel::RegisterClass(Runtime::ClassBuilder<ComposedLabel>& builder)
{
    builder.Field("Target", &ComposedLabel::Target);
    builder.Field("Settings", &ComposedLabel::Settings);
}

void RegisterDragScriptClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a call made during them would return at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Registered ahead of ComposedLabel, which has a field of this type.
    Runtime::RegisterValueType<ComposedLabelSettings>(game, "", "ComposedLabelSettings");
    Runtime::RegisterClass<ComposedLabel, CachedBehaviour>(game, "", "ComposedLabel");
    Runtime::RegisterClass<DragFollowPointer, NuvraEngine::MonoBehaviour>(game, "", "DragFollowPointer");
    Runtime::RegisterClass<DragRotateTarget, NuvraEngine::MonoBehaviour>(game, "", "DragRotateTarget");
}
