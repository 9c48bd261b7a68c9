// Animations of the yard of stage 1 ("yard_sale"): the yard's picture, the sale's tables and
// scenery, the shoppers' shadow and the price that rises over a sold thing; and the shoppers
// ("Characters_14", the dog and its owner in "Characters_4"), each with its idle, walking, pleased
// and refusing looks facing the viewer ("a") and facing away ("b").
//
// A part of the resource script: SellYardModule(r) runs after sell_interface.as, whose pictures and
// helpers (Se*) it uses. Own names carry the prefix Sy; functions that take strings take an even
// number of 4-byte argument words.
//
// A shopper's animation stands 30 px above its foot point; its 32 x 64 picture is centred on the
// animation, so the figure's feet are on the foot point. Things stand on their foot point.

const int SY_IDLE = 0;
const int SY_WALK = 1;
const int SY_PAT = 2;
const int SY_NO = 3;

// One look of a shopper: the picture frames start at image first (facing the viewer, walking so,
// facing away, walking so, pleased, refusing); kind is SY_IDLE.. plus 4 when facing away, plus 8
// for the dog (its picture lies 14 px lower).
void SyLook(CResourceReader@ r, const string &in name, int first, int kind)
{
    const bool away = (kind & 4) != 0;
    const int look = kind & 3;
    const int y = (kind & 8) != 0 ? 14 : 0;
    const int stand = first + (away ? 2 : 0);
    r.CreateAnimationData(name);
    if (look == SY_IDLE) {
        r.AddNamedPart("all", 0, 1200, 1);
        SeSprite(r, "_body", stand, SE_CENTRE, SE_CENTRE, 0, y, 0);
        r.AddOffset(0, y, SE_HOLD, 600);
        r.AddOffset(0, y - 1, SE_HOLD, 600);
    } else if (look == SY_WALK) {
        r.AddNamedPart("all", 0, 400, 0);
        r.CreateSpriteObjectData("_body");
        r.AddSpriteIDResource(stand, 200);
        r.AddSpriteIDResource(stand + 1, 200);
        r.AddHotspot(SE_CENTRE, SE_CENTRE, SE_HOLD, 0);
        r.AddOffset(0, y, SE_HOLD, 200);
        r.AddOffset(0, y - 2, SE_HOLD, 200);
        r.AddLayer(0, 0);
    } else if (look == SY_PAT) {
        r.AddNamedPart("all", 0, 800, 1);
        SeSprite(r, "_body", away ? stand : first + 4, SE_CENTRE, SE_CENTRE, 0, y, 0);
        r.AddOffset(0, y, SE_LINE, 200);
        r.AddOffset(0, y - 12, SE_LINE, 200);
        r.AddOffset(0, y, SE_LINE, 200);
        r.AddOffset(0, y - 6, SE_LINE, 200);
        r.AddOffset(0, y, SE_HOLD, 0);
    } else {
        r.AddNamedPart("all", 0, 800, 1);
        SeSprite(r, "_body", away ? stand : first + 5, SE_CENTRE, SE_CENTRE, 0, y, 0);
        r.AddOffset(0, y, SE_LINE, 100);
        r.AddOffset(-3, y, SE_LINE, 150);
        r.AddOffset(3, y, SE_LINE, 150);
        r.AddOffset(-3, y, SE_LINE, 150);
        r.AddOffset(3, y, SE_LINE, 150);
        r.AddOffset(0, y, SE_HOLD, 0);
    }
}

// The eight looks of a shopper, named in full (names are never built here).
void SyShopper(CResourceReader@ r, const string &in idleA, const string &in idleB, const string &in walkA,
               const string &in walkB, const string &in patA, const string &in patB, const string &in noA,
               const string &in noB, int first, int dog)
{
    const int extra = dog != 0 ? 8 : 0;
    SyLook(r, idleA, first, SY_IDLE + extra);
    SyLook(r, idleB, first, SY_IDLE + 4 + extra);
    SyLook(r, walkA, first, SY_WALK + extra);
    SyLook(r, walkB, first, SY_WALK + 4 + extra);
    SyLook(r, patA, first, SY_PAT + extra);
    SyLook(r, patB, first, SY_PAT + 4 + extra);
    SyLook(r, noA, first, SY_NO + extra);
    SyLook(r, noB, first, SY_NO + 4 + extra);
}

void SyShoppers(CResourceReader@ r)
{
    r.CreateModule("Characters_14");
    SyShopper(r, "60_m_idle_1a", "60_m_idle_1b", "60_m_walking_a", "60_m_walking_b", "60_m_pat_1a", "60_m_pat_1b",
              "60_m_negation_1a", "60_m_negation_1b", SE_IMG_PERSON0, 0);
    SyShopper(r, "61_w_idle_1a", "61_w_idle_1b", "61_w_walking_a", "61_w_walking_b", "61_w_pat_1a", "61_w_pat_1b",
              "61_w_negation_1a", "61_w_negation_1b", SE_IMG_PERSON0 + 6, 0);
    SyShopper(r, "62_w_idle_1a", "62_w_idle_1b", "62_w_walking_a", "62_w_walking_b", "62_w_pat_1a", "62_w_pat_1b",
              "62_w_negation_1a", "62_w_negation_1b", SE_IMG_PERSON0 + 12, 0);
    SyShopper(r, "63_g_idle_1a", "63_g_idle_1b", "63_g_walking_a", "63_g_walking_b", "63_g_pat_1a", "63_g_pat_1b",
              "63_g_negation_1a", "63_g_negation_1b", SE_IMG_PERSON0 + 18, 0);
    SyShopper(r, "64_b_idle_1a", "64_b_idle_1b", "64_b_walking_a", "64_b_walking_b", "64_b_pat_1a", "64_b_pat_1b",
              "64_b_negation_1a", "64_b_negation_1b", SE_IMG_PERSON0 + 24, 0);

    r.CreateModule("Characters_4");
    SyShopper(r, "9_dog_idle_1a", "9_dog_idle_1b", "9_dog_walking_a", "9_dog_walking_b", "9_dog_pat_1a",
              "9_dog_pat_1b", "9_dog_negation_1a", "9_dog_negation_1b", SE_IMG_DOG0, 1);
    // The dog's owner, whom the yard of stage 2 pairs it with: the granny of the first yard.
    SyShopper(r, "9_idle_1a", "9_idle_1b", "9_walking_a", "9_walking_b", "9_pat_1a", "9_pat_1b", "9_negation_1a",
              "9_negation_1b", SE_IMG_PERSON0 + 18, 0);
}

void SyYard(CResourceReader@ r)
{
    r.CreateModule("yard_sale");

    // The yard, placed at the screen centre: its picture covers x 200..800 of the screen.
    r.CreateAnimationData("yard_1");
    r.AddNamedPart("all", 0, 100, 0);
    SeSprite(r, "_picture", SE_IMG_YARD, 0, 0, -200, -300, 0);

    // A table: its top 20 px over the foot point, the centre of its four by two cells.
    r.CreateAnimationData("table_1");
    r.AddNamedPart("all", 0, 100, 0);
    SeSprite(r, "_table", SE_IMG_TABLE, SE_CENTRE, 8333, 0, 0, 0);

    r.CreateAnimationData("gnome");
    r.AddNamedPart("all", 0, 100, 0);
    SeSprite(r, "_gnome", SE_IMG_GNOME, SE_CENTRE, 9500, 0, 0, 0);

    r.CreateAnimationData("bush");
    r.AddNamedPart("all", 0, 100, 0);
    SeSprite(r, "_bush", SE_IMG_BUSH, SE_CENTRE, 8500, 0, 0, 0);

    r.CreateAnimationData("man_shadow");
    r.AddNamedPart("all", 0, 100, 0);
    SeSprite(r, "_shadow", SE_IMG_SHADOW, SE_CENTRE, SE_CENTRE, 0, 0, 0);

    // The price of a sold thing rises over it and fades; the round writes "New object".
    r.CreateAnimationData("money_fly");
    r.AddNamedPart("all", 0, 1200, 1);
    SeText(r, "New object", SE_TXT_LABEL, 0, 0, 5000, 60, 160, 40, 0);
    r.AddOffset(0, 0, SE_LINE, 1200);
    r.AddOffset(0, -50, SE_HOLD, 0);
    r.AddOpaque(255, SE_HOLD, 800);
    r.AddOpaque(255, SE_LINE, 400);
    r.AddOpaque(0, SE_HOLD, 0);
}

void SellYardModule(CResourceReader@ r)
{
    SyYard(r);
    SyShoppers(r);
}
