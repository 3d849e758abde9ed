#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Data/TableRead.h"

namespace tablec {

// How a field is stored: the game's own field kinds.
using Kind = TableFieldKind;

// A check of a text field's form; returns what was expected, or the empty string when it fits.
using TextCheck = std::function<std::string(const std::string&)>;

struct Field {
    Field(std::string fieldName, Kind fieldKind) : name(std::move(fieldName)), kind(fieldKind) {}
    // A field as the game's reader lays it out, with no checks yet.
    explicit Field(const TableField& laidOut);

    std::string name;
    Kind kind;
    std::vector<std::string> names;  // Enum: the allowed names
    std::string refTable;            // a record of refTable must have refField == this value
    std::string refField;
    bool emptyAllowed = false;       // the empty text passes the reference check
    TextCheck check;
    std::vector<Field> sub;          // List: the fields of one entry
    bool unique = false;
};

enum class Shape {
    Records,      // a JSON array of objects
    IntMap,       // object name -> int: ReadString1 key, masked ReadInt
    StringMap,    // object name -> text: ReadString1 key, ReadString4 text
    LanguageMap,  // object key -> text: ReadString1 key, ReadString2 text, not ciphered
};

struct Table {
    Table(std::string tableName, Shape tableShape, std::string key, std::vector<Field> tableFields,
          bool isCiphered = true)
        : name(std::move(tableName)), shape(tableShape), keyField(std::move(key)), fields(std::move(tableFields)),
          ciphered(isCiphered) {}

    std::string name;  // file stem: NAME.json -> NAME.cfg
    Shape shape = Shape::Records;
    std::string keyField;  // named in error messages
    std::vector<Field> fields;
    bool ciphered = true;
};

// What a condition's param of that type must look like; the empty string when it fits.
std::string checkConditionParamOf(const std::string& type, const std::string& param);

// Every table the game reads, by file stem; null for an unknown name. Language files
// ("language_N") share one description.
const Table* findTable(const std::string& stem);
const std::vector<Table>& allTables();

}  // namespace tablec
