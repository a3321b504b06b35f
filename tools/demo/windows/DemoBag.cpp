/*
 * Gives the player a small fixed bag and logs what the bag window's detail card says. The start
 * hook makes one watcher object when the command line asks for the window, and the watcher then
 * works in two stages: it waits for the item table to fill the bag, then compares the card's texts
 * with the last ones logged. The contents go through the player data first, and the bag manager
 * loads them from there. Registration must run before the hook, which adds the watcher as a
 * component.
 */
#include "tools/demo/windows/DemoBag.h"

#include "engine/core/Utilities/CommandLine.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/features/bag/views/EntryDetailCard.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <cctype>
#include <iterator>

namespace
{
// The demo data's item rows (its item table names them) and the amounts the bag holds.
constexpr struct
{
    uint16_t item;
    uint16_t amount;
} kDemoBagItems[] = {{301, 1}, {302, 5}, {310, 1}};

// Whether the command line's -window names the bag (its id before any arguments).
bool AsksForTheBag()
{
    // The part before the first colon is compared as a whole: "71:2" gives "71" and matches, "710"
    // does not. With no colon the find returns npos, and substr then keeps the full value.
    const std::string value = CommandLineFirstValue("window");
    return value.substr(0, value.find(':')) == std::to_string(BagWindow::kWindowId);
}

void FillDemoBag()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetBagCapacity(kDemoBagCapacity);
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kDemoBagItems)); ++i)
    {
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = kDemoBagItems[i].item;
        // The amount is split into a low and a high byte: 5 is stored as 5 and 0, and 300 would be
        // stored as 44 and 1.
        row.byteA = static_cast<uint8_t>(kDemoBagItems[i].amount & 0xFF);
        row.byteB = static_cast<uint8_t>(kDemoBagItems[i].amount >> 8);
        player->SetItemRow(i, row);
    }
    // Loading comes last because it takes the bag from the player data; rows set after it would
    // not be part of this load.
    BagMgr::get_Instance()->LoadFromPlayerData();
}

// Whether the text draws anything: some character outside its rich-text tags.
bool DrawsSomething(const std::string& text)
{
    // Tracks whether the scan is inside angle brackets: "<b> </b>" draws nothing, "<b>5</b>" does.
    // An opening bracket that is never closed hides the rest of the text. The cast to unsigned
    // char is needed because isspace is undefined for negative values, which UTF-8 bytes can be
    // where char is signed.
    bool inTag = false;
    for (char c : text)
    {
        if (c == '<' || c == '>')
            inTag = c == '<';
        else if (!inTag && !std::isspace(static_cast<unsigned char>(c)))
            return true;
    }
    return false;
}

void AddShown(std::string& texts, NuvraEngine::UI::Text* text)
{
    if (text == nullptr || !text->get_gameObject()->get_activeInHierarchy())
        return;
    const std::string shown = System::String::ToUtf8(text->get_text());
    if (!DrawsSomething(shown))
        return;
    texts += (texts.empty() ? "" : " | ") + shown;
}
} // namespace

std::string DemoBagCardTexts()
{
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->IsWindowVisible(BagWindow::kWindowId))
        return {};
    BagWindow* window = BagWindow::Find();
    EntryDetailCard* card = window != nullptr ? window->GetCard() : nullptr;
    if (card == nullptr)
        return {};
    std::string texts;
    // The order of this list is the order of the texts in the logged line.
    for (NuvraEngine::UI::Text* text :
         {card->name, card->description, card->statText, card->requiredLevel, card->flagText, card->stateText, card->countText})
        AddShown(texts, text);
    // An empty name drops the other texts too, so a card without a name gives the watcher nothing
    // to log.
    return card->name != nullptr && !System::String::ToUtf8(card->name->get_text()).empty() ? texts : std::string();
}

namespace Demo
{
void BagCardWatch::Update()
{
    if (!filled)
    {
        DataMgr* data = DataMgr::get_Instance();
        // The first demo item's row is the sign that the table is ready; until then each update
        // returns here and tries again.
        if (data->GetItemTable() == nullptr || !data->HasItem(kDemoBagItems[0].item))
            return;
        FillDemoBag();
        filled = true;
    }
    const std::string texts = DemoBagCardTexts();
    // Texts are compared by content. A hidden window gives an empty string, which leaves lastCard
    // as it was, so closing the bag and opening it on the same card logs nothing new.
    if (texts.empty() || (lastCard != nullptr && System::String::ToUtf8(lastCard) == texts))
        return;
    lastCard = System::String::NewUtf8(texts.c_str());
    NuvraEngine::Debug::Log(System::String::NewUtf8(("Demo windows: window 71 card " + texts).c_str()));
}

void BagCardWatch::RegisterClass(Runtime::ClassBuilder<BagCardWatch>& builder)
{
    builder.Field("filled", &BagCardWatch::filled);
    builder.Field("lastCard", &BagCardWatch::lastCard);
    builder.Method<&BagCardWatch::Update>("Update");
}
} // namespace Demo

void RegisterDemoBagScripts()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterBagClasses();
    RegisterBagWindowClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Demo::BagCardWatch, NuvraEngine::MonoBehaviour>(game, "Demo", "BagCardWatch");
}

bool StartDemoBag(std::string&)
{
    // The flag is set only once a watcher is about to be made, so later scene starts add no second
    // one. The hook has no failing path and leaves its error argument unused.
    static bool s_Started = false;
    if (s_Started || !AsksForTheBag())
        return true;
    s_Started = true;
    Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo Bag"))->AddComponent<Demo::BagCardWatch>();
    return true;
}
