// SetDetailPage: tab 3 of window 127, over the slots page: one collection set's title,
// description and bonuses and its members, the missing ones dimmed. A set lists at most as many
// members as the page has member widgets; the rest are left out with one warning, and widgets
// past the set's members are hidden. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

class SetMemberWidgets final : public System::Object
{
public:
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Image* frame = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::GameObject* root = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<SetMemberWidgets>& builder);
};

class SetDetailPage final : public System::Object
{
public:
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Text* title = nullptr;
    NuvraEngine::UI::Text* bonus = nullptr;
    NuvraEngine::UI::Text* description = nullptr;
    System::ArrayOf<SetMemberWidgets*>* members = nullptr;

    // false does nothing; an unknown set changes nothing.
    void Show(bool show, int32_t setId);
    void SetVisible(bool visible);
    int32_t GetShownSet() const { return shownSet; }

    static void RegisterClass(Runtime::ClassBuilder<SetDetailPage>& builder);

private:
    int32_t shownSet = 0;
};
