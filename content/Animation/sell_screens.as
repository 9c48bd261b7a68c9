// Animations of the yard sale's screens: the sale ("sell.main") with the panel at the left (the
// money counter and its bank, the count of things sold, the area of the four card places, the
// buttons; the yard lies right of it, the level's own picture of sell_yard.as); the sale's result
// ("sell_statistic.main") with its six counters and the falling coins ("interface.meney_fly");
// the replay question ("game_menu._confirm_bea_card", on the dialogs' layers of docs/layers.md).
//
// A part of the resource script: SellScreensModule(r) runs after sell_interface.as, whose pictures,
// layouts and helpers (Se*) it uses, and the rounds' tracks and curtain of sort_screens.as. Its own
// names carry the prefix Sl; as there, functions that take strings take an even number of 4-byte
// argument words.
//
// Positions are those of an 800 x 600 screen; the root stands at its centre, so offsets are
// relative to (400, 300). The panel's layers start at 1000, over the yard and its shoppers.

const int SL_LAYER_PANEL = 1000;

// The result's row labels: default texts at these positions of text/texts.txt, one layout each.
const int SL_TEXT_ROW_1 = 28;
const int SL_ROWS = 6;
int g_slRowLabel1 = -1;
int g_slRowValue = -1;  // a counter, right-aligned at the row's end
const int SL_LAYER_BUTTON = 1050;

// A figure with its shadow: the shadow name 2 px down and right, dark; the figure light.
void SlFigure(CResourceReader@ r, const string &in shadow, const string &in front, int x, int y)
{
    SeText(r, shadow, SE_TXT_FIGURE, x + 2, y + 2, 2, 70, 45, 20, 0);
    SeText(r, front, SE_TXT_FIGURE, x, y, 3, 255, 250, 225, 0);
}

// A push button of the panel, 77 x 32 px; the hint button has its tinted coin "_color".
void SlButtonLook(CResourceReader@ r, const string &in name, int withColor, int unused)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("_up", 0, 100, 1);
    r.AddNamedPart("_over", 100, 200, 1);
    r.AddNamedPart("_leave", 200, 300, 1);
    r.AddNamedPart("_down", 300, 400, 1);
    r.AddNamedPart("_disabled", 400, 500, 1);
    r.CreateSpriteObjectData("_button_rect");
    r.AddHotspot(SE_CENTRE, SE_CENTRE, SE_HOLD, 0);
    r.AddSpriteIDResource(IMG_BUTTON_UP, 100);
    r.AddSpriteIDResource(IMG_BUTTON_OVER, 100);
    r.AddSpriteIDResource(IMG_BUTTON_UP, 100);
    r.AddSpriteIDResource(IMG_BUTTON_DOWN, 100);
    r.AddSpriteIDResource(IMG_BUTTON_DISABLED, 0);
    r.AddZoom(60, 100, SE_HOLD, 0);
    r.AddLayer(1, 0);
    if (withColor != 0) {
        SeSprite(r, "_color", SE_IMG_COIN, SE_CENTRE, SE_CENTRE, -22, 0, 2);
        r.AddBlendMode(2, 0);
        Text(r, "_text", TXT_CAPTION, 10, 0, 3);
    } else {
        Text(r, "_text", TXT_CAPTION, 0, 0, 3);
    }
}

void SlPanelParts(CResourceReader@ r)
{
    // The money counter: "_text2" in front of its shadow "_text".
    r.CreateAnimationData("money_text");
    r.AddNamedPart("all", 0, 100, 0);
    SlFigure(r, "_text", "_text2", 10, 0);

    // The money bank beside it, which swells at the first sale.
    r.CreateAnimationData("money_bank");
    r.AddNamedPart("all", 0, 100, 0);
    SeSprite(r, "_pig", SE_IMG_PIG, SE_CENTRE, SE_CENTRE, 0, 0, 1);

    // Things sold and things for sale: "_text_1" of "_text_2".
    r.CreateAnimationData("sold");
    r.AddNamedPart("all", 0, 100, 0);
    SeSprite(r, "_icon", SE_IMG_TABLE, SE_CENTRE, SE_CENTRE, -62, 0, 1);
    r.AddZoom(30, 30, SE_HOLD, 0);
    SlFigure(r, "_text_1_s", "_text_1", -18, 0);
    SlFigure(r, "_text_2_s", "_text_2", 38, 0);
    SeSprite(r, "_of", SE_IMG_HAND, SE_CENTRE, SE_CENTRE, 10, 0, 3);
    r.AddRotate(30, SE_HOLD, 0);
    r.AddColor(255, 70, 45, 20, SE_HOLD, 0);
    r.AddBlendMode(2, 0);

    // The card area's marker: its position and scale give the four places' box.
    r.CreateAnimationData("place");
    r.AddNamedPart("all", 0, 100, 0);
}

// The host of a yard sale.
void SlSellScreen(CResourceReader@ r)
{
    r.CreateAnimationData("main");
    SsTracks(r);
    SeSprite(r, "_panel", SE_IMG_PANEL, 0, 0, -400, -300, SL_LAYER_PANEL);
    Slot(r, "_money_bank", "sell", "money_bank", -365, -262, SL_LAYER_PANEL + 10);
    Slot(r, "_item_money", "sell", "money_text", -290, -262, SL_LAYER_PANEL + 10);
    Slot(r, "_item_sold", "sell", "sold", -300, -222, SL_LAYER_PANEL + 10);
    // Places from y 120 to 510 of the screen, x 10 to 190.
    Slot(r, "_item_place", "sell", "place", -300, 15, SL_LAYER_PANEL + 1);
    r.AddZoom(180, 390, SE_HOLD, 0);
    Slot(r, "_item_hint", "sell", "hint_button", -300, 230, SL_LAYER_BUTTON);
    Slot(r, "_item_menu", "sell", "button", -345, 272, SL_LAYER_BUTTON);
    Slot(r, "_item_pause", "sell", "button", -255, 272, SL_LAYER_BUTTON);

    SsCurtain(r);
}


// A text of the result card in dark brown, centred on (x, y).
void SlCardText(CResourceReader@ r, const string &in name, int layout, int x, int y, int layer)
{
    SeText(r, name, layout, x, y, layer, 90, 50, 20, 0);
}

// Row n (from 1) of the result card: its icon, its label and its counter (the text object named
// after the counter) at the row's end.
void SlRow(CResourceReader@ r, const string &in counter, int icon, int zoom, int y, int n)
{
    SeSprite(r, "_icon", icon, SE_CENTRE, SE_CENTRE, -150, y, 11);
    r.AddZoom(zoom, zoom, SE_HOLD, 0);
    SlCardText(r, "_label", g_slRowLabel1 + n - 1, -125, y, 11);
    SlCardText(r, counter, g_slRowValue, 165, y, 11);
}

void SlRowLayouts(CResourceReader@ r)
{
    g_slRowLabel1 = Layout(r, "sell_row_label", 0, 0, 0, LEFT | MIDDLE, SL_TEXT_ROW_1);
    for (int n = 1; n < SL_ROWS; ++n)
        Layout(r, "sell_row_label", 0, 0, 0, LEFT | MIDDLE, SL_TEXT_ROW_1 + n);
    g_slRowValue = Layout(r, "sell_row_value", 0, 0, 0, RIGHT | MIDDLE, 3);
}

// The result of a sale: drawable 0 of the root hosts the counters, which "_show" once and play
// a track named after each counter as it lands.
void SlStatistic(CResourceReader@ r)
{
    r.CreateModule("sell_statistic");
    r.CreateAnimationData("counters");
    r.AddNamedPart("_show", 0, 300, 1);
    r.AddNamedPart("1_level_time", 300, 400, 1);
    r.AddNamedPart("2_items_sold", 400, 500, 1);
    r.AddNamedPart("3_items_price", 500, 600, 1);
    r.AddNamedPart("4_possible_cash", 600, 700, 1);
    r.AddNamedPart("5_total_money", 700, 800, 1);
    r.AddNamedPart("6_shoppers_lost", 800, 900, 1);
    ScPicture(r, "_card", IMG_PANEL, 0, -10, 300, 390, 10);
    SeText(r, "_text_theme", TXT_TITLE, 1, -211, 11, 230, 200, 140, 0);
    SlCardText(r, "_text_themes", TXT_TITLE, 0, -212, 12);
    SlRow(r, "1_level_time", SE_IMG_CLOCK, 100, -150, 1);
    SlRow(r, "2_items_sold", SE_IMG_TABLE, 25, -105, 2);
    SlRow(r, "3_items_price", SE_IMG_COIN, 120, -60, 3);
    SlRow(r, "4_possible_cash", SE_IMG_PIG, 70, -15, 4);
    SlRow(r, "5_total_money", SE_IMG_COIN, 160, 30, 5);
    SlRow(r, "6_shoppers_lost", SE_IMG_SMILE0, 120, 75, 6);
    SeText(r, "_text_message", TXT_CAPTION, 1, 131, 11, 230, 200, 140, 0);
    SlCardText(r, "_text_messages", TXT_CAPTION, 0, 130, 12);

    r.CreateAnimationData("main");
    ScreenTracks(r, 300, 1000, 300);
    Slot(r, "_counters", "sell_statistic", "counters", 0, 0, 10);
    ScBackground(r);
    ScFade(r, 300, 1000, 300);
    Slot(r, "_item_continue", "menu", "button", 0, 230, 20);

    // A falling coin, spinning; the screen puts it on its layer.
    r.CreateModule("interface");
    r.CreateAnimationData("meney_fly");
    r.AddNamedPart("_fly", 0, 600, 0);
    SeSprite(r, "_coin", SE_IMG_COIN, SE_CENTRE, SE_CENTRE, 0, 0, 0);
    r.AddRotate(0, SE_LINE, 600);
    r.AddRotate(360, SE_HOLD, 0);
}

// The replay question over the result: the panel, its question (the opener's text) and yes / no.
void SlReplayQuestion(CResourceReader@ r)
{
    r.CreateModule("game_menu");
    r.CreateAnimationData("_confirm_bea_card");
    ScreenTracks(r, 200, 1000, 200);
    ScPicture(r, "_panel", IMG_PANEL, 0, 0, 300, 150, 20010);
    ScFade(r, 200, 1000, 200);
    SeText(r, "_item_text", g_sdQuestion, 0, -40, 20011, 70, 45, 20, 0);
    Slot(r, "_item_yes", "menu", "button", -80, 40, 20012);
    Slot(r, "_item_no", "menu", "button", 80, 40, 20012);
}

void SellScreensModule(CResourceReader@ r)
{
    SlRowLayouts(r);
    r.CreateModule("sell");
    SlButtonLook(r, "button", 0, 0);
    SlButtonLook(r, "hint_button", 1, 0);
    SlPanelParts(r);
    SlSellScreen(r);
    SlStatistic(r);
    SlReplayQuestion(r);
}
