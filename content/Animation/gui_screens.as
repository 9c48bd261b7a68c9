// Animations of the module "gui_screens": screen roots for the screen manager, the screen base
// and the menu screen base, and flat pictures whose colours the transition tests read back.
//
// A part of the resource script: GuiScreensModule(r) runs after DeclareResources of effects.as.
// Names carry the prefix GS_ so that they cannot clash with the rest of the script.

const int GS_HOLD = 0;
const int GS_LINE = 1;
const int GS_CENTRE = 5000;  // hot spots are ten-thousandths of the picture's size

// One 32 px tile of the background checker each: flat (190, 150, 100) and (150, 110, 70).
int GS_IMG_LIGHT = -1;
int GS_IMG_DARK = -1;

// A flat tile centred on (x, y), zoomed to size × size pixels.
void GsTile(CResourceReader@ r, const string &in name, int image, int x, int y, int size, int layer)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(image, 0);
    r.AddHotspot(GS_CENTRE, GS_CENTRE, GS_HOLD, 0);
    r.AddOffset(x, y, GS_HOLD, 0);
    r.AddZoom(size * 100 / 32, size * 100 / 32, GS_HOLD, 0);
    r.AddLayer(layer, 0);
}

// The tracks of a screen root: "_show" once, "_idle" looping, "_hide" once.
void GsScreenTracks(CResourceReader@ r, int show, int idle, int hide)
{
    r.AddNamedPart("_show", 0, show, 1);
    r.AddNamedPart("_idle", show, show + idle, 0);
    r.AddNamedPart("_hide", show + idle, show + idle + hide, 1);
}

void GuiScreensModule(CResourceReader@ r)
{
    GS_IMG_LIGHT = Image(r, "gs_tile_light", TEX_BACKGROUND, 0, 0, 32, 32);
    GS_IMG_DARK = Image(r, "gs_tile_dark", TEX_BACKGROUND, 32, 0, 32, 32);

    r.CreateModule("gui_screens");

    // Placed at the centre of a 256 × 256 screen: a dark screen with a light square in its
    // top-left corner, and a plain light screen.
    r.CreateAnimationData("corner");
    r.AddNamedPart("all", 0, 1000, 0);
    GsTile(r, "_back", GS_IMG_DARK, 0, 0, 320, 0);
    GsTile(r, "_corner", GS_IMG_LIGHT, -96, -96, 64, 1);

    r.CreateAnimationData("light");
    r.AddNamedPart("all", 0, 1000, 0);
    GsTile(r, "_back", GS_IMG_LIGHT, 0, 0, 320, 0);

    // A screen root with all three phases: "_show" 300 ms, "_idle" 1000 ms (looping), "_hide"
    // 300 ms; its picture fades in and out with them.
    r.CreateAnimationData("phases");
    GsScreenTracks(r, 300, 1000, 300);
    GsTile(r, "_back", GS_IMG_DARK, 0, 0, 320, 0);
    r.AddOpaque(0, GS_LINE, 300);
    r.AddOpaque(255, GS_HOLD, 1000);
    r.AddOpaque(255, GS_LINE, 300);
    r.AddOpaque(0, GS_HOLD, 0);

    // A root without any track: every phase ends as soon as it starts.
    r.CreateAnimationData("bare");
    GsTile(r, "_back", GS_IMG_DARK, 0, 0, 320, 0);

    // A dialog opened over another screen, in its scene: shorter phases, drawn above it.
    r.CreateAnimationData("dialog");
    GsScreenTracks(r, 100, 500, 100);
    GsTile(r, "_panel", GS_IMG_LIGHT, 0, 0, 96, LAYER_DIALOG);

    // A menu screen with every kind of control, bound to the control animations of the module
    // "gui_controls", for an 800 × 600 screen: three buttons, a check box, a radio group of two,
    // a slider with its arrows, a list box with its scroll slider, an edit field and the hint.
    r.CreateAnimationData("menu");
    GsScreenTracks(r, 200, 1000, 200);
    Slot(r, "_item_gs_play", "gui_controls", "button", 0, -200, 1);
    Slot(r, "_item_gs_options", "gui_controls", "button", 0, -150, 1);
    Slot(r, "_item_gs_quit", "gui_controls", "button", 0, -100, 1);
    Slot(r, "_item_gs_sound", "gui_controls", "check", -250, 0, 1);
    Slot(r, "_item_gs_level_radio_1", "gui_controls", "check", -250, 80, 1);
    Slot(r, "_item_gs_level_radio_2", "gui_controls", "check", -180, 80, 1);
    Slot(r, "_item_gs_volume", "gui_controls", "slider_h", 150, 0, 1);
    Slot(r, "_item_gs_volume_up", "gui_controls", "arrow", -20, 0, 1);
    Slot(r, "_item_gs_volume_down", "gui_controls", "arrow", 320, 0, 1);
    Slot(r, "_item_gs_players", "gui_controls", "list", 100, 160, 1);
    Slot(r, "_item_gs_players_slider", "gui_controls", "slider_v", 200, 160, 1);
    Slot(r, "_item_gs_players_slider_up", "gui_controls", "arrow", 200, 90, 1);
    Slot(r, "_item_gs_players_slider_down", "gui_controls", "arrow", 200, 230, 1);
    Slot(r, "_item_gs_name", "gui_controls", "edit", -250, 180, 1);
    Text(r, "_hint", TXT_CAPTION, 0, 270, 5);

    // The benchmark's menu: twenty buttons in four columns, a list box with its scroll slider
    // and a slider.
    r.CreateAnimationData("bench_menu");
    GsScreenTracks(r, 200, 1000, 200);
    for (int i = 0; i < 20; i++)
        Slot(r, "_item_gs_b" + (i + 1), "gui_controls", "button", -300 + (i % 4) * 170, -250 + (i / 4) * 50, 1);
    Slot(r, "_item_gs_list", "gui_controls", "list", -100, 150, 1);
    Slot(r, "_item_gs_list_slider", "gui_controls", "slider_v", 0, 150, 1);
    Slot(r, "_item_gs_slider", "gui_controls", "slider_h", 200, 150, 1);
    Text(r, "_hint", TXT_CAPTION, 0, 270, 5);
}
