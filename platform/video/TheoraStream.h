#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ZQ::Platform {

// One decoded picture: 4:2:0 planes owned by the decoder, valid until the next decode.
struct CYuvPlanes {
    int width = 0, height = 0;
    const uint8_t* y = nullptr;
    const uint8_t* u = nullptr;
    const uint8_t* v = nullptr;
    int yStride = 0, uvStride = 0;
};

// The first Theora stream of an Ogg file, decoded packet by packet with the legacy decoder.
class CTheoraStream {
public:
    enum class EOpen { Ok, FileError, HeaderError };
    enum class EPacket { Decoded, BadPacket, EndOfFile };

    CTheoraStream();
    ~CTheoraStream();
    CTheoraStream(const CTheoraStream&) = delete;
    CTheoraStream& operator=(const CTheoraStream&) = delete;

    // Finds the stream and reads its three headers; on failure everything is closed again.
    EOpen Open(const std::string& path);
    void Close();
    bool IsOpen() const;

    int Width() const;             // coded frame width
    int Height() const;            // coded frame height
    double FrameDuration() const;  // seconds
    int MaxPostProcessing() const;
    void SetPostProcessing(int level);

    // Time of the decoder's current granule position, seconds.
    double Time() const;
    // Takes the next packet (reading pages as needed) and decodes it.
    EPacket DecodeNext();
    // The latest decoded picture; false when the decoder refused.
    bool Picture(CYuvPlanes& out);

private:
    struct CState;
    std::unique_ptr<CState> m_state;
};

}  // namespace ZQ::Platform
