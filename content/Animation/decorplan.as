// Animations of the decoration plan: the plan of the house ("progress_map.main_decor") and its end
// form from the last stage on ("progress_map.main_decor_end"), each with its ten rooms, their
// locks ("lock_unlock": "lock", "open", "unlock", "open_new") and stars ("rating_0".."rating_5"),
// the piggy bank, "next", "menu" and "pause"; the markers under the pointer
// ("progress_map.room_<n>_play") and the choice of the basement's room
// ("progress_map.basement_3way"). The looks are in the module "decorplan_parts".
//
// A part of the resource script: DecorplanModule(r) runs after DeclareResources of effects.as and
// uses its pictures, layouts and helpers, and the helpers of screens_parts.as (Sc*), which hold no
// state. Names carry the prefix Dp. Functions that pass string literals take an even number of
// 4-byte argument words (a handle or a reference is two, an int one), and no string is built.
//
// Positions are those of an 800 x 600 screen; roots stand at its centre, so offsets are relative
// to (400, 300). The plan lies in the screens' band of layers, the choice in the dialogs' band.

const int DP_LAYER_ROOM = 10;
const int DP_LAYER_LOCK = 20;
const int DP_LAYER_MARKER = 30;
const int DP_LAYER_BUTTON = 40;
const int DP_LAYER_CHOICE = 20000;

int g_dpImgRoom = -1;
int g_dpImgCover = -1;
int g_dpImgLockBody = -1;
int g_dpImgShackle = -1;
int g_dpImgStar = -1;
int g_dpImgStarEmpty = -1;
int g_dpImgNew = -1;
int g_dpImgWhite = -1;
int g_dpImgMarker = -1;
int g_dpImgGames = -1;
int g_dpImgWorkshop = -1;
int g_dpImgCinema = -1;
int g_dpImgYard = -1;   // the house plans' yard and room photos (sort_screens.as)
int g_dpImgPhoto = -1;
int g_dpImgDone = -1;   // the mark of a finished room on the house plans
int g_dpTxtHint = -1;  // the room names under the pointer; empty until then
int g_dpTxtEnd = -1;   // the sample's end on its last plan

const int DP_TEXT_SAMPLE_END = 35;  // position in text/texts.txt

void DpDeclare(CResourceReader@ r)
{
    g_dpImgRoom = Image(r, "dp_room", TEX_DECORPLAN, 0, 0, 96, 72);
    g_dpImgCover = Image(r, "dp_cover", TEX_DECORPLAN, 96, 0, 96, 72);
    g_dpImgLockBody = Image(r, "dp_lock_body", TEX_DECORPLAN, 192, 20, 32, 24);
    g_dpImgShackle = Image(r, "dp_shackle", TEX_DECORPLAN, 224, 0, 24, 20);
    g_dpImgStar = Image(r, "dp_star", TEX_DECORPLAN, 0, 72, 20, 20);
    g_dpImgStarEmpty = Image(r, "dp_star_empty", TEX_DECORPLAN, 20, 72, 20, 20);
    g_dpImgNew = Image(r, "dp_new", TEX_DECORPLAN, 40, 72, 24, 24);
    g_dpImgWhite = Image(r, "dp_white", TEX_DECORPLAN, 64, 72, 8, 8);
    g_dpImgMarker = Image(r, "dp_marker", TEX_DECORPLAN, 96, 72, 96, 72);
    g_dpImgGames = Image(r, "dp_games", TEX_DECORPLAN, 0, 160, 80, 60);
    g_dpImgWorkshop = Image(r, "dp_workshop", TEX_DECORPLAN, 80, 160, 80, 60);
    g_dpImgCinema = Image(r, "dp_cinema", TEX_DECORPLAN, 160, 160, 80, 60);
    g_dpImgYard = Image(r, "dp_yard", TEX_DECORPLAN, 0, 98, 92, 60);
    g_dpImgPhoto = Image(r, "dp_photo", TEX_DECORPLAN, 200, 100, 40, 40);
    g_dpImgDone = Image(r, "dp_done", TEX_DECORPLAN, 200, 56, 32, 32);
    // Font 0; no default text (-1), so the line stays empty until a room is under the pointer.
    g_dpTxtHint = Layout(r, "dp_hint", 0, 0, 0, CENTRE | MIDDLE, -1);
    g_dpTxtEnd = Layout(r, "dp_sample_end", 0, 0, 4, CENTRE | MIDDLE, DP_TEXT_SAMPLE_END);
}

// The five 100 ms looks of a button.
void DpButtonTracks(CResourceReader@ r)
{
    r.AddNamedPart("_up", 0, 100, 1);
    r.AddNamedPart("_over", 100, 200, 1);
    r.AddNamedPart("_leave", 200, 300, 1);
    r.AddNamedPart("_down", 300, 400, 1);
    r.AddNamedPart("_disabled", 400, 500, 1);
}

// The picture of a button brightens under the pointer and darkens while pressed.
void DpButtonColours(CResourceReader@ r)
{
    r.AddColor(255, 215, 215, 215, HOLD, 100);
    r.AddColor(255, 255, 255, 255, HOLD, 100);
    r.AddColor(255, 215, 215, 215, HOLD, 100);
    r.AddColor(255, 170, 170, 170, HOLD, 100);
    r.AddColor(255, 110, 110, 110, HOLD, 0);
    r.AddBlendMode(2, 0);
}

// A line of the house drawn with the white square, centred on (x, y), w x h px, in pale blue.
void DpLine(CResourceReader@ r, const string &in name, int x, int y, int w, int h, int angle, int unused)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(g_dpImgWhite, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddOffset(x, y, HOLD, 0);
    r.AddZoom(w * 100 / 8, h * 100 / 8, HOLD, 0);
    r.AddRotate(angle, HOLD, 0);
    r.AddLayer(5, 0);
    r.AddColor(255, 200, 220, 255, HOLD, 0);
    r.AddBlendMode(2, 0);
}

// A star of the rating row: empty until the rating reaches it.
void DpStar(CResourceReader@ r, const string &in name, int x, int star)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(g_dpImgStarEmpty, star * 100);
    r.AddSpriteIDResource(g_dpImgStar, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddOffset(x, 50, HOLD, 0);
    r.AddLayer(2, 0);
}

void DpParts(CResourceReader@ r)
{
    r.CreateModule("decorplan_parts");

    // A room of the plan, 96 x 72.
    r.CreateAnimationData("room");
    DpButtonTracks(r);
    ScPicture(r, "_button_rect", g_dpImgRoom, 0, 0, 100, 100, 1);
    DpButtonColours(r);

    // A room's lock: the slate cover and the padlock while locked; "open" lifts the shackle and
    // fades both out; "open_new" shows the badge of a room not visited yet.
    r.CreateAnimationData("lock_unlock");
    r.AddNamedPart("lock", 0, 100, 1);
    r.AddNamedPart("all", 0, 100, 1);  // a substituted animation starts on "all": locked
    r.AddNamedPart("open", 100, 1000, 1);
    r.AddNamedPart("unlock", 1000, 1100, 1);
    r.AddNamedPart("open_new", 1100, 1200, 1);
    ScPicture(r, "_cover", g_dpImgCover, 0, 0, 100, 100, 1);
    r.AddOpaque(255, HOLD, 400);
    r.AddOpaque(255, LINE, 600);
    r.AddOpaque(0, HOLD, 0);
    r.CreateSpriteObjectData("_shackle");
    r.AddSpriteIDResource(g_dpImgShackle, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddOffset(0, -14, HOLD, 150);
    r.AddOffset(0, -14, LINE, 250);
    r.AddOffset(0, -26, HOLD, 0);
    r.AddLayer(2, 0);
    r.AddOpaque(255, HOLD, 400);
    r.AddOpaque(255, LINE, 600);
    r.AddOpaque(0, HOLD, 0);
    ScPicture(r, "_body", g_dpImgLockBody, 0, 4, 100, 100, 3);
    r.AddOpaque(255, HOLD, 400);
    r.AddOpaque(255, LINE, 600);
    r.AddOpaque(0, HOLD, 0);
    ScPicture(r, "_new", g_dpImgNew, 36, -24, 100, 100, 4);
    r.AddOpaque(0, HOLD, 1100);
    r.AddOpaque(255, HOLD, 0);

    // A room's stars below it, one more for each track.
    r.CreateAnimationData("room_stars");
    r.AddNamedPart("rating_0", 0, 100, 1);
    r.AddNamedPart("all", 0, 100, 1);
    r.AddNamedPart("rating_1", 100, 200, 1);
    r.AddNamedPart("rating_2", 200, 300, 1);
    r.AddNamedPart("rating_3", 300, 400, 1);
    r.AddNamedPart("rating_4", 400, 500, 1);
    r.AddNamedPart("rating_5", 500, 600, 1);
    DpStar(r, "_star_1", -40, 1);
    DpStar(r, "_star_2", -20, 2);
    DpStar(r, "_star_3", 0, 3);
    DpStar(r, "_star_4", 20, 4);
    DpStar(r, "_star_5", 40, 5);

    // The rooms of the basement choice: a picture and its caption.
    r.CreateAnimationData("choice_games");
    DpButtonTracks(r);
    ScPicture(r, "_button_rect", g_dpImgGames, 0, 0, 150, 150, 1);
    DpButtonColours(r);
    ScPanelText(r, "_text", TXT_CAPTION, 0, 62, 2);

    r.CreateAnimationData("choice_workshop");
    DpButtonTracks(r);
    ScPicture(r, "_button_rect", g_dpImgWorkshop, 0, 0, 150, 150, 1);
    DpButtonColours(r);
    ScPanelText(r, "_text", TXT_CAPTION, 0, 62, 2);

    r.CreateAnimationData("choice_cinema");
    DpButtonTracks(r);
    ScPicture(r, "_button_rect", g_dpImgCinema, 0, 0, 150, 150, 1);
    DpButtonColours(r);
    ScPanelText(r, "_text", TXT_CAPTION, 0, 62, 2);
}

// A room of the plan at (x, y): its button, and over it its lock with the stars below.
void DpRoom(CResourceReader@ r, const string &in button, const string &in lock, int x, int y)
{
    Slot(r, button, "decorplan_parts", "room", x, y, DP_LAYER_ROOM);
    r.CreateSpriteObjectData(lock);
    r.AddOffset(x, y, HOLD, 0);
    r.AddLayer(DP_LAYER_LOCK, 0);
    r.AddSubstAnimation("decorplan_parts", "lock_unlock");
    r.AddSubstAnimation("decorplan_parts", "room_stars");
}

// The plan: the house on a blueprint tinted (red, green, blue). Upstairs rooms 1 (the sample's
// living room of stage 1), 2, 6 and 7; downstairs the kitchen (3), the dining room (8), room 9
// and the office (5); the patio (4) beside the house; the basement
// (10) below the ground. With sampleEnd a card in the top left corner says that the sample pack
// ends here: the flow opens that form once its last stage is done.
void DpPlan(CResourceReader@ r, const string &in name, int red, int green, int blue, int sampleEnd)
{
    r.CreateAnimationData(name);
    ScreenTracks(r, 300, 1000, 300);
    ScPicture(r, "_blueprint", IMG_BACKGROUND, 0, 0, 320, 240, 0);
    r.AddColor(255, red, green, blue, HOLD, 0);
    r.AddBlendMode(2, 0);
    ScFade(r, 300, 1000, 300);

    DpLine(r, "_wall_left", -230, -65, 4, 240, 0, 0);
    DpLine(r, "_wall_right", 230, -65, 4, 240, 0, 0);
    DpLine(r, "_floor", 0, -58, 460, 4, 0, 0);
    DpLine(r, "_ground", 0, 58, 780, 4, 0, 0);
    DpLine(r, "_roof_left", -120, -232, 260, 4, -22, 0);
    DpLine(r, "_roof_right", 120, -232, 260, 4, 22, 0);
    DpLine(r, "_basement_left", -120, 126, 4, 138, 0, 0);
    DpLine(r, "_basement_right", 120, 126, 4, 138, 0, 0);
    DpLine(r, "_basement_floor", 0, 195, 244, 4, 0, 0);

    DpRoom(r, "_item_room_1", "_item_room_1_locked_unlocked", -165, -130);
    DpRoom(r, "_item_room_2", "_item_room_2_locked_unlocked", -55, -130);
    DpRoom(r, "_item_room_6", "_item_room_6_locked_unlocked", 55, -130);
    DpRoom(r, "_item_room_7", "_item_room_7_locked_unlocked", 165, -130);
    DpRoom(r, "_item_room_3", "_item_room_3_locked_unlocked", -165, -10);
    DpRoom(r, "_item_room_8", "_item_room_8_locked_unlocked", -55, -10);
    DpRoom(r, "_item_room_9", "_item_room_9_locked_unlocked", 55, -10);
    DpRoom(r, "_item_room_5", "_item_room_5_locked_unlocked", 165, -10);
    DpRoom(r, "_item_room_4", "_item_room_4_locked_unlocked", 310, -10);
    DpRoom(r, "_item_room_10", "_item_room_10_locked_unlocked", 0, 115);

    Slot(r, "_item_pig", "progress_map", "pig", 280, -250, DP_LAYER_BUTTON);
    Slot(r, "_item_menu", "menu", "button", -300, 260, DP_LAYER_BUTTON);
    Slot(r, "_item_pause", "menu", "button", -160, 260, DP_LAYER_BUTTON);
    Slot(r, "_item_next", "menu", "button", 300, 260, DP_LAYER_BUTTON);
    Text(r, "_hint", g_dpTxtHint, 0, 225, DP_LAYER_BUTTON);
    if (sampleEnd != 0) {
        ScPicture(r, "_end_card", IMG_PANEL, -285, -245, 165, 65, DP_LAYER_BUTTON);
        ScPanelText(r, "_end_text", g_dpTxtEnd, -285, -245, DP_LAYER_BUTTON + 1);
    }
}

// The marker of a room at (x, y): fades in under the pointer and pulses there.
void DpMarker(CResourceReader@ r, const string &in name, int x, int y)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("_show", 0, 200, 1);
    r.AddNamedPart("_idle", 200, 1000, 0);
    r.AddNamedPart("_hide", 1000, 1200, 1);
    ScPicture(r, "_frame", g_dpImgMarker, x, y, 110, 110, DP_LAYER_MARKER);
    r.AddOpaque(0, LINE, 200);
    r.AddOpaque(255, LINE, 400);
    r.AddOpaque(150, LINE, 400);
    r.AddOpaque(255, LINE, 200);
    r.AddOpaque(0, HOLD, 0);
}

// The choice of the basement's room over the plan: a dimmed plan, a card and three rooms.
void DpChoice(CResourceReader@ r)
{
    r.CreateAnimationData("basement_3way");
    ScreenTracks(r, 300, 1000, 300);
    ScPicture(r, "_dim", IMG_BACKGROUND, 0, 0, 320, 240, DP_LAYER_CHOICE);
    r.AddColor(255, 0, 0, 0, HOLD, 0);
    r.AddBlendMode(2, 0);
    r.AddOpaque(0, LINE, 300);
    r.AddOpaque(150, HOLD, 1000);
    r.AddOpaque(150, LINE, 300);
    r.AddOpaque(0, HOLD, 0);
    ScPicture(r, "_card", IMG_PANEL, 0, 0, 470, 200, DP_LAYER_CHOICE + 1);
    ScFade(r, 300, 1000, 300);
    Slot(r, "_item_room_1", "decorplan_parts", "choice_games", -190, -10, DP_LAYER_CHOICE + 10);
    Slot(r, "_item_room_2", "decorplan_parts", "choice_workshop", 0, -10, DP_LAYER_CHOICE + 10);
    Slot(r, "_item_room_3", "decorplan_parts", "choice_cinema", 190, -10, DP_LAYER_CHOICE + 10);
}

void DpProgressMap(CResourceReader@ r)
{
    r.CreateModule("progress_map");
    DpPlan(r, "main_decor", 70, 110, 200, 0);
    DpPlan(r, "main_decor_end", 50, 125, 105, 1);
    DpChoice(r);

    // Marker 0 belongs to no room: tracks only.
    r.CreateAnimationData("room_0_play");
    r.AddNamedPart("_show", 0, 200, 1);
    r.AddNamedPart("_idle", 200, 1000, 0);
    r.AddNamedPart("_hide", 1000, 1200, 1);
    DpMarker(r, "room_1_play", -165, -130);
    DpMarker(r, "room_2_play", -55, -130);
    DpMarker(r, "room_6_play", 55, -130);
    DpMarker(r, "room_7_play", 165, -130);
    DpMarker(r, "room_3_play", -165, -10);
    DpMarker(r, "room_8_play", -55, -10);
    DpMarker(r, "room_9_play", 55, -10);
    DpMarker(r, "room_5_play", 165, -10);
    DpMarker(r, "room_4_play", 310, -10);
    DpMarker(r, "room_10_play", 0, 115);
}

void DecorplanModule(CResourceReader@ r)
{
    DpDeclare(r);
    DpParts(r);
    DpProgressMap(r);
}
