// Animations of the story screens: the comics ("comics.Stage1", the newspaper of stage 1 in three
// panels, and "comics.Stage2" in two), the any-key prompt ("comics.bt_any_key") that the comics
// and the intro movie show, and the roots of the two intro screens ("intro.publisher",
// "intro.newspaper"), behind their videos.
//
// A part of the resource script, run after DeclareResources of effects.as. Names carry the prefix
// St. Functions that pass string literals take an even number of 4-byte argument words (a handle
// or a reference is two, an int one), as the script engine keeps string temporaries aligned to 4
// bytes only.
//
// Positions are those of an 800 x 600 screen; roots stand at its centre, so offsets are relative
// to (400, 300). Everything lies in the screens' band of layers, below 20, so that the tutorial
// pages opened over a comic cover it; the video of an intro screen is drawn on layer 1.

const int SY_CENTRE = 5000;  // hot spots are ten-thousandths of the picture's size
const int SY_FADE = 300;     // a panel fades and slides in over this many ms
const int SY_PANEL_MS = 1200;

const int SY_LAYER_BACKDROP = 0;
const int SY_LAYER_FRAME = 1;
const int SY_LAYER_PANEL = 2;
const int SY_LAYER_TEXT = 6;
const int SY_LAYER_CURTAIN = 9;
const int SY_LAYER_PROMPT = 10;

// Default texts of the layouts, positions in text/texts.txt.
const int SY_TEXT_NAME = 1;
const int SY_TEXT_ANY_KEY = 19;
const int SY_TEXT_STAGE1_TITLE = 20;
const int SY_TEXT_STAGE1_1 = 21;
const int SY_TEXT_STAGE1_2 = 22;
const int SY_TEXT_STAGE1_3 = 23;
const int SY_TEXT_STAGE2_TITLE = 24;
const int SY_TEXT_STAGE2_1 = 25;
const int SY_TEXT_STAGE2_2 = 26;

int SY_IMG_NEWSPAPER = -1;
int SY_IMG_HOUSE = -1;
int SY_IMG_LETTER = -1;
int SY_IMG_SIGN = -1;
int SY_IMG_BLOCK = -1;  // 8 x 8 white, tinted by the colour key

int SY_TXT_HEADLINE = -1;  // the player's name on the paper
int SY_TXT_INK = -1;       // the name on the letter
int SY_TXT_PROMPT = -1;
int SY_TXT_STAGE1_TITLE = -1;
int SY_TXT_STAGE1_1 = -1;
int SY_TXT_STAGE1_2 = -1;
int SY_TXT_STAGE1_3 = -1;
int SY_TXT_STAGE2_TITLE = -1;
int SY_TXT_STAGE2_1 = -1;
int SY_TXT_STAGE2_2 = -1;

void SyDeclare(CResourceReader@ r)
{
    SY_IMG_NEWSPAPER = Image(r, "story_newspaper", TEX_STORY_COMICS, 0, 0, 240, 240);
    SY_IMG_HOUSE = Image(r, "story_house", TEX_STORY_COMICS, 256, 0, 240, 240);
    SY_IMG_LETTER = Image(r, "story_letter", TEX_STORY_COMICS, 0, 256, 240, 240);
    SY_IMG_SIGN = Image(r, "story_sign", TEX_STORY_COMICS, 256, 256, 240, 240);
    SY_IMG_BLOCK = Image(r, "story_block", TEX_STORY_COMICS, 500, 100, 8, 8);

    SY_TXT_HEADLINE = Layout(r, "story_headline", 1, 0, 0, CENTRE | MIDDLE, SY_TEXT_NAME);
    SY_TXT_INK = Layout(r, "story_ink", 0, 0, 0, CENTRE | MIDDLE, SY_TEXT_NAME);
    SY_TXT_PROMPT = Layout(r, "story_prompt", 1, 0, 0, CENTRE | MIDDLE, SY_TEXT_ANY_KEY);
    SY_TXT_STAGE1_TITLE = Layout(r, "story_stage1_title", 1, 1, 0, CENTRE | MIDDLE, SY_TEXT_STAGE1_TITLE);
    SY_TXT_STAGE1_1 = Layout(r, "story_stage1_1", 0, 0, 4, CENTRE | MIDDLE, SY_TEXT_STAGE1_1);
    SY_TXT_STAGE1_2 = Layout(r, "story_stage1_2", 0, 0, 4, CENTRE | MIDDLE, SY_TEXT_STAGE1_2);
    SY_TXT_STAGE1_3 = Layout(r, "story_stage1_3", 0, 0, 4, CENTRE | MIDDLE, SY_TEXT_STAGE1_3);
    SY_TXT_STAGE2_TITLE = Layout(r, "story_stage2_title", 1, 1, 0, CENTRE | MIDDLE, SY_TEXT_STAGE2_TITLE);
    SY_TXT_STAGE2_1 = Layout(r, "story_stage2_1", 0, 0, 4, CENTRE | MIDDLE, SY_TEXT_STAGE2_1);
    SY_TXT_STAGE2_2 = Layout(r, "story_stage2_2", 0, 0, 4, CENTRE | MIDDLE, SY_TEXT_STAGE2_2);
}

// The last sprite or text fades in over SY_FADE from start on and then stays.
void SyAppear(CResourceReader@ r, int start)
{
    if (start > 0)
        r.AddOpaque(0, HOLD, start);
    r.AddOpaque(0, LINE, SY_FADE);
    r.AddOpaque(255, HOLD, 0);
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

// A panel picture on its frame, centred on (x, y): it slides up and fades in from start on.
void SyPanel(CResourceReader@ r, const string &in name, int image, int x, int y, int start)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(image, 0);
    r.AddHotspot(SY_CENTRE, SY_CENTRE, HOLD, 0);
    if (start > 0)
        r.AddOffset(x, y + 16, HOLD, start);
    r.AddOffset(x, y + 16, LINE, SY_FADE);
    r.AddOffset(x, y, HOLD, 0);
    r.AddLayer(SY_LAYER_PANEL, 0);
    SyAppear(r, start);
}

void SyFrame(CResourceReader@ r, const string &in name, int x, int y, int start, int unused)
{
    SyBlock(r, name, x, y, 256, 256, SY_LAYER_FRAME, 0xF2EAD8);
    SyAppear(r, start);
}

// A text of colour rgb centred on (x, y) that fades in from start on; with start < 0 it is there
// from the first frame.
void SyText(CResourceReader@ r, const string &in name, int layout, int x, int y, int layer, int rgb, int start)
{
    r.CreateTextSpriteObjectData(name);
    r.AddTextSpriteIDResource(layout, 0);
    r.AddOffset(x, y, HOLD, 0);
    r.AddLayer(layer, 0);
    r.AddColor(255, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, HOLD, 0);
    r.AddBlendMode(2, 0);
    if (start >= 0)
        SyAppear(r, start);
}

// The tracks of a comic of n panels. The panels share the root with the screen's show and idle
// tracks: "_show" and "_idle" together play the first panel, so that the screen's show does not
// cut it short, and "_hide" fades to black after the last one.
void SyComicTracks(CResourceReader@ r, int panels)
{
    r.AddNamedPart("_show", 0, SY_FADE, 1);
    r.AddNamedPart("_idle", SY_FADE, SY_PANEL_MS, 1);
    r.AddNamedPart("_part_1", 0, SY_PANEL_MS, 1);
    if (panels >= 2)
        r.AddNamedPart("_part_2", SY_PANEL_MS, 2 * SY_PANEL_MS, 1);
    if (panels >= 3)
        r.AddNamedPart("_part_3", 2 * SY_PANEL_MS, 3 * SY_PANEL_MS, 1);
    r.AddNamedPart("_hide", panels * SY_PANEL_MS, panels * SY_PANEL_MS + SY_FADE, 1);
}

// The page behind the panels and the black curtain in front that lifts at the start and falls
// over "_hide".
void SyPage(CResourceReader@ r, int panels)
{
    SyBlock(r, "_backdrop", 0, 0, 800, 600, SY_LAYER_BACKDROP, 0x2D2837);
    SyBlock(r, "_curtain", 0, 0, 800, 600, SY_LAYER_CURTAIN, 0x000000);
    r.AddOpaque(255, LINE, SY_FADE);
    r.AddOpaque(0, HOLD, panels * SY_PANEL_MS - SY_FADE);
    r.AddOpaque(0, LINE, SY_FADE);
    r.AddOpaque(255, HOLD, 0);
}

// The newspaper of stage 1: the paper with the player's name, the house, the letter with the keys.
void SyNewspaper(CResourceReader@ r)
{
    r.CreateAnimationData("Stage1");
    SyComicTracks(r, 3);
    SyPage(r, 3);
    SyText(r, "_title", SY_TXT_STAGE1_TITLE, 0, -240, SY_LAYER_TEXT, 0xF0E6C8, 0);
    SyFrame(r, "_frame_1", -260, -10, 0, 0);
    SyPanel(r, "_panel_1", SY_IMG_NEWSPAPER, -260, -10, 0);
    SyText(r, "_item_text", SY_TXT_HEADLINE, -260, -105, SY_LAYER_TEXT, 0xFFFFFF, 0);
    SyText(r, "_caption_1", SY_TXT_STAGE1_1, -260, 160, SY_LAYER_TEXT, 0xF0E6C8, 0);
    SyFrame(r, "_frame_2", 0, -10, SY_PANEL_MS, 0);
    SyPanel(r, "_panel_2", SY_IMG_HOUSE, 0, -10, SY_PANEL_MS);
    SyText(r, "_caption_2", SY_TXT_STAGE1_2, 0, 160, SY_LAYER_TEXT, 0xF0E6C8, SY_PANEL_MS + SY_FADE);
    SyFrame(r, "_frame_3", 260, -10, 2 * SY_PANEL_MS, 0);
    SyPanel(r, "_panel_3", SY_IMG_LETTER, 260, -10, 2 * SY_PANEL_MS);
    SyText(r, "_item_text_2", SY_TXT_INK, 260, 10, SY_LAYER_TEXT, 0x3C2814, 2 * SY_PANEL_MS);
    SyText(r, "_caption_3", SY_TXT_STAGE1_3, 260, 160, SY_LAYER_TEXT, 0xF0E6C8, 2 * SY_PANEL_MS + SY_FADE);
}

// The comic of stage 2: the house, then the sale sign in the yard.
void SySaleDay(CResourceReader@ r)
{
    r.CreateAnimationData("Stage2");
    SyComicTracks(r, 2);
    SyPage(r, 2);
    SyText(r, "_title", SY_TXT_STAGE2_TITLE, 0, -240, SY_LAYER_TEXT, 0xF0E6C8, 0);
    SyFrame(r, "_frame_1", -140, -10, 0, 0);
    SyPanel(r, "_panel_1", SY_IMG_HOUSE, -140, -10, 0);
    SyText(r, "_caption_1", SY_TXT_STAGE2_1, -140, 160, SY_LAYER_TEXT, 0xF0E6C8, 0);
    SyFrame(r, "_frame_2", 140, -10, SY_PANEL_MS, 0);
    SyPanel(r, "_panel_2", SY_IMG_SIGN, 140, -10, SY_PANEL_MS);
    SyText(r, "_caption_2", SY_TXT_STAGE2_2, 140, 160, SY_LAYER_TEXT, 0xF0E6C8, SY_PANEL_MS + SY_FADE);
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
    SyText(r, "_text", SY_TXT_PROMPT, 0, 250, SY_LAYER_PROMPT + 1, 0x3C2410, -1);
}

void StoryModule(CResourceReader@ r)
{
    SyDeclare(r);

    r.CreateModule("comics");
    SyNewspaper(r);
    SySaleDay(r);
    SyPrompt(r);

    // The intro screens draw their videos themselves, over a black page; no tracks, so the
    // video starts at once and nothing is left to show once it is over.
    r.CreateModule("intro");
    r.CreateAnimationData("publisher");
    SyBlock(r, "_backdrop", 0, 0, 800, 600, SY_LAYER_BACKDROP, 0x000000);
    r.CreateAnimationData("newspaper");
    SyBlock(r, "_backdrop", 0, 0, 800, 600, SY_LAYER_BACKDROP, 0x000000);
}
