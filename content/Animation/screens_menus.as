// Animations of the game's menus: the main menu ("main_menu.main"), the options
// ("options.main") and the in-game menu ("game_menu.in_game"), drawn over the round it was
// opened from.
//
// A part of the resource script, run after DeclareResources of effects.as; the helpers Sc* are
// those of screens_parts.as. Its own names carry the prefix Sm.

int g_smGreeting = -1;  // the main menu's greeting: the title font, default "Quillory"

const int SM_TEXT_TITLE = 1;  // position of the default text in text/texts.txt

// The five settings controls of the options and of the in-game menu, a column around x.
void SmSettingsControls(CResourceReader@ r, int x, int top, int layer)
{
    Slot(r, "_item_full_screen", "menu_parts", "check", x - 110, top, layer);
    Slot(r, "_item_music", "menu_parts", "slider", x + 70, top + 60, layer);
    Slot(r, "_item_sound", "menu_parts", "slider", x + 70, top + 110, layer);
    Slot(r, "_item_ambient", "menu_parts", "slider", x + 70, top + 160, layer);
    Slot(r, "_item_tutorial", "menu_parts", "check", x - 110, top + 220, layer);
}

void ScreensMenusModule(CResourceReader@ r)
{
    g_smGreeting = Layout(r, "sm_greeting", 1, 1, 2, CENTRE | MIDDLE, SM_TEXT_TITLE);

    // The title menu: the greeting above four buttons, the hint of the button under the mouse.
    r.CreateModule("main_menu");
    r.CreateAnimationData("main");
    ScreenTracks(r, 300, 1000, 300);
    ScBackground(r);
    ScFade(r, 300, 1000, 300);
    Text(r, "_item_text", g_smGreeting, 0, -200, 3);
    ScButton(r, "continue_game", 0, -80);
    ScButton(r, "profile", 0, -30);
    ScButton(r, "options", 0, 20);
    ScButton(r, "exit", 0, 70);
    Text(r, "_hint", TXT_CAPTION, 0, 250, 3);

    r.CreateModule("options");
    r.CreateAnimationData("main");
    ScreenTracks(r, 300, 1000, 300);
    ScBackground(r);
    ScFade(r, 300, 1000, 300);
    SmSettingsControls(r, 0, -200, 4);
    ScButton(r, "help", -150, 150);
    ScButton(r, "credits", 0, 150);
    ScButton(r, "exit", 150, 150);

    // Over the round: a panel with the same controls, back to the round, out of the round.
    r.CreateModule("game_menu");
    r.CreateAnimationData("in_game");
    ScreenTracks(r, 200, 1000, 200);
    ScPicture(r, "_panel", IMG_PANEL, 0, 0, 400, 350, 10);
    ScFade(r, 200, 1000, 200);
    SmSettingsControls(r, 0, -180, 12);
    Slot(r, "_item_exit", "menu", "button", -80, 140, 12);
    Slot(r, "_item_quit", "menu", "button", 80, 140, 12);
}
