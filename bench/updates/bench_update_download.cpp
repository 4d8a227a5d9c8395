// The download step of the update wizard on a 200 MB package from the local
// server: the transfer with its byte limit, then the size, the digest and
// the publisher's signature (from the digests taken during the transfer, as
// the wizard proves a fresh download), beside a bare libcurl fetch of the same
// file to disk. The peak resident memory is reported as a counter.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "packed/clsMD5.h"
#include "platform/net/DownloadDigests.h"
#include "platform/net/PublisherSignature.h"
#include "support/BareFetch.h"
#include "support/BenchInstallation.h"
#include "support/LocalFtpServer.h"
#include "support/SigningKey.h"
#include "updates/clsXUQ_FTP.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kSize = 200ll * 1024 * 1024;

struct Published {
    fs::path root = fs::temp_directory_path() / "bench_update_download";
    testsupport::LocalFtpServer server{root / "served"};
    testsupport::SigningKey publisher;
    std::string digest;
    Published()
    {
        fs::create_directories(root / "served");
        {
            std::ofstream out(root / "served" / "Setup340.bin", std::ios::binary);
            std::string block(1 << 20, '\0');
            for (std::int64_t i = 0; i < kSize / static_cast<std::int64_t>(block.size()); ++i) {
                for (std::size_t j = 0; j < block.size(); j += 4096) block[j] = static_cast<char>(i + j);
                out.write(block.data(), static_cast<std::streamsize>(block.size()));
            }
        }
        publisher.sign(root / "served" / "Setup340.bin");
        digest = clsMD5().DigestFileToHexStrRfc1321((root / "served" / "Setup340.bin").string());
        server.start();
    }
    ~Published()
    {
        server.stop();
        fs::remove_all(root);
    }
};

Published& published()
{
    static Published files;
    return files;
}

void BareCurlFetch(benchmark::State& state)
{
    Published& files = published();
    const std::string local = (files.root / "bare.bin").string();
    for (auto _ : state) {
        if (!benchsupport::bareCurlFetch(files.server.ftpUrl("Setup340.bin"), local)) state.SkipWithError("fetch failed");
    }
    state.SetBytesProcessed(state.iterations() * kSize);
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

void DownloadAndVerify(benchmark::State& state)
{
    Published& files = published();
    const std::string local = (files.root / "package.bin").string();
    for (auto _ : state) {
        platform::DownloadDigests digests;
        clsXUQ_FTP package, signatureFile;
        package.lngMaximoBytes = kSize;
        package.objResumenes = &digests;
        std::string message;
        std::int32_t stage = 0;
        if (!package.booDescargarFicheroFTP(files.server.ftpUrl("Setup340.bin"), local, message,
                                            runtime::Variant::makeNothing(), stage) ||
            !signatureFile.booDescargarFicheroFTP(files.server.ftpUrl("Setup340.bin.sig"), local + ".sig", message,
                                                  runtime::Variant::makeNothing(), stage))
            state.SkipWithError(message.c_str());
        if (static_cast<std::int64_t>(fs::file_size(local)) != kSize) state.SkipWithError("size");
        // As the wizard proves a fresh download: by the digests taken in transit.
        if (!digests.booTerminar() || digests.strMD5() != files.digest) state.SkipWithError("digest");
        platform::PublisherSignature signature(files.publisher.publicHex());
        if (!signature.booVerificarResumen(digests.strSHA512(), local, local + ".sig"))
            state.SkipWithError("signature");
    }
    state.SetBytesProcessed(state.iterations() * kSize);
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

}  // namespace

BENCHMARK(BareCurlFetch)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DownloadAndVerify)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
