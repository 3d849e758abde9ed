/*
 * Pins down the byte layout and the edge behaviour of ByteStream. Read tests lay out raw bytes
 * with readStream and check each value together with the read position. Write tests fill a stream
 * from createWriteStream, copy its content out with contentOf and often feed that copy back
 * through a read stream. A stream is in read or write mode, and calls of the other mode must do
 * nothing. The last fixture adds a data directory, so that saving to disk, plain and ciphered, is
 * covered too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "engine/base/AutoreleasePool.h"
#include "support/TempDataDir.h"

namespace {

// A read stream over its own copy of bytes.
ByteStream* readStream(const std::vector<unsigned char>& bytes) {
    unsigned char* data = new unsigned char[bytes.size() + 1];
    // An empty vector may return a null data(), which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    return ByteStream::create(data, static_cast<int>(bytes.size()));
}

// Takes ownership of the new[] text that the ReadString calls return and frees it. Null becomes
// "<null>", so a test can tell a refused read from an empty string.
std::string take(char* text) {
    std::unique_ptr<char[]> owned(text);
    return owned ? std::string(owned.get()) : std::string("<null>");
}

// GetResult hands out an array that the caller must release with delete[]; the vector copy lets
// the tests forget about it.
std::vector<unsigned char> contentOf(const ByteStream* stream) {
    unsigned char* raw = nullptr;
    const int length = stream->GetResult(&raw);
    std::vector<unsigned char> bytes(raw, raw + length);
    delete[] raw;
    return bytes;
}

class ByteStreamTest : public ::testing::Test {
protected:
    // Collects the streams the tests create, which is why they hold plain pointers and delete none
    // of them. A stream is usable until the pool is cleared or goes away with the fixture.
    eng::AutoreleasePool pool;
};

TEST_F(ByteStreamTest, ReadsLittleEndianSignedValues) {
    // 1 + 2 + 4 + 8 + 8 bytes, lowest byte first: FE FF is -2 and 78 56 34 12 is 0x12345678. The
    // last eight are a 64-bit integer -2, which ReadLong returns as a double.
    ByteStream* stream = readStream({0x80, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                                     0x00, 0x80, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(stream->Read(), -128);
    EXPECT_EQ(stream->ReadShort(), -2);
    EXPECT_EQ(stream->ReadInt(), 0x12345678);
    EXPECT_EQ(stream->Read64Long(), static_cast<long long>(0x8000000000000001ULL));
    EXPECT_EQ(stream->ReadLong(), -2.0);
    EXPECT_EQ(stream->GetReadPos(), stream->Size());
}

TEST_F(ByteStreamTest, StringLengthsAreUnsigned) {
    ByteStream* abc = readStream({0x03, 'A', 'B', 'C', 'D'});
    EXPECT_EQ(take(abc->ReadString1()), "ABC");
    // One length byte and three characters; the 'D' stays unread.
    EXPECT_EQ(abc->GetReadPos(), 4);

    std::vector<unsigned char> long1(1 + 255, 'x');
    // Taken as a signed byte this length would be -1 instead of 255.
    long1[0] = 0xFF;
    EXPECT_EQ(take(readStream(long1)->ReadString1()).size(), 255u);

    std::vector<unsigned char> long2(2 + 65535, 'y');
    long2[0] = 0xFF;
    long2[1] = 0xFF;
    EXPECT_EQ(take(readStream(long2)->ReadString2()).size(), 65535u);
    // The prefix still promises 65535 bytes but only 100 follow, so the string ends with the data.
    long2.resize(2 + 100);
    EXPECT_EQ(take(readStream(long2)->ReadString2()), std::string(100, 'y'));
}

TEST_F(ByteStreamTest, NegativeString4LengthGivesEmptyString) {
    ByteStream* stream = readStream({0xFF, 0xFF, 0xFF, 0xFF, 'A'});
    EXPECT_EQ(take(stream->ReadString4()), "");
    // The four length bytes, -1 as a signed int, are consumed although no text follows, so reading
    // goes on at the 'A'.
    EXPECT_EQ(stream->GetReadPos(), 4);
    EXPECT_EQ(stream->Read(), 'A');
}

TEST_F(ByteStreamTest, ReadsPastTheEndConsumeNothing) {
    ByteStream* stream = readStream({0x01, 0x02, 0x03});
    // An int needs four bytes and three are left: the result is 0 and the position stays, so the
    // following reads still find all three.
    EXPECT_EQ(stream->ReadInt(), 0);
    EXPECT_EQ(stream->GetReadPos(), 0);
    EXPECT_EQ(stream->readData(9), 0u);
    EXPECT_EQ(stream->Read(), 1);
    char buffer[8] = {};
    // Unlike ReadInt, ReadBytes delivers what is there. It stores from index 1 of the buffer and
    // returns 2, the number of bytes copied.
    EXPECT_EQ(stream->ReadBytes(buffer, 1, 8), 2);
    EXPECT_EQ(buffer[1], 2);
    EXPECT_EQ(buffer[2], 3);
    EXPECT_EQ(stream->Read(), 0);
    EXPECT_EQ(stream->ReadBytes(buffer, 0, 8), 0);
    EXPECT_EQ(take(stream->ReadString1()), "");

    // A declared length running past the data comes back cut at the end.
    ByteStream* cut = readStream({0x10, 0x00, 0x00, 0x00, 'h', 'i'});
    EXPECT_EQ(take(cut->ReadString4()), "hi");
    EXPECT_EQ(cut->GetReadPos(), 6);
}

TEST_F(ByteStreamTest, WritesRoundTripThroughRead) {
    ByteStream* out = ByteStream::createWriteStream();
    // Only the low byte is kept, so 0x1FF is stored as 0xFF and reads back as -1.
    out->Write(0x1FF);
    out->WriteShort(-3);
    out->WriteInt(-123456789);
    out->WriteLong(-5000000000LL);
    // A double is cut toward zero and stored as a 64-bit integer: 2.9 becomes 2 and -2.9 becomes
    // -2.
    out->WriteLong(2.9);
    out->WriteLong(-2.9);
    out->WriteLong(7);
    out->writeData(0xABCDEF, 3);
    out->WriteString1("one");
    out->WriteString2("two");
    out->WriteString4("three");
    out->WriteString("");
    // Offset 1 and length 2 pick "yz" out of "xyz".
    out->WriteBytes("xyz", 1, 2);

    const std::vector<unsigned char> bytes = contentOf(out);
    EXPECT_EQ(out->Size(), static_cast<int>(bytes.size()));
    EXPECT_EQ(out->GetSizeWrited(), out->Size());
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFD);
    EXPECT_EQ(bytes[2], 0xFF);

    ByteStream* in = readStream(bytes);
    EXPECT_EQ(in->Read(), -1);
    EXPECT_EQ(in->ReadShort(), -3);
    EXPECT_EQ(in->ReadInt(), -123456789);
    EXPECT_EQ(in->Read64Long(), -5000000000LL);
    EXPECT_EQ(in->ReadLong(), 2.0);
    EXPECT_EQ(in->ReadLong(), -2.0);
    EXPECT_EQ(in->Read64Long(), 7);
    EXPECT_EQ(in->readData(3), 0xABCDEFu);
    EXPECT_EQ(take(in->ReadString1()), "one");
    EXPECT_EQ(take(in->ReadString2()), "two");
    EXPECT_EQ(take(in->ReadString4()), "three");
    EXPECT_EQ(take(in->ReadString()), "");
    EXPECT_EQ(in->Read(), 'y');
    EXPECT_EQ(in->Read(), 'z');
    EXPECT_EQ(in->GetReadPos(), in->Size());
}

TEST_F(ByteStreamTest, OverlongString1IsCutTo255Bytes) {
    ByteStream* out = ByteStream::createWriteStream();
    const std::string text(300, 'q');
    out->WriteString1(text.c_str());
    // The int after the text shows that the length byte and the bytes written agree. If they
    // differed, it would be read from the wrong place.
    out->WriteInt(42);
    ByteStream* in = readStream(contentOf(out));
    EXPECT_EQ(take(in->ReadString1()), text.substr(0, 255));
    EXPECT_EQ(in->ReadInt(), 42);
}

TEST_F(ByteStreamTest, ModesNeverMix) {
    ByteStream* in = readStream({0x05, 0x06});
    in->Write(1);
    in->WriteString4("ignored");
    EXPECT_EQ(in->Size(), 2);
    EXPECT_EQ(in->GetSizeWrited(), 0);
    EXPECT_EQ(in->Read(), 5);

    ByteStream* out = ByteStream::createWriteStream();
    out->WriteInt(99);
    // Puts the written bytes ahead of the position, so the reads below fail because of the mode
    // and not because the stream is at its end.
    out->Seek(0, 0);
    EXPECT_EQ(out->ReadInt(), 0);
    // Null here, whereas a read stream at its end gives an empty string.
    EXPECT_EQ(out->ReadString1(), nullptr);
    EXPECT_EQ(out->GetReadPos(), 0);
}

TEST_F(ByteStreamTest, WriteBufferGrowsByDoublingSteps) {
    ByteStream* out = ByteStream::createWriteStream();
    EXPECT_EQ(out->getCapacity(), 2048);
    for (int i = 0; i < 2047; ++i) out->Write(i);
    EXPECT_EQ(out->getCapacity(), 2048);
    // The 2048th byte would just fit, yet the buffer grows as soon as it is full. The step added
    // doubles each time: 4096, then 8192, then 16384.
    out->Write(0x55);
    EXPECT_EQ(out->getCapacity(), 6144);
    EXPECT_EQ(out->Size(), 2048);

    // WriteBytes grows as often as it needs at once: 6144 -> 14336 -> 30720.
    const std::vector<char> block(20000, 'b');
    out->WriteBytes(block.data(), 0, static_cast<int>(block.size()));
    EXPECT_EQ(out->getCapacity(), 30720);
    // 2048 + 20000 bytes, more than 14336 holds, so a single growth step would not have been
    // enough.
    EXPECT_EQ(out->Size(), 22048);

    const std::vector<unsigned char> bytes = contentOf(out);
    EXPECT_EQ(bytes[2046], static_cast<unsigned char>(2046 & 0xFF));
    EXPECT_EQ(bytes[2047], 0x55);
    EXPECT_EQ(bytes[22047], 'b');
}

TEST_F(ByteStreamTest, SeekStaysWithinTheContent) {
    // Whence 0 counts from the start, 1 from the current position and 2 from the end. From the
    // end, -4 gives 10 - 4 = 6. The end itself (10) is a legal position, but 11, a negative target
    // or an unknown whence returns 0 and leaves the position at 3.
    struct Case {
        int offset, whence, result, position;
    };
    // A 10-byte read stream whose read position starts at 3.
    const Case cases[] = {
        {-4, 2, 1, 6}, {1, 2, 0, 3}, {-11, 2, 0, 3}, {0, 2, 1, 10}, {-10, 2, 1, 0}, {10, 0, 1, 10},
        {11, 0, 0, 3}, {-1, 0, 0, 3}, {2, 1, 1, 5},  {-4, 1, 0, 3}, {0, 3, 0, 3},
    };
    for (const Case& c : cases) {
        ByteStream* stream = readStream(std::vector<unsigned char>(10, 0));
        stream->Seek(3, 0);
        EXPECT_EQ(stream->Seek(c.offset, c.whence), c.result) << c.offset << " from " << c.whence;
        EXPECT_EQ(stream->GetReadPos(), c.position) << c.offset << " from " << c.whence;
    }

    ByteStream* out = ByteStream::createWriteStream();
    EXPECT_EQ(out->Seek(0, 0), 1);
    EXPECT_EQ(out->Seek(1, 0), 0);
    out->WriteInt(0x11111111);
    // Goes to 4 - 3 = 1, so the next write replaces the second byte and the size stays 4.
    EXPECT_EQ(out->Seek(-3, 2), 1);
    out->Write(0x22);
    EXPECT_EQ(out->Size(), 4);
    EXPECT_EQ(contentOf(out), (std::vector<unsigned char>{0x11, 0x22, 0x11, 0x11}));
}

TEST_F(ByteStreamTest, BindAttachesWithoutOwning) {
    const char data[] = {0x07, 0x08};
    ByteStream* stream = ByteStream::createWriteStream();
    // An empty write stream turns into a read stream over the given bytes. They lie on the stack
    // here, so the stream must not free them.
    stream->Bind(data, 2);
    EXPECT_EQ(stream->getMode(), ByteStream::kModeRead);
    EXPECT_EQ(stream->Read(), 7);
    EXPECT_EQ(stream->Size(), 2);

    ByteStream* written = ByteStream::createWriteStream();
    written->Write(1);
    // Once something has been written, binding other data is ignored and the content is kept.
    written->Bind(data, 2);
    EXPECT_EQ(written->getMode(), ByteStream::kModeWrite);
    EXPECT_EQ(written->Size(), 1);

    // After Bind() the stream leaves its buffer to whoever holds it.
    ByteStream* kept = ByteStream::createWriteStream();
    kept->Write(9);
    const unsigned char* buffer = kept->getBuffer();
    kept->Bind();
    // Destroys the stream. The delete[] below would free the buffer a second time if the stream
    // still owned it.
    pool.clear();
    delete[] buffer;
}

class ByteStreamFileTest : public pmtest::DataDirTest {
protected:
    eng::AutoreleasePool pool;
};

TEST_F(ByteStreamFileTest, SaveFilePlainOrCipheredIntoTheDataDirectory) {
    ByteStream* out = ByteStream::createWriteStream();
    out->WriteString4("saved content");
    out->WriteInt(31);

    const std::string plainPath = dataDir() + "plain/stream.bin";
    // With true the path is used as it stands and the bytes are written plain. With false, further
    // down, the name is relative to the data directory and the content is ciphered.
    ASSERT_EQ(out->SaveFile(plainPath.c_str(), true), 1);
    ByteStream* plain = Utils::getByteStreamWithFile("plain/stream.bin", true, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(take(plain->ReadString4()), "saved content");

    ASSERT_EQ(out->SaveFile("ciphered/stream.bin", false), 1);
    ByteStream* raw = Utils::getByteStreamWithFile("ciphered/stream.bin", true, false);
    ASSERT_NE(raw, nullptr);
    // Without this check the round trip below would also pass if nothing were ciphered at all.
    EXPECT_NE(contentOf(raw), contentOf(out));
    ByteStream* deciphered = Utils::getByteStreamWithFile("ciphered/stream.bin", true, true);
    ASSERT_NE(deciphered, nullptr);
    EXPECT_EQ(contentOf(deciphered), contentOf(out));

    // A folder that cannot exist: a file stands in its place.
    ASSERT_EQ(out->SaveFile((dataDir() + "blocker").c_str(), true), 1);
    EXPECT_EQ(out->SaveFile((dataDir() + "blocker/stream.bin").c_str(), true), 0);
}

}  // namespace
