// Animations of the yard sale's interface in the module "interface": the shopping card with its
// clock and its count of wishes, the smiles of pleased shoppers and the money flying to the
// panel's counter. This part also declares the pictures and text layouts of the whole sale
// (sell_screens.as and sell_yard.as run after it and use them).
//
// A part of the resource script: SellInterfaceModule(r) runs after DeclareResources of effects.as.
// Names carry the prefix Se. The script engine keeps string temporaries aligned to 4 bytes only,
// which the string class does not allow: functions that take strings take an even number of
// 4-byte argument words (a handle or a reference is two, an int one), and no string is built or
// kept in a variable.
//
// Layers (docs/layers.md, the screens band): the yard's picture at 0, its things and shoppers by
// their foot point (up to 600), a carried shopper at 1999, the panel from 1000, the cards from 1200,
// flights and labels from 5000.

const int SE_HOLD = 0;
const int SE_LINE = 1;
const int SE_CENTRE = 5000;  // hot spots are ten-thousandths of the picture's size

const int SE_LAYER_CARD = 1200;
const int SE_LAYER_FLY = 5200;

int SE_IMG_YARD = -1;
int SE_IMG_PANEL = -1;
int SE_IMG_CARD = -1;
int SE_IMG_CLOCK = -1;
int SE_IMG_HAND = -1;
int SE_IMG_DOTS = -1;  // one to four dots
int SE_IMG_SMILE0 = -1;  // eight in a row
int SE_IMG_SHADOW = -1;
int SE_IMG_COIN = -1;
int SE_IMG_TABLE = -1;
int SE_IMG_GNOME = -1;
int SE_IMG_BUSH = -1;
int SE_IMG_PIG = -1;
int SE_IMG_LESSON = -1;
int SE_IMG_PERSON0 = -1;  // six frames for each of five people, row by row
int SE_IMG_DOG0 = -1;     // six frames of the dog

int SE_TXT_CARD = -1;    // a card's wish: centred
int SE_TXT_FIGURE = -1;  // the panel's figures
int SE_TXT_LABEL = -1;   // the price over a sold thing
int SE_TXT_LESSON = -1;  // the drag-and-drop lesson's text

// A picture with its hot spot at (hx, hy) ten-thousandths, at (x, y).
void SeSprite(CResourceReader@ r, const string &in name, int image, int hx, int hy, int x, int y, int layer)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(image, 0);
    r.AddHotspot(hx, hy, SE_HOLD, 0);
    r.AddOffset(x, y, SE_HOLD, 0);
    r.AddLayer(layer, 0);
}

// A text tinted by its colour (blend 2), centred on (x, y).
void SeText(CResourceReader@ r, const string &in name, int layout, int x, int y, int layer, int red, int green,
            int blue, int unused)
{
    r.CreateTextSpriteObjectData(name);
    r.AddTextSpriteIDResource(layout, 0);
    r.AddOffset(x, y, SE_HOLD, 0);
    r.AddLayer(layer, 0);
    r.AddColor(255, red, green, blue, SE_HOLD, 0);
    r.AddBlendMode(2, 0);
}

void SeDeclare(CResourceReader@ r)
{
    SE_IMG_YARD = Image(r, "sell_yard", TEX_SELL_YARD, 0, 0, 600, 600);
    SE_IMG_PANEL = Image(r, "sell_panel", TEX_SELL_PANEL, 0, 0, 200, 600);
    SE_IMG_CARD = Image(r, "sell_card", TEX_SELL_UI, 0, 0, 190, 92);
    SE_IMG_CLOCK = Image(r, "sell_clock", TEX_SELL_UI, 200, 0, 28, 28);
    SE_IMG_HAND = Image(r, "sell_hand", TEX_SELL_UI, 232, 0, 4, 12);
    SE_IMG_DOTS = Image(r, "sell_dots", TEX_SELL_UI, 240, 0, 10, 8);
    for (int i = 2; i <= 4; ++i)
        Image(r, "sell_dots", TEX_SELL_UI, 240, 0, i * 10, 8);
    SE_IMG_SMILE0 = Image(r, "sell_smile", TEX_SELL_UI, 0, 100, 20, 20);
    for (int i = 1; i < 8; ++i)
        Image(r, "sell_smile", TEX_SELL_UI, i * 24, 100, 20, 20);
    SE_IMG_SHADOW = Image(r, "sell_shadow", TEX_SELL_UI, 200, 100, 36, 14);
    SE_IMG_COIN = Image(r, "sell_coin", TEX_SELL_UI, 240, 100, 20, 20);
    SE_IMG_TABLE = Image(r, "sell_table", TEX_SELL_UI, 0, 128, 128, 72);
    SE_IMG_GNOME = Image(r, "sell_gnome", TEX_SELL_UI, 140, 128, 24, 40);
    SE_IMG_BUSH = Image(r, "sell_bush", TEX_SELL_UI, 170, 128, 64, 64);
    SE_IMG_PIG = Image(r, "sell_pig", TEX_SELL_UI, 240, 128, 40, 30);
    SE_IMG_LESSON = Image(r, "sell_lesson", TEX_SELL_UI, 280, 0, 234, 131);
    SE_IMG_PERSON0 = Image(r, "sell_person", TEX_SELL_PEOPLE, 0, 0, 32, 64);
    for (int i = 1; i < 30; ++i)
        Image(r, "sell_person", TEX_SELL_PEOPLE, (i % 6) * 32, (i / 6) * 64, 32, 64);
    SE_IMG_DOG0 = Image(r, "sell_dog", TEX_SELL_PEOPLE, 0, 320, 40, 32);
    for (int i = 1; i < 6; ++i)
        Image(r, "sell_dog", TEX_SELL_PEOPLE, i * 40, 320, 40, 32);

    // Font 0 (DejaVu Sans 16 px) and 1 (bold 24 px); the default text is "0" (text/texts.txt, 3).
    SE_TXT_CARD = Layout(r, "sell_card", 0, 0, 0, CENTRE | MIDDLE, 3);
    SE_TXT_FIGURE = Layout(r, "sell_figure", 0, 0, 0, CENTRE | MIDDLE, 3);
    SE_TXT_LABEL = Layout(r, "sell_label", 1, 0, 0, CENTRE | MIDDLE, 3);
    SE_TXT_LESSON = Layout(r, "sell_lesson", 0, 0, 4, LEFT | TOP, 3);
}

// The card's count of wishes left: "1" to "4" show as many dots.
void SeCardCount(CResourceReader@ r)
{
    r.CreateAnimationData("card_count");
    r.AddNamedPart("all", 0, 100, 1);
    r.AddNamedPart("1", 0, 100, 1);
    r.AddNamedPart("2", 100, 200, 1);
    r.AddNamedPart("3", 200, 300, 1);
    r.AddNamedPart("4", 300, 400, 1);
    r.CreateSpriteObjectData("_dots");
    r.AddSpriteIDResource(SE_IMG_DOTS, 100);
    r.AddSpriteIDResource(SE_IMG_DOTS + 1, 100);
    r.AddSpriteIDResource(SE_IMG_DOTS + 2, 100);
    r.AddSpriteIDResource(SE_IMG_DOTS + 3, 0);
    r.AddHotspot(10000, SE_CENTRE, SE_HOLD, 0);
    r.AddLayer(0, 0);
}

// The card's clock: the hand goes round once over "all"; the card shows the frame of its time.
void SeCardClock(CResourceReader@ r)
{
    r.CreateAnimationData("card_clock");
    r.AddNamedPart("all", 0, 7000, 1);
    SeSprite(r, "_face", SE_IMG_CLOCK, SE_CENTRE, SE_CENTRE, 0, 0, 0);
    SeSprite(r, "_hand", SE_IMG_HAND, SE_CENTRE, 10000, 0, 0, 1);
    r.AddRotate(0, SE_LINE, 7000);
    r.AddRotate(360, SE_HOLD, 0);
}

// The card, placed at its place's centre: "fly" (it grows in), the seven periods "1" to "7" (its
// paper turns from green to red), "rotate" (it turns over to the next wish, the last one fading
// out), "complete" and "not_complete".
void SeCard(CResourceReader@ r)
{
    r.CreateAnimationData("card_1");
    r.AddNamedPart("fly", 0, 500, 1);
    r.AddNamedPart("1", 500, 600, 1);
    r.AddNamedPart("2", 600, 700, 1);
    r.AddNamedPart("3", 700, 800, 1);
    r.AddNamedPart("4", 800, 900, 1);
    r.AddNamedPart("5", 900, 1000, 1);
    r.AddNamedPart("6", 1000, 1100, 1);
    r.AddNamedPart("7", 1100, 1200, 1);
    r.AddNamedPart("rotate", 1200, 1800, 1);
    r.AddNamedPart("complete", 1800, 2500, 1);
    r.AddNamedPart("not_complete", 2500, 3200, 1);

    SeSprite(r, "_back", SE_IMG_CARD, SE_CENTRE, SE_CENTRE, 0, 0, SE_LAYER_CARD);
    r.AddBlendMode(2, 0);
    r.AddZoom(0, 0, SE_LINE, 500);
    r.AddZoom(100, 100, SE_HOLD, 700);
    r.AddZoom(100, 100, SE_LINE, 300);
    r.AddZoom(0, 100, SE_LINE, 300);
    r.AddZoom(100, 100, SE_LINE, 400);
    r.AddZoom(115, 115, SE_HOLD, 300);
    r.AddZoom(100, 100, SE_LINE, 700);
    r.AddZoom(60, 60, SE_HOLD, 0);
    r.AddColor(255, 255, 255, 255, SE_HOLD, 500);
    r.AddColor(255, 215, 255, 215, SE_HOLD, 100);
    r.AddColor(255, 235, 255, 205, SE_HOLD, 100);
    r.AddColor(255, 250, 250, 200, SE_HOLD, 100);
    r.AddColor(255, 255, 235, 190, SE_HOLD, 100);
    r.AddColor(255, 255, 215, 180, SE_HOLD, 100);
    r.AddColor(255, 255, 190, 170, SE_HOLD, 100);
    r.AddColor(255, 255, 160, 150, SE_HOLD, 100);
    r.AddColor(255, 255, 255, 255, SE_HOLD, 600);
    r.AddColor(255, 190, 255, 190, SE_HOLD, 700);
    r.AddColor(255, 255, 150, 150, SE_HOLD, 0);
    r.AddOpaque(255, SE_HOLD, 2100);
    r.AddOpaque(255, SE_LINE, 400);
    r.AddOpaque(0, SE_HOLD, 0);
    r.AddOpaque(255, SE_LINE, 700);
    r.AddOpaque(0, SE_HOLD, 0);

    // The wish, and while turning the wish before it, fading out; centred between the clock and
    // the card's right edge.
    SeText(r, "_text", SE_TXT_CARD, 20, 6, SE_LAYER_CARD + 2, 70, 40, 20, 0);
    r.AddOpaque(0, SE_LINE, 500);
    r.AddOpaque(255, SE_HOLD, 1300);
    r.AddOpaque(255, SE_LINE, 400);
    r.AddOpaque(0, SE_HOLD, 300);
    r.AddOpaque(255, SE_LINE, 700);
    r.AddOpaque(0, SE_HOLD, 0);
    SeText(r, "_text2", SE_TXT_CARD, 20, 26, SE_LAYER_CARD + 2, 120, 100, 80, 0);
    r.AddOpaque(0, SE_HOLD, 1200);
    r.AddOpaque(255, SE_LINE, 300);
    r.AddOpaque(0, SE_HOLD, 0);

    Slot(r, "_card", "interface", "card_count", 50, -32, SE_LAYER_CARD + 3);
    SeCardPartFades(r);
    Slot(r, "progress", "interface", "card_clock", -70, 0, SE_LAYER_CARD + 3);
    SeCardPartFades(r);
}

// The clock and the count come and go with the card: in over "fly", out over "complete" and
// "not_complete".
void SeCardPartFades(CResourceReader@ r)
{
    r.AddOpaque(0, SE_LINE, 500);
    r.AddOpaque(255, SE_HOLD, 1300);
    r.AddOpaque(255, SE_LINE, 400);
    r.AddOpaque(0, SE_HOLD, 300);
    r.AddOpaque(255, SE_LINE, 700);
    r.AddOpaque(0, SE_HOLD, 0);
}

// A smile over a pleased shopper's head (the animation stands on the foot point): it pops up,
// rises and fades.
void SeSmile(CResourceReader@ r, const string &in name, int image, int unused)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("all", 0, 1400, 1);
    SeSprite(r, "_smile", image, SE_CENTRE, SE_CENTRE, 0, -80, 0);
    r.AddOffset(0, -80, SE_LINE, 1400);
    r.AddOffset(0, -110, SE_HOLD, 0);
    r.AddZoom(0, 0, SE_LINE, 200);
    r.AddZoom(150, 150, SE_HOLD, 0);
    r.AddOpaque(255, SE_HOLD, 1000);
    r.AddOpaque(255, SE_LINE, 400);
    r.AddOpaque(0, SE_HOLD, 0);
}

// The money of a sale flies from the screen centre to the panel's counter.
void SeMoneyFly(CResourceReader@ r)
{
    r.CreateAnimationData("meney_fly_yard");
    r.AddNamedPart("_fly", 0, 900, 1);
    SeSprite(r, "_coin", SE_IMG_COIN, SE_CENTRE, SE_CENTRE, 0, 0, SE_LAYER_FLY);
    r.AddOffset(0, 0, SE_LINE, 800);
    r.AddOffset(-300, -265, SE_HOLD, 0);
    r.AddZoom(200, 200, SE_LINE, 800);
    r.AddZoom(100, 100, SE_HOLD, 0);
    r.AddOpaque(255, SE_HOLD, 800);
    r.AddOpaque(255, SE_LINE, 100);
    r.AddOpaque(0, SE_HOLD, 0);
}

void SellInterfaceModule(CResourceReader@ r)
{
    SeDeclare(r);
    r.CreateModule("interface");
    SeCardCount(r);
    SeCardClock(r);
    SeCard(r);
    SeSmile(r, "smile_0", SE_IMG_SMILE0, 0);
    SeSmile(r, "smile_1", SE_IMG_SMILE0 + 1, 0);
    SeSmile(r, "smile_2", SE_IMG_SMILE0 + 2, 0);
    SeSmile(r, "smile_3", SE_IMG_SMILE0 + 3, 0);
    SeSmile(r, "smile_4", SE_IMG_SMILE0 + 4, 0);
    SeSmile(r, "smile_5", SE_IMG_SMILE0 + 5, 0);
    SeSmile(r, "smile_6", SE_IMG_SMILE0 + 6, 0);
    SeSmile(r, "smile_7", SE_IMG_SMILE0 + 7, 0);
    SeMoneyFly(r);
}
