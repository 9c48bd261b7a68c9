/*
 * Plays an Ogg Theora stream into an HGE texture that is drawn through a sprite. Open sizes the
 * texture to the next power of two at or above the picture, creates a sprite with its hot spot at
 * the picture's centre and starts the sound cue. Close undoes all of this and is called by the
 * destructor and at end of file. Each Update advances a play clock and decodes at most one packet
 * once the stream's time falls behind it, steering post-processing one step at a time from the
 * last frame's slack. ConvertPicture turns the YUV planes into ARGB texels that Render draws while
 * open and shown.
 */
#include "framework/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "framework/sound/GameSound.h"

namespace ZQ::HGENS {

namespace {

// Returns the smallest power of two at or above n, capped at 16384. For example, 300 gives 512,
// and n of 1 or less gives 1.
int NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n && p < (1 << 14))
        p <<= 1;
    return p;
}

uint32_t ToByte(float v) {
    // The negated test sends NaN to 0 as well as negatives.
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<uint32_t>(v);
}

}  // namespace

CQVideoPlayer::CQVideoPlayer() = default;

CQVideoPlayer::~CQVideoPlayer() {
    Close();
}

bool CQVideoPlayer::QueryInterface(const int& iid, void** out) {
    switch (iid) {
        case IID_BASE:
            *out = static_cast<IBase*>(this);
            break;
        case IID_DRAWABLE:
            *out = static_cast<IDrawable*>(this);
            break;
        default:
            *out = nullptr;
            return false;
    }
    // A successful query hands out a reference, which the caller must Release.
    AddRef();
    return true;
}

void CQVideoPlayer::Detach() {
    m_scene.Reset();
}

void CQVideoPlayer::SetShown(bool shown) {
    // Hiding is allowed too: the picture keeps decoding and is simply not drawn.
    m_shown = shown;
}

void CQVideoPlayer::Render() {
    if (m_open && m_sprite && m_shown) m_sprite->RenderEx(m_x, m_y, 0.0f, m_scale.x, m_scale.y);
}

void CQVideoPlayer::UpdateRect() {
    // Width and height are 0 when nothing is open, which gives an empty rectangle at the position.
    const float w = static_cast<float>(m_open || m_sprite ? m_stream.Width() : 0);
    const float h = static_cast<float>(m_open || m_sprite ? m_stream.Height() : 0);
    m_rect.left = static_cast<int32_t>(m_x);
    m_rect.top = static_cast<int32_t>(m_y);
    m_rect.right = static_cast<int32_t>(m_x + w);
    m_rect.bottom = static_cast<int32_t>(m_y + h);
}

bool CQVideoPlayer::Open(const std::string& file, const std::string& soundName, int volume) {
    // Closing first frees the previous texture and stops the previous sound before anything is
    // replaced.
    if (m_open) Close();
    m_soundName = soundName;
    m_playTime = 0.0f;
    m_lastShownTime = 0.0f;
    switch (m_stream.Open(file)) {
        case Platform::CTheoraStream::EOpen::FileError:
            m_hge->System_Log("VIDEO ERROR: stream open file error \"%s\"\n", file.c_str());
            return false;
        case Platform::CTheoraStream::EOpen::HeaderError:
            m_hge->System_Log("VIDEO ERROR: invalid stream header format\n");
            return false;
        case Platform::CTheoraStream::EOpen::Ok:
            break;
    }
    m_ppMax = m_stream.MaxPostProcessing();
    // Playback starts at the highest post-processing level, and Update lowers it when frames have
    // too little slack.
    m_ppLevel = m_ppMax;
    m_ppStep = 0;
    const int w = m_stream.Width(), h = m_stream.Height();
    m_textureWidth = NextPowerOfTwo(w);
    m_textureHeight = NextPowerOfTwo(h);
    m_texture = m_hge->Texture_Create(m_textureWidth, m_textureHeight);
    if (!m_texture) {
        m_hge->System_Log("VIDEO ERROR: no texture for %dx%d\n", w, h);
        // The stream is closed directly because m_open is still false here, so Close would return
        // at once.
        m_stream.Close();
        return false;
    }
    m_sprite = THolder<CHGESprite>(
        new CHGESprite(m_texture, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)));
    m_sprite->SetHotSpot(static_cast<float>(w / 2), static_cast<float>(h / 2));
    CGameSound::Instance()->Play(soundName, 1, 0.0f, 0.0f, 0, volume);
    // m_open is set only after every resource exists, so a failed Open leaves Close with nothing
    // to do.
    m_open = true;
    UpdateRect();
    return true;
}

void CQVideoPlayer::Close() {
    // Repeated calls do nothing once the player is closed.
    if (!m_open) return;
    m_open = false;
    m_stream.Close();
    if (m_texture) m_hge->Texture_Free(m_texture);
    m_texture = 0;
    m_sprite.Reset();
    CGameSound::Instance()->Stop(m_soundName);
}

bool CQVideoPlayer::Update(const float& dt) {
    if (!m_open) return true;
    // dt is in milliseconds and the clock is in seconds, so a dt of 16 adds 0.016.
    m_playTime += dt / 1000.0f;
    // The frame on show is not yet due for replacement, so nothing is decoded.
    if (m_stream.Time() >= m_playTime) return true;
    // A step chosen on the previous decode is applied before this one, so it takes effect from
    // this frame on.
    if (m_ppStep != 0) {
        m_ppLevel += m_ppStep;
        m_stream.SetPostProcessing(m_ppLevel);
        m_ppStep = 0;
    }
    switch (m_stream.DecodeNext()) {
        case Platform::CTheoraStream::EPacket::EndOfFile:
            Close();
            return true;
        case Platform::CTheoraStream::EPacket::BadPacket:
            // A bad packet is dropped, and the next Update decodes again.
            return true;
        case Platform::CTheoraStream::EPacket::Decoded:
            break;
    }
    const float t = static_cast<float>(m_stream.Time());
    // A frame is converted when its time has reached the play clock, or when it lies at least a
    // second before the last shown frame. Frames still behind the clock are decoded but not
    // converted, so playback catches up.
    const bool show = t >= m_playTime || m_lastShownTime - t >= 1.0f;
    const float d = t - m_playTime;
    const float f = static_cast<float>(m_stream.FrameDuration());
    // Slack above a quarter frame raises post-processing by one, up to the maximum. Slack below a
    // twentieth of a frame lowers it by one. With a 0.04 s frame the thresholds are 0.01 s and
    // 0.002 s, and between them nothing changes.
    if (d > 0.25f * f) {
        m_ppStep = m_ppLevel < m_ppMax ? 1 : 0;
    } else if (d < 0.05f * f) {
        m_ppStep = m_ppLevel > 0 ? -1 : 0;
    }
    if (!show) return true;
    m_lastShownTime = t;
    ConvertPicture();
    return true;
}

void CQVideoPlayer::ConvertPicture() {
    Platform::CYuvPlanes yuv;
    if (!m_stream.Picture(yuv)) m_hge->System_Log("VIDEO ERROR: error decode YUV out\n");
    // A decoder that never produced a picture leaves no planes to read.
    if (!yuv.y || !yuv.u || !yuv.v) return;
    uint32_t* pixels = m_hge->Texture_Lock(m_texture, false, 0, 0, m_textureWidth, m_textureHeight);
    if (!pixels) return;
    // No more is copied than the texture holds, even if the picture is larger than the size Open
    // allocated.
    const int w = yuv.width < m_textureWidth ? yuv.width : m_textureWidth;
    const int h = yuv.height < m_textureHeight ? yuv.height : m_textureHeight;
    for (int y = 0; y < h; ++y) {
        const uint8_t* luma = yuv.y + y * yuv.yStride;
        // The chroma planes are half size in both directions, so each U and V sample serves a 2x2
        // block.
        const uint8_t* cu = yuv.u + (y / 2) * yuv.uvStride;
        const uint8_t* cv = yuv.v + (y / 2) * yuv.uvStride;
        uint32_t* row = pixels + y * m_textureWidth;
        for (int x = 0; x < w; ++x) {
            // Studio-range conversion: luma 16 with neutral chroma gives black, and luma 235 gives
            // 1.164 * 219 = 254.9, truncated to 254.
            const float c = 1.164f * (luma[x] - 16);
            const float u = static_cast<float>(cu[x / 2] - 128);
            const float v = static_cast<float>(cv[x / 2] - 128);
            const uint32_t b = ToByte(std::trunc(c + 2.018f * u));
            const uint32_t g = ToByte(std::trunc(c - 0.813f * v - 0.391f * u));
            const uint32_t r = ToByte(std::trunc(c + 1.596f * v));
            row[x] = ARGB(255, r, g, b);
        }
        // Repeats the last column into the first unused one.
        if (w > 0 && w < m_textureWidth) row[w] = row[w - 1];
    }
    // The picture's last row and column are repeated once beside it: a scaled sprite filters
    // across its edge, and the texture's empty rest would draw a dark seam there.
    if (h > 0 && h < m_textureHeight) {
        // Includes the repeated column in the copy when there is one.
        const int count = w < m_textureWidth ? w + 1 : w;
        std::copy(pixels + (h - 1) * m_textureWidth, pixels + (h - 1) * m_textureWidth + count,
                  pixels + h * m_textureWidth);
    }
    m_hge->Texture_Unlock(m_texture);
}

}  // namespace ZQ::HGENS
