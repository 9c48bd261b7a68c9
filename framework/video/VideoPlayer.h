#pragma once

#include <string>

#include "framework/base/EngineRef.h"
#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/model/SceneInterfaces.h"
#include "framework/resource/Texture.h"
#include "platform/hge/Hge.h"
#include "platform/video/TheoraStream.h"

namespace ZQ::HGENS {

// Plays an Ogg Theora file from disk into a texture and draws it as a scene drawable, with a
// sound cue as its soundtrack.
class CQVideoPlayer : public IDrawable, public CRefCount {
public:
    CQVideoPlayer();
    ~CQVideoPlayer() override;

    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    bool QueryInterface(const int& iid, void** out) override;

    // IDrawable
    void Detach() override;
    void Render() override;
    int GetLayer() const override { return m_layer; }
    const CRect* GetRect() override { return &m_rect; }
    THolder<IScene> GetScene() override { return m_scene; }
    bool IsShown() override { return m_shown; }
    void SetScene(THolder<IScene> scene) override { m_scene = std::move(scene); }
    void SetShown(bool shown) override;

    virtual bool Update(const float& dt);
    virtual void SetLayer(int layer) { m_layer = layer; }
    virtual void SetScale(const TPoint<float>& scale) { m_scale = scale; }
    virtual const TPoint<float>& GetScale() { return m_scale; }

    bool Open(const std::string& file, const std::string& soundName, int volume);
    void Close();
    void UpdateRect();
    bool IsOpen() const { return m_open; }
    HTEXTURE GetTexture() const { return m_texture; }
    int GetTextureWidth() const { return m_textureWidth; }
    int GetTextureHeight() const { return m_textureHeight; }
    // Play time and the time of the frame on show, seconds.
    float GetPlayTime() const { return m_playTime; }
    float GetShownTime() const { return m_lastShownTime; }
    int GetPostProcessing() const { return m_ppLevel; }

    float m_x = 0.0f, m_y = 0.0f;

private:
    void ConvertPicture();

    CEngineRef m_hge;  // first, so the engine outlives the texture and sprite below
    HTEXTURE m_texture = 0;
    int m_textureWidth = 0, m_textureHeight = 0;
    THolder<CHGESprite> m_sprite;
    THolder<IScene> m_scene;
    CRect m_rect{};
    bool m_open = false;
    Platform::CTheoraStream m_stream;
    int m_ppMax = 0, m_ppLevel = 0, m_ppStep = 0;
    float m_playTime = 0.0f, m_lastShownTime = 0.0f;
    std::string m_soundName;
    bool m_shown = true;
    int m_layer = 0;
    TPoint<float> m_scale{0.0f, 0.0f};
};

}  // namespace ZQ::HGENS
