// Java class paths of the host activity that the bridge calls into. The Android project must
// declare these classes with the static methods named next to each call in AdManager.cpp,
// AnalyticsManager.cpp and Random.cpp (see platform/android/README.md).
#pragma once

namespace hostclass {

// Adverts, analytics, rating dialogue, gallery and the random source.
inline constexpr const char* kHost = "com/tovrel/vetlumo/VetlumoAndroid";
// The activity that opens addresses outside the game: static void openUrl(String).
inline constexpr const char* kActivity = "com/tovrel/vetlumo/VetlumoActivity";
inline constexpr const char* kOpenUrlMethod = "openUrl";

}  // namespace hostclass
