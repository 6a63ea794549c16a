// AnalyticsManager: hands analytics event names to the host ("SendAnalyticsInfo"). No state;
// nothing comes back.
#pragma once

#include <string>

class AnalyticsManager {
public:
    static AnalyticsManager* getinstance();  // created on first use, never destroyed
    void SendAnalyticsInfo(const std::string& name);

private:
    AnalyticsManager() = default;
};
