// Animations of the module "gui_controls": one test screen per kind of control, with every part
// and track the controls bind to, driven by the control tests.
//
// A part of the resource script, run after DeclareResources of effects.as: it uses the pictures,
// layouts and helpers declared there. Its own names carry the prefix Gc.
//
// A screen root is placed at the screen centre; the tests use a 400 × 300 screen, so the root
// stands at (200, 150) and offsets below are relative to it.

// Text layouts of the fixed-width font "mono" (font 2), numbered by Layout.
int g_gcMonoLeft = -1;
int g_gcMonoCentre = -1;

// The look number i: a track of 100 ms played once.
void GcLook(CResourceReader@ r, const string &in name, int i)
{
    r.AddNamedPart(name, i * 100, i * 100 + 100, 1);
}

void GcButtonLooks(CResourceReader@ r)
{
    GcLook(r, "_up", 0);
    GcLook(r, "_over", 1);
    GcLook(r, "_leave", 2);
    GcLook(r, "_down", 3);
    GcLook(r, "_disabled", 4);
}

// Edit fields and list boxes: "_up" (played on attachment), then their own two looks.
void GcFieldLooks(CResourceReader@ r)
{
    GcLook(r, "_up", 0);
    GcLook(r, "_enabled", 1);
    GcLook(r, "_disabled", 2);
}

// A picture centred on (x, y).
void GcSprite(CResourceReader@ r, const string &in name, int image, int x, int y, int layer)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(image, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddOffset(x, y, HOLD, 0);
    r.AddLayer(layer, 0);
}

// A drawable at (x, y) hosting an animation of this module.
void GcSlot(CResourceReader@ r, const string &in name, const string &in animation, int x, int y, int layer)
{
    Slot(r, name, "gui_controls", animation, x, y, layer);
}

// A button whose picture shows the look: "_up", "_over", "_leave", "_down", "_disabled". The hit
// area is rectName (128 × 32); a badge beside it widens the part's bounding box by 48 px.
void GcButton(CResourceReader@ r, const string &in name, const string &in rectName)
{
    r.CreateAnimationData(name);
    GcButtonLooks(r);
    r.CreateSpriteObjectData(rectName);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddSpriteIDResource(IMG_BUTTON_UP, 100);
    r.AddSpriteIDResource(IMG_BUTTON_OVER, 100);
    r.AddSpriteIDResource(IMG_BUTTON_UP, 100);
    r.AddSpriteIDResource(IMG_BUTTON_DOWN, 100);
    r.AddSpriteIDResource(IMG_BUTTON_DISABLED, 100);
    r.AddLayer(1, 0);
    GcSprite(r, "_badge", IMG_CHECK, 96, 0, 1);
    Text(r, "_text", TXT_CAPTION, 0, 0, 2);
}

// A small square button (32 × 32) for slider arrows.
void GcArrow(CResourceReader@ r)
{
    r.CreateAnimationData("arrow");
    GcButtonLooks(r);
    GcSprite(r, "_button_rect", IMG_CHECK, 0, 0, 1);
    r.AddOpaque(255, HOLD, 400);
    r.AddOpaque(96, HOLD, 0);  // dimmed while "_disabled"
}

// A check box (32 × 32): the mark of the box picture shows on the "checked" looks, a grey cover
// hides it on the "unchecked" ones.
void GcCheck(CResourceReader@ r)
{
    r.CreateAnimationData("check");
    GcLook(r, "_up", 0);
    GcLook(r, "_checked", 1);
    GcLook(r, "_unchecked", 2);
    GcLook(r, "_over_checked", 3);
    GcLook(r, "_over_unchecked", 4);
    GcLook(r, "_disabled_checked", 5);
    GcLook(r, "_disabled_unchecked", 6);
    GcSprite(r, "_button_rect", IMG_CHECK, 0, 0, 1);
    GcSprite(r, "_cover", IMG_BUTTON_DISABLED, 0, 0, 2);
    r.AddZoom(25, 100, HOLD, 0);
    r.AddOpaque(0, HOLD, 200);
    r.AddOpaque(255, HOLD, 100);
    r.AddOpaque(0, HOLD, 100);
    r.AddOpaque(255, HOLD, 100);
    r.AddOpaque(0, HOLD, 100);
    r.AddOpaque(255, HOLD, 0);
    Text(r, "_text", TXT_CAPTION, 0, 30, 3);
}

// Sliders: the part's track "all" carries the cursor from the track's start to its end.
void GcSliders(CResourceReader@ r)
{
    r.CreateAnimationData("slider_cursor");
    r.AddNamedPart("all", 0, 100, 0);
    r.AddNamedPart("_idle", 100, 200, 0);
    r.AddNamedPart("_down", 200, 300, 0);
    GcSprite(r, "_knob", IMG_CHECK, 0, 0, 0);
    r.AddZoom(50, 100, HOLD, 0);  // 16 × 32

    r.CreateAnimationData("slider_progress");
    r.AddNamedPart("all", 0, 1001, 1);
    GcSprite(r, "_bar", IMG_BUTTON_OVER, 0, 0, 0);
    r.AddZoom(0, 25, LINE, 1000);
    r.AddZoom(200, 25, HOLD, 0);

    // Horizontal: the cursor runs from x = -100 to x = 100 (100 to 300 on the screen).
    r.CreateAnimationData("slider_h");
    r.AddNamedPart("all", 0, 1001, 1);
    r.AddNamedPart("_enabled", 1100, 1200, 1);
    r.AddNamedPart("_disabled", 1200, 1300, 1);
    GcSprite(r, "_button_rect", IMG_BUTTON_UP, 0, 0, 0);
    r.AddZoom(200, 100, HOLD, 0);  // 256 × 32
    r.CreateSpriteObjectData("_cursor");
    r.AddOffset(-100, 0, LINE, 1000);
    r.AddOffset(100, 0, HOLD, 0);
    r.AddLayer(2, 0);
    r.AddSubstAnimation("gui_controls", "slider_cursor");
    GcSlot(r, "_progress", "slider_progress", -100, 24, 1);

    // Vertical, for a list box: the cursor runs from y = -40 to y = 40.
    r.CreateAnimationData("slider_v");
    r.AddNamedPart("all", 0, 1001, 1);
    r.AddNamedPart("_enabled", 1100, 1200, 1);
    r.AddNamedPart("_disabled", 1200, 1300, 1);
    GcSprite(r, "_button_rect", IMG_CHECK, 0, 0, 0);
    r.AddZoom(50, 300, HOLD, 0);  // 16 × 96
    r.CreateSpriteObjectData("_cursor");
    r.AddOffset(0, -40, LINE, 1000);
    r.AddOffset(0, 40, HOLD, 0);
    r.AddLayer(2, 0);
    r.AddSubstAnimation("gui_controls", "slider_cursor");

    // Horizontal against its axis: the cursor runs from x = 100 to x = -100.
    r.CreateAnimationData("slider_reversed");
    r.AddNamedPart("all", 0, 1001, 1);
    GcSprite(r, "_button_rect", IMG_BUTTON_UP, 0, 0, 0);
    r.AddZoom(200, 100, HOLD, 0);  // 256 × 32
    r.CreateSpriteObjectData("_cursor");
    r.AddOffset(100, 0, LINE, 1000);
    r.AddOffset(-100, 0, HOLD, 0);
    r.AddLayer(2, 0);
    r.AddSubstAnimation("gui_controls", "slider_cursor");

    // Without a cursor.
    r.CreateAnimationData("slider_flat");
    r.AddNamedPart("all", 0, 1001, 1);
    GcSprite(r, "_button_rect", IMG_BUTTON_UP, 0, 0, 0);

    // A cursor that moves across the horizontal axis only.
    r.CreateAnimationData("slider_stuck");
    r.AddNamedPart("all", 0, 1001, 1);
    GcSprite(r, "_button_rect", IMG_BUTTON_UP, 0, 0, 0);
    r.CreateSpriteObjectData("_cursor");
    r.AddOffset(0, -6, LINE, 1000);
    r.AddOffset(0, 6, HOLD, 0);
    r.AddLayer(2, 0);
    r.AddSubstAnimation("gui_controls", "slider_cursor");
}

// List boxes: three rows of 32 px in a 128 × 96 box.
void GcLists(CResourceReader@ r)
{
    r.CreateAnimationData("list_row");
    r.AddNamedPart("_unselected", 0, 100, 1);
    r.AddNamedPart("_selected", 100, 200, 1);
    r.CreateSpriteObjectData("_back");
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddSpriteIDResource(IMG_BUTTON_UP, 100);
    r.AddSpriteIDResource(IMG_BUTTON_OVER, 0);
    r.AddLayer(0, 0);
    Text(r, "_text", TXT_CAPTION, 0, 0, 1);

    r.CreateAnimationData("list");
    GcFieldLooks(r);
    GcSprite(r, "_button_rect", IMG_PANEL, 0, 0, 0);
    r.AddZoom(100, 75, HOLD, 0);
    GcSlot(r, "_text_1", "list_row", 0, -32, 1);
    GcSlot(r, "_text_2", "list_row", 0, 0, 1);
    GcSlot(r, "_text_3", "list_row", 0, 32, 1);

    r.CreateAnimationData("list_norows");
    GcFieldLooks(r);
    GcSprite(r, "_button_rect", IMG_CHECK, 0, 0, 0);
}

// Edit fields in the fixed-width font: text and cursor start at x = -60 (left aligned) or at
// the centre (centred).
void GcEdits(CResourceReader@ r)
{
    r.CreateAnimationData("edit_cursor");
    r.AddNamedPart("all", 0, 600, 0);
    r.CreateSpriteObjectData("_bar");
    r.AddSpriteIDResource(IMG_CURSOR, 0);
    r.AddHotspot(0, 5000, HOLD, 0);
    r.AddLayer(0, 0);
    r.AddOpaque(255, HOLD, 300);
    r.AddOpaque(0, HOLD, 300);

    r.CreateAnimationData("edit");
    GcFieldLooks(r);
    GcSprite(r, "_button_rect", IMG_BUTTON_UP, 0, 0, 0);
    Text(r, "_text", g_gcMonoLeft, -60, 0, 1);
    GcSlot(r, "_item_cursor", "edit_cursor", -60, 0, 2);

    r.CreateAnimationData("edit_centred");
    GcFieldLooks(r);
    GcSprite(r, "_button_rect", IMG_BUTTON_UP, 0, 0, 0);
    Text(r, "_text", g_gcMonoCentre, 0, 0, 1);
    GcSlot(r, "_item_cursor", "edit_cursor", 0, 0, 2);

    r.CreateAnimationData("edit_nofont");
    GcFieldLooks(r);
    GcSprite(r, "_button_rect", IMG_BUTTON_UP, 0, 0, 0);
    GcSlot(r, "_item_cursor", "edit_cursor", -60, 0, 2);
}

void GcScreens(CResourceReader@ r)
{
    // "play" has a hit area smaller than its part, "plain" none.
    r.CreateAnimationData("buttons");
    GcSlot(r, "_item_play", "button", -40, -60, 1);
    GcSlot(r, "_item_plain", "plain", -40, 40, 1);

    // The first drawable hosts the real layout; the root's own "_item_inner" hosts nothing.
    r.CreateAnimationData("nested_layout");
    GcSlot(r, "_item_inner", "button", 0, 0, 1);
    r.CreateAnimationData("nested");
    GcSlot(r, "_layout", "nested_layout", -100, 0, 0);
    GcSprite(r, "_item_inner", IMG_CHECK, 150, 100, 0);

    r.CreateAnimationData("checks");
    GcSlot(r, "_item_sound", "check", -60, 0, 1);
    GcSlot(r, "_item_music", "check", 60, 0, 1);

    // The group "level" has three items; "gap" lacks its second one.
    r.CreateAnimationData("radios");
    GcSlot(r, "_item_level_radio_1", "check", -80, -40, 1);
    GcSlot(r, "_item_level_radio_2", "check", 0, -40, 1);
    GcSlot(r, "_item_level_radio_3", "check", 80, -40, 1);
    GcSlot(r, "_item_gap_radio_1", "check", -80, 60, 1);
    GcSlot(r, "_item_gap_radio_3", "check", 80, 60, 1);

    r.CreateAnimationData("sliders");
    GcSlot(r, "_item_volume", "slider_h", 0, 0, 1);
    GcSlot(r, "_item_volume_up", "arrow", -150, 0, 1);
    GcSlot(r, "_item_volume_down", "arrow", 150, 0, 1);
    GcSlot(r, "_item_stuck", "slider_stuck", 0, -80, 1);
    GcSlot(r, "_item_flat", "slider_flat", 0, 80, 1);
    GcSlot(r, "_item_reversed", "slider_reversed", 0, -40, 1);

    r.CreateAnimationData("lists");
    GcSlot(r, "_item_players", "list", -40, 0, 1);
    GcSlot(r, "_item_players_slider", "slider_v", 60, 0, 1);
    GcSlot(r, "_item_players_slider_up", "arrow", 60, -70, 1);
    GcSlot(r, "_item_players_slider_down", "arrow", 60, 70, 1);
    GcSlot(r, "_item_empty", "list_norows", -150, 110, 1);

    r.CreateAnimationData("edits");
    GcSlot(r, "_item_name", "edit", 0, -60, 1);
    GcSlot(r, "_item_title", "edit_centred", 0, 0, 1);
    GcSlot(r, "_item_code", "edit_nofont", 0, 60, 1);
}

void GuiControlsModule(CResourceReader@ r)
{
    g_gcMonoLeft = Layout(r, "gc_mono_left", 2, 0, 0, LEFT | MIDDLE, 0);
    g_gcMonoCentre = Layout(r, "gc_mono_centre", 2, 0, 0, CENTRE | MIDDLE, 0);

    r.CreateModule("gui_controls");
    GcButton(r, "button", "_button_rect");
    GcButton(r, "plain", "_face");
    GcArrow(r);
    GcCheck(r);
    GcSliders(r);
    GcLists(r);
    GcEdits(r);
    GcScreens(r);
}
