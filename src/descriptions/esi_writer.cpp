/*
 * Writes the EtherCAT ESI XML for an EsiContent and, through generateEsi, reads the project files
 * it needs first. EsiBuilder emits indented lines into a TextLines buffer in document order:
 * vendor, group, then one device with info, FMMUs, sync managers, receive and transmit PDOs,
 * mailbox and clock modes and the EEPROM block. Outputs form RxPdos on sync manager 2 and inputs
 * TxPdos on sync manager 3. The Outputs sync manager's start address depends on the input size,
 * which ties syncManagers to inputSize and outputsStartAddress.
 */
#include "descriptions/esi_writer.h"

#include "base/hex_text.h"
#include "descriptions/text_lines.h"
#include "descriptions/vendor_image.h"

namespace tessellor {
namespace {

// Project texts as XML character data.
QString escaped(const QString& text) {
    // The ampersand is replaced first; done later it would turn the &lt; and &gt; just inserted
    // into &amp;lt; and &amp;gt;. Quotes stay as they are, which character data allows.
    QString result = text;
    result.replace(u'&', QLatin1String("&amp;"));
    result.replace(u'<', QLatin1String("&lt;"));
    result.replace(u'>', QLatin1String("&gt;"));
    return result;
}

// Neither the name nor the content is escaped here; callers escape project texts before passing
// them.
QString element(const char* name, const QString& content) {
    const QString tag = QString::fromLatin1(name);
    return u'<' + tag + u'>' + content + QLatin1String("</") + tag + u'>';
}

// The receive or transmit side of the process data.
struct PdoKind {
    const char* element;  // "RxPdo" or "TxPdo"
    const char* syncManager;
    // PDO number n gets index base + n; entry i of the direction gets object index entryIndexBase
    // + i with sub-index 0, e.g. the fifth output is 0x7004.
    int pdoIndexBase;
    const char* namePrefix;
    int entryIndexBase;
};

constexpr PdoKind kReceive = {"RxPdo", "2", 0x1600, kEsiOutputsPdoPrefix, 0x7000};
constexpr PdoKind kTransmit = {"TxPdo", "3", 0x1A00, kEsiInputsPdoPrefix, 0x6000};

class EsiBuilder {
  public:
    // The vendor image is hex-encoded once and reused for the vendor, the group and the device.
    explicit EsiBuilder(const EsiContent& content)
        : content_(content),
          imageLine_(
              element("ImageData16x14", QString::fromLatin1(vendorImageBmp().toHex().toUpper()))) {}

    QByteArray build() {
        // The device name is escaped once and used for the device Type and both of its Name
        // elements.
        const QString name = escaped(content_.identity.deviceName);
        add(0, "<?xml version=\"1.0\"?>");
        add(0,
            "<EtherCATInfo xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xsi:noNamespaceSchemaLocation=\"EtherCATInfo.xsd\" Version=\"1.6\">");
        add(2, "<Vendor>");
        lines_.add(4, element("Id", hexText(kEtherCatVendorId, 8, u"#x")));
        add(4, "<Name>Kelvanor</Name>");
        lines_.add(4, imageLine_);
        add(2, "</Vendor>");
        add(2, "<Descriptions>");
        add(4, "<Groups>");
        add(6, "<Group SortOrder=\"0\">");
        const QString group = QString::fromLatin1(kEsiGroupName);
        lines_.add(8, element("Type", group));
        lines_.add(8, QStringLiteral("<Name LcId=\"1031\">%1</Name>").arg(group));
        lines_.add(8, QStringLiteral("<Name LcId=\"1033\">%1</Name>").arg(group));
        lines_.add(8, imageLine_);
        add(6, "</Group>");
        add(4, "</Groups>");
        add(4, "<Devices>");
        add(6, "<Device Physics=\"YY\">");
        lines_.add(8,
                   QStringLiteral("<Type ProductCode=\"#x00000C41\" RevisionNo=\"#x%1\">%2</Type>")
                       .arg(hexText(content_.identity.revision, 2), name));
        lines_.add(8, QStringLiteral("<Name LcId=\"1033\">%1</Name>").arg(name));
        lines_.add(8, QStringLiteral("<Name LcId=\"1031\">%1</Name>").arg(name));
        info();
        lines_.add(8, element("GroupType", group));
        add(8, "<Fmmu>Outputs</Fmmu>");
        add(8, "<Fmmu>Inputs</Fmmu>");
        syncManagers();
        pdos(kReceive, content_.outputs);
        pdos(kTransmit, content_.inputs);
        mailboxAndClocks();
        add(8, "<Eeprom>");
        lines_.add(10, element("ByteSize", QString::number(kEsiEepromBytes)));
        const std::uint16_t alias = content_.identity.stationAlias;
        // The station alias goes in low byte first: alias 0x0102 inserts 02 then 01 between the
        // fixed parts.
        lines_.add(10, element("ConfigData",
                               QLatin1String("800F00CC8813ff00") + hexText(alias & 0xFFu, 2) +
                                   hexText(alias >> 8, 2) + QLatin1String("00800000")));
        add(8, "</Eeprom>");
        lines_.add(8, imageLine_);
        add(6, "</Device>");
        add(4, "</Devices>");
        add(2, "</Descriptions>");
        add(0, "</EtherCATInfo>");
        return lines_.toUtf8();
    }

  private:
    void add(int indent, const char* line) { lines_.add(indent, QString::fromLatin1(line)); }

    void info() {
        add(8, "<Info>");
        add(10, "<StateMachine>");
        add(12, "<Timeout>");
        add(14, "<PreopTimeout>2000</PreopTimeout>");
        add(14, "<SafeopOpTimeout>9000</SafeopOpTimeout>");
        add(14, "<BackToInitTimeout>5000</BackToInitTimeout>");
        add(14, "<BackToSafeopTimeout>200</BackToSafeopTimeout>");
        add(12, "</Timeout>");
        add(10, "</StateMachine>");
        add(10, "<Mailbox>");
        add(12, "<Timeout>");
        add(14, "<RequestTimeout>100</RequestTimeout>");
        add(14, "<ResponseTimeout>2000</ResponseTimeout>");
        add(12, "</Timeout>");
        add(10, "</Mailbox>");
        add(10, "<IdentificationReg134>true</IdentificationReg134>");
        add(8, "</Info>");
    }

    void syncManagers() {
        add(8,
            "<Sm MinSize=\"0\" MaxSize=\"0\" DefaultSize=\"0\" StartAddress=\"#x1FFF\" "
            "ControlByte=\"#x26\" Enable=\"0\">MBoxOut</Sm>");
        add(8,
            "<Sm MinSize=\"0\" MaxSize=\"0\" DefaultSize=\"0\" StartAddress=\"#x1FFF\" "
            "ControlByte=\"#x22\" Enable=\"0\">MBoxIn</Sm>");
        // Inputs start at 0x1000 and Outputs follow: with 5 input bytes (3*5+3)/4 = 4, so Outputs
        // start at 0x1000 + 16 = 0x1010.
        const int outputsStart = outputsStartAddress(inputSize(content_.inputs));
        lines_.add(8, QStringLiteral("<Sm StartAddress=\"#x%1\" ControlByte=\"#x64\" "
                                     "DefaultSize=\"1\" Enable=\"1\">Outputs</Sm>")
                          .arg(hexText(static_cast<quint64>(outputsStart), 4)));
        add(8,
            "<Sm StartAddress=\"#x1000\" ControlByte=\"#x20\" DefaultSize=\"1\" "
            "Enable=\"1\">Inputs</Sm>");
    }

    // Up to sixteen variables per PDO; after the last bit of a run that does not fill its byte,
    // a padding entry takes the remaining bits, and after a string its terminating byte.
    void pdos(const PdoKind& kind, const std::vector<EsiEntry>& entries) {
        const QString pdoElement = QString::fromLatin1(kind.element);
        // Declared outside the loop, so a run of bits keeps filling its byte across a PDO
        // boundary.
        int freeBits = 8;
        for (size_t i = 0; i < entries.size(); ++i) {
            // A PDO opens at every 16th entry and closes after its 16th; with no entries no PDO
            // element is written at all.
            if (i % kEsiEntriesPerPdo == 0)
                openPdo(kind, static_cast<int>(i / kEsiEntriesPerPdo));
            entry(kind.entryIndexBase + static_cast<int>(i), entries[i]);
            // Padding follows its entry inside the same PDO, before any closing tag.
            if (const int bits = paddingAfter(entries, i, freeBits); bits != 0)
                padding(bits);
            if (i % kEsiEntriesPerPdo == kEsiEntriesPerPdo - 1)
                lines_.add(8, QLatin1String("</") + pdoElement + u'>');
        }
        // Closes a last, partly filled PDO: 20 entries give PDO 0 with 16 entries, closed in the
        // loop, and PDO 1 with 4, closed here.
        if (entries.size() % kEsiEntriesPerPdo != 0)
            lines_.add(8, QLatin1String("</") + pdoElement + u'>');
    }

    // Numbers start at 0: the second output PDO is index 0x1601 named Outputs_001.
    void openPdo(const PdoKind& kind, int number) {
        lines_.add(8, QStringLiteral("<%1 Mandatory=\"true\" Fixed=\"true\" Sm=\"%2\">")
                          .arg(QLatin1String(kind.element), QLatin1String(kind.syncManager)));
        lines_.add(10, element("Index", hexText(static_cast<quint64>(kind.pdoIndexBase + number), 4,
                                                u"#x")));
        lines_.add(10, element("Name", QLatin1String(kind.namePrefix) +
                                           QString::number(number).rightJustified(
                                               kEsiPdoNumberDigits, u'0')));
        lines_.addEmpty();
    }

    void entry(int index, const EsiEntry& entry) {
        add(10, "<Entry>");
        lines_.add(12, element("Index", hexText(static_cast<quint64>(index), 4, u"#x")));
        add(12, "<SubIndex>0</SubIndex>");
        lines_.add(12, element("BitLen", QString::number(entry.bitLength)));
        lines_.add(12, element("Name", escaped(entry.name)));
        lines_.add(12, element("DataType", entry.dataType));
        add(10, "</Entry>");
        lines_.addEmpty();
    }

    // A padding entry carries index 0 and only a bit length, with no name or data type.
    void padding(int bits) {
        const QString entryIndent(5, u'\t');
        const QString fieldIndent(6, u'\t');
        lines_.add(entryIndent + QLatin1String("<Entry>"));
        lines_.add(fieldIndent + QLatin1String("<Index>#x0</Index>"));
        lines_.add(fieldIndent + QLatin1String("<SubIndex>0</SubIndex>"));
        lines_.add(fieldIndent + element("BitLen", QString::number(bits)));
        lines_.add(entryIndent + QLatin1String("</Entry>"));
        lines_.addEmpty();
    }

    void mailboxAndClocks() {
        add(8, "<Mailbox DataLinkLayer=\"true\">");
        add(10, "<EoE />");
        add(10, "<CoE SdoInfo=\"true\" SegmentedSdo=\"true\" CompleteAccess=\"true\" />");
        add(10, "<FoE />");
        add(8, "</Mailbox>");
        add(8, "<Dc>");
        opMode(kEsiOpModeTexts[0][0], kEsiOpModeTexts[0][1], "#x0");
        opMode(kEsiOpModeTexts[1][0], kEsiOpModeTexts[1][1], "#x300");
        add(8, "</Dc>");
    }

    void opMode(const char* name, const char* description, const char* assignActivate) {
        add(10, "<OpMode>");
        lines_.add(12, element("Name", QString::fromLatin1(name)));
        lines_.add(12, element("Desc", QString::fromLatin1(description)));
        lines_.add(12, element("AssignActivate", QString::fromLatin1(assignActivate)));
        add(12, "<CycleTimeSync0 Factor=\"1\">0</CycleTimeSync0>");
        add(12, "<ShiftTimeSync0>0</ShiftTimeSync0>");
        add(12, "<CycleTimeSync1 Factor=\"1\">0</CycleTimeSync1>");
        add(10, "</OpMode>");
    }

    const EsiContent& content_;
    const QString imageLine_;
    TextLines lines_;
};

}  // namespace

// Rounds three times the input size up to a multiple of 4 and adds it to 0x1000; 0 input bytes
// give 0x1000.
int outputsStartAddress(int inputSize) {
    return 0x1000 + 4 * ((3 * inputSize + 3) / 4);
}

QByteArray esiText(const EsiContent& content) {
    return EsiBuilder(content).build();
}

// A read failure is returned before any XML is built.
Generated generateEsi(const ProjectFiles& files) {
    const Result<EsiContent> content = readEsiContent(files.parGen, files.etherCatSlave);
    if (!content)
        return content.error();
    return esiText(*content);
}

}  // namespace tessellor
