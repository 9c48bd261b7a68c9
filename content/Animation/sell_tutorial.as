// The yard sale's drag-and-drop lesson ("Tutorial.tutorial_sell_dnd"), a panel of its own in the
// round's scene: the round puts it into the top right corner and its root on the tutorial pages'
// layers (docs/layers.md), with its two arrows one above it. Its title and text are the texts
// "tutorial_sell_dnd_title" and "_text".
//
// A part of the resource script: SellTutorialModule(r) runs after sell_interface.as, whose
// pictures and helpers (Se*) it uses. Functions that take strings take an even number of 4-byte
// argument words.

void SellTutorialModule(CResourceReader@ r)
{
    r.CreateModule("Tutorial");
    r.CreateAnimationData("tutorial_sell_dnd");
    ScreenTracks(r, 300, 1000, 300);
    // The picture has clear margins of 14 px at the right and 11 px at the top, which the round's
    // placement pushes off the screen.
    SeSprite(r, "_panel", SE_IMG_LESSON, 0, 0, 0, 0, 0);
    r.AddOpaque(0, SE_LINE, 300);
    r.AddOpaque(255, SE_HOLD, 1000);
    r.AddOpaque(255, SE_LINE, 300);
    r.AddOpaque(0, SE_HOLD, 0);
    SeText(r, "_title", TXT_TITLE, 110, 20, 1, 70, 45, 20, 0);
    r.AddOpaque(0, SE_LINE, 300);
    r.AddOpaque(255, SE_HOLD, 1000);
    r.AddOpaque(255, SE_LINE, 300);
    r.AddOpaque(0, SE_HOLD, 0);
    SeText(r, "_text", SE_TXT_LESSON, 14, 58, 1, 70, 45, 20, 0);
    r.AddOpaque(0, SE_LINE, 300);
    r.AddOpaque(255, SE_HOLD, 1000);
    r.AddOpaque(255, SE_LINE, 300);
    r.AddOpaque(0, SE_HOLD, 0);
}
