// GuildEventWindow: window 118, the guild sign-up over GuildEventMgr: the selected target's name,
// owner and second texts, the sign-up status (signed up for it, the guild owns it, or open) and
// the count; the sign-up button checks the guild's standing and asks before it moves a sign-up
// or gives up an owned target; the confirmed sign-up is 15/5 {the selected target's id}. Before
// any data (the manager's state negative) the texts are empty and nothing is sent. The widgets
// are set by the prefab; a missing one is skipped. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class GuildEventMgr;

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class RawImage;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace Runtime
{
class Image;
}

class GuildEventWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 118;
    static constexpr const char* kName = "Wi118GuildEvent";
    static constexpr uint32_t kNoOwnerText = 21461;
    static constexpr uint32_t kSignedUpText = 210477;
    static constexpr uint32_t kOwnedText = 100477;
    static constexpr uint32_t kOpenText = 100476;
    static constexpr uint32_t kCountText = 100478;
    static constexpr uint32_t kPopupCountText = 100484;
    static constexpr const char* kPictureName = "guild_event_banner.png";
    static constexpr uint32_t kNoPermissionText = 210038;
    static constexpr uint32_t kDialogTitleText = 210476;
    static constexpr uint32_t kMoveOwnedText = 100480;
    static constexpr uint32_t kGiveUpOwnedText = 100479;
    static constexpr uint32_t kMoveSignUpText = 100481;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kSignUpPermission = 2;

    // What the sign-up button does: nothing, a message, the sign-up at once, or a dialog first.
    struct SignUpStep
    {
        enum Kind : int32_t
        {
            Nothing,
            Message,
            Confirm,
            Ask,
        };
        Kind kind;
        // The message's or the dialog's text, and the two target names the dialog names.
        uint32_t textId;
        int32_t firstIndex;
        uint16_t secondId;
    };
    static SignUpStep DecideSignUp(const GuildEventMgr& events, bool mayManage, uint16_t ownGuildId);

    GuildEventWindow() {}

    System::String* GetWindowName() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;
    // The show: the picture loaded, the texts refreshed, the list asked for (15/29), the pop-up
    // hidden.
    void Reload();

    void Refresh();
    void SignUp();
    void OnConfirm(int32_t value);
    void SendSelected();
    void ShowPopupCount(int32_t count);
    void ClosePopup();
    static void Back();

    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* ownerText = nullptr;
    NuvraEngine::UI::Text* secondText = nullptr;
    NuvraEngine::UI::Text* statusText = nullptr;
    NuvraEngine::UI::Text* countText = nullptr;
    NuvraEngine::GameObject* popup = nullptr;
    NuvraEngine::UI::Text* popupCountText = nullptr;
    // The window's picture, kPictureName from the local image cache at every show.
    NuvraEngine::UI::RawImage* picture = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<GuildEventWindow>& builder);
};

// Registers the guild event window's classes in image; later calls do nothing.
void RegisterGuildEventWindowClasses(Runtime::Image* image);
