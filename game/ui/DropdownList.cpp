/*
 * Turns a set of child entries into a drop-down, with the entries and the header sharing one click
 * path. Each item's Start hooks its button, the click goes through OnClick to the owner's
 * OnItemClicked, and that method tells header from entry by object name. Init has to run before
 * any click counts, because it sets the owners and builds the header. IsOpen and the active state
 * of ListRoot are changed together, so code that touches one must touch the other.
 */
#include "game/ui/DropdownList.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/DropdownItem.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <vector>

using DropdownItemList = System::Collections::Generic::List<DropdownItem*>;

void DropdownItem::Start()
{
    if (auto* rect = get_gameObject()->GetComponent<NuvraEngine::RectTransform>())
        Height = rect->get_sizeDelta().y;
    // The listener goes to the button held at this moment; a button assigned after Start gets
    // none. The header is a DropdownItem too, so its click is hooked here as well.
    if (NuvraEngine::Object::op_Implicit(ItemButton))
        ItemButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&DropdownItem::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
}

void DropdownItem::OnClick()
{
    if (NuvraEngine::Object::op_Implicit(Owner))
        Owner->OnItemClicked(this);
}

void DropdownItem::RegisterClass(Runtime::ClassBuilder<DropdownItem>& builder)
{
    builder.Field("Height", &DropdownItem::Height, Runtime::kFieldPublic);
    builder.Field("Owner", &DropdownItem::Owner, Runtime::kFieldPublic);
    builder.Field("ItemButton", &DropdownItem::ItemButton, Runtime::kFieldPublic);
    builder.Field("Label", &DropdownItem::Label, Runtime::kFieldPublic);
    builder.Field("Key", &DropdownItem::Key, Runtime::kFieldPublic);
    builder.Method<&DropdownItem::Start>("Start");
    builder.Method<&DropdownItem::OnClick>("OnClick");
}

void DropdownList::Awake()
{
    Items = Runtime::New<DropdownItemList>();
}

int32_t DropdownList::CompareKeys(DropdownItem* a, DropdownItem* b)
{
    // Compares rather than subtracts, so distant keys cannot overflow: 2147483647 against -1 gives
    // 1.
    return a->Key > b->Key ? 1 : a->Key < b->Key ? -1 : 0;
}

void DropdownList::Init()
{
    SelectedKey = -1;
    IsOpen = false;
    // Lets Init work whether or not Awake has run; a list that already exists keeps its entries,
    // which are sorted with the ones found below.
    if (Items == nullptr)
        Items = Runtime::New<DropdownItemList>();
    if (NuvraEngine::Object::op_Implicit(ListRoot))
    {
        System::ArrayOf<DropdownItem*>* found = ListRoot->GetComponentsInChildren<DropdownItem>(true);
        for (int32_t i = 0; i < found->GetLength(); ++i)
        {
            found->At(i)->Owner = this;
            Items->Add(found->At(i));
        }
    }
    std::vector<DropdownItem*> sorted;
    for (int32_t i = 0; i < Items->GetCount(); ++i)
        sorted.push_back(Items->Get(i));
    // Stable, so items with equal keys keep their collected order: keys 3, 1, 3 become 1, then the
    // first 3, then the second.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](DropdownItem* a, DropdownItem* b) { return CompareKeys(a, b) < 0; });
    for (int32_t i = 0; i < Items->GetCount(); ++i)
        Items->Set(i, sorted[static_cast<size_t>(i)]);
    // Checked before Get(0) supplies the item to clone; on this path SelectedKey stays -1 and no
    // header is made.
    if (Items->GetCount() == 0)
        Runtime::ThrowIndexOutOfRange();
    DropdownItem* first = Items->Get(0);
    NuvraEngine::GameObject* copy = NuvraEngine::Object::Instantiate<NuvraEngine::GameObject>(first->get_gameObject());
    Header = copy->GetComponent<DropdownItem>();
    if (!NuvraEngine::Object::op_Implicit(Header))
        Header = copy->AddComponent<DropdownItem>();
    NuvraEngine::Transform* header = copy->get_transform();
    // Moved out from under ListRoot, so hiding the list does not hide the header.
    header->SetParent(get_transform(), true);
    // OnItemClicked recognises the header by this name alone; an entry with the same name would
    // toggle the list instead of being selected.
    copy->set_name(System::String::NewUtf8(kHeaderName));
    header->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
    header->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
    copy->SetActive(true);
    // The clone's own button and label (the copied references may still name the item's).
    Header->Owner = this;
    // Copied by hand because a component that was just added above holds only defaults.
    Header->Key = first->Key;
    Header->Height = first->Height;
    Header->ItemButton = copy->GetComponent<NuvraEngine::UI::Button>();
    Header->Label = copy->GetComponentInChildren<NuvraEngine::UI::Text>();
    if (NuvraEngine::Object::op_Implicit(ListRoot))
        ListRoot->SetActive(false);
    SelectedKey = first->Key;
}

void DropdownList::LayoutItems()
{
    float y = 0.0f;
    for (int32_t i = 0; i < Items->GetCount(); ++i)
    {
        DropdownItem* item = Items->Get(i);
        // Lowered before placing: heights 30 and 40 put the items at -30 and -70.
        y -= item->GetHeight();
        item->get_transform()->set_localPosition(NuvraEngine::Vector3{0.0f, y, 0.0f});
    }
}

void DropdownList::Toggle()
{
    const bool wasClosed = !IsOpen;
    IsOpen = !IsOpen;
    if (wasClosed)
        LayoutItems();
    ListRoot->SetActive(IsOpen);
}

void DropdownList::OnItemClicked(DropdownItem* item)
{
    // Must come first: the header's own click arrives here too and must not count as a selection.
    if (System::String::ToUtf8(item->get_gameObject()->get_name()) == kHeaderName)
    {
        Toggle();
        return;
    }
    Header->Label->set_text(item->Label->get_text());
    SelectedKey = item->Key;
    // Closes directly instead of through Toggle, so the result is closed even when the list
    // already was.
    ListRoot->SetActive(false);
    IsOpen = false;
}

void DropdownList::RegisterClass(Runtime::ClassBuilder<DropdownList>& builder)
{
    builder.Field("ListRoot", &DropdownList::ListRoot, Runtime::kFieldPublic);
    builder.Field("Items", &DropdownList::Items, Runtime::kFieldPublic);
    builder.Field("Header", &DropdownList::Header, Runtime::kFieldPublic);
    builder.Field("IsOpen", &DropdownList::IsOpen, Runtime::kFieldPublic);
    builder.Field("SelectedKey", &DropdownList::SelectedKey, Runtime::kFieldPublic);
    builder.Method<&DropdownList::Awake>("Awake");
    builder.Method<&DropdownList::Init>("Init");
}

void RegisterDropdownListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before registering, so each class is registered once however often this is called.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<DropdownItem, CachedBehaviour>(game, "", "DropdownItem");
    Runtime::RegisterClass<DropdownList, CachedBehaviour>(game, "", "DropdownList");
}
