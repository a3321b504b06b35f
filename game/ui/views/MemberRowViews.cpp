/*
 * Fills two kinds of list row, one with two texts and one with a button and four texts, and passes
 * a member's id to a shared handler. Each row's Awake hands its game object to the Find of its
 * widget struct, which also offers the text accessors. A member row then resets its id and
 * connects its button to ShowMember, so the id has to be assigned after Awake.
 */
#include "game/ui/views/MemberRowViews.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/views/ViewWidgets.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"

using ViewWidgets::FindIfUnset;

// Fields that are already set are left alone, so calling this again does not replace a widget.
void TwoTextWidgets::Find(NuvraEngine::GameObject* root)
{
    FindIfUnset(first, root, kFirstName);
    FindIfUnset(second, root, kSecondName);
}

// The accessors do not test the widget themselves; a text that was not found reaches the helper as
// null.
System::String* TwoTextWidgets::GetFirstText() const { return ViewWidgets::GetText(first); }
void TwoTextWidgets::SetFirstText(System::String* text) const { ViewWidgets::SetText(first, text); }
System::String* TwoTextWidgets::GetSecondText() const { return ViewWidgets::GetText(second); }
void TwoTextWidgets::SetSecondText(System::String* text) const { ViewWidgets::SetText(second, text); }

void TwoTextWidgets::RegisterClass(Runtime::ClassBuilder<TwoTextWidgets>& builder)
{
    builder.Field("first", &TwoTextWidgets::first, Runtime::kFieldPublic);
    builder.Field("second", &TwoTextWidgets::second, Runtime::kFieldPublic);
}

// The fields are tied to kTextNames by position: 0 name, 1 level, 2 job, 3 post. Reordering that
// table would put texts into the wrong fields without a compile error.
void MemberRowWidgets::Find(NuvraEngine::GameObject* root)
{
    FindIfUnset(button, root, kButtonName);
    FindIfUnset(name, root, kTextNames[0]);
    FindIfUnset(level, root, kTextNames[1]);
    FindIfUnset(job, root, kTextNames[2]);
    FindIfUnset(post, root, kTextNames[3]);
}

System::String* MemberRowWidgets::GetNameText() const { return ViewWidgets::GetText(name); }
// Const covers only the pointer held in the struct, which is why a const method can change the
// widget's text.
void MemberRowWidgets::SetNameText(System::String* text) const { ViewWidgets::SetText(name, text); }
System::String* MemberRowWidgets::GetLevelText() const { return ViewWidgets::GetText(level); }
void MemberRowWidgets::SetLevelText(System::String* text) const { ViewWidgets::SetText(level, text); }
System::String* MemberRowWidgets::GetJobText() const { return ViewWidgets::GetText(job); }
void MemberRowWidgets::SetJobText(System::String* text) const { ViewWidgets::SetText(job, text); }
System::String* MemberRowWidgets::GetPostText() const { return ViewWidgets::GetText(post); }
void MemberRowWidgets::SetPostText(System::String* text) const { ViewWidgets::SetText(post, text); }

void MemberRowWidgets::RegisterClass(Runtime::ClassBuilder<MemberRowWidgets>& builder)
{
    builder.Field("button", &MemberRowWidgets::button, Runtime::kFieldPublic);
    builder.Field("name", &MemberRowWidgets::name, Runtime::kFieldPublic);
    builder.Field("level", &MemberRowWidgets::level, Runtime::kFieldPublic);
    builder.Field("job", &MemberRowWidgets::job, Runtime::kFieldPublic);
    builder.Field("post", &MemberRowWidgets::post, Runtime::kFieldPublic);
}

void TwoTextRow::Awake()
{
    widgets.Find(get_gameObject());
}

// This is the name of the game object, not the content of either text.
System::String* TwoTextRow::GetName()
{
    return get_gameObject()->get_name();
}

void TwoTextRow::RegisterClass(Runtime::ClassBuilder<TwoTextRow>& builder)
{
    builder.Field("widgets", &TwoTextRow::widgets);
    builder.Method<&TwoTextRow::Awake>("Awake");
}

void MemberRow::Awake()
{
    widgets.Find(get_gameObject());
    // Done before the button test, so rows without a button start at 0 as well. An id stored
    // before Awake is lost here.
    memberId = 0;
    if (!ViewWidgets::IsLive(widgets.button))
        return;
    // Removing the old listeners first keeps a second Awake from making one press call ShowMember
    // twice.
    widgets.button->get_onClick()->RemoveAllListeners();
    widgets.button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&MemberRow::ShowMember>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
}

// Returns the game object's name; the member name on display comes from GetNameText of the
// widgets.
System::String* MemberRow::GetName()
{
    return get_gameObject()->get_name();
}

// Does nothing while no handler is set. The id is not checked, so the 0 that Awake stores would be
// passed on like any other value.
void MemberRow::ShowMemberOf(int32_t id)
{
    if (s_ShowHandler != nullptr)
        s_ShowHandler(id);
}

void MemberRow::RegisterClass(Runtime::ClassBuilder<MemberRow>& builder)
{
    builder.Field("memberId", &MemberRow::memberId);
    builder.Field("widgets", &MemberRow::widgets);
    builder.Method<&MemberRow::Awake>("Awake");
    builder.Method<&MemberRow::ShowMember>("ShowMember");
}
