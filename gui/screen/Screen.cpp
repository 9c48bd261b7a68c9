#include "gui/screen/Screen.h"
