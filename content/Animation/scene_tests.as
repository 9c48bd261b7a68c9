// Animations of the module "scene_tests": one small scene per drawing rule of the scene runtime
// (hot spot, rotation, blend codes, opacity, flip, text alignment, clipping, layer order,
// substitution, wobble), drawn and read back by the scene tests.
//
// A part of the resource script: SceneTestsModule(r) runs after DeclareResources of
// effects.as, so the picture and layout numbers below are those of effects.as; the one text
// layout declared here keeps the number Layout hands out. Names carry the prefix ST_ so that they
// cannot clash with the rest of the script.

const int ST_HOLD = 0;
const int ST_LINE = 1;

// Pictures declared by effects.as, in AddHGESpriteInfo order.
const int ST_IMG_PANEL = 4;        // 128×128, border opaque, inside ARGB(220, 240, 225, 190)
const int ST_IMG_CHECK = 5;        // 32×32, border 2 px dark, inside near white
const int ST_IMG_PHOTO = 7;        // 128×128, colour (2x, 2y, 255 - x), disc mask
const int ST_IMG_BACKGROUND = 9;   // 256×256 checker of 32 px tiles

// Text layouts: 0 caption (centre, middle), 2 body (left, top) from effects.as; one declared here.
const int ST_TXT_CAPTION = 0;
const int ST_TXT_BODY = 2;
int ST_TXT_RIGHT = -1;

// Hot spots are ten-thousandths of the picture's size.
const int ST_CENTRE = 5000;

// One track "all" of 1000 ms that repeats.
void StAnimation(CResourceReader@ r, const string &in name)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("all", 0, 1000, 0);
}

// A picture centred on (x, y).
void StSprite(CResourceReader@ r, const string &in name, int image, int x, int y, int layer)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(image, 0);
    r.AddHotspot(ST_CENTRE, ST_CENTRE, ST_HOLD, 0);
    r.AddOffset(x, y, ST_HOLD, 0);
    r.AddLayer(layer, 0);
}

void StText(CResourceReader@ r, const string &in name, int layout, int x, int y)
{
    r.CreateTextSpriteObjectData(name);
    r.AddTextSpriteIDResource(layout, 0);
    r.AddOffset(x, y, ST_HOLD, 0);
    r.AddLayer(0, 0);
    r.AddColor(255, 255, 255, 255, ST_HOLD, 0);
}

// The panel at quarter size with a tint and a blend code, 50 px apart by code.
void StBlend(CResourceReader@ r, const string &in name, int code)
{
    StSprite(r, name, ST_IMG_PANEL, -100 + code * 50, 0, 0);
    r.AddZoom(25, 25, ST_HOLD, 0);
    r.AddColor(255, 128, 255, 64, ST_HOLD, 0);
    r.AddBlendMode(code, 0);
}

void SceneTestsModule(CResourceReader@ r)
{
    ST_TXT_RIGHT = Layout(r, "st_right", 0, 0, 0, 2 | 16, 0);  // right, top: "Button"

    r.CreateModule("scene_tests");

    // The check box picture centred on the animation's position.
    StAnimation(r, "hotspot");
    StSprite(r, "_check", ST_IMG_CHECK, 0, 0, 0);

    // The photo turned by a quarter turn clockwise.
    StAnimation(r, "rotate");
    StSprite(r, "_photo", ST_IMG_PHOTO, 0, 0, 0);
    r.AddRotate(90, ST_HOLD, 0);

    // The panel at quarter size, five times, with blend codes 0 to 4 and one tint; the tint is
    // ignored by code 0.
    StAnimation(r, "blend");
    StBlend(r, "_blend_0", 0);
    StBlend(r, "_blend_1", 1);
    StBlend(r, "_blend_2", 2);
    StBlend(r, "_blend_3", 3);
    StBlend(r, "_blend_4", 4);

    // The check box at half opacity.
    StAnimation(r, "opacity");
    StSprite(r, "_check", ST_IMG_CHECK, 0, 0, 0);
    r.AddOpaque(128, ST_HOLD, 0);

    // Flip keys are stored but never mirror a picture; a negative zoom does.
    StAnimation(r, "flip");
    StSprite(r, "_flip_key", ST_IMG_PHOTO, 0, -64, 0);
    r.AddFlip(1, 0);
    StSprite(r, "_mirrored", ST_IMG_PHOTO, 0, 64, 0);
    r.AddZoom(-100, 100, ST_HOLD, 0);

    // One text per horizontal alignment, each placed at x = 0 of the animation.
    StAnimation(r, "text_align");
    StText(r, "_left", ST_TXT_BODY, 0, -80);
    StText(r, "_centre", ST_TXT_CAPTION, 0, 0);
    StText(r, "_right", ST_TXT_RIGHT, 0, 60);

    // A small picture, then a clipping area (layer 1), then the background over everything
    // (layer 2): the area clips the background but not the picture drawn before it.
    StAnimation(r, "clip");
    StSprite(r, "_before", ST_IMG_CHECK, -84, -84, 0);
    r.CreateClippingObjectData("view");
    r.AddOffset(-28, -28, ST_HOLD, 0);
    r.AddHotspot(0, 0, ST_HOLD, 0);
    r.AddZoom(56, 56, ST_HOLD, 0);
    r.AddLayer(1, 0);
    StSprite(r, "_after", ST_IMG_BACKGROUND, 0, 0, 2);

    // Two pictures on layer 3 (the later one on top) and one on layer 1 declared last (below).
    StAnimation(r, "layers");
    StSprite(r, "_a", ST_IMG_BACKGROUND, 0, 0, 3);
    r.AddZoom(25, 25, ST_HOLD, 0);
    StSprite(r, "_b", ST_IMG_CHECK, 0, 0, 3);
    StSprite(r, "_c", ST_IMG_PHOTO, 0, 0, 1);

    // A drawable without a picture hosting "hotspot" 60 px to the right; a command key starts
    // its track again at 500 ms.
    StAnimation(r, "host");
    r.CreateSpriteObjectData("_slot");
    r.AddOffset(60, 0, ST_HOLD, 0);
    r.AddLayer(0, 0);
    r.AddSubstAnimation("scene_tests", "hotspot");
    r.AddCommandSubstAnimation("hotspot.all", 500);

    // A wobble of up to 10 px along x, period 2 s.
    StAnimation(r, "wobble");
    StSprite(r, "_check", ST_IMG_CHECK, 0, 0, 0);
    r.AddParamModifier(2, 1, 1, -10, 10, 2000, 2000);

    // Once through 300 ms, for the scene's removal of finished animations.
    r.CreateAnimationData("once");
    r.AddNamedPart("all", 0, 300, 1);
    StSprite(r, "_check", ST_IMG_CHECK, 0, 0, 0);
}
