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
#include "bench/PlainDecoder.h"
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

CDecoded DecodePlainly(const std::string& blob, std::string& narrow, std::wstring& wide) {
    ZQ::Bench::CPlainDecoder in(blob);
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
