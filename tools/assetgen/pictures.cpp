// Recipe table: maps the manifest's draw names to picture recipes.
#include "pictures.h"

#include "draw_lola.h"
#include "draw_stage.h"

#include <map>

namespace assetgen {

// Looks up the drawing function for a recipe name taken from the manifest. The match is exact and
// case-sensitive, and the function returned is later called with a Cairo context and the entry. An
// unknown name gives a null pointer instead of an error, so the caller has to test the result
// before calling it. A new recipe becomes usable in the manifest once it has a row in this table.
DrawFn find_recipe(const std::string& draw) {
    // Built on the first call and const from then on. C++ guarantees that the initialisation runs
    // once even when several worker threads arrive together, and later lookups only read, so no
    // lock is needed.
    static const std::map<std::string, DrawFn> table = {
        {"scene", draw_scene},
        {"strip", draw_strip},
        {"dimmer", draw_dimmer},
        {"fill", draw_fill},
        {"clear", draw_clear},
        {"hitbox", draw_hitbox},
        {"button", draw_button},
        {"textbtn", draw_textbtn},
        {"dialog", draw_dialog},
        {"title", draw_title},
        {"badge", draw_badge},
        {"pricetag", draw_pricetag},
        {"gamecard", draw_gamecard},
        {"catbtn", draw_catbtn},
        {"tray", draw_tray},
        {"barframe", draw_barframe},
        {"barfill", draw_barfill},
        {"rays", draw_rays},
        {"swatch", draw_swatch},
        {"gridbg", draw_gridbg},
        {"softdot", draw_softdot},
        {"sticker", draw_sticker},
        {"wear", draw_wear},
        {"fontpage", draw_fontpage},
        {"body", draw_body},
        {"head", draw_head},
        {"whites", draw_whites},
        {"eyeballs", draw_eyeballs},
        {"eyelids", draw_eyelids},
        {"lips", draw_lips},
        {"tail", draw_tail},
        {"portrait", draw_portrait},
        {"story", draw_story},
        {"doctor", draw_doctor},
        {"tool", draw_tool},
        {"panel", draw_panel},
        {"item", draw_item},
        {"atlas", draw_atlas},
        {"lolaatlas", draw_lola_atlas},
        {"furtuft", draw_furtuft},
        // Luna's screens
        {"lunabrush", draw_lunabrush},
        {"lunateeth", draw_lunateeth},
        {"lunagums", draw_lunagums},
        {"lunaglass", draw_lunaglass},
        {"throatarch", draw_throatarch},
        {"lionneedle", draw_lion_needle},
        {"liondripcloseup", draw_lion_drip_closeup},
        {"liondryer", draw_lion_dryer},
        {"lionredeye", draw_lion_red_eye},
        // the stage close-ups
        {"xrayfilm", draw_xray_film},
        {"furarm", draw_furarm},
        {"bonepiece", draw_bonepiece},
        {"bonegaps", draw_bonegaps},
        {"wrapstrip", draw_wrapstrip},
        {"dish", draw_dish},
        {"armwrap", draw_armwrap},
        {"maneview", draw_maneview},
        {"manelocks", draw_manelocks},
    };
    // The key need not resemble the function's name: "lionneedle" finds draw_lion_needle, for
    // example.
    auto it = table.find(draw);
    return it == table.end() ? nullptr : it->second;
}

}  // namespace assetgen
