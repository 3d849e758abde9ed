/*
 * Writes a layout document as little-endian bytes and reads it back. Writer and Reader mirror each
 * other, so a change to the order or width of a field belongs in both and needs a new
 * kFormatRevision. Strings and lists start with a 32-bit count, and JSON values with a one-byte
 * tag. Reader remembers its first failure and yields empty values from then on, which lets
 * layoutFromBinary test at the end; out may be partly filled when it returns false.
 */
#include "engine/ui/LayoutBinaryForm.h"

#include <cstring>

#include "engine/ui/LayoutLimits.h"

namespace eng::ui {

namespace {

constexpr char kMagic[8] = {'P', 'M', 'L', 'A', 'Y', 'O', 'U', 'T'};
constexpr uint32_t kFormatRevision = 1;

// These numbers are stored in files, so a new tag goes at the end and existing ones keep their
// place.
enum ValueTag : uint8_t { kNull = 0, kFalse, kTrue, kInt, kUInt, kReal, kString, kArray, kObject };

class Writer {
public:
    std::vector<uint8_t> bytes;

    void u8(uint8_t v) { bytes.push_back(v); }
    // Shifting makes the byte order independent of the machine: 0x01020304 is written as 04 03 02
    // 01.
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void u64(uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void f32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    void f64(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        u64(bits);
    }
    // The length counts bytes and no terminator follows, so "ab" takes 4 + 2 = 6 bytes.
    void str(const std::string& s) {
        u32(static_cast<uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void value(const Json::Value& v) {
        switch (v.type()) {
            case Json::nullValue: u8(kNull); break;
            case Json::booleanValue: u8(v.asBool() ? kTrue : kFalse); break;
            // Negative numbers travel as their 64-bit pattern and the reader casts them back.
            // Signed and unsigned have separate tags so that the JSON type survives the trip.
            case Json::intValue: u8(kInt); u64(static_cast<uint64_t>(v.asInt64())); break;
            case Json::uintValue: u8(kUInt); u64(v.asUInt64()); break;
            case Json::realValue: u8(kReal); f64(v.asDouble()); break;
            case Json::stringValue: u8(kString); str(v.asString()); break;
            case Json::arrayValue:
                u8(kArray);
                u32(v.size());
                for (const Json::Value& e : v) value(e);
                break;
            case Json::objectValue:
                u8(kObject);
                members(v);
                break;
        }
    }
    // Writes no tag of its own. value puts kObject in front of a nested object, while a record's
    // options are read as an object without one.
    void members(const Json::Value& object) {
        u32(object.size());
        for (const std::string& key : object.getMemberNames()) {
            str(key);
            value(object[key]);
        }
    }
    void record(const LayoutRecord& r) {
        str(r.className);
        members(r.options);
        u32(static_cast<uint32_t>(r.children.size()));
        for (const LayoutRecord& c : r.children) record(c);
    }
};

// Every read checks the bytes left first; a failure sticks, so callers test once at the end of a step.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : _p(data), _end(data + size) {}
    bool ok = true;
    std::string error;

    // Keeps the first message, since later failures merely follow from it. Returns false so that
    // callers can fail and return in one statement.
    bool fail(const std::string& why) {
        if (ok) error = why;
        ok = false;
        return false;
    }
    bool take(size_t n, const uint8_t*& at) {
        if (!ok) return false;
        // Compares with the bytes left instead of advancing the pointer first, so a huge n cannot
        // push it past the end.
        if (static_cast<size_t>(_end - _p) < n) return fail("file is cut short");
        at = _p;
        _p += n;
        return true;
    }
    uint8_t u8() {
        const uint8_t* at;
        // Zero may be real data or a failed read; only ok tells them apart.
        return take(1, at) ? at[0] : 0;
    }
    uint32_t u32() {
        const uint8_t* at;
        if (!take(4, at)) return 0;
        return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
    }
    uint64_t u64() {
        // Two statements, because C++ does not fix the order of two calls inside one expression
        // and the low half must be read first.
        uint64_t lo = u32();
        uint64_t hi = u32();
        return lo | hi << 32;
    }
    float f32() {
        uint32_t bits = u32();
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    double f64() {
        uint64_t bits = u64();
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    std::string str() {
        uint32_t n = u32();
        const uint8_t* at;
        if (!take(n, at)) return std::string();
        return std::string(reinterpret_cast<const char*>(at), n);
    }
    // A count of items that each take at least minBytes cannot exceed what is left: this stops a
    // corrupt count from reserving gigabytes.
    uint32_t count(size_t minBytes) {
        // With 100 bytes left and 12 bytes an item, 100 / 12 gives 8, so a count of 9 is refused
        // before anything is allocated.
        uint32_t n = u32();
        if (ok && n > static_cast<size_t>(_end - _p) / minBytes) {
            fail("item count runs past the end of the file");
            return 0;
        }
        return n;
    }
    bool value(Json::Value& out, int depth) {
        if (depth > kLayoutMaxDepth) return fail("values nest too deep");
        uint8_t tag = u8();
        if (!ok) return false;
        switch (tag) {
            case kNull: out = Json::Value(); break;
            case kFalse: out = false; break;
            case kTrue: out = true; break;
            case kInt: out = Json::Value(static_cast<Json::Int64>(u64())); break;
            case kUInt: out = Json::Value(static_cast<Json::UInt64>(u64())); break;
            case kReal: out = f64(); break;
            case kString: out = str(); break;
            case kArray: {
                out = Json::Value(Json::arrayValue);
                uint32_t n = count(1);
                // The smallest element is a lone tag, hence count(1). append returns the new slot,
                // which is then filled in place.
                for (uint32_t i = 0; ok && i < n; ++i) value(out.append(Json::Value()), depth + 1);
                break;
            }
            // The members are read one level deeper, so nested objects use up the depth limit just
            // as arrays do.
            case kObject: members(out, depth + 1); break;
            default: return fail("unknown value tag " + std::to_string(tag));
        }
        return ok;
    }
    bool members(Json::Value& out, int depth) {
        out = Json::Value(Json::objectValue);
        // A member takes at least 5 bytes: 4 for the key length and 1 for the value's tag.
        uint32_t n = count(5);
        for (uint32_t i = 0; ok && i < n; ++i) {
            std::string key = str();
            // A repeated key lands in the same slot, so the later value replaces the earlier one.
            if (ok) value(out[key], depth);
        }
        return ok;
    }
    bool record(LayoutRecord& r, int depth) {
        if (depth > kLayoutMaxDepth) return fail("widget tree nests too deep");
        r.className = str();
        if (ok && r.className.empty()) return fail("widget record without a class name");
        members(r.options, depth);
        // The smallest record is 12 bytes: the lengths of the class name, the options and the
        // child list, 4 bytes each. A failure in members above shows up in the ok test below.
        uint32_t n = count(12);
        if (!ok) return false;
        r.children.resize(n);
        for (uint32_t i = 0; ok && i < n; ++i) record(r.children[i], depth + 1);
        return ok;
    }
    bool atEnd() const { return _p == _end; }

private:
    const uint8_t* _p;
    const uint8_t* _end;
};

}  // namespace

std::vector<uint8_t> layoutToBinary(const LayoutDocument& doc) {
    Writer w;
    w.bytes.insert(w.bytes.end(), kMagic, kMagic + sizeof(kMagic));
    w.u32(kFormatRevision);
    w.str(doc.version);
    w.f32(doc.designSize.width);
    w.f32(doc.designSize.height);
    w.u32(static_cast<uint32_t>(doc.textures.size()));
    for (const std::string& t : doc.textures) w.str(t);
    w.record(doc.root);
    // bytes is a member of a local object, so without the move the return would copy the whole
    // buffer.
    return std::move(w.bytes);
}

bool layoutFromBinary(const uint8_t* data, size_t size, LayoutDocument& out, std::string& error) {
    // The size is tested first, so memcmp never reads beyond a short buffer.
    if (size < sizeof(kMagic) || std::memcmp(data, kMagic, sizeof(kMagic)) != 0) {
        error = "not a binary layout file";
        return false;
    }
    Reader r(data + sizeof(kMagic), size - sizeof(kMagic));
    // Checked before the rest, whose meaning depends on it. A file that ends inside this field
    // passes on, and the final test reports it.
    uint32_t revision = r.u32();
    if (r.ok && revision != kFormatRevision) {
        error = "binary layout revision " + std::to_string(revision) + " is not readable";
        return false;
    }
    out.version = r.str();
    float w = r.f32();
    float h = r.f32();
    out.designSize = Size(w, h);
    out.textures.clear();
    // An empty sheet name still takes its 4 length bytes.
    uint32_t n = r.count(4);
    for (uint32_t i = 0; r.ok && i < n; ++i) out.textures.push_back(r.str());
    r.record(out.root, 0);
    // Leftover bytes mean that the counts and the content disagree, so the file is refused even
    // though the tree itself was read.
    if (r.ok && !r.atEnd()) r.fail("bytes left after the widget tree");
    if (!r.ok) error = r.error;
    return r.ok;
}

}  // namespace eng::ui
