// The page side of the browser host, implemented in vetlumo_web.js: sound on Web Audio, progress
// mirrored into the browser's storage, the canvas size and its input listeners, downloads, tabs
// and the console. Every string is UTF-8; paths are in the in-memory file system.
#pragma once

extern "C" {
// Sound. Ids are > 0; 0 = the sound cannot play.
int vl_audio_play(const char* path, int loop, float volume);
void vl_audio_stop_effects();
void vl_audio_pause_effects();
void vl_audio_resume_effects();
void vl_audio_music(const char* path, int loop, float volume);
void vl_audio_music_pause();
void vl_audio_music_resume();
void vl_audio_music_volume(float volume);
void vl_audio_unload();

// Progress: files of `folder` are loaded from storage now and every file renamed into it (the
// settings store's durable step) is written to storage before the rename returns.
void vl_storage_open(const char* folder);

// Page: fits the canvas to the window (calls vl_resize), listens for touch, mouse, keys, motion
// and visibility (calls vl_touch, vl_back, vl_shake, vl_accel, vl_visible).
void vl_page_install();
int vl_page_lockstep();                // the page was opened with ?lockstep: frames only when the test steps
void vl_page_scene(const char* name);  // a screen became the running one (timing, tests)
void vl_page_frame_time(double ms);    // CPU time of one game frame (update and draw)

// Host calls: console lines, a PNG download, a new tab.
void vl_console(const char* line);
void vl_download_png(const char* path, const char* name);
void vl_open_tab(const char* url);
}
