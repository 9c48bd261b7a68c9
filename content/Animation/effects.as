// The resource script of the sample pack: every texture, image, font, text layout and sound,
// then the animations, module by module. The game calls FillResource once at start-up.
//
// Units: times are milliseconds (key arguments are durations), positions pixels, angles
// degrees, zoom percent, opacity and colour components 0..255.

const int HOLD = 0;  // key kinds
const int LINE = 1;

// Text layout flags: horizontal | vertical alignment.
const int LEFT = 0;
const int CENTRE = 1;
const int RIGHT = 2;
const int TOP = 16;
const int BOTTOM = 32;
const int MIDDLE = 64;

// The drawing bands of docs/layers.md. A screen opened over another shares that screen's scene,
// so every animation's layers keep to one order: a screen's own root and everything of a round,
// then menus opened over a round, dialogs, tutorial pages and their arrows, warnings over dialogs.
// A root's parts take small layers above the band's start.
const int LAYER_SCREEN = 0;
const int LAYER_MENU = 10000;
const int LAYER_DIALOG = 20000;
const int LAYER_TUTORIAL = 30000;
const int LAYER_WARNING = 40000;

// Small pictures that tools/texgen lays out in a grid sit in cells GUTTER px larger on every
// side, the gutter repeating their edges so that linear filtering never reaches a neighbour.
const int GUTTER = 2;

// The rectangle's start of picture i of size w in a guttered grid.
int GridAt(int i, int w)
{
    return i * (w + 2 * GUTTER) + GUTTER;
}

// Image numbers, in AddHGESpriteInfo order.
const int IMG_BUTTON_UP = 0;
const int IMG_BUTTON_OVER = 1;
const int IMG_BUTTON_DOWN = 2;
const int IMG_BUTTON_DISABLED = 3;
const int IMG_PANEL = 4;
const int IMG_CHECK = 5;
const int IMG_CURSOR = 6;
const int IMG_PHOTO = 7;
const int IMG_PARTICLE = 8;
const int IMG_BACKGROUND = 9;
const int IMG_ARROW = 10;
const int IMG_KNOB = 11;
const int IMG_TRACK = 12;

// Text layout numbers, in AddTextInfo order.
const int TXT_CAPTION = 0;
const int TXT_TITLE = 1;
const int TXT_BODY = 2;

// Sound numbers, in AddSoundInfo order.
const int SND_ITEM_FOUND = 0;
const int SND_WIN = 1;

// Pictures and text layouts are numbered in declaration order across the whole script: parts
// declare theirs through Image and Layout, which hand out the next number.
int g_imageCount = 0;
int g_layoutCount = 0;

int Image(CResourceReader@ r, const string &in name, int texture, int x, int y, int w, int h)
{
    r.AddHGESpriteInfo(name, texture, x, y, w, h);
    return g_imageCount++;
}

// name, font, tracking, line spacing, alignment, position of the default text in text/texts.txt
int Layout(CResourceReader@ r, const string &in name, int font, int tracking, int spacing, int align,
           int defaultText)
{
    r.AddTextInfo(name, font, tracking, spacing, align, defaultText);
    return g_layoutCount++;
}

void DeclareResources(CResourceReader@ r)
{
    // Texture numbers are the order of content/textures/textures.txt: "Texture\<n>.png", or .jp2
    // with "m_<n>.gif". DeclareTextures and the TEX_ constants are generated from that list.
    DeclareTextures(r);

    Image(r, "button_up", TEX_INTERFACE, 0, 0, 128, 32);
    Image(r, "button_over", TEX_INTERFACE, 0, 32, 128, 32);
    Image(r, "button_down", TEX_INTERFACE, 0, 64, 128, 32);
    Image(r, "button_disabled", TEX_INTERFACE, 0, 96, 128, 32);
    Image(r, "panel", TEX_INTERFACE, 128, 0, 128, 128);
    Image(r, "check", TEX_INTERFACE, 0, 128, 32, 32);
    Image(r, "cursor", TEX_INTERFACE, 32, 128, 4, 24);
    Image(r, "photo", TEX_PHOTO, 0, 0, 128, 128);
    Image(r, "particle", TEX_PARTICLES, 0, 0, 32, 32);
    Image(r, "background", TEX_BACKGROUND, 0, 0, 256, 256);
    Image(r, "arrow", TEX_INTERFACE, 72, 132, 48, 32);
    Image(r, "slider_knob", TEX_INTERFACE, 128, 132, 16, 32);
    Image(r, "scroll_track", TEX_INTERFACE, 152, 132, 16, 32);

    // Fonts "Font\<n>.fnt", numbered in this order.
    r.AddFont("normal");  // 0: DejaVu Sans 16 px
    r.AddFont("title");   // 1: DejaVu Sans Bold 24 px
    r.AddFont("mono");    // 2: DejaVu Sans Mono 16 px, every glyph as wide as the next
    r.AddTextFile("Binary\\textdata.txt");  // the text table is loaded by the game itself

    Layout(r, "caption", 0, 0, 0, CENTRE | MIDDLE, 0);
    Layout(r, "title", 1, 1, 2, CENTRE | TOP, 1);
    Layout(r, "body", 0, 0, 4, LEFT | TOP, 2);

    r.AddSoundInfo("19 Item Found");
    r.AddSoundInfo("30 Win");
    r.AddSoundInfo("click_menu");
    r.AddSoundInfo("mouse_over");
}

// A sprite showing one image at a fixed place.
void Sprite(CResourceReader@ r, const string &in name, int image, int x, int y, int layer)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(image, 0);
    r.AddOffset(x, y, HOLD, 0);
    r.AddLayer(layer, 0);
}

// A text sprite with a layout, centred on (x, y).
void Text(CResourceReader@ r, const string &in name, int layout, int x, int y, int layer)
{
    r.CreateTextSpriteObjectData(name);
    r.AddTextSpriteIDResource(layout, 0);
    r.AddOffset(x, y, HOLD, 0);
    r.AddLayer(layer, 0);
    r.AddColor(255, 255, 255, 255, HOLD, 0);
}

// A drawable that hosts another animation.
void Slot(CResourceReader@ r, const string &in name, const string &in module, const string &in animation,
          int x, int y, int layer)
{
    r.CreateSpriteObjectData(name);
    r.AddOffset(x, y, HOLD, 0);
    r.AddLayer(layer, 0);
    r.AddSubstAnimation(module, animation);
}

// The tracks every screen root plays: "_show" once, "_idle" looping, "_hide" once.
void ScreenTracks(CResourceReader@ r, int show, int idle, int hide)
{
    r.AddNamedPart("_show", 0, show, 1);
    r.AddNamedPart("_idle", show, show + idle, 0);
    r.AddNamedPart("_hide", show + idle, show + idle + hide, 1);
}

// A button: one 100 ms track per state, the background image switching with the state.
void Button(CResourceReader@ r, const string &in name)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("_up", 0, 100, 1);
    r.AddNamedPart("_over", 100, 200, 1);
    r.AddNamedPart("_leave", 200, 300, 1);
    r.AddNamedPart("_down", 300, 400, 1);
    r.AddNamedPart("_disabled", 400, 500, 1);

    r.CreateSpriteObjectData("_button_rect");
    r.AddHotspot(5000, 5000, HOLD, 0);  // ten-thousandths of the picture: its centre
    r.AddSpriteIDResource(IMG_BUTTON_UP, 100);
    r.AddSpriteIDResource(IMG_BUTTON_OVER, 100);
    r.AddSpriteIDResource(IMG_BUTTON_UP, 100);
    r.AddSpriteIDResource(IMG_BUTTON_DOWN, 100);
    r.AddSpriteIDResource(IMG_BUTTON_DISABLED, 100);
    r.AddLayer(1, 0);

    Text(r, "_text", TXT_CAPTION, 0, 0, 2);
    // The caption dims while disabled: full for 400 ms, then half.
    r.AddOpaque(255, HOLD, 400);
    r.AddOpaque(128, HOLD, 100);
}

void MenuModule(CResourceReader@ r)
{
    r.CreateModule("menu");
    Button(r, "button");

    // A dialog panel with a title, a body text and two buttons.
    r.CreateAnimationData("panel");
    ScreenTracks(r, 300, 1000, 300);
    Sprite(r, "_back", IMG_PANEL, 0, 0, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddZoom(300, 300, HOLD, 0);
    // Fades in over "_show", holds through "_idle", fades out over "_hide".
    r.AddOpaque(0, LINE, 300);
    r.AddOpaque(255, HOLD, 1000);
    r.AddOpaque(255, LINE, 300);
    r.AddOpaque(0, HOLD, 0);
    Text(r, "_title", TXT_TITLE, 0, -150, 3);
    Text(r, "_body", TXT_BODY, -170, -90, 3);
    Slot(r, "_item_ok", "menu", "button", -80, 140, 4);
    r.AddCommandSubstAnimation("button._over", 300);
    Slot(r, "_item_cancel", "menu", "button", 80, 140, 4);

    // A check box: the mark shows on "_checked" only.
    r.CreateAnimationData("checkbox");
    r.AddNamedPart("_unchecked", 0, 100, 1);
    r.AddNamedPart("_checked", 100, 200, 1);
    Sprite(r, "_box", IMG_CHECK, 0, 0, 0);
    r.AddOpaque(128, HOLD, 100);
    r.AddOpaque(255, HOLD, 100);
}

void EffectsModule(CResourceReader@ r)
{
    r.CreateModule("effects");

    // A picture that spins, pulses and tints: rotation, zoom, colour, hot spot, flip, skew and
    // a wobble from a parameter modifier.
    r.CreateAnimationData("spin");
    r.AddNamedPart("all", 0, 2000, 0);
    r.CreateSpriteObjectData("_photo");
    r.AddSpriteIDResource(IMG_PHOTO, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddRotate(0, LINE, 2000);
    r.AddRotate(360, HOLD, 0);
    r.AddZoom(100, 100, LINE, 1000);
    r.AddZoom(150, 150, LINE, 1000);
    r.AddZoom(100, 100, HOLD, 0);
    r.AddColor(255, 255, 255, 255, LINE, 1000);
    r.AddColor(255, 255, 200, 120, LINE, 1000);
    r.AddColor(255, 255, 255, 255, HOLD, 0);
    r.AddBlendMode(2, 0);
    r.AddFlip(0, 0);
    r.AddSkew(0, 0, HOLD, 0);  // accepted and ignored
    r.AddParamModifier(1, 1, 2, 5, -5, 500, 900);

    // Sparkles: a particle system on the particle texture.
    r.CreateAnimationData("sparkle");
    r.AddNamedPart("all", 0, 1500, 1);
    r.CreateParticleSystem("sparks");
    r.AddParticleID(0, 0);
    r.AddParticleIDSprite(IMG_PARTICLE, 0);
    r.AddParticleCommand(1, 1000);
    r.AddParticleCommand(0, 500);
    r.AddBlendMode(1, 0);
    r.AddOffset(0, 0, LINE, 1500);
    r.AddOffset(0, -40, HOLD, 0);
    r.AddLayer(5, 0);
    r.AddOpaque(255, HOLD, 0);
    r.AddParamModifier(2, 1, 1, -10, 10, 300, 600);

    // A shower that bounces off a floor: emits for 1.2 s, then stops; the drops already falling
    // finish their lives. "Particle\1.PSI" holds the floor and the velocity keys.
    r.CreateAnimationData("shower");
    r.AddNamedPart("all", 0, 3000, 1);
    r.CreateParticleSystem("drops");
    r.AddParticleID(1, 0);
    r.AddParticleIDSprite(IMG_PARTICLE, 0);
    r.AddParticleCommand(1, 1200);
    r.AddParticleCommand(2, 0);
    r.AddLayer(6, 0);
    r.AddOpaque(255, HOLD, 0);

    // A clipping area that lets only a window of the background through.
    r.CreateAnimationData("window");
    r.AddNamedPart("all", 0, 1000, 0);
    r.CreateClippingObjectData("view");
    r.AddOffset(-50, -50, HOLD, 0);
    r.AddHotspot(0, 0, HOLD, 0);
    r.AddZoom(100, 100, HOLD, 0);
    r.AddLayer(0, 0);
    r.AddParamModifier(3, 1, 1, -4, 4, 800, 800);
    Sprite(r, "_background", IMG_BACKGROUND, 0, 0, 1);

    // A jingle: the item-found sound, then the win sound.
    r.CreateAnimationData("jingle");
    r.AddNamedPart("all", 0, 600, 1);
    r.CreateSoundObjectData("_sound");
    r.AddSndIDResource(SND_ITEM_FOUND, 300);
    r.AddSndIDResource(SND_WIN, 300);
    // A short stop between the two plays, so the channel sees the second play as a change.
    r.AddActionSound(1, 290);
    r.AddActionSound(4, 10);
    r.AddActionSound(1, 300);
    r.AddParamSound(100, 0, 0);
}

void TutorialModule(CResourceReader@ r)
{
    r.CreateModule("Tutorial");

    // A bouncing arrow, made in the scene of the screen the tutorial page covers: over the page.
    // Its owner places the animation on the target's centre and turns it so that its zero
    // direction (+x) points at the target; the picture's tip, its hot spot, stops short of the
    // centre and the body trails back, so the arrow touches the target's edge and leaves its
    // label free. It bounces along its own axis.
    r.CreateAnimationData("arrow");
    r.AddNamedPart("all", 0, 600, 0);
    Sprite(r, "_arrow", IMG_ARROW, -20, 0, LAYER_TUTORIAL + 50);
    r.AddHotspot(10000, 5000, HOLD, 0);
    r.AddOffset(-20, 0, LINE, 300);
    r.AddOffset(-30, 0, LINE, 300);
    r.AddOffset(-20, 0, HOLD, 0);
}

void FillResource(CResourceReader@ r)
{
    DeclareResources(r);
    MenuModule(r);
    EffectsModule(r);
    TutorialModule(r);
    // Every other part of content/Animation/, in file-name order: "scene_tests.as" defines
    // SceneTestsModule. FillParts is generated when the parts are joined.
    FillParts(r);
}
