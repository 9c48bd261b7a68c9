// The backdrops of the basement's three rooms, each the scene of its level ("Stage10_5.room",
// the workshop; "Stage10_6.room", the games room; "Stage10_7.room", the home cinema). Their
// furniture is the living room's (content/data/items.decor.json), their floors and walls the
// decoration round's coverings.
//
// A part of the resource script: DecorplanRoomsModule(r) runs after DeclareResources of
// effects.as. Names carry the prefix Dq. Functions that pass string literals take an even number
// of 4-byte argument words (a handle or a reference is two, an int one).

// The room's backdrop right of the panel, dim behind the floor and walls, in the room's colour;
// a band of light from the basement's high windows along its top.
void DqBackdrop(CResourceReader@ r, int red, int green, int blue, int unused)
{
    r.CreateAnimationData("room");
    r.AddNamedPart("all", 0, 100, 0);
    r.CreateSpriteObjectData("_backdrop");
    r.AddSpriteIDResource(IMG_BACKGROUND, 0);
    r.AddHotspot(0, 0, HOLD, 0);
    r.AddOffset(-200, -300, HOLD, 0);
    r.AddZoom(235, 235, HOLD, 0);
    r.AddLayer(1, 0);
    r.AddColor(255, red, green, blue, HOLD, 0);
    r.AddBlendMode(2, 0);
    r.CreateSpriteObjectData("_windows");
    r.AddSpriteIDResource(IMG_BACKGROUND, 0);
    r.AddHotspot(0, 0, HOLD, 0);
    r.AddOffset(-200, -300, HOLD, 0);
    r.AddZoom(235, 12, HOLD, 0);
    r.AddLayer(2, 0);
    r.AddColor(160, 230, 235, 200, HOLD, 0);
    r.AddBlendMode(2, 0);
}

void DecorplanRoomsModule(CResourceReader@ r)
{
    r.CreateModule("Stage10_5");
    DqBackdrop(r, 95, 75, 50, 0);
    r.CreateModule("Stage10_6");
    DqBackdrop(r, 60, 55, 95, 0);
    r.CreateModule("Stage10_7");
    DqBackdrop(r, 75, 30, 40, 0);
}
