#include "TableCompiler.h"

#include <climits>
#include <set>
#include <sstream>

#include "BuildSettings.h"
#include "TableSchema.h"
#include "JsonText.h"
#include "ToolFiles.h"
#include "Utils/ByteStream.h"
#include "Utils/PrintfPlaceholders.h"
#include "Utils/Utils.h"

namespace tablec {
namespace {

const unsigned char* cipherKey() { return reinterpret_cast<const unsigned char*>(PEBBLEMARCH_CIPHER_KEY); }

std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

// The text a value is referred to by: strings as they are, numbers in decimal.
std::string keyText(const Json::Value& value) { return value.isString() ? value.asString() : compact(value); }

// The type is tested as well because JsonCpp's isInt also accepts a real number without a
// fraction, so 3.0 is refused here while 3 passes.
bool isJsonInt(const Json::Value& value) {
    return (value.type() == Json::intValue || value.type() == Json::uintValue) && value.isInt();
}
bool isJsonLong(const Json::Value& value) {
    return (value.type() == Json::intValue || value.type() == Json::uintValue) && value.isInt64();
}

// Reference targets: "table.field" -> the texts of that field over the table's records.
using Index = std::map<std::string, std::set<std::string>>;

// What every table's writer consults besides its own source.
struct Context {
    const std::map<std::string, Json::Value>& sources;
    const Index& index;
    // Tables whose failure was reported already: references into them say nothing more.
    const std::set<std::string>& broken;
    // Absent tables already reported as referred to: one line each.
    std::set<std::string>& missingReported;
    // A value referred to that no record holds ("table.field value"): the message of its first
    // reference, and how many more there were, so a record gone wrong gives one line.
    std::map<std::string, std::pair<size_t, int>>& unresolved;
    // The texts every language table's placeholders must match, and the file they come from.
    const Json::Value* referenceTexts;
    std::string referenceName;
};

class TableWriter {
public:
    TableWriter(const Table& table, const std::string& stem, Context& context, std::vector<std::string>& errors)
        : _stem(stem), _table(table), _context(context), _errors(errors), _stream(ByteStream::createWriteStream()) {
        _stream->retain();
    }
    ~TableWriter() { _stream->release(); }

    bool write(const Json::Value& root, std::vector<unsigned char>& out) {
        // The error list is shared with the tables compiled before, so only growth since this
        // point counts against this one.
        const size_t errorsBefore = _errors.size();
        switch (_table.shape) {
            case Shape::Records: writeRecords(root); break;
            case Shape::IntMap:
            case Shape::StringMap:
            case Shape::LanguageMap: writeMap(root); break;
        }
        if (_errors.size() != errorsBefore) return false;
        unsigned char* bytes = nullptr;
        // GetResult hands over an array that has to be freed here once it is copied.
        const int size = _stream->GetResult(&bytes);
        out.assign(bytes, bytes + size);
        delete[] bytes;
        if (_table.ciphered && size > 0) {
            std::vector<unsigned char> plain = out;
            Utils::encrypt(out.data(), plain.data(), size, cipherKey(), PEBBLEMARCH_CIPHER_KEY_LENGTH);
        }
        return true;
    }

private:
    std::string file() const { return _stem + ".json"; }

    // Adds a message and returns, leaving the caller to carry on. The parts join as in: x.json:
    // record 3 (level 7): field "level": expected an int, found "a". Without found the last part
    // is left out.
    void fail(const std::string& where, const std::string& expected, const Json::Value* found) {
        std::string message = file() + ": " + where + expected;
        if (found) message += ", found " + compact(*found);
        _errors.push_back(message);
    }

    void writeMap(const Json::Value& root) {
        if (!root.isObject()) {
            fail("", "expected an object of settings", &root);
            return;
        }
        _stream->WriteInt(static_cast<int>(root.size()));
        for (const std::string& key : root.getMemberNames()) {
            const Json::Value& value = root[key];
            const std::string where = "key \"" + key + "\": ";
            if (key.size() > 255 || key.find('\0') != std::string::npos)
                fail(where, "expected a key of at most 255 bytes", nullptr);
            _stream->WriteString1(key.c_str());
            if (_table.shape == Shape::IntMap) {
                if (!isJsonInt(value)) fail(where, "expected an int", &value);
                _stream->WriteInt(Utils::encryptIntValue(isJsonInt(value) ? value.asInt() : 0));
            } else if (!value.isString() || value.asString().find('\0') != std::string::npos) {
                fail(where, "expected a text", &value);
            } else if (_table.shape == Shape::LanguageMap) {
                if (value.asString().size() > 65535) fail(where, "expected a text of at most 65535 bytes", nullptr);
                checkPlaceholders(key, value, where);
                _stream->WriteString2(value.asCString());
            } else {
                _stream->WriteString4(value.asCString());
            }
        }
    }

    // The game fills a text's placeholders with the arguments the reference text takes: any other
    // placeholder would read an argument that is not there.
    void checkPlaceholders(const std::string& key, const Json::Value& value, const std::string& where) {
        const Json::Value* reference = _context.referenceTexts;
        if (!reference || _context.referenceName == file()) return;
        const Json::Value& wanted = reference->isObject() ? (*reference)[key] : Json::Value::nullSingleton();
        const std::string wantedText = wanted.isString() ? wanted.asString() : std::string();
        if (PrintfPlaceholders::same(value.asString(), wantedText)) return;
        fail(where,
             wanted.isString() ? "expected the placeholders of " + _context.referenceName + "'s text " + compact(wanted)
                               : "expected no placeholders (" + _context.referenceName + " has no such key)",
             &value);
    }

    // Writes the count and then each record's fields in schema order. The checks after writeFields
    // only add messages and put nothing in the stream.
    void writeRecords(const Json::Value& root) {
        if (!root.isArray()) {
            fail("", "expected an array of records", &root);
            return;
        }
        _stream->WriteInt(static_cast<int>(root.size()));
        // Texts already used, kept per unique field; 5 and "5" count as the same value because
        // both go through keyText.
        std::map<std::string, std::set<std::string>> seen;
        std::set<std::string> pairs;
        int previousLevel = INT_MIN;
        for (Json::ArrayIndex i = 0; i < root.size(); ++i) {
            const Json::Value& record = root[i];
            // Counted from 1, as messages show it and as the position rules expect it.
            _position = static_cast<int>(i) + 1;
            _where = "record " + std::to_string(_position);
            if (record.isObject() && record.isMember(_table.keyField))
                _where += " (" + _table.keyField + " " + keyText(record[_table.keyField]) + ")";
            _where += ": ";
            if (!record.isObject()) {
                fail(_where, "expected an object", &record);
                continue;
            }
            writeFields(record, _table.fields, "");
            for (const Field& field : _table.fields) {
                // A missing field is skipped here because writeFields has already reported it.
                if (!field.unique || !record.isMember(field.name)) continue;
                if (!seen[field.name].insert(keyText(record[field.name])).second)
                    fail(_where + "field \"" + field.name + "\": ", "expected a value no earlier record has",
                         &record[field.name]);
            }
            checkRecordRules(record, previousLevel);
            checkLevelPair(record, pairs);
        }
    }

    // Rules of one table that tie a record to its position or to other fields.
    void checkRecordRules(const Json::Value& record, int& previousLevel) {
        // A missing or mistyped field reads as 0, so a record without its level also breaks the
        // position rule and gets both messages.
        auto intOf = [&record](const char* name) { return isJsonInt(record[name]) ? record[name].asInt() : 0; };
        const std::string& name = _table.name;
        if (name == "campaign_chapter") {
            if (intOf("chapter_id") != _position)
                fail(_where + "field \"chapter_id\": ", "expected the record's position " + std::to_string(_position),
                     &record["chapter_id"]);
            // Integer division groups the positions: 1 to 10 give tier 1, and 11 gives (11 - 1) /
            // 10 + 1 = 2.
            const int tier = (_position - 1) / 10 + 1;
            if (intOf("tier") != tier)
                fail(_where + "field \"tier\": ", "expected " + std::to_string(tier) + " (ten chapters per tier)",
                     &record["tier"]);
        } else if (name == "player_level") {
            if (intOf("level") != _position)
                fail(_where + "field \"level\": ", "expected the record's position " + std::to_string(_position),
                     &record["level"]);
        } else if (name == "player_level_unlock") {
            // Levels may leave gaps but must rise: 1, 3, 3 fails on the third row.
            if (intOf("level") <= previousLevel)
                fail(_where + "field \"level\": ", "expected a level above the previous row's", &record["level"]);
            // Moves on even after an error, so a later row is compared with its direct neighbour:
            // 5, 3, 4 reports only the 3.
            previousLevel = intOf("level");
        } else if (name == "pay_package") {
            if (intOf("base_count") == 0) fail(_where + "field \"base_count\": ", "expected a count other than 0", &record["base_count"]);
        } else if (name == "achievement") {
            // A line shows as completed once its claimed count differs from the shown step's
            // index, so each step's index must be its place in the line, counted from 0.
            if (record["type_str"].isString()) {
                // The counter is read and then raised, whether or not the index is right. Lines
                // may be mixed: types a, b, a expect the indexes 0, 0, 1.
                const int place = _lineSteps[record["type_str"].asString()]++;
                if (isJsonInt(record["index"]) && record["index"].asInt() != place)
                    fail(_where + "field \"index\": ",
                         "expected " + std::to_string(place) + ", the step's place in its line from 0", &record["index"]);
            }
            const Json::Value& conditions = record["conditions"];
            // An empty list has no goal and is refused as well. A value that is not a list was
            // already reported by writeField.
            if (conditions.isArray() && (conditions.empty() || conditions[0]["type"] == "BuildingLevel"))
                fail(_where + "field \"conditions\": ", "expected a first condition (the goal) of a type other than BuildingLevel",
                     &conditions);
            checkRewardItems(record["rewards"]);
        }
    }

    // The registry files buildings and card levels by kind and level: a second row of the same pair
    // would replace the first unseen.
    void checkLevelPair(const Json::Value& record, std::set<std::string>& pairs) {
        // Names the field that forms a pair with the level; tables other than these two have none
        // and leave at once.
        const char* kind = _table.name == "building" ? "building_type" : (_table.name == "hero_card_level" ? "card_sort" : nullptr);
        if (!kind || !record[kind].isString() || !isJsonInt(record["level"])) return;
        // The level is a number without spaces, so different pairs cannot join to the same text:
        // kind a with level 2 gives "a 2".
        const std::string pair = record[kind].asString() + " " + compact(record["level"]);
        if (!pairs.insert(pair).second)
            fail(_where + "field \"level\": ", std::string("expected a level no earlier record of this ") + kind + " has",
                 &record["level"]);
    }

    // Reward codes other than 1 (gold), 2 (diamonds), 3 (gift chest) and 11 (keys) are items.
    void checkRewardItems(const Json::Value& rewards) {
        if (!rewards.isString()) return;
        for (const std::string& item : Utils::splitStringToVector(rewards.asString(), ";")) {
            // Reads only the leading digits, so an entry such as "205,2" gives 205. An entry that
            // starts with no number gives 0 and is then looked up as an item.
            const int code = std::atoi(item.c_str());
            if (code == 1 || code == 2 || code == 3 || code == 11) continue;
            checkReference("rewards", std::to_string(code), "item_prototype", "prototype_id", rewards);
        }
    }

    void checkReference(const std::string& fieldName, const std::string& text, const std::string& table,
                        const std::string& target, const Json::Value& found) {
        const std::string where = _where + "field \"" + fieldName + "\": ";
        if (_context.broken.count(table)) return;
        if (_context.sources.find(table) == _context.sources.end()) {
            if (_context.missingReported.insert(table).second)
                fail(where, "expected " + table + ".json to be present (it is referred to)", nullptr);
            return;
        }
        auto values = _context.index.find(table + "." + target);
        if (values != _context.index.end() && values->second.count(text) != 0) return;
        auto seen = _context.unresolved.emplace(table + "." + target + " " + text, std::make_pair(_errors.size(), 0));
        if (!seen.second) {
            ++seen.first->second.second;
            return;
        }
        fail(where, "expected a " + target + " with a record in " + table + ".json", &found);
    }

    // Serves records and list entries alike. Unknown members are reported first, then the fields
    // are written in schema order, whatever their order in the JSON. The prefix names the
    // enclosing list entry, as in conditions[2]. for its fields, and is empty for a record.
    void writeFields(const Json::Value& record, const std::vector<Field>& fields, const std::string& prefix) {
        for (const std::string& member : record.getMemberNames()) {
            bool known = false;
            for (const Field& field : fields) known = known || field.name == member;
            if (!known) fail(_where + "field \"" + prefix + member + "\": ", "expected no such field", nullptr);
        }
        for (const Field& field : fields) {
            const std::string name = prefix + field.name;
            if (!record.isMember(field.name)) {
                fail(_where + "field \"" + name + "\": ", "expected the field to be present", nullptr);
                writeDefault(field);
                continue;
            }
            writeField(record[field.name], field, name);
        }
        // Holds for an object at either depth that has both texts: which params are valid depends
        // on the type. A non-empty answer says what was expected.
        if (record.isMember("type") && record.isMember("param") && record["type"].isString() &&
            record["param"].isString()) {
            const std::string expected = checkConditionParamOf(record["type"].asString(), record["param"].asString());
            if (!expected.empty()) fail(_where + "field \"" + prefix + "param\": ", "expected " + expected, &record["param"]);
        }
    }

    // Keeps the stream's layout whole after an error, so later messages still make sense.
    void writeDefault(const Field& field) { writeField(Json::Value(), field, ""); }

    // Writes one value, checking it first. An empty name means a default is wanted: the null value
    // then falls through to 0, false, an empty list or an empty text, and no message is made.
    void writeField(const Json::Value& value, const Field& field, const std::string& name) {
        const bool report = !name.empty();
        const std::string where = _where + "field \"" + name + "\": ";
        auto wrong = [&](const std::string& expected) {
            if (report) fail(where, expected, &value);
        };
        switch (field.kind) {
            case Kind::MaskedInt:
            case Kind::PlainInt: {
                if (!isJsonInt(value)) wrong("expected an int");
                const int number = isJsonInt(value) ? value.asInt() : 0;
                _stream->WriteInt(field.kind == Kind::MaskedInt ? Utils::encryptIntValue(number) : number);
                if (report && !field.refTable.empty() && isJsonInt(value))
                    checkReference(name, keyText(value), field.refTable, field.refField, value);
                return;
            }
            case Kind::MaskedLong:
                if (!isJsonLong(value)) wrong("expected a long");
                _stream->WriteLong(Utils::encryptLongValue(isJsonLong(value) ? value.asInt64() : 0));
                return;
            case Kind::Bool:
                if (!value.isBool()) wrong("expected true or false");
                _stream->Write(value.isBool() && value.asBool() ? 1 : 0);
                return;
            case Kind::List: {
                // The count is a single byte that the reader takes as signed and refuses when
                // negative, so 127 is the most it can hold.
                if (!value.isArray() || value.size() > 127) wrong("expected a list of at most 127 entries");
                // A list that is too long is written as empty, so its entries are not checked
                // until it has been shortened.
                const int count = value.isArray() && value.size() <= 127 ? static_cast<int>(value.size()) : 0;
                _stream->Write(count);
                for (int i = 0; i < count; ++i) {
                    const Json::Value& entry = value[i];
                    // Entries are counted from 1, and the closing dot makes this a prefix for
                    // writeFields, giving names such as conditions[2].param.
                    const std::string entryName = name + "[" + std::to_string(i + 1) + "].";
                    if (!entry.isObject()) {
                        if (report) fail(where, "expected entries that are objects", &entry);
                        // The count is already written, so an entry that is no object still has to
                        // fill the place of one.
                        for (const Field& sub : field.sub) writeDefault(sub);
                        continue;
                    }
                    writeFields(entry, field.sub, entryName);
                }
                return;
            }
            default: break;
        }
        // The text kinds.
        const size_t limit = field.kind == Kind::Text2 ? 65535 : (field.kind == Kind::Text4 ? SIZE_MAX : 255);
        const bool fits = value.isString() && value.asString().size() <= limit &&
                          value.asString().find('\0') == std::string::npos;
        if (!fits) {
            wrong(limit == 255 ? "expected a text of at most 255 bytes"
                               : (limit == 65535 ? "expected a text of at most 65535 bytes" : "expected a text"));
        }
        const std::string text = fits ? value.asString() : std::string();
        // The content is checked only for a text that fits, so a value of the wrong type gets one
        // message rather than several.
        if (fits && report) {
            if (field.kind == Kind::Enum) {
                bool listed = false;
                std::string names;
                for (const std::string& allowed : field.names) {
                    listed = listed || allowed == text;
                    names += (names.empty() ? "" : ", ") + (allowed.empty() ? std::string("\"\"") : allowed);
                }
                if (!listed) wrong("expected one of " + names);
            }
            if (field.check) {
                // The check returns what it expected instead, or an empty text when the value is
                // fine.
                const std::string expected = field.check(text);
                if (!expected.empty()) wrong("expected " + expected);
            }
            // An empty text stands for no reference where the field allows it, and so is not
            // looked up.
            if (!field.refTable.empty() && !(field.emptyAllowed && text.empty()))
                checkReference(name, text, field.refTable, field.refField, value);
        }
        // These prefix widths must match the ones readField picks for the same kinds.
        if (field.kind == Kind::Text2)
            _stream->WriteString2(text.c_str());
        else if (field.kind == Kind::Text4)
            _stream->WriteString4(text.c_str());
        else
            _stream->WriteString1(text.c_str());
    }

    const std::string _stem;
    const Table& _table;
    Context& _context;
    std::vector<std::string>& _errors;
    ByteStream* _stream;
    int _position = 0;
    // Start of each message about the current record, ending in a colon and a space; rebuilt for
    // each record.
    std::string _where;
    std::map<std::string, int> _lineSteps;  // achievement steps seen so far per line
};

// Collects the values of every field except lists, not only those that are referred to. Fields
// inside list entries are left out, so a reference cannot point at them.
Index buildIndex(const std::map<std::string, Json::Value>& sources) {
    Index index;
    for (const auto& source : sources) {
        const Table* table = findTable(source.first);
        // Unknown names and wrong shapes are passed over quietly, because compile reports them
        // itself.
        if (!table || table->shape != Shape::Records || !source.second.isArray()) continue;
        for (const Json::Value& record : source.second) {
            if (!record.isObject()) continue;
            for (const Field& field : table->fields)
                if (record.isMember(field.name) && field.kind != Kind::List)
                    index[source.first + "." + field.name].insert(keyText(record[field.name]));
        }
    }
    return index;
}

// Accepts language_ followed by digits only: language_12 passes, language_ and language_en do not.
bool isLanguageStem(const std::string& stem) {
    if (stem.rfind("language_", 0) != 0) return false;
    const std::string number = stem.substr(9);
    return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
}

// ---- reading a .cfg back ----

class TableReader {
public:
    // Does not retain the stream, so the caller must hold it until read has returned.
    TableReader(const Table& table, ByteStream* stream) : _table(table), _stream(stream) {}

    // Reads the whole stream and sets json only on success. Text is built up apart from it, so a
    // failure halfway leaves the caller's string as it was.
    bool read(std::string& json, std::string& error) {
        std::ostringstream out;
        if (!take(4, "the record count")) return fail(error);
        const int count = _stream->ReadInt();
        if (count < 0) {
            _problem = "a negative record count";
            return fail(error);
        }
        if (_table.shape == Shape::Records) {
            out << "[\n";
            for (int i = 0; i < count; ++i) {
                // Set before the fields are read, so a failure inside them names this record.
                _where = "record " + std::to_string(i + 1) + ": ";
                std::string line;
                if (!readFields(_table.fields, line)) return fail(error);
                out << line << (i + 1 < count ? ",\n" : "\n");
            }
            out << "]\n";
        } else {
            out << "{\n";
            for (int i = 0; i < count; ++i) {
                _where = "entry " + std::to_string(i + 1) + ": ";
                std::string key, text;
                if (!readString(1, key, "the key")) return fail(error);
                out << " " << compact(Json::Value(key)) << ": ";
                if (_table.shape == Shape::IntMap) {
                    if (!take(4, "the value")) return fail(error);
                    out << Utils::decryptIntValue(_stream->ReadInt());
                } else {
                    if (!readString(_table.shape == Shape::LanguageMap ? 2 : 4, text, "the text")) return fail(error);
                    out << compact(Json::Value(text));
                }
                out << (i + 1 < count ? ",\n" : "\n");
            }
            out << "}\n";
        }
        // Bytes left over mean the data do not fit the schema, even though each record could be
        // read.
        const int rest = _stream->Size() - _stream->GetReadPos();
        if (rest != 0) {
            // The problem concerns the whole file, so the place of the last record must not be put
            // before it.
            _where.clear();
            _problem = std::to_string(rest) + " bytes after the last record";
            return fail(error);
        }
        json = out.str();
        return true;
    }

private:
    bool fail(std::string& error) {
        error = _where + _problem;
        return false;
    }

    // Checks that n bytes are left without consuming them. It has to precede each read, and on
    // failure it leaves the reason in _problem for fail to pick up.
    bool take(int n, const std::string& what) {
        if (_stream->Size() - _stream->GetReadPos() >= n) return true;
        _problem = "the file ends inside " + what;
        return false;
    }

    bool readString(int prefix, std::string& text, const std::string& what) {
        if (!take(prefix, what)) return false;
        // Only the four-byte length is read as a signed int and can be negative; long long holds
        // the result of both ways of reading.
        long long length = prefix == 4 ? _stream->ReadInt() : static_cast<long long>(_stream->readData(prefix));
        // The prefix is consumed by now, so this second check covers the text itself. It comes
        // before the string is sized, so a damaged length cannot ask for more memory than the file
        // has bytes.
        if (length < 0 || !take(static_cast<int>(length), what)) {
            if (length < 0) _problem = "a negative length of " + what;
            return false;
        }
        text.assign(static_cast<size_t>(length), '\0');
        if (length > 0) _stream->ReadBytes(&text[0], 0, static_cast<int>(length));
        return true;
    }

    // One record (or list entry) as a JSON object on one line, fields in file order.
    bool readFields(const std::vector<Field>& fields, std::string& line) {
        line = "{";
        bool first = true;
        for (const Field& field : fields) {
            std::string value;
            if (!readField(field, value)) return false;
            line += (first ? "" : ", ") + compact(Json::Value(field.name)) + ": " + value;
            first = false;
        }
        line += "}";
        return true;
    }

    // The counterpart of writeField: it consumes the same widths for each kind and undoes the
    // masking. The value comes back as JSON text, ready to be placed after its name.
    bool readField(const Field& field, std::string& value) {
        const std::string what = "field \"" + field.name + "\"";
        switch (field.kind) {
            case Kind::MaskedInt:
            case Kind::PlainInt: {
                if (!take(4, what)) return false;
                const int number = _stream->ReadInt();
                value = std::to_string(field.kind == Kind::MaskedInt ? Utils::decryptIntValue(number) : number);
                return true;
            }
            case Kind::MaskedLong:
                if (!take(8, what)) return false;
                value = std::to_string(Utils::decryptLongValue(_stream->Read64Long()));
                return true;
            case Kind::Bool:
                if (!take(1, what)) return false;
                // Just 1 means true; other bytes read as false, so they would come out as 0 if
                // compiled again.
                value = _stream->Read() == 1 ? "true" : "false";
                return true;
            case Kind::List: {
                if (!take(1, what)) return false;
                const int count = _stream->Read();
                if (count < 0) {
                    _problem = "a negative count in " + what;
                    return false;
                }
                value = "[";
                for (int i = 0; i < count; ++i) {
                    std::string entry;
                    // Goes back through readFields, so lists inside list entries are read the same
                    // way.
                    if (!readFields(field.sub, entry)) return false;
                    value += (i ? ", " : "") + entry;
                }
                value += "]";
                return true;
            }
            default: {
                std::string text;
                const int prefix = field.kind == Kind::Text2 ? 2 : (field.kind == Kind::Text4 ? 4 : 1);
                if (!readString(prefix, text, what)) return false;
                value = compact(Json::Value(text));
                return true;
            }
        }
    }

    const Table& _table;
    ByteStream* _stream;
    std::string _where;
    // Set by the helper that failed; fail joins it to _where, so a step has to fill it before it
    // returns false.
    std::string _problem;
};

}  // namespace

namespace {

// Records hold lists of objects: a few levels are all a table needs.
constexpr int kMaxJsonDepth = 64;

bool readJsonFile(const std::string& path, Json::Value& root, std::string& error) {
    std::string text, why;
    if (!toolfiles::readFile(path, text, why)) {
        error = path + ": " + why;
        return false;
    }
    if (!toolfiles::parseStrictJson(text, kMaxJsonDepth, root, why)) {
        error = path + ": not valid JSON: " + why;
        return false;
    }
    return true;
}

}  // namespace

bool Compiler::addFile(const std::string& path, std::string& error) {
    std::string stem = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    if (stem.size() > 5 && stem.compare(stem.size() - 5, 5, ".json") == 0) stem.resize(stem.size() - 5);
    Json::Value root;
    if (!readJsonFile(path, root, error)) {
        _broken.insert(stem);
        return false;
    }
    addSource(stem, root);
    return true;
}

bool Compiler::setReferenceTexts(const std::string& path, std::string& error) {
    if (!readJsonFile(path, _referenceTexts, error)) return false;
    if (!_referenceTexts.isObject()) {
        error = path + ": expected an object of texts, found " + compact(_referenceTexts);
        return false;
    }
    // Named by its path, so that a source language_1.json is compared with it too.
    _referenceName = path;
    return true;
}

// A second source with the same stem replaces the first, even if it came from another directory.
void Compiler::addSource(const std::string& stem, const Json::Value& root) { _sources[stem] = root; }

bool Compiler::compile(std::map<std::string, std::vector<unsigned char>>& outputs,
                       std::vector<std::string>& errors) const {
    const Index index = buildIndex(_sources);
    const size_t errorsBefore = errors.size();
    // A table whose whole form is wrong is reported once, and never again through its references.
    std::set<std::string> broken = _broken;
    for (const auto& source : _sources) {
        const Table* table = findTable(source.first);
        if (table && (table->shape == Shape::Records ? !source.second.isArray() : !source.second.isObject()))
            broken.insert(source.first);
    }
    std::set<std::string> missingReported;
    std::map<std::string, std::pair<size_t, int>> unresolved;
    auto english = _sources.find("language_1");
    Context context{_sources, index, broken, missingReported, unresolved, nullptr, std::string()};
    if (!_referenceName.empty()) {
        context.referenceTexts = &_referenceTexts;
        context.referenceName = _referenceName;
    } else if (english != _sources.end()) {
        context.referenceTexts = &english->second;
        context.referenceName = "language_1.json";
    }
    for (const auto& source : _sources) {
        const Table* table = findTable(source.first);
        if (!table || (table->shape == Shape::LanguageMap && !isLanguageStem(source.first))) {
            errors.push_back(source.first + ".json: expected the name of a table the game reads");
            continue;
        }
        if (table->shape == Shape::LanguageMap && !context.referenceTexts) {
            errors.push_back(source.first + ".json: expected language_1.json among the sources or --reference FILE" +
                             " (the texts whose placeholders every language keeps)");
            continue;
        }
        TableWriter writer(*table, source.first, context, errors);
        std::vector<unsigned char> bytes;
        if (writer.write(source.second, bytes)) outputs[source.first + ".cfg"] = std::move(bytes);
    }
    for (const auto& value : unresolved) {
        const int more = value.second.second;
        if (more > 0)
            errors[value.second.first] += " (and " + std::to_string(more) + (more == 1 ? " more reference" : " more references") + " to it)";
    }
    return errors.size() == errorsBefore;
}

// Takes the bytes by value because deciphering changes them in place, which leaves the caller's
// copy alone. An empty file is refused before that, and json is set only when the whole table
// could be read.
bool decompile(const std::string& stem, std::vector<unsigned char> bytes, std::string& json, std::string& error) {
    const Table* table = findTable(stem);
    if (!table || (table->shape == Shape::LanguageMap && !isLanguageStem(stem))) {
        error = stem + ".cfg: expected the name of a table the game reads";
        return false;
    }
    if (bytes.empty()) {
        error = stem + ".cfg: the file is empty";
        return false;
    }
    if (table->ciphered)
        Utils::decrypt(bytes.data(), static_cast<int>(bytes.size()), cipherKey(), PEBBLEMARCH_CIPHER_KEY_LENGTH);
    const int size = static_cast<int>(bytes.size());
    unsigned char* data = new unsigned char[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), data);
    ByteStream* stream = ByteStream::create(data, size);
    // Keeps the stream alive while the reader uses it; the release follows once reading is over,
    // whether it worked or not.
    stream->retain();
    TableReader reader(*table, stream);
    const bool ok = reader.read(json, error);
    stream->release();
    if (!ok) error = stem + ".cfg: " + error;
    return ok;
}

}  // namespace tablec
