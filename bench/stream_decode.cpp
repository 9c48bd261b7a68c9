// Decode throughput of the data-table encoding, read from memory as the game reads its tables.
// The reference is a plain copy of the same bytes, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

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

void BM_DecodeMixedRecords(benchmark::State& state) {
    const std::string& blob = MixedBlob();
    std::string narrow;
    std::wstring wide;
    for (auto _ : state) {
        ZQ::CMemoryInputStream in(blob);
        int64_t sum = 0;
        while (in.Remaining() > 0 && !in.Failed()) {
            ZQ::ReadString(narrow, in);
            ZQ::ReadWideString(wide, in);
            sum += ZQ::ReadInt32(in);
            sum += static_cast<int64_t>(ZQ::ReadFloat(in));
            sum += ZQ::ReadBool(in);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(blob.size()));
}
BENCHMARK(BM_DecodeMixedRecords)->Unit(benchmark::kMillisecond);

void BM_ReferenceCopy(benchmark::State& state) {
    const std::string& blob = MixedBlob();
    std::vector<char> target(blob.size());
    for (auto _ : state) {
        std::memcpy(target.data(), blob.data(), blob.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(blob.size()));
}
BENCHMARK(BM_ReferenceCopy)->Unit(benchmark::kMillisecond);

}  // namespace
