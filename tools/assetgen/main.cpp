// vl_assetgen: builds the asset tree from the .tsv files in assets/manifest/.
//   vl_assetgen --manifest FILE --out DIR --stamps DIR [--jobs N] [--force]
// Incremental: an entry is rebuilt only when its stamp (hash of its manifest line and of this
// generator's own binary) changed or its file is missing. Entries run on a pool of threads;
// sounds go first because each MP3 waits on its own lame process.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "canvas.h"
#include "fonts.h"
#include "image_out.h"
#include "manifest.h"
#include "pictures.h"
#include "sound.h"
#include "textfiles.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Turns manifest entries into files, redoing only those that are out of date. The main thread
// reads the manifest, stops on any error in it, compares stamps and sorts the stale entries into a
// job list. Worker threads then claim jobs through a shared atomic index, build each file under a
// temporary name, rename it into place and only then write its stamp. The job list and the entries
// stay unchanged while workers run; the workers share the two atomic counters and this mutex,
// which keeps log lines whole.
std::mutex g_log_mutex;

void log_line(const std::string& s) {
    std::lock_guard<std::mutex> lock(g_log_mutex);
    std::fprintf(stderr, "assetgen: %s\n", s.c_str());
}

// Reads the running binary in 64 KiB blocks. The last read comes up short and ends the loop, but
// gcount still reports its bytes, so the tail is hashed too.
uint64_t self_hash() {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    std::vector<char> buf(1 << 16);
    uint64_t h = 1469598103934665603ull;
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        h = fnv1a(buf.data(), static_cast<size_t>(in.gcount()), h);
    }
    return h;
}

std::string hex64(uint64_t v) {
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
    return b;
}

// Closes the stream before testing it, so that an error while flushing the last bytes is also
// reported.
bool write_text(const std::string& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (!out) error = "cannot write " + file;
    return static_cast<bool>(out);
}

// Renders one entry to a surface of its own and saves it by kind. Cairo contexts keep their first
// error, so one status check after the recipe covers all its drawing calls, and the message is
// built before the context is destroyed.
bool make_picture(const Entry& e, const std::string& tmp, std::string& error) {
    DrawFn fn = find_recipe(e.draw);
    if (!fn) {
        error = e.path + ": unknown picture recipe '" + e.draw + "'";
        return false;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.w, e.h);
    cairo_t* cr = cairo_create(s);
    fn(cr, e);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    if (!ok) error = e.path + ": drawing failed: " + cairo_status_to_string(cairo_status(cr));
    cairo_destroy(cr);
    if (ok) ok = e.kind == "jpg" ? write_jpeg(s, tmp, 90, error) : write_png(s, tmp, error);
    cairo_surface_destroy(s);
    return ok;
}

// Picks the builder by kind and writes the result to tmp. False means that nothing usable was
// made; the caller then removes tmp and logs error.
bool make_entry(const Entry& e, const std::string& tmp, const std::string& scratch, std::string& error) {
    if (e.is_picture()) return make_picture(e, tmp, error);
    if (e.kind == "plist") {
        // An unknown recipe sets error and yields an empty string through the comma operator.
        // Empty text counts as failure, so write_text is not reached.
        std::string text = e.draw == "particle"     ? particle_plist(e, error)
                           : e.draw == "framesheet" ? framesheet_plist(e, error)
                                                    : (error = e.path + ": unknown plist recipe", "");
        return !text.empty() && write_text(tmp, text, error);
    }
    if (e.kind == "fnt") {
        std::string text = bmfont_text(e, error);
        return !text.empty() && write_text(tmp, text, error);
    }
    if (e.kind == "wav" || e.kind == "mp3") {
        auto samples = synth(e, error);
        if (samples.empty()) return false;
        if (e.kind == "wav") return write_wav(tmp, samples, error);
        // The encoder works from a file, so the samples go to a scratch WAV first. It is removed
        // whether or not encoding worked.
        std::string wav = scratch + ".wav";
        bool ok = write_wav(wav, samples, error) && encode_mp3(wav, tmp, error);
        std::error_code ec;
        fs::remove(wav, ec);
        return ok;
    }
    error = e.path + ": unknown kind '" + e.kind + "'";
    return false;
}

void warm_up_fonts() {
    // Font lookup initialises fontconfig; do it once before the worker threads start.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(s);
    text_fit(cr, "warm", 4, 4, 8, 8, white(), ink(), 0, true);
    text_fit(cr, "warm", 4, 4, 8, 8, white(), ink(), 0, false);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifest, out, stamps;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i past the value it returns. A flag at the end of the line gets an empty string,
        // which leads to the usage message for a path and to one job for --jobs.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--manifest")
            manifest = next();
        else if (a == "--out")
            out = next();
        else if (a == "--stamps")
            stamps = next();
        else if (a == "--jobs")
            jobs = static_cast<unsigned>(std::max(1, std::atoi(next().c_str())));
        else if (a == "--force")
            force = true;
        else {
            std::fprintf(stderr, "usage: vl_assetgen --manifest FILE --out DIR --stamps DIR [--jobs N] [--force]\n");
            return 2;
        }
    }
    if (manifest.empty() || out.empty() || stamps.empty()) {
        std::fprintf(stderr, "usage: vl_assetgen --manifest FILE --out DIR --stamps DIR [--jobs N] [--force]\n");
        return 2;
    }
    auto t0 = std::chrono::steady_clock::now();
    std::vector<std::string> errors;
    auto entries = read_manifest(manifest, errors);
    // Two entries with one path would write the same target and share a stamp file, so duplicates
    // stop the run before anything is built.
    std::set<std::string> seen;
    for (auto& e : entries)
        if (!seen.insert(e.path).second) errors.push_back("duplicate manifest path " + e.path);
    for (auto& err : errors) log_line(err);
    if (!errors.empty()) return 1;

    std::error_code ec;
    fs::create_directories(out, ec);
    fs::create_directories(stamps, ec);
    const std::string version = hex64(self_hash());

    // Points into entries, so that vector must not grow or move until the workers have been
    // joined.
    struct Job {
        const Entry* e;
        std::string stamp_file, stamp;
    };
    std::vector<Job> todo;
    for (auto& e : entries) {
        std::string key = hex64(fnv1a(e.path.data(), e.path.size()));
        // The generator's hash seeds the hash of the line, so a new binary makes every stamp
        // stale, and an edited line only its own.
        std::string stamp = hex64(fnv1a(e.line.data(), e.line.size(), fnv1a(version.data(), version.size())));
        std::string stamp_file = stamps + "/" + key;
        bool fresh = false;
        if (!force && fs::exists(out + "/" + e.path)) {
            // Only the first line of the stamp file counts. If the file is missing, old stays
            // empty, never matches the 16 hex digits, and the entry is rebuilt.
            std::ifstream in(stamp_file);
            std::string old;
            std::getline(in, old);
            fresh = old == stamp;
        }
        if (!fresh) todo.push_back({&e, stamp_file, stamp});
    }
    // slow ones first: sounds (an encoder each), then big pictures
    std::stable_sort(todo.begin(), todo.end(), [](const Job& a, const Job& b) {
        // A picture is at most 4096 x 4096, about 1.7e7, so an MP3 at 1e9 or more sorts before it;
        // longer sounds come first among the MP3s.
        auto cost = [](const Entry* e) {
            if (e->kind == "mp3") return 1e9 + e->num("dur") * 1e6;
            return static_cast<double>(e->w) * e->h;
        };
        return cost(a.e) > cost(b.e);
    });

    warm_up_fonts();
    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    auto worker = [&](unsigned id) {
        for (;;) {
            // fetch_add hands each index to exactly one worker, so no job is built twice and the
            // list needs no lock.
            size_t i = next.fetch_add(1);
            if (i >= todo.size()) return;
            const Job& job = todo[i];
            const Entry& e = *job.e;
            std::string target = out + "/" + e.path;
            std::error_code dir_ec;
            fs::create_directories(fs::path(target).parent_path(), dir_ec);
            // The worker id keeps temporary names apart. The file lies next to its target, so the
            // rename stays within one folder and a failed build leaves the previous file in place.
            std::string tmp = target + ".tmp" + std::to_string(id);
            std::string error;
            bool ok = make_entry(e, tmp, stamps + "/scratch" + std::to_string(id), error);
            if (ok) {
                std::error_code rn;
                fs::rename(tmp, target, rn);
                if (rn) {
                    ok = false;
                    error = "cannot move " + tmp + " to " + target;
                }
            }
            if (ok) {
                std::string err2;
                // Written after the rename, so a stamp never vouches for a file that is not there
                // yet. A failure here is only logged and does not count as a failed entry.
                if (!write_text(job.stamp_file, job.stamp + "\n" + e.path + "\n", err2)) log_line(err2);
            } else {
                std::error_code rm;
                fs::remove(tmp, rm);
                log_line(error);
                failed.fetch_add(1);
            }
        }
    };
    std::vector<std::thread> threads;
    // No more threads than jobs, but at least one: with nothing to do, a single worker starts and
    // returns at once.
    unsigned n = std::min<unsigned>(jobs, static_cast<unsigned>(std::max<size_t>(1, todo.size())));
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker, t);
    for (auto& t : threads) t.join();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    char summary[160];
    std::snprintf(summary, sizeof summary, "%zu entries, %zu rebuilt, %d failed, %.2f s, %u threads", entries.size(),
                  todo.size(), failed.load(), secs, n);
    log_line(summary);
    // Cairo's cached fonts hold fontconfig objects, so they must be released before FcFini, and
    // only once the workers have been joined.
    cairo_debug_reset_static_data();
    FcFini();  // let leak checkers see a clean exit
    return failed.load() == 0 ? 0 : 1;
}
