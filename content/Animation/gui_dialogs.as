// Animations of the framework's own dialogs and counters: the tick of a running counter
// ("game_menu.stat_sound") and, in the module "gui_dialogs", a column of counters with a
// celebration track per counter and a statistics screen that shows it.
//
// A part of the resource script, run after DeclareResources of effects.as: it uses the pictures,
// layouts and helpers declared there. Its own names carry the prefix Gd. Screen roots stand at
// the screen centre; the parts fit a 400 × 300 screen, the smallest the tests use.

// "mouse_over", the fourth sound effects.as declares: a short blip that ticks well.
const int GD_SND_TICK = 3;

// A counter's text at (x, y) and the track named after it: the text swells and settles again.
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

void GuiDialogsModule(CResourceReader@ r)
{
    GdCounters(r);
}
