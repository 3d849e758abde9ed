// Reading table-like records through ByteStream, and the data-file cipher over 16 MB.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "BuildSettings.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "engine/base/AutoreleasePool.h"

// Counts every allocation of the process, so a benchmark can show what one pass allocates.
namespace {
// Times reading about 1 MiB of mixed records back through a ByteStream, and enciphering or
// deciphering a 16 MiB buffer. mixedRecords and cipherInput build the input before the timing
// loops start. The replaced operators new and delete below serve the whole process, and the record
// reader takes the difference of this counter around a pass to report its allocations.
std::atomic<long long> allocationCount{0};
}

void* operator new(size_t size) {
    // Relaxed order is enough, since only the total matters and no other data is published through
    // it.
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The operators above take memory from malloc, so these forms of delete must all give it back with
// free, which ignores null.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int kStreamBytes = 1 << 20;
constexpr int kCipherBytes = 16 << 20;

// One record: an id, a level, a masked count, a time, a flag and a name, like the table records.
struct Record {
    // The order and types here must match the reads in BM_ReadMixedRecords. Record 250, for
    // example, holds 250, 50, the masked 750, 250000, flag 0 and the name.
    static void write(ByteStream* out, int i) {
        out->WriteInt(i);
        out->WriteShort(static_cast<short>(i % 100));
        out->WriteInt(Utils::encryptIntValue(i * 3));
        out->WriteLong(static_cast<long long>(i) * 1000);
        out->Write(i & 1);
        out->WriteString1("hero_prototype_name");
    }
};

// Adds records until the stream holds at least kStreamBytes, so the last one may run past that
// size. The reader needs the count from records to know when to stop.
std::vector<unsigned char> mixedRecords(int& records) {
    eng::AutoreleasePool pool;
    ByteStream* out = ByteStream::createWriteStream();
    records = 0;
    while (out->Size() < kStreamBytes) Record::write(out, records++);
    unsigned char* bytes = nullptr;
    const int length = out->GetResult(&bytes);
    // Copied before the delete below, because the array from GetResult is the caller's to free.
    std::vector<unsigned char> copy(bytes, bytes + length);
    delete[] bytes;
    return copy;
}

void BM_ReadMixedRecords(benchmark::State& state) {
    int records = 0;
    const std::vector<unsigned char> data = mixedRecords(records);
    const bool withStrings = state.range(0) != 0;
    eng::AutoreleasePool pool;
    ByteStream* in = ByteStream::createWriteStream();
    in->Bind(reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()));
    long long allocations = 0;
    for (auto _ : state) {
        in->Seek(0, 0);
        long long sum = 0;
        const long long before = allocationCount.load(std::memory_order_relaxed);
        for (int i = 0; i < records; ++i) {
            sum += in->ReadInt();
            sum += in->ReadShort();
            sum += Utils::decryptIntValue(in->ReadInt());
            sum += static_cast<long long>(in->ReadLong());
            sum += in->Read();
            if (withStrings) {
                char* name = in->ReadString1();
                sum += name[0];
                delete[] name;
            } else {
                // Step over the string the way a reader that skips it would.
                in->Seek(1 + static_cast<unsigned char>(in->Read()), 1);
            }
        }
        // Overwritten on each pass, so the counter shows the last pass alone, not a sum.
        allocations = allocationCount.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
    state.counters["records"] = records;
    state.counters["allocs_per_pass"] = static_cast<double>(allocations);
}
BENCHMARK(BM_ReadMixedRecords)->Arg(0)->Arg(1)->ArgNames({"strings"})->Unit(benchmark::kMicrosecond);

// As 131 is odd, the pattern runs through all 256 byte values before it repeats: 7, 138, 13 and so
// on. The caller's byte then replaces the 7 at the start.
std::vector<unsigned char> cipherInput(unsigned char first) {
    std::vector<unsigned char> data(kCipherBytes);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 131 + 7);
    data[0] = first;
    return data;
}

const unsigned char* key() { return reinterpret_cast<const unsigned char*>(PEBBLEMARCH_CIPHER_KEY); }

// The first byte picks the largest key shift (value mod 5), so 0x04 is the slowest start.
void BM_Encipher16MB(benchmark::State& state) {
    const std::vector<unsigned char> plain = cipherInput(static_cast<unsigned char>(state.range(0)));
    std::vector<unsigned char> ciphered(plain.size());
    for (auto _ : state) {
        Utils::encrypt(ciphered.data(), plain.data(), kCipherBytes, key(), PEBBLEMARCH_CIPHER_KEY_LENGTH);
        benchmark::ClobberMemory();
    }
    // Multiplied in 64 bits: 128 passes of 16 MiB already reach 2^31, too much for an int.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kCipherBytes);
}
BENCHMARK(BM_Encipher16MB)->Arg(0)->Arg(4)->ArgNames({"first"})->Unit(benchmark::kMillisecond);

void BM_Decipher16MB(benchmark::State& state) {
    std::vector<unsigned char> ciphered = cipherInput(static_cast<unsigned char>(state.range(0)));
    // Enciphered in place, once and outside the timing, so the argument sets the first byte of the
    // plain data, not of the ciphered data.
    Utils::encrypt(ciphered.data(), ciphered.data(), kCipherBytes, key(), PEBBLEMARCH_CIPHER_KEY_LENGTH);
    std::vector<unsigned char> data(ciphered.size());
    for (auto _ : state) {
        // Deciphering works in place; each pass starts again from the ciphered bytes.
        state.PauseTiming();
        std::memcpy(data.data(), ciphered.data(), data.size());
        state.ResumeTiming();
        Utils::decrypt(data.data(), kCipherBytes, key(), PEBBLEMARCH_CIPHER_KEY_LENGTH);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kCipherBytes);
}
BENCHMARK(BM_Decipher16MB)->Arg(0)->Arg(4)->ArgNames({"first"})->Unit(benchmark::kMillisecond);

}  // namespace
