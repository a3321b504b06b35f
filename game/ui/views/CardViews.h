// The passive card and label views windows fill directly. Each finds its widgets by child name
// when it wakes (only those still unset, so widgets set in the prefab stay) and reports a press
// through its click binding: the callback gets the view's game object and the binding's index
// (-1 until set); a press without a callback does nothing.
// - CardSide: one side of a SideBySideCard, bound under the side's root (itself found by name
//   under the card): four images, two texts under the fourth image, a second rectangle, the mark
//   images "Mark01", "Mark02" ... and a last image with its text.
// - SideBySideCard: sides A and B, a caption (text 100086 after Awake), a button, a value text,
//   a marker image (hidden after Awake), the card's own button and tab group. SetIndex needs the
//   own button (without it the index stays -1). SetLocked makes the own button and every tab
//   interactable exactly when not locked; ShowMarks, on each side with a first text, shows the
//   second rectangle exactly when on and the last image exactly when off; ShowSingle (only with a
//   caption) hides side B and shows the caption exactly when single.
// - LabelCardA, LabelCardB: label cards of a window's lists; SetCallback of A ignores a missing
//   callback; Reset of B sets its state to 0, both sprites to none and its texts empty.
// - WidgetHolder: two widget references, nothing more.
// Main thread. Panels and scroll lists of the game.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Color.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

class TabGroup;

namespace NuvraEngine
{
class Component;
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

// (GameObject view, int index).
class ViewClickCallback final : public System::MulticastDelegate
{
};

class IndexedClickBinding final : public System::Object
{
public:
    IndexedClickBinding() {}

    // The callback with the view's object and the index; nothing without a callback.
    void Invoke(NuvraEngine::GameObject* view) const;

    ViewClickCallback* callback = nullptr;
    int32_t index = -1;

    static void RegisterClass(Runtime::ClassBuilder<IndexedClickBinding>& builder);
};

struct CardSide
{
    static constexpr int32_t kImageCount = 4;
    static constexpr int32_t kTextCount = 2;
    // Mark images made when the prefab leaves the array out.
    static constexpr int32_t kDefaultMarkCount = 5;
    static constexpr const char* kImageNames[kImageCount] = {"Image1", "Image2", "Image3", "Image4"};
    static constexpr const char* kTextNames[kTextCount] = {"Text1", "Text2"};
    static constexpr const char* kExtraName = "Extra";
    static constexpr const char* kMarkPrefix = "Mark";
    static constexpr const char* kLastName = "Last";
    static constexpr const char* kLastTextName = "Label";

    NuvraEngine::RectTransform* root = nullptr;
    NuvraEngine::UI::Image* image1 = nullptr;
    NuvraEngine::UI::Image* image2 = nullptr;
    NuvraEngine::UI::Image* image3 = nullptr;
    NuvraEngine::UI::Image* image4 = nullptr;
    NuvraEngine::UI::Text* text1 = nullptr;
    NuvraEngine::UI::Text* text2 = nullptr;
    NuvraEngine::RectTransform* extra = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* marks = nullptr;
    NuvraEngine::UI::Image* last = nullptr;
    NuvraEngine::UI::Text* lastText = nullptr;

    void Bind(NuvraEngine::GameObject* parent, const char* rootName);
    NuvraEngine::GameObject* GetRootObject() const;
    // Images by position 0..3 (null outside).
    NuvraEngine::UI::Image* GetImage(int32_t index) const;
    NuvraEngine::Sprite* GetSprite(int32_t index) const;
    void SetSprite(int32_t index, NuvraEngine::Sprite* sprite) const;
    bool IsImageShown(int32_t index) const;
    void ShowImage(int32_t index, bool shown) const;
    bool IsExtraShown() const;
    void ShowExtra(bool shown) const;
    System::String* GetText(int32_t index) const;
    void SetText(int32_t index, System::String* text) const;
    // The first image follows show only when the third image is missing; the second always.
    void ShowFirstImages(bool show) const;

    static void RegisterClass(Runtime::ClassBuilder<CardSide>& builder);
};

class SideBySideCard : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr uint32_t kCaptionText = 100086;
    static constexpr const char* kSideAName = "SideA";
    static constexpr const char* kSideBName = "SideB";
    static constexpr const char* kCaptionName = "Caption";
    static constexpr const char* kButtonName = "Button";
    static constexpr const char* kValueName = "Value";
    static constexpr const char* kMarkerName = "Marker";

    void Awake();
    NuvraEngine::UI::Button* GetButton() const { return button; }
    NuvraEngine::UI::Button* GetOwnButton() const { return ownButton; }
    System::String* GetValueText() const;
    void SetValueText(System::String* text) const;
    bool IsMarkerShown() const;
    void ShowMarker(bool shown) const;
    void SetLocked(bool locked);
    void ShowMarks(bool on);
    void ShowSingle(bool single);
    void SetCallback(ViewClickCallback* callback);
    void SetIndex(int32_t index);
    int32_t GetIndex() const;
    void OnClick();

    CardSide sideA;
    CardSide sideB;
    NuvraEngine::UI::Text* caption = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Text* value = nullptr;
    NuvraEngine::UI::Image* marker = nullptr;
    NuvraEngine::UI::Button* ownButton = nullptr;
    TabGroup* tabs = nullptr;
    IndexedClickBinding* binding = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<SideBySideCard>& builder);

private:
    IndexedClickBinding* Binding();
};

struct LabelCardAWidgets
{
    static constexpr int32_t kTextCount = 5;
    static constexpr const char* kImageName = "Image";
    static constexpr const char* kTextNames[kTextCount] = {"Text1", "Text2", "Text3", "Text4", "Text5"};
    static constexpr const char* kTabsName = "Tabs";
    static constexpr const char* kButtonName = "Button";
    static constexpr const char* kButtonImageName = "ButtonImage";
    static constexpr const char* kLastTextName = "Label";

    NuvraEngine::UI::Image* image = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* texts = nullptr;
    TabGroup* tabs = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Image* buttonImage = nullptr;
    NuvraEngine::UI::Text* lastText = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<LabelCardAWidgets>& builder);
};

class LabelCardA : public NuvraEngine::MonoBehaviour
{
public:
    void Awake();
    void SetCallback(ViewClickCallback* callback, int32_t index);
    void OnClick();
    int32_t GetIndex() const { return binding == nullptr ? -1 : binding->index; }
    NuvraEngine::Sprite* GetSprite() const;
    void SetSprite(NuvraEngine::Sprite* sprite) const;
    // Texts by position 0..4 (nothing outside).
    System::String* GetText(int32_t index) const;
    void SetText(int32_t index, System::String* text) const;
    void SetFifthTextColor(NuvraEngine::Color color) const;
    NuvraEngine::UI::Button* GetButton() const { return widgets.button; }
    void SetButtonSprite(NuvraEngine::Sprite* sprite) const;
    System::String* GetLastText() const;
    void SetLastText(System::String* text) const;

    IndexedClickBinding* binding = nullptr;
    LabelCardAWidgets widgets;

    static void RegisterClass(Runtime::ClassBuilder<LabelCardA>& builder);
};

struct LabelCardBWidgets
{
    static constexpr int32_t kTextCount = 3;
    static constexpr const char* kImageName = "Image";
    static constexpr const char* kTextNames[kTextCount] = {"Text1", "Text2", "Text3"};
    static constexpr const char* kSecondImageName = "Image2";
    static constexpr const char* kLastTextName = "Label";
    static constexpr const char* kTabsName = "Tabs";

    NuvraEngine::UI::Image* image = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* texts = nullptr;
    NuvraEngine::UI::Image* secondImage = nullptr;
    NuvraEngine::UI::Text* lastText = nullptr;
    TabGroup* tabs = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<LabelCardBWidgets>& builder);
};

class LabelCardB : public NuvraEngine::MonoBehaviour
{
public:
    void Awake();
    void Reset();
    void Clear() { Reset(); }
    int32_t GetState() const { return state; }
    void SetState(int32_t value) { state = value; }
    bool IsImageParentShown() const;
    void ShowImageParent(bool shown) const;
    NuvraEngine::Sprite* GetSprite(int32_t index) const;
    void SetSprite(int32_t index, NuvraEngine::Sprite* sprite) const;
    // Texts 0..2, then 3 for the last text.
    System::String* GetText(int32_t index) const;
    void SetText(int32_t index, System::String* text) const;
    bool IsThirdTextShown() const;
    void ShowThirdText(bool shown) const;
    void SetLastTextColor(NuvraEngine::Color color) const;
    TabGroup* GetTabs() const { return widgets.tabs; }

    int32_t state = 0;
    LabelCardBWidgets widgets;

    static void RegisterClass(Runtime::ClassBuilder<LabelCardB>& builder);

private:
    NuvraEngine::UI::Text* TextAt(int32_t index) const;
};

class WidgetHolder : public NuvraEngine::MonoBehaviour
{
public:
    NuvraEngine::Component* first = nullptr;
    NuvraEngine::Component* second = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<WidgetHolder>& builder);
};
