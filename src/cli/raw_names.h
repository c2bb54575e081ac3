#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "text/result.h"

namespace tessellor::cli {

// Command-line names whose bytes the file-name decoding cannot give back, such as a Latin-1
// name under a UTF-8 locale. Each is reached through a descriptor opened by its bytes: a file
// or folder to read as that descriptor's path, a file to write under a stand-in name in its
// folder, renamed to the named bytes once the command has written it. Messages name such a
// file as the decoding shows it.
class RawNames {
  public:
    RawNames() = default;
    ~RawNames();
    RawNames(const RawNames&) = delete;
    RawNames& operator=(const RawNames&) = delete;

    // A path by which the program reads what `bytes` names.
    Result<QString> forReading(const QByteArray& bytes);
    // A path to which the program writes the file `bytes` names.
    Result<QString> forWriting(const QByteArray& bytes);
    bool isEmpty() const { return paths_.empty(); }
    // Gives each stand-in the command wrote the name it stands for.
    Status finish();
    // `text` with every path handed out replaced by the name it stands for, as shown.
    QString shown(QString text) const;

  private:
    struct StandIn {
        int folder;
        QByteArray name;     // in the folder, as given
        QByteArray standIn;  // in the folder, written by the command
        QString path;        // the stand-in's path for the program
        QString shownName;   // the whole name as given, decoded for showing
    };

    // A descriptor of what `bytes` names, kept open until the names go; a failure holds the
    // system's reason.
    Result<int> open(const QByteArray& bytes);

    std::vector<int> descriptors_;
    std::vector<std::pair<QString, QString>> paths_;  // handed out, shown as
    std::vector<StandIn> standIns_;
};

}  // namespace tessellor::cli
