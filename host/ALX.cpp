// ALX: receiver registration and delivery of host call-backs on the rendering thread (see ALX.h).
#include "host/ALX.h"

#include "engine/log.h"
#include "engine/task_queue.h"

ALXAdLoadDelegate::~ALXAdLoadDelegate() = default;

ALX* ALX::sharedALX() {
    static ALX* instance = new ALX();
    return instance;
}

void ALX::setDelegate(ALXAdLoadDelegate* receiver) { delegate_ = receiver; }

void ALX::removeDelegate(ALXAdLoadDelegate* receiver) {
    if (delegate_ == receiver) delegate_ = nullptr;
}

// Each delivery reads the receiver when it runs, never when the call-back was raised: a screen
// that went away in between has unregistered and is not touched.
void ALX::reportAdLoaded(const std::string& text) {
    engine::postToRenderThread([text] {
        if (ALXAdLoadDelegate* receiver = sharedALX()->getDelegate()) receiver->didLoadAd(text.c_str());
    });
}

void ALX::reportAdFailed(int code) {
    engine::postToRenderThread([code] {
        if (ALXAdLoadDelegate* receiver = sharedALX()->getDelegate()) receiver->didFailToLoadAdWithError(code);
    });
}

void ALX::reportWatchedVideo() {
    engine::postToRenderThread([] {
        engine::log("calling cpp from java here **********************************************");
        if (ALXAdLoadDelegate* receiver = sharedALX()->getDelegate()) receiver->didWatchedFullVideo();
    });
}
