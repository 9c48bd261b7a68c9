#include "gui/manager/GameManager.h"

#include <algorithm>
#include <utility>

#include "framework/input/CustomCursor.h"
#include "framework/particles/ResumedFlag.h"
#include "framework/scene/Scene.h"
#include "framework/sound/GameSound.h"
#include "framework/sound/Music.h"
#include "platform/Log.h"

namespace ZQ {

CScreenTransform ScreenTransform;

THolder<IScreen> IGameManager::CreateOverlayScreen(const std::string& name, const std::string& resourceName,
                                                   const THolder<IScene>& scene, const char* param) {
    THolder<HGENS::CScene> own(dynamic_cast<HGENS::CScene*>(scene.Get()));
    return CreateOverlayScreen(name, resourceName, own, param);
}

THolder<IGameManager> GetGameManager() {
    return HGENS::CGameManager::GetInstance();
}

THolder<IGameManager> FindGameManager() {
    return HGENS::CGameManager::FindInstance();
}

namespace HGENS {

namespace {

struct CInstanceState {
    THolder<CGameManager> holder;  // the singleton's own reference, dropped by Shutdown
    CGameManager* live = nullptr;  // the singleton, while any holder keeps it
    // Managers made on their own (the tests'), oldest first, while they live: the last stands
    // in for the singleton, and none of them touches its pointer.
    std::vector<CGameManager*> standIns;
    bool shutDown = false;
};

CInstanceState& Instance() {
    static CInstanceState state;
    return state;
}

}  // namespace

void CNoneEffect::BeginFrame() {
    m_hge->Gfx_BeginScene(0);
    m_hge->Gfx_SetTransform(m_transform->x, m_transform->y, m_transform->dx, m_transform->dy,
                            m_transform->rotation, m_transform->hscale, m_transform->vscale);
}

THolder<CGameManager> CGameManager::GetInstance() {
    CInstanceState& state = Instance();
    if (!state.standIns.empty()) return THolder<CGameManager>(state.standIns.back());
    if (state.live) return THolder<CGameManager>(state.live);
    // At exit, destructors of screens and effects must not bring the manager (and with it the
    // music and sound players) back to life.
    if (state.shutDown) return {};
    state.holder = new CGameManager(true);
    return state.holder;
}

THolder<CGameManager> CGameManager::FindInstance() {
    CInstanceState& state = Instance();
    return THolder<CGameManager>(state.standIns.empty() ? state.live : state.standIns.back());
}

CGameManager::CGameManager() : CGameManager(false) {}

CGameManager::CGameManager(bool singleton) : m_music(GetMusic()), m_sound(CGameSound::Instance()) {
    CInstanceState& state = Instance();
    if (singleton)
        state.live = this;
    else
        state.standIns.push_back(this);
    m_context.cursor = CCustomCursor::Instance();
}

CGameManager::~CGameManager() {
    CInstanceState& state = Instance();
    if (state.live == this) state.live = nullptr;
    state.standIns.erase(std::remove(state.standIns.begin(), state.standIns.end(), this),
                         state.standIns.end());
}

void CGameManager::RegisterScreen(const std::string& name, TScreenFactory factory) {
    m_registry[name] = std::move(factory);
}

bool CGameManager::IsRegistered(const std::string& name) const {
    auto it = m_registry.find(name);
    return it != m_registry.end() && it->second;
}

THolder<IScreen> CGameManager::CreateScreen(const std::string& name, const std::string& resourceName,
                                            THolder<CScene> scene, const char* param) {
    auto it = m_registry.find(name);
    if (it == m_registry.end() || !it->second) {
        Platform::Log("Can't find screen \"%s\"", name.c_str());
        return {};
    }
    Platform::Log("Create screen \"%s\"", name.c_str());
    THolder<IScreen> screen = it->second();
    if (!screen) {
        Platform::Log("Can't create screen \"%s\"", name.c_str());
        return {};
    }
    screen->SetName(name);
    FireScreenCreated(screen);
    screen->Init(resourceName, std::move(scene), param);
    m_screens.push_back(screen);
    return screen;
}

THolder<IScreen> CGameManager::CreateOverlayScreen(const std::string& name, const std::string& resourceName,
                                                   THolder<CScene> scene, const char* param) {
    // The screen just made, not whatever is on top: an older screen of the same name must not
    // pass for it when the creation failed.
    THolder<IScreen> screen = CreateScreen(name, resourceName, std::move(scene), param);
    if (!screen) return {};
    screen->SetOverlay(true);
    screen->Activate();
    return screen;
}

void CGameManager::DestroyAllScreens() {
    // Destroy handlers may destroy or create screens themselves, so walk a copy and take each
    // screen off the stack before destroying it; one that a handler already removed is skipped.
    const std::vector<THolder<IScreen>> screens = m_screens;
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        auto live = std::find(m_screens.begin(), m_screens.end(), *it);
        if (live == m_screens.end()) continue;
        m_screens.erase(live);
        Platform::Log("Destroy screen \"%s\"", (*it)->GetName().c_str());
        (*it)->Destroy();
    }
}

void CGameManager::DestroyScreen(std::string name) {
    auto it = std::find_if(m_screens.begin(), m_screens.end(),
                           [&](const THolder<IScreen>& screen) { return screen->GetName() == name; });
    if (it == m_screens.end()) {
        Platform::Log("Can't destroy screen \"%s\": not found", name.c_str());
        return;
    }
    THolder<IScreen> screen = *it;
    // Off the stack first, so that a handler of the destruction cannot destroy it again.
    m_screens.erase(it);
    Platform::Log("Destroy screen \"%s\"", name.c_str());
    screen->Destroy();
}

THolder<IScreen> CGameManager::LookupScreen(const std::string& name) {
    for (const THolder<IScreen>& screen : m_screens)
        if (screen->GetName() == name) return screen;
    return {};
}

THolder<IScreen> CGameManager::GetTopScreen() {
    return m_screens.empty() ? THolder<IScreen>() : m_screens.back();
}

void CGameManager::SetEffect(THolder<IGfxEffect> effect) {
    m_context.effect = std::move(effect);
}

void CGameManager::ClearEffect() {
    m_context.effect = new CNoneEffect(m_context.transform);
}

void CGameManager::Suspend() {
    ResumedFlag = false;
    InvokeDelegates(SuspendedEvent);
}

void CGameManager::Resume() {
    ResumedFlag = true;
    InvokeDelegates(ResumedEvent);
}

void CGameManager::OnChar(wchar_t ch) {
    FireEventLast(CharInputEvent, ch);
}

void CGameManager::FireScreenCommand(THolder<IScreen> screen) {
    FireEvent(ScreenCommandEvent, screen);
}

void CGameManager::FireScreenCreated(THolder<IScreen> screen) {
    FireEvent(ScreenCreatedEvent, screen);
}

void CGameManager::FireScreenFinished(THolder<IScreen> screen) {
    FireEvent(ScreenFinishedEvent, screen);
}

void CGameManager::FireSettingsSaving(THolder<IDataOutputStream> stream) {
    FireEvent(SettingsSavingEvent, stream);
}

void CGameManager::FireSettingsLoaded(THolder<IDataInputStream> stream) {
    FireEvent(SettingsLoadedEvent, stream);
}

void CGameManager::FireSettingsDefaulted() {
    InvokeDelegates(SettingsDefaultedEvent);
}

void CGameManager::Shutdown() {
    m_music.Reset();
    m_sound.Reset();
    DestroyAllScreens();
    // A running transition unsubscribes from this manager when it goes, so it goes now, while
    // the manager is still reachable.
    m_context.effect.Reset();
    CInstanceState& state = Instance();
    if (state.live != this) return;
    state.shutDown = true;
    THolder<CGameManager> keep(this);
    state.holder.Reset();
}

void CGameManager::CRenderContext::Update(const float& dt) {
    if (cursor) cursor->Update(dt);
    if (!effect) return;
    effect->Update(dt);
    if (effect->IsFinished()) effect.Reset();
}

void CGameManager::CRenderContext::BeginFrame() {
    if (effect) {
        effect->BeginFrame();
        return;
    }
    hge->Gfx_BeginScene(0);
    hge->Gfx_SetTransform(transform->x, transform->y, transform->dx, transform->dy, transform->rotation,
                          transform->hscale, transform->vscale);
}

bool CGameManager::FrameUpdate(const float& dt) {
    THolder<CGameManager> keep(this);
    if (m_music) m_music->Update(dt);
    if (m_sound) m_sound->Update(dt);
    if (m_screens.empty()) return false;
    if (!(this->*m_update)(dt)) return false;
    THolder<IScreen> top = GetTopScreen();
    m_context.Update(dt);
    m_context.BeginFrame();
    // A finished effect was dropped above; keep the one that draws for the whole frame.
    THolder<IGfxEffect> effect = m_context.effect;
    if (top) top->Render();
    if (effect) effect->DrawOverlay();
    if (m_context.cursor) m_context.cursor->Render();
    m_context.hge->Gfx_EndScene();
    return true;
}

bool CGameManager::UpdateTop(const float& dt) {
    THolder<IScreen> top = GetTopScreen();
    if (!top) return false;
    if (top->Update(dt)) return true;
    FireScreenFinished(top);
    top->Deactivate();
    if (m_screens.empty()) return false;
    THolder<IScreen> next = GetTopScreen();
    next->Activate();
    next->Update(dt);
    return true;
}

}  // namespace HGENS
}  // namespace ZQ
