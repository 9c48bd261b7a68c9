#include "tests/host/StageScripts.h"

#include <cstdlib>
#include <set>
#include <sstream>

#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"

namespace ZQ::HostTest::Stage {

namespace {

// Points of the garage's things (clicks go by their masks), and the helper that repairs one.
struct CGarageThing {
    const char* name;
    int x, y;
    const char* helper;
};
const CGarageThing kGarage[] = {
    {"Stage1_1.bicycle", 416, 420, "Stage1_1.chain"},
    {"Stage1_1.radio", 559, 260, "Stage1_1.battery"},
    {"Stage1_1.wrench", 298, 519, nullptr},
    {"Stage1_1.hammer", 356, 560, nullptr},
    {"Stage1_1.toolbox", 299, 400, nullptr},
    {"Stage1_1.tyre", 379, 299, nullptr},
    {"Stage1_1.oilcan", 650, 330, nullptr},
    {"Stage1_1.lantern", 740, 420, nullptr},
    {"Stage1_1.paint", 460, 200, nullptr},
    {"Stage1_1.ball", 620, 545, nullptr},
    {"Stage1_1.chain", 698, 517, nullptr},
    {"Stage1_1.battery", 269, 179, nullptr},
};

const CGarageThing* FindThing(const std::string& name) {
    for (const CGarageThing& thing : kGarage)
        if (name == thing.name) return &thing;
    return nullptr;
}

std::string Click(int x, int y) {
    return "+0      move " + std::to_string(x) + " " + std::to_string(y) + "\n+1      click\n";
}

std::string Shot(const std::string& wait, const std::string& name) {
    return wait + " screenshot " + name + ".png\n";
}

}  // namespace

std::string FirstStart() {
    // Without the intro's videos beside it the start takes about 3 s.
    return "1       move 400 300\n" + Shot("5s    ", "name") +
           "+1      text \"Anna\"\n"
           "+0      key Return\n" +
           Shot("+2s   ", "menu");
}

std::string SavedStart() {
    return "1       move 400 300\n" + Shot("4s    ", "menu");
}

std::string PlayFromMenu() {
    return Click(400, 220);
}

std::string Newspaper() {
    // No intro movie in the run's folder: the newspaper comic follows at once. Its pages come
    // after the first panel; "next" and "ok" lie at (400, 400). Keys during a panel are dropped.
    return Shot("+3500ms", "comic_page") + Click(400, 400) +
           "+0.5s   click\n"
           "+1s     key Space\n"
           "+3s     key Space\n"
           "+3s     key Space\n";
}

std::string Table() {
    // The ring (150, 240), box (360, 190), envelope (590, 230), tax paper (250, 420) and photo
    // (500, 410); a message's "ok" at (460, 370), the box's page's at (400, 400); "continue" at
    // (700, 550) once all five were looked at.
    return Shot("+2s   ", "table") + Click(150, 240) + "+1s     move 460 370\n+1      click\n" +
           "+1s     move 360 190\n+1      click\n" + "+1s     move 400 400\n+1      click\n" +
           "+1s     move 590 230\n+1      click\n" + "+1s     move 460 370\n+1      click\n" +
           "+1s     move 250 420\n+1      click\n" + "+1s     move 460 370\n+1      click\n" +
           "+1s     move 500 410\n+1      click\n" + "+1s     move 460 370\n+1      click\n" +
           "+1s     move 700 550\n+5      click\n";
}

std::string HousePlan(const std::string& tag) {
    // The plan's page, where it comes, has its "ok" at (400, 400), where the plan has nothing.
    return Shot("+3s   ", tag + "plan") + Click(400, 400);
}

std::string EnterGarage() {
    // The garage on the plan at (250, 350); the round's three welcome pages close with Return.
    return "+2s     move 250 350\n+1      click\n" + Shot("+5s   ", "garage_page") +
           "+1      key Return\n"
           "+1s     key Return\n" +
           Shot("+1s   ", "garage_arrow") + "+1      key Return\n";
}

std::string GarageWon(const std::vector<std::string>& items, const std::string& tag) {
    std::string script = Shot("+2s   ", tag + "garage");
    // The repairable things first, each with its helper: the first found brings the page on
    // repairs, and the page on the clock comes at 9 s of the round, during the first repair (the
    // second Return is for a page that was not yet ready to close at the first).
    bool first = true;
    for (const std::string& item : items) {
        const CGarageThing* thing = FindThing(item);
        if (!thing || !thing->helper) continue;
        const CGarageThing* helper = FindThing(thing->helper);
        script += Click(thing->x, thing->y) + "+1500ms key Return\n+1s     move " +
                  std::to_string(helper->x) + " " + std::to_string(helper->y) + "\n+1      click\n" +
                  (first ? "+10s    key Return\n+1500ms key Return\n" : "+5s     log \"repaired\"\n");
        first = false;
    }
    for (const std::string& item : items) {
        const CGarageThing* thing = FindThing(item);
        if (!thing || thing->helper) continue;
        script += Click(thing->x, thing->y) + "+1s     move 400 300\n+1s     log \"found\"\n";
    }
    // The things fly to the panel, the round ends; a click hurries the count, "continue" at
    // (400, 500) leads back to the plan.
    return script + Shot("+8s   ", tag + "congratulation") + Click(100, 100) + "+2s     move 400 500\n" +
           "+1      click\n" + Shot("+3s   ", tag + "plan_done");
}

std::string GarageLostAndReplayed(const std::string& tag) {
    // The garage on the plan at (250, 350). With nothing found after 14 s of the stage the round
    // shows its page on looking closer, at once here. "replay" of the fail screen at (400, 500).
    return "+2s     move 250 350\n+1      click\n" + Shot("+4s   ", tag + "garage_late") +
           "+0      key Return\n" + Shot("+12s  ", tag + "fail") + Click(400, 500) +
           Shot("+4s   ", tag + "replayed");
}

std::string Yard() {
    // The plan's page on the yard, where it comes, has its "ok" at (400, 400); the yard is at
    // (600, 350).
    return Click(400, 400) + "+1s     move 600 350\n+1      click\n";
}

std::string SaleWon(const std::string& tag, bool typeCheatWord) {
    // The welcome page comes with the cards after the opening pause, the two-step page with the
    // first card of two wishes; a page's "ok" takes Return a moment after it is drawn. A digit
    // typed over a page waits for the sale to go on; each serves the first card's wish.
    std::string script = Shot("+5500ms", tag + "sale_page") + "+0      key Return\n";
    if (typeCheatWord) script += "+0.5s   text \"zorbaquintexmoldvey\"\n";
    script += Shot(typeCheatWord ? "+6.5s " : "+7s   ", tag + "sale_two_step") + "+0      key Return\n" +
              Shot("+1s   ", tag + "sale_arrow");
    for (int wish = 0; wish < 4; ++wish)
        script += "+0      text \"1\"\n+1s     key Return\n+1s     log \"served\"\n";
    return script + Shot("+1s   ", tag + "sale_won");
}

std::string SaleLost(const std::string& tag) {
    // Nothing done in the yard: the cards come, run out one by one, and the sale is lost. The
    // first customer gone brings the pages on the time and the hint, closed as they come.
    std::string script;
    for (int page = 0; page < 18; ++page)
        script += "+3s     key Return\n";
    return script + Shot("+5s   ", tag + "sale_lost");
}

std::string SaleResult(const std::string& tag) {
    // A digit no screen acts on takes the place of a "1" left over. A click hurries the count,
    // "continue" at (400, 530) pays and leads on to the mini game.
    return "+0      text \"0\"\n" + Shot("+2s   ", tag + "sale_result") + Click(100, 100) +
           "+2s     move 400 530\n+1      click\n";
}

std::string MiniWon(const std::string& tag) {
    // The light comes on with the welcome page ("ok" at (400, 400)). Things lie on the table at
    // y 440 (pan 150, plate 300, cup 470, jug 640), their places on the shelf at y 200 (cup 140,
    // pan 280, plate 700, jug 560).
    std::string script = Shot("+5s   ", "mini_page") + Click(400, 400) + "+1s     move 400 300\n" +
                         Shot("+500ms", "mini_light");
    const int drags[][4] = {
        {470, 440, 140, 200}, {150, 440, 280, 200}, {300, 440, 700, 200}, {640, 440, 560, 200}};
    for (const auto& d : drags)
        script += "+1s     move " + std::to_string(d[0]) + " " + std::to_string(d[1]) +
                  "\n+50ms   down\n+100ms  move " + std::to_string(d[2]) + " " + std::to_string(d[3]) +
                  "\n+100ms  up\n";
    return script + Shot("+3s   ", tag + "mini_result");
}

std::string MiniGivenUp(const std::string& tag) {
    // The welcome page, where it comes, closed first. "menu" at (560, 570), the menu's "quit" at (480, 440),
    // the question's "yes" at (320, 340).
    return "+4s     key Return\n" + Click(560, 570) + "+2s     move 480 440\n+1      click\n" +
           "+2s     move 320 340\n+1      click\n" + Shot("+3s   ", tag + "mini_result");
}

std::string LeaveMiniResult() {
    // "continue" at (400, 460).
    return Click(400, 460);
}

std::string Decoration(const std::string& tag) {
    // Room 1 of the plan, the living room at (235, 170), opens 1.5 s into the plan and its page
    // explains it. In the room: the welcome page, the goal card and the page on the money; the
    // sofa, the catalogue's first entry (265, 555), is put down at (371, 365); "done" at
    // (145, 175).
    return "+6s     key Return\n+2s     move 235 170\n+1      click\n"
           "+3500ms key Return\n"
           "+2s     key Return\n" +
           Shot("+2s   ", "decor_arrow") +
           "+0      key Return\n"
           "+2s     key Return\n"
           "+2s     move 265 555\n+1      click\n"
           "+500ms  move 371 365\n+500ms  click\n" +
           Shot("+2s   ", tag + "decor_room") + Click(145, 175) + Shot("+4s   ", tag + "decor_plan");
}

std::string NextStage(const std::string& tag) {
    // "next" at (700, 560) once the plan is there; the comic's panels each take a key once drawn
    // and the second leaves: the flight follows (the later keys are for a comic that has not taken
    // one).
    return "+2s     move 700 560\n+1      click\n" + Shot("+2s   ", tag + "comic") +
           "+3s     key Space\n"
           "+3s     key Space\n" +
           Shot("+1500ms", tag + "fly") +
           "+1500ms key Space\n"
           "+3s     key Space\n" +
           Shot("+3s   ", tag + "next_plan");
}

std::string KillAfter(const char* wait) {
    return std::string("+") + wait + " kill\n";
}

std::string Drag(int frame, int x, int y, int toX, int toY) {
    auto at = [](int px, int py) { return std::to_string(px) + " " + std::to_string(py) + "\n"; };
    return std::to_string(frame) + " move " + at(x, y) + "+0      down\n+1      move " + at(x + 5, y + 5) +
           "+2      move " + at((x + toX) / 2, (y + toY) / 2) + "+3      move " + at(toX, toY) +
           "+2      up\n";
}

std::string SaleRun(const std::string& drags) {
    return "1       move 400 300\n"
           "5s      move 400 220\n"
           "+1      click\n"
           "+3s     move 600 350\n"
           "+1      click\n" +
           drags +
           "+3s     screenshot result.png\n"
           "+0      click 100 100\n"
           "+2s     screenshot counted.png\n"
           "+0      move 400 530\n"
           "+1      click\n"
           "+3s     quit\n";
}

std::vector<std::string> MainScreens(const std::string& output) {
    static const std::set<std::string> kOverlays = {"TutorialScreen",      "WarningScreen",
                                                    "DecorGoalScreen",     "PauseScreen",
                                                    "InGameMenuScreen",    "ConfirmScreen",
                                                    "confirm_exit_screen", "ConfirmExitSortScreen",
                                                    "OptionsScreen",       "ChooseLastDecorRoomScreen"};
    std::vector<std::string> screens;
    std::istringstream lines(output);
    const std::string start = "Create screen \"";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(start, 0) != 0) continue;
        const std::string name = line.substr(start.size(), line.find('"', start.size()) - start.size());
        if (!kOverlays.count(name)) screens.push_back(name);
    }
    return screens;
}

const std::vector<std::string> kPagesOfStageOne = {
    "kitchen",         "sort_newspaper_2", "kitchen_box",     "sort_plan",      "sort_welcome_1",
    "sort_welcome_2",  "sort_welcome_3",   "sort_complex",    "sort_welcome_5", "sell_intro",
    "sell_welcome",    "sell_cards",       "sell_two_step",   "mini_welcome_1", "decor_plan",
    "decor_welcome_1", "decor_welcome_2",  "decor_welcome_21"};

CPlayerProfile StageOneAfterTheGarage(float money) {
    CPlayerProfile anna = StageOnePlayer(true);
    anna.numberVars[NUMVAR_MONEY] = money;
    anna.numberVars[NUMVAR_STAGE_STEP] = static_cast<float>(STAGE_STEP_ROOMS);
    anna.shownComics = {"comics.Stage1"};
    // The pages a first start shows up to the next stage (the stage run checks that list).
    anna.shownTutorials = kPagesOfStageOne;
    MarkGarageDone(anna);
    return anna;
}

bool IsCard(uint32_t rgb) {
    return std::abs(Red(rgb) - 240) <= 6 && std::abs(Green(rgb) - 225) <= 6 && std::abs(Blue(rgb) - 190) <= 6;
}

bool IsTextOnCard(uint32_t rgb) {
    return Red(rgb) < 140 && Green(rgb) < 120 && Blue(rgb) < 100;
}

bool IsArrow(uint32_t rgb) {
    return Red(rgb) + Green(rgb) + Blue(rgb) < 60;
}

bool IsRoomPicture(uint32_t rgb) {
    const bool parquet = Red(rgb) > 130 && Red(rgb) > Green(rgb) + 25 && Green(rgb) > Blue(rgb) + 25;
    const bool grass = Green(rgb) > Red(rgb) + 50 && Green(rgb) > Blue(rgb) + 60;
    return parquet || grass;
}

int CountPixels(const std::string& png, int x, int y, int w, int h, bool (*test)(uint32_t)) {
    int count = 0;
    for (uint32_t rgb : PixelsOf(png, x, y, w, h))
        count += test(rgb) ? 1 : 0;
    return count;
}

}  // namespace ZQ::HostTest::Stage
