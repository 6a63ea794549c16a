// Picture recipes: each draws one manifest entry onto a transparent w x h Cairo surface.
// Grouped by module: ui (screens, buttons, dialogs), patients (figures and faces),
// tools (the doctor's tools and their panels), items (small things, critters, frames).
#pragma once
#include <cairo.h>

#include "manifest.h"

namespace assetgen {

using DrawFn = void (*)(cairo_t*, const Entry&);

// Returns the recipe for `draw`, or nullptr when the name is unknown.
DrawFn find_recipe(const std::string& draw);

// ui
void draw_scene(cairo_t*, const Entry&);
void draw_strip(cairo_t*, const Entry&);
void draw_dimmer(cairo_t*, const Entry&);
void draw_fill(cairo_t*, const Entry&);
void draw_clear(cairo_t*, const Entry&);
void draw_hitbox(cairo_t*, const Entry&);
void draw_button(cairo_t*, const Entry&);
void draw_textbtn(cairo_t*, const Entry&);
void draw_dialog(cairo_t*, const Entry&);
void draw_title(cairo_t*, const Entry&);
void draw_badge(cairo_t*, const Entry&);
void draw_pricetag(cairo_t*, const Entry&);
void draw_gamecard(cairo_t*, const Entry&);
void draw_catbtn(cairo_t*, const Entry&);
void draw_tray(cairo_t*, const Entry&);
void draw_barframe(cairo_t*, const Entry&);
void draw_barfill(cairo_t*, const Entry&);
void draw_rays(cairo_t*, const Entry&);
void draw_swatch(cairo_t*, const Entry&);
void draw_gridbg(cairo_t*, const Entry&);
void draw_softdot(cairo_t*, const Entry&);
void draw_sticker(cairo_t*, const Entry&);
void draw_wear(cairo_t*, const Entry&);
void draw_fontpage(cairo_t*, const Entry&);
// patients
void draw_body(cairo_t*, const Entry&);
void draw_head(cairo_t*, const Entry&);
void draw_whites(cairo_t*, const Entry&);
void draw_eyeballs(cairo_t*, const Entry&);
void draw_eyelids(cairo_t*, const Entry&);
void draw_lips(cairo_t*, const Entry&);
void draw_tail(cairo_t*, const Entry&);
void draw_portrait(cairo_t*, const Entry&);
void draw_story(cairo_t*, const Entry&);
void draw_doctor(cairo_t*, const Entry&);
// tools
void draw_tool(cairo_t*, const Entry&);
void draw_panel(cairo_t*, const Entry&);
// items
void draw_item(cairo_t*, const Entry&);
void draw_atlas(cairo_t*, const Entry&);
// Sammy
void draw_furtuft(cairo_t*, const Entry&);
// Luna's screens
void draw_lunabrush(cairo_t*, const Entry&);
void draw_lunateeth(cairo_t*, const Entry&);
void draw_lunagums(cairo_t*, const Entry&);
void draw_lunaglass(cairo_t*, const Entry&);
void draw_throatarch(cairo_t*, const Entry&);

// Shared by tools and panels: draws tool `name` fitted into the box (x, y, w, h).
void tool_art(cairo_t* cr, const std::string& name, const Entry& e, double x, double y, double w, double h);
// Shared by items, atlases and sticker/cards: draws shape `name` fitted into the box.
void item_art(cairo_t* cr, const std::string& name, const Entry& e, double x, double y, double w, double h);
// Shared by bodies, heads, portraits and story pictures.
void animal_portrait(cairo_t* cr, const std::string& animal, double x, double y, double w, double h, bool eyes_open);

// buddy
void draw_lion_needle(cairo_t*, const Entry&);
void draw_lion_drip_closeup(cairo_t*, const Entry&);
void draw_lion_dryer(cairo_t*, const Entry&);
void draw_lion_red_eye(cairo_t*, const Entry&);

}  // namespace assetgen
