// Animations of the game's menus: the main menu ("main_menu.main"), the options
// ("options.main"), the in-game menu ("game_menu.in_game"), drawn over the round it was opened
// from, the player list ("profile.main") and the name entries ("new_player.main" on a first
// start, "game_menu._player" over the player list).
//
// A part of the resource script, run after DeclareResources of effects.as; the helpers Sc* are
// those of screens_parts.as. Its own names carry the prefix Sm.

int g_smGreeting = -1;  // the main menu's greeting: the title font, default "Quillory"
int g_smNameQuestion = -1;  // what the name entries ask for
int g_smHint = -1;          // the hint line: no default, empty until a button is pointed at

// Positions of the default texts in text/texts.txt.
const int SM_TEXT_TITLE = 1;
const int SM_TEXT_NAME_QUESTION = 27;

// The five settings controls of the options and of the in-game menu, a column around x; their
// captions are dark on the in-game menu's panel.
void SmSettingsControls(CResourceReader@ r, int x, int top, int layer, const string &in check,
                        const string &in slider)
{
    Slot(r, "_item_full_screen", "menu_parts", check, x - 110, top, layer);
    Slot(r, "_item_music", "menu_parts", slider, x + 70, top + 60, layer);
    Slot(r, "_item_sound", "menu_parts", slider, x + 70, top + 110, layer);
    Slot(r, "_item_ambient", "menu_parts", slider, x + 70, top + 160, layer);
    Slot(r, "_item_tutorial", "menu_parts", check, x - 110, top + 220, layer);
}

void SmPlayers(CResourceReader@ r)
{
    // The player list with its buttons beside it.
    r.CreateModule("profile");
    r.CreateAnimationData("main");
    ScreenTracks(r, 300, 1000, 300);
    ScBackground(r);
    ScFade(r, 300, 1000, 300);
    ScControl(r, "listbox", "list", -80, -60);
    ScControl(r, "listbox_slider", "list_slider", 70, -60);
    ScButton(r, "new", 200, -110);
    ScButton(r, "remove", 200, -60);
    ScButton(r, "ok", 200, -10);

    // The name entry of the first start: no way back but a name.
    r.CreateModule("new_player");
    r.CreateAnimationData("main");
    ScreenTracks(r, 300, 1000, 300);
    ScBackground(r);
    ScFade(r, 300, 1000, 300);
    Text(r, "_question", g_smNameQuestion, 0, -100, 3);
    ScControl(r, "edit", "edit", 0, -40);
    ScButton(r, "ok", 0, 40);

    // The name entry over the player list, with a way back: a dialog.
    r.CreateModule("game_menu");
    r.CreateAnimationData("_player");
    ScreenTracks(r, 200, 1000, 200);
    ScPicture(r, "_panel", IMG_PANEL, 0, 0, 300, 150, LAYER_DIALOG);
    ScFade(r, 200, 1000, 200);
    ScPanelText(r, "_question", g_smNameQuestion, 0, -75, LAYER_DIALOG + 1);
    Slot(r, "_item_edit", "menu_parts", "edit", 0, -35, LAYER_DIALOG + 2);
    Slot(r, "_item_ok", "menu", "button", -80, 40, LAYER_DIALOG + 2);
    Slot(r, "_item_cancel", "menu", "button", 80, 40, LAYER_DIALOG + 2);
}

void ScreensMenusModule(CResourceReader@ r)
{
    g_smGreeting = Layout(r, "sm_greeting", 1, 1, 2, CENTRE | MIDDLE, SM_TEXT_TITLE);
    g_smNameQuestion = Layout(r, "sm_name_question", 0, 0, 2, CENTRE | MIDDLE, SM_TEXT_NAME_QUESTION);
    g_smHint = Layout(r, "sm_hint", 0, 0, 0, CENTRE | MIDDLE, -1);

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
    Text(r, "_hint", g_smHint, 0, 250, 3);

    r.CreateModule("options");
    r.CreateAnimationData("main");
    ScreenTracks(r, 300, 1000, 300);
    ScBackground(r);
    ScFade(r, 300, 1000, 300);
    SmSettingsControls(r, 0, -200, 4, "check", "slider");
    ScButton(r, "help", -150, 150);
    ScButton(r, "credits", 0, 150);
    ScButton(r, "exit", 150, 150);

    // Over the round, in the band of the menus over rounds: a panel with the same controls, back
    // to the round, out of the round.
    r.CreateModule("game_menu");
    r.CreateAnimationData("in_game");
    ScreenTracks(r, 200, 1000, 200);
    ScPicture(r, "_panel", IMG_PANEL, 0, 0, 400, 350, LAYER_MENU);
    ScFade(r, 200, 1000, 200);
    SmSettingsControls(r, 0, -180, LAYER_MENU + 2, "panel_check", "panel_slider");
    Slot(r, "_item_exit", "menu", "button", -80, 140, LAYER_MENU + 2);
    Slot(r, "_item_quit", "menu", "button", 80, 140, LAYER_MENU + 2);

    SmPlayers(r);
}
