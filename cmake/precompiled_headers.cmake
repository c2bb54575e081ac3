# Precompiled headers for the libraries: the Qt and standard headers that nearly every file includes
# are parsed once per library instead of once per file, which takes about a third off compiling the
# libraries. The core's folders and the command-line tool are compiled with the same flags and
# share one; the widgets have their own. Only headers from outside the project go in, so editing
# one of ours rebuilds no more than before. Every file of a library then sees these headers, so a
# file that forgets to include one of them still compiles; -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON compiles each file on its own again.
# Included once src/ is added.
set(tessellor_core_headers
    <algorithm> <array> <functional> <memory> <optional> <vector>
    <QByteArray> <QDir> <QFile> <QFileInfo> <QString> <QStringList> <QTextStream>)
target_precompile_headers(tessellor_base PRIVATE ${tessellor_core_headers})
foreach(folder text app project eds editors image descriptions update map lint program cli)
    target_precompile_headers(tessellor_${folder} REUSE_FROM tessellor_base)
endforeach()
if(TARGET tessellor_ui)
    target_precompile_headers(tessellor_ui PRIVATE ${tessellor_core_headers}
        <QAbstractTableModel> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout>
        <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPushButton> <QTableView> <QToolButton>
        <QVBoxLayout> <QWidget>)
endif()
