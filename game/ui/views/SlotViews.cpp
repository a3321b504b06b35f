/*
 * Finds the child widgets of two kinds of slot view and passes texts, sprites and clicks between
 * them and their window. Both binding methods work from the outer object inwards, since later
 * lookups search under an object that an earlier one has set. A window hands a NumberedSlotPanel
 * its callback and page, both kept in one context object, and a later slot press reads them from
 * there. The accessors go through ViewWidgets, so a widget that was not found reads as null and
 * ignores writes.
 */
#include "game/ui/views/SlotViews.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/views/ViewWidgets.h"

#include <cstdio>

using NuvraEngine::GameObject;
using NuvraEngine::UI::Image;
using ViewWidgets::FindIfUnset;
using ViewWidgets::IsLive;
using ViewWidgets::ObjectOf;

// Two characters is the least width, not a limit: 7 gives "07", while 123 stays "123".
std::string SlotWidgetNames::SlotName(int32_t slot)
{
    // The longest int32_t text, "-2147483648", needs 12 bytes with its terminator, so no slot
    // number is cut off.
    char name[16];
    std::snprintf(name, sizeof name, "%02d", static_cast<int>(slot));
    return name;
}

// A root that is already live wins over both arguments, so a second call with another parent does
// not move the record. When no root is found, the steps below get a null object and leave their
// fields as they are.
void IconSlotView::Bind(GameObject* parent, System::String* rootName)
{
    if (!IsLive(root) && IsLive(parent))
        root = FindChildComponent<NuvraEngine::RectTransform>(parent, rootName);
    // Must follow the root lookup, because all the widgets below are searched from this object.
    GameObject* rootObject = GetRootObject();
    // The background is a component of the root object itself, so it is read directly and not
    // looked up by a child name.
    if (!IsLive(background) && rootObject != nullptr)
        background = rootObject->GetComponent<Image>();
    FindIfUnset(icon, rootObject, SlotWidgetNames::kIcon);
    FindIfUnset(label, rootObject, SlotWidgetNames::kLabel);
    FindIfUnset(second, rootObject, SlotWidgetNames::kSecondImage);
    FindIfUnset(third, rootObject, SlotWidgetNames::kThirdImage);
}

GameObject* IconSlotView::GetRootObject() const { return ObjectOf(root); }
NuvraEngine::Sprite* IconSlotView::GetBackgroundSprite() const { return ViewWidgets::GetSprite(background); }
void IconSlotView::SetBackgroundSprite(NuvraEngine::Sprite* sprite) const { ViewWidgets::SetSprite(background, sprite); }
NuvraEngine::Sprite* IconSlotView::GetIconSprite() const { return ViewWidgets::GetSprite(icon); }
void IconSlotView::SetIconSprite(NuvraEngine::Sprite* sprite) const { ViewWidgets::SetSprite(icon, sprite); }
NuvraEngine::Sprite* IconSlotView::GetSecondSprite() const { return ViewWidgets::GetSprite(second); }
void IconSlotView::SetSecondSprite(NuvraEngine::Sprite* sprite) const { ViewWidgets::SetSprite(second, sprite); }
NuvraEngine::Sprite* IconSlotView::GetThirdSprite() const { return ViewWidgets::GetSprite(third); }
void IconSlotView::SetThirdSprite(NuvraEngine::Sprite* sprite) const { ViewWidgets::SetSprite(third, sprite); }
System::String* IconSlotView::GetLabelText() const { return ViewWidgets::GetText(label); }
void IconSlotView::SetLabelText(System::String* text) const { ViewWidgets::SetText(label, text); }

void IconSlotView::RegisterClass(Runtime::ClassBuilder<IconSlotView>& builder)
{
    builder.Field("root", &IconSlotView::root, Runtime::kFieldPublic);
    builder.Field("background", &IconSlotView::background, Runtime::kFieldPublic);
    builder.Field("icon", &IconSlotView::icon, Runtime::kFieldPublic);
    builder.Field("label", &IconSlotView::label, Runtime::kFieldPublic);
    builder.Field("second", &IconSlotView::second, Runtime::kFieldPublic);
    builder.Field("third", &IconSlotView::third, Runtime::kFieldPublic);
}

void NumberedSlot::RegisterClass(Runtime::ClassBuilder<NumberedSlot>& builder)
{
    builder.Field("slotObject", &NumberedSlot::slotObject, Runtime::kFieldPublic);
    builder.Field("button", &NumberedSlot::button, Runtime::kFieldPublic);
    builder.Field("label", &NumberedSlot::label, Runtime::kFieldPublic);
    builder.Field("firstImage", &NumberedSlot::firstImage, Runtime::kFieldPublic);
    builder.Field("picture", &NumberedSlot::picture, Runtime::kFieldPublic);
    builder.Field("secondImage", &NumberedSlot::secondImage, Runtime::kFieldPublic);
    builder.Field("thirdImage", &NumberedSlot::thirdImage, Runtime::kFieldPublic);
}

void SlotClickContext::RegisterClass(Runtime::ClassBuilder<SlotClickContext>& builder)
{
    builder.Field("page", &SlotClickContext::page);
    builder.Field("callback", &SlotClickContext::callback);
}

// Safe to repeat, as a live reference is kept and only the rest are looked up. A null slots array
// counts as zero slots: the loop is skipped, but the titles and mode widgets are still searched.
void NumberedSlotPanel::FindWidgets()
{
    GameObject* self = get_gameObject();
    FindIfUnset(firstTitle, self, SlotWidgetNames::kFirstTitle);
    FindIfUnset(secondTitle, self, SlotWidgetNames::kSecondTitle);
    for (int32_t i = 0; i < GetSlotCount(); ++i)
    {
        // The reference points at the array's own element; with a copy, the widgets found here
        // would be lost.
        NumberedSlot& slot = slots->At(i);
        // Slot numbers start at zero, so the first button is "00". It is searched under the panel
        // and comes first, because the slot object may have to be taken from it.
        FindIfUnset(slot.button, self, SlotWidgetNames::SlotName(i).c_str());
        // The slot object is the picture's object: the one of the slot's button.
        if (!IsLive(slot.slotObject))
            slot.slotObject = IsLive(slot.picture) ? ObjectOf(slot.picture) : ObjectOf(slot.button);
        // Searched under the slot object and not the panel, because the slots share the same child
        // names; a search from the panel could not tell one slot's label from another's.
        FindIfUnset(slot.label, slot.slotObject, SlotWidgetNames::kLabel);
        FindIfUnset(slot.firstImage, slot.slotObject, SlotWidgetNames::kIcon);
        // The reverse of the step that set the slot object: a picture set beforehand supplies the
        // object, while a missing picture is read from the object that the button supplied.
        if (!IsLive(slot.picture) && IsLive(slot.slotObject))
            slot.picture = slot.slotObject->GetComponent<Image>();
        FindIfUnset(slot.secondImage, slot.slotObject, SlotWidgetNames::kSecondImage);
        FindIfUnset(slot.thirdImage, slot.slotObject, SlotWidgetNames::kThirdImage);
    }
    // The fields are tied to kModeWidgets by position, so reordering that array would make a field
    // search for another widget's name.
    FindIfUnset(firstModeButton, self, SlotWidgetNames::kModeWidgets[0]);
    FindIfUnset(firstModeCaption, self, SlotWidgetNames::kModeWidgets[1]);
    FindIfUnset(secondModeButton, self, SlotWidgetNames::kModeWidgets[2]);
    FindIfUnset(secondModeCaption, self, SlotWidgetNames::kModeWidgets[3]);
    FindIfUnset(modeImage, self, SlotWidgetNames::kModeWidgets[4]);
    FindIfUnset(thirdCaption, self, SlotWidgetNames::kModeWidgets[5]);
}

System::String* NumberedSlotPanel::GetFirstTitle() const { return ViewWidgets::GetText(firstTitle); }
void NumberedSlotPanel::SetFirstTitle(System::String* text) const { ViewWidgets::SetText(firstTitle, text); }
System::String* NumberedSlotPanel::GetSecondTitle() const { return ViewWidgets::GetText(secondTitle); }
void NumberedSlotPanel::SetSecondTitle(System::String* text) const { ViewWidgets::SetText(secondTitle, text); }

// A null callback changes nothing: an earlier callback stays in force together with its page.
void NumberedSlotPanel::SetCallback(SlotClickCallback* callback, int32_t page)
{
    if (callback == nullptr)
        return;
    // The context is created on the first call that has a callback and then reused, so later calls
    // change its page and callback in place.
    if (clickContext == nullptr)
        clickContext = Runtime::New<SlotClickContext>();
    clickContext->page = page;
    clickContext->callback = callback;
}

// Mode 0 leaves only the second title shown of these four, mode 1 adds the second button, mode 2
// shows just the image, and from mode 3 on all four are hidden. The captions have no step of their
// own here.
void NumberedSlotPanel::SetMode(int32_t mode)
{
    ViewWidgets::Show(ObjectOf(firstModeButton), false);
    ViewWidgets::Show(ObjectOf(secondModeButton), mode == 1);
    ViewWidgets::Show(ObjectOf(modeImage), mode == 2);
    ViewWidgets::Show(ObjectOf(secondTitle), mode < 2);
}

// Page 2 with slot 3 reports 23, so slot numbers 0 to 9 keep the results of different pages apart.
void NumberedSlotPanel::OnSlotClick(int32_t slot)
{
    // The context stays null until SetCallback has received a callback, so both pointers need a
    // test.
    if (clickContext == nullptr || clickContext->callback == nullptr)
        return;
    clickContext->callback->Invoke(get_gameObject(), clickContext->page * 10 + slot);
}

// The handler is static and so shared by all panels; entryKey, read at the moment of the call,
// tells it which entry is meant.
void NumberedSlotPanel::ShowEntryItem(int32_t index)
{
    if (s_EntryItemHandler != nullptr)
        s_EntryItemHandler(entryKey, index);
}

void NumberedSlotPanel::RegisterClass(Runtime::ClassBuilder<NumberedSlotPanel>& builder)
{
    builder.Field("clickContext", &NumberedSlotPanel::clickContext);
    builder.Field("entryKey", &NumberedSlotPanel::entryKey);
    builder.Field("firstTitle", &NumberedSlotPanel::firstTitle);
    builder.Field("secondTitle", &NumberedSlotPanel::secondTitle);
    builder.Field("slots", &NumberedSlotPanel::slots);
    builder.Field("firstModeButton", &NumberedSlotPanel::firstModeButton);
    builder.Field("firstModeCaption", &NumberedSlotPanel::firstModeCaption);
    builder.Field("secondModeButton", &NumberedSlotPanel::secondModeButton);
    builder.Field("secondModeCaption", &NumberedSlotPanel::secondModeCaption);
    builder.Field("modeImage", &NumberedSlotPanel::modeImage);
    builder.Field("thirdCaption", &NumberedSlotPanel::thirdCaption);
    builder.Method<&NumberedSlotPanel::Awake>("Awake");
    builder.Method<&NumberedSlotPanel::OnSlotClick>("OnSlotClick");
    builder.Method<&NumberedSlotPanel::ShowEntryItem>("ShowEntryItem");
}
