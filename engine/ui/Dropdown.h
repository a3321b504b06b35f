// NuvraEngine.UI.Dropdown: the drop-down list control. A selectable whose caption (a text and an
// image) shows the selected option and which, clicked or submitted, opens a pop-up list cloned
// from its template: one toggle item per option inside the template's scroll content, above
// everything else through a canvas of its own (sorting order 30000), fronted by a full-screen
// invisible blocker (29999) whose click closes the list. Choosing an item sets the value, sends
// the value event when it changed and closes the list with a 0.15 s fade in unscaled time; the
// list object is destroyed when the fade has run, and until then the dropdown does not reopen.
// The dropdown owns its options record, value event, item list and fade runner; it creates and
// destroys the list object and the blocker. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/tween/Tweens.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class Canvas;
class GameObject;
class RectTransform;
class Sprite;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Image;
class Text;
class Toggle;

class DropdownOption : public System::Object
{
public:
    DropdownOption() = default;
    explicit DropdownOption(System::String* text) : m_Text(text) {}
    explicit DropdownOption(Sprite* image) : m_Image(image) {}
    DropdownOption(System::String* text, Sprite* image) : m_Text(text), m_Image(image) {}

    System::String* get_text() const { return m_Text; }
    void set_text(System::String* value) { m_Text = value; }
    Sprite* get_image() const { return m_Image; }
    void set_image(Sprite* value) { m_Image = value; }

    static void RegisterClass(Runtime::ClassBuilder<DropdownOption>& builder);

private:
    System::String* m_Text = nullptr;
    Sprite* m_Image = nullptr;
};

class DropdownOptionList : public System::Object
{
public:
    using OptionList = System::Collections::Generic::List<DropdownOption*>;

    DropdownOptionList();
    explicit DropdownOptionList(OptionList* options) : m_Options(options) {}
    OptionList* get_options() const { return m_Options; }
    void set_options(OptionList* value) { m_Options = value; }

    static void RegisterClass(Runtime::ClassBuilder<DropdownOptionList>& builder);

private:
    OptionList* m_Options;
};

class DropdownValueEvent : public NuvraEngine::Events::EngineEvent1<int32_t>
{
public:
    static void RegisterClass(Runtime::ClassBuilder<DropdownValueEvent>&) {}
};

// One item of an open list, on the item's toggle object: entering it selects it, and a cancel on
// it closes the dropdown it belongs to.
class DropdownListItem : public MonoBehaviour, public IPointerEnterHandler, public ICancelHandler
{
public:
    Text* get_text() const { return m_Text; }
    void set_text(Text* value) { m_Text = value; }
    Image* get_image() const { return m_Image; }
    void set_image(Image* value) { m_Image = value; }
    RectTransform* get_rectTransform() const { return m_RectTransform; }
    void set_rectTransform(RectTransform* value) { m_RectTransform = value; }
    Toggle* get_toggle() const { return m_Toggle; }
    void set_toggle(Toggle* value) { m_Toggle = value; }

    void OnPointerEnter(PointerEventData* eventData) override;
    void OnCancel(BaseEventData* eventData) override;

    static void RegisterClass(Runtime::ClassBuilder<DropdownListItem>& builder);

private:
    Text* m_Text = nullptr;
    Image* m_Image = nullptr;
    RectTransform* m_RectTransform = nullptr;
    Toggle* m_Toggle = nullptr;
};

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler
{
public:
    using OptionList = DropdownOptionList::OptionList;
    using ItemList = System::Collections::Generic::List<DropdownListItem*>;

    // The names given to what the dropdown builds.
    static constexpr const char* kListName = "Dropdown List";
    static constexpr const char* kBlockerName = "Blocker";
    static constexpr const char* kItemPrefix = "Item ";
    static constexpr const char* kItemSeparator = ": ";

    Dropdown();

    // ---- Properties: the template and caption setters refresh the caption ----
    RectTransform* get_template() const { return m_Template; }
    void set_template(RectTransform* value);
    Text* get_captionText() const { return m_CaptionText; }
    void set_captionText(Text* value);
    Image* get_captionImage() const { return m_CaptionImage; }
    void set_captionImage(Image* value);
    Text* get_itemText() const { return m_ItemText; }
    void set_itemText(Text* value);
    Image* get_itemImage() const { return m_ItemImage; }
    void set_itemImage(Image* value);
    OptionList* get_options() const { return m_Options->get_options(); }
    void set_options(OptionList* value);
    DropdownValueEvent* get_onValueChanged() const { return m_OnValueChanged; }
    void set_onValueChanged(DropdownValueEvent* value) { m_OnValueChanged = value; }
    int32_t get_value() const { return m_Value; }
    // While playing, the same value or an empty option list changes nothing; otherwise the value
    // is clamped into the options, the caption refreshed and the value event sent.
    void set_value(int32_t value);
    // The open list object and blocker (null while closed).
    GameObject* get_listObject() const { return m_ListObject; }
    GameObject* get_blocker() const { return m_Blocker; }
    ItemList* get_items() const { return m_Items; }

    // Shows the selected option's text and image; nothing with no options.
    void RefreshCaption();
    // Opens the list: nothing while inactive, unable to interact, already open (or still closing),
    // with a template that fails its checks, or without a canvas above.
    void Show();
    // Fades the list out and destroys it after the fade, removes the blocker, selects the dropdown.
    void Hide();

    void OnPointerClick(PointerEventData* eventData) override;
    void OnSubmit(BaseEventData* eventData) override;
    void OnCancel(BaseEventData* eventData) override;
    void Awake() override;

    // Called by an item's toggle (whatever its new state): the item's option becomes the value.
    void OnItemToggled(Toggle* toggle);
    // The end of the close: destroys the items and the list object.
    void DestroyList();
    // The list's alpha, while a list exists.
    void SetListAlpha(float alpha);

    static void RegisterClass(Runtime::ClassBuilder<Dropdown>& builder);

protected:
    // ---- Overridable steps of Show and Hide ----
    virtual GameObject* CreateBlocker(Canvas* rootCanvas);
    virtual void DestroyBlocker(GameObject* blocker);
    virtual GameObject* CreateListObject(GameObject* templateObject);
    virtual void DestroyListObject(GameObject* listObject);
    virtual DropdownListItem* CreateItem(DropdownListItem* itemTemplate);
    virtual void DestroyItem(DropdownListItem* item);

private:
    template <class T>
    static T* GetOrAddComponent(GameObject* gameObject);
    void PrepareTemplate();
    bool TemplateFails(int32_t error, bool failed);
    DropdownListItem* AddListItem(DropdownOption* option, DropdownListItem* itemTemplate, ItemList* items);
    void FadeList(float duration, float alpha);
    void FadeList(float duration, float start, float alpha);

    RectTransform* m_Template = nullptr;
    Text* m_CaptionText = nullptr;
    Image* m_CaptionImage = nullptr;
    Text* m_ItemText = nullptr;
    Image* m_ItemImage = nullptr;
    int32_t m_Value = 0;
    DropdownOptionList* m_Options;
    DropdownValueEvent* m_OnValueChanged;
    GameObject* m_ListObject = nullptr;
    GameObject* m_Blocker = nullptr;
    ItemList* m_Items;
    TweenCoroutineRunner<FloatTweenInfo>* m_AlphaTweenRunner = nullptr;
    bool m_TemplateValid = false;
    System::ArrayOf<Vector3>* m_CornerScratch = nullptr;
};

// The close of an open list: waits for the delay (WaitForSeconds, scaled time), then destroys it.
// It cannot be reset (NotSupportedException).
class DropdownDestroyListRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    DropdownDestroyListRoutine(Dropdown* dropdown, float delay) : m_Dropdown(dropdown), m_Delay(delay) {}
    bool MoveNext() override;
    System::Object* get_Current() override { return m_Current; }
    void Reset() override;

    static void RegisterClass(Runtime::ClassBuilder<DropdownDestroyListRoutine>& builder);

private:
    Dropdown* m_Dropdown;
    float m_Delay;
    System::Object* m_Current = nullptr;
    int32_t m_State = 0;
};
} // namespace NuvraEngine::UI
