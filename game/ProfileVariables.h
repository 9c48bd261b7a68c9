#pragma once

#include <cstdint>

// Keys of the profile's numeric variables; the player settings are 0 to 5.
enum : int32_t {
    NUMVAR_CUSTOM_CURSOR = 0,
    NUMVAR_FULL_SCREEN = 1,
    NUMVAR_MUSIC_VOLUME = 2,
    NUMVAR_SOUND_VOLUME = 3,
    NUMVAR_AMBIENT_VOLUME = 4,
    NUMVAR_TUTORIALS = 5,
    NUMVAR_STAGE = 7,
    NUMVAR_LEVEL = 8,
    NUMVAR_STAGE_RESET = 10,
    NUMVAR_MONEY = 11,
    NUMVAR_HINTS = 13,
    NUMVAR_BONUS_HINTS = 14,
    NUMVAR_STAGE_LEVEL_COUNT = 19,
    // How far the rounds after the stage's hidden-object levels have come: "continue" resumes
    // there. Each round moves it on in the save that keeps its result, so that a save made at any
    // point resumes with nothing lost and nothing paid twice; the flow sets 0 for a new stage.
    NUMVAR_STAGE_STEP = 31,
};

// The values of NUMVAR_STAGE_STEP, in the order of the stage.
enum EStageStep : int32_t {
    STAGE_STEP_ROOMS = 0,      // the hidden-object levels and the yard, on the house plan
    STAGE_STEP_SALE_WON = 1,   // the sale is won, its result not yet counted
    STAGE_STEP_SALE_PAID = 2,  // the sale's money is the player's: the mini game next
    STAGE_STEP_MINI_DONE = 3,  // the mini game has paid its bonus: the decoration plan
};

// Keys of the profile's text variables.
enum : int32_t {
    STRVAR_LEVEL_KIND = 7,
    STRVAR_LEVEL = 9,
    STRVAR_DECOR_CHOICE = 12,
    STRVAR_SCREEN_COMMAND = 15,
    STRVAR_TRANSIENT = 16,
    STRVAR_DECOR_LEVEL = 20,
};

// The valueType of clauses and expression nodes: 1 works on numbers, anything else on text.
constexpr int32_t VALUE_TYPE_TEXT = 0;
constexpr int32_t VALUE_TYPE_NUMBER = 1;
