// Animations of the hidden-object rooms: the module "Stage1_1" holds the garage of stage 1, its
// room picture ("Stage1_1.room", the level's scene) and one animation per item of the room, named
// as the items of content/data/items.json.
//
// A part of the resource script: SortRoomsModule(r) runs after DeclareResources of effects.as.
// Names carry the prefix Sr. The script engine keeps string temporaries aligned to 4 bytes only,
// which the string class does not allow: functions that pass string literals take an even number
// of 4-byte argument words (a handle or a reference is two, an int one), which keeps them aligned.
//
// The room is placed at the screen centre (400, 300) of an 800 x 600 screen; its picture covers
// x 220..800, right of the side panel. An item's animation is placed by its level object and
// centred on that point; its 16 x 16 icon is scaled by the level object (twice its size, mostly).

const int SR_HOLD = 0;
const int SR_CENTRE = 5000;  // hot spots are ten-thousandths of the picture's size

int SR_IMG_ROOM = -1;
int SR_IMG_ICON0 = -1;  // first of the icons, in the order of tools/texgen/SortTextures.cpp

// Icon numbers in the texture "sort_items", eight a row.
const int SR_WRENCH = 0;
const int SR_HAMMER = 1;
const int SR_TYRE = 2;
const int SR_OILCAN = 3;
const int SR_PAINT = 4;
const int SR_TOOLBOX = 5;
const int SR_LANTERN = 6;
const int SR_BALL = 7;
const int SR_BICYCLE = 8;
const int SR_BICYCLE_REPAIRED = 9;
const int SR_RADIO = 10;
const int SR_RADIO_REPAIRED = 11;
const int SR_CHAIN = 12;
const int SR_BATTERY = 13;
const int SR_WORKBENCH = 14;
const int SR_POSTER = 15;
const int SR_SHADOW = 16;
const int SR_ICON_COUNT = 17;

// The icon in column, row of the texture. The icons share one name: names are never built in the
// script.
int SrIcon(CResourceReader@ r, int column, int row)
{
    return Image(r, "sort_icon", TEX_SORT_ITEMS, GridAt(column, 16), GridAt(row, 16), 16, 16);
}

void SrDeclare(CResourceReader@ r)
{
    SR_IMG_ROOM = Image(r, "sort_garage", TEX_SORT_ROOM, 0, 0, 580, 600);
    SR_IMG_ICON0 = SrIcon(r, 0, 0);
    for (int i = 1; i < SR_ICON_COUNT; ++i)
        SrIcon(r, i % 8, i / 8);
}

// An item: its icon centred on the animation's position, on the item's layer 0.
void SrItem(CResourceReader@ r, const string &in name, int icon, int layer = 0)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("all", 0, 100, 0);
    r.CreateSpriteObjectData("_icon");
    r.AddSpriteIDResource(SR_IMG_ICON0 + icon, 0);
    r.AddHotspot(SR_CENTRE, SR_CENTRE, SR_HOLD, 0);
    r.AddOffset(0, 0, SR_HOLD, 0);
    r.AddLayer(layer, 0);
}

void SrGarage(CResourceReader@ r)
{
    r.CreateModule("Stage1_1");

    r.CreateAnimationData("room");
    r.AddNamedPart("all", 0, 100, 0);
    r.CreateSpriteObjectData("_picture");
    r.AddSpriteIDResource(SR_IMG_ROOM, 0);
    r.AddHotspot(0, 0, SR_HOLD, 0);
    r.AddOffset(-180, -300, SR_HOLD, 0);
    r.AddLayer(0, 0);

    SrItem(r, "wrench", SR_WRENCH);
    SrItem(r, "hammer", SR_HAMMER);
    SrItem(r, "tyre", SR_TYRE);
    SrItem(r, "oilcan", SR_OILCAN);
    SrItem(r, "paint", SR_PAINT);
    SrItem(r, "toolbox", SR_TOOLBOX);
    SrItem(r, "lantern", SR_LANTERN);
    SrItem(r, "ball", SR_BALL);
    SrItem(r, "bicycle", SR_BICYCLE);
    SrItem(r, "bicycle_repaired", SR_BICYCLE_REPAIRED);
    SrItem(r, "radio", SR_RADIO);
    SrItem(r, "radio_repaired", SR_RADIO_REPAIRED);
    SrItem(r, "chain", SR_CHAIN);
    SrItem(r, "battery", SR_BATTERY);
    SrItem(r, "workbench", SR_WORKBENCH);
    SrItem(r, "poster", SR_POSTER);
    // The companions that lie under their objects and go with them.
    SrItem(r, "bicycle_sh", SR_SHADOW);
    SrItem(r, "chain_sh", SR_SHADOW);
    SrItem(r, "tyre_sh", SR_SHADOW);
    SrItem(r, "radio_sh", SR_SHADOW);
}

void SortRoomsModule(CResourceReader@ r)
{
    SrDeclare(r);
    SrGarage(r);
}
