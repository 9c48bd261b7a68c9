// Animations of the drag-and-drop mini game: the round's host ("Minigame.main") with the kitchen
// shelf, the panel with the money and the clock, the light that follows the cursor
// ("Minigame.lightnig"), the result screen ("Minigame.statistic" with its bonus part
// "Minigame.bonus"), and the things of the mini game of stage 1 (module "Stage1_3"): four
// things lying on the table and their five places on the shelf, one of them for a thing that
// is not there.
//
// A part of the resource script: MiniGameModule(r) runs after DeclareResources of effects.as and
// uses the helpers of effects.as and screens_parts.as (Sc*). Names carry the prefix Mg. Functions
// that pass string literals take an even number of 4-byte argument words (a handle or a reference
// is two, an int one), as the script engine keeps string temporaries aligned to 4 bytes only.
//
// Positions are those of an 800 x 600 screen; roots stand at its centre, so offsets are relative
// to (400, 300). Things and places are placed by their level objects.

const int MG_LAYER_LIGHT = 5000;    // over the room and its things
const int MG_LAYER_PANEL = 6000;    // the money and the clock, over the light

// Pictures of tools/texgen/MiniTextures.cpp: things in the order cup, pan, jug, plate, kettle;
// name plates in the order CUP, PAN, KETTLE, JUG, PLATE, BONUS.
const int MG_CUP = 0;
const int MG_PAN = 1;
const int MG_JUG = 2;
const int MG_PLATE = 3;
const int MG_KETTLE = 4;
const int MG_LABEL_CUP = 0;
const int MG_LABEL_PAN = 1;
const int MG_LABEL_KETTLE = 2;
const int MG_LABEL_JUG = 3;
const int MG_LABEL_PLATE = 4;
const int MG_LABEL_BONUS = 5;

int g_mgRoom = -1;
int g_mgPanel = -1;
int g_mgLight = -1;
int g_mgThing0 = -1;  // five things, then their five shadows
int g_mgLabel0 = -1;  // six name plates
int g_mgFigure = -1;  // the bar's money and clock: no default text, blank until the round writes them

// Pictures share a name: names are never built in the script.
int MgThing(CResourceReader@ r, int column, int row)
{
    return Image(r, "mini_thing", TEX_MINI_ITEMS, GridAt(column, 16), GridAt(row, 16), 16, 16);
}

int MgLabel(CResourceReader@ r, int index, int unused)
{
    return Image(r, "mini_label", TEX_MINI_LABELS, 0, index * 16, 64, 16);
}

void MgDeclare(CResourceReader@ r)
{
    g_mgRoom = Image(r, "mini_room", TEX_MINI_ROOM, 0, 0, 400, 300);
    g_mgPanel = Image(r, "mini_panel", TEX_MINI_PANEL, 0, 0, 64, 16);
    g_mgLight = Image(r, "mini_light", TEX_MINI_LIGHT, 0, 0, 256, 256);
    g_mgThing0 = MgThing(r, 0, 0);
    for (int i = 1; i < 10; ++i)
        MgThing(r, i % 5, i / 5);
    g_mgLabel0 = MgLabel(r, 0, 0);
    for (int i = 1; i < 6; ++i)
        MgLabel(r, i, 0);
    g_mgFigure = Layout(r, "mini_figure", 1, 1, 2, CENTRE | TOP, -1);
}

// A picture with its top-left corner at (x, y), zoomed by percent.
void MgPicture(CResourceReader@ r, const string &in name, int image, int x, int y, int zoomX, int zoomY,
               int layer, int unused)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(image, 0);
    r.AddHotspot(0, 0, HOLD, 0);
    r.AddOffset(x, y, HOLD, 0);
    r.AddZoom(zoomX, zoomY, HOLD, 0);
    r.AddLayer(layer, 0);
}

// The mini game has no curtain: it hides before its menu or Escape's pause opens over its scene
// and shows again on return, and a fade to black on "_hide" would lie under them.
void MgMain(CResourceReader@ r)
{
    r.CreateAnimationData("main");
    ScreenTracks(r, 300, 1000, 300);
    MgPicture(r, "_room", g_mgRoom, -400, -300, 200, 200, 0, 0);
    MgPicture(r, "_panel", g_mgPanel, -400, 240, 1250, 375, MG_LAYER_PANEL, 0);
    Text(r, "_text_money", g_mgFigure, -300, 258, MG_LAYER_PANEL + 10);
    Text(r, "_text_time", g_mgFigure, -130, 258, MG_LAYER_PANEL + 10);
    Slot(r, "_item_menu", "menu", "button", 160, 270, MG_LAYER_PANEL + 50);
    Slot(r, "_item_pause", "menu", "button", 310, 270, MG_LAYER_PANEL + 50);
}

// The light: darkness over everything but a circle round the cursor.
void MgLight(CResourceReader@ r)
{
    r.CreateAnimationData("lightnig");
    r.AddNamedPart("all", 0, 1000, 0);
    r.CreateSpriteObjectData("_dark");
    r.AddSpriteIDResource(g_mgLight, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddZoom(640, 640, HOLD, 0);
    r.AddLayer(MG_LAYER_LIGHT, 0);
}

void MgStatistic(CResourceReader@ r)
{
    // The bonus card; the screen writes the money into "_item_bonus".
    r.CreateAnimationData("bonus");
    r.AddNamedPart("all", 0, 1000, 0);
    ScPicture(r, "_card", g_mgPanel, 0, 0, 500, 800, 0);
    ScPicture(r, "_title", g_mgLabel0 + MG_LABEL_BONUS, 0, -30, 200, 200, 1);
    Text(r, "_item_bonus", TXT_TITLE, 0, 10, 2);

    // Drawable 0 the background, drawable 1 the bonus card.
    r.CreateAnimationData("statistic");
    ScreenTracks(r, 300, 1000, 300);
    ScBackground(r);
    ScFade(r, 300, 1000, 300);
    Slot(r, "_bonus", "Minigame", "bonus", 0, -40, 10);
    Slot(r, "_item_continue", "menu", "button", 0, 160, 20);
}

void MgMinigame(CResourceReader@ r)
{
    r.CreateModule("Minigame");
    MgMain(r);
    MgLight(r);
    MgStatistic(r);
}

// A thing: its picture three times its size, centred on the animation's position.
void MgItem(CResourceReader@ r, const string &in name, int thing, int unused)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("all", 0, 100, 0);
    r.CreateSpriteObjectData("_icon");
    r.AddSpriteIDResource(g_mgThing0 + thing, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddZoom(300, 300, HOLD, 0);
    r.AddLayer(0, 0);
}

// A place on the shelf: the thing's shadow and its name plate below. "_showcaption" fades the
// plate in; "_shake" wobbles the shadow when the thing has gone in.
void MgPlace(CResourceReader@ r, const string &in name, int thing, int label)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("_showcaption", 0, 600, 1);
    r.AddNamedPart("_shake", 600, 900, 1);
    r.CreateSpriteObjectData("_shape");
    r.AddSpriteIDResource(g_mgThing0 + 5 + thing, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddZoom(300, 300, HOLD, 0);
    r.AddLayer(0, 0);
    r.AddRotate(0, HOLD, 600);
    r.AddRotate(0, LINE, 75);
    r.AddRotate(12, LINE, 150);
    r.AddRotate(-12, LINE, 75);
    r.AddRotate(0, HOLD, 0);
    r.CreateSpriteObjectData("_caption");
    r.AddSpriteIDResource(g_mgLabel0 + label, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddOffset(0, 38, HOLD, 0);
    r.AddLayer(1, 0);
    r.AddOpaque(0, LINE, 600);
    r.AddOpaque(255, HOLD, 0);
}

void MgStage1(CResourceReader@ r)
{
    r.CreateModule("Stage1_3");
    MgItem(r, "cup", MG_CUP, 0);
    MgItem(r, "pan", MG_PAN, 0);
    MgItem(r, "jug", MG_JUG, 0);
    MgItem(r, "plate", MG_PLATE, 0);
    MgPlace(r, "cup_place", MG_CUP, MG_LABEL_CUP);
    MgPlace(r, "pan_place", MG_PAN, MG_LABEL_PAN);
    MgPlace(r, "jug_place", MG_JUG, MG_LABEL_JUG);
    MgPlace(r, "plate_place", MG_PLATE, MG_LABEL_PLATE);
    MgPlace(r, "kettle_place", MG_KETTLE, MG_LABEL_KETTLE);
}

void MiniGameModule(CResourceReader@ r)
{
    MgDeclare(r);
    MgMinigame(r);
    MgStage1(r);
}
