// The pieces the game's screens share (screens_dialogs.as, screens_menus.as, screens_pages.as):
// helpers for pictures, backgrounds and fades, and the looks of the menu controls, module
// "menu_parts": check box, slider, list box with its scroll slider, name field. Screen roots
// stand at the screen centre of an 800 × 600 screen, so offsets are relative to (400, 300).
//
// A part of the resource script, run after DeclareResources of effects.as: it uses the pictures,
// layouts and helpers declared there. Its own names carry the prefix Sc.

int g_scEditText = -1;  // typed names: left aligned, middle
int g_scImgChosenRow = -1;  // a list's chosen row: gold, where the others are blue

// A picture centred on (x, y), zoomed by percent.
void ScPicture(CResourceReader@ r, const string &in name, int image, int x, int y, int zoomX, int zoomY,
               int layer)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(image, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddOffset(x, y, HOLD, 0);
    r.AddZoom(zoomX, zoomY, HOLD, 0);
    r.AddLayer(layer, 0);
}

// A text sprite centred on (x, y) in dark brown, for texts on the light panels of dialogs.
void ScPanelText(CResourceReader@ r, const string &in name, int layout, int x, int y, int layer)
{
    r.CreateTextSpriteObjectData(name);
    r.AddTextSpriteIDResource(layout, 0);
    r.AddOffset(x, y, HOLD, 0);
    r.AddLayer(layer, 0);
    r.AddColor(255, 70, 45, 20, HOLD, 0);
    r.AddBlendMode(2, 0);  // the colour tints the text; code 0 would draw it white
}

// The light shadow of a panel text, 1 px right of and below where the text stands: the text
// (which the code gives both) reads once, raised off its card.
void ScPanelShadow(CResourceReader@ r, const string &in name, int layout, int x, int y, int layer)
{
    r.CreateTextSpriteObjectData(name);
    r.AddTextSpriteIDResource(layout, 0);
    r.AddOffset(x + 1, y + 1, HOLD, 0);
    r.AddLayer(layer, 0);
    r.AddColor(255, 230, 200, 140, HOLD, 0);
    r.AddBlendMode(2, 0);
}

// A control's caption: white over a screen's background, dark on a panel.
void ScCaption(CResourceReader@ r, int x, int onPanel)
{
    if (onPanel != 0)
        ScPanelText(r, "_text", TXT_CAPTION, x, 0, 3);
    else
        Text(r, "_text", TXT_CAPTION, x, 0, 3);
}

// A control at (x, y) with a look of "menu_parts".
void ScControl(CResourceReader@ r, const string &in name, const string &in look, int x, int y)
{
    Slot(r, "_item_" + name, "menu_parts", look, x, y, 4);
}

// A button of effects.as at (x, y).
void ScButton(CResourceReader@ r, const string &in name, int x, int y)
{
    Slot(r, "_item_" + name, "menu", "button", x, y, 4);
}

// The look number i: a 100 ms track played once.
void ScLook(CResourceReader@ r, const string &in name, int i)
{
    r.AddNamedPart(name, i * 100, i * 100 + 100, 1);
}

// The whole screen in the warm checker of the background picture.
void ScBackground(CResourceReader@ r)
{
    ScPicture(r, "_background", IMG_BACKGROUND, 0, 0, 320, 240, 0);
}

// "_show" fades the screen in, "_idle" holds, "_hide" fades it out: the fade rides on the first
// picture, the one declared just before.
void ScFade(CResourceReader@ r, int show, int idle, int hide)
{
    r.AddOpaque(0, LINE, show);
    r.AddOpaque(255, HOLD, idle);
    r.AddOpaque(255, LINE, hide);
    r.AddOpaque(0, HOLD, 0);
}

// A check box (32 × 32) with its caption to the right: the mark shows on the checked looks.
void ScCheckLook(CResourceReader@ r, const string &in name, int onPanel)
{
    r.CreateAnimationData(name);
    ScLook(r, "_up", 0);
    ScLook(r, "_checked", 1);
    ScLook(r, "_unchecked", 2);
    ScLook(r, "_over_checked", 3);
    ScLook(r, "_over_unchecked", 4);
    ScLook(r, "_disabled_checked", 5);
    ScLook(r, "_disabled_unchecked", 6);
    ScPicture(r, "_button_rect", IMG_CHECK, 0, 0, 100, 100, 1);
    ScPicture(r, "_cover", IMG_BUTTON_DISABLED, 0, 0, 25, 100, 2);
    r.AddOpaque(0, HOLD, 200);
    r.AddOpaque(255, HOLD, 100);
    r.AddOpaque(0, HOLD, 100);
    r.AddOpaque(255, HOLD, 100);
    r.AddOpaque(0, HOLD, 100);
    r.AddOpaque(255, HOLD, 0);
    ScCaption(r, 90, onPanel);
}

// A horizontal slider, 256 px: the track "all" carries the cursor from x = -120 to x = 120;
// its caption stands to the left.
void ScSliderLook(CResourceReader@ r, const string &in name, int onPanel)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("all", 0, 1001, 1);
    r.AddNamedPart("_enabled", 1100, 1200, 1);
    r.AddNamedPart("_disabled", 1200, 1300, 1);
    ScPicture(r, "_button_rect", IMG_BUTTON_UP, 0, 0, 200, 50, 0);
    r.CreateSpriteObjectData("_cursor");
    r.AddOffset(-120, 0, LINE, 1000);
    r.AddOffset(120, 0, HOLD, 0);
    r.AddLayer(2, 0);
    r.AddSubstAnimation("menu_parts", "slider_cursor");
    ScCaption(r, -200, onPanel);
}

void ScControlLooks(CResourceReader@ r)
{
    r.CreateModule("menu_parts");

    r.CreateAnimationData("slider_cursor");
    r.AddNamedPart("all", 0, 100, 0);
    r.AddNamedPart("_idle", 100, 200, 0);
    r.AddNamedPart("_down", 200, 300, 0);
    ScPicture(r, "_knob", IMG_KNOB, 0, 0, 100, 100, 0);

    // Over a screen's background, and on the light panel of the in-game menu.
    ScCheckLook(r, "check", 0);
    ScSliderLook(r, "slider", 0);
    ScCheckLook(r, "panel_check", 1);
    ScSliderLook(r, "panel_slider", 1);

    // A list of four rows of 32 px, with a vertical scroll slider of its own. The chosen row is
    // gold with a dark name, the others blue with a white one.
    r.CreateAnimationData("list_row");
    r.AddNamedPart("_unselected", 0, 100, 1);
    r.AddNamedPart("_selected", 100, 200, 1);
    r.CreateSpriteObjectData("_back");
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddSpriteIDResource(IMG_BUTTON_UP, 100);
    r.AddSpriteIDResource(g_scImgChosenRow, 0);
    r.AddZoom(200, 100, HOLD, 0);
    r.AddLayer(0, 0);
    Text(r, "_text", TXT_CAPTION, 0, 0, 1);
    r.AddColor(255, 255, 255, 255, HOLD, 100);
    r.AddColor(255, 60, 35, 5, HOLD, 0);
    r.AddBlendMode(2, 0);

    r.CreateAnimationData("list");
    ScLook(r, "_up", 0);
    ScLook(r, "_enabled", 1);
    ScLook(r, "_disabled", 2);
    ScPicture(r, "_button_rect", IMG_PANEL, 0, 0, 200, 100, 0);
    for (int i = 0; i < 4; i++)
        Slot(r, "_text_" + (i + 1), "menu_parts", "list_row", 0, -48 + i * 32, 1);

    r.CreateAnimationData("list_slider");
    r.AddNamedPart("all", 0, 1001, 1);
    r.AddNamedPart("_enabled", 1100, 1200, 1);
    r.AddNamedPart("_disabled", 1200, 1300, 1);
    ScPicture(r, "_button_rect", IMG_TRACK, 0, 0, 100, 400, 0);  // 16 x 128
    r.CreateSpriteObjectData("_cursor");
    r.AddOffset(0, -56, LINE, 1000);
    r.AddOffset(0, 56, HOLD, 0);
    r.AddLayer(2, 0);
    r.AddSubstAnimation("menu_parts", "slider_cursor");

    // A name field, 256 × 32: the typed text from its left end, a blinking cursor after it.
    r.CreateAnimationData("edit_cursor");
    r.AddNamedPart("all", 0, 600, 0);
    r.CreateSpriteObjectData("_bar");
    r.AddSpriteIDResource(IMG_CURSOR, 0);
    r.AddHotspot(0, 5000, HOLD, 0);
    r.AddLayer(0, 0);
    r.AddOpaque(255, HOLD, 300);
    r.AddOpaque(0, HOLD, 300);

    r.CreateAnimationData("edit");
    ScLook(r, "_up", 0);
    ScLook(r, "_enabled", 1);
    ScLook(r, "_disabled", 2);
    ScPicture(r, "_button_rect", IMG_BUTTON_UP, 0, 0, 200, 100, 0);
    Text(r, "_text", g_scEditText, -120, 0, 1);
    Slot(r, "_item_cursor", "menu_parts", "edit_cursor", -120, 0, 2);
}

void ScreensPartsModule(CResourceReader@ r)
{
    // The default text (the title, position 1 of text/texts.txt) never shows: a field starts empty.
    g_scEditText = Layout(r, "sc_edit_text", 0, 0, 0, LEFT | MIDDLE, 1);
    g_scImgChosenRow = Image(r, "list_row_chosen", TEX_INTERFACE, 0, 168, 128, 32);
    ScControlLooks(r);
}
