// The custom mouse pointer ("cursor.custom"), shown in place of the system's while a player's
// custom-cursor setting is on. The screen manager draws it over everything, at the mouse.
//
// A part of the resource script, run after DeclareResources of effects.as: it uses the helpers
// declared there. Its own names carry the prefix Gu.

int g_guPointer = -1;

void GuiCursorModule(CResourceReader@ r)
{
    g_guPointer = Image(r, "pointer", TEX_INTERFACE, 48, 128, 16, 24);

    r.CreateModule("cursor");
    // The picture's top-left corner, the arrow's tip, is the mouse point.
    r.CreateAnimationData("custom");
    r.AddNamedPart("all", 0, 1000, 0);
    Sprite(r, "_arrow", g_guPointer, 0, 0, 0);
}
