// Animations of the hidden-object screens: the round's host ("sort.main") with its side panel,
// light, buttons and stage picture; the pause overlay ("interface.pause") and the stage pictures
// ("interface._<stage>"); the two result screens ("sort_congratulation.main", "sort_fail.main");
// the house plans of stages 1 and 2 ("progress_map.main_1", "progress_map.main_2") with their
// piggy bank, rooms, yard, stars, markers and the rooms' entering transitions, and the level
// badges ("_bt_ok", "_bt_counter", "_bt_helpers" of "plan_parts").
//
// A part of the resource script: SortScreensModule(r) runs after sort_interface.as, whose
// pictures, layouts and helpers (So*) it uses, after screens_parts.as (Sc*) and after
// decorplan.as, whose pictures and lines (g_dp*, DpLine) draw the plans. Names carry the
// prefix Ss. Functions that pass string literals take an even number of 4-byte argument words (a
// handle or a reference is two, an int one), as the script engine keeps string temporaries
// aligned to 4 bytes only.
//
// Positions are those of an 800 x 600 screen; roots stand at its centre, so offsets are relative
// to (400, 300).

const int SS_LAYER_LIGHT = 900;     // over the room, under the panel
const int SS_LAYER_BUTTON = 1050;   // the panel's buttons
const int SS_LAYER_PAUSE = 8000;    // the pause overlay over everything of the round
const int SS_LAYER_CURTAIN = 9000;  // the fade of the screen's tracks

// The screen's tracks: "_show" (0..300), "_idle" (300..1300, looped), "_hide" (1300..1600) and
// the first show "_show1" (1600..2400).
void SsTracks(CResourceReader@ r)
{
    ScreenTracks(r, 300, 1000, 300);
    r.AddNamedPart("_show1", 1600, 2400, 1);
}

// The rounds' curtain: the screen fades in from black on its first show ("_show1") only. A round
// hides before the pause or a menu opens over it in its scene and shows again on return, so a
// curtain on "_hide" and "_show" would leave black under them and flash it on the way back.
void SsCurtain(CResourceReader@ r)
{
    r.CreateSpriteObjectData("_curtain");
    r.AddSpriteIDResource(IMG_BACKGROUND, 0);
    r.AddHotspot(0, 0, HOLD, 0);
    r.AddOffset(-400, -300, HOLD, 0);
    r.AddZoom(320, 240, HOLD, 0);
    r.AddLayer(SS_LAYER_CURTAIN, 0);
    r.AddColor(255, 0, 0, 0, HOLD, 0);
    r.AddBlendMode(2, 0);
    r.AddOpaque(0, HOLD, 1600);
    r.AddOpaque(255, LINE, 800);
    r.AddOpaque(0, HOLD, 0);
}

// A push button of the panel, 77 x 32 px: the images of effects.as at 60 % width, one 100 ms
// track per state; "_flash" and "_found_item" (the hint button's) pulse the button.
void SsButtonLook(CResourceReader@ r, const string &in name, int withColor, int unused)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("_up", 0, 100, 1);
    r.AddNamedPart("_over", 100, 200, 1);
    r.AddNamedPart("_leave", 200, 300, 1);
    r.AddNamedPart("_down", 300, 400, 1);
    r.AddNamedPart("_disabled", 400, 500, 1);
    r.AddNamedPart("_flash", 500, 900, 1);
    r.AddNamedPart("_found_item", 900, 1300, 1);
    r.CreateSpriteObjectData("_button_rect");
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddSpriteIDResource(IMG_BUTTON_UP, 100);
    r.AddSpriteIDResource(IMG_BUTTON_OVER, 100);
    r.AddSpriteIDResource(IMG_BUTTON_UP, 100);
    r.AddSpriteIDResource(IMG_BUTTON_DOWN, 100);
    r.AddSpriteIDResource(IMG_BUTTON_DISABLED, 100);
    r.AddSpriteIDResource(IMG_BUTTON_OVER, 800);
    r.AddSpriteIDResource(IMG_BUTTON_UP, 0);
    r.AddZoom(60, 100, HOLD, 500);
    r.AddZoom(60, 100, LINE, 200);
    r.AddZoom(75, 125, LINE, 200);
    r.AddZoom(60, 100, LINE, 200);
    r.AddZoom(75, 125, LINE, 200);
    r.AddZoom(60, 100, HOLD, 0);
    r.AddLayer(1, 0);
    if (withColor != 0) {
        // The hint button's tinted coin; the screen sets its colour.
        SoSprite(r, "_color", SO_IMG_COIN, SO_CENTRE, SO_CENTRE, -24, 0, 2);
        r.AddBlendMode(2, 0);
        Text(r, "_text", TXT_CAPTION, 12, 0, 3);
    } else {
        Text(r, "_text", TXT_CAPTION, 0, 0, 3);
    }
}

// The stage picture's button: the ribbon with its caption; its fourth drawable takes the
// picture of the stage ("interface._<stage>").
void SsThemeButton(CResourceReader@ r)
{
    r.CreateAnimationData("theme_button");
    r.AddNamedPart("_up", 0, 100, 1);
    r.AddNamedPart("_over", 100, 200, 1);
    r.AddNamedPart("_leave", 200, 300, 1);
    r.AddNamedPart("_down", 300, 400, 1);
    r.AddNamedPart("_disabled", 400, 500, 1);
    SoSprite(r, "_button_rect", SO_IMG_RIBBON, SO_CENTRE, SO_CENTRE, 0, 0, 1);
    Text(r, "_text", TXT_CAPTION, 10, 0, 3);
    SoSprite(r, "_mark", SO_IMG_THEME, SO_CENTRE, SO_CENTRE, 70, 0, 2);
    Slot(r, "_stage", "interface", "_0", -70, 0, 4);
}

// The host of a hidden-object level. Drawable 0 is the side panel (x 0..220), which bounds the
// room's play area; the panel's figures and helper rows are those of "interface.sort_panel".
void SsSortScreen(CResourceReader@ r)
{
    r.CreateModule("sort");
    SsButtonLook(r, "panel_button", 0, 0);
    SsButtonLook(r, "hint_button", 1, 0);
    SsThemeButton(r);

    r.CreateAnimationData("main");
    SsTracks(r);
    SoSprite(r, "_panel", SO_IMG_PANEL, 0, 0, -400, -300, SO_LAYER_PANEL);
    Slot(r, "_item_money", "interface", "sort_money", -290, -240, SO_LAYER_PANEL + 10);
    Slot(r, "_item_max_money", "interface", "sort_goal", -290, -200, SO_LAYER_PANEL + 10);
    Slot(r, "_item_time", "interface", "sort_clock", -290, -160, SO_LAYER_PANEL + 10);
    SoSprite(r, "_arrow_theme", SO_IMG_THEME, SO_CENTRE, SO_CENTRE, -240, -275, SO_LAYER_PANEL + 10);
    SoText(r, "_helper_text_1", SO_TXT_LEFT, -380, 120, SO_LAYER_PANEL + 10, 70, 45, 25);
    SoText(r, "_helper_text_2", SO_TXT_LEFT, -380, 150, SO_LAYER_PANEL + 10, 70, 45, 25);
    SoText(r, "_helper_text_3", SO_TXT_LEFT, -380, 180, SO_LAYER_PANEL + 10, 70, 45, 25);
    Slot(r, "_item_theme", "sort", "theme_button", -290, -275, SS_LAYER_BUTTON);
    Slot(r, "_item_hint", "sort", "hint_button", -345, 225, SS_LAYER_BUTTON);
    Slot(r, "_item_show_box", "sort", "panel_button", -235, 225, SS_LAYER_BUTTON);
    Slot(r, "_item_menu", "sort", "panel_button", -345, 265, SS_LAYER_BUTTON);
    Slot(r, "_item_pause", "sort", "panel_button", -235, 265, SS_LAYER_BUTTON);

    // The room lies in the dark until the light comes on.
    r.CreateSpriteObjectData("_light");
    r.AddSpriteIDResource(IMG_BACKGROUND, 0);
    r.AddHotspot(0, 0, HOLD, 0);
    r.AddOffset(-180, -300, HOLD, 0);
    r.AddZoom(227, 235, HOLD, 0);
    r.AddLayer(SS_LAYER_LIGHT, 0);
    r.AddColor(200, 0, 0, 20, HOLD, 0);
    r.AddBlendMode(2, 0);

    SsCurtain(r);
}

// The overlay of the focus-loss picture and the stage pictures, in the module of the round's
// interface.
void SsInterface(CResourceReader@ r)
{
    r.CreateModule("interface");

    r.CreateAnimationData("pause");
    r.AddNamedPart("all", 0, 100, 0);
    ScPicture(r, "_panel", IMG_PANEL, 0, 0, 300, 120, SS_LAYER_PAUSE);
    r.AddColor(255, 40, 60, 160, HOLD, 0);
    r.AddBlendMode(2, 0);
    ScPanelText(r, "_title", g_sdPause, 0, 0, SS_LAYER_PAUSE + 1);

    r.CreateAnimationData("_0");
    r.AddNamedPart("all", 0, 100, 0);

    r.CreateAnimationData("_1");
    r.AddNamedPart("all", 0, 100, 0);
    SoSprite(r, "_picture", SO_IMG_THEME, SO_CENTRE, SO_CENTRE, 0, 0, 0);
    r.AddZoom(200, 200, HOLD, 0);

    r.CreateAnimationData("_2");
    r.AddNamedPart("all", 0, 100, 0);
    SoSprite(r, "_picture", SO_IMG_THEME, SO_CENTRE, SO_CENTRE, 0, 0, 0);
    r.AddZoom(200, 200, HOLD, 0);
    r.AddColor(255, 200, 170, 255, HOLD, 0);
}

// A text of a result card, centred on (x, y), in dark brown (the colour tints the text).
void SsCardText(CResourceReader@ r, const string &in name, int layout, int x, int y, int layer)
{
    r.CreateTextSpriteObjectData(name);
    r.AddTextSpriteIDResource(layout, 0);
    r.AddOffset(x, y, HOLD, 0);
    r.AddLayer(layer, 0);
    r.AddColor(255, 90, 50, 20, HOLD, 0);
    r.AddBlendMode(2, 0);
}

// A result screen: drawable 0 hosts the counters; the background fades with the tracks.
void SsResultScreen(CResourceReader@ r, const string &in module, int withMessage, int unused)
{
    r.CreateModule(module);

    // The counters: "_show" once, then one track per counter, played when it lands.
    r.CreateAnimationData("counters");
    r.AddNamedPart("_show", 0, 300, 1);
    r.AddNamedPart("_text_item_collected", 300, 400, 1);
    r.AddNamedPart("_text_price", 400, 500, 1);
    r.AddNamedPart("_text_time", 500, 600, 1);
    ScPicture(r, "_card", IMG_PANEL, 0, 0, 300, 350, 10);
    // The room's name once: the code writes it into both texts, the second is the first's shadow.
    SsCardText(r, "_text_room", TXT_TITLE, 0, -190, 12);
    ScPanelShadow(r, "_text_room2", TXT_TITLE, 0, -190, 11);
    SoSprite(r, "_icon_items", SO_IMG_GOAL, SO_CENTRE, SO_CENTRE, -60, -80, 11);
    SsCardText(r, "_text_item_collected", TXT_CAPTION, 20, -80, 11);
    SoSprite(r, "_icon_money", SO_IMG_COIN, SO_CENTRE, SO_CENTRE, -60, -30, 11);
    SsCardText(r, "_text_price", TXT_CAPTION, 20, -30, 11);
    SoSprite(r, "_icon_time", SO_IMG_CLOCK, SO_CENTRE, SO_CENTRE, -60, 20, 11);
    SsCardText(r, "_text_time", TXT_CAPTION, 20, 20, 11);
    if (withMessage != 0) {
        SsCardText(r, "_text_message", TXT_CAPTION, 1, 81, 11);
        SsCardText(r, "_text_message2", TXT_CAPTION, 0, 80, 12);
    }

    r.CreateAnimationData("main");
    ScreenTracks(r, 300, 1000, 300);
    Slot(r, "_counters", module, "counters", 0, 0, 10);
    ScBackground(r);
    ScFade(r, 300, 1000, 300);
    Slot(r, "_item_continue", "menu", "button", 0, 200, 20);
}

// A room's look: its picture, which lights up under the pointer, with its name above it when
// named (the hidden-object rooms' names are the plan's own, which stay when a room is finished).
void SsRoomLook(CResourceReader@ r, const string &in name, int image, int named)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("_up", 0, 100, 1);
    r.AddNamedPart("_over", 100, 200, 1);
    r.AddNamedPart("_leave", 200, 300, 1);
    r.AddNamedPart("_down", 300, 400, 1);
    r.AddNamedPart("_disabled", 400, 500, 1);
    ScPicture(r, "_button_rect", image, 0, 0, 100, 100, 1);
    r.AddColor(255, 215, 215, 215, HOLD, 100);
    r.AddColor(255, 255, 255, 255, HOLD, 300);
    r.AddColor(255, 110, 110, 110, HOLD, 0);
    r.AddBlendMode(2, 0);
    if (named != 0) Text(r, "_text", TXT_CAPTION, 0, -50, 2);
}

// The decoration plan's marker frame round a room at (x, y), pulsing.
void SsMarker(CResourceReader@ r, int x, int y, int layer)
{
    ScPicture(r, "_mark", g_dpImgMarker, x, y, 110, 110, layer);
    r.AddOpaque(255, LINE, 400);
    r.AddOpaque(120, LINE, 400);
    r.AddOpaque(255, HOLD, 0);
}

// The names on the plans: the decoration rooms' beside their stars, the plans' own rooms' above
// them. Font 0 (DejaVu Sans 16 px); the texts are positions 36..47 of text/texts.txt.
int g_ssTxtGarage = -1;
int g_ssTxtAttic = -1;
int g_ssTxtStarsRoom = -1;  // the first of ten, one for each decoration room in order

void SsDeclare(CResourceReader@ r)
{
    g_ssTxtStarsRoom = Layout(r, "ss_stars_room_1", 0, 0, 0, LEFT | MIDDLE, 36);
    Layout(r, "ss_stars_room_2", 0, 0, 0, LEFT | MIDDLE, 37);
    Layout(r, "ss_stars_room_3", 0, 0, 0, LEFT | MIDDLE, 38);
    Layout(r, "ss_stars_room_4", 0, 0, 0, LEFT | MIDDLE, 39);
    Layout(r, "ss_stars_room_5", 0, 0, 0, LEFT | MIDDLE, 40);
    Layout(r, "ss_stars_room_6", 0, 0, 0, LEFT | MIDDLE, 41);
    Layout(r, "ss_stars_room_7", 0, 0, 0, LEFT | MIDDLE, 42);
    Layout(r, "ss_stars_room_8", 0, 0, 0, LEFT | MIDDLE, 43);
    Layout(r, "ss_stars_room_9", 0, 0, 0, LEFT | MIDDLE, 44);
    Layout(r, "ss_stars_room_10", 0, 0, 0, LEFT | MIDDLE, 45);
    g_ssTxtGarage = Layout(r, "ss_garage", 0, 0, 0, CENTRE | MIDDLE, 46);
    g_ssTxtAttic = Layout(r, "ss_attic", 0, 0, 0, CENTRE | MIDDLE, 47);
}

// A part of a row of stars: hidden while the room has no rating ("rating_0").
void SsRatedOnly(CResourceReader@ r)
{
    r.AddOpaque(0, HOLD, 100);
    r.AddOpaque(255, HOLD, 0);
}

// A star of a row, 16 px, at x: empty until the rating reaches it.
void SsStar(CResourceReader@ r, const string &in name, int x, int star)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(g_dpImgStarEmpty, star * 100);
    r.AddSpriteIDResource(g_dpImgStar, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddOffset(x, 0, HOLD, 0);
    r.AddZoom(80, 80, HOLD, 0);
    r.AddLayer(5, 0);
    SsRatedOnly(r);
}

// A decoration room's row: its name from the left, its five stars at the right, the decoration
// plan's stars filled as far as the rating; nothing while the room has none.
void SsStarsLook(CResourceReader@ r, const string &in name, int layout, int unused)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("rating_0", 0, 100, 1);
    r.AddNamedPart("all", 0, 100, 1);
    r.AddNamedPart("rating_1", 100, 200, 1);
    r.AddNamedPart("rating_2", 200, 300, 1);
    r.AddNamedPart("rating_3", 300, 400, 1);
    r.AddNamedPart("rating_4", 400, 500, 1);
    r.AddNamedPart("rating_5", 500, 600, 1);
    Text(r, "_name", layout, 0, 0, 5);
    SsRatedOnly(r);
    SsStar(r, "_star_1", 159, 1);
    SsStar(r, "_star_2", 175, 2);
    SsStar(r, "_star_3", 191, 3);
    SsStar(r, "_star_4", 207, 4);
    SsStar(r, "_star_5", 223, 5);
}

// The looks of the plan: room and photo buttons, markers, stars and the level badges. The
// pictures are the decoration plan's (decorplan.as runs first).
void SsPlanParts(CResourceReader@ r)
{
    r.CreateModule("plan_parts");

    // A room of the plan, drawn as the decoration plan draws its rooms (96 x 72): it lights up
    // under the pointer. The yard's name stands above it.
    SsRoomLook(r, "room", g_dpImgRoom, 0);
    SsRoomLook(r, "yard", g_dpImgYard, 1);

    // The room's photo beside it.
    r.CreateAnimationData("photo");
    r.AddNamedPart("_up", 0, 100, 1);
    r.AddNamedPart("_over", 100, 200, 1);
    r.AddNamedPart("_leave", 200, 300, 1);
    r.AddNamedPart("_down", 300, 400, 1);
    r.AddNamedPart("_disabled", 400, 500, 1);
    ScPicture(r, "_button_rect", g_dpImgPhoto, 0, 0, 100, 100, 1);

    // The mark of a room that can be played: the decoration plan's glowing frame, pulsing.
    r.CreateAnimationData("play_marker");
    r.AddNamedPart("all", 0, 800, 0);
    SsMarker(r, 0, 0, 3);

    // The decoration rooms' rows of stars, one look for each room's name.
    SsStarsLook(r, "stars_1", g_ssTxtStarsRoom, 0);
    SsStarsLook(r, "stars_2", g_ssTxtStarsRoom + 1, 0);
    SsStarsLook(r, "stars_3", g_ssTxtStarsRoom + 2, 0);
    SsStarsLook(r, "stars_4", g_ssTxtStarsRoom + 3, 0);
    SsStarsLook(r, "stars_5", g_ssTxtStarsRoom + 4, 0);
    SsStarsLook(r, "stars_6", g_ssTxtStarsRoom + 5, 0);
    SsStarsLook(r, "stars_7", g_ssTxtStarsRoom + 6, 0);
    SsStarsLook(r, "stars_8", g_ssTxtStarsRoom + 7, 0);
    SsStarsLook(r, "stars_9", g_ssTxtStarsRoom + 8, 0);
    SsStarsLook(r, "stars_10", g_ssTxtStarsRoom + 9, 0);

    // The badges of a level: done, items found, helpers found. A finished room is locked and
    // its button gone: the badge, which stands 30 px right of and below the room's centre, keeps
    // the room's picture where it was, as it looked, and the mark of a finished room pops in on
    // its lower right.
    r.CreateAnimationData("_bt_ok");
    r.AddNamedPart("_over", 0, 300, 1);
    ScPicture(r, "_room", g_dpImgRoom, -30, -30, 100, 100, 10);
    r.AddColor(255, 215, 215, 215, HOLD, 0);
    r.AddBlendMode(2, 0);
    r.CreateSpriteObjectData("_badge");
    r.AddSpriteIDResource(g_dpImgDone, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddOffset(0, -6, HOLD, 0);
    r.AddZoom(0, 0, LINE, 200);
    r.AddZoom(125, 125, LINE, 100);
    r.AddZoom(100, 100, HOLD, 0);
    r.AddLayer(30, 0);

    r.CreateAnimationData("_bt_counter");
    r.AddNamedPart("_over", 0, 300, 1);
    SoSprite(r, "_badge", SO_IMG_RED, SO_CENTRE, SO_CENTRE, 0, 0, 30);
    r.AddZoom(150, 150, HOLD, 0);
    SoText(r, "_item_text", SO_TXT_FIGURE, 0, 30, 31, 255, 250, 230);

    r.CreateAnimationData("_bt_helpers");
    r.AddNamedPart("_over", 0, 300, 1);
    SoSprite(r, "_badge", SO_IMG_GOAL, SO_CENTRE, SO_CENTRE, 0, 0, 30);
    r.AddZoom(150, 150, HOLD, 0);
    SoText(r, "_item_text", SO_TXT_FIGURE, 0, 30, 31, 255, 250, 230);
}

// A room of the plan with its photo and play marker at (x, y), its name above it, clear of the
// level's badge on its lower right.
void SsRoom(CResourceReader@ r, const string &in button, const string &in photo, const string &in marker, int x,
            int y, int nameLayout, int unused)
{
    Slot(r, button, "plan_parts", "room", x, y, 10);
    Slot(r, photo, "plan_parts", "photo", x + 90, y - 40, 11);
    Slot(r, marker, "plan_parts", "play_marker", x, y, 12);
    Text(r, "_name", nameLayout, x, y - 50, 13);
}

// The outline of the house on the house plans, in the decoration plan's pale lines: the ground
// floor with the garage, the attic storey above it under the roof, the ground running on to the
// yard at the right. The lines pass between the rooms and the names above them.
void SsHouse(CResourceReader@ r)
{
    DpLine(r, "_wall_left", -240, -12, 4, 226, 0, 0);
    DpLine(r, "_wall_right", 140, -12, 4, 226, 0, 0);
    DpLine(r, "_floor", -50, -16, 384, 4, 0, 0);
    DpLine(r, "_ground", 0, 100, 780, 4, 0, 0);
    DpLine(r, "_eaves", -50, -125, 404, 4, 0, 0);
    DpLine(r, "_roof_left", -155, -190, 250, 4, -32, 0);
    DpLine(r, "_roof_right", 55, -190, 250, 4, 32, 0);
}

// The plan of a stage: its one hidden-object room at (x, y) and the yard (room 15) beside the
// house, drawn as the decoration plan is drawn: the house's lines on a blueprint.
void SsStagePlan(CResourceReader@ r, const string &in name, const string &in button, const string &in photo,
                 const string &in marker, int x, int y, int nameLayout, int unused)
{
    r.CreateAnimationData(name);
    ScreenTracks(r, 300, 1000, 300);
    ScPicture(r, "_blueprint", IMG_BACKGROUND, 0, 0, 320, 240, 0);
    r.AddColor(255, 70, 110, 200, HOLD, 0);
    r.AddBlendMode(2, 0);
    ScFade(r, 300, 1000, 300);
    SsHouse(r);
    SsRoom(r, button, photo, marker, x, y, nameLayout, 0);
    Slot(r, "_item_room_15", "plan_parts", "yard", 200, 50, 10);
    Slot(r, "_item_pig", "progress_map", "pig", 280, -250, 10);
    Slot(r, "_item_menu", "menu", "button", -300, 260, 10);
    Slot(r, "_item_pause", "menu", "button", 300, 260, 10);
}

// Entering a room: its picture grows from (x, y) over the plan to the whole screen.
void SsRoomTransition(CResourceReader@ r, const string &in name, int x, int y)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("all", 0, 600, 1);
    ScPicture(r, "_room", g_dpImgRoom, x, y, 100, 100, 40);
    r.AddOffset(x, y, LINE, 600);
    r.AddOffset(0, 0, HOLD, 0);
    r.AddZoom(100, 100, LINE, 600);
    r.AddZoom(834, 834, HOLD, 0);
}

// The plans of stage 1 (the garage, room 11) and stage 2 (the attic, room 13).
void SsPlan(CResourceReader@ r)
{
    r.CreateModule("progress_map");

    r.CreateAnimationData("pig_money");
    r.AddNamedPart("all", 0, 100, 0);
    SoFigure(r, 0, 0, 2);

    r.CreateAnimationData("pig");
    r.AddNamedPart("all", 0, 100, 0);
    SoSprite(r, "_pig", SO_IMG_COIN, SO_CENTRE, SO_CENTRE, -50, 0, 1);
    r.AddZoom(200, 200, HOLD, 0);
    Slot(r, "_item_money", "progress_map", "pig_money", 10, 0, 2);

    SsStagePlan(r, "main_1", "_item_room_11", "_item_room_11_foto", "_item_room_11_play", -150, 50,
                g_ssTxtGarage, 0);
    SsStagePlan(r, "main_2", "_item_room_13", "_item_room_13_foto", "_item_room_13_play", -150, -60,
                g_ssTxtAttic, 0);

    // The yard opens with a flash and keeps its marker.
    r.CreateAnimationData("yard");
    r.AddNamedPart("all", 0, 600, 1);
    SoSprite(r, "_flash", SO_IMG_HOLE, SO_CENTRE, SO_CENTRE, 200, 50, 20);
    r.AddZoom(0, 0, LINE, 600);
    r.AddZoom(300, 300, HOLD, 0);
    r.AddOpaque(255, LINE, 600);
    r.AddOpaque(0, HOLD, 0);

    // The yard's marker, over the plan's yard.
    r.CreateAnimationData("play_marker");
    r.AddNamedPart("all", 0, 800, 0);
    SsMarker(r, 200, 50, 21);

    // The house's outline alone, for the flight over the house (screens_pages.as).
    r.CreateAnimationData("house");
    r.AddNamedPart("all", 0, 100, 0);
    SsHouse(r);

    // The stars of the ten decoration rooms, a row for each room decorated, under the piggy bank
    // beside the house (x 558..790, y 95..266).
    r.CreateAnimationData("sort_stars");
    r.AddNamedPart("all", 0, 100, 0);
    Slot(r, "_item_room_stars_1", "plan_parts", "stars_1", 158, -205, 5);
    Slot(r, "_item_room_stars_2", "plan_parts", "stars_2", 158, -186, 5);
    Slot(r, "_item_room_stars_3", "plan_parts", "stars_3", 158, -167, 5);
    Slot(r, "_item_room_stars_4", "plan_parts", "stars_4", 158, -148, 5);
    Slot(r, "_item_room_stars_5", "plan_parts", "stars_5", 158, -129, 5);
    Slot(r, "_item_room_stars_6", "plan_parts", "stars_6", 158, -110, 5);
    Slot(r, "_item_room_stars_7", "plan_parts", "stars_7", 158, -91, 5);
    Slot(r, "_item_room_stars_8", "plan_parts", "stars_8", 158, -72, 5);
    Slot(r, "_item_room_stars_9", "plan_parts", "stars_9", 158, -53, 5);
    Slot(r, "_item_room_stars_10", "plan_parts", "stars_10", 158, -34, 5);

    SsRoomTransition(r, "garage_transition_1", -150, 50);
    SsRoomTransition(r, "attic_transition_2", -150, -60);
}

void SortScreensModule(CResourceReader@ r)
{
    SsDeclare(r);
    SsSortScreen(r);
    SsInterface(r);
    SsResultScreen(r, "sort_congratulation", 1, 0);
    SsResultScreen(r, "sort_fail", 0, 0);
    SsPlanParts(r);
    SsPlan(r);
}
