// Animations of the game's pages: the loading screen ("loading"), the two help pages ("help"),
// the credits ("credits"), the tutorial viewers of every round ("Tutorial", whose arrow is in
// effects.as) and the flight over the house plan ("progress_map": the fly plan screen and the
// plan's "back_move").
//
// A part of the resource script, run after DeclareResources of effects.as; the helpers Sc* are
// those of screens_parts.as, the white square g_dpImgWhite that of decorplan.as. Its own names
// carry the prefix Sp.

// Layouts of the pages with their default texts (positions in text/texts.txt).
int g_spHelp1 = -1;
int g_spHelp2 = -1;
int g_spCredits = -1;

const int SP_TEXT_HELP_1 = 15;
const int SP_TEXT_HELP_2 = 16;
const int SP_TEXT_CREDITS = 17;

// A page root over the whole screen.
void SpPage(CResourceReader@ r, const string &in name)
{
    r.CreateAnimationData(name);
    ScreenTracks(r, 300, 1000, 300);
    ScBackground(r);
    ScFade(r, 300, 1000, 300);
}

void SpButton(CResourceReader@ r, const string &in name, int x, int y)
{
    Slot(r, "_item_" + name, "menu", "button", x, y, 4);
}

// A tutorial viewer: a panel with the page's title, text and extra line, and the two buttons in
// one place (only one of them shows at a time). Drawn over the round or the plan and everything
// on them, in the band of the tutorial pages; the page's arrows lie above it (effects.as).
void SpTutorial(CResourceReader@ r, const string &in name, int y)
{
    r.CreateAnimationData(name);
    ScreenTracks(r, 200, 1000, 200);
    ScPicture(r, "_panel", IMG_PANEL, 0, y, 350, 200, LAYER_TUTORIAL);
    ScFade(r, 200, 1000, 200);
    ScPanelText(r, "_title", TXT_TITLE, 0, y - 110, LAYER_TUTORIAL + 1);
    ScPanelText(r, "_text", TXT_BODY, -200, y - 60, LAYER_TUTORIAL + 1);
    ScPanelText(r, "_extra", TXT_CAPTION, 0, y + 60, LAYER_TUTORIAL + 1);
    Slot(r, "_item_next", "menu", "button", 0, y + 100, LAYER_TUTORIAL + 2);
    Slot(r, "_item_ok", "menu", "button", 0, y + 100, LAYER_TUTORIAL + 2);
}

void ScreensPagesModule(CResourceReader@ r)
{
    g_spHelp1 = Layout(r, "sp_help_1", 0, 0, 4, LEFT | TOP, SP_TEXT_HELP_1);
    g_spHelp2 = Layout(r, "sp_help_2", 0, 0, 4, LEFT | TOP, SP_TEXT_HELP_2);
    g_spCredits = Layout(r, "sp_credits", 0, 0, 4, CENTRE | TOP, SP_TEXT_CREDITS);

    r.CreateModule("loading");
    r.CreateAnimationData("main");
    ScreenTracks(r, 200, 1000, 200);
    ScBackground(r);
    ScFade(r, 200, 1000, 200);
    Text(r, "_title", TXT_TITLE, 0, -20, 3);

    r.CreateModule("help");
    SpPage(r, "page_1");
    Text(r, "_title", TXT_TITLE, 0, -220, 3);
    Text(r, "_text", g_spHelp1, -300, -160, 3);
    SpButton(r, "next", 150, 220);
    SpButton(r, "close", -150, 220);
    SpPage(r, "page_2");
    Text(r, "_title", TXT_TITLE, 0, -220, 3);
    Text(r, "_text", g_spHelp2, -300, -160, 3);
    SpButton(r, "previous", 150, 220);
    SpButton(r, "close", -150, 220);

    r.CreateModule("credits");
    SpPage(r, "main");
    Text(r, "_title", TXT_TITLE, 0, -150, 3);
    Text(r, "_text", g_spCredits, 0, -90, 3);
    SpButton(r, "ok", 0, 200);

    r.CreateModule("Tutorial");
    SpTutorial(r, "tutorial_sort", 100);
    SpTutorial(r, "tutorial_sell", 100);
    SpTutorial(r, "tutorial_decor", 100);
    SpTutorial(r, "tutorial_mini", 0);
    SpTutorial(r, "tutorial_none", 0);

    // The fly plan: shown, its idle track played once, then the plan's flight over it. The house
    // of the plans (sort_screens.as) comes near on the plans' blueprint as the flight goes on.
    r.CreateModule("progress_map");
    r.CreateAnimationData("fly");
    r.AddNamedPart("_show", 0, 300, 1);
    r.AddNamedPart("_idle", 300, 1300, 1);
    r.AddNamedPart("_hide", 1300, 1600, 1);
    ScPicture(r, "_blueprint", IMG_BACKGROUND, 0, 0, 320, 240, 0);
    r.AddColor(255, 70, 110, 200, HOLD, 0);
    r.AddBlendMode(2, 0);
    ScFade(r, 300, 1000, 300);
    Slot(r, "_house", "progress_map", "house", 0, 0, 1);
    r.AddZoom(40, 40, LINE, 1300);
    r.AddZoom(100, 100, HOLD, 0);
    ScFade(r, 300, 1000, 300);

    // The flight's last stretch: a pale blueprint glow spreads from the centre over the whole
    // screen and fades, as the plan comes close (the decoration plan plays it as it opens).
    r.CreateAnimationData("back_move");
    r.AddNamedPart("_show", 0, 800, 1);
    r.AddNamedPart("all", 0, 800, 1);  // the house plan plays it once as it opens
    ScPicture(r, "_plan", g_dpImgWhite, 0, 0, 0, 0, 0);
    r.AddZoom(0, 0, LINE, 800);
    r.AddZoom(10000, 7500, HOLD, 0);  // 800 x 600
    r.AddColor(255, 200, 220, 255, HOLD, 0);
    r.AddBlendMode(2, 0);
    r.AddOpaque(160, LINE, 800);
    r.AddOpaque(0, HOLD, 0);
}
