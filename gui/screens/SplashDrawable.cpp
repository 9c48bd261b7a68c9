/*
 * Implements the splash drawable. It tries the names splash_1 up to kPictureCount with several
 * image extensions each and skips names for which no file loads. Update takes each picture through
 * fade-in, hold and fade-out by tinting the sprite's colour channels from black to full and back;
 * NextImage then frees the picture and loads the next one. Render clears the frame and draws the
 * current sprite centred.
 */
#include "gui/screens/SplashDrawable.h"

#include <cstdint>

#include "framework/properties/GameProperties.h"
#include "platform/hge/HgeSprite.h"

namespace ZQ::HGENS {

namespace {

uint32_t Channel(float value) {
    const float clamped = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    // Example: 0.5 gives 128; values below 0 or above 1 give 0 or 255.
    return static_cast<uint32_t>(clamped * 255.0f + 0.5f);
}

}  // namespace

CSpalshDrawable::CSpalshDrawable() = default;

CSpalshDrawable::~CSpalshDrawable() {
    FreePicture();
}

bool CSpalshDrawable::QueryInterface(const int& iid, void** out) {
    if (iid == IID_BASE || iid == IID_DRAWABLE) {
        *out = static_cast<IDrawable*>(this);
        // On success a reference is added for the caller.
        AddRef();
        return true;
    }
    *out = nullptr;
    return false;
}

void CSpalshDrawable::Render() {
    if (!m_sprite) return;
    m_hge->Gfx_Clear(0);
    // Centred on the logical screen, whatever its size.
    THolder<CGameProperties> properties = GetGameProperties();
    const float x = (static_cast<float>(properties->m_width) - m_sprite->GetWidth()) * 0.5f;
    const float y = (static_cast<float>(properties->m_height) - m_sprite->GetHeight()) * 0.5f;
    m_sprite->Render(x, y);
}

void CSpalshDrawable::SetImageTime(int index, int time) {
    m_times["splash_" + std::to_string(index)] = time;
}

void CSpalshDrawable::SetHoldTime(int ms) {
    // A time of 0 or less, which includes a picture with no time given, uses the default hold.
    m_holdTime = ms > 0 ? static_cast<float>(ms) : m_defaultHoldTime;
}

void CSpalshDrawable::LoadImages() {
    m_names.clear();
    for (int i = 1; i <= kPictureCount; ++i)
        m_names.push_back("splash_" + std::to_string(i));
    m_extensions = {".jpg", ".png", ".bmp", ".jpeg"};
    m_next = 0;
    NextImage();
}

void CSpalshDrawable::NextImage() {
    if (IsLastImage()) return;
    FreePicture();
    // Keeps trying names until a file loads or none are left; if none loads the sprite stays null
    // and Render draws nothing.
    while (!m_sprite && !IsLastImage()) {
        const std::string& name = m_names[m_next++];
        for (const std::string& extension : m_extensions) {
            m_texture = m_hge->Texture_Load((name + extension).c_str());
            // A failed load tries the next extension; the first one that loads is used.
            if (!m_texture) continue;
            m_sprite = new hgeSprite(m_texture, 0.0f, 0.0f,
                                     static_cast<float>(m_hge->Texture_GetWidth(m_texture, true)),
                                     static_cast<float>(m_hge->Texture_GetHeight(m_texture, true)));
            m_phase = PHASE_FADE_IN;
            m_currentName = name;
            const auto time = m_times.find(name);
            SetHoldTime(time != m_times.end() ? time->second : 0);
            break;
        }
    }
    // Each picture starts black at full alpha; the fades change the colour, not the alpha.
    m_red = m_green = m_blue = 0.0f;
    m_alpha = 1.0f;
}

void CSpalshDrawable::Update(const float& dt) {
    float level = m_red;
    switch (m_phase) {
        case PHASE_FADE_IN:
            // dt is in ms, the same unit as the hold time: at dt 16 the level rises by 0.016, so a
            // fade lasts about 1000 ms.
            level += dt * 0.001f;
            if (level > 1.0f) {
                level = 1.0f;
                m_phase = PHASE_HOLD;
                m_remaining = m_holdTime;
            }
            m_red = m_green = m_blue = level;
            break;
        case PHASE_HOLD:
            if (m_remaining > 0.0f) {
                m_remaining -= dt;
                if (!(m_remaining > 0.0f)) m_phase = PHASE_FADE_OUT;
            }
            break;
        default:
            // Any phase other than fade-in and hold fades out.
            level -= dt * 0.001f;
            m_red = m_green = m_blue = level;
            if (level < 0.0f) {
                m_red = m_green = m_blue = 0.0f;
                // Below zero the next picture loads; after the last one NextImage returns at once
                // and the picture stays black.
                NextImage();
            }
            break;
    }
    if (m_sprite) {
        // Example: full alpha with level 1 gives 0xFFFFFFFF; level 0 gives 0xFF000000, opaque
        // black.
        const uint32_t argb =
            Channel(m_alpha) << 24 | Channel(m_red) << 16 | Channel(m_green) << 8 | Channel(m_blue);
        m_sprite->SetColor(argb);
    }
}

float CSpalshDrawable::GetWidth() const {
    return m_sprite ? m_sprite->GetWidth() : 0.0f;
}

float CSpalshDrawable::GetHeight() const {
    return m_sprite ? m_sprite->GetHeight() : 0.0f;
}

void CSpalshDrawable::FreePicture() {
    delete m_sprite;
    m_sprite = nullptr;
    // Freed only when one is held and then reset, so a second call frees nothing.
    if (m_texture) m_hge->Texture_Free(m_texture);
    m_texture = 0;
}

}  // namespace ZQ::HGENS
