// Animations of the kitchen table screen: the table ("table.main") with its five things, "skip"
// and "continue" in one place (only one shows at a time); the things' looks and the messages
// about them (module "Kitchen_screen": "ring", "box", "envelope", "tax", "photo" and
// "_ring", "_envelope", "_tax", "_photo"). The box opens a tutorial page instead of a message.
//
// A part of the resource script: TableModule(r) runs after DeclareResources of effects.as and
// uses the helpers of effects.as and screens_parts.as (Sc*). Names carry the prefix Tb. Functions
// that pass string literals take an even number of 4-byte argument words (a handle or a reference
// is two, an int one).
//
// Positions are those of an 800 x 600 screen; roots stand at its centre, so offsets are relative
// to (400, 300). The messages are dialogs opened over the table: they start at layer 20000.

const int TB_LAYER_THINGS = 100;
const int TB_LAYER_BUTTONS = 200;
const int TB_LAYER_MESSAGE = 20000;

// Pictures of tools/texgen/MiniTextures.cpp, in this order.
const int TB_RING = 0;
const int TB_BOX = 1;
const int TB_ENVELOPE = 2;
const int TB_TAX = 3;
const int TB_PHOTO = 4;

int g_tbTable = -1;
int g_tbThing0 = -1;

int TbThingImage(CResourceReader@ r, int index, int unused)
{
    return Image(r, "kitchen_thing", TEX_KITCHEN_ITEMS, GridAt(index, 16), GridAt(0, 16), 16, 16);
}

void TbDeclare(CResourceReader@ r)
{
    g_tbTable = Image(r, "kitchen", TEX_KITCHEN, 0, 0, 400, 300);
    g_tbThing0 = TbThingImage(r, 0, 0);
    for (int i = 1; i < 5; ++i)
        TbThingImage(r, i, 0);
}

// A thing's look, its picture four times its size: "_first" until the player has looked at it,
// "_next" afterwards, a little larger while the mouse is over it.
void TbThing(CResourceReader@ r, const string &in name, int thing, int unused)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("_first", 0, 100, 1);
    r.AddNamedPart("_next", 100, 200, 1);
    r.AddNamedPart("_disabled", 200, 300, 1);
    r.AddNamedPart("_over", 300, 400, 1);
    r.AddNamedPart("_down", 400, 500, 1);
    r.AddNamedPart("_up", 500, 600, 1);
    r.AddNamedPart("_leave", 600, 700, 1);
    r.CreateSpriteObjectData("_thing");
    r.AddSpriteIDResource(g_tbThing0 + thing, 0);
    r.AddHotspot(5000, 5000, HOLD, 0);
    r.AddLayer(0, 0);
    r.AddZoom(400, 400, HOLD, 300);
    r.AddZoom(440, 440, HOLD, 100);
    r.AddZoom(420, 420, HOLD, 100);
    r.AddZoom(400, 400, HOLD, 0);
    // Looked at: a little paler; disabled: half.
    r.AddOpaque(255, HOLD, 100);
    r.AddOpaque(200, HOLD, 100);
    r.AddOpaque(128, HOLD, 100);
    r.AddOpaque(255, HOLD, 200);
    r.AddOpaque(200, HOLD, 0);
}

// The message about a thing: a card with the thing large on its left and the text the screen
// hands it, and "ok".
void TbMessage(CResourceReader@ r, const string &in name, int thing, int unused)
{
    r.CreateAnimationData(name);
    ScreenTracks(r, 200, 1000, 200);
    // The mini game's brown panel picture (mini_game.as runs first), so the light text reads.
    ScPicture(r, "_panel", g_mgPanel, 0, 0, 700, 1400, TB_LAYER_MESSAGE);
    ScFade(r, 200, 1000, 200);
    ScPicture(r, "_thing", g_tbThing0 + thing, -150, -10, 500, 500, TB_LAYER_MESSAGE + 1);
    Text(r, "_item_text", TXT_BODY, -80, -70, TB_LAYER_MESSAGE + 1);
    Slot(r, "_item_ok", "menu", "button", 60, 70, TB_LAYER_MESSAGE + 2);
}

void TbKitchen(CResourceReader@ r)
{
    r.CreateModule("Kitchen_screen");
    TbThing(r, "ring", TB_RING, 0);
    TbThing(r, "box", TB_BOX, 0);
    TbThing(r, "envelope", TB_ENVELOPE, 0);
    TbThing(r, "tax", TB_TAX, 0);
    TbThing(r, "photo", TB_PHOTO, 0);
    TbMessage(r, "_ring", TB_RING, 0);
    TbMessage(r, "_envelope", TB_ENVELOPE, 0);
    TbMessage(r, "_tax", TB_TAX, 0);
    TbMessage(r, "_photo", TB_PHOTO, 0);
}

void TbTable(CResourceReader@ r)
{
    r.CreateModule("table");
    r.CreateAnimationData("main");
    ScreenTracks(r, 300, 1000, 300);
    ScPicture(r, "_table", g_tbTable, 0, 0, 200, 200, 0);
    ScFade(r, 300, 1000, 300);
    Slot(r, "_item_ring", "Kitchen_screen", "ring", -250, -60, TB_LAYER_THINGS);
    Slot(r, "_item_box", "Kitchen_screen", "box", -40, -110, TB_LAYER_THINGS);
    Slot(r, "_item_envelope", "Kitchen_screen", "envelope", 190, -70, TB_LAYER_THINGS);
    Slot(r, "_item_tax", "Kitchen_screen", "tax", -150, 120, TB_LAYER_THINGS);
    Slot(r, "_item_photo", "Kitchen_screen", "photo", 100, 110, TB_LAYER_THINGS);
    Slot(r, "_item_skip", "menu", "button", 300, 250, TB_LAYER_BUTTONS);
    Slot(r, "_item_continue", "menu", "button", 300, 250, TB_LAYER_BUTTONS);
    Slot(r, "_item_pause", "menu", "button", -300, 250, TB_LAYER_BUTTONS);
}

void TableModule(CResourceReader@ r)
{
    TbDeclare(r);
    TbKitchen(r);
    TbTable(r);
}
