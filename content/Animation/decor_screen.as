// Animations of the decoration round's interface, module "decorate": the Decor screen's root
// ("decorate.main") with its left panel, catalogue strip, piggy bank, money, goal progress,
// category bar and rating stars; the item menu's buttons ("bt_rotate", "bt_delete"), the
// catalogue's entry and paging buttons ("bt_blue", "bt_arrow"), the red sign of an item that
// does not fit ("red_sign") and, in the module "Tutorial", the box over a finished room
// ("tutorial_box").
//
// A part of the resource script: DecorScreenModule(r) runs after DeclareResources of effects.as;
// it uses SsTracks, SsCurtain and "sort.panel_button" of sort_screens.as. Names carry the prefix
// Ds. Functions that pass string literals take an even number of 4-byte argument words (a
// handle or a reference is two, an int one), as the script engine keeps string temporaries
// aligned to 4 bytes only.
//
// The root stands at the screen centre of 800 x 600, so offsets are relative to (400, 300). The
// order of the root's drawables is what the screen and the field count on: 0 the left panel
// (its right edge bounds the room's play area), 6 the category bar, 17 the rating stars.
//
// Layers, as the Decor screen's table has them (rounds/decor/DecorLayers.h, which a test holds this
// script to): the panel's parts 10 to 38, under the star burst (39), the room's things (40 to
// 899), the catalogue (a slot at 900, its item 22 over it, the price 25 over it, the covers at the
// strip's ends 927 and the arrows 928) and the thing in the hand (from 950).

const int DS_HOLD = 0;
const int DS_LINE = 1;
const int DS_CENTRE = 5000;
const int DS_LAYER_PRICE = 25;    // over its slot, and over the slot's item (22 over it)
const int DS_LAYER_COVER = 927;   // over the catalogue's entries, under its arrows

int DS_IMG_STAR_ON = -1;
int DS_IMG_STAR_OFF = -1;
int DS_IMG_RED = -1;
int DS_IMG_ROTATE = -1;
int DS_IMG_DELETE = -1;
int DS_IMG_SLOT = -1;
int DS_IMG_ARROW = -1;
int DS_IMG_FRAME = -1;
int DS_IMG_BAR = -1;
int DS_IMG_PIG = -1;
int DS_IMG_CATEGORY = -1;
int DS_IMG_SELECTED = -1;
int DS_IMG_STRIP = -1;
int DS_IMG_PANEL = -1;
int DS_IMG_SLOT_SIZE = -1;
int DS_TXT_CATEGORY = -1;

void DsDeclare(CResourceReader@ r)
{
    DS_IMG_STAR_ON = Image(r, "decor_star_on", TEX_DECOR_UI, 0, 0, 24, 24);
    DS_IMG_STAR_OFF = Image(r, "decor_star_off", TEX_DECOR_UI, 24, 0, 24, 24);
    DS_IMG_RED = Image(r, "decor_red_sign", TEX_DECOR_UI, 48, 0, 24, 24);
    DS_IMG_ROTATE = Image(r, "decor_rotate", TEX_DECOR_UI, 72, 0, 32, 32);
    DS_IMG_DELETE = Image(r, "decor_delete", TEX_DECOR_UI, 104, 0, 32, 32);
    DS_IMG_SLOT = Image(r, "decor_slot", TEX_DECOR_UI, 136, 0, 56, 56);
    DS_IMG_ARROW = Image(r, "decor_arrow", TEX_DECOR_UI, 192, 0, 24, 40);
    DS_IMG_FRAME = Image(r, "decor_frame", TEX_DECOR_UI, 0, 64, 160, 16);
    DS_IMG_BAR = Image(r, "decor_bar", TEX_DECOR_UI, 0, 80, 150, 10);
    DS_IMG_PIG = Image(r, "decor_pig", TEX_DECOR_UI, 0, 96, 64, 48);
    DS_IMG_CATEGORY = Image(r, "decor_category", TEX_DECOR_UI, 64, 96, 176, 40);
    DS_IMG_SELECTED = Image(r, "decor_selected", TEX_DECOR_UI, 64, 140, 180, 44);
    DS_IMG_STRIP = Image(r, "decor_strip", TEX_DECOR_UI, 0, 192, 256, 64);
    DS_IMG_PANEL = Image(r, "decor_panel", TEX_DECOR_PANEL, 0, 0, 200, 600);
    // A slot's size with its gap: the strip's pitch is the "_pt_list" box width plus 5.
    DS_IMG_SLOT_SIZE = Image(r, "decor_slot_size", TEX_DECOR_UI, 0, 192, 65, 56);
    DS_TXT_CATEGORY = Layout(r, "decor_category", 0, 0, 0, LEFT | MIDDLE, 0);
}

void DsSprite(CResourceReader@ r, const string &in name, int image, int x, int y, int layer, int unused)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(image, 0);
    r.AddHotspot(DS_CENTRE, DS_CENTRE, DS_HOLD, 0);
    r.AddOffset(x, y, DS_HOLD, 0);
    r.AddLayer(layer, 0);
}

// The five button tracks, 100 ms each; the picture brightens while the mouse is over it.
void DsButtonTracks(CResourceReader@ r)
{
    r.AddNamedPart("_up", 0, 100, 1);
    r.AddNamedPart("_over", 100, 200, 1);
    r.AddNamedPart("_leave", 200, 300, 1);
    r.AddNamedPart("_down", 300, 400, 1);
    r.AddNamedPart("_disabled", 400, 500, 1);
}

void DsButtonLook(CResourceReader@ r)
{
    r.AddColor(255, 255, 255, 255, DS_HOLD, 100);
    r.AddColor(255, 255, 255, 200, DS_HOLD, 100);
    r.AddColor(255, 255, 255, 255, DS_HOLD, 100);
    r.AddColor(255, 200, 200, 200, DS_HOLD, 100);
    r.AddColor(160, 160, 160, 160, DS_HOLD, 0);
    r.AddBlendMode(2, 0);
}

// A button of one picture, its "_button_rect", with its hot spot at (hx, hy) ten-thousandths.
void DsPictureButton(CResourceReader@ r, const string &in name, int image, int hx, int hy, int unused)
{
    r.CreateAnimationData(name);
    DsButtonTracks(r);
    r.CreateSpriteObjectData("_button_rect");
    r.AddSpriteIDResource(image, 0);
    r.AddHotspot(hx, hy, DS_HOLD, 0);
    r.AddOffset(0, 0, DS_HOLD, 0);
    r.AddLayer(0, 0);
    DsButtonLook(r);
}

void DsParts(CResourceReader@ r)
{
    r.CreateAnimationData("red_sign");
    r.AddNamedPart("all", 0, 600, 0);
    DsSprite(r, "_sign", DS_IMG_RED, 0, 0, 0, 0);
    r.AddZoom(100, 100, DS_LINE, 300);
    r.AddZoom(130, 130, DS_LINE, 300);
    r.AddZoom(100, 100, DS_HOLD, 0);

    // The item menu's buttons stand on the item's top-right corner, above and right of it.
    DsPictureButton(r, "bt_rotate", DS_IMG_ROTATE, 0, 10000, 0);
    DsPictureButton(r, "bt_delete", DS_IMG_DELETE, 0, 10000, 0);
    DsPictureButton(r, "bt_arrow", DS_IMG_ARROW, DS_CENTRE, DS_CENTRE, 0);

    // A catalogue entry: the slot, its price below, over the item the strip puts on the slot.
    r.CreateAnimationData("bt_blue");
    DsButtonTracks(r);
    DsSprite(r, "_button_rect", DS_IMG_SLOT, 0, 0, 0, 0);
    DsButtonLook(r);
    Text(r, "_text", TXT_CAPTION, 0, 20, DS_LAYER_PRICE);

    // A category button: the caption right of the icon the screen places left of the middle.
    r.CreateAnimationData("bt_category");
    DsButtonTracks(r);
    DsSprite(r, "_button_rect", DS_IMG_CATEGORY, 0, 0, 0, 0);
    DsButtonLook(r);
    r.CreateTextSpriteObjectData("_text");
    r.AddTextSpriteIDResource(DS_TXT_CATEGORY, 0);
    r.AddOffset(2, 0, DS_HOLD, 0);
    r.AddLayer(2, 0);
    r.AddColor(255, 40, 50, 80, DS_HOLD, 0);
    r.AddBlendMode(2, 0);

    // The category bar: drawable i hosts category button i.
    r.CreateAnimationData("categories");
    r.AddNamedPart("all", 0, 100, 0);
    Slot(r, "_category_1", "decorate", "bt_category", 0, -88, 1);
    Slot(r, "_category_2", "decorate", "bt_category", 0, -44, 1);
    Slot(r, "_category_3", "decorate", "bt_category", 0, 0, 1);
    Slot(r, "_category_4", "decorate", "bt_category", 0, 44, 1);
    Slot(r, "_category_5", "decorate", "bt_category", 0, 88, 1);

    // The frame round the open category: "_select_<n>" holds it over button n.
    r.CreateAnimationData("selected");
    r.AddNamedPart("_select_1", 0, 100, 1);
    r.AddNamedPart("_select_2", 100, 200, 1);
    r.AddNamedPart("_select_3", 200, 300, 1);
    r.AddNamedPart("_select_4", 300, 400, 1);
    r.AddNamedPart("_select_5", 400, 500, 1);
    r.CreateSpriteObjectData("_frame");
    r.AddSpriteIDResource(DS_IMG_SELECTED, 0);
    r.AddHotspot(DS_CENTRE, DS_CENTRE, DS_HOLD, 0);
    r.AddOffset(0, -88, DS_HOLD, 100);
    r.AddOffset(0, -44, DS_HOLD, 100);
    r.AddOffset(0, 0, DS_HOLD, 100);
    r.AddOffset(0, 44, DS_HOLD, 100);
    r.AddOffset(0, 88, DS_HOLD, 0);
    r.AddLayer(3, 0);

    // The piggy bank: "_idle" rests, "_blink" flashes red when the money does not reach.
    r.CreateAnimationData("pig");
    r.AddNamedPart("_idle", 0, 1000, 0);
    r.AddNamedPart("_blink", 1000, 1600, 1);
    DsSprite(r, "_pig", DS_IMG_PIG, 0, 0, 0, 0);
    r.AddColor(255, 255, 255, 255, DS_HOLD, 1000);
    r.AddColor(255, 255, 60, 60, DS_HOLD, 150);
    r.AddColor(255, 255, 255, 255, DS_HOLD, 150);
    r.AddColor(255, 255, 60, 60, DS_HOLD, 150);
    r.AddColor(255, 255, 255, 255, DS_HOLD, 0);
    r.AddBlendMode(2, 0);

    // The money: "_text" a dark shadow under "_text_2".
    r.CreateAnimationData("money");
    r.AddNamedPart("all", 0, 100, 0);
    r.CreateTextSpriteObjectData("_text");
    r.AddTextSpriteIDResource(TXT_TITLE, 0);
    r.AddOffset(1, -11, DS_HOLD, 0);
    r.AddLayer(0, 0);
    r.AddColor(255, 30, 40, 60, DS_HOLD, 0);
    r.AddBlendMode(2, 0);
    r.CreateTextSpriteObjectData("_text_2");
    r.AddTextSpriteIDResource(TXT_TITLE, 0);
    r.AddOffset(0, -12, DS_HOLD, 0);
    r.AddLayer(1, 0);
    r.AddColor(255, 250, 220, 80, DS_HOLD, 0);
    r.AddBlendMode(2, 0);

    // The goal progress: the bar grows to the right from its left end.
    r.CreateAnimationData("progress");
    r.AddNamedPart("all", 0, 100, 0);
    r.CreateSpriteObjectData("_bar");
    r.AddSpriteIDResource(DS_IMG_BAR, 0);
    r.AddHotspot(0, DS_CENTRE, DS_HOLD, 0);
    r.AddOffset(-75, 0, DS_HOLD, 0);
    r.AddLayer(0, 0);

    // The rating: "rating_<n>" lights the first n of five stars (drawables 0 to 4).
    r.CreateAnimationData("stars");
    r.AddNamedPart("rating_0", 0, 100, 1);
    r.AddNamedPart("rating_1", 100, 200, 1);
    r.AddNamedPart("rating_2", 200, 300, 1);
    r.AddNamedPart("rating_3", 300, 400, 1);
    r.AddNamedPart("rating_4", 400, 500, 1);
    r.AddNamedPart("rating_5", 500, 600, 1);
    for (int i = 0; i < 5; ++i) {
        r.CreateSpriteObjectData("_star");
        for (int k = 0; k < 6; ++k)
            r.AddSpriteIDResource(k > i ? DS_IMG_STAR_ON : DS_IMG_STAR_OFF, k < 5 ? 100 : 0);
        r.AddHotspot(DS_CENTRE, DS_CENTRE, DS_HOLD, 0);
        r.AddOffset(-52 + 26 * i, 0, DS_HOLD, 0);
        r.AddLayer(0, 0);
    }

    // The catalogue's points: a slot's size, and the arrows' places; drawn invisible.
    r.CreateAnimationData("list_point");
    r.AddNamedPart("all", 0, 100, 0);
    DsSprite(r, "_size", DS_IMG_SLOT_SIZE, 0, 0, 0, 0);
    r.AddOpaque(0, DS_HOLD, 0);
    r.CreateAnimationData("arrow_point");
    r.AddNamedPart("all", 0, 100, 0);
    DsSprite(r, "_size", DS_IMG_ARROW, 0, 0, 0, 0);
    r.AddOpaque(0, DS_HOLD, 0);

    // The goal's star beside the rating.
    r.CreateAnimationData("goal_star");
    r.AddNamedPart("all", 0, 100, 0);
    DsSprite(r, "_icon", DS_IMG_STAR_ON, 0, 0, 0, 0);
    r.AddZoom(70, 70, DS_HOLD, 0);
}

// x 140 .. 232 or 720 .. 800 of the strip's band, y 520 .. 600.
void DsCover(CResourceReader@ r, const string &in name, int x, int unused)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(DS_IMG_STRIP, 0);
    r.AddHotspot(0, 0, DS_HOLD, 0);
    r.AddOffset(x, 220, DS_HOLD, 0);
    r.AddZoom(x < 0 ? 36 : 32, 125, DS_HOLD, 0);
    r.AddLayer(DS_LAYER_COVER, 0);
}

void DsMain(CResourceReader@ r)
{
    r.CreateAnimationData("main");
    SsTracks(r);
    r.CreateSpriteObjectData("_panel");  // 0
    r.AddSpriteIDResource(DS_IMG_PANEL, 0);
    r.AddHotspot(0, 0, DS_HOLD, 0);
    r.AddOffset(-400, -300, DS_HOLD, 0);
    r.AddLayer(10, 0);
    r.CreateSpriteObjectData("_strip");  // 1: under the catalogue, x 200 .. 800, y 520 .. 600
    r.AddSpriteIDResource(DS_IMG_STRIP, 0);
    r.AddHotspot(0, 0, DS_HOLD, 0);
    r.AddOffset(-200, 220, DS_HOLD, 0);
    r.AddZoom(235, 125, DS_HOLD, 0);
    r.AddLayer(10, 0);
    Slot(r, "_item_pig", "decorate", "pig", -350, -250, 12);            // 2
    Slot(r, "_item_money", "decorate", "money", -262, -250, 13);        // 3: "$ 1000" stays on the panel
    DsSprite(r, "_mask", DS_IMG_FRAME, -300, -195, 12, 0);              // 4
    Slot(r, "_progress", "decorate", "progress", -300, -195, 13);       // 5
    Slot(r, "_categories", "decorate", "categories", -300, 40, 14);     // 6
    Slot(r, "selected_categories", "decorate", "selected", -300, 40, 16);  // 7
    // The catalogue: seven slots 70 px apart from x 265, the arrows at 215 and 770.
    Slot(r, "_pt_list", "decorate", "list_point", -135, 255, 11);       // 8
    Slot(r, "_pt_prev", "decorate", "arrow_point", -185, 255, 11);      // 9
    Slot(r, "_pt_next", "decorate", "arrow_point", 370, 255, 11);       // 10
    Slot(r, "_item_goal", "sort", "panel_button", -345, -125, 20);      // 11
    Slot(r, "_item_goal_ok", "sort", "panel_button", -345, -125, 20);   // 12
    Slot(r, "_item_done", "sort", "panel_button", -255, -125, 20);      // 13
    Slot(r, "_item_menu", "sort", "panel_button", -345, 190, 20);       // 14
    Slot(r, "_item_pause", "sort", "panel_button", -255, 190, 20);      // 15
    Slot(r, "_star", "decorate", "goal_star", -375, -160, 12);          // 16
    Slot(r, "_stars", "decorate", "stars", -290, -160, 13);             // 17
    // Covers at both ends of the strip, over its entries and under its arrows, all under the
    // thing in the hand: entries off the page slide out of sight under them.
    DsCover(r, "_cover_left", -260, 0);
    DsCover(r, "_cover_right", 320, 0);
    SsCurtain(r);
}

// The box the Decor screen opens over a finished room ("done" once the goal was reached): a
// warning of the dialogs' band with its text "_item_text" and the button "ok".
void DsDoneBox(CResourceReader@ r)
{
    r.CreateModule("Tutorial");
    r.CreateAnimationData("tutorial_box");
    ScreenTracks(r, 200, 1000, 200);
    ScPicture(r, "_panel", IMG_PANEL, 0, 0, 300, 150, 20000);
    ScFade(r, 200, 1000, 200);
    ScPanelText(r, "_item_text", TXT_CAPTION, 0, -30, 20001);
    Slot(r, "_item_ok", "menu", "button", 0, 40, 20002);
}

void DecorScreenModule(CResourceReader@ r)
{
    DsDeclare(r);
    r.CreateModule("decorate");
    DsParts(r);
    DsMain(r);
    DsDoneBox(r);
}
