// `iPhoneWWW`: the engine's web request on the device, fed by a `NuvraWWWConnectionDelegate`.
// Every live request is in one registry guarded by one mutex; the delegate's callbacks change a
// request only while it is registered, so a destroyed request's late callbacks change nothing.
// The request's URL never holds the credentials of the URL it was made with. An empty POST goes
// as a GET. Progress is the part of the expected length received: the server's length, else the
// size a streamed bundle's header announced; 0 while neither is known, 1 once done. Main thread (the
// registry lock also guards the callbacks' changes).
#pragma once

#include "host/web/WWWConnection.h"
#include "engine/serialize/assets/WWW.h"

#include <memory>
#include <string>

class iPhoneWWW final : public WWW
{
public:
    iPhoneWWW(const char* url, const void* postData, int postLength, const Headers& headers, bool crossDomainChecking);

    // The transport factory the host installs (WWW::SetFactory).
    static WWW* Make(const char* url, const void* postData, int postLength, const Headers& headers,
                     bool crossDomainChecking);
    static bool IsRegistered(const iPhoneWWW* request);

    void Cancel() override;
    double GetTimeLeft() const { return IsFinished() ? 0.0 : m_TimeLeft; }
    float GetProgress() const override;
    float GetUploadProgress() const { return m_ResponseReceived ? 1.0f : static_cast<float>(m_UploadProgress); }
    uint64_t GetExpectedLength() const { return m_ExpectedLength; }
    bool IsResponseReceived() const { return m_ResponseReceived; }
    const NuvraWWWConnectionDelegate* GetConnection() const { return m_Connection.get(); }
    // The delegate's data (null when nothing arrived) and its length.
    const void* GetConnectionData() const { return GetWWWConnectionDataBytes(m_Connection.get()); }
    size_t GetConnectionDataLength() const { return GetWWWConnectionDataLength(m_Connection.get()); }

    // The delegate's callbacks (locked, registered requests only).
    void OnHTTPError(int32_t status, const char* reason);
    void OnResponse(int32_t status, uint64_t expectedLength, const char* headers);
    void OnData(const uint8_t* chunk, size_t chunkLength, uint32_t received, uint32_t expected);
    void OnUpload(uint32_t written, uint32_t expected);
    void OnFail(const char* error);
    void OnFinish();

protected:
    ~iPhoneWWW() override;
    void WaitForTransport() override;

private:
    std::shared_ptr<NuvraWWWConnectionDelegate> m_Connection;
    double m_StartTime = 0.0;
    double m_TimeLeft = 0.0;
    double m_UploadProgress = 0.0;
    uint64_t m_ExpectedLength = 0;
    bool m_ResponseReceived = false;
};

// Installs iPhoneWWW as the engine's transport.
void InstallWWWTransport();
