// Animations of the module "rounds_base": the things every round shares, played by the tests of
// the round base (click objects, timed effects). Pictures are those of effects.as.

const int RB_HOLD = 0;
const int RB_LINE = 1;
const int RB_CENTRE = 5000;  // hot spots are ten-thousandths of the picture's size

// A 32 × 32 picture centred on (x, y).
void RbSprite(CResourceReader@ r, const string &in name, int image, int x, int y, int layer)
{
    r.CreateSpriteObjectData(name);
    r.AddSpriteIDResource(image, 0);
    r.AddHotspot(RB_CENTRE, RB_CENTRE, RB_HOLD, 0);
    r.AddOffset(x, y, RB_HOLD, 0);
    r.AddLayer(layer, 0);
}

void RoundsBaseModule(CResourceReader@ r)
{
    r.CreateModule("rounds_base");

    // A clickable box: the check box picture centred on the animation's position. Its item
    // record gives it an 8 × 10 mask whose origin is 2 px left of and 1 px above the position.
    r.CreateAnimationData("box");
    r.AddNamedPart("all", 0, 1000, 0);
    RbSprite(r, "_box", IMG_CHECK, 0, 0, 0);

    // The box once repaired: the same picture at one and a half times the size.
    r.CreateAnimationData("box_repaired");
    r.AddNamedPart("all", 0, 1000, 0);
    RbSprite(r, "_box", IMG_CHECK, 0, 0, 0);
    r.AddZoom(150, 150, RB_HOLD, 0);

    // An effect that pops up once ("_show", 300 ms) and then pulses ("_loop", 200 ms, for ever
    // unless told otherwise).
    r.CreateAnimationData("effect");
    r.AddNamedPart("_show", 0, 300, 1);
    r.AddNamedPart("_loop", 300, 500, 0);
    RbSprite(r, "_spark", IMG_PARTICLE, 0, 0, 0);
    r.AddZoom(0, 0, RB_LINE, 300);
    r.AddZoom(100, 100, RB_LINE, 100);
    r.AddZoom(120, 120, RB_LINE, 100);
    r.AddZoom(100, 100, RB_HOLD, 0);
}
