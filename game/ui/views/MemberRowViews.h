// The row views of the member-group window's lists: TwoTextRow (two texts, the log's lines) and
// MemberRow (a button and four texts, the flagged members' lines, with the member id shown).
// Awake finds the widgets by child name under the row's own object, each only while it is still
// unset, so widgets set in the prefab stay; the window writes the texts through the widget
// records' accessors. A MemberRow's button (bound at Awake, earlier runtime listeners removed)
// shows the member through the handler the member-group feature installs at its registration
// (nothing without one; that handler does nothing for the player's own id). Main thread.
// Panels and scroll lists of the game.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
class String;
}

struct TwoTextWidgets
{
    static constexpr const char* kFirstName = "First";
    static constexpr const char* kSecondName = "Second";

    NuvraEngine::UI::Text* first = nullptr;
    NuvraEngine::UI::Text* second = nullptr;

    void Find(NuvraEngine::GameObject* root);
    System::String* GetFirstText() const;
    void SetFirstText(System::String* text) const;
    System::String* GetSecondText() const;
    void SetSecondText(System::String* text) const;

    static void RegisterClass(Runtime::ClassBuilder<TwoTextWidgets>& builder);
};

struct MemberRowWidgets
{
    static constexpr const char* kButtonName = "Button";
    // The four texts' child names, in the record's order.
    static constexpr const char* kTextNames[4] = {"Name", "Level", "Job", "Post"};

    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::UI::Text* level = nullptr;
    NuvraEngine::UI::Text* job = nullptr;
    NuvraEngine::UI::Text* post = nullptr;

    void Find(NuvraEngine::GameObject* root);
    System::String* GetNameText() const;
    void SetNameText(System::String* text) const;
    System::String* GetLevelText() const;
    void SetLevelText(System::String* text) const;
    System::String* GetJobText() const;
    void SetJobText(System::String* text) const;
    System::String* GetPostText() const;
    void SetPostText(System::String* text) const;

    static void RegisterClass(Runtime::ClassBuilder<MemberRowWidgets>& builder);
};

class TwoTextRow : public NuvraEngine::MonoBehaviour
{
public:
    void Awake();
    NuvraEngine::GameObject* GetGameObject() { return get_gameObject(); }
    System::String* GetName();

    TwoTextWidgets widgets;

    static void RegisterClass(Runtime::ClassBuilder<TwoTextRow>& builder);
};

class MemberRow : public NuvraEngine::MonoBehaviour
{
public:
    using ShowHandler = void (*)(int32_t memberId);

    void Awake();
    void Clear() { memberId = 0; }
    NuvraEngine::GameObject* GetGameObject() { return get_gameObject(); }
    System::String* GetName();
    int32_t GetMemberId() const { return memberId; }
    void SetMemberId(int32_t id) { memberId = id; }
    // The button's press: the installed handler with memberId.
    void ShowMember() { ShowMemberOf(memberId); }
    static void ShowMemberOf(int32_t id);
    static void SetShowHandler(ShowHandler handler) { s_ShowHandler = handler; }

    int32_t memberId = 0;
    MemberRowWidgets widgets;

    static void RegisterClass(Runtime::ClassBuilder<MemberRow>& builder);

private:
    static inline ShowHandler s_ShowHandler = nullptr;
};
