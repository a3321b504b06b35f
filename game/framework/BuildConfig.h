// BuildConfig: the static holder of this build's configuration object. GetCurrent creates the
// ChannelConfig on first use and keeps it for the process. Main thread.
#pragma once

class ChannelConfig;

class BuildConfig
{
public:
    static ChannelConfig* GetCurrent();
};
