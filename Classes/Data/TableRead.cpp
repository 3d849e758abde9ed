/*
 * Walks a binary record along its layout: each named read asks next() for the matching field and
 * takes bytes from the stream only when that succeeds. The first mismatch sets _strayed, after
 * which the named reads return zero, false or empty and done() stays false. A list is read with
 * listCount() and then one entry() reader per entry; these share the stream, so each must be
 * finished before the parent reads on.
 */
#include "Data/TableRead.h"

#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

namespace {
std::string take(char* text) {
    if (!text) return std::string();
    std::string result(text);
    delete[] text;
    return result;
}

int bytesLeft(ByteStream* stream) { return stream->Size() - stream->GetReadPos(); }

// Lives as long as the program because a TableRead keeps a reference to its layout; with no list
// counted, the first named read of such an entry fails.
const TableLayout kNoEntry;
}  // namespace

int TableRead::count(ByteStream* stream, const char* file) {
    const int count = stream->ReadInt();
    // With 10 bytes left after the count, 10 is accepted, while 11 or -1 is logged and read as 0.
    if (count >= 0 && count <= bytesLeft(stream)) return count;
    Utils::logE("%s is damaged: %d records in %d bytes; the table is left empty", file ? file : "", count,
                bytesLeft(stream));
    return 0;
}

std::string TableRead::string1(ByteStream* stream) { return take(stream->ReadString1()); }

std::string TableRead::string2(ByteStream* stream) { return take(stream->ReadString2()); }

std::string TableRead::string4(ByteStream* stream) { return take(stream->ReadString4()); }

int TableRead::maskedInt(ByteStream* stream) {
    if (bytesLeft(stream) < 4) return Utils::encryptIntValue(0);
    return stream->ReadInt();
}

const TableField* TableRead::next(const char* name, TableFieldKind kind, TableFieldKind otherKind) {
    if (_strayed) return nullptr;
    const TableField* field = _next < _layout.size() ? &_layout[_next] : nullptr;
    if (!field || field->name != name || (field->kind != kind && field->kind != otherKind)) {
        Utils::logE("table record: field \"%s\" read where the layout has \"%s\"", name,
                    field ? field->name.c_str() : "no more fields");
        _strayed = true;
        return nullptr;
    }
    ++_next;
    return field;
}

int TableRead::word(const char* name) {
    const TableField* field = next(name, TableFieldKind::MaskedInt, TableFieldKind::PlainInt);
    if (!field) return 0;
    return field->kind == TableFieldKind::MaskedInt ? maskedInt(_stream) : _stream->ReadInt();
}

long long TableRead::longWord(const char* name) {
    if (!next(name, TableFieldKind::MaskedLong, TableFieldKind::MaskedLong)) return 0;
    if (bytesLeft(_stream) < 8) return Utils::encryptLongValue(0);
    return _stream->Read64Long();
}

bool TableRead::flag(const char* name) {
    return next(name, TableFieldKind::Bool, TableFieldKind::Bool) && _stream->Read() == 1;
}

std::string TableRead::text(const char* name) {
    const TableField* field = _next < _layout.size() ? &_layout[_next] : nullptr;
    // A field that is not a text, or no field at all, is passed on as Text1, which makes next()
    // fail the record.
    const TableFieldKind kind = field ? field->kind : TableFieldKind::Text1;
    const bool isText = kind == TableFieldKind::Text1 || kind == TableFieldKind::Text2 ||
                        kind == TableFieldKind::Text4 || kind == TableFieldKind::Enum;
    if (!next(name, isText ? kind : TableFieldKind::Text1, TableFieldKind::Enum)) return std::string();
    if (kind == TableFieldKind::Text2) return string2(_stream);
    if (kind == TableFieldKind::Text4) return string4(_stream);
    return string1(_stream);
}

int TableRead::listCount(const char* name) {
    const TableField* field = next(name, TableFieldKind::List, TableFieldKind::List);
    if (!field) return 0;
    _entry = &field->entry;
    return _stream->Read();
}

TableRead TableRead::entry() const { return TableRead(_stream, _entry ? *_entry : kNoEntry); }

// Entry readers keep their own _strayed, so a failed entry does not show here; ask each one.
bool TableRead::done() const { return !_strayed && _next == _layout.size(); }
