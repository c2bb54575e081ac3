/*
 * Runs expat over a whole byte buffer in one call to decide whether it holds a single well-formed
 * XML document with namespaces, and turns any stop into a message giving the line and column. A
 * Progress record is handed to the parser as user data and shared by every handler. The element
 * handlers track nesting depth. The entity handlers and the declaration handler stop the parse
 * with a reason of their own, and the declaration handler also notes whether the bytes are read as
 * UTF-8. After a failure, a reason recorded by a handler wins. Otherwise the parser's error code
 * is mapped to a text and narrowed to "not UTF-8" when the failing bytes are not valid UTF-8.
 */
#include "app/xml_check.h"

#include <expat.h>

#include <memory>

#include "base/text_position.h"
#include "text/text_indices.h"

namespace tessellor::xml {
namespace {

// Deleter for the unique_ptr, so the parser is freed on every return path of checkWellFormed, the
// early ones included.
struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree>;

// The reason for each refusal of the parser that a file can cause; the rest are worded as
// "not well-formed".
struct ParserReason {
    XML_Error error;
    int text;
};
// Searched linearly by reasonText. Several prefix and namespace errors deliberately share one
// text.
constexpr ParserReason kParserReasons[] = {
    {XML_ERROR_NO_MEMORY, texts::kXmlNoMemory},
    {XML_ERROR_NO_ELEMENTS, texts::kXmlEndsEarly},
    {XML_ERROR_INVALID_TOKEN, texts::kXmlCharacterMisplaced},
    {XML_ERROR_UNCLOSED_TOKEN, texts::kXmlNotClosed},
    {XML_ERROR_PARTIAL_CHAR, texts::kXmlCharacterCut},
    {XML_ERROR_TAG_MISMATCH, texts::kXmlTagMismatch},
    {XML_ERROR_DUPLICATE_ATTRIBUTE, texts::kXmlAttributeRepeated},
    {XML_ERROR_JUNK_AFTER_DOC_ELEMENT, texts::kXmlAfterRoot},
    {XML_ERROR_UNDEFINED_ENTITY, texts::kXmlEntityUndeclared},
    {XML_ERROR_PARAM_ENTITY_REF, texts::kXmlEntityDeclared},
    {XML_ERROR_BAD_CHAR_REF, texts::kXmlCharacterReference},
    {XML_ERROR_MISPLACED_XML_PI, texts::kXmlDeclarationMisplaced},
    {XML_ERROR_UNKNOWN_ENCODING, texts::kXmlEncodingUnknown},
    {XML_ERROR_INCORRECT_ENCODING, texts::kXmlEncodingWrong},
    {XML_ERROR_UNCLOSED_CDATA_SECTION, texts::kXmlCdataNotClosed},
    {XML_ERROR_XML_DECL, texts::kXmlDeclarationBroken},
    {XML_ERROR_UNBOUND_PREFIX, texts::kXmlPrefixUndeclared},
    {XML_ERROR_UNDECLARING_PREFIX, texts::kXmlNamespaceMisused},
    {XML_ERROR_RESERVED_PREFIX_XML, texts::kXmlNamespaceMisused},
    {XML_ERROR_RESERVED_PREFIX_XMLNS, texts::kXmlNamespaceMisused},
    {XML_ERROR_RESERVED_NAMESPACE_URI, texts::kXmlNamespaceMisused},
};

int reasonText(XML_Error error) {
    for (const ParserReason& reason : kParserReasons) {
        if (reason.error == error)
            return reason.text;
    }
    // Any code missing from the table, such as a generic syntax error, gets the general wording.
    return texts::kXmlNotWellFormed;
}

// Detects a UTF-16 mark in either byte order. Progress then starts out not reading the bytes as
// UTF-8.
bool startsWithUtf16Mark(const QByteArray& bytes) {
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// The parse in progress: how deep it is, and why a handler stopped it, where.
struct Progress {
    explicit Progress(XML_Parser parser, const QByteArray& bytes)
        : parser(parser),
          readAsUtf8(!startsWithUtf16Mark(bytes)),
          byteOrderMark(!readAsUtf8 || bytes.startsWith("\xEF\xBB\xBF")) {}

    XML_Parser parser;
    bool readAsUtf8;  // unless a byte order mark or the declaration names another encoding
    bool byteOrderMark;
    int depth = 0;
    Message refusal;

    // The reason at the parser's place, its column counted in characters as an editor shows
    // them: the parser counts a byte order mark as one.
    Message here(const Message& reason) const {
        const qint64 line = XML_GetCurrentLineNumber(parser);
        const bool afterMark = byteOrderMark && line == 1;
        return errorAt(line, XML_GetCurrentColumnNumber(parser) + (afterMark ? 0 : 1), reason);
    }

    void refuse(const Message& reason) {
        refusal = here(reason);
        // A non-resumable stop makes XML_Parse fail with an aborted code. That is why
        // checkWellFormed looks at `refusal` before the error code.
        XML_StopParser(parser, XML_FALSE);
    }
};

Progress& progressOf(void* data) {
    return *static_cast<Progress*>(data);
}

void XMLCALL enterElement(void* data, const XML_Char*, const XML_Char**) {
    Progress& progress = progressOf(data);
    // Counts before checking, so with kMaxDepth 32 the 33rd nested element is refused.
    // leaveElement undoes each step.
    if (++progress.depth > kMaxDepth)
        progress.refuse(Message(texts::kXmlTooDeep).value(kMaxDepth));
}

void XMLCALL leaveElement(void* data, const XML_Char*) {
    --progressOf(data).depth;
}

void XMLCALL refuseEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                     const XML_Char*, const XML_Char*, const XML_Char*,
                                     const XML_Char*) {
    progressOf(data).refuse(Message(texts::kXmlEntityDeclared));
}

// A reference to an entity that may be declared in a document type kept outside the file.
void XMLCALL refuseSkippedEntity(void* data, const XML_Char*, int) {
    progressOf(data).refuse(Message(texts::kXmlEntityUndeclared));
}

// The XML declaration: the version must be 1.0; the encoding decides how the bytes are read.
void XMLCALL noteDeclaration(void* data, const XML_Char* version, const XML_Char* encoding, int) {
    Progress& progress = progressOf(data);
    // A declaration without a version is not refused here.
    if (version && QByteArrayView(version) != "1.0")
        progress.refuse(Message(texts::kXmlVersionUnsupported));
    // Without an encoding name, readAsUtf8 keeps what the byte order mark decided.
    if (encoding)
        progress.readAsUtf8 = QByteArrayView(encoding).compare("UTF-8", Qt::CaseInsensitive) == 0;
}

// Whether the bytes at `offset` begin with a whole UTF-8 character.
bool utf8CharacterAt(const QByteArray& bytes, qsizetype offset) {
    const auto lead = static_cast<unsigned char>(bytes.at(offset));
    // The length comes from the lead byte alone. For example, 0xE2 as the last byte needs 3 bytes,
    // offset+3 exceeds the size, and the result is false.
    const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return offset + length <= bytes.size() && isUtf8(QByteArrayView(bytes).sliced(offset, length));
}

Message parserRefusal(const Progress& progress, const QByteArray& bytes) {
    const XML_Parser parser = progress.parser;
    const XML_Error error = XML_GetErrorCode(parser);
    int reason = reasonText(error);
    // Only these two errors can come from bytes outside the encoding. The offset check also covers
    // a negative index from the parser.
    const bool mayBeEncoding = error == XML_ERROR_INVALID_TOKEN || error == XML_ERROR_PARTIAL_CHAR;
    const qsizetype offset = XML_GetCurrentByteIndex(parser);
    if (mayBeEncoding && progress.readAsUtf8 && offset >= 0 && offset < bytes.size() &&
        !utf8CharacterAt(bytes, offset)) {
        reason = texts::kXmlNotUtf8;
    }
    return progress.here(Message(reason));
}

}  // namespace

Message errorAt(qint64 line, qint64 column, const Message& reason) {
    return Message(texts::kXmlLine)
        .value(line)
        .text(texts::kXmlColumn)
        .value(column)
        .text(texts::kReasonSeparator)
        .append(reason);
}

Status checkWellFormed(const QByteArray& bytes) {
    // A separator turns on namespace processing, which is what produces the unbound-prefix and
    // reserved-prefix errors.
    const Parser parser(XML_ParserCreateNS(nullptr, '\n'));
    if (!parser)
        return errorAt(1, 1, Message(texts::kXmlNoMemory));
    Progress progress(parser.get(), bytes);
    XML_SetUserData(parser.get(), &progress);
    XML_SetElementHandler(parser.get(), enterElement, leaveElement);
    XML_SetEntityDeclHandler(parser.get(), refuseEntityDeclaration);
    XML_SetSkippedEntityHandler(parser.get(), refuseSkippedEntity);
    XML_SetXmlDeclHandler(parser.get(), noteDeclaration);
    // The whole buffer is given as the final chunk, so an unclosed construct fails here rather
    // than waiting for more input.
    if (XML_Parse(parser.get(), bytes.constData(), static_cast<int>(bytes.size()), XML_TRUE) ==
        XML_STATUS_OK) {
        return {};
    }
    if (!progress.refusal.isEmpty())
        return progress.refusal;
    return parserRefusal(progress, bytes);
}

}  // namespace tessellor::xml
