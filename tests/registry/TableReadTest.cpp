// The field cursor of the table readers: fields come back as the file holds them, and a reader
// that strays from its layout fails the record instead of reading the wrong bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Data/TableRead.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "engine/base/AutoreleasePool.h"

namespace {

// Covers masked and plain ints, both text forms, a flag and a list with fields of its own. The
// order must match the writes in recordStream(), because the cursor compares each read with the
// next entry here.
const TableLayout kLayout = {
    {"id", TableFieldKind::MaskedInt},
    {"name", TableFieldKind::Text1},
    {"parts", TableFieldKind::List, {}, {{"count", TableFieldKind::PlainInt}, {"note", TableFieldKind::Text2}}},
    {"on", TableFieldKind::Bool},
};

// One record of kLayout: id 7, "seven", two parts (3 "a", 4 "bb"), on.
ByteStream* recordStream() {
    ByteStream* out = ByteStream::createWriteStream();
    out->WriteInt(Utils::encryptIntValue(7));
    out->WriteString1("seven");
    // A list starts with its length in a single byte; the entries follow without any mark between
    // them.
    out->Write(2);
    out->WriteInt(3);
    out->WriteString2("a");
    out->WriteInt(4);
    out->WriteString2("bb");
    out->Write(1);
    unsigned char* bytes = nullptr;
    const int length = out->GetResult(&bytes);
    return ByteStream::create(bytes, length);
}

TEST(TableReadTest, ReadsEveryFieldInLayoutOrder) {
    // Declared before the reader, so it is destroyed after it.
    eng::AutoreleasePool pool;
    TableRead in(recordStream(), kLayout);
    // word() hands back the stored value still masked; unmasking is up to the caller.
    EXPECT_EQ(Utils::decryptIntValue(in.word("id")), 7);
    EXPECT_EQ(in.text("name"), "seven");
    ASSERT_EQ(in.listCount("parts"), 2);
    std::string parts;
    for (int i = 0; i < 2; ++i) {
        TableRead entry = in.entry();
        // Read into a variable first: C++ leaves the order of the operands of + open, and reading
        // "note" before "count" would break the layout order.
        const int count = entry.word("count");
        parts += std::to_string(count) + entry.text("note") + ";";
        // Each entry is a reader of its own and has to be finished before the next one is taken.
        EXPECT_TRUE(entry.done());
    }
    EXPECT_EQ(parts, "3a;4bb;");
    EXPECT_TRUE(in.flag("on"));
    EXPECT_TRUE(in.done());
}

TEST(TableReadTest, AReaderThatStraysFromItsLayoutFailsTheRecord) {
    using Reader = std::function<void(TableRead&)>;
    const std::vector<std::pair<const char*, Reader>> cases = {
        {"another name", [](TableRead& in) { in.word("title"); }},
        {"another kind", [](TableRead& in) { in.text("id"); }},
        {"a field skipped",
         [](TableRead& in) {
             // "name" stands between these two, so asking for "parts" here is already out of
             // order.
             in.word("id");
             in.listCount("parts");
         }},
        {"fields left unread",
         [](TableRead& in) {
             // Both reads are correct, but "parts" and "on" remain. Stopping early counts as
             // straying too.
             in.word("id");
             in.text("name");
         }},
    };
    for (const auto& c : cases) {
        eng::AutoreleasePool pool;
        TableRead in(recordStream(), kLayout);
        // The read calls report nothing themselves. The failure is remembered and shows in done(),
        // so a reader has to check it at the end.
        c.second(in);
        EXPECT_FALSE(in.done()) << c.first;
    }
}

TEST(TableReadTest, ARecordCutShortReadsZerosThroughItsMask) {
    eng::AutoreleasePool pool;
    const TableLayout layout = {{"a", TableFieldKind::MaskedInt},
                                {"b", TableFieldKind::MaskedLong},
                                {"c", TableFieldKind::PlainInt}};
    unsigned char* none = new unsigned char[1];
    // The stream has length 0, so every field lies past the end. Unlike straying from the layout,
    // this is no failure: the values read 0, after unmasking where a mask applies, and done()
    // stays true.
    TableRead in(ByteStream::create(none, 0), layout);
    EXPECT_EQ(Utils::decryptIntValue(in.word("a")), 0);
    EXPECT_EQ(Utils::decryptLongValue(in.longWord("b")), 0);
    EXPECT_EQ(in.word("c"), 0);
    EXPECT_TRUE(in.done());
}

}  // namespace
