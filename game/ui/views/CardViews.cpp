/*
 * Looks up the widgets of card views among named children and lets callers read and write them by
 * small position numbers. Awake does the lookup and, on the two clickable cards, attaches OnClick
 * to a button; a press then runs through OnClick and IndexedClickBinding::Invoke to the callback.
 * The binding is kept apart from the widgets and read at press time, so a callback may be set
 * before or after Awake. Widget setters act on whatever the fields hold at that moment, so a value
 * written before a field is filled does not reach its widget.
 */
#include "game/ui/views/CardViews.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/ui/TabGroup.h"
#include "game/ui/views/ViewWidgets.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"

#include <cstdio>

using NuvraEngine::GameObject;
using NuvraEngine::UI::Image;
using NuvraEngine::UI::Text;
using ViewWidgets::FindIfUnset;
using ViewWidgets::IsLive;
using ViewWidgets::ObjectOf;

namespace
{
// The array is taken by reference so that a newly made one lands in the view's own field. The
// names table must hold at least count entries.
template <class T>
void FindEachUnset(System::ArrayOf<T*>*& widgets, int32_t count, GameObject* root, const char* const* names)
{
    if (widgets == nullptr)
        widgets = System::ArrayOf<T*>::New(count);
    // Both limits matter: with a count of 5, a prefab array of 3 gets three lookups, and one of 7
    // gets five and keeps its last two slots as they are, because there are no names for them.
    for (int32_t k = 0; k < widgets->GetLength() && k < count; ++k)
        FindIfUnset(widgets->At(k), root, names[k]);
}

// Turns a missing array or an index outside it into null, so the text accessors can pass a
// caller's index straight through. The check uses the real length, since a prefab array may be
// shorter than the view's text count.
template <class T>
T* WidgetAt(System::ArrayOf<T*>* widgets, int32_t index)
{
    if (widgets == nullptr || index < 0 || index >= widgets->GetLength())
        return nullptr;
    return widgets->At(index);
}

void BindCardClick(NuvraEngine::UI::Button* target, NuvraEngine::Events::EngineAction* action)
{
    if (!IsLive(target))
        return;
    // Clearing first keeps a repeated bind from stacking listeners, which would run the callback
    // twice for one press. It also drops listeners that other code added to this button earlier.
    target->get_onClick()->RemoveAllListeners();
    target->get_onClick()->AddListener(action);
}
} // namespace

// The index is passed on as it stands, so a callback whose view never got an index receives -1.
void IndexedClickBinding::Invoke(GameObject* view) const
{
    if (callback != nullptr)
        callback->Invoke(view, index);
}

// The compiler does not compare the name strings with the members, so renaming a member leaves its
// string unchanged.
void IndexedClickBinding::RegisterClass(Runtime::ClassBuilder<IndexedClickBinding>& builder)
{
    builder.Field("callback", &IndexedClickBinding::callback);
    builder.Field("index", &IndexedClickBinding::index);
}

// The lookups form a chain: the root comes first, image4 before the texts beneath it, and last
// before its label. Both sides of a card use the same child names, so searching from the side's
// own root is what keeps one side from picking up the other's widgets.
void CardSide::Bind(GameObject* parent, const char* rootName)
{
    FindIfUnset(root, parent, rootName);
    GameObject* rootObject = GetRootObject();
    FindIfUnset(image1, rootObject, kImageNames[0]);
    FindIfUnset(image2, rootObject, kImageNames[1]);
    FindIfUnset(image3, rootObject, kImageNames[2]);
    FindIfUnset(image4, rootObject, kImageNames[3]);
    // Must follow the lookup of image4; taken earlier, it would come from a field that may still
    // be unset.
    GameObject* textParent = ObjectOf(image4);
    FindIfUnset(text1, textParent, kTextNames[0]);
    FindIfUnset(text2, textParent, kTextNames[1]);
    FindIfUnset(extra, rootObject, kExtraName);
    if (marks == nullptr)
        marks = System::ArrayOf<Image*>::New(kDefaultMarkCount);
    // Runs over the array's real length rather than kDefaultMarkCount, which is possible because
    // the names are generated: a prefab array of 8 looks for Mark01 to Mark08.
    for (int32_t k = 0; k < marks->GetLength(); ++k)
    {
        char name[32];
        // Numbering starts at one and is padded to two digits: k = 0 gives Mark01, k = 9 gives
        // Mark10 and k = 99 gives Mark100. With the four-letter prefix even the largest index fits
        // the buffer.
        std::snprintf(name, sizeof name, "%s%02d", kMarkPrefix, static_cast<int>(k + 1));
        FindIfUnset(marks->At(k), rootObject, name);
    }
    FindIfUnset(last, rootObject, kLastName);
    FindIfUnset(lastText, ObjectOf(last), kLastTextName);
}

GameObject* CardSide::GetRootObject() const
{
    return ObjectOf(root);
}

Image* CardSide::GetImage(int32_t index) const
{
    switch (index)
    {
    case 0:
        return image1;
    case 1:
        return image2;
    case 2:
        return image3;
    case 3:
        return image4;
    default:
        return nullptr;
    }
}

// Null can mean a missing image, an index outside 0..3 or an image without a sprite; the result
// does not tell these apart.
NuvraEngine::Sprite* CardSide::GetSprite(int32_t index) const
{
    Image* image = GetImage(index);
    return IsLive(image) ? image->get_sprite() : nullptr;
}

void CardSide::SetSprite(int32_t index, NuvraEngine::Sprite* sprite) const
{
    ViewWidgets::SetSprite(GetImage(index), sprite);
}

bool CardSide::IsImageShown(int32_t index) const
{
    return ViewWidgets::IsShown(ObjectOf(GetImage(index)));
}

// Works on the image's game object, not on the Image component, so children go with it: hiding
// position 3 also hides the texts looked up beneath image4.
void CardSide::ShowImage(int32_t index, bool shown) const
{
    ViewWidgets::Show(ObjectOf(GetImage(index)), shown);
}

bool CardSide::IsExtraShown() const
{
    return ViewWidgets::IsShown(ObjectOf(extra));
}

void CardSide::ShowExtra(bool shown) const
{
    ViewWidgets::Show(ObjectOf(extra), shown);
}

// Only 0 and 1 select a text; for other indexes the helper is handed null.
System::String* CardSide::GetText(int32_t index) const
{
    return ViewWidgets::GetText(index == 0 ? text1 : index == 1 ? text2 : nullptr);
}

void CardSide::SetText(int32_t index, System::String* text) const
{
    ViewWidgets::SetText(index == 0 ? text1 : index == 1 ? text2 : nullptr, text);
}

void CardSide::ShowFirstImages(bool show) const
{
    // With a third image present the first one keeps its current state; it is neither shown nor
    // hidden.
    if (!IsLive(image3))
        ShowImage(0, show);
    ShowImage(1, show);
}

void CardSide::RegisterClass(Runtime::ClassBuilder<CardSide>& builder)
{
    builder.Field("root", &CardSide::root, Runtime::kFieldPublic);
    builder.Field("image1", &CardSide::image1, Runtime::kFieldPublic);
    builder.Field("image2", &CardSide::image2, Runtime::kFieldPublic);
    builder.Field("image3", &CardSide::image3, Runtime::kFieldPublic);
    builder.Field("image4", &CardSide::image4, Runtime::kFieldPublic);
    builder.Field("text1", &CardSide::text1, Runtime::kFieldPublic);
    builder.Field("text2", &CardSide::text2, Runtime::kFieldPublic);
    builder.Field("extra", &CardSide::extra, Runtime::kFieldPublic);
    builder.Field("marks", &CardSide::marks, Runtime::kFieldPublic);
    builder.Field("last", &CardSide::last, Runtime::kFieldPublic);
    builder.Field("lastText", &CardSide::lastText, Runtime::kFieldPublic);
}

void SideBySideCard::Awake()
{
    GameObject* self = get_gameObject();
    sideA.Bind(self, kSideAName);
    sideB.Bind(self, kSideBName);
    FindIfUnset(caption, self, kCaptionName);
    FindIfUnset(button, self, kButtonName);
    FindIfUnset(value, self, kValueName);
    FindIfUnset(marker, self, kMarkerName);
    // The own button and the tab group sit on the card object itself, hence GetComponent instead
    // of a search by name. The field named button is a separate child and gets no click listener
    // here.
    if (!IsLive(ownButton))
        ownButton = self->GetComponent<NuvraEngine::UI::Button>();
    if (!IsLive(tabs))
        tabs = self->GetComponent<TabGroup>();
    BindCardClick(ownButton, static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&SideBySideCard::OnClick>(
                               Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    // These two calls need the marker and caption found above. They also set the starting state,
    // so a marker shown or a caption written before Awake is overwritten.
    ShowMarker(false);
    ViewWidgets::SetText(caption, TextUtil::GetText(kCaptionText));
}

System::String* SideBySideCard::GetValueText() const
{
    return ViewWidgets::GetText(value);
}

void SideBySideCard::SetValueText(System::String* text) const
{
    ViewWidgets::SetText(value, text);
}

bool SideBySideCard::IsMarkerShown() const
{
    return ViewWidgets::IsShown(ObjectOf(marker));
}

void SideBySideCard::ShowMarker(bool shown) const
{
    ViewWidgets::Show(ObjectOf(marker), shown);
}

// Acts on the own button and the tabs; the child button stays as it is. The two parts are
// independent, so a card without an own button still locks its tabs.
void SideBySideCard::SetLocked(bool locked)
{
    if (IsLive(ownButton))
        ownButton->set_interactable(!locked);
    if (!IsLive(tabs))
        return;
    for (int32_t k = 0, count = tabs->GetTabCount(); k < count; ++k)
        tabs->SetTabInteractable(k, !locked);
}

// Switches the extra rectangle and the last image of each side; the images in the marks array are
// not touched.
void SideBySideCard::ShowMarks(bool on)
{
    // Iterates over pointers so that both sides are used in place, without copying the structs.
    for (const CardSide* side : {&sideA, &sideB})
    {
        System::String* first = side->GetText(0);
        // A side without a first text is skipped, not reset: its rectangle and last image keep the
        // state of an earlier call.
        if (first == nullptr || first->GetLength() == 0)
            continue;
        side->ShowExtra(on);
        ViewWidgets::Show(ObjectOf(side->last), !on);
    }
}

void SideBySideCard::ShowSingle(bool single)
{
    // Guards both calls below, because hiding side B without a caption would leave nothing shown
    // in its place.
    if (!IsLive(caption))
        return;
    ViewWidgets::Show(sideB.GetRootObject(), !single);
    ViewWidgets::Show(ObjectOf(caption), single);
}

// Replaces the callback and keeps the index. Passing null is allowed and makes later presses do
// nothing.
void SideBySideCard::SetCallback(ViewClickCallback* callback)
{
    Binding()->callback = callback;
}

void SideBySideCard::SetIndex(int32_t index)
{
    if (IsLive(ownButton))
        Binding()->index = index;
}

// Reads the field directly, so asking for the index does not create a binding; -1 matches the
// default of a fresh one.
int32_t SideBySideCard::GetIndex() const
{
    return binding == nullptr ? -1 : binding->index;
}

void SideBySideCard::OnClick()
{
    if (binding != nullptr)
        binding->Invoke(get_gameObject());
}

// Creates the binding on first use, so the two setters can be called in either order and share one
// object.
IndexedClickBinding* SideBySideCard::Binding()
{
    if (binding == nullptr)
        binding = Runtime::New<IndexedClickBinding>();
    return binding;
}

void SideBySideCard::RegisterClass(Runtime::ClassBuilder<SideBySideCard>& builder)
{
    builder.Field("sideA", &SideBySideCard::sideA);
    builder.Field("sideB", &SideBySideCard::sideB);
    builder.Field("caption", &SideBySideCard::caption);
    builder.Field("button", &SideBySideCard::button);
    builder.Field("value", &SideBySideCard::value);
    builder.Field("marker", &SideBySideCard::marker);
    builder.Field("ownButton", &SideBySideCard::ownButton);
    builder.Field("tabs", &SideBySideCard::tabs);
    builder.Field("binding", &SideBySideCard::binding);
    builder.Method<&SideBySideCard::Awake>("Awake");
    builder.Method<&SideBySideCard::OnClick>("OnClick");
}

void LabelCardAWidgets::RegisterClass(Runtime::ClassBuilder<LabelCardAWidgets>& builder)
{
    builder.Field("image", &LabelCardAWidgets::image, Runtime::kFieldPublic);
    builder.Field("texts", &LabelCardAWidgets::texts, Runtime::kFieldPublic);
    builder.Field("tabs", &LabelCardAWidgets::tabs, Runtime::kFieldPublic);
    builder.Field("button", &LabelCardAWidgets::button, Runtime::kFieldPublic);
    builder.Field("buttonImage", &LabelCardAWidgets::buttonImage, Runtime::kFieldPublic);
    builder.Field("lastText", &LabelCardAWidgets::lastText, Runtime::kFieldPublic);
}

// Leaves the binding alone, so a callback set before Awake survives. The press comes from the
// child button, not from a button on the card object.
void LabelCardA::Awake()
{
    GameObject* self = get_gameObject();
    FindIfUnset(widgets.image, self, LabelCardAWidgets::kImageName);
    FindEachUnset(widgets.texts, LabelCardAWidgets::kTextCount, self, LabelCardAWidgets::kTextNames);
    FindIfUnset(widgets.tabs, self, LabelCardAWidgets::kTabsName);
    FindIfUnset(widgets.button, self, LabelCardAWidgets::kButtonName);
    FindIfUnset(widgets.buttonImage, self, LabelCardAWidgets::kButtonImageName);
    FindIfUnset(widgets.lastText, self, LabelCardAWidgets::kLastTextName);
    BindCardClick(widgets.button, static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&LabelCardA::OnClick>(
                                    Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
}

void LabelCardA::SetCallback(ViewClickCallback* callback, int32_t index)
{
    // Returns before the index is stored, so a null callback leaves the earlier callback and index
    // both in force and cannot be used to clear them.
    if (callback == nullptr)
        return;
    if (binding == nullptr)
        binding = Runtime::New<IndexedClickBinding>();
    binding->index = index;
    binding->callback = callback;
}

void LabelCardA::OnClick()
{
    if (binding != nullptr)
        binding->Invoke(get_gameObject());
}

NuvraEngine::Sprite* LabelCardA::GetSprite() const
{
    return IsLive(widgets.image) ? widgets.image->get_sprite() : nullptr;
}

void LabelCardA::SetSprite(NuvraEngine::Sprite* sprite) const
{
    ViewWidgets::SetSprite(widgets.image, sprite);
}

System::String* LabelCardA::GetText(int32_t index) const
{
    return ViewWidgets::GetText(WidgetAt(widgets.texts, index));
}

void LabelCardA::SetText(int32_t index, System::String* text) const
{
    ViewWidgets::SetText(WidgetAt(widgets.texts, index), text);
}

void LabelCardA::SetFifthTextColor(NuvraEngine::Color color) const
{
    // Position 4 is the fifth text; if the prefab's array is shorter, WidgetAt gives null and no
    // color is set.
    Text* fifth = WidgetAt(widgets.texts, 4);
    if (IsLive(fifth))
        fifth->set_color(color);
}

void LabelCardA::SetButtonSprite(NuvraEngine::Sprite* sprite) const
{
    ViewWidgets::SetSprite(widgets.buttonImage, sprite);
}

System::String* LabelCardA::GetLastText() const
{
    return ViewWidgets::GetText(widgets.lastText);
}

void LabelCardA::SetLastText(System::String* text) const
{
    ViewWidgets::SetText(widgets.lastText, text);
}

void LabelCardA::RegisterClass(Runtime::ClassBuilder<LabelCardA>& builder)
{
    builder.Field("binding", &LabelCardA::binding);
    builder.Field("widgets", &LabelCardA::widgets);
    builder.Method<&LabelCardA::Awake>("Awake");
    builder.Method<&LabelCardA::OnClick>("OnClick");
}

void LabelCardBWidgets::RegisterClass(Runtime::ClassBuilder<LabelCardBWidgets>& builder)
{
    builder.Field("image", &LabelCardBWidgets::image, Runtime::kFieldPublic);
    builder.Field("texts", &LabelCardBWidgets::texts, Runtime::kFieldPublic);
    builder.Field("secondImage", &LabelCardBWidgets::secondImage, Runtime::kFieldPublic);
    builder.Field("lastText", &LabelCardBWidgets::lastText, Runtime::kFieldPublic);
    builder.Field("tabs", &LabelCardBWidgets::tabs, Runtime::kFieldPublic);
}

// Looks up widgets only: this card has no click binding, and its tab group is handed out through
// GetTabs.
void LabelCardB::Awake()
{
    GameObject* self = get_gameObject();
    FindIfUnset(widgets.image, self, LabelCardBWidgets::kImageName);
    FindEachUnset(widgets.texts, LabelCardBWidgets::kTextCount, self, LabelCardBWidgets::kTextNames);
    FindIfUnset(widgets.secondImage, self, LabelCardBWidgets::kSecondImageName);
    FindIfUnset(widgets.lastText, self, LabelCardBWidgets::kLastTextName);
    FindIfUnset(widgets.tabs, self, LabelCardBWidgets::kTabsName);
}

// Colors and shown states are not part of the reset, so a recycled card keeps those from its
// previous use.
void LabelCardB::Reset()
{
    state = 0;
    ViewWidgets::SetSprite(widgets.image, nullptr);
    ViewWidgets::SetSprite(widgets.secondImage, nullptr);
    // The bound is inclusive on purpose: 0 to 2 are the array's texts and 3 is the last text, as
    // TextAt maps them.
    for (int32_t k = 0; k <= LabelCardBWidgets::kTextCount; ++k)
        ViewWidgets::SetText(TextAt(k), System::String::GetEmpty());
}

bool LabelCardB::IsImageParentShown() const
{
    GameObject* image = ObjectOf(widgets.image);
    return image != nullptr && ViewWidgets::IsShown(ObjectOf(image->get_transform()->get_parent()));
}

// Switches the object directly above the image, so the image's siblings are affected too. The
// parent is read at each call, so moving the image changes which object is switched.
void LabelCardB::ShowImageParent(bool shown) const
{
    if (GameObject* image = ObjectOf(widgets.image))
        ViewWidgets::Show(ObjectOf(image->get_transform()->get_parent()), shown);
}

NuvraEngine::Sprite* LabelCardB::GetSprite(int32_t index) const
{
    Image* image = index == 0 ? widgets.image : index == 1 ? widgets.secondImage : nullptr;
    return IsLive(image) ? image->get_sprite() : nullptr;
}

void LabelCardB::SetSprite(int32_t index, NuvraEngine::Sprite* sprite) const
{
    ViewWidgets::SetSprite(index == 0 ? widgets.image : index == 1 ? widgets.secondImage : nullptr, sprite);
}

// The last text is tested first, so position 3 means lastText even when the prefab's array has a
// fourth element.
Text* LabelCardB::TextAt(int32_t index) const
{
    return index == LabelCardBWidgets::kTextCount ? widgets.lastText : WidgetAt(widgets.texts, index);
}

System::String* LabelCardB::GetText(int32_t index) const
{
    return ViewWidgets::GetText(TextAt(index));
}

void LabelCardB::SetText(int32_t index, System::String* text) const
{
    ViewWidgets::SetText(TextAt(index), text);
}

bool LabelCardB::IsThirdTextShown() const
{
    return ViewWidgets::IsShown(ObjectOf(TextAt(2)));
}

void LabelCardB::ShowThirdText(bool shown) const
{
    ViewWidgets::Show(ObjectOf(TextAt(2)), shown);
}

void LabelCardB::SetLastTextColor(NuvraEngine::Color color) const
{
    if (IsLive(widgets.lastText))
        widgets.lastText->set_color(color);
}

void LabelCardB::RegisterClass(Runtime::ClassBuilder<LabelCardB>& builder)
{
    builder.Field("state", &LabelCardB::state);
    builder.Field("widgets", &LabelCardB::widgets);
    builder.Method<&LabelCardB::Awake>("Awake");
}

// The class has no Awake and searches for nothing, so both references stay null until they are set
// from outside.
void WidgetHolder::RegisterClass(Runtime::ClassBuilder<WidgetHolder>& builder)
{
    builder.Field("first", &WidgetHolder::first);
    builder.Field("second", &WidgetHolder::second);
}
