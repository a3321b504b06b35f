// NoticePageMgr: the notice pages of window 117. Up to three pages, each a picture downloaded
// from the content server, are due while their player flags (7079-7081) are not set. After
// login the walk starts at page 0 once the guide is finished: a due page's picture is
// downloaded (PageDownloadRoutine), shown in window 117, and Next (window 117's buttons) moves
// on; a page the window asked to mark as seen is reported to the server (4/55 with its flag),
// which sets the flag. A page whose download fails, whose picture is over 4 MB or not a PNG or
// JPEG, or whose address is not on the content server's host is skipped without being marked;
// a failed download is reported once (client report category 2, code 5). Next does nothing
// while a download runs. Plain singleton; main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

class CoroutineEx;

namespace NuvraEngine
{
class Texture2D;
class WWW;
}
namespace System
{
class String;
template <class T>
class ArrayOf;
}

// Window 117 as the notice walk drives it: shown with the page index, hidden at the end. Unset
// parts go through the UI manager.
struct NoticePageWindowHost
{
    void (*show)(int32_t page) = nullptr;
    void (*hide)() = nullptr;
};

class NoticePageMgr final : public Singleton<NoticePageMgr>
{
public:
    static constexpr int32_t kPageCount = 3;
    static constexpr uint16_t kFlagIds[kPageCount] = {7079, 7080, 7081};
    static constexpr int32_t kWindowId = 117;
    static constexpr uint8_t kSeenGroup = 4;
    static constexpr uint8_t kSeenSubtype = 55;
    static constexpr int32_t kReportCategory = 2;
    static constexpr int32_t kReportCode = 5;
    // The content path of page i's picture: this, then i + 1.
    static constexpr const char* kPagePath = "notice/page";

    NoticePageMgr();

    void ShowFrom(int32_t index);
    void Next();
    void Finish();
    void OnPageLoaded(int32_t index);
    void SetMarkSeen(bool value) { markSeen = value; }
    bool GetMarkSeen() const { return markSeen; }
    // Null for an index outside 0-2 or a page not loaded.
    NuvraEngine::Texture2D* GetTexture(int32_t index) const;
    void SetTexture(int32_t index, NuvraEngine::Texture2D* texture);
    bool IsPageDue(int32_t index) const;
    bool IsLoading() const { return loading; }
    void SetLoading(bool value) { loading = value; }
    int32_t GetCurrentIndex() const { return currentIndex; }
    NuvraEngine::WWW* GetDownload() const { return download; }
    void SetDownload(NuvraEngine::WWW* request) { download = request; }
    void StopDownload();

    // The picture address of the page: the content server's path with a time suffix.
    static System::String* PageAddress(int32_t index);
    static bool IsValidIndex(int32_t index) { return index >= 0 && index < kPageCount; }

    static void SetWindowHost(const NoticePageWindowHost& host) { s_Host = host; }
    static void ResetWindowHost() { s_Host = NoticePageWindowHost{}; }

    static void RegisterClass(Runtime::ClassBuilder<NoticePageMgr>& builder);

private:
    System::ArrayOf<uint16_t>* flagIds = nullptr;
    System::ArrayOf<NuvraEngine::Texture2D*>* textures = nullptr;
    bool loading = false;
    bool markSeen = false;
    int32_t currentIndex = -1;
    CoroutineEx* downloadRoutine = nullptr;
    NuvraEngine::WWW* download = nullptr;

    static inline NoticePageWindowHost s_Host{};
};

// Downloads one page's picture into the manager, then calls its OnPageLoaded with the index.
class PageDownloadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    PageDownloadRoutine() {}
    PageDownloadRoutine(int32_t page, NoticePageMgr* owner) : index(page), mgr(owner) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<PageDownloadRoutine>& builder);

private:
    // The downloaded picture, or null (reported when the download failed).
    NuvraEngine::Texture2D* TakePicture(NuvraEngine::WWW* request);

    int32_t index = 0;
    System::String* address = nullptr;
    int32_t step = 0;
    System::Object* current = nullptr;
    NoticePageMgr* mgr = nullptr;
};

// Registers the notice page classes in the game's assembly; later calls do nothing.
void RegisterNoticePageClasses();
