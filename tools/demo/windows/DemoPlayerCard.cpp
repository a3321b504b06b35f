/*
 * Hands a made-up player to the card's manager at scene start and adds a watcher object whose
 * Update polls until the card window is up with its buttons. The watcher then has the buttons
 * named and logs the card's texts one time. The log line and the public text getter read the live
 * window through the same helpers, so they give the labels as they stand at the moment of the
 * call. Registering the script classes is a step of its own, apart from the start hook.
 */
#include "tools/demo/windows/DemoPlayerCard.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/records/PlayerSummary.h"
#include "game/features/playercard/PlayerCardMgr.h"
#include "game/features/playercard/views/PlayerCardWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/windows/DemoWindows.h"
#include "tools/windows/PlayerCardLayouts.h"

namespace
{
// Null stands for no UI manager yet, a hidden window, or no window to be had under the id.
// HasInstance is asked first, so polling does not reach for the manager before it exists.
PlayerCardWindow* ShownCard()
{
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->IsWindowVisible(PlayerCardWindow::kWindowId))
        return nullptr;
    PlayerCardWindow* card = nullptr;
    return UIMgr::get_Instance()->TryGetWindow(PlayerCardWindow::kWindowId, card) ? card : nullptr;
}

// The separator goes in only when something is already there, so skipped texts leave no stray
// bars: "Brin", an empty text and "37" give "Brin | 37".
void AddText(std::string& texts, NuvraEngine::UI::Text* text)
{
    if (text == nullptr || !text->get_gameObject()->get_activeInHierarchy())
        return;
    const std::string shown = System::String::ToUtf8(text->get_text());
    if (!shown.empty())
        texts += (texts.empty() ? "" : " | ") + shown;
}

// A missing child or Text component gives null, which AddText skips, so callers need no check of
// their own.
NuvraEngine::UI::Text* Label(PlayerCardWindow* card, const char* name)
{
    NuvraEngine::Transform* child = card->get_transform()->Find(System::String::NewUtf8(name));
    return child != nullptr ? child->get_gameObject()->GetComponent<NuvraEngine::UI::Text>() : nullptr;
}
} // namespace

std::string DemoPlayerCardTexts()
{
    PlayerCardWindow* card = ShownCard();
    // The relation button stands for the whole set: until it is found the result is empty, not the
    // labels alone.
    if (card == nullptr || card->FindButton(PlayerCardWindow::kRelation) == nullptr)
        return {};
    std::string texts;
    for (const char* name : {"Name", "Level", "Number"})
        AddText(texts, Label(card, name));
    // Button ids start at 1 while the loop counts from 0, hence i + 1.
    for (int32_t i = 0; i < PlayerCardWindow::kButtonCount; ++i)
        if (PlayerCardButton* button = card->FindButton(static_cast<uint8_t>(i + 1)))
            if (button->root != nullptr && button->root->get_activeSelf())
                AddText(texts, button->label);
    return texts;
}

namespace Demo
{
void PlayerCardWatch::Update()
{
    if (logged)
        return;
    PlayerCardWindow* card = ShownCard();
    if (card == nullptr || card->FindButton(PlayerCardWindow::kRelation) == nullptr)
        return;
    NameActionButtons(card);
    // Set only once the card was found, so earlier frames keep polling and later ones return at
    // the top.
    logged = true;
    NuvraEngine::Debug::Log(System::String::NewUtf8(("Demo windows: window 108 card " + DemoPlayerCardTexts()).c_str()));
}

void PlayerCardWatch::RegisterClass(Runtime::ClassBuilder<PlayerCardWatch>& builder)
{
    builder.Field("logged", &PlayerCardWatch::logged);
    builder.Method<&PlayerCardWatch::Update>("Update");
}
} // namespace Demo

void RegisterDemoPlayerCardScripts()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterPlayerCardClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Demo::PlayerCardWatch, NuvraEngine::MonoBehaviour>(game, "Demo", "PlayerCardWatch");
}

bool StartDemoPlayerCard(std::string&)
{
    static bool s_Started = false;
    if (s_Started || !DemoAsksForWindow(PlayerCardWindow::kWindowId))
        return true;
    s_Started = true;
    PlayerSummary brief;
    // Clear runs before the assignments, so it cannot undo the values set below.
    brief.Clear();
    brief.id = static_cast<int32_t>(kDemoCardPlayerId);
    brief.name = System::String::NewUtf8("Brin");
    brief.value1 = 37;
    brief.value4 = 98765;
    // The player is set before the watcher exists, so the manager has been given "Brin" by the
    // watcher's first Update.
    PlayerCardMgr::get_Instance()->SetPlayer(brief);
    Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo Player Card"))->AddComponent<Demo::PlayerCardWatch>();
    return true;
}
