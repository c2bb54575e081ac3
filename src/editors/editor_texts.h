#pragma once

#include "text/text_run.h"

// The names of the texts of the table editors, listed in text/editor_texts.def and in the list
// of each editor (text/ethercat_variable_texts.def and after).
namespace tessellor::texts {
#define UI_TEXT(name, index, english) inline constexpr int name = index;
#include "text/editor_texts.def"
#include "text/ethercat_group_texts.def"
#include "text/ethercat_variable_texts.def"
#include "text/pdo_texts.def"
#include "text/sdo_client_texts.def"
#include "text/sdo_server_texts.def"
#undef UI_TEXT

// Each editor dialog's title, description, the captions of its six buttons and their hints.
inline constexpr TextRun kVariablesDialog{kVariablesTitle, kVariablesPasteRowHint};
inline constexpr TextRun kGroupsDialog{kGroupsTitle, kGroupsPasteRowHint};
inline constexpr TextRun kPdoDialog{kPdoTitle, kPdoPasteRowHint};
inline constexpr TextRun kSdoClientDialog{kSdoClientTitle, kSdoClientPasteRowHint};
inline constexpr TextRun kSdoServerDialog{kSdoServerTitle, kSdoServerPasteRowHint};

// The column captions, header hints and refusals of the CANopen tables, each one text for each
// column from the first data column (TextRun::ofColumn). The SDO client's runs cover the five
// columns of a request; its later columns are named one by one.
inline constexpr TextRun kPdoReceiveHeaders{kPdoReceiveCobId, kPdoReceiveMnemonic};
inline constexpr TextRun kPdoReceiveHints{kPdoReceiveCobIdHint, kPdoReceiveMnemonicHint};
inline constexpr TextRun kPdoReceiveChecks{kPdoReceiveCobIdRange, kPdoReceiveTimeOutRange};
inline constexpr TextRun kPdoTransmitHeaders{kPdoTransmitCobId, kPdoTransmitMnemonic};
inline constexpr TextRun kPdoTransmitHints{kPdoTransmitCobIdHint, kPdoTransmitMnemonicHint};
inline constexpr TextRun kPdoTransmitChecks{kPdoTransmitCobIdRange, kPdoTransmitSendTimeRange};
inline constexpr TextRun kSdoReadHeaders{kSdoReadDeviceId, kSdoReadPollTime};
inline constexpr TextRun kSdoReadHints{kSdoReadDeviceIdHint, kSdoReadPollTimeHint};
inline constexpr TextRun kSdoReadChecks{kSdoReadDeviceIdRange, kSdoReadPollTimeRange};
inline constexpr TextRun kSdoWriteHeaders{kSdoWriteDeviceId, kSdoWritePollTime};
inline constexpr TextRun kSdoWriteHints{kSdoWriteDeviceIdHint, kSdoWritePollTimeHint};
inline constexpr TextRun kSdoWriteChecks{kSdoWriteDeviceIdRange, kSdoWritePollTimeRange};
inline constexpr TextRun kSdoInReadHeaders{kSdoInReadIndex, kSdoInReadMnemonic};
inline constexpr TextRun kSdoInReadHints{kSdoInReadIndexHint, kSdoInReadMnemonicHint};
inline constexpr TextRun kSdoInReadChecks{kSdoInReadIndexRange, kSdoInReadB4Range};
inline constexpr TextRun kSdoInWriteHeaders{kSdoInWriteIndex, kSdoInWriteMnemonic};
inline constexpr TextRun kSdoInWriteHints{kSdoInWriteIndexHint, kSdoInWriteMnemonicHint};
inline constexpr TextRun kSdoInWriteChecks{kSdoInWriteIndexRange, kSdoInWriteB4Range};

// The refusals of the address cells of each CANopen table, byte 1 first.
inline constexpr TextRun kPdoReceiveAddressChecks{kPdoReceiveB1Range, kPdoReceiveB8Range};
inline constexpr TextRun kPdoTransmitAddressChecks{kPdoTransmitB1Range, kPdoTransmitB8Range};
inline constexpr TextRun kSdoReadAddressChecks{kSdoReadB1Range, kSdoReadB4Range};
inline constexpr TextRun kSdoWriteAddressChecks{kSdoWriteB1Range, kSdoWriteB4Range};
inline constexpr TextRun kSdoInReadAddressChecks{kSdoInReadB1Range, kSdoInReadB4Range};
inline constexpr TextRun kSdoInWriteAddressChecks{kSdoInWriteB1Range, kSdoInWriteB4Range};

}  // namespace tessellor::texts
