// Animations of the framework's own dialogs and counters: the yes/no question and the name entry
// ("main_menu.confirm_screen", "main_menu.new_player_screen"), the root of the publisher screen
// ("main_menu.publisher_screen"), the tick of a running counter ("game_menu.stat_sound") and, in
// the module "gui_dialogs", a column of counters with a celebration track per counter, a
// statistics screen that shows it and a screen that asks a question.
//
// A part of the resource script, run after DeclareResources of effects.as: it uses the pictures,
// layouts and helpers declared there. Its own names carry the prefix Gd. Screen roots stand at
// the screen centre; the parts fit a 400 × 300 screen, the smallest the tests use.

// "mouse_over", the fourth sound effects.as declares: a short blip that ticks well.
const int GD_SND_TICK = 3;

// Text layout of the name entry: the normal font, left aligned.
int g_gdNameLayout = -1;

// A counter's text at (0, y).
void GdCounter(CResourceReader@ r, const string &in name, int y, int layer)
{
    Text(r, name, TXT_CAPTION, 0, y, layer);
}

void GdCounters(CResourceReader@ r)
{
    // The tick: a blip every 100 ms while a counter runs; the counter restarts the track
    // whenever it has ended and stops it on landing.
    r.CreateModule("game_menu");
    r.CreateAnimationData("stat_sound");
    r.AddNamedPart("all", 0, 100, 1);
    r.CreateSoundObjectData("_tick");
    r.AddSndIDResource(GD_SND_TICK, 0);
    r.AddActionSound(1, 100);
    r.AddParamSound(100, 0, 0);

    // Counters are run in the byte order of their names; each has a track of its own name
    // ("1_level_time" swells the first text between 100 and 300 ms). "9_untracked" has a text
    // but no track.
    r.CreateModule("gui_dialogs");
    r.CreateAnimationData("counters");
    r.AddNamedPart("all", 0, 100, 1);
    r.AddNamedPart("1_level_time", 100, 300, 1);
    r.AddNamedPart("2_items_sold", 300, 500, 1);
    r.AddNamedPart("3_items_price", 500, 700, 1);
    GdCounter(r, "1_level_time", -60, 3);
    r.AddZoom(100, 100, HOLD, 100);
    r.AddZoom(100, 100, LINE, 100);
    r.AddZoom(150, 150, LINE, 100);
    r.AddZoom(100, 100, HOLD, 0);
    GdCounter(r, "2_items_sold", -20, 5);
    r.AddZoom(100, 100, HOLD, 300);
    r.AddZoom(100, 100, LINE, 100);
    r.AddZoom(150, 150, LINE, 100);
    r.AddZoom(100, 100, HOLD, 0);
    GdCounter(r, "3_items_price", 20, 7);
    r.AddZoom(100, 100, HOLD, 500);
    r.AddZoom(100, 100, LINE, 100);
    r.AddZoom(150, 150, LINE, 100);
    r.AddZoom(100, 100, HOLD, 0);
    GdCounter(r, "9_untracked", 60, 9);

    // A result screen: a panel with the counters on it.
    r.CreateAnimationData("statistics");
    ScreenTracks(r, 200, 1000, 200);
    Sprite(r, "_back", IMG_PANEL, 0, 0, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddZoom(250, 200, HOLD, 0);
    Slot(r, "_counters", "gui_dialogs", "counters", 0, 0, 1);
}

// A push button of the menu module at (x, y), over a dialog's panel.
void GdButton(CResourceReader@ r, const string &in name, int x, int y)
{
    Slot(r, "_item_" + name, "menu", "button", x, y, LAYER_DIALOG + 4);
}

// A dialog's panel that fades in over "_show" and out over "_hide", at the start of the dialogs'
// band: the framework opens its question over the screen that asks.
void GdPanel(CResourceReader@ r, int show, int idle, int hide)
{
    Sprite(r, "_back", IMG_PANEL, 0, 0, LAYER_DIALOG);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddZoom(280, 200, HOLD, 0);
    r.AddOpaque(0, LINE, show);
    r.AddOpaque(255, HOLD, idle);
    r.AddOpaque(255, LINE, hide);
    r.AddOpaque(0, HOLD, 0);
}

void GdDialogs(CResourceReader@ r)
{
    r.CreateModule("main_menu");

    // The question: up to three phrases above the answers "yes" and "no".
    r.CreateAnimationData("confirm_screen");
    ScreenTracks(r, 200, 1000, 200);
    GdPanel(r, 200, 1000, 200);
    Text(r, "_phrase_1", TXT_CAPTION, 0, -80, LAYER_DIALOG + 3);
    Text(r, "_phrase_2", TXT_CAPTION, 0, -50, LAYER_DIALOG + 3);
    Text(r, "_phrase_3", TXT_CAPTION, 0, -20, LAYER_DIALOG + 3);
    GdButton(r, "yes", -80, 70);
    GdButton(r, "no", 80, 70);

    // The name entry: a one-line field in the normal font, the cursor a thin bar.
    r.CreateAnimationData("name_cursor");
    r.AddNamedPart("all", 0, 600, 0);
    r.CreateSpriteObjectData("_bar");
    r.AddSpriteIDResource(IMG_CURSOR, 0);
    r.AddHotspot(0, 5000, HOLD, 0);
    r.AddLayer(0, 0);
    r.AddOpaque(255, HOLD, 300);
    r.AddOpaque(0, HOLD, 300);

    r.CreateAnimationData("name_edit");
    r.AddNamedPart("_up", 0, 100, 1);
    r.AddNamedPart("_enabled", 100, 200, 1);
    r.AddNamedPart("_disabled", 200, 300, 1);
    Sprite(r, "_button_rect", IMG_BUTTON_UP, 0, 0, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddZoom(200, 100, HOLD, 0);  // 256 × 32
    Text(r, "_text", g_gdNameLayout, -120, 0, 1);
    Slot(r, "_item_cursor", "main_menu", "name_cursor", -120, 0, 2);

    r.CreateAnimationData("new_player_screen");
    ScreenTracks(r, 200, 1000, 200);
    GdPanel(r, 200, 1000, 200);
    Slot(r, "_item_edit", "main_menu", "name_edit", 0, -20, LAYER_DIALOG + 4);
    GdButton(r, "ok", -80, 70);
    GdButton(r, "cancel", 80, 70);

    // The publisher screen draws its pictures itself: its root only has the three tracks.
    r.CreateAnimationData("publisher_screen");
    ScreenTracks(r, 100, 1000, 100);

    // A screen that asks before it quits.
    r.CreateModule("gui_dialogs");
    r.CreateAnimationData("asker");
    ScreenTracks(r, 100, 1000, 100);
    GdButton(r, "quit", 0, -100);
}

void GuiDialogsModule(CResourceReader@ r)
{
    g_gdNameLayout = Layout(r, "gd_name", 0, 0, 0, LEFT | MIDDLE, 0);
    GdCounters(r);
    GdDialogs(r);
}
