// Animations of the story screens: the any-key prompt ("comics.bt_any_key") that the intro movie
// shows, and the roots of the two intro screens ("intro.publisher", "intro.newspaper"), behind
// their videos.
//
// A part of the resource script, run after DeclareResources of effects.as. Names carry the prefix
// Sy. Functions that pass string literals take an even number of 4-byte argument words (a handle
// or a reference is two, an int one), as the script engine keeps string temporaries aligned to 4
// bytes only.
//
// Positions are those of an 800 x 600 screen; roots stand at its centre, so offsets are relative
// to (400, 300). Everything lies in the screens' band of layers, below 20; the video of an intro
// screen is drawn on layer 1.

const int SY_CENTRE = 5000;  // hot spots are ten-thousandths of the picture's size

const int SY_LAYER_BACKDROP = 0;
const int SY_LAYER_PROMPT = 10;

// Default texts of the layouts, positions in text/texts.txt.
const int SY_TEXT_ANY_KEY = 19;

int SY_IMG_BLOCK = -1;  // 8 x 8 white, tinted by the colour key

int SY_TXT_PROMPT = -1;

void SyDeclare(CResourceReader@ r)
{
    SY_IMG_BLOCK = Image(r, "story_block", TEX_STORY_COMICS, 500, 100, 8, 8);

    SY_TXT_PROMPT = Layout(r, "story_prompt", 1, 0, 0, CENTRE | MIDDLE, SY_TEXT_ANY_KEY);
}

// A flat rectangle of colour rgb (0xRRGGBB) centred on (x, y).
void SyBlock(CResourceReader@ r, const string &in name, int x, int y, int w, int h, int layer, int rgb)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(SY_IMG_BLOCK, 0);
    r.AddHotspot(SY_CENTRE, SY_CENTRE, HOLD, 0);
    r.AddOffset(x, y, HOLD, 0);
    r.AddZoom(w * 100 / 8, h * 100 / 8, HOLD, 0);
    r.AddLayer(layer, 0);
    r.AddColor(255, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, HOLD, 0);
    r.AddBlendMode(2, 0);  // the colour tints the white block
}

// A text of colour rgb centred on (x, y).
void SyText(CResourceReader@ r, const string &in name, int layout, int x, int y, int layer, int rgb, int unused)
{
    r.CreateTextSpriteObjectData(name);
    r.AddTextSpriteIDResource(layout, 0);
    r.AddOffset(x, y, HOLD, 0);
    r.AddLayer(layer, 0);
    r.AddColor(255, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, HOLD, 0);
    r.AddBlendMode(2, 0);
}

// "Press any key" on a golden bar at the bottom of the screen; "all" lets the bar breathe. At its
// first frame, which an animation shows before it plays, the bar is at full strength.
void SyPrompt(CResourceReader@ r)
{
    r.CreateAnimationData("bt_any_key");
    r.AddNamedPart("all", 0, 1200, 0);
    SyBlock(r, "_bar", 0, 250, 260, 44, SY_LAYER_PROMPT, 0xE6B43C);
    r.AddOpaque(255, LINE, 600);
    r.AddOpaque(170, LINE, 600);
    r.AddOpaque(255, HOLD, 0);
    SyText(r, "_text", SY_TXT_PROMPT, 0, 250, SY_LAYER_PROMPT + 1, 0x3C2410, 0);
}

void StoryModule(CResourceReader@ r)
{
    SyDeclare(r);

    r.CreateModule("comics");
    SyPrompt(r);

    // The intro screens draw their videos themselves, over a black page; no tracks, so the
    // video starts at once and nothing is left to show once it is over.
    r.CreateModule("intro");
    r.CreateAnimationData("publisher");
    SyBlock(r, "_backdrop", 0, 0, 800, 600, SY_LAYER_BACKDROP, 0x000000);
    r.CreateAnimationData("newspaper");
    SyBlock(r, "_backdrop", 0, 0, 800, 600, SY_LAYER_BACKDROP, 0x000000);
}
