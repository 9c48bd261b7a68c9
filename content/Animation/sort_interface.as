// Animations of the hidden-object round's interface in the module "interface": the side panel
// with its money, goal and clock figures and helper rows, the item slots with their red and green
// variants, the strike lines of the helper rows, the helper-found effect, the four tool tips and
// the message of a collected item.
//
// A part of the resource script: SortInterfaceModule(r) runs after DeclareResources of
// effects.as. Names carry the prefix So so that they cannot clash with the rest of the script;
// other rounds add their own animations to the module "interface". The script engine keeps
// string temporaries aligned to 4 bytes only, which the string class does not allow: functions
// that pass string literals take an even number of 4-byte words of arguments (a handle or a
// reference is two, an int one), and no string is built or kept in a variable.
//
// Positions are those of an 800 x 600 screen. Animations placed at the screen centre (the panel,
// the strike lines, the helper-found effect) have offsets relative to (400, 300); the rest are
// placed at their point and centred on it.

const int SO_HOLD = 0;
const int SO_LINE = 1;
const int SO_CENTRE = 5000;  // hot spots are ten-thousandths of the picture's size

// Layers: the room's objects lie below 1000, the panel above them; slots and found items at
// 3280 (CScrollList), the slots' variants just below; effects and pop-ups on top.
const int SO_LAYER_PANEL = 1000;
const int SO_LAYER_VARIANT = 3270;
const int SO_LAYER_STRIKE = 1020;
const int SO_LAYER_HOLE = 4000;
const int SO_LAYER_TIP = 6000;
const int SO_LAYER_MESSAGE = 6100;

int SO_IMG_PANEL = -1;
int SO_IMG_UNKNOWN = -1;
int SO_IMG_RED = -1;
int SO_IMG_GREEN = -1;
int SO_IMG_HOLE = -1;
int SO_IMG_STRIKE = -1;
int SO_IMG_FRAME = -1;
int SO_IMG_RIBBON = -1;
int SO_IMG_COIN = -1;
int SO_IMG_CLOCK = -1;
int SO_IMG_GOAL = -1;
int SO_IMG_THEME = -1;

int SO_TXT_FIGURE = -1;  // centred figures of the panel
int SO_TXT_LEFT = -1;    // helper rows, right tool tips
int SO_TXT_RIGHT = -1;   // left tool tips
int SO_TXT_MESSAGE = -1;

// A picture with its hot spot at (hx, hy) ten-thousandths, at (x, y).
void SoSprite(CResourceReader@ r, const string &in name, int image, int hx, int hy, int x, int y, int layer)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(image, 0);
    r.AddHotspot(hx, hy, SO_HOLD, 0);
    r.AddOffset(x, y, SO_HOLD, 0);
    r.AddLayer(layer, 0);
}

void SoText(CResourceReader@ r, const string &in name, int layout, int x, int y, int layer, int red, int green,
            int blue)
{
    r.CreateTextSpriteObjectData(name);
    r.AddTextSpriteIDResource(layout, 0);
    r.AddOffset(x, y, SO_HOLD, 0);
    r.AddLayer(layer, 0);
    r.AddColor(255, red, green, blue, SO_HOLD, 0);
    r.AddBlendMode(2, 0);  // the colour tints the text; code 0 would draw it white
}

// A figure with its shadow: "_text2" in front, "_text" shadow px down and right, dark.
void SoFigure(CResourceReader@ r, int x, int y, int layer, int shadow = 1)
{
    SoText(r, "_text", SO_TXT_FIGURE, x + shadow, y + shadow, layer, 60, 40, 20);
    SoText(r, "_text2", SO_TXT_FIGURE, x, y, layer + 1, 255, 250, 230);
}

void SoDeclare(CResourceReader@ r)
{
    SO_IMG_PANEL = Image(r, "sort_panel", TEX_SORT_PANEL, 0, 0, 220, 600);
    SO_IMG_UNKNOWN = Image(r, "sort_unknown", TEX_SORT_UI, 0, 0, 28, 28);
    SO_IMG_RED = Image(r, "sort_slot_red", TEX_SORT_UI, 32, 0, 36, 36);
    SO_IMG_GREEN = Image(r, "sort_slot_green", TEX_SORT_UI, 72, 0, 36, 36);
    SO_IMG_HOLE = Image(r, "sort_black_hole", TEX_SORT_UI, 112, 0, 64, 64);
    SO_IMG_STRIKE = Image(r, "sort_strike", TEX_SORT_UI, 0, 64, 160, 4);
    SO_IMG_FRAME = Image(r, "sort_tip_frame", TEX_SORT_UI, 0, 72, 32, 64);
    SO_IMG_RIBBON = Image(r, "sort_ribbon", TEX_SORT_UI, 40, 72, 180, 44);
    SO_IMG_COIN = Image(r, "sort_coin", TEX_SORT_UI, 0, 140, 24, 24);
    SO_IMG_CLOCK = Image(r, "sort_clock", TEX_SORT_UI, 32, 140, 24, 24);
    SO_IMG_GOAL = Image(r, "sort_goal", TEX_SORT_UI, 64, 140, 24, 24);
    SO_IMG_THEME = Image(r, "sort_theme", TEX_SORT_UI, 96, 140, 16, 16);

    // Font 0 (DejaVu Sans 16 px); the default text is "0" (position 3 of text/texts.txt).
    SO_TXT_FIGURE = Layout(r, "sort_figure", 0, 0, 0, CENTRE | MIDDLE, 3);
    SO_TXT_LEFT = Layout(r, "sort_left", 0, 0, 0, LEFT | MIDDLE, 3);
    SO_TXT_RIGHT = Layout(r, "sort_right", 0, 0, 0, RIGHT | MIDDLE, 3);
    SO_TXT_MESSAGE = Layout(r, "sort_message", 1, 0, 0, CENTRE | MIDDLE, 3);
}

// The panel's figures: money (a counter hosting its text, so that both can pulse), goal, clock.
void SoFigures(CResourceReader@ r)
{
    r.CreateAnimationData("sort_money_text");
    r.AddNamedPart("all", 0, 100, 0);
    SoFigure(r, 12, 0, 2);

    // "_idle" rests; "show_zoom" swells once when money comes in.
    r.CreateAnimationData("sort_money");
    r.AddNamedPart("all", 0, 100, 0);
    r.AddNamedPart("_idle", 100, 1100, 0);
    r.AddNamedPart("show_zoom", 1100, 1400, 1);
    SoSprite(r, "_coin", SO_IMG_COIN, SO_CENTRE, SO_CENTRE, -50, 0, 1);
    r.AddZoom(100, 100, SO_HOLD, 1100);
    r.AddZoom(100, 100, SO_LINE, 150);
    r.AddZoom(130, 130, SO_LINE, 150);
    r.AddZoom(100, 100, SO_HOLD, 0);
    Slot(r, "_item_money", "interface", "sort_money_text", 0, 0, 0);

    r.CreateAnimationData("sort_goal");
    r.AddNamedPart("all", 0, 100, 0);
    SoSprite(r, "_icon", SO_IMG_GOAL, SO_CENTRE, SO_CENTRE, -50, 0, 1);
    SoFigure(r, 12, 0, 2);

    r.CreateAnimationData("sort_clock");
    r.AddNamedPart("all", 0, 100, 0);
    SoSprite(r, "_icon", SO_IMG_CLOCK, SO_CENTRE, SO_CENTRE, -50, 0, 1);
    SoText(r, "_text", SO_TXT_FIGURE, 12, 0, 2, 255, 250, 230);
}

// The side panel: drawable 0 is the panel picture (x 0..220 of the screen), which bounds the room's
// play area. Figures at y 60, 100 and 140, the theme marker at 180, item slots from y 215, helper
// rows at 420, 450 and 480.
void SoPanel(CResourceReader@ r)
{
    r.CreateAnimationData("sort_panel");
    ScreenTracks(r, 300, 1000, 300);
    SoSprite(r, "_panel", SO_IMG_PANEL, 0, 0, -400, -300, SO_LAYER_PANEL);
    Slot(r, "_item_money", "interface", "sort_money", -290, -240, SO_LAYER_PANEL + 10);
    Slot(r, "_item_max_money", "interface", "sort_goal", -290, -200, SO_LAYER_PANEL + 10);
    Slot(r, "_item_time", "interface", "sort_clock", -290, -160, SO_LAYER_PANEL + 10);
    SoSprite(r, "_arrow_theme", SO_IMG_THEME, SO_CENTRE, SO_CENTRE, -290, -120, SO_LAYER_PANEL + 10);
    SoText(r, "_helper_text_1", SO_TXT_LEFT, -380, 120, SO_LAYER_PANEL + 10, 70, 45, 25);
    SoText(r, "_helper_text_2", SO_TXT_LEFT, -380, 150, SO_LAYER_PANEL + 10, 70, 45, 25);
    SoText(r, "_helper_text_3", SO_TXT_LEFT, -380, 180, SO_LAYER_PANEL + 10, 70, 45, 25);
}

void SoStrikeLine(CResourceReader@ r, const string &in name, int x, int y)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("all", 0, 100, 0);
    SoSprite(r, "_line", SO_IMG_STRIKE, 0, SO_CENTRE, x, y, SO_LAYER_STRIKE);
}

// Item slots, centred on the slot point: the question mark fades in on "_show"; the variants
// mark a found item as still to be repaired (red) or done (green).
void SoSlots(CResourceReader@ r)
{
    r.CreateAnimationData("unknown");
    r.AddNamedPart("_show", 0, 300, 1);
    SoSprite(r, "_mark", SO_IMG_UNKNOWN, SO_CENTRE, SO_CENTRE, 0, 0, 0);
    r.AddOpaque(0, SO_LINE, 300);
    r.AddOpaque(255, SO_HOLD, 0);

    r.CreateAnimationData("unknown_red");
    r.AddNamedPart("all", 0, 100, 0);
    SoSprite(r, "_slot", SO_IMG_RED, SO_CENTRE, SO_CENTRE, 0, 0, SO_LAYER_VARIANT);

    r.CreateAnimationData("unknown_green");
    r.AddNamedPart("all", 0, 100, 0);
    SoSprite(r, "_slot", SO_IMG_GREEN, SO_CENTRE, SO_CENTRE, 0, 0, SO_LAYER_VARIANT);

    // Placed at the screen centre: line n strikes through helper row n.
    SoStrikeLine(r, "line_1", -385, 120);
    SoStrikeLine(r, "line_2", -385, 150);
    SoStrikeLine(r, "line_3", -385, 180);
}

// The helper-found effect, at the screen centre: it swirls open on "_show" and closes on "_hide".
void SoBlackHole(CResourceReader@ r)
{
    r.CreateAnimationData("black_hole");
    r.AddNamedPart("_show", 0, 500, 1);
    r.AddNamedPart("_hide", 500, 1000, 1);
    SoSprite(r, "_hole", SO_IMG_HOLE, SO_CENTRE, SO_CENTRE, 0, 0, SO_LAYER_HOLE);
    r.AddZoom(0, 0, SO_LINE, 500);
    r.AddZoom(300, 300, SO_LINE, 500);
    r.AddZoom(0, 0, SO_HOLD, 0);
    r.AddRotate(0, SO_LINE, 1000);
    r.AddRotate(720, SO_HOLD, 0);
}

// A tool tip opening from its point towards (dx, dy) = (-1 or 1, -1 or 1). The frame "_ramka"
// hosts the stretchable frame, anchored at the side next to the point; the texts line up on that
// side, 15 px inside the frame. Names are passed in, never built: script string variables are
// not kept aligned by the script engine.
void SoToolTip(CResourceReader@ r, const string &in name, const string &in frame, int dx, int dy)
{
    const int layout = dx < 0 ? SO_TXT_RIGHT : SO_TXT_LEFT;
    const int top = dy < 0 ? -72 : 8;
    r.CreateAnimationData(name);
    r.AddNamedPart("_show", 0, 150, 1);
    Slot(r, "_ramka", "interface", frame, 8 * dx, top + 32, SO_LAYER_TIP);
    SoText(r, "_text_name", layout, 23 * dx, top + 14, SO_LAYER_TIP + 1, 90, 50, 20);
    SoText(r, "_text_price", layout, 23 * dx, top + 32, SO_LAYER_TIP + 1, 30, 110, 40);
    SoText(r, "_text_message", layout, 23 * dx, top + 50, SO_LAYER_TIP + 1, 60, 50, 40);
}

void SoToolTips(CResourceReader@ r)
{
    r.CreateAnimationData("tooltip_frame_left");
    r.AddNamedPart("all", 0, 100, 0);
    SoSprite(r, "_frame", SO_IMG_FRAME, 10000, SO_CENTRE, 0, 0, 0);

    r.CreateAnimationData("tooltip_frame_right");
    r.AddNamedPart("all", 0, 100, 0);
    SoSprite(r, "_frame", SO_IMG_FRAME, 0, SO_CENTRE, 0, 0, 0);

    // The frame of a left tip grows leftwards from its right edge, that of a right tip rightwards.
    SoToolTip(r, "tooltip_left_top", "tooltip_frame_left", -1, -1);
    SoToolTip(r, "tooltip_right_top", "tooltip_frame_right", 1, -1);
    SoToolTip(r, "tooltip_left_bottom", "tooltip_frame_left", -1, 1);
    SoToolTip(r, "tooltip_right_bottom", "tooltip_frame_right", 1, 1);
}

// The message's motion from (x, y): up and fading in ("_show"), further up and fading out
// ("_hide"); the same downwards for "_show_d" and "_hide_d".
void SoMessageMotion(CResourceReader@ r, int x, int y)
{
    r.AddOffset(x, y, SO_LINE, 400);
    r.AddOffset(x, y - 40, SO_LINE, 399);
    r.AddOffset(x, y - 80, SO_HOLD, 1);
    r.AddOffset(x, y, SO_LINE, 400);
    r.AddOffset(x, y + 40, SO_LINE, 399);
    r.AddOffset(x, y + 80, SO_HOLD, 0);
    r.AddOpaque(0, SO_LINE, 400);
    r.AddOpaque(255, SO_LINE, 399);
    r.AddOpaque(0, SO_HOLD, 1);
    r.AddOpaque(0, SO_LINE, 400);
    r.AddOpaque(255, SO_LINE, 399);
    r.AddOpaque(0, SO_HOLD, 0);
}

void SoMessage(CResourceReader@ r)
{
    // "mesage" as the round asks for it.
    r.CreateAnimationData("screen_mesage");
    r.AddNamedPart("_show", 0, 400, 1);
    r.AddNamedPart("_hide", 400, 800, 1);
    r.AddNamedPart("_show_d", 800, 1200, 1);
    r.AddNamedPart("_hide_d", 1200, 1600, 1);
    r.CreateSpriteObjectData("_ribbon");
    r.AddSpriteIDResource(SO_IMG_RIBBON, 0);
    r.AddHotspot(SO_CENTRE, SO_CENTRE, SO_HOLD, 0);
    r.AddLayer(SO_LAYER_MESSAGE, 0);
    SoMessageMotion(r, 0, 0);
    SoMessageText(r, "_text", 1, SO_LAYER_MESSAGE + 1, 90, 50, 10);
    SoMessageText(r, "_text2", 0, SO_LAYER_MESSAGE + 2, 255, 255, 240);
}

// A text of the message, shifted by d (its shadow) and moving with the ribbon.
void SoMessageText(CResourceReader@ r, const string &in name, int d, int layer, int red, int green, int blue)
{
    r.CreateTextSpriteObjectData(name);
    r.AddTextSpriteIDResource(SO_TXT_MESSAGE, 0);
    r.AddLayer(layer, 0);
    r.AddColor(255, red, green, blue, SO_HOLD, 0);
    r.AddBlendMode(2, 0);
    SoMessageMotion(r, d, d);
}

void SortInterfaceModule(CResourceReader@ r)
{
    SoDeclare(r);
    r.CreateModule("interface");
    SoFigures(r);
    SoPanel(r);
    SoSlots(r);
    SoBlackHole(r);
    SoToolTips(r);
    SoMessage(r);
}
