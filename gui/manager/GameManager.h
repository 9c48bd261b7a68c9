#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/base/Event.h"
#include "framework/base/RefCount.h"
#include "framework/scene/Scene.h"
#include "framework/streams/Stream.h"
#include "gui/screen/Screen.h"

namespace ZQ {

class IMusic;

namespace HGENS {
class CCustomCursor;
class CGameSound;
}  // namespace HGENS

// The transform of every frame: x, y, dx, dy, rotation, horizontal and vertical scale, as
// Gfx_SetTransform takes them. The host divides mouse positions by the two scales.
struct CScreenTransform {
    float x = 0.0f;
    float y = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
    float rotation = 0.0f;
    float hscale = 1.0f;
    float vscale = 1.0f;
};

extern CScreenTransform ScreenTransform;

// A transition: wraps the drawing of the top screen for as long as it runs.
class IGfxEffect : public CRefCount {
public:
    // Begins the frame's scene.
    virtual void BeginFrame() = 0;
    // Draws after the top screen.
    virtual void DrawOverlay() = 0;
    virtual bool IsFinished() = 0;
    virtual void Update(const float& dt) = 0;
};

using TScreenFactory = std::function<THolder<IScreen>()>;
using TVoidEvent = TEvent<IDelegate0<void>>;
using TCharEvent = TEvent<IDelegate1<void, wchar_t>>;
using TSettingsSavingEvent = TEvent<IDelegate1<void, THolder<IDataOutputStream>>>;
using TSettingsLoadedEvent = TEvent<IDelegate1<void, THolder<IDataInputStream>>>;

// The screen manager: screen factories by name, the stack of live screens (the last is the
// top), the transition effect, nine events and the settings file.
class IGameManager : public CRefCount {
public:
    virtual void RegisterScreen(const std::string& name, TScreenFactory factory) = 0;
    // Whether a screen of that name can be made.
    virtual bool IsRegistered(const std::string& name) const = 0;
    // The new screen, now the top one; empty when the name is not registered. Not activated.
    virtual THolder<IScreen> CreateScreen(const std::string& name, const std::string& resourceName,
                                          THolder<HGENS::CScene> scene, const char* param) = 0;
    // As CreateScreen, then the new screen is marked an overlay and activated.
    virtual THolder<IScreen> CreateOverlayScreen(const std::string& name, const std::string& resourceName,
                                                 THolder<HGENS::CScene> scene, const char* param) = 0;
    virtual void DestroyAllScreens() = 0;
    virtual void DestroyScreen(std::string name) = 0;
    virtual void SetEffect(THolder<IGfxEffect> effect) = 0;
    virtual void ClearEffect() = 0;
    virtual TCharEvent& GetCharInputEvent() = 0;
    virtual TVoidEvent& GetSuspendedEvent() = 0;
    virtual void Suspend() = 0;
    virtual void OnChar(wchar_t ch) = 0;
    virtual TVoidEvent& GetResumedEvent() = 0;
    virtual void Resume() = 0;
    virtual TScreenEvent& GetScreenCreatedEvent() = 0;
    virtual TScreenEvent& GetScreenFinishedEvent() = 0;
    virtual TScreenEvent& GetScreenCommandEvent() = 0;
    virtual TSettingsSavingEvent& GetSettingsSavingEvent() = 0;
    virtual TSettingsLoadedEvent& GetSettingsLoadedEvent() = 0;
    virtual TVoidEvent& GetSettingsDefaultedEvent() = 0;
    // One frame of dt ms; false when no screen is left (the game ends).
    virtual bool FrameUpdate(const float& dt) = 0;
    virtual THolder<IScreen> LookupScreen(const std::string& name) = 0;
    virtual THolder<IScreen> GetTopScreen() = 0;
    virtual void SaveSettings() = 0;
    virtual void LoadSettings() = 0;
    virtual void DefaultSettings() = 0;
    virtual void Shutdown() = 0;
    virtual void ReservedHook() = 0;
    virtual void RequestQuit() = 0;
    virtual bool IsQuitRequested() = 0;
    virtual void FireScreenCommand(THolder<IScreen> screen) = 0;
    virtual std::wstring GetSavePath(const std::wstring& fileName) = 0;
    virtual void FireScreenCreated(THolder<IScreen> screen) = 0;
    virtual void FireScreenFinished(THolder<IScreen> screen) = 0;
    virtual void FireSettingsSaving(THolder<IDataOutputStream> stream) = 0;
    virtual void FireSettingsLoaded(THolder<IDataInputStream> stream) = 0;
    virtual void FireSettingsDefaulted() = 0;
    virtual bool UpdateTop(const float& dt) = 0;
    virtual bool ReservedCheck() = 0;

    // For callers that keep their scene as an IScene: a scene that is not a CScene counts as
    // none, and the new screen builds its own.
    THolder<IScreen> CreateOverlayScreen(const std::string& name, const std::string& resourceName,
                                         const THolder<IScene>& scene, const char* param);
    THolder<IScreen> CreateOverlayScreen(const std::string& name, const std::string& resourceName,
                                         std::nullptr_t, const char* param) {
        return CreateOverlayScreen(name, resourceName, THolder<HGENS::CScene>(), param);
    }
};

// The manager, made on first use. After Shutdown it is never made again: once the last holder
// has let go this is empty.
THolder<IGameManager> GetGameManager();
// The manager when one is alive, without making one: for destructors that may run at exit.
THolder<IGameManager> FindGameManager();

namespace HGENS {

// The plain frame: begins the scene with the screen transform; never finishes by itself.
class CNoneEffect : public IGfxEffect {
public:
    explicit CNoneEffect(CScreenTransform* transform) : m_transform(transform) {}

    void BeginFrame() override;
    void DrawOverlay() override {}
    bool IsFinished() override { return false; }
    void Update(const float&) override {}

private:
    CEngineRef m_hge;
    CScreenTransform* m_transform;
};

class CGameManager : public IGameManager {
public:
    // Made on first use; empty after Shutdown once the last holder has let go.
    static THolder<CGameManager> GetInstance();
    // The live manager or empty; never makes one.
    static THolder<CGameManager> FindInstance();

    // A manager of its own, which stands in for the singleton while it lives (for tests).
    CGameManager();
    ~CGameManager() override;

    void RegisterScreen(const std::string& name, TScreenFactory factory) override;
    bool IsRegistered(const std::string& name) const override;
    THolder<IScreen> CreateScreen(const std::string& name, const std::string& resourceName,
                                  THolder<CScene> scene, const char* param) override;
    using IGameManager::CreateOverlayScreen;
    THolder<IScreen> CreateOverlayScreen(const std::string& name, const std::string& resourceName,
                                         THolder<CScene> scene, const char* param) override;
    void DestroyAllScreens() override;
    void DestroyScreen(std::string name) override;
    void SetEffect(THolder<IGfxEffect> effect) override;
    void ClearEffect() override;
    TCharEvent& GetCharInputEvent() override { return CharInputEvent; }
    TVoidEvent& GetSuspendedEvent() override { return SuspendedEvent; }
    void Suspend() override;
    void OnChar(wchar_t ch) override;
    TVoidEvent& GetResumedEvent() override { return ResumedEvent; }
    void Resume() override;
    TScreenEvent& GetScreenCreatedEvent() override { return ScreenCreatedEvent; }
    TScreenEvent& GetScreenFinishedEvent() override { return ScreenFinishedEvent; }
    TScreenEvent& GetScreenCommandEvent() override { return ScreenCommandEvent; }
    TSettingsSavingEvent& GetSettingsSavingEvent() override { return SettingsSavingEvent; }
    TSettingsLoadedEvent& GetSettingsLoadedEvent() override { return SettingsLoadedEvent; }
    TVoidEvent& GetSettingsDefaultedEvent() override { return SettingsDefaultedEvent; }
    bool FrameUpdate(const float& dt) override;
    THolder<IScreen> LookupScreen(const std::string& name) override;
    THolder<IScreen> GetTopScreen() override;
    void SaveSettings() override;
    void LoadSettings() override;
    void DefaultSettings() override;
    void Shutdown() override;
    void ReservedHook() override {}
    void RequestQuit() override { m_quit = true; }
    bool IsQuitRequested() override { return m_quit; }
    void FireScreenCommand(THolder<IScreen> screen) override;
    std::wstring GetSavePath(const std::wstring& fileName) override;
    // The path GetSavePath gives under a window title, also before any manager or window exists.
    static std::wstring SavePathFor(const std::string& title, const std::wstring& fileName);
    void FireScreenCreated(THolder<IScreen> screen) override;
    void FireScreenFinished(THolder<IScreen> screen) override;
    void FireSettingsSaving(THolder<IDataOutputStream> stream) override;
    void FireSettingsLoaded(THolder<IDataInputStream> stream) override;
    void FireSettingsDefaulted() override;
    bool UpdateTop(const float& dt) override;
    bool ReservedCheck() override { return true; }

    // For inspection.
    const std::vector<THolder<IScreen>>& GetScreens() const { return m_screens; }
    const THolder<IGfxEffect>& GetEffect() const { return m_context.effect; }

    TScreenEvent ScreenCreatedEvent;
    TScreenEvent ScreenFinishedEvent;
    TScreenEvent ScreenCommandEvent;
    TSettingsSavingEvent SettingsSavingEvent;
    TSettingsLoadedEvent SettingsLoadedEvent;
    TVoidEvent SettingsDefaultedEvent;
    TCharEvent CharInputEvent;
    TVoidEvent ResumedEvent;
    TVoidEvent SuspendedEvent;

private:
    explicit CGameManager(bool singleton);

    // What the frame draws with: the engine, the screen transform, the effect, the cursor.
    struct CRenderContext {
        CEngineRef hge;
        CScreenTransform* transform = &ScreenTransform;
        THolder<IGfxEffect> effect;
        THolder<CCustomCursor> cursor;

        void Update(const float& dt);
        void BeginFrame();
    };

    // Reads the settings file; false when it is missing or cannot be read. A file too short for
    // the four values, larger than any save, or whose rest the subscribers could not read, is kept
    // aside as damaged.
    bool ReadSettingsFile();
    void KeepDamagedFile(const std::wstring& path);
    void KeepUnreadableFile(const std::wstring& path);

    std::unordered_map<std::string, TScreenFactory> m_registry;
    std::vector<THolder<IScreen>> m_screens;
    CRenderContext m_context;
    bool (CGameManager::*m_update)(const float&) = &CGameManager::UpdateTop;
    bool m_quit = false;
    // Set by a load that found the file but could not read it, or found it damaged and could not
    // keep it aside; saving is refused until a load reads it.
    bool m_settingFileUnreadable = false;
    THolder<IMusic> m_music;
    THolder<CGameSound> m_sound;
};

}  // namespace HGENS
}  // namespace ZQ
