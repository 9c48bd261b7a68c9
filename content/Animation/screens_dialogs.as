// Animations of the game's dialogs, module "game_menu" (the one of the counters' tick as well):
// the yes/no question, the three-way question of the house plan, the name warning, the pause
// picture, the decoration cards and the question before the game ends ("_confirm_exit"). Dialogs
// are drawn over the screen that opened them, in its scene, each in its band of docs/layers.md:
// the pause with the menus over a round, the questions and cards with the dialogs, the warnings
// above the dialogs they may be opened over.
//
// A part of the resource script, run after DeclareResources of effects.as; the helpers Sc* are
// those of screens_parts.as. Its own names carry the prefix Sd.

int g_sdQuestion = -1;  // a dialog's text: centred, its default "Are you sure?"
int g_sdPause = -1;
int g_sdExitQuestion = -1;
int g_sdComplete = -1;  // the decoration card's line for a reached goal

// Default texts of the layouts, by their position in text/texts.txt.
const int SD_TEXT_EXIT_QUESTION = 13;
const int SD_TEXT_QUESTION = 14;
const int SD_TEXT_PAUSE = 18;
const int SD_TEXT_COMPLETE = 34;

// A dialog root in the band starting at layer: a panel of w × h pixels that fades in and out over
// 200 ms phases. Its text lies one layer above the panel, its buttons two.
void SdDialog(CResourceReader@ r, const string &in name, int w, int h, int layer)
{
    r.CreateAnimationData(name);
    ScreenTracks(r, 200, 1000, 200);
    ScPicture(r, "_panel", IMG_PANEL, 0, 0, w * 100 / 128, h * 100 / 128, layer);
    ScFade(r, 200, 1000, 200);
}

void SdButton(CResourceReader@ r, const string &in name, int x, int y, int layer)
{
    Slot(r, "_item_" + name, "menu", "button", x, y, layer + 2);
}

void SdQuestion(CResourceReader@ r, int y, int layer)
{
    ScPanelText(r, "_item_text", g_sdQuestion, 0, y, layer + 1);
}

// A decoration card: the room's name (the code writes it into both of its texts, the title and
// its shadow), the goal, the completion line (the code blanks it while the goal is open) and the
// continue button.
void SdDecorCard(CResourceReader@ r)
{
    r.CreateAnimationData("decor_card");
    r.AddNamedPart("all", 0, 1000, 0);
    ScPicture(r, "_card", IMG_PANEL, 0, 0, 300, 250, 0);  // 384 wide: "The master bathroom" in the title font
    ScPanelShadow(r, "_text_room2", TXT_TITLE, 0, -130, 1);
    ScPanelText(r, "_text_room", TXT_TITLE, 0, -130, 2);
    ScPanelText(r, "_text_goal", TXT_CAPTION, 0, -40, 1);
    ScPanelText(r, "_text_complete", g_sdComplete, 0, 30, 1);
    Slot(r, "_item_continue", "menu", "button", 0, 120, 2);
}

void ScreensDialogsModule(CResourceReader@ r)
{
    g_sdQuestion = Layout(r, "sd_question", 0, 0, 2, CENTRE | MIDDLE, SD_TEXT_QUESTION);
    g_sdPause = Layout(r, "sd_pause", 1, 1, 2, CENTRE | MIDDLE, SD_TEXT_PAUSE);
    g_sdExitQuestion = Layout(r, "sd_exit_question", 0, 0, 2, CENTRE | MIDDLE, SD_TEXT_EXIT_QUESTION);
    g_sdComplete = Layout(r, "sd_complete", 0, 0, 0, CENTRE | MIDDLE, SD_TEXT_COMPLETE);

    r.CreateModule("game_menu");

    SdDialog(r, "_confirmation", 384, 192, LAYER_DIALOG);
    SdQuestion(r, -40, LAYER_DIALOG);
    SdButton(r, "yes", -80, 40, LAYER_DIALOG);
    SdButton(r, "no", 80, 40, LAYER_DIALOG);

    // The house plan's question: leave, play the level again, or stay.
    SdDialog(r, "_confirm_sort", 448, 192, LAYER_DIALOG);
    SdQuestion(r, -40, LAYER_DIALOG);
    SdButton(r, "yes", -140, 40, LAYER_DIALOG);
    SdButton(r, "replay", 0, 40, LAYER_DIALOG);
    SdButton(r, "no", 140, 40, LAYER_DIALOG);

    SdDialog(r, "_confirm_replay_sort", 448, 192, LAYER_DIALOG);
    SdQuestion(r, -40, LAYER_DIALOG);
    SdButton(r, "yes", -140, 40, LAYER_DIALOG);
    SdButton(r, "replay", 0, 40, LAYER_DIALOG);
    SdButton(r, "no", 140, 40, LAYER_DIALOG);

    // Warnings: over the name entry, itself a dialog over the player list.
    SdDialog(r, "warning", 384, 192, LAYER_WARNING);
    SdQuestion(r, -40, LAYER_WARNING);
    SdButton(r, "ok", 0, 40, LAYER_WARNING);

    SdDialog(r, "windows_decor_goal_basement", 384, 192, LAYER_WARNING);
    SdQuestion(r, -40, LAYER_WARNING);
    SdButton(r, "ok", 0, 40, LAYER_WARNING);

    // The pause: a panel over the round with its line, as the in-game menu.
    SdDialog(r, "pause", 512, 256, LAYER_MENU);
    ScPanelText(r, "_title", g_sdPause, 0, 0, LAYER_MENU + 1);

    // The cards: the first drawable of the root hosts the card, whose parts the dialogs fill.
    SdDecorCard(r);
    r.CreateAnimationData("windows_decor_goal_card");
    ScreenTracks(r, 200, 1000, 200);
    Slot(r, "_card", "game_menu", "decor_card", 0, 0, LAYER_DIALOG);

    // The question before the game ends, with its own text.
    SdDialog(r, "_confirm_exit", 384, 192, LAYER_DIALOG);
    ScPanelText(r, "_item_text", g_sdExitQuestion, 0, -40, LAYER_DIALOG + 1);
    SdButton(r, "yes", -80, 40, LAYER_DIALOG);
    SdButton(r, "no", 80, 40, LAYER_DIALOG);
}
