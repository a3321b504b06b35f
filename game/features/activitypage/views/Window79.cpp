#include "game/features/activitypage/views/Window79.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/GameLog.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/valuepreview/ValuePreviewMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

using NuvraEngine::GameObject;
using NuvraEngine::Object;
using NuvraEngine::UI::Button;

namespace
{
template <class T>
bool Present(T* object)
{
    return Object::op_Implicit(object);
}

const NuvraEngine::Color kActionableImage{1.0f, 1.0f, 1.0f, 1.0f};
const NuvraEngine::Color kActionableLabel{1.0f, 232.0f / 255.0f, 193.0f / 255.0f, 1.0f};
const NuvraEngine::Color kDisabledLook{153.0f / 255.0f, 153.0f / 255.0f, 153.0f / 255.0f, 1.0f};

ActivityPageMgr* Manager()
{
    return ActivityPageMgr::get_Instance();
}

void SetText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Present(text))
        text->set_text(value);
}

template <auto Method, class Target>
void Wire(Button* button, Target* target)
{
    if (!Present(button))
        return;
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Method>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), target)));
}
} // namespace

void Window79Labels::SetFirst(System::String* text)
{
    SetText(first, text);
}

void Window79Labels::SetSecond(System::String* text)
{
    SetText(second, text);
}

void Window79Labels::RegisterClass(Runtime::ClassBuilder<Window79Labels>& builder)
{
    builder.Field("first", &Window79Labels::first, Runtime::kFieldPublic);
    builder.Field("second", &Window79Labels::second, Runtime::kFieldPublic);
}

void Window79Row::Fill(int32_t index)
{
    if (window != nullptr)
        window->FillRow(index, this);
}

void Window79Row::OnAction()
{
    if (actionable)
        ValuePreviewMgr::get_Instance()->Show(targetId);
}

void Window79Row::OnItem()
{
    // A character's item opens its window (17) for the amount, which holds the character's id.
    if (itemKind == ItemCellUtil::kLinkedKind)
    {
        EntryListMgr::get_Instance()->OpenWindow17WithTarget(static_cast<uint16_t>(amount), nullptr);
        return;
    }
    ItemTipMgr::get_Instance()->set_Record(TableEntryRecord::FromRow(itemId, static_cast<int32_t>(amount)));
    ItemTipMgr::get_Instance()->Show(ItemTipMode::Normal);
}

// The widgets are public: the window's prefab stores them with each row and with the window.
void Window79Row::RegisterClass(Runtime::ClassBuilder<Window79Row>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("root", &Window79Row::root, Runtime::kFieldPublic);
    builder.Field("firstLabel", &Window79Row::firstLabel, Runtime::kFieldPublic);
    builder.Field("secondLabel", &Window79Row::secondLabel, Runtime::kFieldPublic);
    builder.Field("actionButton", &Window79Row::actionButton, Runtime::kFieldPublic);
    builder.Field("actionLabel", &Window79Row::actionLabel, Runtime::kFieldPublic);
    builder.Field("itemIcon", &Window79Row::itemIcon, Runtime::kFieldPublic);
    builder.Field("itemButton", &Window79Row::itemButton, Runtime::kFieldPublic);
    builder.Field("flagIcons", &Window79Row::flagIcons, Runtime::kFieldPublic);
    builder.Field("window", &Window79Row::window);
    builder.Field("targetId", &Window79Row::targetId);
    builder.Field("actionable", &Window79Row::actionable);
    builder.Field("itemId", &Window79Row::itemId);
    builder.Field("amount", &Window79Row::amount);
    builder.Field("itemKind", &Window79Row::itemKind);
    builder.Method<&Window79Row::OnAction>("OnAction");
    builder.Method<&Window79Row::OnItem>("OnItem");
}

void Window79Page::Show(Window79* window)
{
    window->SetHeaderSprite(Manager()->GetHeaderSpriteName());
    window->SetFirstHeaderText(Manager()->GetTitle());
    window->SetSecondHeaderText(Manager()->GetDescription());
}

void Window79Page::FillRow(int32_t index, Window79Row* row)
{
    if (!Manager()->TryGetEntry(index, entry))
    {
        if (Present(row->root))
            row->root->SetActive(false);
        return;
    }
    if (Present(row->root))
        row->root->SetActive(true);
    SetText(row->firstLabel, entry.ConditionText);
    SetText(row->secondLabel, entry.RewardText);
    item.Init(0);
    DataMgr* data = DataMgr::get_Instance();
    if (data->GetItemTable() == nullptr || !data->TryGetItem(entry.State, item))
    {
        GameLog::Log(System::StringFormatter::Format("window 79: no item {0}",
                                                     {Runtime::Box<int32_t>(static_cast<int32_t>(entry.State))}));
        item.Init(0);
    }
    if (row->flagIcons != nullptr)
        for (int32_t k = 0; k < row->flagIcons->GetLength() && k < 32; ++k)
            if (GameObject* icon = row->flagIcons->At(k); Present(icon))
                icon->SetActive((static_cast<uint32_t>(entry.Rewards) >> k & 1u) != 0);
    if (row->itemIcon != nullptr)
        ItemCellUtil::FillFromRow(row->itemIcon, item, static_cast<int32_t>(entry.Value), false);
    row->itemId = entry.State;
    row->amount = entry.Value;
    row->itemKind = item.type;
    Wire<&Window79Row::OnItem>(row->itemButton, row);
    row->targetId = entry.Id;
    row->actionable = entry.IsIncomplete();
    Wire<&Window79Row::OnAction>(row->actionButton, row);
    if (Present(row->actionButton))
    {
        row->actionButton->set_interactable(row->actionable);
        if (NuvraEngine::UI::Image* image = row->actionButton->get_image(); Present(image))
            image->set_color(row->actionable ? kActionableImage : kDisabledLook);
    }
    if (Present(row->actionLabel))
        row->actionLabel->set_color(row->actionable ? kActionableLabel : kDisabledLook);
}

void Window79Page::RegisterClass(Runtime::ClassBuilder<Window79Page>& builder)
{
    builder.Field("entry", &Window79Page::entry);
    builder.Field("item", &Window79Page::item);
}

System::String* Window79::GetWindowName()
{
    return get_gameObject()->get_name();
}

void Window79::OnInit()
{
    if (Present(entryList))
    {
        entryList->EnsureInit();
        for (int32_t p = 0; p < entryList->GetPoolSize(); ++p)
            if (GameObject* line = entryList->GetRow(p); Present(line))
                if (auto* row = line->GetComponent<Window79Row>(); Present(row))
                    row->window = this;
    }
    Wire<&Window79::OnRequest>(requestButton, this);
    Wire<&Window79::OnClose>(closeButton, this);
    ActivityMgr::UseChanges().AddListener(this);
}

Window79* Window79::Find()
{
    Window79* window = nullptr;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->TryGetWindow<Window79>(kWindowId, window);
    return window;
}

void Window79::OnVisible(bool visible)
{
    if (visible)
        ActivityPageMgr::get_Instance()->Changes().AddListener(this);
    else if (ActivityPageMgr::HasInstance())
        ActivityPageMgr::get_Instance()->Changes().RemoveListener(this);
}

void Window79::OnDestroy()
{
    ActivityMgr::UseChanges().RemoveListener(this);
    if (ActivityPageMgr::HasInstance())
        ActivityPageMgr::get_Instance()->Changes().RemoveListener(this);
}

void Window79::OnGameEvent(ActivityPageTiersChange)
{
    Refresh();
}

void Window79::OnGameEvent(ActivityUseChange change)
{
    if (change.value == kRedrawingUse && ActivityPageMgr::HasInstance() && Find() == this)
        Refresh();
}

void Window79::OnShow(System::ArrayOf<int32_t>* args)
{
    ActivityPageMgr::get_Instance()->Changes().AddListener(this);
    if (args == nullptr || args->GetLength() == 0)
    {
        GameLog::Log(System::String::NewUtf8("window 79: shown without a kind"));
        return;
    }
    if (args->At(0) == kPageKind)
    {
        if (page50 == nullptr)
            page50 = Runtime::New<Window79Page50>();
        currentPage = page50;
    }
    if (currentPage == nullptr)
    {
        GameLog::Log(System::String::NewUtf8("window 79: no page for the kind shown"));
        return;
    }
    currentPage->Show(this);
    SetLineCount(true);
    UpdateMarkIndicator();
    if (Present(countComponent))
        countComponent->set_enabled(Manager()->GetCountByte() < Manager()->GetEntryCount());
}

void Window79::UpdateMarkIndicator()
{
    if (Present(markIndicator))
        markIndicator->SetActive(
            PlayerDataMgr::get_Instance()->IsFlagSet(static_cast<int32_t>(Manager()->GetSeenFlagId())));
}

void Window79::ScrollToTop()
{
    ScrollTo(0);
}

void Window79::ScrollTo(int32_t line)
{
    if (!Present(entryList))
        return;
    // Scrolling places the pooled rows; their content comes from the fill of each.
    entryList->ScrollToLine(line);
    entryList->RefreshItems();
}

void Window79::SetLineCount(bool scrollToTop)
{
    if (Present(entryList))
        entryList->SetLineCount(Manager()->GetEntryCount());
    if (scrollToTop)
        ScrollToTop();
}

void Window79::Refresh()
{
    SetLineCount(true);
    UpdateMarkIndicator();
}

void Window79::SetHeaderSprite(System::String* name)
{
    if (!Present(headerImage))
        return;
    headerImage->set_sprite(UIMgr::GetCachedAsset(name));
    headerImage->SetNativeSize();
}

void Window79::SetFirstHeaderText(System::String* text)
{
    if (headerLabels != nullptr)
        headerLabels->SetFirst(text);
}

void Window79::SetSecondHeaderText(System::String* text)
{
    if (headerLabels != nullptr)
        headerLabels->SetSecond(text);
}

void Window79::FillRow(int32_t index, Window79Row* row)
{
    if (currentPage != nullptr)
        currentPage->FillRow(index, row);
}

void Window79::OnRequest()
{
    Manager()->SendRequest();
}

void Window79::OnClose()
{
    Manager()->CloseWindow();
}

void Window79::RegisterClass(Runtime::ClassBuilder<Window79>& builder)
{
    builder.Field("headerLabels", &Window79::headerLabels, Runtime::kFieldPublic);
    builder.Field("entryList", &Window79::entryList, Runtime::kFieldPublic);
    builder.Field("markIndicator", &Window79::markIndicator, Runtime::kFieldPublic);
    builder.Field("countComponent", &Window79::countComponent, Runtime::kFieldPublic);
    builder.Field("headerImage", &Window79::headerImage, Runtime::kFieldPublic);
    builder.Field("currentPage", &Window79::currentPage);
    builder.Field("page50", &Window79::page50);
    builder.Field("requestButton", &Window79::requestButton, Runtime::kFieldPublic);
    builder.Field("closeButton", &Window79::closeButton, Runtime::kFieldPublic);
    builder.Method<&Window79::OnRequest>("OnRequest");
    builder.Method<&Window79::OnClose>("OnClose");
    builder.Method<&Window79::OnDestroy>("OnDestroy");
}

void RegisterWindow79Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterActivityPageClasses();
    RegisterLoopScrollListClasses();
    RegisterItemClasses();
    RegisterItemCellClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The labels are kept with the window's prefab, which stores them with the window.
    Runtime::RegisterClass<Window79Labels, System::Object>(game, "", "Window79Labels", Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<Window79Row, NuvraEngine::MonoBehaviour>(game, "", "Window79Row");
    Runtime::RegisterClass<Window79Page, System::Object>(game, "", "Window79Page");
    Runtime::RegisterClass<Window79Page50, Window79Page>(game, "", "Window79Page50");
    Runtime::RegisterClass<Window79, WindowBase>(game, "", "Window79");
}
