// JsonTableDownload<T>: the load of a table downloaded from the content server as JSON text (an
// array of T). State 0 puts the download folder in front of the name (the name later messages
// show) and, with no content server host set (ContentSettings), ends uncounted asking nothing of
// the network; otherwise it starts a GET of ResPath::DataUrl(name + ".json") (the content root, the
// path and a time query, new for every request) and yields it. State 1: a
// failed download (error text set) ends silently; otherwise the bytes are read as UTF-8 and
// decoded, the table counts, and the store gets the rows (when there are rows and a store). A
// text that does not decode, or a store's error, ends the routine through the routine manager
// (which logs it); a store's error leaves the table counted. The download is disposed on every
// end, Dispose included. Main thread.
#pragma once

#include "game/data/loading/TableLoadRoutine.h"
#include "game/data/loading/TableStore.h"
#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
class WWW;
}

template <class T>
class JsonTableDownload final : public TableLoadRoutine
{
public:
    // The content server's folder of the tables, and the files' suffix.
    static constexpr const char* kDownloadFolder = "tables/";
    static constexpr const char* kDownloadSuffix = ".json";

    JsonTableDownload() {}
    JsonTableDownload(DataMgr* owner, System::String* assetName, TableStore<T> store)
        : TableLoadRoutine(owner, assetName), m_Store(store)
    {
    }

    bool MoveNext() override;
    // The downloaded text decoded and stored; a failure is logged naming the table.
    bool Load(System::ArrayOf<uint8_t>* assetBytes) override;
    void Dispose() override;

    static void RegisterGenericInstance(Runtime::ClassBuilder<JsonTableDownload>& builder);

private:
    void DisposeDownload();

    TableStore<T> m_Store;
    NuvraEngine::WWW* m_Download = nullptr;
    System::ArrayOf<T>* m_Rows = nullptr;
};
