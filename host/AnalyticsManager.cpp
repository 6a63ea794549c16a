// AnalyticsManager: one static host call per event (see AnalyticsManager.h).
#include "host/AnalyticsManager.h"

#include "host/HostClasses.h"
#include "host/HostPort.h"

AnalyticsManager* AnalyticsManager::getinstance() {
    static AnalyticsManager* instance = new AnalyticsManager();
    return instance;
}

// With no port installed the event is dropped, not queued: a name sent before setHostPort is lost,
// and the caller gets no sign of it.
void AnalyticsManager::SendAnalyticsInfo(const std::string& name) {
    if (HostPort* port = hostPort())
        port->callStaticVoid(hostclass::kHost, "SendAnalyticsInfo", "(Ljava/lang/String;)V", {name});
}
