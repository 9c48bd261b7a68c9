#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/base/StringUtil.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/ResourceReader.h"
#include "host/Host.h"
#include "platform/Log.h"
#include "platform/os/CommandLine.h"
#include "platform/os/CrashHandler.h"
#include "platform/os/Folders.h"
#include "platform/os/MessageBox.h"
#include "platform/os/StandardStreams.h"
#include "platform/os/SystemInfo.h"

namespace ZQ {

namespace {

constexpr size_t kMaxTestLevelLength = 512;

struct CWindowSize {
    int width, height;
};
constexpr CWindowSize kWindowSizes[] = {{640, 480}, {800, 600}, {1024, 768}};

int FramePacing(int frameRate) {
    if (frameRate == 0) return HGEFPS_UNLIMITED;
    if (frameRate < 0) return HGEFPS_VSYNC;
    return 1000 / frameRate;
}

// The one message of a start that cannot go on for want of its data.
void ReportMissingData(const std::string& pack) {
    Platform::MessageBoxWarning(
        HostSettings.title, "The game data \"" + pack + "\" is missing or damaged; the game can't start.");
}

void SetEngineStates(HGE& hge) {
    hge.System_SetStateFunc(HGE_FRAMEFUNC, FrameFunc);
    hge.System_SetStateString(HGE_TITLE, HostSettings.title);
    hge.System_SetStateBool(HGE_WINDOWED, HostSettings.windowed);
    hge.System_SetStateFunc(HGE_FOCUSGAINFUNC, FocusGainFunc);
    hge.System_SetStateFunc(HGE_FOCUSLOSTFUNC, FocusLostFunc);
    hge.System_SetStateFunc(HGE_EXITFUNC, ExitFunc);
    hge.System_SetStateBool(HGE_BOOL18, true);
    hge.System_SetStateInt(HGE_INT20, 0);
    hge.System_SetStateInt(HGE_INT21, 0);
}

void SetWindowSize(HGE& hge) {
    const int mode = HostSettings.windowSizeMode;
    if (mode < 0 || mode > 2) return;
    const CWindowSize size = kWindowSizes[mode];
    hge.System_SetStateInt(HGE_SCREENWIDTH, size.width);
    hge.System_SetStateInt(HGE_SCREENHEIGHT, size.height);
    HostState.appliedWidth = size.width;
    THolder<CGameProperties> properties = GetGameProperties();
    properties->m_width = size.width;
    properties->m_height = size.height;
}

// The engine is up: the manager, the pack, the game's application and the loop. The exit status.
int RunGame(HGE& hge, const std::string& folder) {
    FocusGainFunc();
    ResetKeyStates();
    FillKeyMap();
    const std::string pack = folder + "resource.dat";
    if (!hge.Resource_AttachPack(pack.c_str())) {
        ReportMissingData(pack);
        return 1;
    }
    SetApplication(HostSettings.createApplication(&hge));
    HGENS::CApplication* application = GetApplication();
    int status = 0;
    if (application->Init()) {
        hge.System_Start();
    } else {
        ReportMissingData(pack);
        status = 1;
    }
    application->Shutdown();
    return status;
}

}  // namespace

int HostMain(int argc, const char* const* argv) {
    // Before any file is opened: started with them closed, the log would go into the first files.
    Platform::OpenClosedStandardStreams();
    Platform::RaiseProcessPriority();
    Platform::InstallCrashHandler("Dec 21 2008");
    // Under a file-size limit a long write fails and is reported like a full disk, and a reader of
    // the output that went away takes only the output with it; the game plays on.
    Platform::IgnoreWriteSignals();

    const std::vector<std::string> tokens =
        Platform::SplitCommandLine(Platform::BuildWindowsCommandLine(argc, argv));
    if (tokens.size() >= 4 && tokens[1] == "/cr") {
        // Developer mode: the resource script compiled into its byte code, no game.
        return HGENS::CompileResourceScript(tokens[2], tokens[3]) ? 0 : 1;
    }
    const std::string folder = Platform::GetExecutableFolder();
    if (!tokens.empty()) {
        // A bare name was found on the PATH; a restart needs the program's own location.
        HostState.programPath = tokens[0].find('/') == std::string::npos ? folder + tokens[0] : tokens[0];
    }

    if (!CheckSystem()) return 1;
    // A second instance leaves the game to the first one, saying so in the terminal only: the
    // first one's log file stays its own.
    if (!CheckSingleInstance()) {
        Platform::Log("%s is running already.", HostSettings.title);
        return 0;
    }

    HGENS::CEngineRef hge;
    SetEngineStates(*hge.Get());
    const std::string arguments = Platform::BuildWindowsArguments(argc, argv);
    if (!arguments.empty()) {
        std::wstring value = Utf8ToWide(arguments);
        if (value.size() > kMaxTestLevelLength) value.resize(kMaxTestLevelLength);
        GetGameProperties()->GetValue("TestLevelFromLevelEditor") = value;
    }
    SetWindowSize(*hge.Get());
    // The game's settings decide the window mode; known now, the window opens in it.
    hge->System_SetStateBool(HGE_WINDOWED, SavedStartWindowed(HostSettings.title));
    hge->System_SetStateInt(HGE_FPS, FramePacing(HostSettings.frameRate));
    hge->System_SetStateBool(HGE_HIDEMOUSE, false);

    int status = 1;
    if (hge->System_Initiate())
        status = RunGame(*hge.Get(), folder);
    else
        Platform::MessageBoxWarning(HostSettings.title, hge->System_GetErrorMessage());
    hge->System_Shutdown();
    return status;
}

}  // namespace ZQ
