#pragma once
#include <new>
#include <string>
#include <vector>

class ByteStream;

// How a field of a table record is stored, in the primitives of the binary stream.
enum class TableFieldKind {
    MaskedInt,   // ReadInt of the masked word
    PlainInt,    // ReadInt as it is
    MaskedLong,  // Read64Long, low 32 bits masked
    Bool,        // Read, 1 for true
    Text1,       // ReadString1
    Text2,       // ReadString2
    Text4,       // ReadString4
    Enum,        // ReadString1 of one of the names
    List,        // Read count, then that many entries
};

// One field of a record, as the table file holds it. The names are those of the table's JSON
// source; the record classes declare their fields once, and the table compiler writes by them.
struct TableField {
    std::string name;
    TableFieldKind kind;
    std::vector<std::string> names = {};  // Enum: the names the reader knows
    std::vector<TableField> entry = {};   // List: the fields of one entry
};
using TableLayout = std::vector<TableField>;

// Reads one record field by field in the order of its layout. Each read names the field it
// expects; a reader that strays from the layout (another name, another kind, a field left out)
// fails the record, so a reader and its layout cannot drift apart unseen.
class TableRead {
public:
    TableRead(ByteStream* stream, const TableLayout& layout) : _stream(stream), _layout(layout) {}

    // MaskedInt and PlainInt: the word as the file holds it (a masked field stays masked, see
    // maskedInt).
    int word(const char* name);
    // MaskedLong: the 64-bit word, low 32 bits masked; a masked 0 past the end.
    long long longWord(const char* name);
    bool flag(const char* name);
    // Text1, Text2, Text4 and Enum.
    std::string text(const char* name);
    // List: the number of entries that follow; read each with entry().
    int listCount(const char* name);
    // A reader of one entry of the list just counted.
    TableRead entry() const;
    // True when every field was read in order, as laid out.
    bool done() const;

    // Allocates a record, fills it with initWithByteStream and hands it out autoreleased; null
    // when the fill fails.
    template <class T>
    static T* create(ByteStream* stream) {
        T* record = new (std::nothrow) T();
        if (record && record->initWithByteStream(stream)) {
            record->autorelease();
            return record;
        }
        delete record;
        return nullptr;
    }

    // The record count at the head of a table. Every record takes at least one byte, so a count
    // below 0 or above the bytes left is a damaged file: it reads as 0, with a log line naming the
    // file, and the table stays empty instead of allocating until the process dies.
    static int count(ByteStream* stream, const char* file);

    // The string readers of ByteStream hand out arrays the caller must free; records keep
    // std::string.
    static std::string string1(ByteStream* stream);
    static std::string string2(ByteStream* stream);
    static std::string string4(ByteStream* stream);
    // A masked word. When the table ends before it, it holds a masked 0, so a record cut short
    // reads zeros through its getters instead of the mask itself.
    static int maskedInt(ByteStream* stream);

private:
    // The next field when it is called name and of one of the kinds; null (and the record failed)
    // otherwise.
    const TableField* next(const char* name, TableFieldKind kind, TableFieldKind otherKind);

    ByteStream* _stream;
    const TableLayout& _layout;
    size_t _next = 0;
    bool _strayed = false;
    const TableLayout* _entry = nullptr;
};
