/*
 * Estimates the size of the SII EEPROM image built from an ESI description. siiImageBytes adds the
 * fixed header, the fixed-size categories and the closing word. pdoBytes adds one category per PDO
 * for each direction, and collects every string the image names into one shared set. Once both
 * directions are counted, the set is measured as the strings category, so a text used in several
 * places is counted once.
 */
#include "lint/sii_size.h"

#include <QSet>
#include <algorithm>

namespace tessellor::lint {
namespace {

constexpr int kHeaderBytes = 128;
constexpr int kCategoryHeadBytes = 4;
constexpr int kEndBytes = 2;
constexpr int kGeneralBytes = 32;
constexpr int kFmmuBytes = 1;
constexpr int kSyncManagerBytes = 8;
constexpr int kOpModeBytes = 24;
constexpr int kPdoHeadBytes = 8;
constexpr int kPdoEntryBytes = 8;
constexpr int kMaxStringBytes = 255;  // a string's length is one byte

// A category of `bytes` of data, padded to whole words, with its head.
int category(int bytes) {
    // The data is rounded up to an even byte count, then the 4-byte head is added: 5 data bytes
    // become 6, for 10 in all.
    return kCategoryHeadBytes + (bytes + 1) / 2 * 2;
}

QString pdoName(const char* prefix, int number) {
    return QLatin1String(prefix) +
           QString::number(number).rightJustified(kEsiPdoNumberDigits, u'0');
}

// The PDO categories of one direction: each PDO's head, its variables and their paddings.
int pdoBytes(const std::vector<EsiEntry>& entries, const char* prefix, QSet<QString>& strings) {
    int bytes = 0;
    int freeBits = 8;
    int pdoEntries = 0;
    for (size_t at = 0; at < entries.size(); ++at) {
        if (!entries[at].name.isEmpty())
            strings.insert(entries[at].name);
        // An entry that paddingAfter reports padding after takes two PDO entries, itself and its
        // padding; any other entry takes one.
        pdoEntries += paddingAfter(entries, at, freeBits) != 0 ? 2 : 1;
        // A PDO closes after every kEsiEntriesPerPdo entries, and after the last entry even if
        // that PDO is only partly filled.
        const bool pdoEnds =
            at % kEsiEntriesPerPdo == kEsiEntriesPerPdo - 1 || at + 1 == entries.size();
        if (pdoEnds) {
            // PDOs are numbered from 0 by the index of the entry that closes them, divided by the
            // entries per PDO.
            strings.insert(pdoName(prefix, static_cast<int>(at / kEsiEntriesPerPdo)));
            bytes += category(kPdoHeadBytes + pdoEntries * kPdoEntryBytes);
            pdoEntries = 0;
        }
    }
    return bytes;
}

}  // namespace

int siiImageBytes(const EsiContent& content) {
    // The set starts with the device and group names and the operation-mode texts, so PDO and
    // entry names equal to these add no bytes.
    QSet<QString> strings{content.identity.deviceName, QString::fromLatin1(kEsiGroupName)};
    for (const auto& opMode : kEsiOpModeTexts) {
        for (const char* text : opMode)
            strings.insert(QString::fromLatin1(text));
    }
    int bytes = kHeaderBytes + category(kGeneralBytes) + category(kEsiFmmus * kFmmuBytes) +
                category(kEsiSyncManagers * kSyncManagerBytes) +
                category(static_cast<int>(std::size(kEsiOpModeTexts)) * kOpModeBytes) + kEndBytes;
    bytes += pdoBytes(content.outputs, kEsiOutputsPdoPrefix, strings);
    bytes += pdoBytes(content.inputs, kEsiInputsPdoPrefix, strings);
    strings.remove(QString());  // a name left empty is no string
    int stringBytes = 1;        // the count
    for (const QString& text : std::as_const(strings))
        stringBytes += 1 + std::min<int>(static_cast<int>(text.toUtf8().size()), kMaxStringBytes);
    return bytes + category(stringBytes);
}

}  // namespace tessellor::lint
