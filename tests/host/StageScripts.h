#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/PlayersRecord.h"

// Pieces of input scripts that play the sample pack's stage 1 round by round, headless, with
// tutorials on: each piece starts where the one before left the game and closes the tutorial
// pages its round shows to a player who has not seen them (Return on a round without a page does
// nothing, so the same piece plays a round whose pages were seen). Times are game time at the
// runs' fixed step of kStepMs, relative to the line before, so pieces join in any order the flow
// allows. A piece saves its pictures under the names its comment gives, prefixed by its tag.
namespace ZQ::HostTest::Stage {

constexpr int kStepMs = 50;
constexpr const wchar_t* kPlayer = L"Anna";
// The sofa, the living room catalogue's first entry, which the decoration piece buys.
constexpr float kSofaPrice = 150.0f;

// A first start without a save: the name entry takes "Anna", the main menu greets her
// ("name.png", "menu.png"). The only piece with an absolute first line.
std::string FirstStart();
// A start from a save: the main menu of its current player ("menu.png").
std::string SavedStart();
// The main menu's "Play": a new game, or the current stage continued.
std::string PlayFromMenu();
// The newspaper comic of a new game: its two pages ("comic_page.png" shows the first), then a
// key for each panel and one to leave.
std::string Newspaper();
// The kitchen table: its five things looked at (the box brings its page), then "continue"
// ("table.png").
std::string Table();
// The house plan as it opens ("<tag>plan.png"), its page closed when one comes.
std::string HousePlan(const std::string& tag);

// The garage entered from the plan; its first pages closed ("garage_page.png" the welcome,
// "garage_arrow.png" the page whose arrow points at the room's theme).
std::string EnterGarage();
// The garage won: the items drawn for it found (each repairable one with its helper, the pages
// that come on the way closed) and the congratulation's "continue" back to the plan
// ("<tag>garage.png" before, "<tag>congratulation.png", "<tag>plan_done.png").
std::string GarageWon(const std::vector<std::string>& items, const std::string& tag);
// The garage entered from the plan and left alone until the stage clock has run out, its page on
// looking closer closed ("<tag>garage_late.png"): its fail screen ("<tag>fail.png") and "replay",
// which starts the stage again in the garage ("<tag>replayed.png").
std::string GarageLostAndReplayed(const std::string& tag);

// The yard from the plan, its page closed when one comes.
std::string Yard();
// A sale won by the cheat digit "1" for each wish, the cheat word typed first when asked: its
// welcome page ("<tag>sale_page.png"), its two-step page with its arrow at the first card
// ("<tag>sale_arrow.png"), the sale's end ("<tag>sale_won.png").
std::string SaleWon(const std::string& tag, bool typeCheatWord);
// A sale with nothing done in it: every card runs out and the sale is lost, back on the plan
// ("<tag>sale_lost.png").
std::string SaleLost(const std::string& tag);
// The sale's result, hurried by a click ("<tag>sale_result.png"), and "continue", which pays.
std::string SaleResult(const std::string& tag);
// The mini game won: its welcome page ("mini_page.png"), the four things on their places
// ("mini_light.png" before), then its result ("<tag>mini_result.png").
std::string MiniWon(const std::string& tag);
// The mini game given up through the in-game menu's "quit" and its question's "yes"; its result
// ("<tag>mini_result.png").
std::string MiniGivenUp(const std::string& tag);
// The mini game's result left by "continue", for the decoration plan.
std::string LeaveMiniResult();
// The decoration plan: its page, the living room, whose pages and goal card are closed
// ("decor_arrow.png" the page whose arrow points at the money), the sofa bought and put down,
// "done" back to the plan ("<tag>decor_room.png", "<tag>decor_plan.png").
std::string Decoration(const std::string& tag);
// The decoration plan's "next": the next stage's comic ("<tag>comic.png") played through, the
// flight over the house ("<tag>fly.png") and its house plan ("<tag>next_plan.png").
std::string NextStage(const std::string& tag);
// The process killed after the frame of the line before, a while later.
std::string KillAfter(const char* wait);
// A drag with the left button as a player makes one: pressed at (x, y) on the frame given (the
// frame's number, from the run's start), moved by 5 px on the next, which lifts what was pressed
// on, carried in two steps to (toX, toY) and let go there two frames later (11 frames in all).
std::string Drag(int frame, int x, int y, int toX, int toY);

// A sale played from its stage's plan: the yard opened at (600, 350) once the plan is in, the
// drags given, then the result counted (a click hurries it, "result.png" before and
// "counted.png" after) and "continue" pressed.
std::string SaleRun(const std::string& drags);

// The main screens a run made, in order: every "Create screen" line but those of the screens
// opened over another (pages, messages, questions, menus, the pause).
std::vector<std::string> MainScreens(const std::string& output);

// The tutorial pages a first start shows from the newspaper to the decoration, in order.
extern const std::vector<std::string> kPagesOfStageOne;
// A player of stage 1, tutorials on, who has played the stage's rounds before and seen their
// pages, with the garage done (its six things found) and money as given.
CPlayerProfile StageOneAfterTheGarage(float money);

// Pixels of the pictures: the pale card of every page and dialog of the pack, the dark text on
// it, and the black edge of the tutorial arrows.
bool IsCard(uint32_t rgb);
bool IsTextOnCard(uint32_t rgb);
bool IsArrow(uint32_t rgb);
// A room's picture on a house plan: the parquet of the decoration plan's rooms, or the yard's
// grass.
bool IsRoomPicture(uint32_t rgb);
// How many pixels of the box (x, y, w, h) of a picture pass the test.
int CountPixels(const std::string& png, int x, int y, int w, int h, bool (*test)(uint32_t));

}  // namespace ZQ::HostTest::Stage
