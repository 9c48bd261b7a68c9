// Animations of the decoration room of stage 1, module "Stage1_4": the room's backdrop
// ("Stage1_4.room", the level's scene) and the views of its furniture, named as the items of
// content/data/items.decor.json: the front, "_back", "_back_F" and "_F" (the last two
// mirrored), the curtains' variants and the catalogue's pictures of the coverings.
//
// A part of the resource script: DecorRoomModule(r) runs after DeclareResources of effects.as.
// Names carry the prefix Dr. Functions that pass string literals take an even number of 4-byte
// argument words (a handle or a reference is two, an int one), as the script engine keeps string
// temporaries aligned to 4 bytes only.
//
// A view is a part of one 128 x 128 picture of "decor_items" (tools/texgen/DecorTextures.cpp),
// picture n at column n % 8, row n / 8, cut to the furniture; its hot spot is the left corner of
// the furniture's base, where the grid draws the item. Items lie on layers from 40 (their level objects' layers).

const int DR_HOLD = 0;
int DR_IMG_BACKDROP = -1;
int DR_IMG_WALL_2 = -1;
int DR_IMG_WALL_3 = -1;
int DR_IMG_FLOOR_2 = -1;

void DrDeclare(CResourceReader@ r)
{
    DR_IMG_BACKDROP = Image(r, "decor_backdrop", TEX_BACKGROUND, 0, 0, 256, 256);
    DR_IMG_WALL_2 = Image(r, "decor_wall_2", TEX_WALL_2, 0, 0, 64, 64);
    DR_IMG_WALL_3 = Image(r, "decor_wall_3", TEX_WALL_3, 0, 0, 64, 64);
    DR_IMG_FLOOR_2 = Image(r, "decor_floor_2", TEX_FLOOR_2, 0, 0, 64, 64);
}

// One view: the w x h part of "decor_items" at (x, y) that the furniture fills, its hot spot
// (hx, hy) in ten-thousandths of that part.
void DrView(CResourceReader@ r, const string &in name, int x, int y, int w, int h, int hx, int hy)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("all", 0, 100, 0);
    r.CreateSpriteObjectData("_view");
    r.AddSpriteIDResource(Image(r, "decor_view", TEX_DECOR_ITEMS, x, y, w, h), 0);
    r.AddHotspot(hx, hy, DR_HOLD, 0);
    r.AddOffset(0, 0, DR_HOLD, 0);
    r.AddLayer(0, 0);
}

// A covering's picture in the catalogue: a swatch of its texture with a frame.
void DrSwatch(CResourceReader@ r, const string &in name, int image, int unused)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("all", 0, 100, 0);
    r.CreateSpriteObjectData("_swatch");
    r.AddSpriteIDResource(image, 0);
    r.AddHotspot(5000, 5000, DR_HOLD, 0);
    r.AddOffset(0, 0, DR_HOLD, 0);
    r.AddZoom(60, 60, DR_HOLD, 0);
    r.AddLayer(0, 0);
}

// A category icon from a part of "decor_items", zoomed by percent, its hot spot at its right
// middle.
void DrIcon(CResourceReader@ r, const string &in name, int x, int y, int w, int h, int zoom, int unused)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("all", 0, 100, 0);
    r.CreateSpriteObjectData("_icon");
    r.AddSpriteIDResource(Image(r, "decor_icon", TEX_DECOR_ITEMS, x, y, w, h), 0);
    r.AddHotspot(10000, 5000, DR_HOLD, 0);
    r.AddOffset(0, 0, DR_HOLD, 0);
    r.AddZoom(zoom, zoom, DR_HOLD, 0);
    r.AddLayer(0, 0);
}

void DrIconSwatch(CResourceReader@ r, const string &in name, int image, int zoom)
{
    r.CreateAnimationData(name);
    r.AddNamedPart("all", 0, 100, 0);
    r.CreateSpriteObjectData("_icon");
    r.AddSpriteIDResource(image, 0);
    r.AddHotspot(10000, 5000, DR_HOLD, 0);
    r.AddOffset(0, 0, DR_HOLD, 0);
    r.AddZoom(zoom, zoom, DR_HOLD, 0);
    r.AddLayer(0, 0);
}

void DecorRoomModule(CResourceReader@ r)
{
    DrDeclare(r);
    r.CreateModule("Stage1_4");

    // The room's backdrop right of the panel, dim behind the floor and walls (layer 2).
    r.CreateAnimationData("room");
    r.AddNamedPart("all", 0, 100, 0);
    r.CreateSpriteObjectData("_backdrop");
    r.AddSpriteIDResource(DR_IMG_BACKDROP, 0);
    r.AddHotspot(0, 0, DR_HOLD, 0);
    r.AddOffset(-200, -300, DR_HOLD, 0);
    r.AddZoom(235, 235, DR_HOLD, 0);
    r.AddLayer(1, 0);
    r.AddColor(255, 70, 60, 80, DR_HOLD, 0);
    r.AddBlendMode(2, 0);

    DrView(r, "sofa", 1, 65, 63, 63, 158, 6507);
    DrView(r, "sofa_back", 129, 65, 63, 63, 158, 8095);
    DrView(r, "sofa_back_F", 320, 65, 63, 63, 158, 6507);
    DrView(r, "sofa_F", 448, 65, 63, 63, 158, 8095);
    DrView(r, "table", 513, 83, 43, 45, 232, 7333);
    DrView(r, "table_back", 641, 83, 43, 45, 232, 7333);
    DrView(r, "table_back_F", 852, 83, 43, 45, 232, 7333);
    DrView(r, "table_F", 980, 83, 43, 45, 232, 7333);
    DrView(r, "lamp", 1, 217, 23, 39, 434, 8205);
    DrView(r, "lamp_back", 129, 217, 23, 39, 434, 8205);
    DrView(r, "lamp_back_F", 360, 217, 23, 39, 434, 8205);
    DrView(r, "lamp_F", 488, 217, 23, 39, 434, 8205);
    DrView(r, "armchair", 513, 205, 43, 51, 232, 7647);
    DrView(r, "armchair_back", 641, 205, 43, 51, 232, 7647);
    DrView(r, "armchair_back_F", 852, 205, 43, 51, 232, 7647);
    DrView(r, "armchair_F", 980, 205, 43, 51, 232, 7647);
    DrView(r, "plant", 1, 335, 23, 49, 434, 8571);
    DrView(r, "plant_back", 129, 335, 23, 49, 434, 8571);
    DrView(r, "plant_back_F", 360, 335, 23, 49, 434, 8571);
    DrView(r, "plant_F", 488, 335, 23, 49, 434, 8571);
    DrView(r, "bookcase", 513, 301, 43, 83, 232, 9156);
    DrView(r, "bookcase_back", 641, 301, 43, 83, 232, 7951);
    DrView(r, "bookcase_back_F", 852, 301, 43, 83, 232, 9156);
    DrView(r, "bookcase_F", 980, 301, 43, 83, 232, 7951);
    DrView(r, "painting", 1, 464, 33, 48, 303, 8541);
    DrView(r, "painting_back", 129, 464, 33, 48, 303, 7500);
    DrView(r, "painting_back_F", 350, 464, 33, 48, 303, 8541);
    DrView(r, "painting_F", 478, 464, 33, 48, 303, 7500);
    DrView(r, "clock", 513, 479, 23, 33, 434, 7878);
    DrView(r, "clock_back", 641, 479, 23, 33, 434, 7878);
    DrView(r, "clock_back_F", 872, 479, 23, 33, 434, 7878);
    DrView(r, "clock_F", 1000, 479, 23, 33, 434, 7878);
    DrView(r, "carpet", 1, 605, 63, 35, 158, 5142);
    DrView(r, "carpet_back", 129, 605, 63, 35, 158, 5142);
    DrView(r, "carpet_back_F", 320, 605, 63, 35, 158, 5142);
    DrView(r, "carpet_F", 448, 605, 63, 35, 158, 5142);
    DrView(r, "rug", 513, 610, 53, 30, 188, 4333);
    DrView(r, "fireplace", 1, 695, 43, 73, 232, 9041);
    DrView(r, "curtain_01", 513, 680, 33, 88, 303, 9204);
    DrView(r, "curtain_02", 1, 808, 33, 88, 303, 9204);
    DrView(r, "curtain_03", 513, 808, 33, 88, 303, 9204);

    DrSwatch(r, "wallpaper_2", DR_IMG_WALL_2, 0);
    DrSwatch(r, "wallpaper_3", DR_IMG_WALL_3, 0);
    DrSwatch(r, "parquet_2", DR_IMG_FLOOR_2, 0);

    // The catalogue's category icons: stood left of the point the Decor screen gives them.
    DrIcon(r, "icon_furniture", 513, 205, 43, 51, 80, 0);
    DrIcon(r, "icon_shelves", 513, 301, 43, 83, 45, 0);
    DrIconSwatch(r, "icon_walls", DR_IMG_WALL_2, 50);
    DrIconSwatch(r, "icon_floors", DR_IMG_FLOOR_2, 50);
    DrIcon(r, "icon_curtains", 1, 808, 33, 88, 42, 0);
}
