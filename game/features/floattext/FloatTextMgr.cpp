/*
 * Holds float-text items in three lists: two pending queues, one for texts and one for value
 * changes, and a shared list of the items on show. The Add methods fill a queue, Take moves its
 * oldest item to the shown list, and Release drops it from there. The idle test counts all three
 * lists, so an item that was taken but not released keeps window 9 from being hidden.
 */
#include "game/features/floattext/FloatTextMgr.h"

#include "game/framework/ColorTable.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

FloatTextMgr::FloatTextMgr()
    : PendingTexts(Runtime::New<Items>()), PendingValueChanges(Runtime::New<Items>()), ShownItems(Runtime::New<Items>())
{
}

void FloatTextMgr::AddText(System::String* text, float r, float g, float b, float a, float x, float y, float z)
{
    AddTextScaled(text, r, g, b, a, x, y, z, kScale);
}

void FloatTextMgr::AddTextScaled(System::String* text, float r, float g, float b, float a, float x, float y, float z,
                                 float scale)
{
    auto* item = Runtime::New<FloatTextItem>();
    item->Caption = text;
    item->Colour = NuvraEngine::Color{r, g, b, a};
    item->StartPosition = NuvraEngine::Vector3{x, y, z};
    item->Scale = scale;
    PendingTexts->Add(item);
}

void FloatTextMgr::ShowValueChange(int32_t oldValue, int32_t newValue)
{
    if (newValue == oldValue)
        return;
    // The unsigned compare makes a negative number larger than a positive one: 5 to -1 compares
    // 4294967295 with 5 and counts as a rise, while 250 to 100 is a fall.
    const bool rise = static_cast<uint32_t>(newValue) > static_cast<uint32_t>(oldValue);
    const NuvraEngine::Color& colour = ColorTable::Entry(rise ? kRiseColour : kFallColour);
    AddValueChange(oldValue, newValue, colour.r, colour.g, colour.b, colour.a, 0.0f, kValueChangeY, 0.0f, kScale);
}

void FloatTextMgr::AddValueChange(int32_t oldValue, int32_t newValue, float r, float g, float b, float a, float x,
                                  float y, float z, float scale)
{
    // Keeps the queue at one item at most: a waiting change is dropped whole before the new one
    // goes in, its old value included. With 10 to 20 waiting, adding 20 to 35 leaves just 20 to
    // 35.
    if (PendingValueChanges->GetCount() > 0)
        PendingValueChanges->RemoveAt(PendingValueChanges->GetCount() - 1);
    auto* item = Runtime::New<FloatTextItem>();
    item->OldValue = oldValue;
    item->NewValue = newValue;
    // A value change carries its numbers, so the caption is the empty string rather than null.
    item->Caption = System::String::GetEmpty();
    item->Colour = NuvraEngine::Color{r, g, b, a};
    item->StartPosition = NuvraEngine::Vector3{x, y, z};
    item->Scale = scale;
    PendingValueChanges->Add(item);
}

FloatTextItem* FloatTextMgr::Take(Items* pending)
{
    if (pending->GetCount() == 0)
        return nullptr;
    FloatTextItem* item = pending->Get(0);
    // The item joins the shown list before it leaves the queue, so it is never missing from both
    // and IsIdle stays false throughout the move.
    ShownItems->Add(item);
    pending->RemoveAt(0);
    return item;
}

FloatTextItem* FloatTextMgr::TakeText()
{
    return Take(PendingTexts);
}

FloatTextItem* FloatTextMgr::TakeValueChange()
{
    return Take(PendingValueChanges);
}

void FloatTextMgr::Release(FloatTextItem* item)
{
    // Releasing the last item does not hide the window; that takes a later HideWindowIfIdle,
    // called directly or by one of the clears.
    ShownItems->Remove(item);
}

int32_t FloatTextMgr::GetPendingTextCount() const
{
    return PendingTexts->GetCount();
}

int32_t FloatTextMgr::GetPendingValueCount() const
{
    return PendingValueChanges->GetCount();
}

int32_t FloatTextMgr::GetShownCount() const
{
    return ShownItems->GetCount();
}

void FloatTextMgr::ClearTexts()
{
    // Items already on show stay in their list. The slot reset runs before the idle test, so
    // whatever it releases no longer holds the window open.
    PendingTexts->Clear();
    if (s_ResetTextSlots != nullptr)
        s_ResetTextSlots();
    HideWindowIfIdle();
}

void FloatTextMgr::ClearValueChanges()
{
    // Waiting texts are left alone, and while one remains the idle test below fails and the window
    // stays.
    PendingValueChanges->Clear();
    if (s_ResetValueSlots != nullptr)
        s_ResetValueSlots();
    HideWindowIfIdle();
}

bool FloatTextMgr::IsIdle() const
{
    return PendingTexts->GetCount() == 0 && PendingValueChanges->GetCount() == 0 && ShownItems->GetCount() == 0;
}

void FloatTextMgr::HideWindowIfIdle()
{
    // Without a UI manager there is no window 9 to hide.
    if (IsIdle() && UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kWindowId, true);
}

void FloatTextMgr::OpenWindow9()
{
    UIMgr::get_Instance()->ShowWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
}

void FloatTextItem::RegisterClass(Runtime::ClassBuilder<FloatTextItem>& builder)
{
    builder.Field("OldValue", &FloatTextItem::OldValue, Runtime::kFieldPublic);
    builder.Field("NewValue", &FloatTextItem::NewValue, Runtime::kFieldPublic);
    builder.Field("Caption", &FloatTextItem::Caption, Runtime::kFieldPublic);
    builder.Field("StartPosition", &FloatTextItem::StartPosition, Runtime::kFieldPublic);
    builder.Field("Scale", &FloatTextItem::Scale, Runtime::kFieldPublic);
    builder.Field("Colour", &FloatTextItem::Colour, Runtime::kFieldPublic);
}

void FloatTextMgr::RegisterClass(Runtime::ClassBuilder<FloatTextMgr>& builder)
{
    builder.Field("PendingTexts", &FloatTextMgr::PendingTexts, Runtime::kFieldPublic);
    builder.Field("PendingValueChanges", &FloatTextMgr::PendingValueChanges, Runtime::kFieldPublic);
    builder.Field("ShownItems", &FloatTextMgr::ShownItems, Runtime::kFieldPublic);
}

void RegisterFloatTextClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<FloatTextItem, System::Object>(game, "", "FloatTextItem");
    Runtime::RegisterClass<FloatTextMgr, System::Object>(game, "", "FloatTextMgr");
}
