#include "framework/resource/EngineRef.h"
#include "host/Host.h"
#include "platform/os/MessageBox.h"
#include "platform/os/SystemInfo.h"

namespace ZQ {

bool CheckSystem() {
    if (!Platform::HasRequiredDirectX()) {
        Platform::MessageBoxWarning(HostSettings.title, "DirectX 8 or later is required");
        return false;
    }
    HGENS::CEngineRef hge;
    HostState.desktopDepth = hge->System_GetDesktopDepth();
    // Without a display the depth is unknown (0); the engine's own start then tells what is wrong.
    if (HostState.desktopDepth != 0 && HostState.desktopDepth != 16 && HostState.desktopDepth != 32) {
        Platform::MessageBoxWarning(HostSettings.title, "Please change color depth to 16 or 32 bit");
        return false;
    }
    return true;
}

bool CheckSingleInstance() {
    return HGENS::AcquireInstanceLock(HostSettings.title);
}

}  // namespace ZQ
