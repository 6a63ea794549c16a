// ALX: the host's ad bridge calls back here (an ad loaded, an ad failed, a rewarded video watched
// in full). One receiver at a time, the screen registered last; a screen unregisters on
// destruction only if it is still the one registered (its successor is built first).
// Call-backs may arrive on any thread: they are queued and delivered on the rendering thread
// before the next frame, to whoever is registered at that moment; nobody registered = dropped.
#pragma once

#include <string>

class ALXAdLoadDelegate {
public:
    virtual ~ALXAdLoadDelegate();
    virtual void didLoadAd(const char* text) = 0;
    virtual void didFailToLoadAdWithError(int code) = 0;
    virtual void didWatchedFullVideo() = 0;
};

class ALX {
public:
    static ALX* sharedALX();  // created on first use, never destroyed

    // Rendering thread only.
    void setDelegate(ALXAdLoadDelegate* receiver);     // replaces any earlier registration
    void removeDelegate(ALXAdLoadDelegate* receiver);  // clears only if `receiver` is registered
    ALXAdLoadDelegate* getDelegate() const { return delegate_; }

    // Any thread: the platform-neutral halves of the exported call-backs.
    void reportAdLoaded(const std::string& text);
    void reportAdFailed(int code);
    void reportWatchedVideo();  // logs the call-back line on delivery, then tells the receiver

private:
    ALX() = default;
    ALXAdLoadDelegate* delegate_ = nullptr;
};
