// The frame animation helper shared by the screens with flapping and flying surprises (the
// pop-balloons game's bird and helicopter, and the insect and spider screens): frames named by a
// pattern with %d = 1..frames, taken from the engine's frame cache.
#pragma once
#include <string>

#include "engine/sprite_frame.h"

// Frames 1..frames of `pattern` ("bird flappying_animation000%d.png"), `delay` seconds each; back
// to the starting frame at the end when `restore` is set. Frames missing from the cache are left
// out (each is logged once by the cache).
engine::FrameAnimation* Animation(int frames, const std::string& pattern, float delay, bool restore);
