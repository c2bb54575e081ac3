// Reads generated device files of 2 000, 20 000 and 58 000 sub-objects, as the import and
// `tessellor-cli eds-objects` do, and reports besides the time the peak memory the reading
// takes above what the program held before, in bytes and per byte of the file.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "eds/eds_pdos.h"

namespace {

constexpr int kSubsPerObject = 8;

// A device file of `subObjects` sub-objects in records of eight, each sub-index in a section
// of its own as device makers' tools write them, listed among the manufacturer's objects.
QByteArray generatedFile(int subObjects) {
    const int objects = subObjects / kSubsPerObject;
    QByteArray text =
        "[FileInfo]\r\nFileName=generated.eds\r\nEDSVersion=4.0\r\n\r\n"
        "[DeviceInfo]\r\nVendorName=Bench\r\nProductName=Generated\r\n\r\n"
        "[ManufacturerObjects]\r\nSupportedObjects=" +
        QByteArray::number(objects) + "\r\n";
    for (int object = 0; object < objects; ++object)
        text += QByteArray::number(object + 1) + "=0x" + QByteArray::number(0x2000 + object, 16) +
                "\r\n";
    text += "\r\n";
    for (int object = 0; object < objects; ++object) {
        const QByteArray index = QByteArray::number(0x2000 + object, 16).toUpper();
        text += "[" + index + "]\r\nSubNumber=" + QByteArray::number(kSubsPerObject) +
                "\r\nParameterName=Parameter set " + QByteArray::number(object) +
                "\r\nObjectType=0x9\r\n\r\n";
        for (int sub = 0; sub < kSubsPerObject; ++sub) {
            text += "[" + index + "sub" + QByteArray::number(sub, 16) +
                    "]\r\nParameterName=Value " + QByteArray::number(sub) +
                    "\r\nObjectType=0x7\r\nDataType=0x0007\r\nAccessType=rw\r\nDefaultValue=0x" +
                    QByteArray::number(sub * 17, 16) + "\r\nPDOMapping=1\r\n\r\n";
        }
    }
    return text;
}

// A figure of /proc/self/status, in bytes.
qint64 statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string wanted = std::string(field) + ':';
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(wanted, 0) == 0)
            return std::stoll(line.substr(wanted.size())) * 1024;
    }
    return -1;
}

// The peak resident memory that reading `path` adds, measured in a child process so that each
// reading starts from the same memory.
qint64 peakOfReading(const QString& path) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        // Memory the parent freed goes back to the system, and the peak starts anew.
        ::malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const qint64 before = statusBytes("VmRSS");
        {
            const auto device = tessellor::eds::readEdsFile(path);
            if (device)
                benchmark::DoNotOptimize(tessellor::eds::devicePdos(*device, 1));
        }
        const qint64 peak = statusBytes("VmHWM") - before;
        const bool written = ::write(pipeEnds[1], &peak, sizeof peak) == sizeof peak;
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    qint64 peak = -1;
    if (::read(pipeEnds[0], &peak, sizeof peak) != sizeof peak)
        peak = -1;
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return peak;
}

void BM_ReadDeviceFile(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("generated.eds"));
    const QByteArray text = generatedFile(static_cast<int>(state.range(0)));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        state.SkipWithError("cannot write the generated file");
        return;
    }
    file.close();
    for (auto _ : state) {
        const auto device = tessellor::eds::readEdsFile(path);
        if (!device) {
            state.SkipWithError("the generated file is refused");
            return;
        }
        benchmark::DoNotOptimize(tessellor::eds::devicePdos(*device, 1));
    }
    const qint64 peak = peakOfReading(path);
    state.counters["file_bytes"] = static_cast<double>(text.size());
    state.counters["peak_bytes"] = static_cast<double>(peak);
    state.counters["peak_per_file_byte"] = static_cast<double>(peak) / text.size();
}
BENCHMARK(BM_ReadDeviceFile)->Arg(2000)->Arg(20000)->Arg(58000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
