/*
 * Walks through a fixed row of notice pages, fetching each due page's picture and showing it, and
 * closes the window after the last. ShowFrom starts a PageDownloadRoutine for a due page; the
 * routine stores the picture and calls OnPageLoaded, which shows the page or moves on through
 * Next. Next reports the page just left as seen if markSeen is set, then goes back to ShowFrom or
 * on to Finish. The manager holds the shared state: the current index, the loading mark, the
 * request and the textures.
 */
#include "game/features/noticepages/NoticePageMgr.h"

#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/web/WWW.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResPath.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/noticepages/NoticePicture.h"
#include "game/features/reports/ClientReportMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// The UI manager, or null once it is gone (nothing is shown then).
UIMgr* NoticeUI()
{
    UIMgr* ui = UIMgr::get_Instance();
    return NuvraEngine::Object::op_Implicit(ui) ? ui : nullptr;
}

// Hands the page index to the window as its only argument.
void ShowThroughUI(int32_t page)
{
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->Data()[0] = page;
    if (UIMgr* ui = NoticeUI())
        ui->ShowWindow(NoticePageMgr::kWindowId, args);
}

void HideThroughUI()
{
    if (UIMgr* ui = NoticeUI())
        ui->HideWindow(NoticePageMgr::kWindowId, true);
}
} // namespace

NoticePageMgr::NoticePageMgr()
{
    flagIds = System::ArrayOf<uint16_t>::New(kPageCount);
    for (int32_t i = 0; i < kPageCount; ++i)
        flagIds->Data()[i] = kFlagIds[i];
    textures = System::ArrayOf<NuvraEngine::Texture2D*>::New(kPageCount);
}

// Asking for the current page again does nothing, so its download is not restarted. An index out
// of range leaves currentIndex alone, and the walk goes on from the page after it.
void NoticePageMgr::ShowFrom(int32_t index)
{
    if (!GuideMgr::IsGuideFinished() || index == currentIndex)
        return;
    if (IsValidIndex(index))
    {
        // Set even when the page is not due, because Next counts on from here; that is how a run
        // of seen pages is skipped.
        currentIndex = index;
        if (IsPageDue(index))
        {
            // Ends the previous page's request and routine first, so at most one download is held
            // at a time.
            StopDownload();
            downloadRoutine = CoroutineMgr::StartRoutine(Runtime::New<PageDownloadRoutine>(index, this));
            return;
        }
    }
    Next();
}

// Ignored while a picture is loading, so the walk cannot leave a page before its download has
// ended or been stopped.
void NoticePageMgr::Next()
{
    if (loading)
        return;
    if (markSeen && IsValidIndex(currentIndex))
    {
        // The flag's id is the body of the message and has to be written before Send.
        PacketCodec::WriteUInt16(flagIds->Data()[currentIndex]);
        NetClient::Send(kSeenGroup, kSeenSubtype, true);
    }
    // Cleared before moving on: ShowFrom may call Next again at once for a page that is not due,
    // which would otherwise be reported as well.
    markSeen = false;
    // With three pages, index 1 leads to ShowFrom(2), while index 2 gives 3, which is not below
    // the count, and finishes.
    if (currentIndex + 1 < kPageCount)
        ShowFrom(currentIndex + 1);
    else
        Finish();
}

void NoticePageMgr::Finish()
{
    if (s_Host.hide != nullptr)
        s_Host.hide();
    else
        HideThroughUI();
    markSeen = false;
    // No page is current now, so ShowFrom(0) passes its same-index test and the walk can start
    // over.
    currentIndex = -1;
    for (int32_t i = 0; i < kPageCount; ++i)
        textures->Data()[i] = nullptr;
    StopDownload();
}

// A page without a picture, whatever the reason, is passed over instead of being shown empty. The
// host's own show function, if set, takes the place of the UI manager.
void NoticePageMgr::OnPageLoaded(int32_t index)
{
    if (!IsValidIndex(index) || textures->Data()[index] == nullptr)
    {
        Next();
        return;
    }
    if (s_Host.show != nullptr)
        s_Host.show(index);
    else
        ShowThroughUI(index);
}

NuvraEngine::Texture2D* NoticePageMgr::GetTexture(int32_t index) const
{
    return IsValidIndex(index) ? textures->Data()[index] : nullptr;
}

void NoticePageMgr::SetTexture(int32_t index, NuvraEngine::Texture2D* texture)
{
    if (IsValidIndex(index))
        textures->Data()[index] = texture;
}

// A page is due until the player's flag for it is set; an index out of range is never due.
bool NoticePageMgr::IsPageDue(int32_t index) const
{
    return IsValidIndex(index) && !PlayerDataMgr::get_Instance()->IsFlagSet(flagIds->Data()[index]);
}

// Can be called at any time and repeatedly, since each pointer is tested and then cleared. Finish
// and ShowFrom may reach it from inside the routine's own last step.
void NoticePageMgr::StopDownload()
{
    if (download != nullptr)
    {
        download->Dispose();
        download = nullptr;
    }
    if (downloadRoutine != nullptr)
    {
        downloadRoutine->Stop();
        downloadRoutine = nullptr;
    }
    // Without this, stopping a download midway would leave Next blocked.
    loading = false;
}

// Pages are numbered from 1 in the address: index 0 ends in 1, index 1 in 2.
System::String* NoticePageMgr::PageAddress(int32_t index)
{
    return ResPath::DataUrl(System::String::NewUtf8((std::string(kPagePath) + std::to_string(index + 1)).c_str()));
}

void NoticePageMgr::RegisterClass(Runtime::ClassBuilder<NoticePageMgr>& builder)
{
    builder.Field("FlagIds", &NoticePageMgr::flagIds);
    builder.Field("Textures", &NoticePageMgr::textures);
    builder.Field("Loading", &NoticePageMgr::loading);
    builder.Field("MarkSeen", &NoticePageMgr::markSeen);
    builder.Field("CurrentIndex", &NoticePageMgr::currentIndex);
    builder.Field("DownloadRoutine", &NoticePageMgr::downloadRoutine);
    builder.Field("Download", &NoticePageMgr::download);
}

// Step 0 begins, step 1 resumes once the request has been waited for, and step 2 is done. A
// picture already held, or an address on another origin, skips the wait and goes to OnPageLoaded
// in the first call.
bool PageDownloadRoutine::MoveNext()
{
    current = nullptr;
    switch (step)
    {
    case 0:
        // Assumes the end first; only a request that was really started sets step 1.
        step = 2;
        if (NoticePageMgr::IsValidIndex(index) && mgr->GetTexture(index) == nullptr)
        {
            address = NoticePageMgr::PageAddress(index);
            // Only the content server's own host: a page address elsewhere is not fetched.
            if (NoticePicture::IsSameOrigin(System::String::ToUtf8(address), System::String::ToUtf8(ResPath::BaseUrl())))
            {
                mgr->SetLoading(true);
                auto* request = Runtime::New<NuvraEngine::WWW>(address);
                mgr->SetDownload(request);
                current = request;
                step = 1;
                return true;
            }
        }
        break;
    case 1:
    {
        step = 2;
        // Must be off before OnPageLoaded below, because for a failed picture that calls Next,
        // which returns at once while loading is set.
        mgr->SetLoading(false);
        NuvraEngine::WWW* request = mgr->GetDownload();
        if (request != nullptr)
        {
            // The picture is read out of the request, so this comes before Dispose. Null is stored
            // when it was refused, and the page is then skipped.
            mgr->SetTexture(index, TakePicture(request));
            request->Dispose();
            mgr->SetDownload(nullptr);
        }
        break;
    }
    default:
        return false;
    }
    // This may already start the next page's routine or finish the walk, so nothing of the manager
    // is touched after it.
    mgr->OnPageLoaded(index);
    return false;
}

// Gives null for a failed request, for refused bytes and for a texture that is not a Texture2D.
// Only the failed request is reported, with its address and error text.
NuvraEngine::Texture2D* PageDownloadRoutine::TakePicture(NuvraEngine::WWW* request)
{
    System::String* error = request->get_error();
    if (!System::String::IsNullOrEmpty(error))
    {
        ClientReportMgr::get_Instance()->Report(NoticePageMgr::kReportCategory, NoticePageMgr::kReportCode, address, error);
        return nullptr;
    }
    // The engine would turn any bytes into its error picture: only a PNG or JPEG within the
    // bound becomes a page.
    auto* bytes = request->get_bytes();
    if (bytes == nullptr || !NoticePicture::IsAcceptable(bytes->Data(), static_cast<size_t>(bytes->GetLength())))
        return nullptr;
    return dynamic_cast<NuvraEngine::Texture2D*>(request->get_texture());
}

void PageDownloadRoutine::RegisterClass(Runtime::ClassBuilder<PageDownloadRoutine>& builder)
{
    builder.Field("index", &PageDownloadRoutine::index);
    builder.Field("address", &PageDownloadRoutine::address);
    builder.Field("step", &PageDownloadRoutine::step);
    builder.Field("current", &PageDownloadRoutine::current);
    builder.Field("mgr", &PageDownloadRoutine::mgr);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&PageDownloadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&PageDownloadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void RegisterNoticePageClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set first, so a call made during the registrations returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<NoticePageMgr, System::Object>(game, "", "NoticePageMgr");
    Runtime::RegisterClass<PageDownloadRoutine, System::Object>(game, "", "PageDownloadRoutine", Runtime::kClassPublic | Runtime::kClassSealed);
}
