#include "screens/story/SingleSplashDrawable.h"

#include <algorithm>
#include <sstream>

#include "framework/input/Keyset.h"
#include "framework/motion/FlyObject.h"
#include "framework/properties/GameProperties.h"
#include "platform/hge/HgeSprite.h"
#include "platform/os/RegularFile.h"

namespace {

// A list names a few pictures, each on a line of some twenty characters: anything larger is not
// a splash list, and is refused before it is read.
constexpr uint64_t kMaxListBytes = 16 * 1024;

uint32_t Channel(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    return static_cast<uint32_t>(clamped * 255.0f);
}

}  // namespace

CSingleSpalshDrawable::CSingleSpalshDrawable() = default;

CSingleSpalshDrawable::~CSingleSpalshDrawable() {
    FreePicture();
}

bool CSingleSpalshDrawable::QueryInterface(const int& iid, void** out) {
    if (iid == ZQ::IID_BASE || iid == ZQ::IID_DRAWABLE) {
        *out = static_cast<ZQ::IDrawable*>(this);
        AddRef();
        return true;
    }
    *out = nullptr;
    return false;
}

void CSingleSpalshDrawable::ReadList(const std::string& path) {
    std::string text;
    if (ZQ::Platform::ReadWholeFile(path, text, kMaxListBytes)) {
        std::istringstream in(text);
        ReadEntries(in);
    }
    LoadCurrentPicture();
}

void CSingleSpalshDrawable::ReadEntries(std::istream& in) {
    while (in.good()) {
        SplashEntry entry;
        int32_t time = 0;
        // A bool reads only "0" or "1"; any other token fails the stream.
        in >> entry.pictureName >> time >> entry.skippable;
        // An entry counts once its three tokens were read, also at the very end of a file
        // without a line break after it.
        if (in.fail()) break;
        entry.displayTime = std::clamp(time, 0, kMaxDisplayTime) + kExtraTime;
        m_entries.push_back(std::move(entry));
    }
}

void CSingleSpalshDrawable::LoadCurrentPicture() {
    if (IsDone()) return;
    FreePicture();
    while (!m_texture && !IsDone()) {
        const HTEXTURE texture = m_hge->Texture_Load(m_entries[m_index].pictureName.c_str(), 0);
        const int width = texture ? m_hge->Texture_GetWidth(texture, true) : 0;
        const int height = texture ? m_hge->Texture_GetHeight(texture, true) : 0;
        if (texture && width > 0 && height > 0) {
            m_texture = texture;
            m_sprite =
                new hgeSprite(m_texture, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
            m_phase = PHASE_FADE_IN;
        } else {
            if (texture) m_hge->Texture_Free(texture);
            ++m_index;
        }
    }
    m_red = m_green = m_blue = 0.0f;
    m_alpha = 1.0f;
}

void CSingleSpalshDrawable::Update(float dt) {
    if (IsDone()) return;
    // The click is taken in every update, also during a picture that cannot be skipped, so that
    // it is not kept for the next one.
    const bool skip = ZQ::GetKeyset()->Take(ZQ::KEY_MOUSE_LEFT) && m_entries[m_index].skippable;
    float level = m_red;
    switch (m_phase) {
        case PHASE_FADE_IN:
            level += dt / 1000.0f;
            if (skip) m_phase = PHASE_FADE_OUT;
            if (level > 1.0f) {
                level = 1.0f;
                m_phase = PHASE_HOLD;
                m_holdLeft = static_cast<float>(m_entries[m_index].displayTime);
            }
            m_red = m_green = m_blue = level;
            break;
        case PHASE_HOLD:
            if (!CountDown(m_holdLeft, dt)) m_phase = PHASE_FADE_OUT;
            if (skip) m_phase = PHASE_FADE_OUT;
            break;
        default:
            level -= dt / 1000.0f;
            if (skip) level = -0.1f;
            if (level < 0.0f) {
                ++m_index;
                level = 0.0f;
                LoadCurrentPicture();
            }
            m_red = m_green = m_blue = level;
            break;
    }
    if (m_sprite)
        m_sprite->SetColor(Channel(m_alpha) << 24 | Channel(m_red) << 16 | Channel(m_green) << 8 |
                           Channel(m_blue));
}

ZQ::TPoint<float> CSingleSpalshDrawable::GetPicturePosition() const {
    if (!m_sprite) return {};
    // Centred on the logical screen, as the framework's splash pictures are, whatever its size.
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    return ZQ::TPoint<float>((static_cast<float>(properties->m_width) - m_sprite->GetWidth()) * 0.5f,
                             (static_cast<float>(properties->m_height) - m_sprite->GetHeight()) * 0.5f);
}

void CSingleSpalshDrawable::Render() {
    if (!m_sprite) return;
    m_hge->Gfx_Clear(0);
    const ZQ::TPoint<float> at = GetPicturePosition();
    m_sprite->Render(at.x, at.y);
}

void CSingleSpalshDrawable::FreePicture() {
    delete m_sprite;
    m_sprite = nullptr;
    if (m_texture) m_hge->Texture_Free(m_texture);
    m_texture = 0;
}
