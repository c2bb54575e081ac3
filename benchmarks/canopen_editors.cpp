// The largest CANopen editor, SDO_Server_CANopen.xml with 500 + 500 objects: loading, checking
// and saving its file, and building and showing its dialog offscreen, next to the time pugixml
// alone needs to parse the same file. Then the start-up with every dialog: the main window next
// to a bare window of the same size, within this process and as whole runs of a program that
// starts, shows the window and ends.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <pugixml.hpp>

#include <cstdlib>
#include <optional>

#include "app/program_folder.h"
#include "app/program_settings.h"
#include "editors/sdo_server_editor.h"
#include "text/silent_messenger.h"
#include "ui/canopen_dialogs.h"
#include "ui/font_preload.h"
#include "ui/main_window.h"

namespace {

using tessellor::SdoServerEditor;

using tessellor::SilentMessenger;

SilentMessenger& messenger() {
    static SilentMessenger silent;
    return silent;
}

// A program folder with one configuration open whose SDO server file is full, written by the
// editor itself.
struct FullProject {
    QTemporaryDir home;
    QString project = QDir(home.path()).filePath(QStringLiteral("PROJECTS/Sample"));
    tessellor::ProjectFiles files = tessellor::projectFilesIn(project);

    FullProject() {
        QDir().mkpath(project);
        tessellor::ProgramSettings settings;
        settings.projectName = QStringLiteral("Sample");
        if (!tessellor::Save_Setting(settings,
                                     QDir(home.path()).filePath(QStringLiteral("Tessellor.xml"))))
            std::abort();
        SdoServerEditor editor;
        editor.show(files, messenger());
        for (int index = 0; index < editor.tableCount(); ++index) {
            tessellor::Table& objects = editor.table(index);
            for (int row = 1; row <= objects.rowCount(); ++row) {
                const int position = (row * 4) % 1496;
                objects.setText(row, SdoServerEditor::kIndex,
                                QStringLiteral("0x%1").arg(0x2000 + row / 256, 0, 16));
                objects.setText(row, SdoServerEditor::kSubIndex, QString::number(row % 256));
                objects.setText(row, SdoServerEditor::kNByte, QStringLiteral("4"));
                for (int k = 0; k < 4; ++k)
                    objects.setText(row, SdoServerEditor::kAddressB1 + k,
                                    QString::number(position + k));
                objects.setText(row, SdoServerEditor::kMnemonic,
                                QStringLiteral("object number %1").arg(row));
            }
        }
        if (!editor.accept(messenger()))
            std::abort();
    }
};

const FullProject& fullProject() {
    static const FullProject project;
    return project;
}

void BM_SdoServerParseWithPugixml(benchmark::State& state) {
    const std::string path = fullProject().files.sdoServerCanOpen.toStdString();
    constexpr unsigned kOptions = pugi::parse_default | pugi::parse_declaration |
                                  pugi::parse_comments | pugi::parse_pi |
                                  pugi::parse_ws_pcdata_single;
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(path.c_str(), kOptions));
    }
}
BENCHMARK(BM_SdoServerParseWithPugixml)->Unit(benchmark::kMillisecond);

void BM_SdoServerLoad(benchmark::State& state) {
    SdoServerEditor editor;
    for (auto _ : state)
        editor.show(fullProject().files, messenger());
}
BENCHMARK(BM_SdoServerLoad)->Unit(benchmark::kMillisecond);

void BM_SdoServerValidate(benchmark::State& state) {
    SdoServerEditor editor;
    editor.show(fullProject().files, messenger());
    for (auto _ : state) {
        const bool valid = editor.Controllo_dati(messenger());
        benchmark::DoNotOptimize(valid);
    }
}
BENCHMARK(BM_SdoServerValidate)->Unit(benchmark::kMillisecond);

// OK: checks and writes the whole file.
void BM_SdoServerSave(benchmark::State& state) {
    SdoServerEditor editor;
    editor.show(fullProject().files, messenger());
    for (auto _ : state) {
        if (!editor.accept(messenger())) {
            state.SkipWithError("not saved");
            break;
        }
    }
}
BENCHMARK(BM_SdoServerSave)->Unit(benchmark::kMillisecond);

// What the user waits for the first time: the dialog built, loaded and shown.
void BM_SdoServerDialogBuildAndShow(benchmark::State& state) {
    tessellor::ProgramSettings settings;
    for (auto _ : state) {
        tessellor::ui::TFSet_SDO_Server_Access dialog(settings, messenger());
        dialog.FormShow(fullProject().files);
        dialog.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SdoServerDialogBuildAndShow)->Unit(benchmark::kMillisecond);

// What the user waits for every later time: the dialog, created at start-up, loaded and shown.
void BM_SdoServerDialogReopen(benchmark::State& state) {
    tessellor::ProgramSettings settings;
    tessellor::ui::TFSet_SDO_Server_Access dialog(settings, messenger());
    for (auto _ : state) {
        dialog.FormShow(fullProject().files);
        dialog.show();
        QApplication::processEvents();
        dialog.hide();
    }
}
BENCHMARK(BM_SdoServerDialogReopen)->Unit(benchmark::kMillisecond);

constexpr char kProbe[] = "--start-up-probe";
const QString kMainWindow = QStringLiteral("main");
const QString kBareWindow = QStringLiteral("bare");
// A bare window with one line of text: the least start-up of any window that shows text, since
// its first text needs the font configuration read, the fonts listed and one font loaded.
const QString kOneLineWindow = QStringLiteral("line");

QSize mainWindowSize() {
    static const QSize size = [] {
        tessellor::ui::MainWindow window(messenger(), fullProject().home.path());
        return window.size();
    }();
    return size;
}

// Creates and shows one window as the program does at start-up; returns it once it is on
// screen.
std::unique_ptr<QWidget> showWindow(const QString& kind, const QString& home, QSize size) {
    std::unique_ptr<QWidget> window;
    if (kind == kMainWindow) {
        window = std::make_unique<tessellor::ui::MainWindow>(messenger(), home);
    } else {
        window = std::make_unique<QWidget>();
        window->resize(size);
        if (kind == kOneLineWindow)
            (new QLabel(QStringLiteral("Create a new configuration"), window.get()))->move(16, 84);
    }
    window->show();
    QApplication::processEvents();
    while (!window->windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return window;
}

void BM_StartUpInProcess(benchmark::State& state, const QString& kind) {
    const QSize size = mainWindowSize();
    for (auto _ : state)
        showWindow(kind, fullProject().home.path(), size);
}
BENCHMARK_CAPTURE(BM_StartUpInProcess, BareWindow, kBareWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpInProcess, WindowWithOneLine, kOneLineWindow)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpInProcess, MainWindowWithEveryDialog, kMainWindow)
    ->Unit(benchmark::kMillisecond);

// A whole program run, from start to the shown window, timed from outside.
void BM_StartUpProgram(benchmark::State& state, const QString& kind) {
    const QSize size = mainWindowSize();
    const QStringList arguments = {QString::fromLatin1(kProbe), kind, fullProject().home.path(),
                                   QString::number(size.width()), QString::number(size.height())};
    for (auto _ : state) {
        QProcess program;
        program.start(QCoreApplication::applicationFilePath(), arguments);
        if (!program.waitForFinished() || program.exitCode() != 0) {
            state.SkipWithError("the start-up probe failed");
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_StartUpProgram, BareWindow, kBareWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StartUpProgram, WindowWithOneLine, kOneLineWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StartUpProgram, MainWindowWithEveryDialog, kMainWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// With the probe option the program only starts as the real one does, shows one window and
// ends the moment the window is on screen, since closing is no part of starting:
// --start-up-probe main|bare|line PROGRAM_FOLDER WIDTH HEIGHT. The windows with text read the
// font configuration ahead, as the program does.
int startUpProbe(int argc, char* argv[]) {
    const QString kind = QString::fromLocal8Bit(argv[2]);
    std::optional<tessellor::ui::FontPreload> fonts;
    if (kind != kBareWindow)
        fonts.emplace();
    QApplication app(argc, argv);
    showWindow(kind, QString::fromLocal8Bit(argv[3]),
               QSize(QByteArray(argv[4]).toInt(), QByteArray(argv[5]).toInt()));
    std::_Exit(0);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 6 && QByteArray(argv[1]) == kProbe)
        return startUpProbe(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
