// A page of numbered slots and the icon slot record of the window that builds such pages.
// - IconSlotView: one icon slot's widgets, bound by names under a root (each only while unset):
//   the root rectangle (the parent itself when its name matches), its own image as the
//   background, the icon, the label and two further images.
// - NumberedSlotPanel: finds its widgets when it wakes (only those still unset): the two titles,
//   per slot of its prefab's array the button named by the slot number in two digits ("07",
//   "12") with the slot object's label and images, and the six mode widgets. A slot click (bound
//   in the prefab with the slot's number) reports page x 10 + slot with the panel's object to the
//   window's callback; without a callback nothing. SetMode hides the first mode button, shows the
//   second one for mode 1 only, the mode image for mode 2 only and the second title below mode 2.
//   ShowEntryItem hands the panel's entry key and the item index to the handler the entry
//   feature installs at its registration (nothing without one).
// Main thread. Panels and scroll lists of the game.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>
#include <string>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
class Sprite;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// The child names of the slot widgets.
struct SlotWidgetNames
{
    static constexpr const char* kFirstTitle = "Title";
    static constexpr const char* kSecondTitle = "Subtitle";
    static constexpr const char* kLabel = "Label";
    static constexpr const char* kIcon = "Icon";
    static constexpr const char* kSecondImage = "Mark";
    static constexpr const char* kThirdImage = "Frame";
    static constexpr const char* kModeWidgets[6] = {"ModeButton1", "ModeCaption1", "ModeButton2",
                                                    "ModeCaption2", "ModeImage",   "ModeCaption3"};
    // A slot button's name: its number in decimal, padded on the left with '0' to two characters.
    static std::string SlotName(int32_t slot);
};

struct IconSlotView
{
    NuvraEngine::RectTransform* root = nullptr;
    NuvraEngine::UI::Image* background = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* label = nullptr;
    NuvraEngine::UI::Image* second = nullptr;
    NuvraEngine::UI::Image* third = nullptr;

    void Bind(NuvraEngine::GameObject* parent, System::String* rootName);
    NuvraEngine::GameObject* GetRootObject() const;
    NuvraEngine::Sprite* GetBackgroundSprite() const;
    void SetBackgroundSprite(NuvraEngine::Sprite* sprite) const;
    NuvraEngine::Sprite* GetIconSprite() const;
    void SetIconSprite(NuvraEngine::Sprite* sprite) const;
    NuvraEngine::Sprite* GetSecondSprite() const;
    void SetSecondSprite(NuvraEngine::Sprite* sprite) const;
    NuvraEngine::Sprite* GetThirdSprite() const;
    void SetThirdSprite(NuvraEngine::Sprite* sprite) const;
    System::String* GetLabelText() const;
    void SetLabelText(System::String* text) const;

    static void RegisterClass(Runtime::ClassBuilder<IconSlotView>& builder);
};

struct NumberedSlot
{
    NuvraEngine::GameObject* slotObject = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Text* label = nullptr;
    NuvraEngine::UI::Image* firstImage = nullptr;
    NuvraEngine::UI::Image* picture = nullptr;
    NuvraEngine::UI::Image* secondImage = nullptr;
    NuvraEngine::UI::Image* thirdImage = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<NumberedSlot>& builder);
};

// (GameObject panel, int slot number).
class SlotClickCallback final : public System::MulticastDelegate
{
};

class SlotClickContext final : public System::Object
{
public:
    SlotClickContext() {}

    int32_t page = 0;
    SlotClickCallback* callback = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<SlotClickContext>& builder);
};

class NumberedSlotPanel : public NuvraEngine::MonoBehaviour
{
public:
    using EntryItemHandler = void (*)(int32_t entryKey, int32_t index);

    void Awake() { FindWidgets(); }
    void FindWidgets();
    System::String* GetFirstTitle() const;
    void SetFirstTitle(System::String* text) const;
    System::String* GetSecondTitle() const;
    void SetSecondTitle(System::String* text) const;
    void SetCallback(SlotClickCallback* callback, int32_t page);
    void SetMode(int32_t mode);
    void OnSlotClick(int32_t slot);
    void ShowEntryItem(int32_t index);
    int32_t GetSlotCount() const { return slots == nullptr ? 0 : slots->GetLength(); }
    static void SetEntryItemHandler(EntryItemHandler handler) { s_EntryItemHandler = handler; }

    SlotClickContext* clickContext = nullptr;
    int32_t entryKey = 0;
    NuvraEngine::UI::Text* firstTitle = nullptr;
    NuvraEngine::UI::Text* secondTitle = nullptr;
    System::ArrayOf<NumberedSlot>* slots = nullptr;
    NuvraEngine::UI::Button* firstModeButton = nullptr;
    NuvraEngine::UI::Text* firstModeCaption = nullptr;
    NuvraEngine::UI::Button* secondModeButton = nullptr;
    NuvraEngine::UI::Text* secondModeCaption = nullptr;
    NuvraEngine::UI::Image* modeImage = nullptr;
    NuvraEngine::UI::Text* thirdCaption = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<NumberedSlotPanel>& builder);

private:
    static inline EntryItemHandler s_EntryItemHandler = nullptr;
};
