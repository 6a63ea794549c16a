// Star balance and patient locks over the settings store (see GameState.h).
#include "core/GameState.h"

#include <limits>
#include <string>

#include "engine/settings.h"

namespace gamestate {

int characterseleted = 1;
int SCENETAG = 1;

namespace {
const char* kStarsKey = "stars";

std::string lockKey(int number) { return "characterlock" + std::to_string(number); }
}  // namespace

int starBalance() { return engine::SettingsStore::instance().getIntegerForKey(kStarsKey, kStartingStars); }

int earnStar() {
    auto& store = engine::SettingsStore::instance();
    // A balance at the top of the range (only a hand-edited file holds one) stays there.
    const int stored = starBalance();
    const int balance = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    store.setIntegerForKey(kStarsKey, balance);
    store.flush();
    return balance;
}

bool spendStars(int price) {
    int balance = starBalance();
    if (price < 0 || balance < price) return false;
    auto& store = engine::SettingsStore::instance();
    store.setIntegerForKey(kStarsKey, balance - price);
    store.flush();
    return true;
}

bool buyPatient(int number, int price) {
    if (price < 0 || starBalance() < price) return false;
    engine::SettingsStore::instance().batch([&] {
        spendStars(price);
        markUnlocked(number);
    });
    return true;
}

bool isUnlocked(int number) { return engine::SettingsStore::instance().getBoolForKey(lockKey(number), false); }

void markUnlocked(int number) {
    auto& store = engine::SettingsStore::instance();
    store.setBoolForKey(lockKey(number), true);
    store.flush();
}

}  // namespace gamestate
