#include "game/Application.h"
#include "host/Host.h"

namespace ZQ {

const CHostSettings HostSettings = {
    "Quillory", true, CreateApplication,
    1,   // 800×600
    -1,  // vertical sync
};

}  // namespace ZQ
