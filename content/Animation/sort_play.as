// Animations of hidden-object play: the hint coin and the end-of-level box. A part of the
// resource script (SortPlayModule runs after SortInterfaceModule, whose pictures it uses). As
// there, every call that passes string literals takes an even number of argument words.

// The coin is asked for as "lumo_attic_level_5.5_coin_cener": its name splits at the first
// point, so the module is "lumo_attic_level_5" and the animation "5_coin_cener". It spins once
// every 600 ms, on a loop of its own ("all", for ever).
void SpCoin(CResourceReader@ r)
{
    r.CreateModule("lumo_attic_level_5");
    r.CreateAnimationData("5_coin_cener");
    r.AddNamedPart("all", 0, 600, 0);
    r.CreateSpriteObjectData("_coin");
    r.AddSpriteIDResource(SO_IMG_COIN, 0);
    r.AddHotspot(SO_CENTRE, SO_CENTRE, SO_HOLD, 0);
    r.AddLayer(0, 0);
    r.AddRotate(0, SO_LINE, 600);
    r.AddRotate(360, SO_HOLD, 0);
}

// The box the found items fall into, placed at the screen centre: it opens once on "_show"
// (500 ms) and closes once on "_hide" (400 ms); both tracks end by themselves.
void SpBox(CResourceReader@ r)
{
    r.CreateModule("transition");
    r.CreateAnimationData("sort_box");
    r.AddNamedPart("_show", 0, 500, 1);
    r.AddNamedPart("_idle", 500, 600, 1);
    r.AddNamedPart("_hide", 600, 1000, 1);
    r.CreateSpriteObjectData("_box");
    r.AddSpriteIDResource(SO_IMG_GREEN, 0);
    r.AddHotspot(SO_CENTRE, SO_CENTRE, SO_HOLD, 0);
    r.AddOffset(0, 50, SO_HOLD, 0);
    r.AddLayer(5400, 0);
    r.AddZoom(0, 0, SO_LINE, 500);
    r.AddZoom(400, 400, SO_HOLD, 100);
    r.AddZoom(400, 400, SO_LINE, 400);
    r.AddZoom(0, 0, SO_HOLD, 0);
}

void SortPlayModule(CResourceReader@ r)
{
    SpCoin(r);
    SpBox(r);
}
