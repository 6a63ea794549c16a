// vl_contactsheet: draws pictures into one PNG grid, each scaled into a cell over a checkerboard
// (so transparency shows) with its path and size under it.
//   vl_contactsheet OUT.png [--root DIR] [--cell N] [--cols N] PATH[@X,Y...]...
// A PATH is a picture or a folder (searched recursively for .png and .jpg); with --root, paths
// are relative to DIR and names are printed relative to it. Each @X,Y marks a point of the
// picture (in its own pixels, origin at the bottom left as in the asset manifest) with a cross in
// a ring, so a tool's tip can be checked against where the game tests it.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using Marks = std::vector<std::pair<double, double>>;

// "PATH@1,2@3.5,4" -> PATH and its marks; a mark that does not read as two numbers is skipped.
static std::string split_marks(const std::string& arg, Marks& marks) {
    size_t at = arg.find('@');
    std::string path = arg.substr(0, at);
    while (at != std::string::npos) {
        size_t next = arg.find('@', at + 1);
        std::string m = arg.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        double x = 0, y = 0;
        if (std::sscanf(m.c_str(), "%lf,%lf", &x, &y) == 2) {
            marks.emplace_back(x, y);
        } else {
            std::fprintf(stderr, "contactsheet: bad mark %s\n", m.c_str());
        }
        at = next;
    }
    return path;
}

// A ring with a cross at (x, y): dark under light, so it shows on any picture.
static void draw_mark(cairo_t* cr, double x, double y) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_set_line_width(cr, pass ? 1.6 : 3.6);
        if (pass)
            cairo_set_source_rgb(cr, 1, 0.1, 0.6);
        else
            cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 6, 0, 6.2832);
        cairo_move_to(cr, x - 10, y);
        cairo_line_to(cr, x + 10, y);
        cairo_move_to(cr, x, y - 10);
        cairo_line_to(cr, x, y + 10);
        cairo_stroke(cr);
    }
}

static cairo_surface_t* load(const std::string& file, int& w, int& h) {
    int n = 0;
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!px) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* dst = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 4;
            unsigned a = p[3];
            uint32_t v = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
            reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * stride)[x] = v;
        }
    }
    cairo_surface_mark_dirty(s);
    stbi_image_free(px);
    return s;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vl_contactsheet OUT.png [--root DIR] [--cell N] [--cols N] PATH...\n");
        return 2;
    }
    std::string out = argv[1], root;
    int cell = 160, cols = 8;
    std::vector<std::string> files;
    std::map<std::string, Marks> marks;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (a == "--cell" && i + 1 < argc) {
            cell = std::max(32, std::atoi(argv[++i]));
        } else if (a == "--cols" && i + 1 < argc) {
            cols = std::max(1, std::atoi(argv[++i]));
        } else {
            Marks m;
            a = split_marks(a, m);
            fs::path p = root.empty() ? fs::path(a) : fs::path(root) / a;
            if (!m.empty()) {
                Marks& all = marks[p.string()];
                all.insert(all.end(), m.begin(), m.end());
            }
            std::error_code ec;
            if (fs::is_directory(p, ec)) {
                for (auto& f : fs::recursive_directory_iterator(p, ec)) {
                    auto ext = f.path().extension().string();
                    if (f.is_regular_file() && (ext == ".png" || ext == ".jpg")) files.push_back(f.path().string());
                }
            } else if (fs::exists(p, ec)) {
                files.push_back(p.string());
            } else {
                std::fprintf(stderr, "contactsheet: no such picture %s\n", p.string().c_str());
            }
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "contactsheet: nothing to draw\n");
        return 1;
    }
    const int label_h = 30;
    int rows = (static_cast<int>(files.size()) + cols - 1) / cols;
    int W = cols * cell, H = rows * (cell + label_h);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (size_t i = 0; i < files.size(); ++i) {
        int cx = static_cast<int>(i) % cols * cell, cy = static_cast<int>(i) / cols * (cell + label_h);
        for (int y = 0; y < cell; y += 10)
            for (int x = 0; x < cell; x += 10) {
                bool dark = ((x + y) / 10) % 2;
                cairo_set_source_rgb(cr, dark ? 0.8 : 0.92, dark ? 0.8 : 0.92, dark ? 0.8 : 0.92);
                cairo_rectangle(cr, cx + x, cy + y, 10, 10);
                cairo_fill(cr);
            }
        int w = 0, h = 0;
        cairo_surface_t* pic = load(files[i], w, h);
        std::string name = files[i];
        if (!root.empty()) name = fs::relative(files[i], root).string();
        if (pic) {
            double s = std::min(1.0, (cell - 8.0) / std::max(w, h));
            cairo_save(cr);
            cairo_translate(cr, cx + (cell - w * s) / 2, cy + (cell - h * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(pic);
            for (auto [mx, my] : marks[files[i]])
                draw_mark(cr, cx + (cell - w * s) / 2 + mx * s, cy + (cell - h * s) / 2 + (h - my) * s);
        } else {
            std::fprintf(stderr, "contactsheet: cannot decode %s\n", files[i].c_str());
        }
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_set_font_size(cr, 10);
        std::string base = fs::path(name).filename().string(), dir = fs::path(name).parent_path().string();
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        cairo_move_to(cr, cx + 3, cy + cell + 11);
        cairo_show_text(cr, (dir.size() > 26 ? "..." + dir.substr(dir.size() - 23) : dir).c_str());
        cairo_move_to(cr, cx + 3, cy + cell + 24);
        cairo_show_text(cr, (base.size() > 22 ? base.substr(0, 20) + ".." : base).c_str());
        cairo_move_to(cr, cx + cell - 48, cy + cell + 24);
        cairo_show_text(cr, size.c_str());
    }
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(sheet, out.c_str());
    cairo_surface_destroy(sheet);
    cairo_debug_reset_static_data();
    FcFini();  // let leak checkers see a clean exit
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contactsheet: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("contactsheet: %zu pictures -> %s (%dx%d)\n", files.size(), out.c_str(), W, H);
    return 0;
}
