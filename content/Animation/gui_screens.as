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
}
