// Renders the main window and every dialog it creates into PNG files, one per window, named
// after the window's class: tessellor-screenshots OUTPUT_FOLDER. Runs without a display.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "app/program_folder.h"
#include "app/program_settings.h"
#include "text/messenger.h"
#include "ui/main_window.h"

namespace {

// Windows are shown with no one to answer a box: every message is dropped.
class SilentMessenger : public tessellor::Messenger {
  public:
    void error(const tessellor::Message&) override {}
    void warning(const tessellor::Message&) override {}
    void information(const tessellor::Message&) override {}
    bool question(const tessellor::Message&) override { return false; }
    QString saveFileName(const SaveRequest&) override { return {}; }
};

QString className(const QWidget& window) {
    const QString name = QString::fromLatin1(window.metaObject()->className());
    return name.mid(name.lastIndexOf(u':') + 1);
}

bool saveShot(QWidget& window, const QDir& folder) {
    window.show();
    QApplication::processEvents();
    const QString path = folder.filePath(className(window) + QStringLiteral(".png"));
    const bool saved = window.grab().save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

// A program folder with one configuration open, so the windows show their working state.
void prepareProgramFolder(const QString& folder) {
    tessellor::ProgramSettings settings;
    settings.projectName = QStringLiteral("Sample");
    QDir(folder).mkpath(QStringLiteral("PROJECTS/Sample/bin"));
    tessellor::Save_Setting(settings, tessellor::pathIn(folder, QStringLiteral("Tessellor.xml")));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessellor-screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir home;
    if (!home.isValid() || !output.mkpath(QStringLiteral(".")))
        return 1;
    prepareProgramFolder(home.path());

    SilentMessenger messenger;
    tessellor::ui::MainWindow window(messenger, home.path());
    bool allSaved = saveShot(window, output);
    for (QDialog* dialog : window.dialogs()) {
        allSaved = saveShot(*dialog, output) && allSaved;
        dialog->hide();
    }
    window.hide();
    return allSaved ? 0 : 1;
}
