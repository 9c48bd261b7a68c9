// Decode throughput of the data-table encoding, read from memory as the game reads its tables:
// 4 MB of records (a string, a wide string, an int32, a float, a bool) through the framework's
// memory stream and readers. The floor decodes the same records by the simplest loop over the
// bytes, into the same strings, with the same checks against the end; the closing line prints
// what the streams cost over that. A plain copy of the bytes is printed beside them as what it
// is: the memory's speed, no decoding.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/CpuTimeReporter.h"
#include "framework/streams/StreamEncoding.h"

namespace {

constexpr size_t kBlobSize = 4u << 20;

const std::string& MixedBlob() {
    static const std::string blob = [] {
        ZQ::CMemoryOutputStream out;
        int i = 0;
        while (out.Bytes().size() < kBlobSize) {
            ZQ::WriteString("Stage1_" + std::to_string(i), out);
            ZQ::WriteWideString(L"A wide caption \u00e9 " + std::to_wstring(i), out);
            ZQ::WriteBigEndianInt32(i * 7919, out);
            ZQ::WriteFloat(static_cast<float>(i) * 0.25f, out);
            ZQ::WriteBool(i % 2 == 0, out);
            ++i;
        }
        return out.Bytes();
    }();
    return blob;
}

// What both decoders add up, so that the compiler keeps every value and the two can be compared.
struct CDecoded {
    int64_t sum = 0;
    int64_t records = 0;
    bool operator==(const CDecoded& other) const { return sum == other.sum && records == other.records; }
};

CDecoded DecodeWithStreams(const std::string& blob, std::string& narrow, std::wstring& wide) {
    ZQ::CMemoryInputStream in(blob);
    CDecoded decoded;
    while (in.Remaining() > 0 && !in.Failed()) {
        ZQ::ReadString(narrow, in);
        ZQ::ReadWideString(wide, in);
        decoded.sum += ZQ::ReadInt32(in);
        decoded.sum += static_cast<int64_t>(ZQ::ReadFloat(in));
        decoded.sum += ZQ::ReadBool(in);
        decoded.sum += static_cast<int64_t>(narrow.size() + wide.size());
        ++decoded.records;
    }
    return decoded;
}

// The same encoding read straight off a byte pointer.
class CPlainDecoder {
public:
    explicit CPlainDecoder(const std::string& blob)
        : m_at(reinterpret_cast<const uint8_t*>(blob.data())), m_end(m_at + blob.size()) {}

    bool More() const { return m_at < m_end && !m_failed; }

    void String(std::string& out) {
        const uint32_t count = VarUInt();
        if (!Need(count)) {
            out.clear();
            return;
        }
        out.assign(reinterpret_cast<const char*>(m_at), count);
        m_at += count;
    }
    void Wide(std::wstring& out) {
        const uint32_t count = VarUInt();
        if (!Need(size_t{count} * 2)) {
            out.clear();
            return;
        }
        out.resize(count);
        for (uint32_t i = 0; i < count; ++i, m_at += 2)
            out[i] = static_cast<wchar_t>((m_at[0] << 8) | m_at[1]);
    }
    int32_t Int32() {
        if (!Need(4)) return 0;
        const uint32_t v =
            (uint32_t{m_at[0]} << 24) | (uint32_t{m_at[1]} << 16) | (uint32_t{m_at[2]} << 8) | m_at[3];
        m_at += 4;
        return static_cast<int32_t>(v);
    }
    float Float() {
        if (!Need(4)) return 0.0f;
        const uint32_t bits =
            m_at[0] | (uint32_t{m_at[1]} << 8) | (uint32_t{m_at[2]} << 16) | (uint32_t{m_at[3]} << 24);
        m_at += 4;
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    }
    bool Bool() { return Need(1) && *m_at++ != 0; }

private:
    bool Need(size_t bytes) {
        if (static_cast<size_t>(m_end - m_at) < bytes) m_failed = true;
        return !m_failed;
    }
    // Low 7-bit group first; at most five bytes, the fifth with only four bits.
    uint32_t VarUInt() {
        uint32_t value = 0;
        for (int shift = 0; shift < 35 && Need(1); shift += 7) {
            const uint8_t byte = *m_at++;
            if (shift == 28 && (byte & 0xF0) != 0) break;
            value |= static_cast<uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) return value;
        }
        m_failed = true;
        return 0;
    }

    const uint8_t* m_at;
    const uint8_t* m_end;
    bool m_failed = false;
};

CDecoded DecodePlainly(const std::string& blob, std::string& narrow, std::wstring& wide) {
    CPlainDecoder in(blob);
    CDecoded decoded;
    while (in.More()) {
        in.String(narrow);
        in.Wide(wide);
        decoded.sum += in.Int32();
        decoded.sum += static_cast<int64_t>(in.Float());
        decoded.sum += in.Bool();
        decoded.sum += static_cast<int64_t>(narrow.size() + wide.size());
        ++decoded.records;
    }
    return decoded;
}

template <CDecoded (*Decode)(const std::string&, std::string&, std::wstring&)>
void Decoding(benchmark::State& state) {
    const std::string& blob = MixedBlob();
    std::string narrow;
    std::wstring wide;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Decode(blob, narrow, wide));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(blob.size()));
}

void BM_DecodeMixedRecords(benchmark::State& state) {
    Decoding<DecodeWithStreams>(state);
}
BENCHMARK(BM_DecodeMixedRecords)->Unit(benchmark::kMillisecond);

void BM_DecodeFloor(benchmark::State& state) {
    Decoding<DecodePlainly>(state);
}
BENCHMARK(BM_DecodeFloor)->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& state) {
    const std::string& blob = MixedBlob();
    std::vector<char> target(blob.size());
    for (auto _ : state) {
        std::memcpy(target.data(), blob.data(), blob.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(blob.size()));
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

class CDecodeReporter : public ZQ::Bench::CCpuTimeReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (!Measured({"BM_DecodeMixedRecords", "BM_DecodeFloor", "BM_PlainCopy"})) return;
        const double streams = Cpu("BM_DecodeMixedRecords"), floor = Cpu("BM_DecodeFloor");
        std::printf(
            "CPU per 4 MB of records: streams %.2f ms, the plain decoding floor %.2f ms: %.2f x; a "
            "plain copy of the bytes %.3f ms\n",
            streams, floor, floor > 0 ? streams / floor : 0.0, Cpu("BM_PlainCopy"));
    }
};

// The floor counts only when it decodes what the streams decode.
bool Setup() {
    std::string narrow;
    std::wstring wide;
    const CDecoded streams = DecodeWithStreams(MixedBlob(), narrow, wide);
    if (streams.records > 0 && streams == DecodePlainly(MixedBlob(), narrow, wide)) return true;
    return ZQ::Bench::SetupFailed("stream decoding set-up",
                                  "the floor decodes other values than the streams");
}

void Teardown() {}

}  // namespace

int main(int argc, char** argv) {
    CDecodeReporter reporter;
    return ZQ::Bench::RunBenchmarks(argc, argv, "stream decoding", &Setup, &Teardown, reporter);
}
